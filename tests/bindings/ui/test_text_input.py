# -*- coding: utf-8 -*-
from harness import BEGAN, ENDED, SceneTestCase, step, tap, wh, write_png
from testhost import delete_backward, insert_text, keyboard_shown
from vantor2d import Color3B, Size, Vec2, ui

ATTACHED, DETACHED, INSERTED, DELETED = range(4)


class TextFieldTest(SceneTestCase):
    def field(self, x=300):
        field = self.add(ui.TextField(), Position=Vec2(x, 300), PlaceHolder='Your name')
        events = []
        field.addEventListener(lambda sender, event: events.append((event, sender.Text)))
        return field, events

    def test_typing_and_deleting(self):
        field, events = self.field()
        insert_text('unheard')
        tap(300, 300)
        self.assertTrue(keyboard_shown())
        insert_text('aé')
        insert_text('中😀')
        self.assertEqual(field.StringLength, 4)
        delete_backward()
        insert_text('!\nunheard')
        self.assertFalse(keyboard_shown())
        self.assertEqual(events, [(ATTACHED, ''), (INSERTED, 'aé'), (INSERTED, 'aé中😀'), (DELETED, 'aé中'),
                                  (INSERTED, 'aé中!'), (DETACHED, 'aé中!')])
        self.assertIs(type(events[0][0]), long)

    def test_the_input_follows_the_taps(self):
        (first, first_events), (second, _) = self.field(300), self.field(700)
        for x, text in (300, 'a'), (700, 'b'), (10, 'c'):
            tap(x, 300)
            insert_text(text)
        self.assertEqual((first.Text, second.Text, keyboard_shown()), ('a', 'b', False))
        self.assertEqual(first_events[-1], (DETACHED, 'a'))

    def test_limit_mask_and_touch_area_also_in_a_clone(self):
        original = ui.TextField()
        original.MaxLength, original.MaxLengthEnabled = 3, True
        original.PasswordEnabled, original.PasswordStyleText = True, '#'
        original.TouchSize, original.TouchAreaEnabled = Size(200, 100), True
        field = self.add(original.clone(), Position=Vec2(300, 300))
        tap(405, 300)
        self.assertFalse(keyboard_shown())
        tap(395, 345)
        insert_text('天地玄黄')
        insert_text('x')
        self.assertEqual(field.Text, '天地玄')
        self.assertEqual(wh(field.ContentSize), wh(ui.Text('###', '', 20).ContentSize))

    def test_a_listener_may_remove_its_field(self):
        field, _ = self.field()
        field.addEventListener(lambda sender, event: event == INSERTED and sender.removeFromParent())
        step()
        tap(300, 300)
        insert_text('a\n')
        self.assertFalse(keyboard_shown())
        self.assertIsNone(field.Text)


class Recorder(ui.EditBoxDelegate):
    def __init__(self):
        self.heard = []

    def editBoxEditingDidBegin(self, box):
        self.heard.append('begin')

    def editBoxTextChanged(self, box, text):
        self.heard.append((box.Text, text))

    def editBoxReturn(self, box):
        self.heard.append('return')


class EditBoxTest(SceneTestCase):
    def box(self, **arguments):
        background = write_png('box.png', 9, 9, (0, 0, 255, 255))
        return self.add(ui.EditBox(Size(200, 40), background, **arguments), Position=Vec2(300, 300))

    def test_the_delegate_hears_the_editing(self):
        box, delegate = self.box(), Recorder()
        self.assertIsNone(box.Delegate)
        box.Delegate = delegate
        box.Delegate = None
        self.assertIs(box.Delegate, delegate)
        tap(300, 300)
        tap(10, 10)
        delegate.editBoxEditingDidEnd = lambda sender: delegate.heard.append(('end', type(sender), sender is box))
        box.Text = 'a'
        tap(300, 300)
        insert_text('中')
        delete_backward()
        insert_text('\n')
        self.assertEqual(delegate.heard,
                         ['begin', 'begin', ('a中', 'a中'), ('a', 'a'), ('end', ui.EditBox, False), 'return'])

    def test_the_touch_callback_runs_after_the_box_has_reacted(self):
        seen = []
        box = self.box(callBack=lambda sender, event: seen.append((sender, event, keyboard_shown())))
        tap(300, 300)
        self.assertEqual(seen, [(box, BEGAN, False), (box, ENDED, True)])

    def test_modes_flags_and_length_filter_the_typing(self):
        for settings, typed, kept in [
                ({'InputMode': 1}, 'a b@c', 'ab@c'),
                ({'InputMode': 2}, '-1a中-2.5', '-125'),
                ({'InputMode': 3}, '+1 (2)x', '+1 (2)'),
                ({'InputMode': 5}, '1.2.3', '1.23'),
                ({'InputFlag': 2}, 'ab cd', 'Ab Cd'),
                ({'InputFlag': 3}, 'ab c. d', 'Ab c. D'),
                ({'InputFlag': 4}, 'aé', 'Aé'),
                ({'InputFlag': 5}, 'AB', 'ab'),
                ({'InputFlag': 0, 'MaxLength': 2}, '😀é中', '😀é'),
                ({'InputMode': 99, 'InputFlag': -7}, 'a 1', 'a 1')]:
            box = self.box()
            for name, value in settings.items():
                setattr(box, name, value)
            tap(300, 300)
            insert_text(typed)
            self.assertEqual(box.Text, kept)
            box.removeFromParent()

    def test_long_text_is_clipped_and_shows_its_end_while_edited(self):
        box = self.box()
        box.FontColor = Color3B(255, 0, 0)
        box.Text = '█' * 30 + ' ' * 8
        step()
        for x, color in (202, (0, 0, 255)), (385, (255, 0, 0)), (420, (0, 0, 0)):
            self.assertPixel(x, 300, color, 40)
        tap(300, 300)
        step()
        for x, color in (180, (0, 0, 0)), (385, (0, 0, 255)):
            self.assertPixel(x, 300, color)

    def test_a_delegate_may_remove_the_box(self):
        box = self.box()
        box.Delegate = Recorder()
        box.Delegate.editBoxEditingDidEnd = lambda sender: sender.removeFromParent()
        step()
        tap(300, 300)
        insert_text('\n')
        self.assertEqual(self.scene.ChildrenCount, 0)

    def test_wrong_values(self):
        self.assertEqual(wh(ui.EditBox(5, 'unread.png').ContentSize), (0, 0))
        box = self.box()
        box.Text = box.PlaceHolder = 5
        self.assertEqual((box.Text, box.PlaceHolder), ('', ''))
        self.assertRaises(TypeError, setattr, box, 'MaxLength', 'long')
