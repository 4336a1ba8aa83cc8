import thread

import harness
from vantor2d import ThreadGroup, Vec2, vx


class ThreadGroupTest(harness.SceneTestCase):
    def test_the_callable_runs_on_another_thread(self):
        self.assertNotEqual(ThreadGroup.add(thread.get_ident), thread.get_ident())

    def test_pictures_load_and_draw_on_that_thread(self):
        sprite = ThreadGroup.add(vx.Sprite, harness.write_png('red.png', 8, 8, (255, 0, 0, 255)))
        self.assertEqual(ThreadGroup.add(sprite.getPointColor, Vec2(4, 4)).r, 255)
        self.add(sprite, x=20, y=20)
        harness.step()
        self.assertPixel(20, 20, (255, 0, 0))

    def test_arguments_end_at_the_first_none(self):
        for given, passed in [((), ()), ((1, 2, 3, 4, 5), (1, 2, 3, 4, 5)), ((1, None, 3), (1,)), ((None, 2), ())]:
            self.assertEqual(ThreadGroup.add(lambda *arguments: arguments, *given), passed)

    def test_errors_reach_the_caller(self):
        def recurse():
            recurse()

        for error, arguments in [(ZeroDivisionError, (divmod, 1, 0)), (TypeError, ()), (TypeError, (5,)),
                                 (TypeError, (max, 1, 2, 3, 4, 5, 6)), (RuntimeError, (recurse,)),
                                 (RuntimeError, (ThreadGroup.add, int))]:
            self.assertRaises(error, ThreadGroup.add, *arguments)
            self.assertEqual(ThreadGroup.add(int, '7'), 7)

    def test_the_group_may_be_joined_and_destroyed_from_outside_and_inside(self):
        for operation in (ThreadGroup.join_all, ThreadGroup.destroyInstance):
            self.assertEqual((operation(), ThreadGroup.add(operation)), (None, None))
