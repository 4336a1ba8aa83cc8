import harness
import testhost
from harness import step, wh, write_png, xy
from pixel_art import assert_shows, write_art
from vantor2d import (Animation, AnimationCache, Color3B, Rect, Scale9Sprite, Size, SpriteFrameCache, TextureCache,
                      Vec2)
from vantor2d.vx import Sprite, SpriteBatchNode, SpriteFrame, Texture2D

FLAG = write_art('flag.png', 'rgb ycm')
# The same picture, turned a quarter clockwise.
TURNED = write_art('turned.png', 'yr cg mb')
WHOLE = Rect(0, 0, 3, 2)


def xywh(rect):
    return xy(rect.origin) + wh(rect.size)


def rgba(color):
    return color.r, color.g, color.b, color.a


def crisp(path):
    texture = TextureCache.addImage(path)
    texture.setAliasTexParameters()
    return texture


class CornerTestCase(harness.SceneTestCase):
    def show(self, node, **properties):
        self.scene.removeAllChildren()
        return self.add(node, AnchorPoint=Vec2(0, 0), **properties)


class SpriteTest(CornerTestCase):
    def test_each_constructor_form_shows_its_picture(self):
        texture = crisp(FLAG)
        frame = SpriteFrame(FLAG, rect=Rect(1, 0, 2, 1))
        SpriteFrameCache.addSpriteFrame(frame, 'a#b')
        for arguments, art in [({}, '... ...'),
                               ({'fileName': FLAG, 'rotated': 1}, 'rgb ycm'),
                               ({'fileName': FLAG, 'rect': Rect(0, 0, 1, 1)}, 'rgb ycm'),
                               ({'fileName': FLAG, 'rect': 7}, '... ...'),
                               ({'fileName': 'missing.png'}, '... ...'),
                               ({'fileName': '#a#b'}, '... gb.'),
                               ({'fileName': 'xa#b'}, '... gb.'),
                               ({'texture': texture, 'rect': Rect(1, 1, 2, 1)}, '... cm.'),
                               ({'texture': texture, 'rect': 7}, 'rgb ycm'),
                               ({'texture': 7, 'rect': WHOLE}, '... ...'),
                               ({'spriteFrame': frame}, '... gb.')]:
            self.show(Sprite(**arguments))
            assert_shows(self, art)

    def test_constructor_errors(self):
        self.assertRaisesRegexp(ValueError, '^initWithSpriteFrameName: nope not found$', Sprite, '#nope')
        self.assertRaisesRegexp(ValueError, '^Invalid argument received:spriteframe is NULL$', Sprite,
                                spriteFrame=SpriteFrame())
        self.take_log()
        self.assertRaises(TypeError, Sprite, None)
        self.assertEqual(self.take_log(), ['Failed to create sprit'])

    def test_flips_mirror_upright_and_rotated_frames_with_their_margins(self):
        for path, rotated in (FLAG, False), (TURNED, True):
            frame = SpriteFrame(path, None, WHOLE, rotated, Vec2(0.5, 0.5), Size(4, 3))
            sprite = self.show(Sprite(spriteFrame=frame))
            self.assertEqual((wh(sprite.ContentSize), xy(sprite.OffsetPosition)), ((4, 3), (1, 1)))
            for sprite.FlipX, sprite.FlipY, art in [(False, False, '.rgb .ycm ....'), (True, False, 'bgr. mcy. ....'),
                                                    (False, 0, '.... .ycm .rgb'), (None, True, '.... mcy. bgr.')]:
                assert_shows(self, art)

    def test_texture_rect_is_rotated_unless_told_otherwise(self):
        sprite = self.show(Sprite(TURNED))
        sprite.setTextureRect(WHOLE, untrimmedSize=Size(5, 2))
        self.assertTrue(sprite.isTextureRectRotated)
        assert_shows(self, '.rgb. .ycm.')
        sprite.setTextureRect(Rect(0, 0, 1, 1), False, 'no size')
        self.assertEqual(xywh(sprite.TextureRect), (0, 0, 3, 2))
        sprite.setTextureRect(Rect(0, 1, 2, 2), True)
        assert_shows(self, 'cg. mb.')

    def test_quad_can_be_set_piece_by_piece(self):
        sprite = self.show(Sprite(texture=crisp(FLAG)))
        sprite._setTextureCoords(Rect(2, 0, 1, 1))
        sprite.VertexRect = Rect(1, 0, 2, 1)
        assert_shows(self, '.... .bb.')
        self.assertEqual(xy(sprite.Quad.tr.vertices), (3, 1))

    def test_tint_and_opacity_blend_once_and_gray_ignores_them(self):
        sprite = self.show(Sprite(write_png('glass.png', 4, 4, (200, 100, 40, 128))), Color=Color3B(255, 0, 255),
                           Opacity=128)
        for sprite.Gray, gray, color in [(1, False, (50, 0, 10)), (True, True, (59, 59, 59)),
                                         (False, False, (50, 0, 10))]:
            step()
            self.assertIs(sprite.Gray, gray)
            self.assertPixel(1, 1, color)

    def test_point_color_reads_hidden_scaled_and_covered_sprites(self):
        sprite = self.add(Sprite(texture=crisp(FLAG)), Position=Vec2(70, 90), Visible=False, Scale=2)
        self.assertEqual([rgba(sprite.getPointColor(Vec2(*point))) for point in (1, 0), (5, 3), (6, 0)],
                         [(255, 255, 0, 255), (0, 0, 255, 255), (0, 0, 0, 0)])
        self.assertEqual((sprite.Visible, xy(sprite.Position), xy(sprite.AnchorPoint)), (False, (70, 90), (0.5, 0.5)))
        sprite.addChild(Sprite(write_art('lid.png', 'ww ww')))
        self.assertEqual(rgba(sprite.getPointColor(Vec2(1, 0))), (255, 255, 255, 255))
        self.assertIsNone(sprite.getPointColor((1, 0)))

    def test_clone_is_bare_and_lives_for_one_frame(self):
        sprite = self.add(Sprite(texture=crisp(FLAG), rect=Rect(1, 0, 2, 1)), Scale=2, Rotation=30)
        clone = sprite.clone()
        self.assertEqual((clone.Scale, clone.Rotation, xywh(clone.TextureRect), clone.Gray), (2, 30, (1, 0, 2, 1), None))
        step()
        self.assertIsNone(clone.TextureRect)

    def test_frames_change_by_object_name_and_animation(self):
        frames = [SpriteFrame(FLAG, rect=Rect(x, 0, 1, 1)) for x in range(3)]
        SpriteFrameCache.addSpriteFrame(frames[1], 'green')
        AnimationCache.addAnimation(Animation(frames), 'run')
        sprite = self.show(Sprite(FLAG))
        original = sprite.spriteFrame
        sprite.spriteFrame = 'green'
        self.take_log()
        sprite.spriteFrame = 'unknown'
        self.assertEqual(xywh(sprite.TextureRect), (1, 0, 1, 1))
        self.assertEqual(self.take_log(), ['No sprite frame is named unknown'])
        sprite.spriteFrame = original
        assert_shows(self, 'rgb ycm')
        sprite.setDisplayFrameWithAnimationName('run', 2)
        assert_shows(self, '... b..')
        for name, index, reason in [('run', 3, 'the animation has no such frame'),
                                    ('run', -1, 'the animation has no such frame'), ('walk', 0, 'no animation has that name')]:
            self.assertRaisesRegexp(ValueError, r'type Sprite \*: %s$' % reason, sprite.setDisplayFrameWithAnimationName,
                                    name, index)

    def test_sprite_keeps_a_texture_that_script_and_cache_let_go(self):
        texture = Texture2D()
        texture.initWithString('H', 'Thonburi', 40, Size(0, 0))
        sprite = self.show(Sprite())
        sprite.Texture = texture
        del texture
        TextureCache.removeAllTextures()
        step()
        self.assertIn('\xff\xff\xff', testhost.read_pixels(0, 0, 40, 40))

    def test_neighbours_of_one_texture_are_one_draw_call(self):
        for x in range(50):
            self.add(Sprite(FLAG), x=x)
        step()
        self.assertEqual(testhost.statistics()['draw_calls'], 1)


