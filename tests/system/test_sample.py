"""The sample game plays itself through in the real player: the whole system in one run."""

import sys

from PIL import Image

from harness import BUILD, PLAYER, TOOL, SystemTest

SERVER = TOOL.parents[1] / "sample/server.py"


class SampleTest(SystemTest):
    def play_through(self, *before):
        player = self.start(*before, PLAYER, "--package", BUILD / "package", "--writable", self.writable, "--headless",
                            "--fixed-step", "--frames", 5000, KESTAR_SAMPLE_SCREENSHOTS=str(self.folder)).finish()
        self.assertNotRegex(player.log, "python-error|Error|Refused|Cannot|does not")
        return player.printed

    def test_with_the_server_and_then_without(self):
        self.assertEqual(self.play_through(sys.executable, SERVER), [
            "news: News from the server: slimes have taken the glade!",
            "verdict: The bards sing of Ada O'Hara, verse 1.",
            "played through: Ada O'Hara has 1"])
        for name in "1-title", "2-heroes", "3-battle", "4-victory":
            with Image.open(self.folder / f"{name}.png") as picture:
                self.assertIsNone(picture.getcolors(500), f"{name} is nearly blank")

        self.assertEqual(self.play_through(),
                         ["news: Playing offline", "verdict: That makes 2.", "played through: Ada O'Hara has 2"])
        self.assertNotIn(b"Hara", (self.writable / "save.db").read_bytes())
