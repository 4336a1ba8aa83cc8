"""Where transitions draw: only on the screen, whatever a script does with them."""
import harness
import testhost
from harness import pixel, step
from test_transitions import BLACK, BLUE, EXTRA_ARGUMENTS, GREEN, RED, YELLOW, Painted, block
from vantor2d import Director, Node, Scene, vx
from vantor2d import transition as kinds


def crowd(count, *transitions_over):
    """A scene of small red blocks, and a transition over each of the given scenes, or over itself for None."""
    scene = Scene()
    for index in range(count):
        scene.addChild(block(RED, index % 100 * 10, index // 100 * 10, 8, 8))
    for over in transitions_over:
        scene.addChild(kinds.TransitionCrossFade(5, over or scene))
    return scene


def nested(levels):
    """Each level holds two transitions over the level below, at the bottom of which lies a crowd."""
    scene = crowd(100)
    for _ in range(levels):
        scene = crowd(1, scene, scene)
    return scene


class PlacementTest(harness.TestCase):
    """Only the transition that the director shows draws anything, so no script can draw a scene over and over."""

    def vertices(self, make, *arguments):
        Director.replaceScene(make(*arguments))
        step(2)
        return testhost.statistics()['vertices']

    def drawn(self):
        counts = testhost.statistics()
        return counts['draw_calls'], counts['vertices']

    def test_a_frame_costs_what_its_tree_holds(self):
        for shape, plain, shown in [((crowd, 1000, None), (crowd, 1000), RED), ((nested, 16), (nested, 1), BLACK)]:
            self.assertLessEqual(self.vertices(*shape), 2 * self.vertices(*plain))
            self.assertEqual((pixel(4, 4), pixel(14, 4)), (RED, shown))

    def test_a_shown_transition_draws_a_scene_that_holds_one(self):
        incoming = crowd(1, None)
        incoming.addChild(block(BLUE))
        Director.replaceScene(kinds.TransitionFade(1, kinds.TransitionSlideInL(1, incoming)))
        step(1, 0)
        step(1, 0.9)
        self.assertEqual(pixel(600, 300)[:2], (0, 0))
        self.assertGreater(pixel(600, 300)[2], 100)

    def test_a_playing_transition_draws_nowhere_but_on_the_screen(self):
        blue = crowd(0)
        blue.addChild(block(BLUE))
        first = kinds.TransitionCrossFade(10, blue)
        Director.replaceScene(first)
        clips = Node()
        for _ in range(20):
            clips.addChild(vx.ClippingNode(first))
        Director.setNotificationNode(clips)
        picture = vx.RenderTexture(64, 64)
        # Shown, and then playing but not shown, as the one that another transition leads to.
        for make_next in (lambda: None, lambda: Director.replaceScene(kinds.TransitionFade(5, first))):
            make_next()
            step(2)
            with_clips = self.drawn()
            clips.Visible = False
            step()
            self.assertEqual(self.drawn(), with_clips)
            clips.Visible = True
            picture.begin()
            first.visit()
            picture.end()
            self.assertEqual(self.drawn(), with_clips)
        Director.setNotificationNode(Node())

    def start(self, make):
        """From a red scene to a blue one, through what make(blue) makes. Gives the transition and the blue scene."""
        Director.replaceScene(Painted(RED, YELLOW, []))
        step()
        blue = Painted(BLUE, GREEN, [])
        transition = make(blue)
        Director.replaceScene(transition)
        step(1, 0)
        return transition, blue

    def colors(self, seconds):
        """The middle of the screen every quarter of a second."""
        colors = []
        for _ in range(int(seconds * 4)):
            step(1, 0.25)
            colors.append(pixel(600, 300))
        return colors

    def test_a_transition_after_another_starts_from_where_that_one_ended(self):
        self.start(lambda blue: kinds.TransitionCrossFade(1, kinds.TransitionCrossFade(1, blue)))
        self.assertEqual(self.colors(2.5), [(191, 0, 64), (128, 0, 127), (64, 0, 191)] + [BLUE] * 7)

        playing, _ = self.start(lambda blue: kinds.TransitionCrossFade(1, blue))
        step(1, 0.5)
        Director.replaceScene(kinds.TransitionCrossFade(1, playing))
        step(1, 0)
        self.assertEqual(self.colors(2.5), [BLUE] * 10)

        for name in sorted(name for name in dir(kinds) if name.startswith('Transition')):
            kind, extra = getattr(kinds, name), EXTRA_ARGUMENTS.get(name, ())
            _, blue = self.start(lambda blue: kinds.TransitionCrossFade(1, kind(1, blue, *extra)))
            step(1, 1)
            step(1, 0)
            self.assertEqual((pixel(600, 300), pixel(10, 10)), (BLUE, GREEN), name)
            step(1, 1.1)
            self.assertIs(Director.getRunningScene(), blue)
