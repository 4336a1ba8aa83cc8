"""tools/package from the command line, as docs/shipping.md has it."""

import os
import sys

from harness import BUILD, NO_DRAWING, TOOL, SystemTest, write_files

GAME = """from vantor2d import Director
from story import title

def __GameMain__():
    print title.TEXT
    Director.end()
"""


class PackageToolTest(SystemTest):
    def setUp(self):
        super().setUp()
        self.game = self.folder / "game"
        self.updates = self.folder / "the updates"
        write_files(self.game, {"scripts/game.py": GAME, "scripts/story/__init__.py": "",
                                "scripts/story/title.py": "TEXT = 'first'"})

    def tool(self, *arguments):
        return self.start(sys.executable, "-B", TOOL, *arguments)

    def build(self, output, version="1.0.0", address=None):
        return self.tool("app", self.game, "--python2", os.environ["KESTAR_PYTHON2"], "--library",
                         BUILD / "package/bin/system.ppk", "--version", version, "--output", output,
                         "--address", address or self.updates.as_uri())

    def test_a_release_and_its_update(self):
        self.build(self.package).finish()
        write_files(self.game, {"scripts/story/title.py": "TEXT = 'second'"})
        self.build(self.folder / "next", "1.0.1").finish()
        self.tool("update", self.folder / "next", "--output", self.updates).finish()
        self.assertEqual(self.play("--headless", "--fixed-step", **NO_DRAWING).finish().printed, ["second"])

    def test_unchanged_sources_give_an_unchanged_package_wherever_they_lie(self):
        self.build(self.package).finish()
        self.game = self.game.rename(self.folder / "moved")
        os.utime(self.game / "scripts/game.py", (1e9, 1e9))
        self.build(self.folder / "again").finish()
        self.assertEqual((self.package / "project.manifest").read_text(),
                         (self.folder / "again/project.manifest").read_text())

    def test_a_mistake_gets_one_line_and_spoils_nothing(self):
        self.build(self.package).finish()
        before = sorted(self.folder.rglob("*"))

        def assert_refused(process, reason):
            self.assertEqual((process.wait(), len(process.lines)), (1, 1), process.log)
            self.assertIn(reason, process.log)
            self.assertEqual(sorted(self.folder.rglob("*")), before)

        assert_refused(self.build(self.package, version="1.0"), "three numbers")
        assert_refused(self.build(self.package, address="http://127.0.0.1.example.com/"), "https")
        assert_refused(self.build(self.game), "not replaced")
        write_files(self.game, {"scripts/story/title.py": "\nTEXT = ("})
        assert_refused(self.build(self.package), "story/title.py:2")
        write_files(self.package, {"bin/game.ppk": "edited"})
        assert_refused(self.tool("update", self.package, "--output", self.updates), "bin/game.ppk")
