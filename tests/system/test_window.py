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
