"""Whatever a scene shares draws what copies would: a stencil shared by many clips, inverted or not, shown or not, early
or late in the tree, scenes inside scenes seen through their cameras, pictures of what is also shown. Each scene is
built twice from one plan, once sharing and once with a copy for each use, and every pixel of the two is compared."""
import random

import testhost
from harness import HEIGHT, WIDTH, SceneTestCase, step
from vantor2d import Color4B, Color4F, Director, Node, Scene, Size, Vec2, ui, vx

USER2, USER3 = vx.CameraFlag.USER2, vx.CameraFlag.USER3
SEEN = 1 | USER2 | USER3


def box(color, x, y, width, height):
    layer = vx.LayerColor(Color4B(*color), width, height)
    layer.Position = Vec2(x, y)
    return layer


def lines(count, color):
    """A node of many short lines in a 40 x 40 square: as heavy as a node gets."""
    drawing = vx.DrawNode()
    for line in range(count):
        x, y = line * 7 % 40, line * 13 % 40
        drawing.drawLine(Vec2(x, y), Vec2(x + 3, y + line % 3), Color4F(*color))
    return drawing


def frame():
    return testhost.read_pixels(0, 0, WIDTH, HEIGHT)


def differences(one, other):
    """How many pixels differ, and where the first one is."""
    if one == other:
        return 0, []
    spots = [index for index in range(0, len(one), 4) if one[index:index + 3] != other[index:index + 3]]
    return len(spots), spots and divmod(spots[0] // 4, WIDTH)[::-1]


class Plan(object):
    """A scene as data, so that it can be built both ways. A mask is ('boxes', place, groups, strips), ('lines', place,
    count, color) or ('items', place, items): a stencil is placed like a child. An item is a mask shown, or one of these
    placed at the point that follows its kind: a box, a clip, a group, a scene with its cameras and their flag, a scroll
    view with groups as rows, or a picture of a group shown beside it."""

    def __init__(self, masks, items, camera=None):
        self.masks, self.items, self.camera = masks, items, camera

    @classmethod
    def random(cls, seed):
        pick = random.Random(seed)
        color = lambda: (pick.randrange(256), pick.randrange(256), pick.randrange(256), 255)
        spot = lambda: (pick.randrange(WIDTH - 60), pick.randrange(HEIGHT - 60))

        def mask():
            place = pick.choice([(0, 0), (pick.randint(-10, 30), pick.randint(-10, 30))])
            if pick.random() < 0.1:
                return 'lines', place, pick.randint(1, 2000), (1, 1, 1, 1)
            count = pick.choice([1, pick.randint(2, 20), pick.randint(20, 200)])
            groups = [(pick.randint(-5, 20), pick.randint(-5, 20)) for _ in range(count // 25)]
            strips = [(pick.randint(0, len(groups)), (color(), pick.randrange(50), pick.randrange(50),
                                                      pick.randint(1, 4), pick.randint(1, 30)))
                      for _ in range(count - 1 - len(groups))]
            return 'boxes', place, groups, strips

        masks = [mask() for _ in range(pick.randint(1, 4))]
        shown = set()

        def content(depth):
            items = []
            for _ in range(pick.randint(1, 8)):
                kind = pick.choice(['boxes', 'clips', 'clips', 'show', 'group', 'scene', 'picture', 'scroll'])
                if kind == 'boxes':
                    items += [('box', (pick.randrange(WIDTH), pick.randrange(HEIGHT)), color(),
                               (pick.randint(1, 4), pick.randint(1, 4))) for _ in range(pick.choice([1, 10, 1000]))]
                elif kind == 'clips':
                    which, inverted = pick.randrange(len(masks)), pick.random() < 0.3
                    items += [('clip', spot(), which, inverted, (pick.randint(5, 60), pick.randint(5, 60)), color())
                              for _ in range(pick.randint(1, 60))]
                elif kind == 'show':
                    which = pick.randrange(len(masks))
                    if which not in shown:
                        shown.add(which)
                        items.append(('show', which))
                elif kind == 'group' and depth < 3:
                    items.append(('group', spot(), content(depth + 1)))
                elif kind == 'scene' and depth < 2:
                    cameras = [(pick.randint(-30, 30), pick.choice([pick.randint(-30, 30), -HEIGHT]))
                               for _ in range(pick.randint(0, 3))]
                    items.append(('scene', spot(), cameras, content(depth + 1), pick.choice([1, USER3])))
                elif kind == 'scroll' and depth < 3:
                    # Often half below the screen, where it leaves out rows that a camera may show.
                    height = pick.randint(50, 600)
                    place = pick.randrange(WIDTH - 60), pick.choice([pick.randrange(HEIGHT - 60), -height // 2])
                    rows = [(pick.randrange(height), content(depth + 1)) for _ in range(pick.randint(1, 4))]
                    items.append(('scroll', place, (pick.randint(50, 400), height), height, rows))
                elif kind == 'picture' and depth < 3:
                    size = pick.randint(20, 300), pick.randint(20, 300)
                    items.append(('picture', spot(), size, ('group', spot(), content(depth + 1))))
            return items

        items = content(0)
        return cls(masks, items, camera=spot() if pick.random() < 0.4 else None)

    def build(self, shared):
        """The scene, and the pictures to draw before a frame with the group that each shows."""
        made, pictures = {}, []

        def mask(which):
            if shared and which in made:
                return made[which]
            recipe = self.masks[which]
            if recipe[0] == 'lines':
                node = lines(*recipe[2:])
            elif recipe[0] == 'items':
                node = fill(Node(), recipe[2])
            else:
                node = Node()
                holders = [node]
                for place in recipe[2]:
                    holders.append(Node())
                    holders[-1].Position = Vec2(*place)
                    node.addChild(holders[-1])
                for holder, strip in recipe[3]:
                    holders[holder].addChild(box(*strip))
            node.Position = Vec2(*recipe[1])
            made[which] = node
            return node

        def camera(flag, place):
            made = vx.Camera(WIDTH, HEIGHT, -1, 1)
            made.CameraFlag, made.Position = flag, Vec2(*place)
            return made

        def fill(parent, items):
            for item in items:
                kind = item[0]
                if kind == 'box':
                    node = vx.LayerColor(Color4B(*item[2]), *item[3])
                elif kind == 'clip':
                    node = vx.ClippingNode(mask(item[2]))
                    node.Inverted = item[3]
                    node.addChild(box(item[5], 0, 0, *item[4]))
                elif kind == 'show':
                    parent.addChild(mask(item[1]))
                    continue
                elif kind == 'group':
                    node = fill(Node(), item[2])
                elif kind == 'scene':
                    node = fill(Scene(), item[3])
                    for place in item[2]:
                        node.addChild(camera(item[4], place))
                elif kind == 'scroll':
                    node = ui.ScrollView()
                    node.ContentSize = Size(*item[2])
                    node.InnerContainerSize = Size(item[2][0], item[3])
                    for y, row in item[4]:
                        group = fill(Node(), row)
                        group.Position = Vec2(0, y)
                        node.addChild(group)
                else:
                    node = vx.RenderTexture(*item[2])
                    pictures.append((node, fill(parent, [item[3]]).Children[-1]))
                node.Position = Vec2(*item[1])
                parent.addChild(node)
            return parent

        scene = fill(Scene(), self.items)
        if self.camera:
            scene.addChild(camera(USER2, self.camera))
        scene.CameraMask = SEEN
        return scene, pictures


def clips(count, which=0, inverted=False, size=(99, 20), columns=10):
    return [('clip', (k % columns * 110, k // columns * 25), which, inverted, size, (0, 0, 255, 255))
            for k in range(count)]


def strips(count, width=1, height=20):
    return 'boxes', (0, 0), [], [(0, ((255, 255, 255, 255), i * width, 0, width, height)) for i in range(count)]


def boxes(count):
    return [('box', (i % 100 * 3, 300 + i // 100 * 3), (0, 255, 0, 255), (1, 1)) for i in range(count)]


class SharedDrawingTest(SceneTestCase):
    def assertDrawsLikeCopies(self, plan, label):
        pictures = []
        for shared in True, False:
            scene, drawn = plan.build(shared)
            Director.replaceScene(scene)
            step()
            for picture, group in drawn:
                picture.begin()
                group.visit()
                picture.end()
            step()
            pictures.append(frame())
        self.assertEqual(differences(*pictures), (0, []), label)
        self.assertEqual(self.take_log(), [], label)

    def test_scenes_that_share_draw_what_copies_would(self):
        for case, plan in [
                ('50 clips sharing a mask of 100, 5,000 boxes after', Plan([strips(99)], clips(50) + boxes(5000))),
                ('the same inverted', Plan([strips(99)], clips(50, inverted=True) + boxes(5000))),
                ('100 buttons sharing a mask of 30', Plan([strips(29, 3)], clips(100, columns=20) + boxes(5000))),
                ('40 buttons sharing a mask of 40', Plan([strips(39, 2)], clips(40) + boxes(5000))),
                ('the mask also shown', Plan([strips(99)], [('show', 0)] + clips(50) + boxes(5000))),
                ('5,000 boxes before', Plan([strips(99)], boxes(5000) + clips(50))),
                ('200 scenes with 3 cameras each over 1,000 boxes',
                 Plan([], [('scene', (i % 20 * 50, i // 20 * 50), [(-1, -2), (3, 1), (2, -4)],
                            [('box', (j * 4, 0), (255, 0, 0, 255), (2, 2)) for j in range(5)], USER3)
                           for i in range(200)])),
                ('a mask shared inside a scene seen by 3 cameras',
                 Plan([strips(99)], [('scene', (0, 0), [(5, 5), (-9, 3), (1, -20)], clips(50) + boxes(1000), USER3)])),
                ('buttons sharing a mask in a row that a scroll view culls, seen through a camera',
                 Plan([strips(99)], [('scene', (0, 0), [(0, -500)], [
                     ('scroll', (20, -450), (400, 500), 500, [(0, clips(30, columns=3)), (460, boxes(1))])], 1)])),
                ('buttons sharing a mask in a stencil too deep to draw it, shown as well',
                 Plan([strips(99), ('items', (0, 0), clips(30, columns=3))] +
                      [('items', (0, 0), [('clip', (0, 0), inner, False, (99, 20), (0, 0, 255, 255))])
                       for inner in (1, 2, 3)],
                      [('clip', (600, 0), 4, False, (99, 20), (0, 0, 255, 255)), ('show', 1)])),
                ('100 clips sharing 20,000 lines', Plan([('lines', (0, 0), 20000, (1, 1, 1, 1))], clips(100, size=(40, 40)))),
        ]:
            self.assertDrawsLikeCopies(plan, case)

    def test_random_scenes_that_share_draw_what_copies_would(self):
        for seed in range(30):
            self.assertDrawsLikeCopies(Plan.random(seed), seed)
