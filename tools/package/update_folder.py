"""The update folder: an app package laid out for any static web server."""

import shutil

import manifests
from errors import PackageError


def build(options):
    """Adds the package's version to the folder. The manifests change last, so the folder may be served meanwhile."""
    manifest = manifests.read(options.package)
    for name, entry in manifest["files"].items():
        if manifests.describe(options.package / name) != entry:
            raise PackageError(f"{name} has changed since the package was built")
    for name in manifest["files"]:
        _publish(options.package / name, options.output / manifest["version"] / name)
    for name in (manifests.PROJECT, manifests.VERSION):
        _publish(options.package / name, options.output / name)


def _publish(source, target):
    target.parent.mkdir(parents=True, exist_ok=True)
    partial = target.with_name(target.name + ".partial")
    shutil.copyfile(source, partial)
    partial.replace(target)
