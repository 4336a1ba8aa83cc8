"""What each action and ease does to its node, against the published formulas."""
from __future__ import division

from math import cos, hypot, pi, sin

import harness
import vantor2d as v
from harness import xy
from playing import Vec2, move, point_array, started
from vantor2d import ac


def rotation(node):
    return node.RotationX, node.RotationY


def scale(node):
    return node.ScaleX, node.ScaleY


def skew(node):
    return node.SkewX, node.SkewY


def opacity(node):
    return (node.Opacity,)


def color(node):
    return node.Color.r, node.Color.g, node.Color.b


def prepared_node():
    node = v.Node()
    node.Position, node.Rotation, node.Scale, node.SkewX, node.Opacity = Vec2(10, 20), 30, 2, 10, 101
    node.Color = v.Color3B(100, 100, 100)
    return node


CURVE = [Vec2(100, 0), Vec2(0, 80), Vec2(40, 80)]
POINTS = (0, 0), (160, 0), (160, 160), (0, 160)

# The action, what it changes, the values at its middle and end, and whether reverse() undoes it.
ACTIONS = [
    (lambda: v.MoveBy(2, Vec2(100, -50)), xy, (60, -5), (110, -30), True),
    (lambda: v.MoveTo(2, Vec2(0.125, 100)), xy, (5.0625, 60), (0.125, 100), False),
    (lambda: v.JumpBy(2, Vec2(100, 0), 50, 3), xy, (60, 70), (110, 20), True),
    (lambda: v.JumpTo(2, Vec2(110, 0), 50, 1), xy, (60, 60), (110, 0), False),
    (lambda: v.BezierBy(2, CURVE), xy, (37.5, 80), (110, 20), True),
    (lambda: v.BezierTo(2, CURVE), xy, (28.75, 62.5), (100, 0), False),
    (lambda: ac.UniformBezierBy(2, Vec2(100, 0), Vec2(0, 0), Vec2(0, 0)), xy, (60, 20), (110, 20), True),
    (lambda: ac.UniformBezierBy(2, Vec2(100, 0), Vec2(0, 50), Vec2(100, 50)), xy, (60, 57.5), (110, 20), True),
    (lambda: ac.UniformBezierBy(2, Vec2(0, 0), Vec2(0, 0), Vec2(0, 0)), xy, (10, 20), (10, 20), True),
    (lambda: v.CatmullRomBy(2, point_array(*POINTS)), xy, (190, 100), (10, 180), True),
    (lambda: v.CardinalSplineBy(2, point_array(*POINTS), 0.5), xy, (180, 100), (10, 180), True),
    (lambda: v.CatmullRomTo(2, point_array((10, 20), (50, 60), (90, 0))), xy, (50, 60), (90, 0), True),
    (lambda: v.CardinalSplineTo(2, point_array((10, 20), (50, 60)), 1), xy, (30, 40), (50, 60), True),
    (lambda: v.CardinalSplineTo(2, point_array(), 1), xy, (10, 20), (10, 20), True),
    (lambda: v.RotateBy(2, 720), rotation, (390, 390), (750, 750), True),
    (lambda: v.RotateBy(2, -90), rotation, (30, 30), (30, 30), True),
    (lambda: v.RotateBy(2, -1, -20, 40), rotation, (20, 50), (10, 70), True),
    (lambda: v.RotateTo(2, 350), rotation, (10, 10), (350, 350), False),
    (lambda: v.RotateTo(2, fDeltaAngleX=50, fDeltaAngleY=-10), rotation, (40, 10), (50, -10), False),
    (lambda: v.ScaleTo(2, 0), scale, (1, 1), (0, 0), False),
    (lambda: v.ScaleBy(2, -1, 2, -0.5), scale, (3, 0.5), (4, -1), True),
    (lambda: v.SkewTo(2, 20, 30), skew, (15, 15), (20, 30), False),
    (lambda: v.SkewBy(2, 20, 30), skew, (20, 15), (30, 30), True),
    (lambda: v.FadeIn(2), opacity, (178,), (255,), None),
    (lambda: v.FadeOut(2), opacity, (51,), (0,), None),
    (lambda: v.FadeTo(2, 256 + 1), opacity, (51,), (1,), False),
    (lambda: v.TintTo(2, 0, 200, 256), color, (50, 150, 50), (0, 200, 0), False),
    (lambda: v.TintBy(2, -10, 0, 10), color, (95, 100, 105), (90, 100, 110), True),
    (lambda: v.TintBy(2, -300, 0, 300), color, (0, 100, 250), (0, 100, 255), None),
    (lambda: v.Sequence([move(10), move(0, 10)]), xy, (20, 20), (20, 30), True),
    (lambda: v.Spawn([move(10), move(0, 10, seconds=2)]), xy, (20, 25), (20, 30), True),
    (lambda: v.Repeat(move(10, seconds=0.4), 5), xy, (35, 20), (60, 20), True),
    (lambda: v.Sequence([move(10), v.Spawn([v.MoveTo(1, Vec2(0, 0))])]), xy, (20, 20), (0, 0), False),
]


