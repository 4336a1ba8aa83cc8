"""What one frame draws: within a constant times the work of what each reference leads to, drawn once, whatever a script
builds of shared stencils, render textures, grids and transitions, while a script's own visits cost one each."""
import random

import testhost
from harness import HEIGHT, WIDTH, SceneTestCase, pixel, step
from vantor2d import Color4B, Color4F, Director, Node, NodeGrid, Rect, Scene, Size, Vec2, ac, vx
from vantor2d import transition as kinds

# What is reached again inside what one reference leads to draws while its work stays within this many times the rest.
REPEATED_WORK_PER_WORK = 8
PASSED_BY = 'Nodes reached along too many paths in one drawing were passed by'
USER2 = vx.CameraFlag.USER2


def box(red=255, width=10, height=10, x=0, y=0):
    layer = vx.LayerColor(Color4B(red, 0, 255 - red, 255), width, height)
    layer.Position = Vec2(x, y)
    return layer


def lines(count):
    drawing = vx.DrawNode()
    for line in range(count):
        drawing.drawLine(Vec2(line % 40, 0), Vec2(line % 40, 30), Color4F(1, 1, 1, 1))
    return drawing


def costs():
    counts = testhost.statistics()
    return counts['visits'], counts['vertices']


class Work(object):
    """What a drawing of some nodes may cost. A node's work is one for its visit and one for each vertex that it draws;
    its references lead to its children, its stencil, its parts and each view of a scene among its children."""

    def __init__(self):
        self.own, self.stencils, self.parts, self.below = {}, {}, {}, {}

    def note(self, node, vertices=0, stencil=None, parts=()):
        self.own[id(node)] = 1 + vertices
        if stencil:
            self.stencils[id(node)] = stencil
        self.parts[id(node)] = parts
        return node

    def references(self, node):
        led = list(self.parts.get(id(node), ())) + ([self.stencils[id(node)]] if id(node) in self.stencils else [])
        for child in node.Children:
            views = len([view for view in child.Children if isinstance(view, vx.Camera)])
            led += [child] * (1 + views * isinstance(child, Scene))
        return led

    def reached(self, node):
        """The ids of the nodes that a drawing of the node reaches, with the work of each."""
        if id(node) not in self.below:
            found = {id(node): self.own.get(id(node), 1)}
            for target in self.references(node):
                found.update(self.reached(target))
            self.below[id(node)] = found
        return self.below[id(node)]

    def bound(self, root):
        """The work of what each reference below the root leads to, drawn once, times the constant, and the heaviest
        node, which the last repeat that the budget lets in may add in full."""
        once = sum(self.reached(root).values())
        nodes, seen = [root], {id(root)}
        for node in nodes:
            for target in self.references(node):
                once += sum(self.reached(target).values())
                if id(target) not in seen:
                    seen.add(id(target))
                    nodes.append(target)
        return (REPEATED_WORK_PER_WORK + 1) * once + max(self.reached(root).values())


