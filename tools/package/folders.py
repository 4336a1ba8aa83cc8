"""Output folders that are whole or absent."""

import shutil
from contextlib import contextmanager

from errors import PackageError


@contextmanager
def replacing(output):
    """Gives an empty folder, which takes the place of output if the block succeeds."""
    output = output.resolve()
    if any(path.is_file() for path in output.rglob("*")) and not (output / "bin/game.ppk").exists():
        raise PackageError(f"{output} holds something other than an earlier result, and is not replaced")
    partial = output.with_name(output.name + ".partial")
    shutil.rmtree(partial, ignore_errors=True)
    partial.mkdir(parents=True)
    try:
        yield partial
        shutil.rmtree(output, ignore_errors=True)
        partial.rename(output)
    finally:
        shutil.rmtree(partial, ignore_errors=True)
