"""The app package: the two archives, the game's assets and the manifests."""

import shutil

import archives
import assets
import manifests
from folders import replacing


def build(options):
    with replacing(options.output) as package:
        archives.build_scripts(options.python2, options.game / "scripts", package / "bin/game.ppk")
        shutil.copyfile(options.library, package / "bin/system.ppk")
        assets.build(options.game / "assets", package, options)
        manifests.write(package, options.version, options.address)