class SpriteFrameTest(harness.TestCase):
    def test_trimming_data_counts_only_when_complete(self):
        trimmed = {'offset': Vec2(1, 2), 'originalSize': Size(9, 8)}
        for arguments, expected in [(trimmed, (True, (1, 2), (9, 8))),
                                    (dict(trimmed, rotated=False), (False, (1, 2), (9, 8))),
                                    (dict(trimmed, rotated=None), (False, (0, 0), (3, 2))),
                                    (dict(trimmed, offset=5, rotated=True), (False, (0, 0), (3, 2)))]:
            frame = SpriteFrame(texture=crisp(FLAG), rect=WHOLE, **arguments)
            self.assertEqual((frame.Rotated, xy(frame.OffsetInPixels), wh(frame.OriginalSizeInPixels)), expected)

    def test_only_a_frame_that_a_script_made_has_properties(self):
        frame = SpriteFrame(FLAG, rect=WHOLE)
        frame.Rect = Size(1, 1)
        frame.RectInPixels = Rect(1, 0, 2, 2)
        self.assertEqual((frame.TextureFilename, xywh(frame.Rect)), (FLAG, (1, 0, 2, 2)))
        self.assertEqual(wh(frame.Texture.getContentSizeInPixels()), (3, 2))
        for other in SpriteFrame(FLAG), SpriteFrame(texture=7, rect=WHOLE), Sprite(FLAG).spriteFrame:
            self.assertIsNone(other.Rect)


