import sys

import testhost
from harness import HEIGHT, WIDTH, SceneTestCase, pixel, step, tap, wh, xy
from vantor2d import Color4B, Director, GLView, Node, Scene, Scheduler, Timer, Vec2, Vec3
from vantor2d.vx import LayerColor

RED, BLACK = (255, 0, 0), (0, 0, 0)
EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH = range(5)


class RedLayer(LayerColor):
    def __init__(self, *size):
        LayerColor.__init__(self, Color4B(255, 0, 0, 255), *size)


class Stage(Scene):
    def __init__(self, name, events):
        self.onEnter = lambda: events.append('+' + name)
        self.onExit = lambda: events.append('-' + name)


class SceneStackTest(SceneTestCase):
    def test_pushing_popping_and_replacing(self):
        events = []
        Director.replaceScene(Stage('a', events))
        self.assertIs(Director.getRunningScene(), self.scene)
        step()
        self.assertIsNone(self.scene.x)
        for change, name, discards in [(Director.pushScene, 'b', False), (Director.replaceScene, 'c', True),
                                       (Director.pushScene, 'd', False)]:
            change(Stage(name, events))
            self.assertIs(Director.isSendCleanupToScene(), discards)
            step()
        for change in (Director.popScene, Director.popToRootScene, Director.popToRootScene):
            change()
            step()
        self.assertEqual(' '.join(events), '+a -a +b -b +c -c +d -d +c -c +a')

    def test_only_a_scene_without_a_parent_is_shown(self):
        Director.replaceScene(Node())
        Director.replaceScene(Node().typeto(Scene))
        Director.replaceScene(self.scene)
        self.assertRaises(ValueError, Director.pushScene, self.add(Scene()))
        step()
        self.assertEqual((Director.getRunningScene(), self.scene.isRunning, Director()), (self.scene, True, None))

    def test_ending_takes_everything_down(self):
        for finish in (Director.end, Director.popScene):
            events = []
            Director.replaceScene(Stage('a', events))
            step()
            Director.getScheduler().schedule(events.append, 'tick', 0)
            finish()
            self.assertFalse(step(2))
            self.assertEqual((events, Director.getRunningScene()), (['+a', '-a'], None))

    def test_background_and_foreground_reach_the_running_scene(self):
        testhost.enter_background()
        testhost.enter_foreground()
        events, scene = [], Stage('a', [])
        Director.replaceScene(scene)
        step()
        scene.enterBackground = lambda: events.append(Director.getTotalFrames())
        scene.enterForeground = lambda: 1 / 0
        testhost.enter_background()
        step(3)
        self.assertEqual(events, [Director.getTotalFrames()])
        with self.assertPrintsError('ZeroDivisionError'):
            testhost.enter_foreground()
        step(1, 60)
        self.assertEqual(Director.getDeltaTime(), 0)

    def test_the_notification_node_is_drawn_over_every_scene(self):
        layer = RedLayer(10, 10)
        Director.setNotificationNode(layer)
        self.add(LayerColor(Color4B(0, 0, 255, 255)))
        step()
        self.assertEqual((pixel(5, 5), type(Director.getNotificationNode()), layer.isRunning), (RED, Node, True))
        Director.setNotificationNode(Node())
        self.assertIsNone(layer.x)

    def test_no_node_is_both_the_notification_node_and_a_scene(self):
        from vantor2d.transition import TransitionFade
        shared = Stage('shared', [])
        shared.Tag = 7
        Director.setNotificationNode(shared)
        for show in (Director.replaceScene, Director.pushScene, Director.runWithScene,
                     lambda scene: Director.replaceScene(TransitionFade(1, TransitionFade(1, scene)))):
            self.assertRaises(ValueError, show, shared)
        step()
        self.assertEqual((Director.getRunningScene(), shared.isRunning), (self.scene, True))

        # A scene that the director is to show, or keeps below the one pushed over it.
        pending = Scene()
        Director.replaceScene(pending)
        self.assertRaises(ValueError, Director.setNotificationNode, pending)
        step()
        Director.pushScene(Scene())
        step()
        self.assertRaises(ValueError, Director.setNotificationNode, pending)
        Director.popScene()
        step()
        self.assertEqual((Director.getRunningScene(), Director.getNotificationNode().Tag), (pending, 7))
        Director.setNotificationNode(Node())


