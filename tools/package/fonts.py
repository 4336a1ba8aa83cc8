"""NAME.ttf.font names an installed font, such as "DejaVu Sans:bold", which is copied as NAME.ttf."""

import shutil

import programs
from errors import PackageError


def copy_installed(source, target, _options):
    pattern = source.read_text().strip()
    families, path = programs.run("fc-match", "--format", "%{family}\n%{file}", pattern).split("\n")
    # fontconfig always answers, if need be with another font.
    if pattern.split(":")[0] not in families.split(","):
        raise PackageError(f"{source}: the font {pattern} is not installed")
    shutil.copyfile(path, target)
