"""The player's window under a real X server, with a real pointer and keyboard."""

from PIL import Image

from screens import WindowTest

LISTENING_GAME = """
    from vantor2d import Color4B, Director, Scene
    from vantor2d.vx import LayerColor

    class Surface(LayerColor):
        def onEnter(self):
            print "ready"

        def onTouchesBegan(self, touches):
            print "began %.0f %.0f" % (touches[0].Location.x, touches[0].Location.y)

        def onTouchesEnded(self, touches):
            print "ended %.0f %.0f" % (touches[0].Location.x, touches[0].Location.y)

        def onKeyPressed(self, key):
            print "key %d" % key
            if key == 27:
                Director.end()

    def __GameMain__():
        surface = Surface(Color4B(0, 90, 200, 255))
        surface.KeypadEnabled = True
        scene = Scene()
        scene.addChild(surface)
        Director.replaceScene(scene)
"""

FORM_GAME = """
    from vantor2d import Director, Scene, Vec2, ui

    class Form(Scene):
        def onEnter(self):
            print "ready"

    def __GameMain__():
        field = ui.TextField()
        field.PlaceHolder = "Your name, please"
        field.x, field.y = 300, 500
        field.addEventListener(lambda sender, event: report("field %d" % event))
        button = ui.Button("ui/public/Btn_5.png", ui.PLIST)
        button.x, button.y = 700, 200
        button.addReleaseEvent(lambda sender: report("hello " + field.Text))
        form = Form()
        form.addChild(field)
        form.addChild(button)
        Director.replaceScene(form)

    def report(text):
        print text
"""


class InputTest(WindowTest):
    def test_the_pointer_and_keys_reach_the_script_after_a_resize(self):
        self.make_package(LISTENING_GAME)
        player = self.open_window("--screenshot", self.folder / "last.png")
        player.wait_for("ready")
        self.click(100, 40)
        player.wait_for("ended")

        # Half the design size, between bars of 40 pixels.
        self.xdotool("windowsize", "--sync", self.window, 568, 400)
        self.xdotool("mousemove", "--window", self.window, 100, 60, "mousedown", 1,
                     "mousemove", "--window", self.window, 300, 200, "mouseup", 1, "click", 3)
        self.xdotool("key", "a", "Left", "F2", "Escape")
        self.assertEqual(player.finish().printed, ["ready", "began 100 600", "ended 100 600", "began 200 600",
                                                   "ended 600 320", "key 97", "key 256", "key 302", "key 27"])
        with Image.open(self.folder / "last.png") as picture:
            self.assertEqual(picture.getpixel((50, 200)), (0, 90, 200))

    def test_typing_into_a_field_and_pressing_a_button(self):
        self.make_package(FORM_GAME)
        player = self.open_window()
        player.wait_for("ready")
        self.click(300, 140)
        player.wait_for("field 0")
        self.xdotool("type", "Adx")
        self.xdotool("key", "BackSpace", "a")
        self.click(700, 440)
        player.wait_for("hello")
        self.assertIn("hello Ada", player.stop().printed)

    def test_a_start_that_raises_is_told_at_once_and_leaves_the_window_open(self):
        self.make_package("""
            def __GameMain__():
                raise KeyError('level')
        """)
        player = self.open_window()
        told = "kestar: the game did not start: KeyError: 'level' ("
        player.wait_for(told)
        self.xdotool("search", "--onlyvisible", "--name", "^kestar$")
        self.assertEqual(player.terminate(), 1)
        self.assertTrue(player.lines[-1].startswith(told), player.log)
        self.assertEqual(player.log.count(told), 2, player.log)