class Scale9SpriteTest(CornerTestCase):
    def setUp(self):
        CornerTestCase.setUp(self)
        self.panel = write_art('panel.png', 'rgb ywc m.r')
        crisp(self.panel)

    def test_corners_keep_their_size(self):
        sprite = self.show(Scale9Sprite(self.panel), PreferredSize=Size(5, 4))
        assert_shows(self, 'rgggb ywwwc ywwwc m...r')
        sprite.InsetLeft, sprite.InsetRight, sprite.InsetTop, sprite.InsetBottom = 2, 0, 0, 2
        assert_shows(self, 'rgbbb rgbbb ywccc m.rrr')
        self.assertEqual((xywh(sprite.CapInsets), wh(sprite.OriginalSize)), ((2, 0, 1, 1), (3, 3)))
        self.assertRaises(TypeError, setattr, sprite, 'InsetTop', 'x')

    def test_constructor_takes_a_rect_and_insets_or_gives_up(self):
        for arguments, art in [((Rect(1, 0, 2, 2), Rect(1, 1, 1, 1)), 'gbbb wccc wccc'),
                               ((None, Rect(0, 0, 1, 1)), 'rrgb yywc mm.r'), ((None, 7), '.... .... ....')]:
            self.show(Scale9Sprite(self.panel, *arguments), PreferredSize=Size(4, 3))
            assert_shows(self, art)

    def test_trimmed_rotated_frame_is_cut_where_its_source_would_be(self):
        sprite = self.show(Scale9Sprite())
        sprite.SpriteFrame = SpriteFrame(TURNED, None, WHOLE, True, Vec2(0.5, 0), Size(4, 2))
        crisp(TURNED)
        sprite.CapInsets = Rect(2, 0, 1, 1)
        sprite.PreferredSize = Size(6, 3)
        assert_shows(self, '.rgggb .rgggb .ycccm')

    def test_corners_shrink_rather_than_overlap(self):
        self.show(Scale9Sprite(self.panel, capInsets=Rect(1, 1, 1, 1)), PreferredSize=Size(1, 3), ScaleX=2)
        assert_shows(self, 'rb. yc. mr.')

    def test_takes_its_picture_from_a_batch_node_or_another_sprite(self):
        batch = SpriteBatchNode(texture=crisp(TURNED))
        sprite = self.show(Scale9Sprite())
        self.assertIsNone(sprite.resizableSpriteWithCapInsets(WHOLE))
        self.assertIs(sprite.updateWithBatchNode(batch, Size(3, 2), True, Rect()), False)
        self.assertIs(sprite.initWithBatchNode(batch, WHOLE, Rect(), True), True)
        self.show(sprite.resizableSpriteWithCapInsets(Rect(0, 0, 1, 2)), PreferredSize=Size(4, 2))
        assert_shows(self, 'rrgb yycm')
