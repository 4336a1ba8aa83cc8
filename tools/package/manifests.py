"""project.manifest and version.manifest (docs/formats.md)."""

import hashlib
import json
import re

from errors import PackageError

PROJECT = "project.manifest"
VERSION = "version.manifest"


def write(package, version, address):
    """Describes all files of the package as that version, to be found in the update folder at that address."""
    if not re.fullmatch(r"[0-9]+\.[0-9]+\.[0-9]+", version):
        raise PackageError(f"the version {version} is not three numbers with dots between them")
    if not re.match(r"https://|file:/|http://(localhost|127\.[0-9.]+|\[::1\])([:/]|$)", address):
        raise PackageError(f"the game would refuse the address {address}: use https")

    folder = address.rstrip("/") + "/"
    head = {"version": version, "versionUrl": folder + VERSION, "manifestUrl": folder + PROJECT}
    files = {path.relative_to(package).as_posix(): describe(path)
             for path in sorted(package.rglob("*"))
             if path.is_file() and path not in (package / PROJECT, package / VERSION)}
    # Each version has a folder of its own, so that no cache on the way can answer with an older file.
    _dump(package / PROJECT, {**head, "filesUrl": f"{folder}{version}/", "files": files})
    _dump(package / VERSION, head)


def read(folder):
    return json.loads((folder / PROJECT).read_bytes())


def describe(path):
    content = path.read_bytes()
    return {"size": len(content), "sha256": hashlib.sha256(content).hexdigest()}


def _dump(path, manifest):
    path.write_text(json.dumps(manifest, indent=2) + "\n")
