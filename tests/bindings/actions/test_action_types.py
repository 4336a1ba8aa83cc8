"""How the action types read their arguments and hand objects back."""
import sys

import harness
import vantor2d as v
from harness import step, xy
from playing import Vec2, move, point_array, started
from vantor2d import ac, vx


class Construction(harness.TestCase):
    def test_unsuitable_arguments_create_nothing(self):
        for row, action in enumerate([
                v.VXAction(1, x=2), v.ActionInterval(), v.ActionInstant(), v.EaseBounce(move(1)), v.Speed(),
                v.Speed(v.Show(), 1), v.Follow(), v.Follow(5), v.MoveBy(1, (1, 2)), v.Sequence(5), v.Spawn(None),
                v.Repeat(v.Speed(move(1)), 2), v.RepeatForever(v.Show()), v.EaseSineIn(v.Show()), v.EaseIn(5, 2),
                v.BezierBy(1, [Vec2(), Vec2()]), v.BezierTo(1, [Vec2(), Vec2(), 3]), v.CallFunc(5), v.Animate(move(1)),
                v.TargetedAction(move(1), move(1)), v.CatmullRomTo(1, [Vec2()]), ac.Shake(1, 1).reverse(),
                v.Speed(v.MoveTo(1, Vec2())).reverse()]):
            self.assertEqual((action.Done, action.Tag, action.step(1)), (None, None, None), row)

    def test_malformed_arguments_raise(self):
        for make in v.MoveBy, v.FlipX, lambda: v.EaseIn(move(1)), lambda: v.Blink(1, 'x'), lambda: move(1).step('x'):
            self.assertRaises(TypeError, make)
        self.assertEqual(self.take_log(), [])
        self.assertRaises(TypeError, v.CatmullRomBy, 1)
        self.assertRaises(TypeError, v.Animation, [], 'x')
        self.assertEqual(self.take_log(), ['Failed to create CardinalSplineTo', 'Failed to Animation sprit'])

    def test_composites_skip_strangers_but_refuse_empty_actions(self):
        self.assertEqual(v.Sequence((move(1), 5, v.Node(), v.Speed(move(1)), v.FadeIn(2))).Duration, 3)
        self.assertEqual(v.Spawn(actions=[]).Duration, 0)
        with self.assertRaisesRegexp(ValueError, '^Value is NULL for type Ref$'):
            v.Spawn([v.MoveBy(1, None)])

    def test_call_func_arguments(self):
        calls = []

        def record(*arguments):
            calls.append(arguments)

        references = sys.getrefcount(record)
        action = v.Sequence([v.CallFunc(record), v.CallFunc(record, None), v.CallFunc(record, 7, True),
                             v.CallFunc(record, has_self=1)])
        started(action)
        action.step(0)
        self.assertEqual(calls, [(), (None,), (7, True), (None, 1)])
        step()
        self.assertEqual(sys.getrefcount(record), references + 4)

    def test_instants_and_their_reversals(self):
        for make, name, after, reversed_ in [
                (v.Hide, 'Visible', False, True), (v.Show, 'Visible', True, False),
                (v.ToggleVisibility, 'Visible', False, True), (lambda: v.FlipX(0), 'FlipX', True, False),
                (lambda: v.FlipY(x=None), 'FlipY', True, False), (lambda: v.FlipX(False), 'FlipX', False, True),
                (lambda: v.Place(Vec2(3, 0)), 'x', 3, 3)]:
            sprite = vx.Sprite()
            for action, expected in (make(), after), (make().reverse(), reversed_):
                started(action, sprite)
                action.step(0)
                self.assertEqual((getattr(sprite, name), action.Done), (expected, True))

    def test_remove_self_cleans_up_unless_told_false(self):
        for arguments, left in ((), 0), ((0,), 0), ((False,), 1):
            node, action = v.Node(), v.RemoveSelf(*arguments)
            v.Node().addChild(node)
            node.runAction(move(1))
            started(action, node)
            action.step(0)
            self.assertEqual((node.Parent, node.numberOfRunningActions), (None, left))


class Members(harness.TestCase):
    def test_results_have_fixed_types(self):
        sprite, inner = vx.Sprite(), v.FadeIn(1)
        inner.Tag = -7
        for result, kind in [(v.Speed(inner).reverse(), v.ActionInterval), (v.Speed(inner).InnerAction, v.ActionInterval),
                             (v.Show().reverse(), v.VXFiniteTimeAction), (inner.reverse(), v.ActionInterval),
                             (v.Repeat(inner, 1).InnerAction, v.VXFiniteTimeAction), (inner.Target, v.Node),
                             (v.TargetedAction(sprite, inner).ForcedTarget, v.Node),
                             (v.EaseBounceIn(inner).InnerAction, v.VXAction)]:
            self.assertIs(type(result), kind)
        self.assertEqual(v.EaseBounceIn(inner).InnerAction.Tag, -7)

    def test_targets(self):
        sprite, other, action = vx.Sprite(), v.Node(), move(8)
        action.step(0.25)
        action.stop()
        started(action, sprite)
        self.assertIs(type(action.Target), vx.Sprite)
        self.assertIsNot(action.Target, sprite)
        action.Target = other
        action.Target = 'ignored'
        action.step(0.5)
        self.assertEqual((sprite.x, other.x, action.Elapsed), (0, 4, 0.5))
        action.stop()
        self.assertEqual((action.Target.x, action.OriginalTarget.x), (None, 0))

    def test_duration_stretches_a_composite(self):
        action = v.Sequence([move(10), move(10)])
        action.Duration = 4
        with self.assertRaises(TypeError):
            action.Duration = 'x'
        del action.Duration
        node = started(action)
        action.step(3)
        self.assertEqual((node.x, action.reverse().Duration), (15, 4))