class ActionValues(harness.TestCase):
    def test_start_middle_end_and_reversal(self):
        for row, (make, read, middle, end, reversible) in enumerate(ACTIONS):
            action, node = make(), prepared_node()
            start = read(node)
            started(action, node)
            seen = []
            for seconds in 0, 1, 1.5:
                self.assertFalse(action.Done, row)
                action.step(seconds)
                seen.append(read(node))
            self.assertTrue(action.Done, row)
            self.assertNear((row,) + seen[0] + seen[1], (row,) + start + middle, 0.05)
            self.assertEqual((row, seen[2]), (row, end))

            back = action.reverse()
            if reversible:
                started(back, node)
                back.step(1)
                self.assertNear((row,) + read(node), (row,) + middle, 0.05)
                back.step(1)
                self.assertNear((row,) + read(node), (row,) + start)
            elif reversible is False:
                self.assertIsNone(back.Duration, row)

    def test_a_duration_that_is_no_time_ends_on_the_first_step(self):
        for duration in 0, -1, float('nan'):
            for wrap in lambda action: action, v.EaseBackIn, lambda action: v.Sequence([v.Spawn([v.Repeat(action, 1)])]):
                action = wrap(move(7, seconds=duration))
                node = started(action)
                action.step(0)
                self.assertEqual((node.x, action.Done), (7, True))

    def test_moves_stack(self):
        for other in (move(0, 100), v.JumpBy(1, Vec2(0, 100), 5, 2), v.CatmullRomBy(1, point_array((0, 0), (0, 100))),
                      ac.UniformBezierBy(1, Vec2(0, 100), Vec2(9, 9), Vec2(-9, 50))):
            action = v.Spawn([move(100), other])
            node = started(action)
            for _ in range(10):
                action.step(0.1)
                node.x += 1
            self.assertNear(xy(node), (110, 100))

    def test_blink_ends_as_visible_as_it_began(self):
        blink = v.Blink(1, 2)
        node = started(blink)
        seen = []
        for seconds in 0.1, 0.25, 0.25, 0.25, 0.25:
            blink.step(seconds)
            seen.append(node.Visible)
        self.assertEqual(seen, [False, True, False, True, True])
        started(blink, node)
        blink.step(0.1)
        blink.stop()
        self.assertTrue(node.Visible)


def bounce_out(t):
    for limit, middle, base in (1, 0, 0), (2, 1.5, 0.75), (2.5, 2.25, 0.9375), (3, 2.625, 0.984375):
        if t < limit / 2.75:
            return 7.5625 * (t - middle / 2.75) ** 2 + base


def back_in_out(t, s=1.70158 * 1.525):
    u = 2 * t if t < 0.5 else 2 * t - 2
    return u * u * ((s + 1) * u - s) / 2 if t < 0.5 else (u * u * ((s + 1) * u + s) + 2) / 2


def elastic_in_out(t, p=0.45):
    wave = sin((2 * t - 1 - p / 4) * 2 * pi / p) / 2
    return -2 ** (20 * t - 10) * wave if t < 0.5 else 2 ** (10 - 20 * t) * wave + 1


EASES = [
    (v.EaseIn, [3], lambda t: t ** 3),
    (v.EaseOut, [2], lambda t: t * (2 - t)),
    (v.EaseInOut, [3], lambda t: 4 * t ** 3 if t < 0.5 else 1 + 4 * (t - 1) ** 3),
    (v.EaseExponentialIn, [], lambda t: 2 ** (10 * t - 10)),
    (v.EaseExponentialOut, [], lambda t: 1 - 2 ** (-10 * t)),
    (v.EaseExponentialInOut, [], lambda t: 2 ** (20 * t - 10) / 2 if t < 0.5 else 1 - 2 ** (10 - 20 * t) / 2),
    (v.EaseSineIn, [], lambda t: 1 - cos(t * pi / 2)),
    (v.EaseSineOut, [], lambda t: sin(t * pi / 2)),
    (v.EaseSineInOut, [], lambda t: (1 - cos(t * pi)) / 2),
    (v.EaseElasticIn, [], lambda t: -2 ** (10 * t - 10) * sin((t - 1.075) * 2 * pi / 0.3)),
    (v.EaseElasticOut, [0.5], lambda t: 2 ** (-10 * t) * sin((t - 0.125) * 2 * pi / 0.5) + 1),
    (v.EaseElasticInOut, [0.45], elastic_in_out),
    (v.EaseElasticOut, [0], lambda t: t),
    (v.EaseBounceIn, [], lambda t: 1 - bounce_out(1 - t)),
    (v.EaseBounceOut, [], bounce_out),
    (v.EaseBounceInOut, [], lambda t: (1 - bounce_out(1 - 2 * t) if t < 0.5 else 1 + bounce_out(2 * t - 1)) / 2),
    (v.EaseBackIn, [], lambda t: 2.70158 * t ** 3 - 1.70158 * t ** 2),
    (v.EaseBackOut, [], lambda t: 1 + 2.70158 * (t - 1) ** 3 + 1.70158 * (t - 1) ** 2),
    (v.EaseBackInOut, [], back_in_out),
]


