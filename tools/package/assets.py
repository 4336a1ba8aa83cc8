"""Turns a game's assets/ folder into the files of its package. The suffix of a source says what becomes of it."""

import shutil

import fonts
import pictures
import tunes

# Suffix of a source file or folder -> rule(source, target, options), where target is the source's place in the
# package without that suffix. A file that has no rule is copied.
RULES = {
    ".font": fonts.copy_installed,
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