class Splines(harness.TestCase):
    def test_point_array(self):
        array = v.PointArray(-1)
        self.assertEqual(array.ControlPoints, [])
        array.ControlPoints = [Vec2(1, 1), 5, Vec2(2, 2)]
        array.ControlPoints = None
        copy = array.clone()
        array.addControlPoint(Vec2(3, 3))
        array.insertControlPoint(Vec2(4, 4), 3)
        array.replaceControlPoint(Vec2(5, 5), 0)
        array.removeControlPointAtIndex(1)
        self.assertIs(type(array.ControlPoints), tuple)
        self.assertEqual([point.x for point in array.reverse().ControlPoints], [4, 3, 5])
        self.assertEqual((copy.count(), xy(copy.getControlPointAtIndex(1))), (2, (2, 2)))
        for index in -1, 4:
            for call, reason in [(array.getControlPointAtIndex, 'point'), (array.removeControlPointAtIndex, 'point'),
                                 (lambda i: array.insertControlPoint(Vec2(), i), 'place'),
                                 (lambda i: array.replaceControlPoint(Vec2(), i), 'point')]:
                self.assertRaisesRegexp(ValueError, r'type PointArray\*: no such %s in the point array$' % reason, call, index)
        array.initWithCapacity(2 ** 62)
        self.assertEqual(array.count(), 0)
        step()
        self.assertEqual((copy.count(), xy(copy.getControlPointAtIndex(1))), (0, (0, 0)))

    def test_spline_members(self):
        spline, node = v.CatmullRomBy(dt=1, points=point_array((0, 0), (1, 1))), v.Node()
        spline.initWithDuration(dt=2, points=point_array(), tension=0)
        spline.initWithDuration(3, 'ignored', 0)
        spline.Points = point_array((0, 0), (5, 5), (8, 6))
        self.assertEqual((spline.Duration, spline.clone().Points.count()), (2, 3))
        self.assertRaises(AttributeError, getattr, spline, 'startWithTarget')
        spline.startWithTarget = node
        spline.updatePosition(Vec2(70, 70))
        self.assertEqual(xy(node), (70, 70))
        spline.step(1)
        spline.Points.initWithCapacity(0)
        self.assertEqual(xy(node), (5, 5))
        spline.step(0.5)


class Animations(harness.TestCase):
    def animation(self, *widths):
        animation = v.Animation()
        for width in widths:
            animation.addSpriteFrameWithFile(harness.write_png('%d.png' % width, width, 1, (9, 9, 9, 255)))
        animation.DelayPerUnit = 0.25
        return animation

    def widths(self, action, sprite):
        started(action, sprite)
        seen = []
        while action.Done is False:
            action.step(0.25 if seen else 0)
            seen.append(sprite.ContentSize.width)
        action.stop()
        return seen + [sprite.ContentSize.width]

    def test_frames_loops_and_restoring(self):
        animation = self.animation(1, 2, 3)
        sprite = vx.Sprite(harness.write_png('still.png', 9, 1, (9, 9, 9, 255)))
        animation.Loops, animation.RestoreOriginalFrame = 2, True
        action = v.Animate(animation)
        self.assertEqual((animation.TotalDelayUnits, action.Animation.Duration, action.Duration), (3, 0.75, 1.5))
        self.assertEqual(self.widths(action, sprite), [1, 2, 3, 1, 2, 3, 3, 9])
        self.assertEqual(self.widths(action.reverse(), sprite), [3, 2, 1, 3, 2, 1, 1, 9])
        action.Animation = self.animation(4, 5)
        self.assertEqual(self.widths(action, sprite), [4, 5, 5, 5])
        self.assertEqual(self.widths(action, v.Node()), [0] * 4)

    def test_frames_that_only_the_animation_holds_can_be_set_again(self):
        animation = self.animation(1, 2)
        animation.retain()
        self.addCleanup(animation.release)
        step()
        animation.Frames = animation.Frames[::-1] + (5,)
        animation.Frames = [5]
        self.assertEqual([type(frame) for frame in animation.Frames], [v.Ref] * 2)
        self.assertEqual(self.widths(v.Animate(animation.clone()), vx.Sprite())[:2], [2, 1])

    def test_construction_prefers_animation_frames(self):
        path = harness.write_png('sheet.png', 8, 8, (9, 9, 9, 255))
        sprite_frame = vx.SpriteFrame(path, rect=v.Rect(0, 0, 4, 4))
        animation = v.Animation([sprite_frame, None, sprite_frame], 0.25, loops=3)
        animation.addSpriteFrame(sprite_frame)
        animation.addSpriteFrameWithTexture(vx.Sprite(path).Texture, v.Rect(0, 0, 6, 6))
        self.assertEqual(self.widths(v.Animate(animation), vx.Sprite())[:-2], [4, 4, 4, 6] * 3)
        self.assertEqual(v.Animation([sprite_frame, animation.Frames[0], sprite_frame]).TotalDelayUnits, 1)
        self.assertEqual([v.Animation(frames).Duration for frames in ([], [5], 5)], [None] * 3)
