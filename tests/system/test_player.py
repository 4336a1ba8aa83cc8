"""The desktop player without a display: its options, its frames and its exits."""

import shutil

from PIL import Image

from harness import BUILD, NO_DRAWING, PLAYER, SystemTest, zipped

GAME = """
    from vantor2d import Color4B, Director, Layer, Scene
    from vantor2d.vx import LayerColor

    class Stage(Scene):
        def update(self, seconds):
            print "frame %d worth %.4f" % (Director.getTotalFrames(), seconds)

    def __GameMain__():
        stage = Stage()
        stage.addChild(LayerColor(Color4B(200, 40, 0, 255), 1136, 100))
        stage.scheduleUpdate(0)
        Director.replaceScene(stage)
"""


class PlayerTest(SystemTest):
    def test_bad_options_get_one_line_and_status_2(self):
        self.package.mkdir()
        cases = [["--frames", "many"], ["--frames", "-1"], ["--unknown"], ["--package", self.folder / "none"],
                 ["--writable", self.package], ["--writable", "/dev/null/folder"]]
        for options in cases:
            with self.subTest(options):
                player = self.play("--headless", *options)
                self.assertEqual((player.wait(), len(player.lines)), (2, 1), player.log)

    def test_the_defaults_are_the_sample_and_the_data_folder(self):
        player = self.start(PLAYER, "--headless", "--fixed-step", XDG_DATA_HOME=str(self.folder), **NO_DRAWING)
        player.wait_for(str(self.folder / "kestar/bin/game.ppk"))
        self.assertNotIn("Error", player.stop().log)
        self.assertEqual((self.folder / "kestar/bin/game.ppk").read_bytes(), (BUILD / "package/bin/game.ppk").read_bytes())

    def test_fixed_steps_and_the_last_frame_as_a_screenshot(self):
        self.make_package(GAME)
        player = self.play("--headless", "--fixed-step", "--screenshot", self.folder / "last.png")
        player.wait_for("worth 0.0167", times=3)
        player.stop()
        with Image.open(self.folder / "last.png") as picture:
            self.assertEqual(picture.size, (1136, 640))
            self.assertEqual([picture.getpixel((9, y)) for y in (539, 540)], [(0, 0, 0), (200, 40, 0)])

    def test_frames_count_from_launch_as_the_help_says(self):
        self.make_package(GAME)
        self.assertIn("counted from launch: the update check runs before the game", self.play("--help").finish().log)
        # The update check takes as many frames as its work takes time, so give it plenty.
        printed = self.play("--headless", "--fixed-step", "--frames", 3000, **NO_DRAWING).finish().printed
        frames = [int(line.split()[1]) for line in printed if line.startswith("frame ")]
        self.assertTrue(frames and frames[0] > 1, printed[:5])
        self.assertEqual((frames[-1], len(frames)), (2999, 3000 - frames[0]))

    def test_a_screenshot_that_cannot_be_saved_is_a_failure(self):
        self.make_package(GAME)
        self.assertEqual(self.play("--headless", "--frames", 1, "--screenshot", self.folder / "no/x.png").wait(), 1)

    def test_a_package_without_art_or_manifest_does_not_crash(self):
        self.package.mkdir()
        player = self.play("--headless", "--fixed-step", **NO_DRAWING)
        player.wait_for("error_code=0:update fail,exit game!")
        player.stop()

    def test_a_start_that_raises_ends_the_run_and_says_what_and_where(self):
        archive = "/bin/game.ppk/"
        for scripts, last_line in [
                ({"game.py": "def helper():\n    return nope\n\ndef __GameMain__():\n    helper()\n"},
                 "NameError: global name 'nope' is not defined (%sgame.py, line 2)" % archive),
                ({"game.py": "import rules\n\ndef __GameMain__(): pass\n", "rules.py": "\n\n1 / 0\n"},
                 "ZeroDivisionError: integer division or modulo by zero (%srules.py, line 3)" % archive),
                ({"game.py": "def __GameMain__():\n    if True\n"},
                 "SyntaxError: invalid syntax (%sgame.py, line 2)" % archive),
                ({"game.py": "class Lost(Exception): pass\ndef __GameMain__():\n    raise Lost\n"},
                 "Lost (%sgame.py, line 3)" % archive),
                ({"game.py": "def __GameMain__():\n    raise ValueError('two\\nlines\\r')\n"},
                 "ValueError: two\\nlines\\r (%sgame.py, line 2)" % archive),
                ({"game.py": "__GameMain__ = 5\n"}, "the module game has no __GameMain__"),
                ({"other.py": ""}, "ImportError: No module named game")]:
            with self.subTest(last_line):
                shutil.rmtree(self.writable, ignore_errors=True)
                self.make_package("", files={"bin/game.ppk": zipped(scripts)})
                player = self.play("--headless", "--fixed-step", **NO_DRAWING)
                self.assertEqual(player.wait(), 1, player.log)
                self.assertEqual(player.lines[-1].replace(str(self.writable), ""),
                                 "kestar: the game did not start: " + last_line)
