"""Where transitions draw: only on the screen, whatever a script does with them."""
import harness
import testhost
from harness import pixel, step
from test_transitions import BLACK, BLUE, RED, block
from vantor2d import Director, Scene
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
