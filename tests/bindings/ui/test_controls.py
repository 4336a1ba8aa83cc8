"""Buttons, bars and the touch layer, under a finger."""
import harness
from harness import BEGAN, CANCELLED, ENDED, MOVED, drag, pixel, step, tap, touch, wh
from vantor2d import Color4B, ProgressFromTo, ProgressTo, Rect, Size, Vec2, ui

RED, GREEN, BLUE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (0, 0, 0)


def picture(color, width=100, height=40):
    return harness.write_png('%s-%d.png' % (color, width), width, height, color + (255,))


class ButtonTest(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        self.events = []
        self.button = self.add(ui.Button(), Position=Vec2(200, 200))
        self.button.loadTextures(picture(RED), disabled=picture(BLUE), selected=picture(GREEN))
        self.button.addTouchEventListener(lambda button, event: self.events.append(event))
        self.button.addReleaseEvent(lambda button: self.events.append('click'))

    def look(self):
        step()
        return pixel(160, 190)

    def test_a_click_and_a_touch_dragged_out(self):
        touch(BEGAN, (200, 200))
        self.assertEqual(self.look(), GREEN)
        touch(ENDED, (200, 200))
        touch(BEGAN, (200, 200))
        touch(MOVED, (400, 200))
        self.assertEqual(self.look(), RED)
        touch(ENDED, (400, 200))
        self.assertEqual(self.events, [BEGAN, ENDED, 'click', BEGAN, MOVED, CANCELLED])

    def test_what_keeps_a_touch_from_it(self):
        self.button.Enabled = False
        tap(200, 200)
        self.assertEqual(self.look(), BLUE)
        self.button.Enabled = True
        panel = self.add(ui.LayoutColor(Color4B(0, 0, 0, 100)))
        tap(200, 200)
        self.assertEqual(self.events, [])
        panel.TouchEnabled = False
        tap(200, 200)
        self.assertEqual(self.events[-1], 'click')

    def test_the_hit_test_follows_transforms_and_clipping_parents(self):
        self.button.retain()
        self.addCleanup(self.button.release)
        self.button.removeFromParentAndCleanup(False)
        self.add(ui.Layout(), ContentSize=Size(300, 230), ClippingEnabled=True).addChild(self.button)
        self.button.Rotation = 90
        for point, hits in [((200, 160), True), ((160, 200), False), ((200, 240), False)]:
            del self.events[:]
            tap(*point)
            self.assertEqual(bool(self.events), hits, point)

    def test_a_callback_may_remove_its_button_in_mid_touch(self):
        self.button.addPushDownEvent(lambda button: button.removeFromParent())
        step()
        drag((200, 200), (205, 200), 2)
        self.assertEqual((self.button.x, self.events), (None, []))

    def test_title_size_and_clone(self):
        self.button.TitleText, self.button.Scale9Enabled, self.button.ContentSize = u'Go', True, Size(300, 90)
        self.button.CapInsets = Rect(10, 10, 80, 20)
        self.assertRaises(TypeError, setattr, self.button, 'TitleText', 5)
        copy = self.add(self.button.clone(), x=700)
        step()
        self.assertEqual((type(copy), copy.TitleText, wh(copy.ContentSize)), (ui.Button, 'Go', (300, 90)))
        self.assertPixel(845, 240, RED)

    def test_a_missing_picture_is_logged_and_leaves_it_usable(self):
        self.button.loadTextureNormal('absent.png')
        self.assertIn('absent.png', ''.join(self.take_log()))
        self.button.TitleText = 'Still here'
        tap(200, 200)
        self.assertEqual(self.events[-1], 'click')


class BarTest(harness.SceneTestCase):
    def test_dragging_a_slider(self):
        slider, heard = self.add(ui.Slider(), Position=Vec2(300, 200)), []
        slider.loadBarTexture(picture(RED, 200))
        slider.loadProgressBarTexture(picture(GREEN, 200))
        slider.loadSlidBallTextures(picture(BLUE, 10), '', '')
        slider.addEventListener(lambda sender: heard.append(sender.Percent))
        drag((220, 200), (350, 200), 2)
        step()
        self.assertEqual(heard[::2], [10, 75])
        self.assertEqual([pixel(x, 200) for x in (300, 350, 390)], [GREEN, BLUE, RED])
        slider.Percent = 42.9
        self.assertEqual((slider.Percent, len(heard)), (42, 3))

    def test_progress_actions_fill_a_loading_bar(self):
        bar = self.add(ui.LoadingBar(picture(GREEN)), Position=Vec2(50, 20))
        for start, make, middle, end in [(30, lambda: ProgressTo(1, 80), 55, 80), (100, lambda: ProgressTo(1, per=80), 40, 80),
                                         (5, lambda: ProgressFromTo(1, 100, 0), 50, 0)]:
            bar.Percent = start
            bar.runAction(make())
            step(1, 0.5)
            self.assertEqual((bar.Percent, pixel(middle - 2, 20), pixel(middle + 2, 20)), (middle, GREEN, BLACK))
            step(1, 0.5)
            self.assertEqual(bar.Percent, end)


class TouchLayerTest(harness.SceneTestCase):
    def test_what_it_hears(self):
        heard = []

        class Panel(ui.Layer):
            claims = None

            def onTouchBegan(self, finger):
                return self.claims

            def onTouchEnded(self, finger):
                heard.append('one')

            def onTouchesEnded(self, fingers):
                heard.append('all')

        panel = self.add(Panel())
        for changes, expected in [({}, ['one']), ({'claims': 1}, []), ({'claims': True, 'Touched': True}, ['one']),
                                  ({'Touched': 1}, []), ({'TouchMode': 0, 'Touched': True}, ['all'])]:
            for name, value in sorted(changes.items()):
                setattr(panel, name, value)
            tap(5, 5)
            self.assertEqual(heard, expected, changes)
            del heard[:]
        panel.Priority = 5.5
        self.assertEqual(self.take_log(), ['=================5'])
