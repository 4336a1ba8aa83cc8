import gc

from harness import BEGAN, CANCELLED, ENDED, MOVED, SceneTestCase, drag, step, tap, wh, write_png, xy
from vantor2d import Color3B, Color4B, Rect, Size, Vec2, ui


class WidgetTest(SceneTestCase):
    def panel(self):
        return self.add(ui.LayoutColor(Color3B(255, 0, 0), Size(100, 100)))

    def test_four_registrations_share_a_listener_and_the_click_has_its_own(self):
        panel, heard = self.panel(), []
        panel.addReleaseEvent(lambda sender: heard.append('click'))
        panel.addTouchEventListener(lambda sender, event: heard.append(event))
        tap(50, 50)
        drag((50, 50), (300, 50), 1)
        self.assertEqual(heard, [BEGAN, ENDED, 'click', BEGAN, MOVED, CANCELLED])

        for register in panel.addPushDownEvent, panel.addMoveEvent, panel.addCancelEvent:
            del heard[:]
            register(heard.append)
            drag((50, 50), (300, 50), 1)
            self.assertEqual(heard, [panel])

    def test_the_listener_of_a_clone_keeps_its_self_and_may_remove_it(self):
        self.add(self.panel().clone(), x=200).addReleaseEvent(lambda sender: sender.removeFromParent())
        step()
        gc.collect()
        tap(250, 50)
        self.assertEqual(self.scene.ChildrenCount, 1)

    def test_a_coloured_panel_fills_the_window_and_takes_a_gradient(self):
        self.assertFalse(ui.LayoutColor().TouchEnabled)
        panel = self.add(ui.LayoutColor(Color4B(255, 0, 0, 128), 'no size'))
        step()
        self.assertPixel(1130, 630, (128, 0, 0))
        panel.BackGroundColorType = 2
        panel.BackGroundColor = Color3B(0, 255, 0), Color3B(0, 0, 255)
        panel.BackGroundColorOpacity = 511, 20
        step()
        self.assertPixel(5, 639, (0, 255, 0))
        self.assertPixel(5, 0, (0, 0, 255))

    def test_a_layout_lines_up_its_widgets_and_shares_follow_its_size(self):
        layout = self.add(ui.Layout(), ContentSize=Size(200, 100))
        first, second = [ui.LayoutColor(Color3B(), Size(30, 20)) for _ in range(2)]
        first.SizeType, first.SizePercent = 1, Vec2(0.25, 0.5)
        layout.addChild(first)
        layout.addChild(second)
        for kind, size, share, place in [(1, (200, 100), (50, 50), (0, 30)), (2, (200, 100), (50, 50), (50, 80)),
                                         (2, (400, 60), (100, 30), (100, 40))]:
            layout.LayoutType, layout.ContentSize = kind, Size(*size)
            step()
            self.assertEqual((wh(first.ContentSize), xy(second.Position)), (share, place))

    def test_an_image_view_shows_part_of_its_picture(self):
        picture = write_png('halves.png', 20, 10, lambda x, y: (255, 0, 0, 255) if x < 10 else (0, 255, 0, 255))
        view = self.add(ui.ImageView(picture), Position=Vec2(50, 50), TextureRect=Rect(10, 0, 10, 10))
        step()
        self.assertEqual(wh(view.ContentSize), (10, 10))
        self.assertPixel(48, 50, (0, 255, 0))
