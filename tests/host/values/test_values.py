import gc
import math
import weakref

import harness
from harness import wh, xy
from vantor2d import *


class GeometryTest(harness.TestCase):
    def test_constructors_take_keywords_and_reject_what_does_not_parse(self):
        self.assertEqual([xy(v) for v in (Vec2(), Vec2(3), Vec2(y=2))], [(0, 0), (3, 0), (0, 2)])
        point = Vec2(1, 2)
        for args, keywords in [((1, 2, 3), {}), ((5, 'a'), {}), ((), {'z': 1}), ((1,), {'x': 1})]:
            self.assertRaises(TypeError, point.__init__, *args, **keywords)
        self.assertRaises(TypeError, setattr, point, 'x', 'a')
        self.assertRaises(TypeError, delattr, point, 'x')
        self.assertEqual(xy(point), (1, 2))

    def test_arithmetic(self):
        class Mine(Vec2):
            pass
        total = Mine(1, 2).add(Mine(3, 4))
        self.assertEqual((type(total), xy(total)), (Vec2, (4, 6)))
        self.assertEqual(xy(total.sub(Vec2(1, 2))), (3, 4))
        self.assertEqual(Vec2().distance(Vec2(3, 4)), 5)
        self.assertEqual(wh(Vec2(1, 2).toSize(2)), (2, 4))
        self.assertEqual(xy(Size(3, 4).toVec2()), (3, 4))
        unit = Vec3(3, 0, 4).Normalized
        self.assertNear((unit.x, unit.y, unit.z), (0.6, 0, 0.8))
        self.assertEqual(Vec3().Normalized.x, 0)
        for method in (total.add, total.sub, total.distance, total.equals, unit.add, Rect().containsPoint):
            self.assertIs(method((1, 2)), False)

    def test_equals(self):
        for x, tolerance, expected in [(1e-8, 0, True), (1e-6, 0, False), (0.5, 0.5, True), (0, -1, False)]:
            self.assertIs(Vec2().equals(Vec2(x, 0), tolerance), expected)

    def test_angle(self):
        for target, degrees in [((1, 0), 0), ((1, 1), 45), ((-1, 0), 180), ((1, -1), 315), ((1, -1e-7), 360)]:
            self.assertEqual(Vec2.angle(Vec2(), Vec2(*target)), degrees)
        self.assertTrue(math.isnan(Vec2.angle(Vec2(), Vec2())))
        self.assertEqual(Vec2.angle(Vec2(), 5), 0.0)

    def test_rect(self):
        rect = Rect(0, 2, 10, 10)
        self.assertEqual((rect.MinX, rect.MidX, rect.MaxX, rect.MinY, rect.MidY, rect.MaxY), (0, 5, 10, 2, 7, 12))
        self.assertTrue(rect.containsPoint(Vec2(10, 12)))
        self.assertTrue(rect.intersectsRect(Rect(10, 0, 5, 5)))
        self.assertFalse(rect.intersectsRect(Rect(10.5, 0, 5, 5)))
        rect.size.width = 5
        rect.origin.x = 5
        self.assertEqual((rect.MinX, rect.MaxX), (0, 5))

        from_engine = Node().boundingBox
        from_engine.size.width = 5
        self.assertEqual(from_engine.size.width, 0)


class ColorTest(harness.TestCase):
    def test_fields_keep_their_low_bits(self):
        color = Color3B(300, -1)
        self.assertEqual((color.r, color.g, color.b), (44, 255, 0))
        color.r, color.g = 256, 12.7
        self.assertEqual((color.r, color.g), (0, 12))
        self.assertEqual(Color4B(255, 255, 255).a, 0)
        self.assertEqual(BlendFunc(-1).src, 4294967295)
        self.assertEqual(TexParams(wrapS=0x2901).wrapS, 0x2901)

    def test_errors(self):
        self.assertRaises(TypeError, Color3B, 1.5)
        self.assertRaises(OverflowError, Color3B, 2 ** 31)
        self.assertRaises(OverflowError, setattr, BlendFunc(), 'src', -1)
        self.assertRaises(TypeError, setattr, BlendFunc(), 'src', 1.0)


class VertexTest(harness.TestCase):
    def test_the_middle_arguments_swap_corners_and_wrong_types_are_skipped(self):
        quad = Quad2(Vec2(1), Vec2(2), Vec2(3), 4)
        self.assertEqual([corner.x for corner in (quad.tl, quad.tr, quad.bl, quad.br)], [1, 2, 3, 0])
        self.assertEqual(V2F_C4B_T2F(colors=Color4F(1)).colors.r, 0)

    def test_members_are_views_but_points_are_copies(self):
        quad = V2F_C4B_T2F_Quad()
        quad.tl.colors.r = 9
        quad.tl.vertices.x = 9
        self.assertEqual((quad.tl.colors.r, quad.tl.vertices.x), (9, 0))

    def test_a_view_keeps_its_owner_alive_and_no_longer(self):
        class Mine(V3F_C4B_T2F_Quad):
            pass
        quad = Mine()
        owner, color = weakref.ref(quad), quad.br.colors
        del quad
        gc.collect()
        color.g = 7
        self.assertEqual(owner().br.colors.g, 7)
        del color
        harness.step()
        self.assertIsNone(owner())
