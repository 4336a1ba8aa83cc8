"""Builds what a Kestar game ships: the app package and its updates."""

import argparse
import sys
from pathlib import Path

import app_package
import archives
import sheets
import texture_archives
import update_folder
from errors import PackageError


def parse_arguments():
    parser = argparse.ArgumentParser(prog="tools/package", description=__doc__)
    commands = parser.add_subparsers(required=True, metavar="COMMAND")
    keyed = argparse.ArgumentParser(add_help=False)
    keyed.add_argument("--texture-key", type=Path, metavar="FILE",
                       help="holds the 32 hexadecimal digits that texture archives are encrypted with")

    library = commands.add_parser("library", help="compile the interpreter's library into an archive")
    library.add_argument("--python2", type=Path, required=True, help="the CPython 2.7 that the game embeds")
    library.add_argument("--output", type=Path, required=True, metavar="FILE.ppk")
    library.set_defaults(run=lambda given: archives.build_library(given.python2, given.output))

    app = commands.add_parser("app", parents=[keyed], help="build the app package from a game's sources")
    app.add_argument("game", type=Path, help="the folder that holds scripts/ and assets/")
    app.add_argument("--python2", type=Path, required=True, help="the CPython 2.7 that the game embeds")
    app.add_argument("--library", type=Path, required=True, metavar="FILE.ppk", help="made by the command library")
    app.add_argument("--output", type=Path, required=True, metavar="DIR", help="replaced as a whole")
    app.add_argument("--version", required=True, metavar="X.Y.Z")
    app.add_argument("--address", required=True, metavar="URL", help="where the update folder is served")
    app.set_defaults(run=app_package.build)

    sheet = commands.add_parser("sheet", parents=[keyed], help="pack a folder of pictures into a sheet")
    sheet.add_argument("folder", type=Path)
    sheet.add_argument("--output", type=Path, required=True, metavar="NAME", help="gives NAME.plist and NAME.pvr.ccz")
    sheet.set_defaults(
        run=lambda given: sheets.pack(given.folder, given.output, texture_archives.read_key(given.texture_key)))

    update = commands.add_parser("update", help="add an app package's version to an update folder")
    update.add_argument("package", type=Path, help="made by the command app")
    update.add_argument("--output", type=Path, required=True, metavar="DIR")
    update.set_defaults(run=update_folder.build)
    return parser.parse_args()


def main():
    arguments = parse_arguments()
    try:
        arguments.run(arguments)
    except (PackageError, OSError) as error:
        sys.exit(f"package: {error}")


if __name__ == "__main__":
    main()