class Forest(object):
    """Random trees whose nodes a frame can reach along many paths: each clip's stencil is also shown, or shared. Some
    nodes are heavy: a node of many lines costs all of them each time it is drawn."""

    def __init__(self, seed, work):
        self.random, self.work = random.Random(seed), work
        self.roots, self.nodes, self.pictures = [], [], []

    def made(self, node, *costs, **references):
        self.work.note(node, *costs, **references)
        self.nodes.append(node)
        self.roots.append(node)
        return node

    def adopt(self, parent, most):
        for _ in range(min(self.random.randint(1, most), len(self.roots))):
            parent.addChild(self.roots.pop(self.random.randrange(len(self.roots))))

    def grow(self, count):
        pick = self.random
        for _ in range(count):
            kind = pick.choice(['box', 'box', 'heavy', 'group', 'grid', 'clip', 'clip', 'clip', 'picture', 'transition'])
            if kind == 'box' or not self.roots:
                self.made(box(pick.randrange(256), pick.randint(1, 40), pick.randint(1, 40), pick.randrange(300)), 4)
            elif kind == 'heavy':
                count = pick.randint(100, 500)
                self.made(lines(count), 4 * count)
            elif kind == 'group':
                group = pick.choice([Node, vx.LayerColor])()
                self.adopt(group, 3)
                self.made(group, 4)
            elif kind == 'grid':
                grid = NodeGrid(Rect(0, 0, 32, 32))
                self.adopt(grid, 2)
                tiles = kinds.TransitionFadeBL(5, Scene()).actionWithSize(Size(3, 2))
                grid.runAction(pick.choice([ac.FlipX3D(5), tiles]))
                # Its picture, in as many as six tiles.
                self.made(grid, 24)
            elif kind == 'clip':
                # Mostly the chain that doubles at each level: the stencil is the clip's own child.
                stencil = self.roots[-1] if pick.random() < 0.7 else pick.choice(self.nodes)
                clip = vx.ClippingNode(stencil)
                clip.Inverted = pick.random() < 0.2
                self.adopt(clip, 2)
                if stencil in self.roots:
                    self.roots.remove(stencil)
                    clip.addChild(stencil)
                self.made(clip, stencil=stencil)
            elif kind == 'picture':
                picture = vx.RenderTexture(32, 32)
                # It shows its picture through a sprite of its own.
                self.pictures.append(self.made(picture, parts=[self.work.note(picture.Sprite, 4)]))
            else:
                self.made(kinds.TransitionCrossFade(1, Scene()))
        return self

    def plant(self, scene):
        """Mostly after many light nodes, which do not make repeating a heavy one cheaper."""
        for _ in range(self.random.choice([0, 3000, 3000])):
            scene.addChild(self.work.note(box(width=1, height=1, x=self.random.randrange(300)), 4))
        for root in self.roots:
            scene.addChild(root)
        return scene


class Card(object):
    """A transition's picture of a scene, as its work counts."""

    def __init__(self, scene):
        self.Children = [scene]


class DrawingCostTest(SceneTestCase):
    def assertBounded(self, work, root, views=1):
        visits, vertices = costs()
        self.assertLessEqual(visits + vertices, views * work.bound(root))

    def test_a_stencil_shown_at_every_level_costs_what_its_tree_holds(self):
        # A heavy node reached along many paths costs its vertices each time, however many light ones come first.
        for length, bottom, vertices, light in [(32, box, 4, 0), (16, lambda: lines(3000), 12000, 3000)]:
            self.scene.removeAllChildren()
            work = Work()
            for _ in range(light):
                self.add(work.note(box(width=1, height=1), 4))
            node = work.note(bottom(), vertices)
            for _ in range(length):
                clip = work.note(vx.ClippingNode(node), stencil=node)
                clip.addChild(node)
                node = clip
            self.add(node)
            self.add(work.note(box(x=100), 4))
            step(3)
            self.assertBounded(work, self.scene)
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

    def test_random_trees_cost_a_constant_times_each_reference_drawn_once(self):
        for seed in range(40):
            self.scene.removeAllChildren()
            work = Work()
            forest = Forest(seed, work).grow(random.Random(seed).randint(10, 90))
            forest.plant(self.scene)
            views = 1
            if seed % 3 == 0:
                self.scene.CameraMask = 1 | USER2
                self.add(vx.Camera(WIDTH, HEIGHT, -1, 1), CameraFlag=USER2, x=7)
                views = 2
            step()
            for picture in forest.pictures:
                before = sum(costs())
                picture.begin()
                drawn = forest.random.choice(forest.nodes)
                drawn.visit()
                picture.end()
                self.assertLessEqual(sum(costs()) - before, work.bound(drawn), seed)
            step()
            self.assertBounded(work, self.scene, views)

            # The same again through the pictures of a transition, which draws both scenes in one drawing.
            incoming = Forest(-seed, work).grow(40).plant(Scene())
            shown = kinds.TransitionCrossFade(1, incoming)
            work.note(shown, 4, parts=[work.note(Card(self.scene), 4), work.note(Card(incoming), 4)])
            Director.replaceScene(shown)
            step(1, 0)
            step(1, 0.5)
            self.assertBounded(work, shown)
            Director.replaceScene(self.scene)
            step()
            self.assertLessEqual(self.take_log().count(PASSED_BY), 6, seed)
