"""What the black-box tests share: packages made on the spot, and processes whose log can be waited for."""

import io
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import threading
import unittest
import zipfile
from pathlib import Path

TOOL = Path(__file__).resolve().parents[2] / "tools/package"
sys.path.append(str(TOOL))

import manifests

BUILD = Path(os.environ["KESTAR_BUILD_DIR"])
PLAYER = BUILD / "kestar"
PATIENCE = 120  # Seconds. Only a test that fails waits this long.

SANITIZER_RUNTIME = os.environ.get("KESTAR_SANITIZER_RUNTIME", "")
# For runs whose pixels nobody looks at. The driver that draws nothing leaks, so the sanitizer gets the real one.
NO_DRAWING = {} if SANITIZER_RUNTIME else {"GALLIUM_NOOP": "1"}


def preloading(*libraries):
    return {"LD_PRELOAD": " ".join([SANITIZER_RUNTIME, *map(str, libraries)]).strip()}


def zipped(members):
    content = io.BytesIO()
    with zipfile.ZipFile(content, "w") as archive:
        for name, text in members.items():
            archive.writestr(zipfile.ZipInfo(name), text)
    return content.getvalue()


def game_archive(script):
    return zipped({"game.py": textwrap.dedent(script)})


def write_files(folder, files):
    for name, content in files.items():
        (folder / name).parent.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(content if isinstance(content, bytes) else content.encode())


class Process:
    """A running program and the lines that it has written so far."""

    def __init__(self, command, environment):
        self.lines = []
        self._ended = False
        self._changed = threading.Condition()
        self._process = subprocess.Popen(command, env={**os.environ, **environment}, stdout=subprocess.PIPE,
                                         stderr=subprocess.STDOUT, encoding="utf-8", errors="replace")
        self._reader = threading.Thread(target=self._read)
        self._reader.start()

    @property
    def log(self):
        return "\n".join(self.lines)

    @property
    def printed(self):
        """What the scripts have printed."""
        return [line.split(" >>> ", 1)[1] for line in self.lines if "[python] >>> " in line][1:]

    def wait_until(self, condition, what):
        with self._changed:
            self._changed.wait_for(lambda: self._ended or condition(), PATIENCE)
        assert condition(), f"waited in vain for {what} in:\n{self.log}"

    def wait_for(self, text, times=1):
        self.wait_until(lambda: self.log.count(text) >= times, repr(text))

    def wait(self, patience=PATIENCE):
        try:
            status = self._process.wait(patience)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the process does not end:\n{self.log}") from None
        self._reader.join()
        return status

    def finish(self):
        """Waits for a clean exit."""
        status = self.wait()
        assert status == 0, f"exit status {status}:\n{self.log}"
        return self

    def stop(self):
        self._process.terminate()
        return self.finish()

    def terminate(self):
        """Asks it to end, and gives its exit status."""
        self._process.terminate()
        return self.wait()

    def kill(self):
        self._process.kill()
        self.wait()

    def _read(self):
        with self._process.stdout as output:
            for line in output:
                with self._changed:
                    self.lines.append(line.rstrip("\n"))
                    self._changed.notify_all()
        with self._changed:
            self._ended = True
            self._changed.notify_all()


class SystemTest(unittest.TestCase):
    def setUp(self):
        self.folder = Path(self.enterContext(tempfile.TemporaryDirectory(prefix="kestar-")))
        self.package = self.folder / "package"
        self.writable = self.folder / "writable"

    def make_package(self, script, files=None, version="1.0.0", address=None, folder=None):
        """The sample's package with another game in it. Without an address it is its own update folder."""
        folder = folder or self.package
        shutil.copytree(BUILD / "package", folder, dirs_exist_ok=True)
        write_files(folder, {"bin/game.ppk": game_archive(script), **(files or {})})
        manifests.write(folder, version, address or folder.as_uri())
        return folder

    def start(self, *command, **environment):
        process = Process([str(part) for part in command], environment)
        self.addCleanup(process.kill)
        return process

    def play(self, *options, **environment):
        return self.start(PLAYER, "--package", self.package, "--writable", self.writable, *options, **environment)
