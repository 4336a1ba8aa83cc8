"""Line drawing, clipping, render textures, cameras and streaks, by the pixels they leave."""
import os

import testhost
from harness import HEIGHT, WIDTH, WRITABLE, SceneTestCase, pixel, step, write_png
from vantor2d import Color3B, Color4B, Color4F, Director, MoveBy, Node, Vec2, Vec3, vx

BLACK, RED, GREEN, BLUE, WHITE = (0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)
LETTERS = {BLACK: '.', RED: 'r', GREEN: 'g', BLUE: 'b', WHITE: 'w'}
NAN = float('nan')


def box(color, x, y, width, height, alpha=255):
    layer = vx.LayerColor(Color4B(*color + (alpha,)), width, height)
    layer.Position = Vec2(x, y)
    return layer


def cells(color, first, end):
    """Covers some cells of the row."""
    return box(color, first * 10, 0, (end - first) * 10, 10)


def row():
    """Draws a frame and gives the colours of eight cells of 10 x 10 along its bottom edge."""
    step()
    return ''.join(LETTERS.get(pixel(cell * 10 + 5, 5), '?') for cell in range(8))


def clip(stencil, *children, **properties):
    node = vx.ClippingNode(stencil)
    for name, value in properties.items():
        setattr(node, name, value)
    for child in children:
        node.addChild(child)
    return node


class DrawNodeTest(SceneTestCase):
    def test_lines_are_two_points_wide_and_accumulate(self):
        node = self.add(vx.DrawNode(), x=100)
        node.drawLine(Vec2(0, 50), Vec2(40, 50), Color4F(1, 0, 0, 1))
        step()
        node.drawLine(destination=Vec2(20, 90), origin=Vec2(20, 60), color=Color4F(0, 9, -1, 1))
        step()
        self.assertEqual([pixel(110, y) for y in range(48, 52)], [BLACK, RED, RED, BLACK])
        self.assertEqual([pixel(x, 70) for x in range(118, 122)], [BLACK, GREEN, GREEN, BLACK])

    def test_translucent_outline_is_even_and_hollow(self):
        self.add(vx.DrawNode()).drawRect(Vec2(60, 10), Vec2(10, 40), Color4F(1, 1, 1, 0.5))
        step()
        for x, y in [(9, 9), (10, 10), (60, 40), (30, 10), (30, 39), (10, 25), (59, 25)]:
            self.assertPixel(x, y, (128, 128, 128))
        self.assertPixel(11, 11, BLACK)

    def test_ill_typed_arguments_draw_nothing(self):
        node = self.add(vx.DrawNode('ignored'))
        self.assertIsNone(node.drawLine((0, 5), Vec2(80, 5), Color4F(1, 1, 1, 1)))
        self.assertIsNone(node.drawRect(Vec2(5, 5), Vec2(75, 5), Color3B(255, 255, 255)))
        self.assertEqual(row(), '........')