class EaseValues(harness.TestCase):
    def trace(self, action):
        node = started(action)
        action.step(0)
        path = [node.x]
        while not action.Done:
            action.step(1 / 16)
            path.append(node.x)
        return path

    def test_curves_and_their_reversals(self):
        for ease, arguments, formula in EASES:
            expected = [0] + [100 * formula(i / 16) for i in range(1, 16)] + [100]
            for inner in move(100), v.Sequence([v.Show(), v.Spawn([v.Repeat(move(100), 1)]), v.Hide()]):
                action = ease(inner, *arguments)
                path = self.trace(action)
                self.assertNear(path, expected, 0.01)
                self.assertEqual((len(path), path[0], path[-1]), (17, 0, 100), ease)
                self.assertNear(self.trace(action.reverse()), [x - 100 for x in reversed(expected)], 0.01)

    def test_rate_and_period_steer_the_curve(self):
        ease = v.EaseIn(move(100), 2)
        ease.Rate = 3
        self.assertNear((ease.Rate, self.trace(ease)[8]), (3, 12.5))
        elastic = v.EaseElasticOut(move(100))
        self.assertNear(elastic.Period, 0.3)
        elastic.Period = 1
        self.assertNear(self.trace(elastic)[8], 103.125)
        self.assertIsNone(elastic.typeto(v.EaseIn).Rate)


class UniformBezier(harness.TestCase):
    def path(self, action):
        node = started(action)
        path = [xy(node)]
        while not action.Done:
            action.step(0.01)
            path.append(xy(node))
        return path

    def strides(self, action):
        path = self.path(action)
        return [hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(path, path[1:])]

    def test_equal_times_cover_equal_lengths(self):
        strides = self.strides(ac.UniformBezierBy(1, Vec2(400, 0), Vec2(10, 300), Vec2(50, 20)))
        self.assertLess(max(strides), 1.05 * min(strides))

    def test_a_cusp_or_an_overshoot_stays_on_the_curve(self):
        cusp = Vec2(100, 0), Vec2(100, 100), Vec2(0, 100)
        self.assertLess(max(self.strides(ac.UniformBezierBy(1, *cusp))), 2)
        # The curve is 182.8 long, and the ease goes a tenth of that past either end and back.
        self.assertLess(sum(self.strides(v.EaseBackInOut(ac.UniformBezierBy(1, *cusp)))), 1.41 * 182.8)
        self.strides(ac.UniformBezierBy(1, Vec2(float('nan'), 0), Vec2(1e38, 0), Vec2(0, 0)))

    def test_the_first_wrong_point_is_logged(self):
        self.assertIsNone(ac.UniformBezierBy(1, Vec2(), 5, None).Duration)
        self.assertEqual(self.take_log(), ['==========create CPyUniformBezierBy err: controlPoint_1 is error'])

    def test_an_ease_that_overshoots_takes_it_past_either_end(self):
        line = Vec2(300, 0), Vec2(100, 0), Vec2(200, 0)
        for ease in v.EaseBackIn, v.EaseBackOut, v.EaseElasticOut:
            uniform = self.path(ease(ac.UniformBezierBy(1, *line)))
            plain = self.path(ease(v.BezierBy(1, list(line))))
            self.assertFalse(all(10 <= x <= 310 for x, _ in plain), ease)
            self.assertNear([x for x, _ in uniform], [x for x, _ in plain], 0.5)


class Shakes(harness.SceneTestCase):
    def test_strength_follows_the_time_and_the_node_returns(self):
        for shake, factor in (ac.Shake, lambda t: t), (ac.FallOffShake, lambda t: 1 - t):
            for wrap in lambda action: action, lambda action: v.Sequence([action]):
                action = wrap(shake(1, 10))
                node = started(action, prepared_node())
                reaches = []
                for i in range(1, 200):
                    action.step(1 / 200)
                    reaches += [(node.x - 10) / factor(i / 200), (node.y - 20) / factor(i / 200)]
                self.assertNear((min(reaches), max(reaches)), (-9, 9), 1.01)
                action.stop()
                self.assertEqual(xy(node), (10, 20))

    def test_a_shake_removed_early_puts_its_node_back(self):
        node = self.add(prepared_node())
        for runner, wrap in [(node, lambda shake: shake), (node, lambda shake: v.Speed(v.RepeatForever(shake), 2)),
                             (self.scene, lambda shake: v.TargetedAction(node, shake))]:
            runner.runAction(wrap(ac.FallOffShake(1, 10)))
            harness.step(2)
            self.assertNotEqual(xy(node), (10, 20))
            runner.stopAllActions()
            self.assertEqual(xy(node), (10, 20))

