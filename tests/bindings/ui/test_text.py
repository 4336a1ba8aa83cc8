# -*- coding: utf-8 -*-
import random

import testhost
from harness import BEGAN, ENDED, SceneTestCase, step, touch, wh, write_png
from vantor2d import Color3B, Color4B, Director, Size, Vec2, ui

RED, GREEN, BLUE, WHITE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0)
# U+2588 fills its whole cell, which makes text easy to probe.
BLOCK = '█'


def opaque(color):
    return Color4B(*(color + (255,)))


def chinese(count, chance=None, first=0x4E00):
    """As many Chinese characters in a row from `first`, or with a chance, any of the common ones."""
    codes = [chance.randint(0x4E00, 0x9FA5) for _ in range(count)] if chance else range(first, first + count)
    return ''.join(unichr(code).encode('utf-8') for code in codes)


def quads():
    """Those of the frame drawn last: a glyph of a label takes one for each of its coats."""
    return testhost.statistics()['vertices'] // 4


def largest_difference(picture, other, width):
    """Of a channel, between two pictures of that many pixels a row. Only the rows that differ are taken apart."""
    length = 4 * width
    rows = [(picture[start:start + length], other[start:start + length]) for start in range(0, len(picture), length)]
    return max([0] + [max(abs(a - b) for a, b in zip(bytearray(row), bytearray(other_row)))
                      for row, other_row in rows if row != other_row])