class ClippingTest(SceneTestCase):
    def test_clips_nest_and_leave_their_siblings_alone(self):
        hole = clip(cells(WHITE, 3, 5), cells(GREEN, 2, 8), Inverted=True)
        del hole.Inverted
        sibling = clip(cells(WHITE, 4, 5), cells(BLUE, 0, 8), Inverted=1)
        self.add(clip(cells(WHITE, 1, 7), cells(RED, 0, 8), hole, sibling))
        self.add(cells(WHITE, 7, 8))
        self.assertEqual(row(), '.rgrbggw')

    def test_stencil_may_itself_be_clipped(self):
        self.add(clip(clip(cells(WHITE, 3, 4), cells(WHITE, 1, 6), Inverted=True), cells(RED, 0, 8)))
        self.assertEqual(row(), '.rr.rr..')

    def test_alpha_threshold_cuts_the_stencil_to_its_picture(self):
        stencil = vx.Sprite(write_png('ramp.png', 40, 10, lambda x, y: WHITE + (x // 10 * 85,)))
        stencil.AnchorPoint = Vec2(0, 0)
        node = self.add(clip(stencil, cells(RED, 0, 8)))
        self.assertEqual(row(), 'rrrr....')
        for threshold, expected in [(0, '.rrr....'), (0.5, '..rr....'), (NAN, 'rrrr....')]:
            node.AlphaThreshold = threshold
            self.assertEqual(row(), expected)
        self.assertRaises(AttributeError, getattr, node, 'AlphaThreshold')
        self.assertRaises(TypeError, delattr, node, 'AlphaThreshold')

    def test_new_stencil_moves_with_the_clip_and_runs_its_actions(self):
        node = self.add(clip('no node', cells(RED, 0, 8)), x=10)
        self.assertEqual(row(), '........')
        stencil = cells(WHITE, 0, 2)
        node.setStencil(node=stencil)
        node.setStencil(None)
        self.assertEqual(row(), '.rr.....')
        stencil.runAction(MoveBy(0.05, Vec2(30, 0)))
        step(10)
        self.assertEqual(row(), '....rr..')

    def test_no_arrangement_of_stencils_recurses_without_end(self):
        stencil = Node()
        node = clip(stencil, cells(RED, 0, 8))
        self.assertRaises(ValueError, node.setStencil, node)
        stencil.addChild(cells(WHITE, 0, 2))
        stencil.addChild(node)
        self.add(stencil)
        # Inside its own stencil, which is being drawn already, the clipping node has nothing to clip by.
        self.assertEqual(row(), 'ww......')
        for _ in range(11):
            stencil.addChild(clip(stencil, cells(RED, 0, 8)))
        self.assertEqual(row(), 'ww......')
        # Thirteen boxes, each drawn once.
        self.assertLess(testhost.statistics()['vertices'], 2 * 4 * 13)
        node.removeFromParent()

        for _ in range(20000):
            node = clip(node)
        self.add(node)
        step()
        node.removeFromParent()
        step()

    def test_constructor_logs_when_it_does_not_parse(self):
        self.assertRaises(TypeError, vx.ClippingNode)
        self.assertEqual(self.take_log(), ['Failed to create ClippingNode'])


class RenderTextureTest(SceneTestCase):
    def paint(self, picture, *nodes):
        picture.begin()
        for node in nodes:
            node.visit()
        picture.end()

    def test_keeps_what_was_visited_upright_and_centred(self):
        picture = self.add(vx.RenderTexture(w=40, h=20), x=120, y=110)
        self.paint(picture, box(RED, 0, 0, 20, 10))
        step()
        self.paint(picture, box(GREEN, 20, 10, 900, 900))
        step()
        corners = [pixel(x, y) for y in (100, 119, 120) for x in (100, 139)]
        self.assertEqual(corners, [RED, BLACK, BLACK, GREEN, BLACK, BLACK])

    def test_translucent_drawing_looks_as_it_would_on_screen(self):
        self.add(box(BLUE, 0, 0, 10, 10))
        self.paint(self.add(vx.RenderTexture(10, 10), x=5, y=5), box(RED, 0, 0, 10, 10, alpha=128))
        step()
        self.assertPixel(5, 5, (128, 0, 127))

    def test_targets_nest_and_clip(self):
        outer, inner = self.add(vx.RenderTexture(80, 10), x=40, y=5), vx.RenderTexture(40, 10)
        inner.Position = Vec2(60, 5)
        outer.begin()
        cells(RED, 0, 1).visit()
        self.paint(inner, clip(cells(WHITE, 1, 3), cells(GREEN, 0, 8)))
        inner.visit()
        outer.visit()
        outer.end()
        self.assertEqual(row(), 'r....gg.')

    def test_unbalanced_calls_neither_take_the_screen_nor_leak(self):
        self.add(cells(RED, 0, 1))
        self.paint(vx.RenderTexture(8, 8), cells(RED, 0, 1))
        step()
        before = testhost.statistics()['gl_objects']
        kept, dropped = self.add(vx.RenderTexture(8, 8)), vx.RenderTexture(8, 8)
        for call in (kept.end, kept.begin, dropped.begin, kept.begin, dropped.begin):
            call()
        self.assertEqual(row(), 'r.......')
        kept.begin()
        kept.Sprite.Texture.releaseGLTexture()
        cells(GREEN, 0, 8).visit()
        kept.removeFromParent()
        self.assertEqual(row(), 'r.......')
        self.assertEqual(testhost.statistics()['gl_objects'], before)

    def test_saves_with_alpha_for_any_flag_but_false(self):
        picture = vx.RenderTexture(80, 20)
        self.paint(picture, cells(RED, 0, 2))
        self.add(cells(BLUE, 0, 8))
        for name, flag in [('a.png', (0,)), ('b.png', (False,)), ('c.png', ())]:
            self.assertIs(picture.saveToFile(name, *flag), True)
        self.assertIs(picture.saveToFile(''), False)
        self.assertIs(picture.saveToFile('missing/folder.png'), False)
        for name, expected in [('a.png', 'rrbbbbbb'), ('b.png', 'rr......'), ('c.png', 'rr......')]:
            sprite = self.add(vx.Sprite(os.path.join(WRITABLE, name)), x=40, y=10)
            self.assertEqual(row(), expected)
            sprite.removeFromParent()

    def test_absurd_sizes_raise(self):
        for size in [(0, 8), (8, -1), (2 ** 31 - 1, 1), (16384, 16384)]:
            self.assertRaises(ValueError, vx.RenderTexture, *size)


class CameraTest(SceneTestCase):
    def test_each_view_shows_the_nodes_of_its_mask(self):
        self.add(cells(RED, 0, 3))
        self.add(cells(GREEN, 0, 1), CameraMask=vx.CameraFlag.USER2, ZOrder=-1)
        self.add(cells(BLUE, 3, 4), CameraMask=vx.CameraFlag.USER2 | 1)
        self.add(clip(cells(WHITE, 5, 6), cells(WHITE, 0, 8)), CameraMask=vx.CameraFlag.USER2)
        self.assertEqual(row(), 'rrrb....')
        camera = self.add(vx.Camera(WIDTH, HEIGHT, -1, 1), CameraFlag=vx.CameraFlag.USER2, x=-20)
        self.assertEqual(row(), 'rrgb.b.w')
        camera.removeFromParent()
        self.assertEqual(row(), 'rrrb....')

    def test_ortho_true_is_a_perspective_that_turns_to_its_target(self):
        self.add(box(RED, 1990, -10, 20, 20), CameraMask=4)
        self.add(box(GREEN, 1990, 90, 20, 20), CameraMask=4)
        camera = self.add(vx.Camera(90, float(WIDTH) / HEIGHT, 1, 5000, ortho=True), CameraFlag=4)
        # From 320 away a right angle of view shows one point a pixel; from 640, half.
        for eye, up, green in [((2000, 0, 320), (), (0, 100)), ((2000, 0, 640), (), (0, 50)),
                               ((2000, 0, 320), (Vec3(1, 0, 0),), (-100, 0)), ((2000, 0, -320), ('ignored',), (0, 100)),
                               ((2256, 0, 192), (), (0, 100)), ((2256, 0, 192), (Vec3(0, -1, 0),), (0, -100))]:
            camera.Position3D = Vec3(*eye)
            camera.lookAt(Vec3(2000, 0, 0), *up)
            camera.lookAt(Vec3(*eye))
            camera.lookAt((0, 0, 0))
            step()
            self.assertPixel(WIDTH / 2, HEIGHT / 2, RED)
            self.assertPixel(WIDTH / 2 + green[0], HEIGHT / 2 + green[1], GREEN)

    def test_degenerate_projections_show_nothing(self):
        self.add(cells(RED, 0, 8), CameraMask=4)
        for arguments in [(0, 0, 0, 0), (0, 0, 0, 0, True), (NAN, NAN, 1, 2, True)]:
            self.add(vx.Camera(*arguments), CameraFlag=4)
        self.assertEqual(row(), '........')


class MotionStreakTest(SceneTestCase):
    def make(self, kind=vx.MotionStreak):
        return self.add(kind(1, 1, 10, Color3B(0, 255, 0), write_png('white.png', 4, 4, WHITE + (255,))))

    def sweep(self, streak):
        """Takes a tenth of a second for each 100 points."""
        for x in range(100, 700, 100):
            streak.Position = Vec2(x, 300)
            step(1, 0.1)

    def test_ribbon_follows_the_node_and_fades_towards_its_tail(self):
        streak = self.make()
        step(3)
        self.sweep(streak)
        for x, y, green in [(598, 304, 255), (598, 306, 0), (400, 295, 204), (101, 300, 128), (50, 150, 0)]:
            self.assertPixel(x, y, (0, green, 0))
        step(11, 0.1)
        self.assertPixel(598, 300, BLACK)
        self.sweep(streak)
        streak.reset()
        step()
        self.assertPixel(400, 300, BLACK)

    def test_goes_on_after_its_scene_returns_and_never_calls_the_script(self):
        class Scripted(vx.MotionStreak):
            def update(self, dt):
                raise AssertionError('called')

        streak = self.make(Scripted)
        streak.scheduleUpdate(0)
        step()
        Director.pushScene(type(self.scene)())
        step()
        Director.popScene()
        step()
        self.sweep(streak)
        self.assertPixel(598, 300, GREEN)

    def test_without_a_colour_or_a_file_it_is_a_plain_node(self):
        self.assertRaises(TypeError, vx.MotionStreak, 'long', 1, 10, Color3B(), '')
        self.sweep(self.add(vx.MotionStreak(1, 1, 10, GREEN, 'white.png')))
        self.sweep(self.add(vx.MotionStreak(1, 1, 10, Color3B(0, 255, 0), '')))
        self.assertPixel(598, 300, BLACK)
        self.assertEqual(self.take_log(), ['Failed to create MotionStreak'] * 2)
