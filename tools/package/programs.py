"""Runs the programs that the package tool leans on."""

import subprocess

from errors import PackageError


def run(*command):
    """The program's standard output."""
    result = subprocess.run(command, capture_output=True, text=True, errors="replace")
    if result.returncode != 0:
        raise PackageError(result.stderr.strip() or f"{command[0]} ended with status {result.returncode}")
    return result.stdout
