import harness
import testhost
from harness import HEIGHT, WIDTH, pixel, step, xy
from vantor2d import *
from vantor2d import transition as kinds

RED, GREEN, BLUE, YELLOW, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 0, 0)
WITHOUT_ANIMATION = ['TransitionProgress', 'TransitionScene', 'TransitionSceneOriented']
EXTRA_ARGUMENTS = {'TransitionSceneOriented': (0,), 'TransitionPageTurn': (False,)}


def block(color, x=0, y=0, width=WIDTH, height=HEIGHT):
    layer = vx.LayerColor(Color4B(*color + (255,)), width, height)
    layer.Position = Vec2(x, y)
    return layer


class Painted(Scene):
    """One colour, with a mark in its bottom left corner."""

    def __init__(self, color, mark, events):
        self.color, self.events = color, events
        self.addChild(block(color))
        self.addChild(block(mark, 0, 0, 200, 100))

    def onEnter(self):
        self.events.append((self.color, 'enter'))

    def onEnterTransitionDidFinish(self):
        self.events.append((self.color, 'entered'))

    def onExitTransitionDidStart(self):
        self.events.append((self.color, 'leaving'))

    def onExit(self):
        self.events.append((self.color, 'left'))


def frame():
    return testhost.read_pixels(0, 0, WIDTH, HEIGHT)


class TransitionTest(harness.SceneTestCase):
    def start(self, kind, *arguments):
        """From a red scene to a blue one, in one second."""
        self.events = []
        Director.replaceScene(Painted(RED, YELLOW, self.events))
        step()
        del self.events[:]
        self.incoming = Painted(BLUE, GREEN, self.events)
        transition = kind(1, self.incoming, *arguments)
        Director.replaceScene(transition)
        step(1, 0)
        return transition

    def assertArrived(self):
        self.assertIs(Director.getRunningScene(), self.incoming)
        self.assertEqual((pixel(600, 300), pixel(10, 10)), (BLUE, GREEN))

    def test_every_kind_plays_its_own_animation_and_arrives(self):
        names = sorted(name for name in dir(kinds) if name.startswith('Transition'))
        self.assertEqual(len(names), 36)
        looks = {}
        for name in names:
            self.start(getattr(kinds, name), *EXTRA_ARGUMENTS.get(name, ()))
            self.assertEqual((pixel(600, 300), pixel(10, 10)), (RED, YELLOW), name)
            step(1, 0.4)
            looks.setdefault(hash(frame()), []).append(name)
            step(1, 0.61)
            self.assertArrived()
            self.assertEqual(self.events, [(RED, 'leaving'), (BLUE, 'enter'), (RED, 'left'), (BLUE, 'entered')], name)
            scene = self.incoming
            self.assertEqual((xy(scene.Position), scene.Scale, scene.Rotation, scene.Visible), ((0, 0), 1, 0, True))
        self.assertEqual([alike for alike in looks.values() if len(alike) > 1], [WITHOUT_ANIMATION])

    def test_each_direction_is_the_one_its_name_says(self):
        left, right, top, bottom = (250, 340), (1100, 340), (568, 630), (568, 20)
        for name, new, old in [
                ('MoveInL', left, right), ('SlideInR', right, left), ('MoveInT', top, bottom), ('SlideInB', bottom, top),
                ('FadeUp', bottom, top), ('FadeDown', top, bottom), ('FadeTR', (250, 20), (1100, 630)),
                ('ProgressRadialCW', right, left), ('ProgressRadialCCW', left, right),
                ('ProgressHorizontal', left, right), ('ProgressVertical', top, bottom),
                ('ProgressInOut', (568, 320), top), ('ProgressOutIn', top, (568, 320))]:
            self.start(getattr(kinds, 'Transition' + name))
            step(1, 0.45)
            self.assertEqual((pixel(*new), pixel(*old)), (BLUE, RED), name)

    def test_fades(self):
        for arguments, color in [((kinds.TransitionFade,), BLACK), ((kinds.TransitionFade, Color3B(0, 255)), GREEN),
                                 ((kinds.TransitionCrossFade,), (127, 0, 127))]:
            self.start(*arguments)
            step(1, 0.5)
            self.assertPixel(600, 300, color)

    def test_touches_wait_until_it_has_finished(self):
        touches = []

        class Panel(vx.LayerColor):
            def onTouchesBegan(self, fingers):
                touches.append(len(fingers))

        self.start(kinds.TransitionCrossFade)
        self.incoming.addChild(Panel(Color4B()))
        harness.tap(5, 5)
        step(1, 1.1)
        harness.tap(5, 5)
        self.assertEqual(touches, [1])

    def test_it_can_be_cut_short_replaced_or_chained(self):
        transition = self.start(kinds.TransitionFlipX)
        transition.hideOutShowIn()
        step()
        self.assertEqual((Director.getRunningScene(), pixel(600, 300)), (transition, BLUE))
        transition.finish()
        transition.finish()
        step()
        self.assertArrived()

        Director.replaceScene(kinds.TransitionPageTurn(1, self.incoming, True))
        step(3, 0.6)
        self.assertArrived()

        self.start(kinds.TransitionSplitRows)
        self.incoming = Painted(BLUE, GREEN, [])
        Director.replaceScene(kinds.TransitionFade(1, kinds.TransitionSlideInL(float('nan'), self.incoming)))
        step(5, 0.6)
        self.assertArrived()

    def test_a_transition_without_a_scene_is_ignored(self):
        looped = kinds.TransitionScene(1, Node())
        looped.__init__(1, looped)
        for transition in (looped, kinds.TransitionFade(1, Scene(), None), kinds.TransitionFade(1, looped)):
            transition.finish()
            Director.replaceScene(transition)
            self.assertEqual(len(self.take_log()), 1)
        step()
        self.assertIs(Director.getRunningScene(), self.scene)

    def test_the_actions_it_lends(self):
        slide = kinds.TransitionSlideInR(1, Scene())
        node = self.add(Node())
        node.runAction(slide.easeActionWithAction(slide.action()))
        grid = self.add(NodeGrid())
        grid.addChild(block(RED))
        grid.runAction(kinds.TransitionFadeBL(1, Scene()).actionWithSize(Size(8, 8)))
        self.assertEqual((kinds.TransitionSlideInT(1, Scene()).action(), slide.easeActionWithAction(Hide())), (None,) * 2)
        step(2, 0.25)
        self.assertNear(node.x, -0.75 * WIDTH, 1)
        self.assertEqual((pixel(20, 20), pixel(1100, 600)), (RED, BLACK))


