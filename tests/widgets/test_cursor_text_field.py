# -*- coding: utf-8 -*-
import random
import time
import weakref

import vantor2d
from harness import SceneTestCase, pixel, step, tap, wh, write_png, xy
from testhost import delete_backward, insert_text, keyboard_shown, read_pixels
from vantor2d import Size, Vec2, ui

RED = (255, 0, 0)
CURSOR_WIDTH = 4
ALPHABETS = 'a i m W . ,'.split(), 'é ß 中 😀'.split(), 'a i é 中 W'.split()


def width_of(text, size=20):
    return ui.Text(text, 'Thonburi', size).ContentSize.width


def lit(x, y, width, height):
    """How many pixels of the block show anything."""
    return sum(1 for value in bytearray(read_pixels(x, y, width, height))[::4] if value > 64)


class CursorTextFieldTest(SceneTestCase):
    def open(self, one_line=False, size=(100, 40), max_length=0, password=False, font_size=20, v_align=0):
        """A tapped widget with its top left at (200, 300)."""
        self.widget = ui.CursorTextField(self.scene, one_line, Size(*size), Vec2(200, 300), 'hint', font_size,
                                         max_length, None, password, '#', 0, v_align)
        self.widget.createCursor(write_png('cursor.png', CURSOR_WIDTH, 10, RED + (255,)), 20, ui.LOCAL)
        self.field, self.cursor = self.widget.Children
        self.counts, self.refusals = [], []
        self.widget.addCurCharNumEvent(self.counts.append)
        self.widget.addLengthMaxTipsEvent(lambda: self.refusals.append(self.widget.getStringValue()))
        tap(210, 290)
        return self.widget

    def type(self, text):
        for character in text.decode('utf-8'):
            insert_text(character.encode('utf-8'))

    def test_typing_and_deleting_characters_of_every_length(self):
        widget = self.open()
        self.type('aé中😀')
        self.assertEqual(xy(self.cursor.Position), (width_of('aé中😀'), 40))
        for left in 'aé中', 'aé', 'a', '', '':
            delete_backward()
            self.assertEqual(widget.getStringValue(), left)
            self.assertEqual(xy(self.cursor.Position), (width_of(left), 40))
        self.assertEqual(self.counts, [1, 2, 3, 4, 3, 2, 1, 0])
        self.assertIs(type(self.counts[0]), long)

    def test_rows_wrap_until_they_run_out(self):
        widget = self.open()
        self.type('天地玄黄宇宙洪荒日月盈')
        self.assertEqual(widget.getStringValue(), '天地玄黄宇\n宙洪荒日月')
        self.assertEqual(xy(self.cursor.Position), (100, 20))
        widget.setText('a\nb\nc')
        self.assertEqual((widget.getStringValue(), self.refusals), ('a\nb', []))
        self.assertEqual(xy(self.cursor.Position), (width_of('b'), 20))

    def test_wide_letters_and_whole_words_wrap_too(self):
        widget = self.open(size=(90, 40))
        self.type('m' * 12)
        self.assertEqual(widget.getStringValue(), 'mmmm\nmmmm')
        widget.setText('')
        insert_text('天地玄黄宇宙洪荒日月')
        self.assertEqual(widget.getStringValue(), '天地玄黄\n宇宙洪荒')

    def assert_line_ends_at_cursor(self, width, shown, context):
        """One line slides only when its end would leave no room for the cursor, which stands at that end."""
        end, room = width_of(shown), width - CURSOR_WIDTH
        left = self.field.x - self.field.AnchorPoint.x * self.field.ContentSize.width
        self.assertEqual((self.field.AnchorPoint.x == 1, self.cursor.x), (end > room, min(end, room)), context)
        if shown:
            self.assertEqual(left + end, self.cursor.x, context)

    def test_rows_wrap_by_measured_widths(self):
        # Every row is as long as the field's width lets it be. A field lower than a row has no limit on its rows.
        rng = random.Random(24)
        widget = self.open(size=(97, 10))
        for alphabet in ALPHABETS * 4:
            text = ''.join(rng.choice(alphabet) for _ in range(40))
            widget.setText(text)
            rows = [row.decode('utf-8') for row in widget.getStringValue().split('\n')]
            self.assertEqual(u''.join(rows).encode('utf-8'), text)
            for row, below in zip(rows, rows[1:]):
                self.assertLessEqual(width_of(row.encode('utf-8')), 97, rows)
                self.assertGreater(width_of((row + below[0]).encode('utf-8')), 97, rows)
        widget.setText('a' * 7 + 'é')
        self.assertEqual(widget.getStringValue(), 'a' * 7 + 'é')

    def test_one_line_slides_by_measured_widths_and_keeps_its_cursor_inside(self):
        # Texts of every kind of character that grow past the field's width, one character at a time.
        rng = random.Random(24)
        alphabets = ALPHABETS
        for width, password in (300, False), (300, True), (97, False):
            widget = self.open(one_line=True, size=(width, 40), password=password)
            for alphabet in alphabets * 3:
                grown = ['']
                while width_of(grown[-1]) < width + 30:
                    grown.append(grown[-1] + rng.choice(alphabet))
                shown = [('#' * len(each)) if password else each for each in grown]
                for each, on_screen in zip(grown, shown):
                    widget.setText(each)
                    self.assert_line_ends_at_cursor(width, on_screen, (width, password, each))
                widget.setText('')
                self.type(grown[-1])
                self.assert_line_ends_at_cursor(width, shown[-1], (width, password, 'typed'))
                for each, on_screen in reversed(zip(grown, shown)[:-1]):
                    delete_backward()
                    self.assert_line_ends_at_cursor(width, on_screen, (width, password, 'deleted', each))

        # 294 wide: é is narrower than the row height it was once taken for.
        widget = self.open(one_line=True, size=(300, 40))
        widget.setText('a' * 23 + 'i' + '\xc3\xa9')
        self.assertEqual((self.field.AnchorPoint.x, self.field.x, self.cursor.x), (0, 0, 294))

    def test_one_line_slides_to_the_right_edge_and_back(self):
        widget = self.open(one_line=True)
        self.type('天地\n玄黄宇宙')
        self.assertEqual(widget.getStringValue(), '天地玄黄宇宙')
        self.assertEqual((self.field.AnchorPoint.x, self.field.x, self.cursor.x), (1, 96, 96))
        for _ in range(2):
            delete_backward()
        self.assertEqual((self.field.AnchorPoint.x, self.field.x, self.cursor.x), (0, 0, 80))
        self.type('宙')
        widget.setText('')
        self.type('天')
        self.assertEqual(self.cursor.x, 20)
        # A wider cursor leaves less room: the line slides further at once.
        widget.setText('天地玄黄')
        widget.createCursor(write_png('wide.png', 30, 10, RED + (255,)), 20, ui.LOCAL)
        self.assertEqual((self.field.AnchorPoint.x, self.field.x, widget.Children[-1].x), (1, 90, 70))

    def test_a_full_field_keeps_a_prefix_of_what_came_in(self):
        text = 'the quick brown fox jumps over the lazy dog again and again'
        widget = self.open(size=(200, 72), font_size=24)
        widget.setText(text)
        kept = widget.getStringValue()
        self.assertEqual(kept.count('\n'), 2)
        self.assertTrue(text.startswith(kept.replace('\n', '')), kept)
        for enter in lambda: self.type(text), lambda: insert_text(text):
            widget.setText('')
            enter()
            self.assertEqual(widget.getStringValue(), kept)
        last_row = kept.split('\n')[-1]
        self.assertEqual(xy(self.cursor.Position), (width_of(last_row, 24), 72 - 2 * 24))
        self.assertLessEqual(self.cursor.x, 200)
        delete_backward()
        delete_backward()
        insert_text('i')
        self.assertEqual(widget.getStringValue(), kept[:-2] + 'i')

    def test_a_long_text_is_set_whole_in_one_pass(self):
        def fastest(*texts):
            # In processor time: on a busy machine the clock on the wall stretches the longer call the more.
            best = [float('inf')] * len(texts)
            for _ in range(9):
                for i, text in enumerate(texts):
                    start = time.clock()
                    widget.setText(text)
                    best[i] = min(best[i], time.clock() - start)
            return best

        unit = u'a\u00e9\u4e2d'.encode('utf-8')
        # A field lower than a row has no limit on its rows.
        for one_line, size in (True, (300, 40)), (False, (300, 10)):
            widget = self.open(one_line, size)
            # Four times the text: four times the time when linear, sixteen when quadratic.
            quarter, whole = fastest(unit * 333, unit * 1334)
            self.assertLess(whole / quarter, 8, one_line)
            kept = widget.getStringValue()
            self.assertTrue(len(kept) > 8000 and kept.replace('\n', '') == unit * 1334, one_line)
            self.assertEqual(self.counts[-1], len(kept.decode('utf-8')))

    def test_one_line_shows_its_end_inside_the_field(self):
        widget = self.open(one_line=True, size=(200, 40))
        widget.setText('0123456789' * 5)
        step()
        self.assertEqual(xy(self.cursor.Position), (196, 40))
        # Cut at the left side; the cursor, which blinks, stays left of the right one.
        self.assertEqual((lit(150, 260, 50, 40), lit(200, 260, 200, 40) > 200), (0, True))
        self.assertEqual(max(step() and lit(400, 260, 20, 40) for _ in range(30)), 0)
        self.assertEqual(max(step() and lit(396, 260, 4, 40) for _ in range(30)), 4 * 20)
        tap(210, 290)
        self.assertEqual(xy(self.cursor.Position), (196, 40))
        delete_backward()
        self.assertEqual(self.cursor.x, 196)

    def test_the_maximum_length_is_checked_before_each_piece(self):
        widget = self.open(size=(300, 40), max_length=3)
        widget.setText('é😀中ab')
        self.assertEqual((widget.getStringValue(), self.counts, self.refusals), ('é😀中', [1, 2, 3], ['é😀中'] * 2))
        delete_backward()
        insert_text('xyz')
        self.assertEqual(widget.getStringValue(), 'é😀xyz')
        widget.setMaxLengthEnable(False)
        widget.setText('abcd\xe4\xb8')
        self.assertEqual(widget.getStringValue(), 'abcd\xe4\xb8')

    def test_the_cursor_follows_rows_aligned_to_the_middle_or_the_bottom(self):
        # In a field 60 high, one row of 20 has its top at 60, 40 or 20, and two rows at 60 and 40, 50 and 30, or 40
        # and 20.
        for v_align, one_row, two_rows in (0, 60, 40), (1, 40, 30), (2, 20, 20):
            widget = self.open(size=(200, 60), v_align=v_align)
            widget.setText('ab\ncd')
            step()
            self.assertEqual(xy(self.cursor.Position), (width_of('cd'), two_rows), v_align)
            lowest_lit = min(y for y in range(240, 300) if lit(200, y, 10, 1)) - 240
            self.assertTrue(two_rows - 20 <= lowest_lit < two_rows, (v_align, lowest_lit))
            for _ in range(3):
                delete_backward()
            self.assertEqual(xy(self.cursor.Position), (width_of('ab'), one_row), v_align)
            widget.removeFromParent()

    def test_a_password_shows_a_mask_for_each_byte(self):
        widget = self.open(size=(300, 40), password=True)
        self.type('a中')
        self.assertEqual((widget.getStringValue(), self.cursor.x), ('a中', width_of('####')))
        delete_backward()
        self.assertEqual(self.cursor.x, width_of('#'))
        widget.setText('a中')
        tap(210, 290)
        self.assertEqual(xy(self.cursor.Position), (width_of('####'), 40))

        widget = self.open(password=True)
        widget.setText('ab\ncd')
        self.assertEqual((widget.getStringValue(), xy(self.cursor.Position)), ('ab\ncd', (width_of('##'), 20)))

    def test_an_emptied_field_shows_its_placeholder(self):
        def refuse_all():
            widget.setMaxLengthEnable(True)
            widget.setMaxLength(0)
            widget.setText('xyz')
            widget.setMaxLengthEnable(False)

        # Right of where the blinking cursor stands.
        def hint_pixels():
            step()
            return read_pixels(206, 260, 100, 40)

        for password in False, True:
            widget = self.open(size=(300, 40), password=password)
            hint = hint_pixels()
            self.assertGreater(lit(206, 260, 100, 40), 20)
            for name, empty in [('set', lambda: widget.setText('')), ('deleted', lambda: [delete_backward() for _ in range(3)]),
                                ('refused', refuse_all)]:
                widget.setText('abc')
                self.assertNotEqual(hint_pixels(), hint)
                empty()
                self.assertEqual((widget.getStringValue(), xy(self.cursor.Position)), ('', (0, 40)), name)
                self.assertTrue(hint_pixels() == hint, (password, name))
            widget.removeFromParent()

    def test_the_cursor_blinks_while_attached_and_callbacks_come_a_frame_later(self):
        def cursor_colors():
            return set(step() and pixel(202, 281) for _ in range(30))

        widget, heard = self.open(), []
        widget.setPlaceHolder('')
        widget.addAttachWithIMEEvent(lambda sender: heard.append(('attach', sender)))
        widget.addDetachWithIMEEvent(lambda sender: heard.append(('detach', sender)))
        self.assertEqual(cursor_colors(), {RED, (0, 0, 0)})
        tap(10, 10)
        self.assertEqual((heard, keyboard_shown()), ([('attach', widget)], False))
        self.assertEqual(cursor_colors(), {(0, 0, 0)})
        self.assertEqual(heard[1:], [('detach', widget)])

    def test_works_again_after_its_scene_comes_back(self):
        widget, heard = self.open(), []
        vantor2d.Director.pushScene(vantor2d.Scene())
        step()
        self.assertFalse(keyboard_shown())
        vantor2d.Director.popScene()
        step(2)
        widget.addAttachWithIMEEvent(heard.append)
        tap(210, 290)
        step()
        self.assertEqual(heard, [widget])

    def test_callbacks_may_fail_set_the_text_or_destroy_the_widget(self):
        widget = self.open()
        widget.addCurCharNumEvent(None)
        with self.assertPrintsError('TypeError'):
            insert_text('a')
        self.assertEqual(widget.getStringValue(), 'a')
        widget.addCurCharNumEvent(lambda count: widget.setText('xyz'))
        insert_text('b')
        step()
        self.assertEqual(widget.getStringValue(), 'ab')
        widget.addCurCharNumEvent(lambda count: widget.removeFromParent())
        insert_text('c')
        self.assertEqual((widget.getStringValue(), keyboard_shown()), (None, False))

    def test_a_replaced_callback_stays_alive(self):
        widget = self.open()
        for name in 'addAttachWithIMEEvent', 'addDetachWithIMEEvent', 'addLengthMaxTipsEvent', 'addCurCharNumEvent':
            callback = lambda *values: None
            watcher = weakref.ref(callback)
            getattr(widget, name)(callback)
            del callback
            getattr(widget, name)(None)
            self.assertIsNotNone(watcher(), name)
        # Its detach callback is now None, which is an error to call.
        with self.assertPrintsError('TypeError'):
            tap(10, 10)
            step()

    def test_construction(self):
        widget = ui.CursorTextField(None, True, 5, None, '', 0)
        widget.setText('ab')
        self.assertEqual((wh(widget.ContentSize), widget.Parent, widget.getStringValue()), ((0, 0), None, 'ab'))
        self.assertRaises(TypeError, widget.createCursor, 'cursor.png', 20)
        widget.setText('\xf0\x9f\x98\x80' * 2000)
        self.assertEqual(len(widget.getStringValue()), 8000)
        widget.setMaxLengthEnable(True)
        widget.setMaxLength(3)
        widget.setText('x' * 10000)
        self.assertEqual(widget.getStringValue(), 'xxx')

        unbuilt = ui.CursorTextField.__new__(ui.CursorTextField)
        self.assertRaises(TypeError, unbuilt.__init__, None, True)
        unbuilt.setText('ab')
        self.assertEqual(unbuilt.getStringValue(), '')
