"""Timing of composites, callbacks that interfere with them, and their limits."""
import harness
import vantor2d as v
from harness import step, xy
from playing import Vec2, move, started


class Timing(harness.TestCase):
    def test_each_instant_fires_once_a_pass_however_long_the_frame(self):
        for frame in 0.01, 0.25, 0.7, 1000:
            for wrap in lambda action: action, v.EaseElasticInOut, v.EaseBounceOut:
                calls = []
                a, b, c = [v.CallFunc(calls.append, name) for name in 'abc']
                action = wrap(v.Repeat(v.Sequence([a, move(1, seconds=0.25), v.Spawn([b, v.DelayTime(0.25)]), c]), 4))
                node = started(action)
                while not action.Done:
                    action.step(frame)
                action.step(frame)
                self.assertEqual(''.join(calls), 'abc' * 4)
                self.assertNear(node.x, 4)

    def test_repeat_counts(self):
        for times in 0, 1, 1000:
            calls = []
            action = v.Repeat(v.CallFunc(calls.append, 1), times)
            started(action)
            action.step(0)
            self.assertEqual((len(calls), action.Done), (times, True))

    def test_repeat_forever_carries_time_over(self):
        calls = []
        action = v.RepeatForever(v.Sequence([move(10), v.CallFunc(calls.append, 1)]))
        node = started(action)
        for seconds, passes, x in (0.75, 0, 7.5), (0.25, 1, 10), (3.5, 4, 45):
            action.step(seconds)
            self.assertEqual((len(calls), node.x, action.Done), (passes, x, False))

    def test_frame_times_that_add_up_to_the_duration_end_the_action(self):
        for frames, seconds in (60, 1 / 60.), (10, 0.7), (3, 0.01):
            action = v.DelayTime(frames * seconds)
            started(action)
            for _ in range(frames):
                self.assertFalse(action.Done)
                action.step(seconds)
            self.assertTrue(action.Done)

    def test_a_repeated_tween_lands_where_it_does_inside_another_composite(self):
        # A tween that calls no script is repeated by a shorter way than a composite, which may call one.
        alone = v.RepeatForever(v.RotateBy(7, 50, 70))
        wrapped = v.RepeatForever(v.Spawn([v.RotateBy(7, 50, 70)]))
        nodes = [started(action) for action in (alone, wrapped)]
        # Ten frames of 0.7 seconds fall just short of a pass.
        for seconds in [0.7] * 10 + [1 / 60., 2.9, -0.05, float('nan'), 4.1, 17.5, 0, 1 / 60.]:
            for action in alone, wrapped:
                action.step(seconds)
            self.assertEqual(*[(node.RotationX, node.RotationY) for node in nodes])

    def test_speed_and_exchanged_inner_actions(self):
        for action, x in (v.Speed(move(10), 2), 5), (v.RepeatForever(move(10)), 2.5), (v.Repeat(move(10), 1), 2.5):
            node = started(action)
            action.step(0.25)
            self.assertEqual(node.x, x)
            action.InnerAction = move(0, 8)
            action.InnerAction = action.InnerAction
            action.InnerAction = 'ignored'
            action.step(0.25)
            self.assertEqual(node.x, x)
            self.assertGreater(node.y, 0)


class CatchingUp(harness.SceneTestCase):
    """Passes that are due all run, in order, a bounded share of them in each frame."""

    def finish(self, node, action, most_frames=5):
        node.runAction(action)
        for frames in range(1, most_frames + 1):
            step(1, 0)
            if not node.numberOfRunningActions:
                return frames
        self.fail('still running after %d frames' % most_frames)

    def test_every_pass_runs_within_a_few_frames(self):
        calls = []
        node = self.add(v.Node())
        pair = v.Sequence([v.CallFunc(calls.append, 0), v.CallFunc(calls.append, 1)])
        self.finish(node, v.Repeat(pair, 40000))
        self.assertEqual(calls, [0, 1] * 40000)

        for wrap in (lambda action: action), v.EaseSineIn, lambda action: v.Speed(action, 1):
            node.x = 0
            self.assertGreater(self.finish(node, wrap(v.Repeat(move(1, seconds=0), 100000))), 1)
            self.assertEqual(node.x, 100000)

    def test_repeat_forever_carries_every_pass_over(self):
        node = self.add(v.Node())
        node.runAction(v.RepeatForever(move(1, seconds=2 ** -17)))
        step(1, 1)
        step(3, 0)
        self.assertEqual(node.x, 2 ** 17)

    def test_a_repeat_that_falls_behind_leaves_its_spawn_on_time(self):
        calls, marks = [], []
        node = self.add(v.Node())
        node.runAction(v.Spawn([v.Repeat(v.CallFunc(calls.append, 1), 2 ** 32 - 1), move(10, seconds=1),
                                v.Sequence([v.DelayTime(0.5), v.CallFunc(marks.append, 'half')])]))
        seen = []
        for _ in range(4):
            step(1, 0.25)
            seen.append((node.x, len(marks)))
        self.assertEqual(seen, [(2.5, 0), (5, 1), (7.5, 1), (10, 1)])
        self.assertGreater(len(calls), 4 * 2 ** 15)

    def test_an_endless_count_keeps_the_frames_coming_until_its_node_leaves(self):
        calls = []
        node = self.add(v.Node())
        node.runAction(v.Repeat(v.CallFunc(calls.append, 1), 2 ** 32 - 1))
        counts = []
        for _ in range(3):
            step()
            counts.append(len(calls))
        self.assertTrue(0 < counts[0] < counts[1] < counts[2], counts)
        node.retain()
        node.removeFromParent()
        step(2)
        self.assertEqual((len(calls), node.numberOfRunningActions), (counts[2], 0))
        node.release()


