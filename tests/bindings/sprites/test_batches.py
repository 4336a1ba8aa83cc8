import harness
import testhost
from harness import step
from pixel_art import assert_shows, read_art, write_art
from vantor2d import Node, Rect, TextureCache, Vec2
from vantor2d.vx import Sprite, SpriteBatchNode, TextureAtlas

LETTERS = 'rgbycm'
PALETTE = write_art('palette.png', LETTERS)


def dot(letter, x=0, kind=Sprite):
    sprite = kind(texture=TextureCache.addImage(PALETTE), rect=Rect(LETTERS.index(letter), 0, 1, 1))
    sprite.AnchorPoint = Vec2(0, 0)
    sprite.x = x
    return sprite


def quad(letter, x):
    sprite = dot(letter)
    sprite.VertexRect = Rect(x, 0, 1, 1)
    return sprite.Quad


class SpriteBatchNodeTest(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        self.batch = self.add(SpriteBatchNode(PALETTE))

    def order(self):
        sprites = [ref.typeto(Sprite) for ref in self.batch.Descendants]
        return ''.join(LETTERS[int(sprite.TextureRect.origin.x)] for sprite in sprites)

    def test_draws_its_tree_in_order_and_follows_every_change(self):
        red, green, blue, yellow = dot('r', 1), dot('g', 1), dot('b', 1), dot('y', 2)
        red.addChild(green)
        self.batch.addChild(red)
        self.batch.addChild(yellow)
        green.addChild(blue)
        assert_shows(self, '.ryb')
        self.assertEqual((self.order(), testhost.statistics()['draw_calls']), ('rgby', 1))
        yellow.ZOrder = -1
        assert_shows(self, '.rgb')
        blue.ZOrder, red.x = -1, 0
        assert_shows(self, 'rgb.')
        self.assertEqual((self.order(), blue.AtlasIndex), ('yrbg', 2))
        self.assertEqual((self.batch.lowestAtlasIndexInChild(green), self.batch.highestAtlasIndexInChild(red)), (2, 3))
        self.assertEqual([self.batch.atlasIndexForChild(*case) for case in (dot('c'), 5), (red, 0), (green, 0)],
                         [4, 1, 2])
        self.assertEqual(self.batch.rebuildIndexInOrder(red, 10), 13)
        green.Visible = False
        assert_shows(self, 'r.y.')
        red.removeChild(green)
        self.assertEqual(self.order(), 'yr')
        self.batch.removeChildAtIndex(0, True)
        assert_shows(self, 'r...')
        self.assertEqual(self.batch.ChildrenCount, 1)

    def test_grows_past_its_capacity(self):
        for x in range(100):
            self.batch.addChild(dot(LETTERS[x % 6], x))
        assert_shows(self, (LETTERS * 17)[:100] + '.')
        self.batch.removeAllChildren()
        self.assertEqual(self.batch.Descendants, ())

    def test_refuses_what_it_cannot_draw(self):
        member, mixed = dot('r'), dot('g')
        self.batch.addChild(member)
        mixed.addChild(Node())
        for parent in self.batch, member:
            for child in Node(), Sprite(write_art('other.png', 'w')), mixed:
                self.assertRaises(ValueError, parent.addChild, child)
        self.assertIsNone(self.batch.appendChild(Node()))
        self.assertEqual(self.order(), 'r')

    def test_quads_without_children_and_children_without_quads(self):
        tile = dot('g', 1)
        self.batch._insertQuadFromSprite(tile, 0)
        self.batch._insertQuadFromSprite(dot('r', 0), 0)
        self.batch._updateQuadFromSprite(dot('b', 2), 3)
        self.batch._addSpriteWithoutQuad(tile, 1)
        self.batch.appendChild(dot('y', 3))
        assert_shows(self, 'rgby.')
        tile.x = 4
        assert_shows(self, 'r.byg')
        self.batch.removeSpriteFromAtlas(tile)
        assert_shows(self, 'r.by.')
        self.assertEqual(self.batch.ChildrenCount, 1)

    def test_indices_are_checked(self):
        for call, reason in [(lambda index: self.batch.removeChildAtIndex(index, True), 'no sprite has that quad'),
                             (lambda index: self.batch._insertQuadFromSprite(dot('r'), index),
                              'the atlas has no such quads'),
                             (lambda index: self.batch._updateQuadFromSprite(dot('r'), index),
                              'the atlas has no such quads')]:
            self.assertRaisesRegexp(ValueError, r'__SpriteBatchNodeWrapper \*: %s$' % reason, call, 2**31 - 1)
            self.assertIsNone(call(2**31))

    def test_survives_scripts_that_tamper_with_its_records(self):
        red, green = dot('r', 0), dot('g', 1)
        self.batch.addChild(red)
        self.batch.addChild(green)
        self.batch.TextureAtlas = atlas = TextureAtlas(0, PALETTE)
        red.AtlasIndex, green.BatchNode, green.TextureAtlas = 2**40, SpriteBatchNode(), TextureAtlas(1)
        assert_shows(self, 'rg')
        self.assertEqual((green.BatchNode.Descendants, green.TextureAtlas.resizeCapacity(1)), (None, None))
        atlas.resizeCapacity(0)
        self.batch.removeChild(red)
        assert_shows(self, '.g')

    def test_sprite_may_leave_while_it_enters(self):
        class Shy(Sprite):
            def onEnter(self):
                self.removeFromParent()

        self.batch.addChild(dot('r', kind=Shy))
        self.assertEqual(self.order(), '')


class TextureAtlasTest(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        self.atlas = TextureAtlas(6, PALETTE)
        self.atlas.retain()
        self.addCleanup(self.atlas.release)

    def order(self):
        """All quads lie on one pixel, and are drawn there one at a time."""
        letters = ''
        while True:
            step()
            try:
                self.atlas.drawNumberOfQuads(1, len(letters))
            except ValueError:
                return letters
            letters += read_art(1, 1)

    def test_edits(self):
        cyan = quad('c', 0)
        for method, arguments, expected in [
                ('insertQuad', (cyan, 1), 'rcgby'), ('insertQuads', ((cyan, cyan), 4), 'rgbycc'),
                ('insertQuads', ([cyan, Rect()], 0), 'rgby'), ('updateQuad', (cyan, 2), 'rgcy'),
                ('updateQuad', (cyan, 4), 'rgbyc'), ('insertQuadFromIndex', (0, 2), 'gbry'),
                ('moveQuadsFromIndex', (2, 0, 2), 'byrg'), ('moveQuadsFromIndex', (2, 1), 'rbyy'),
                ('removeQuadAtIndex', (3,), 'rgb'), ('removeQuadsAtIndex', (1, 2), 'ry'), ('removeAllQuads', (), ''),
                ('fillWithEmptyQuadsFromIndex', (1, 2), 'r..y'), ('increaseTotalQuadsWith', (1,), 'rgby.'),
                ('resizeCapacity', (2,), 'rg')]:
            self.assertTrue(self.atlas.initWithFile(PALETTE, 6))
            self.atlas.insertQuads([quad(letter, 0) for letter in 'rgby'], 0)
            getattr(self.atlas, method)(*arguments)
            self.assertEqual(self.order(), expected, method)

    def test_out_of_range_raises_and_changes_nothing(self):
        cyan = quad('c', 0)
        self.atlas.insertQuads([quad(letter, 0) for letter in 'rg'], 0)
        for method, arguments in [
                ('insertQuad', (cyan, 3)), ('insertQuads', ([cyan] * 5, 0)), ('updateQuad', (cyan, 6)),
                ('insertQuadFromIndex', (0, 2)), ('moveQuadsFromIndex', (1, 0, 2)), ('moveQuadsFromIndex', (0, 5)),
                ('removeQuadAtIndex', (-1,)), ('removeQuadsAtIndex', (1, -1)), ('fillWithEmptyQuadsFromIndex', (5, 2)),
                ('increaseTotalQuadsWith', (5,)), ('drawNumberOfQuads', (3,))]:
            self.assertRaisesRegexp(ValueError, r'__TextureAtlasWrapper \*: the atlas has no such quads$', getattr(self.atlas, method), *arguments)
        self.assertEqual([self.atlas.resizeCapacity(2**31), self.atlas.initWithFile(PALETTE, -1),
                          self.atlas.initWithTexture(None, 1)], [False] * 3)
        self.assertEqual(self.order(), 'rg')

    def test_the_atlas_of_a_batch_takes_no_calls(self):
        batch = self.add(SpriteBatchNode(PALETTE))
        batch._insertQuadFromSprite(dot('m'), 0)
        batch.TextureAtlas.removeAllQuads()
        assert_shows(self, 'm')
