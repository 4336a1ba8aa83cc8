"""What one frame draws: a constant times its tree for each view, whatever a script builds of shared stencils, render
textures, grids and transitions, while a script's own visits cost one each."""
import random

import testhost
from harness import HEIGHT, WIDTH, SceneTestCase, pixel, step
from vantor2d import Color4B, Director, Node, NodeGrid, Rect, Scene, Size, Vec2, ac, vx
from vantor2d import transition as kinds

# A node is drawn once in a drawing, and again only while the repeats stay within this many times the nodes drawn.
REPEATS_PER_NODE = 8
# The most that one node draws: a box, or the picture of a grid or a render texture.
VERTICES_PER_NODE = 8
PASSED_BY = 'Nodes reached along too many paths in one drawing were passed by'
USER2 = vx.CameraFlag.USER2


def box(red=255, width=10, height=10, x=0, y=0):
    layer = vx.LayerColor(Color4B(red, 0, 255 - red, 255), width, height)
    layer.Position = Vec2(x, y)
    return layer


def costs():
    counts = testhost.statistics()
    return counts['visits'], counts['vertices']


class Forest(object):
    """Random trees whose nodes a frame can reach along many paths: each clip's stencil is also shown, or shared."""

    def __init__(self, seed):
        self.random = random.Random(seed)
        self.roots, self.nodes, self.pictures = [], [], []

    def made(self, node):
        self.nodes.append(node)
        self.roots.append(node)
        return node

    def adopt(self, parent, most):
        for _ in range(min(self.random.randint(1, most), len(self.roots))):
            parent.addChild(self.roots.pop(self.random.randrange(len(self.roots))))

    def grow(self, count):
        pick = self.random
        for _ in range(count):
            kind = pick.choice(['box', 'box', 'group', 'grid', 'clip', 'clip', 'clip', 'picture', 'transition'])
            if kind == 'box' or not self.roots:
                self.made(box(pick.randrange(256), pick.randint(1, 40), pick.randint(1, 40), pick.randrange(300)))
            elif kind == 'group':
                group = pick.choice([Node, vx.LayerColor])()
                self.adopt(group, 3)
                self.made(group)
            elif kind == 'grid':
                grid = NodeGrid(Rect(0, 0, 32, 32))
                self.adopt(grid, 2)
                tiles = kinds.TransitionFadeBL(5, Scene()).actionWithSize(Size(3, 2))
                grid.runAction(pick.choice([ac.FlipX3D(5), tiles]))
                self.made(grid)
            elif kind == 'clip':
                # Mostly the chain that doubles at each level: the stencil is the clip's own child.
                stencil = self.roots[-1] if pick.random() < 0.7 else pick.choice(self.nodes)
                clip = vx.ClippingNode(stencil)
                clip.Inverted = pick.random() < 0.2
                self.adopt(clip, 2)
                if stencil in self.roots:
                    self.roots.remove(stencil)
                    clip.addChild(stencil)
                self.made(clip)
            elif kind == 'picture':
                self.pictures.append(self.made(vx.RenderTexture(32, 32)))
            else:
                self.made(kinds.TransitionCrossFade(1, Scene()))
        return self

    def plant(self, scene):
        for root in self.roots:
            scene.addChild(root)
        # A render texture shows its picture through a sprite of its own.
        return len(self.nodes) + len(self.pictures) + 1


class DrawingCostTest(SceneTestCase):
    def assertBounded(self, nodes, views=1):
        visits, vertices = costs()
        most = (REPEATS_PER_NODE + 1) * nodes * views
        self.assertLessEqual(visits, most)
        self.assertLessEqual(vertices, VERTICES_PER_NODE * most)

    def test_a_stencil_shown_at_every_level_costs_what_its_tree_holds(self):
        node = box()
        for _ in range(32):
            clip = vx.ClippingNode(node)
            clip.addChild(node)
            node = clip
        self.add(node)
        self.add(box(x=100))
        step(3)
        self.assertBounded(35)
        self.assertEqual(self.take_log(), [PASSED_BY] * 3)
        self.assertEqual(pixel(105, 5), (255, 0, 0))

    def test_sharing_and_showing_a_stencil_draws_every_clip(self):
        mask = box(width=5)
        self.add(mask)
        for cell in range(1, 40):
            self.add(vx.ClippingNode(mask), x=cell * 10).addChild(box(0))
        step()
        self.assertEqual([pixel(x, 5) for x in (2, 7, 392, 397)], [(255, 0, 0), (0, 0, 0), (0, 0, 255), (0, 0, 0)])
        self.assertEqual(costs()[0], 2 * 39 + 2 + 39)
        self.assertEqual(self.take_log(), [])

    def test_each_visit_a_script_makes_costs_one(self):
        picture = self.add(vx.RenderTexture(200, 10), x=100, y=5)
        brush = box(width=1)
        picture.begin()
        for x in range(200):
            brush.x = x
            brush.visit()
        picture.end()
        step()
        self.assertEqual(set(pixel(x, 5) for x in range(200)), {(255, 0, 0)})
        self.assertEqual(self.take_log(), [])

    def test_random_trees_cost_a_constant_times_their_nodes_in_each_view(self):
        for seed in range(40):
            self.scene.removeAllChildren()
            forest = Forest(seed).grow(random.Random(seed).randint(10, 90))
            nodes, views = forest.plant(self.scene), 1
            if seed % 3 == 0:
                self.scene.CameraMask = 1 | USER2
                self.add(vx.Camera(WIDTH, HEIGHT, -1, 1), CameraFlag=USER2, x=7)
                nodes, views = nodes + 1, 2
            step()
            for picture in forest.pictures:
                before = costs()[0]
                picture.begin()
                forest.random.choice(forest.nodes).visit()
                picture.end()
                self.assertLessEqual(costs()[0] - before, (REPEATS_PER_NODE + 1) * nodes, seed)
            step()
            self.assertBounded(nodes, views)

            # The same again through the pictures of a transition, which draws both scenes in one drawing.
            incoming = Scene()
            more = Forest(-seed).grow(40).plant(incoming)
            Director.replaceScene(kinds.TransitionCrossFade(1, incoming))
            step(1, 0)
            step(1, 0.5)
            self.assertBounded(nodes + more + 3)
            Director.replaceScene(self.scene)
            step()
            self.assertLessEqual(self.take_log().count(PASSED_BY), 6, seed)