class TextTest(SceneTestCase):
    def block(self):
        """About 77 wide and 117 high, around (300, 300)."""
        return self.add(ui.Text(BLOCK, 'DejaVu Sans', 100), Position=Vec2(300, 300))

    def test_size_follows_text_font_size_and_area(self):
        text = ui.Text('天地玄黄', 'Thonburi', 20)
        width, line = wh(text.ContentSize)
        self.assertEqual((width, text.StringLength), (80, 4))
        text.Text = u'ignored'
        text.TextAreaSize = Size(50, 0)
        self.assertEqual(wh(text.ContentSize), (50, 2 * line))
        text.TextAreaSize = Size(0, 0)
        text.FontSize = 40
        self.assertEqual(text.ContentSize.width, 160)

        text.ignoreContentAdaptWithSize = False
        text.ContentSize = Size(90, 200)
        self.assertEqual(wh(text.TextAreaSize), (90, 200))
        text.ignoreContentAdaptWithSize = True
        self.assertEqual(text.ContentSize.width, 160)

    def test_alignment_within_the_area(self):
        text = self.block()
        text.TextAreaSize = Size(400, 400)
        places = [(130, 450), (300, 300), (470, 150)]
        for alignment, place in enumerate(places):
            text.TextHorizontalAlignment = text.TextVerticalAlignment = alignment
            step()
            for other in places:
                self.assertPixel(other[0], other[1], WHITE if other == place else BLACK)

    def test_effects_lie_behind_the_letters_and_are_not_tinted(self):
        text = self.block()
        text.Color = Color3B(0, 255, 0)
        text.enableOutline(opaque(RED), 10)
        text.enableShadow(opaque(BLUE), Size(150, 0))
        step()
        for x, color in (300, GREEN), (344, RED), (370, BLACK), (450, BLUE):
            self.assertPixel(x, 300, color)

        text.disableEffect()
        text.enableGlow(opaque(RED))
        text.CascadeOpacityEnabled = False
        step()
        self.assertPixel(450, 300, BLACK)
        self.assertPixel(341, 300, (128, 0, 0), 100)
        self.assertPixel(348, 300, BLACK)
        text.Opacity = 0
        step()
        self.assertPixel(300, 300, BLACK)

    def test_a_clone_looks_the_same_and_is_its_own(self):
        text = self.block()
        text.TextColor = opaque(GREEN)
        text.enableOutline(opaque(RED), 10)
        copy = self.add(text.clone(), x=600)
        text.Text = ''
        step()
        self.assertIs(type(copy), ui.Text)
        for x, color in (300, BLACK), (600, GREEN), (644, RED):
            self.assertPixel(x, 300, color)

    def test_a_label_changed_again_and_again_looks_like_a_new_one(self):
        texts = ['', 'a', 'Label 12', '1\n22\n\n333', 'words that wrap in a narrow area', 'Gr\xc3\xbc\xc3\x9fe', '天地 AV',
                 '\tTab', 'x' * 60]
        effects = [('enableOutline', (opaque(RED), 3)), ('enableShadow', (opaque(BLUE), Size(4, -4), 2)),
                   ('enableGlow', (opaque(GREEN),)), ('disableEffect', ())]
        settings = [('TextAreaSize', Size(120, 0)), ('TextAreaSize', Size(0, 0)), ('FontSize', 24), ('FontSize', 16),
                    ('TextHorizontalAlignment', 1), ('TextHorizontalAlignment', 2), ('TextVerticalAlignment', 1)]
        chance = random.Random(26)
        for trial in range(25):
            changed = self.add(ui.Text('', 'DejaVu Sans', 16), Position=Vec2(284, 320))
            applied, shown = [], []
            for _ in range(chance.randint(1, 6)):
                changed.Text = chance.choice(texts)
                if chance.random() < 0.5:
                    name, value = chance.choice(settings)
                    setattr(changed, name, value)
                    applied.append(lambda text, name=name, value=value: setattr(text, name, value))
                if chance.random() < 0.3:
                    name, arguments = chance.choice(effects)
                    getattr(changed, name)(*arguments)
                    applied.append(lambda text, name=name, arguments=arguments: getattr(text, name)(*arguments))
                step(chance.randint(0, 2))
            fresh = self.add(ui.Text(changed.Text, 'DejaVu Sans', 16), Position=Vec2(852, 320))
            for apply in applied:
                apply(fresh)
            step()
            self.assertEqual(testhost.read_pixels(34, 170, 500, 300), testhost.read_pixels(602, 170, 500, 300),
                             'trial %d: %r' % (trial, changed.Text))
            changed.removeFromParent()
            fresh.removeFromParent()

    def test_a_large_label_draws_all_its_glyphs_again_once_the_atlas_starts_afresh(self):
        def add(text):
            return self.add(ui.Text(text, 'DejaVu Sans', 70), Scale=0.05, TextAreaSize=Size(1100, 0),
                            Position=Vec2(300, 300))

        def counts(frames):
            drawn = []
            for _ in range(frames):
                step()
                drawn.append(quads())
            return drawn

        large = add(chinese(1200))
        self.assertEqual(counts(2), [1200] * 2)
        # Together they pass what the atlas holds, which so starts afresh in each frame.
        other = add(chinese(600, first=0x5E00))
        self.assertEqual(counts(3), [1800] * 3)
        other.removeFromParent()
        self.assertEqual(counts(3), [1200] * 3)

        # One that passes it by itself draws, in each frame, as much as fits: more than the atlas holds at once, since
        # the pages it had before the atlas started afresh last until the frame ends.
        large.Text = chinese(3000, first=0x6E00)
        self.assertGreater(min(counts(4)), 1600)

    def test_a_label_changed_among_restarts_of_the_atlas_draws_what_a_new_one_draws(self):
        """It draws the new label's glyphs, and its pixels but for a level or two of a channel where the two find a
        glyph in other places of the atlas: glyphs of two pages are blended in another order there, and glyphs drawn
        larger or smaller are sampled a little elsewhere."""
        chance = random.Random(35)
        words = ['Score 12', 'Gr\xc3\xbc\xc3\x9fe', 'na\xc3\xafve caf\xc3\xa9', 'AV Wa\nTo', '天地 AV', 'x' * 40]
        sizes = [12, 16, 24, 40, 70, 120, 300]

        def most_characters(size):
            """Fewer than fill the atlas in any coat, so that a new label of them draws them all."""
            return min(1300, 5 * (1024 // (size + 24)) ** 2)

        def text_for(size):
            text = ' '.join(chance.choice(words) for _ in range(chance.randint(1, 4)))
            return text if chance.random() < 0.4 else text + chinese(chance.randint(1, most_characters(size)), chance)

        style = {'Text': '', 'FontSize': 16, 'TextAreaSize': Size(0, 0), 'TextHorizontalAlignment': 0,
                 'TextVerticalAlignment': 0, 'Scale': 1.0}
        coats = {}

        def make():
            text = ui.Text(style['Text'], 'DejaVu Sans', style['FontSize'])
            for name, value in sorted(style.items()):
                setattr(text, name, value)
            for name, arguments in sorted(coats.items()):
                getattr(text, name)(*arguments)
            return self.add(text, Position=Vec2(520, 320))

        def change(name, value):
            style[name] = value
            setattr(changed, name, value)

        def coat():
            offset = Size(chance.randint(-6, 6), chance.randint(-6, 6))
            name, arguments = chance.choice([
                ('enableOutline', (opaque(RED), chance.randint(0, 4))), ('enableGlow', (opaque(GREEN),)),
                ('enableShadow', (opaque(BLUE), offset, chance.randint(0, 3))), ('disableEffect', ())])
            if name == 'disableEffect':
                coats.clear()
            else:
                coats[name] = arguments
            getattr(changed, name)(*arguments)

        def toggle_crowd():
            """Text beside the picture compared, which fills the atlas along with the label's."""
            if crowd:
                crowd.pop().removeFromParent()
            else:
                crowd.append(self.add(ui.Text(chinese(600, chance), 'DejaVu Sans', 70), Scale=0.05,
                                      TextAreaSize=Size(1100, 0), Position=Vec2(1090, 320)))

        def away():
            """Changed while it is out of view, and so not drawn."""
            changed.Position = Vec2(520, 2000)
            for _ in range(chance.randint(1, 3)):
                chance.choice([other for other in changes if other != away])()
                step()
            changed.Position = Vec2(520, 320)

        changes = [
            lambda: change('Text', text_for(style['FontSize'])),
            lambda: change('Text', text_for(style['FontSize'])),
            lambda: change('FontSize', chance.choice(
                [size for size in sizes if most_characters(size) >= len(style['Text'].decode('utf-8'))] or [12])),
            lambda: change('TextAreaSize', chance.choice([Size(0, 0), Size(300, 0), Size(1000, 0), Size(200, 100)])),
            lambda: change(chance.choice(['TextHorizontalAlignment', 'TextVerticalAlignment']), chance.randint(0, 2)),
            lambda: change('Scale', chance.choice([1.0, 0.5, 0.25, 0.05])),
            coat, Director.purgeCachedData, toggle_crowd, away]
        changed = make()
        crowd = []
        for trial in range(80):
            for _ in range(chance.randint(1, 3)):
                chance.choice(changes)()
            step()
            picture, drawn = testhost.read_pixels(0, 0, 1040, 640), quads()
            changed.Visible = False
            fresh = make()
            step()
            described = 'trial %d: %d characters at %d, %r, %d crowds' % (
                trial, len(style['Text'].decode('utf-8')), style['FontSize'], sorted(coats), len(crowd))
            self.assertEqual((drawn, wh(changed.ContentSize)), (quads(), wh(fresh.ContentSize)), described)
            self.assertLessEqual(largest_difference(picture, testhost.read_pixels(0, 0, 1040, 640), 1040), 2, described)
            fresh.removeFromParent()
            changed.Visible = True

    def test_grows_while_pressed(self):
        text = self.block()
        text.TouchEnabled = text.TouchScaleChangeEnabled = True
        for phase, color in (BEGAN, WHITE), (ENDED, BLACK):
            touch(phase, (300, 300))
            step()
            self.assertPixel(343, 300, color)

    def test_a_missing_font_is_logged_and_replaced(self):
        self.add(ui.Text(BLOCK, 'fonts/absent.ttf', 100), Position=Vec2(300, 300))
        step()
        self.assertPixel(300, 300, WHITE)
        self.assertEqual(len([line for line in self.take_log() if 'fonts/absent.ttf' in line]), 1)

    def test_absurd_values_draw_without_harm(self):
        text = self.block()
        text.Text = 'a\xe4\xb8 \xff中\n'
        for number in float('nan'), float('inf'), -5, 0, 1e30:
            text.FontSize = number
            text.TextAreaSize = Size(number, number)
            text.enableOutline(None, 2 ** 31 - 1)
            text.enableShadow(None, Size(number, number), -2 ** 31)
            text.ignoreContentAdaptWithSize = not text.ignoreContentAdaptWithSize
            step()
        self.assertRaises(ValueError, setattr, text, 'Text', 'x' * 2 ** 20)

    def test_arguments_that_do_not_parse_are_logged(self):
        self.assertRaises(TypeError, ui.Text, 5)
        self.assertRaises(TypeError, ui.LabelAtlas, 5)
        self.assertEqual(self.take_log(), ['Failed to create UIText', 'Failed to create UILabelAtlas'])


class LabelAtlasTest(SceneTestCase):
    def setUp(self):
        SceneTestCase.setUp(self)
        cells = [[RED, GREEN], [BLUE, WHITE]]
        self.digits = write_png('digits.png', 20, 40, lambda x, y: cells[y // 20][x // 10] + (255,))

    def test_shows_a_cell_for_each_character_and_so_does_its_clone(self):
        atlas = ui.LabelAtlas('0', self.digits, 10, 20, '0')
        atlas.Text = '3291'
        copy = self.add(atlas.clone(), AnchorPoint=Vec2(0, 0))
        step()
        self.assertEqual((type(copy), wh(copy.ContentSize)), (ui.LabelAtlas, (40, 20)))
        for index, color in enumerate([WHITE, BLUE, BLACK, GREEN]):
            self.assertPixel(index * 10 + 5, 10, color)

    def test_incomplete_or_wrong_settings(self):
        atlas = self.add(ui.LabelAtlas('12', self.digits, 10, 20))
        self.assertEqual(atlas.Text, '')
        self.assertRaisesRegexp(ValueError, '^Invalid parameters provided$', atlas.setProperty, itemWidth='wide')
        for width in 0, -1, 2 ** 31 - 1:
            atlas.setProperty(string='12', charMapFile=self.digits, itemWidth=width, itemHeight=20)
            step()
        self.assertEqual(atlas.Text, '12')
