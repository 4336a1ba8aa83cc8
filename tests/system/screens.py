"""A real window on an X server of the test's own, and the user in front of it."""

import os
import subprocess

from harness import PATIENCE, SystemTest


class WindowTest(SystemTest):
    def setUp(self):
        super().setUp()
        server = self.start("Xvfb", "-displayfd", "1", "-screen", "0", "1400x900x24", "-nolisten", "tcp", "-noreset")
        self.addCleanup(server.stop)
        server.wait_until(lambda: any(map(str.isdigit, server.lines)), "the display's number")
        self.display = ":" + next(filter(str.isdigit, server.lines))

    def open_window(self, *options):
        # SDL unloads the GL driver and D-Bus at its end, and what they kept would count as leaked.
        player = self.play(*options, DISPLAY=self.display, SDL_VIDEODRIVER="x11", ALSOFT_DRIVERS="null",
                           ASAN_OPTIONS="detect_leaks=0")
        self.window = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^kestar$").split()[0]
        return player

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *map(str, arguments)], env={**os.environ, "DISPLAY": self.display},
                              check=True, capture_output=True, text=True, timeout=PATIENCE).stdout

    def click(self, x, y):
        """In window pixels from the top left."""
        self.xdotool("windowfocus", self.window, "mousemove", "--window", self.window, x, y, "click", 1)
