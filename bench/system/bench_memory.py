"""The resident memory of the sample at its title screen, over that of the bare OpenGL ES loop."""

import os
import re
import subprocess
import tempfile
import time
from pathlib import Path

import measure

BUILD = Path(os.environ["KESTAR_BUILD"])


def mebibytes(command, ready, seconds_more):
    with subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True) as process:
        next(line for line in process.stdout if ready in line)
        time.sleep(seconds_more)
        status = Path(f"/proc/{process.pid}/status").read_text()
        process.kill()
    return int(re.search(r"VmRSS:\s*(\d+)", status)[1]) / 1024


with tempfile.TemporaryDirectory() as writable:
    sample = mebibytes([BUILD / "kestar", "--headless", "--writable", writable], "game.ppk", 3)
bare = mebibytes([BUILD / "bare_loop"], "drawn", 0)
measure.report(f"the sample's memory ({sample:.0f} MiB) over the bare loop's ({bare:.0f} MiB)", sample - bare, "MiB", 40)
