"""Screen files: JSON in the sources, the same document as CBOR in the package."""

import json

import cbor2

from errors import PackageError


def compile_screen(source, target, _options=None):
    """NAME.screen becomes NAME.cbor."""
    try:
        document = json.loads(source.read_bytes())
    except ValueError as error:
        raise PackageError(f"{source}: {error}") from error
    target.with_name(target.name + ".cbor").write_bytes(cbor2.dumps(document))