class Limits(harness.TestCase):
    def test_no_count_or_time_step_hangs_a_frame(self):
        shared = move(1)
        for _ in range(100):
            shared = v.Spawn([shared, shared])
        self.assertIsNone(shared.reverse().Duration)
        most = 2 ** 32 - 1
        calls = []
        for action in (shared, v.RepeatForever(move(1, seconds=1e-30)), v.RepeatForever(v.DelayTime(0)),
                       v.Sequence([v.Repeat(v.Repeat(v.Show(), most), most), v.CallFunc(calls.append, 'reached')])):
            started(action)
            for seconds in 0.5, float('nan'), -1, float('inf'):
                action.step(seconds)
            self.assertFalse(action.Done)
            action.stop()
        self.assertEqual(calls, [])

    def test_nesting_is_bounded(self):
        action = move(1)
        with self.assertRaises(ValueError):
            for _ in range(1000):
                action = v.Sequence([action])
        node = started(action)
        action.step(1)
        self.assertEqual(node.x, 1)

        # Grown from the inside, so that no constructor sees the depth.
        outermost = innermost = v.Repeat(v.Show(), 1)
        for _ in range(100000):
            innermost.InnerAction = inner = v.Repeat(v.Show(), 1)
            innermost = inner
        started(outermost)
        outermost.step(1)
        outermost.stop()
        self.assertIsNone(outermost.reverse().Duration)
        step()

    def test_an_action_cannot_contain_itself(self):
        for action, name in (v.Repeat(move(1), 2), 'Repeat'), (v.RepeatForever(move(1)), 'RepeatForever'):
            for inner in action, v.EaseSineIn(v.Sequence([move(1), action])):
                with self.assertRaises(ValueError) as caught:
                    action.InnerAction = inner
                self.assertEqual(str(caught.exception),
                                 'Failed to cast internal object to type %s *: an action cannot contain itself' % name)


SHAPES = [
    lambda first, second: v.Sequence([first, second, move(1)]),
    lambda first, second: v.Spawn([first, second, move(1)]),
    lambda first, second: v.Repeat(v.Sequence([first, second]), 3),
    lambda first, second: v.Speed(v.RepeatForever(v.EaseSineIn(v.Sequence([v.Sequence([first]), second]))), 1),
]


class Interference(harness.SceneTestCase):
    def test_a_callback_may_stop_its_action_or_destroy_its_node(self):
        for shape in SHAPES:
            for interfere in v.Node.stopAllActions, v.Node.removeFromParent, lambda _: self.scene.removeAllChildren():
                calls = []
                node = self.add(v.Node())
                action = shape(v.CallFunc(interfere, node), v.CallFunc(calls.append, 'later'))
                node.runAction(action)
                step(2)
                self.assertEqual((calls, action.Done), ([], None))

    def test_a_callback_may_restart_step_or_refill_its_action(self):
        def refill(node, action):
            if isinstance(action, (v.Repeat, v.Speed)):
                action.InnerAction = move(1)

        for shape in SHAPES:
            for interfere in v.Node.runAction, lambda _, action: action.step(0.5), refill:
                calls = []

                def callback():
                    calls.append(1)
                    if len(calls) < 5:
                        interfere(node, action)

                node = self.add(v.Node())
                action = shape(v.CallFunc(callback), v.Show())
                node.runAction(action)
                step(3)
                self.assertTrue(calls)
                node.removeFromParent()

    def test_instants_right_after_remove_self_still_fire(self):
        counts = []
        report = v.CallFunc(lambda: counts.append(self.scene.ChildrenCount))
        self.add(v.Node()).runAction(v.Sequence([v.RemoveSelf(), report, v.DelayTime(0.01), report]))
        step(3)
        self.assertEqual(counts, [0])

    def test_an_action_whose_target_died_does_nothing(self):
        calls = []
        doomed = v.Node()
        alone = v.Sequence([v.DelayTime(0.1), v.CallFunc(calls.append, 'alone')])
        alone.retain()
        self.addCleanup(alone.release)
        started(alone, doomed)
        targeted = v.TargetedAction(doomed, v.Sequence([move(1), v.CallFunc(calls.append, 'targeted')]))
        self.scene.runAction(v.Sequence([targeted, v.CallFunc(calls.append, 'after')]))
        step(3, 0.5)
        alone.step(1)
        self.assertEqual((calls, alone.Target.Position, alone.OriginalTarget.Position), (['after'], None, None))

    def test_a_failing_callback_is_printed_and_the_sequence_goes_on(self):
        node = self.add(v.Node())
        node.runAction(v.Sequence([v.CallFunc(lambda: 1 / 0), v.Place(Vec2(3, 4))]))
        with self.assertPrintsError('ZeroDivisionError'):
            step()
        self.assertEqual(xy(node), (3, 4))


class Following(harness.SceneTestCase):
    def test_the_node_stays_centred_within_the_boundary(self):
        world, hero = self.add(v.Node()), v.Node()
        world.addChild(hero)
        follow = v.Follow(hero, v.Rect(0, 0, 2000, 400))
        world.runAction(follow)
        for x, bounded, expected in (1000, True, (-432, 120)), (0, True, (0, 120)), (1900, True, (-864, 120)), (0, 1, (568, 320)):
            hero.x, follow.BoundarySet = x, bounded
            step()
            self.assertEqual(xy(world), expected)
        self.assertIs(v.Follow(hero).BoundarySet, False)
        hero.removeFromParent()
        step()
        self.assertEqual(world.numberOfRunningActions, 0)
