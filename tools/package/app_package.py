"""The app package: the two archives and the game's assets."""

import shutil

import archives
import assets
from folders import replacing


def build(options):
    with replacing(options.output) as package:
        archives.build_scripts(options.python2, options.game / "scripts", package / "bin/game.ppk")
        shutil.copyfile(options.library, package / "bin/system.ppk")
        assets.build(options.game / "assets", package, options)
