"""Every kind of callback meets every way of pulling the ground from under it."""
import itertools

import testhost
from harness import BEGAN, ENDED, MOVED, SceneTestCase, step, touch
from vantor2d import Color4B, Director, Node, Scene
from vantor2d.vx import EventListenerTouchOneByOne, LayerColor

HOOKS = ['onEnter', 'onEnterTransitionDidFinish', 'onExitTransitionDidStart', 'onExit', 'update', 'scheduled',
         'scheduler', 'listener', 'onTouchBegan', 'onTouchMoved', 'onTouchEnded', 'onTouchesBegan', 'onTouchesEnded',
         'onKeyPressed', 'onAcceleration', 'enterBackground']


def swap_scene_at_once(node, group, scene):
    Director.replaceScene(Scene())
    Director.drawScene()


DEEDS = {
    'remove itself': lambda node, group, scene: node.removeFromParent(),
    'remove its siblings': lambda node, group, scene: group.removeAllChildren(),
    'remove its parent': lambda node, group, scene: scene.removeAllChildren(),
    'move elsewhere': lambda node, group, scene: (node.removeFromParent(), scene.addChild(node)),
    'clean up': lambda node, group, scene: scene.cleanup(),
    'draw': lambda node, group, scene: (scene.visit(), node.draw(), Director.drawScene()),
    'swap the scene': swap_scene_at_once,
    'pop the last scene': lambda node, group, scene: Director.popScene(),
    'end': lambda node, group, scene: Director.end(),
    'raise': lambda node, group, scene: 1 / 0,
}


class Actor(LayerColor):
    def scheduled(self, dt):
        pass


class Stage(Scene):
    pass


class HostileHandlersTest(SceneTestCase):
    def play(self, hook, deed):
        """Runs a scene through all its events. The first call of the hook does the deed. True when it was done."""
        scene, group, done = Stage(), Node(), []
        scene.addChild(group)
        nodes = [Actor(Color4B(9, 9, 9, 9), 5, 5) for _ in range(3)]

        def handler(*arguments):
            if not done:
                done.append(hook)
                deed(nodes[1], group, scene)

        setattr(scene if hook == 'enterBackground' else nodes[1], hook, handler)
        for node in nodes:
            group.addChild(node)
            node.TouchMode, node.SwallowsTouches = int('Touches' not in hook), False
            node.KeypadEnabled = node.AccelerometerEnabled = True
            node.scheduleUpdate(0)
            node.schedule('scheduled', 0)
        if hook == 'scheduler':
            Director.getScheduler().schedule(handler, 'deed', 0.03)
        if hook == 'listener':
            listener = EventListenerTouchOneByOne()
            listener.onTouchBegan = handler
            Director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, nodes[1])
            listener.release()

        Director.replaceScene(scene)
        step(2)
        for phase in (BEGAN, MOVED, ENDED):
            touch(phase, (1, 1), (2, 2))
        testhost.key(97, True)
        testhost.accelerate(0, 0, 1, 0)
        testhost.enter_background()
        testhost.enter_foreground()
        Director.getScheduler().unschedule(handler, 'deed')
        for _ in range(2):
            Director.replaceScene(Scene())
            step()
        return bool(done)

    def test_nothing_breaks_and_nothing_is_left_behind(self):
        testhost.resize(32, 32)
        step()
        objects = testhost.statistics()['engine_objects']
        for hook, name in itertools.product(HOOKS, sorted(DEEDS)):
            case = '%s: %s' % (hook, name)
            self.assertTrue(self.play(hook, DEEDS[name]), case)
            self.assertEqual(self.take_printed_errors().count('Traceback'), name == 'raise', case)
            self.assertEqual(testhost.statistics()['engine_objects'], objects, case)
