"""The two archives of compiled Python 2.7 modules: bin/system.ppk and bin/game.ppk."""

from pathlib import Path

import programs

COMPILER = Path(__file__).with_name("compile_python2.py")

# Test suites, desktop toolkits and installers are of no use to a game; _sysconfigdata names the build machine's paths.
LEFT_OUT_OF_LIBRARY = {
    "test", "tests", "lib-tk", "idlelib", "lib2to3", "distutils", "ensurepip", "site-packages", "pydoc_data",
    "config", "plat-linux2", "bsddb", "curses", "_sysconfigdata.py",
}


def build_library(python2, output):
    root = Path(_run(python2, "-c", "import os; print os.path.dirname(os.__file__)").strip())
    modules = [module for module in _modules(root) if LEFT_OUT_OF_LIBRARY.isdisjoint(module.parts)]
    _compile(python2, root, modules, output)


def build_scripts(python2, root, output):
    _compile(python2, root, _modules(root), output)


def _modules(root):
    return sorted(source.relative_to(root) for source in root.rglob("*.py"))


def _compile(python2, root, modules, output):
    output.parent.mkdir(parents=True, exist_ok=True)
    partial = output.with_name(output.name + ".partial")
    try:
        _run(python2, COMPILER, root, partial, *modules)
        partial.replace(output)
    finally:
        partial.unlink(missing_ok=True)


def _run(python2, *arguments):
    return programs.run(python2, "-B", "-E", "-S", *arguments)
