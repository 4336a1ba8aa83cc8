"""Turns a game's assets/ folder into the files of its package. The suffix of a source says what becomes of it."""

import shutil
import tempfile
from pathlib import Path

import fonts
import pictures
import screens
import sheets
import texture_archives
import tunes


def _pack_sheet(source, target, options):
    """NAME.sheet is a folder of pictures, or of their sources."""
    with tempfile.TemporaryDirectory() as folder:
        build(source, Path(folder), options)
        sheets.pack(Path(folder), target, texture_archives.read_key(options.texture_key))


# Suffix of a source file or folder -> rule(source, target, options), where target is the source's place in the
# package without that suffix. A file that has no rule is copied.
RULES = {
    ".font": fonts.copy_installed,
    ".screen": screens.compile_screen,
    ".sheet": _pack_sheet,
    ".svg": pictures.render,
    ".tune": tunes.play,
}


def build(sources, package, options):
    package.mkdir(exist_ok=True)
    for source in sorted(sources.glob("[!.]*")):
        target = package / source.name
        if source.suffix in RULES:
            RULES[source.suffix](source, target.with_suffix(""), options)
        elif source.is_dir():
            build(source, target, options)
        else:
            shutil.copyfile(source, target)
