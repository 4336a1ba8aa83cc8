"""The build's secrets: a value of the wrong shape stops the configure step."""

import json
import os
import subprocess
import unittest
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
SAMPLES = json.loads((SOURCE / "CMakePresets.json").read_text())["configurePresets"][0]["cacheVariables"]


def configure(**settings):
    """Runs the configure step's check of the secrets: the presets' samples, with the given changes."""
    definitions = [f"-D{name}={value}" for name, value in {**SAMPLES, **settings}.items()]
    return subprocess.run([os.environ["KESTAR_CMAKE"], *definitions, "-P", SOURCE / "cmake/SettingsCheck.cmake"],
                          capture_output=True, text=True)


class BuildSettings(unittest.TestCase):
    def test_the_database_passphrase_is_seven_ascii_characters(self):
        cases = [(SAMPLES["KESTAR_DATABASE_PASSPHRASE"], ""), ('a b;c"d', ""), ("", "is not set"),
                 ("sample", "7 characters long, not 6"), ("sample!!", "not 8"),
                 ("sample-passphrase-do-not-ship", "not 29"), ("\u00e4-sampl", "must be ASCII")]
        for passphrase, refusal in cases:
            with self.subTest(passphrase):
                checked = configure(KESTAR_DATABASE_PASSPHRASE=passphrase)
                self.assertEqual(checked.returncode != 0, bool(refusal), checked.stderr)
                self.assertIn(refusal, " ".join(checked.stderr.split()))