class FlipTest(harness.SceneTestCase):
    def play(self, action, kind=NodeGrid):
        self.scene.removeAllChildren()
        node = self.add(kind(), ContentSize=Size(WIDTH, HEIGHT), AnchorPoint=Vec2(0.5, 0.5), Position=Vec2(568, 320))
        node.addChild(block(RED, 0, 0, 200, 100))
        node.runAction(action)
        step(3, 0.5)
        return [(x, y) for x in (20, WIDTH - 20) for y in (20, HEIGHT - 20) if pixel(x, y) == RED]

    def test_where_the_corner_ends_up(self):
        for make, kind, corner in [
                (lambda: ac.FlipX3D(1), NodeGrid, (WIDTH - 20, 20)), (lambda: ac.FlipY3D(1), NodeGrid, (20, HEIGHT - 20)),
                (lambda: ac.FlipX3D(1, strength=0), NodeGrid, (20, 20)), (lambda: ac.FlipX3D(1), Node, (20, 20)),
                (lambda: ac.FlipX3D(1).reverse(), NodeGrid, (20, 20)),
                (lambda: OrbitCamera(1, 1, 0, 0, 180, 0, 0), Node, (WIDTH - 20, 20)),
                (lambda: OrbitCamera(1, 1, 0, 0, 180, 90, 0), Node, (20, HEIGHT - 20))]:
            self.assertEqual(self.play(make(), kind), [corner])

    def test_a_grid_covers_only_its_rectangle(self):
        grid = self.add(NodeGrid(Rect(0, 0, 400, 200)))
        grid.addChild(block(BLUE))
        grid.addChild(block(RED, 0, 0, 100, 100))
        grid.runAction(ac.FlipX3D(1))
        step(3, 0.5)
        self.assertEqual([pixel(x, 50) for x in (50, 350, 450)], [BLUE, RED, BLACK])