class FrameTest(SceneTestCase):
    def schedule(self, scheduler, *interval):
        ticks = []
        scheduler.schedule(ticks.append, 'tick', *interval)
        self.addCleanup(scheduler.unschedule, None, 'tick')
        return ticks

    def test_pause_time_scale_and_zero_delta(self):
        scheduler = Director.getScheduler()
        ticks, frames = self.schedule(scheduler, 0), Director.getTotalFrames()
        Director.pause(1, 2)
        step(1, 0.5)
        Director.resume()
        scheduler.TimeScale = 2
        step(1, 0.5)
        scheduler.TimeScale = 1
        Director.setNextDeltaTimeZero(True)
        step(2, 0.25)
        self.assertEqual((ticks, Director.getTotalFrames() - frames), ([1, 0, 0.25], 4))
        Director.drawScene()
        self.assertEqual(len(ticks), 4)

    def test_each_scheduler_object_has_its_own_keys(self):
        own = Scheduler()
        shared_ticks, own_ticks = self.schedule(Director.getScheduler()), self.schedule(own)
        step(2, 0.5)
        own.unschedule(None, 'tick')
        Director.getScheduler().schedule(self.fail, 'tick', 0.5)
        step(1, 0.5)
        self.assertEqual((shared_ticks, own_ticks, own.TimeScale), ([1, 0.5], [1], None))

    def test_what_cannot_be_called_is_reported_with_its_call_at_each_firing(self):
        scheduler = Director.getScheduler()
        scheduler.schedule(0.5, 'k', 0.5)
        line = sys._getframe().f_lineno - 1
        self.addCleanup(scheduler.unschedule, None, 'k')
        self.take_log()
        step(2, 0.5)
        self.assertEqual([entry for entry in self.take_log() if entry.startswith('The callback')],
                         ["The callback of schedule('k') from %s:%d cannot be called:" % (__file__, line)] * 2)
        self.assertEqual(self.take_printed_errors().count(
            'TypeError: what was scheduled is not callable: its type is float'), 2)

    def test_unschedule_releases_the_registered_callable_only(self):
        scheduler, registered, other = Director.getScheduler(), [].append, [].append
        counts = sys.getrefcount(registered), sys.getrefcount(other)
        scheduler.schedule(registered, 'key')
        scheduler.unschedule(other, 'key')
        scheduler.unschedule(registered, 'key')
        self.assertEqual((sys.getrefcount(registered), sys.getrefcount(other)), counts)

    def test_a_timer_keeps_its_selector_and_never_calls_it(self):
        selector = lambda dt: self.fail('called')
        timer = Timer(selector=selector, fSeconds=0.5)
        step()
        timer.update(1)
        timer.Selector = timer.Interval = 5
        self.assertEqual((timer.Selector, timer.Interval, Timer(5).Selector), (selector, None, None))
        timer.release()
        self.assertIsNone(timer.autorelease())

    def test_animation_interval(self):
        Director.setAnimationInterval(1 / 60.0)
        self.assertRaises(ValueError, Director.setAnimationInterval, float('nan'))
        self.assertEqual(Director.getAnimationInterval(), 0.01666666753590107)


class ViewTest(SceneTestCase):
    def tearDown(self):
        GLView.setDesignResolutionSize(WIDTH, HEIGHT, EXACT_FIT)
        GLView.setScissorInPoints(0, 0, 0, 0)
        Director.setProjection(1)
        Director.setDisplayStats(False)

    def assertRedBox(self, left, bottom, right, top):
        step()
        self.assertEqual((pixel(left, bottom), pixel(right - 1, top - 1)), (RED, RED))
        self.assertEqual((pixel(left - 1, bottom), pixel(right - 1, top)), (BLACK, BLACK))

    def test_policies_place_pixels_and_touches_alike(self):
        cases = [(EXACT_FIT, (284, 320), (0, 0), (400, 200, 440, 220)),
                 (NO_BORDER, (284, 160), (0, 80), (400, 80, 440, 120)),
                 (SHOW_ALL, (284, 320), (0, 0), (484, 200, 504, 220)),
                 (FIXED_HEIGHT, (568, 320), (0, 0), (200, 200, 220, 220)),
                 (FIXED_WIDTH, (284, 160), (0, 0), (400, 400, 440, 440))]
        layer, points = self.add(RedLayer(10, 10), Position=Vec2(100, 100)), []
        layer.onTouchesBegan = lambda touches: points.append(xy(touches[0].Location))
        for policy, visible, origin, box in cases:
            GLView.setDesignResolutionSize(284, 320, policy)
            self.assertEqual((wh(Director.getVisibleSize()), xy(GLView.getVisibleOrigin())), (visible, origin))
            self.assertRedBox(*box)
            tap(*box[2:])
            self.assertNear(points.pop(), (110, 110))

    def test_absurd_sizes_are_ignored(self):
        for width, policy in [(0, 0), (-1, 0), (float('nan'), 0), (float('inf'), 0), (10, 99)]:
            GLView.setDesignResolutionSize(width, 10, policy)
        GLView().setFrameSize(0, 0)
        self.assertEqual((wh(Director.getWinSize()), wh(GLView.getFrameSize())), ((WIDTH, HEIGHT),) * 2)
        self.assertEqual(xy(Director.convertToUI(Director.convertToGL(Vec2(3, 4)))), (3, 4))

    def test_viewport_and_scissor(self):
        self.add(RedLayer())
        GLView.setViewPortInPoints(10, 20, 100, 50)
        self.assertRedBox(10, 20, 110, 70)
        Director.setViewport()
        GLView.setScissorInPoints(200, 300, 40, 30)
        self.assertRedBox(200, 300, 240, 330)
        self.assertEqual((GLView.isScissorEnabled(), wh(GLView.getScissorRect().size)), (True, (40, 30)))

    def test_only_the_perspective_projection_shrinks_what_is_far(self):
        self.add(RedLayer(200, 200), Position3D=Vec3(468, 220, -Director.getZEye()))
        self.assertRedBox(518, 270, 618, 370)
        Director.setProjection(0)
        Director.setProjection(77)
        self.assertRedBox(468, 220, 668, 420)
        self.assertEqual(Director.getProjection(), 0)

    def test_statistics_are_drawn_when_switched_on(self):
        for flag, shown in [(True, True), (1, False)]:
            Director.setDisplayStats(flag)
            step()
            self.assertEqual('\xff' * 4 in testhost.read_pixels(0, 0, 60, 60), shown)
