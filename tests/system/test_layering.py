"""Each folder of src/ includes only what its CMakeLists.txt says stands below it."""
import functools
import pathlib
import re
import unittest

SOURCES = pathlib.Path(__file__).resolve().parents[2] / 'src'


@functools.cache
def folders_below(folder):
    """A cycle among the folders ends in a RecursionError."""
    uses = re.search(r'\bUSES\s+([a-z/\s]+)', (SOURCES / folder / 'CMakeLists.txt').read_text())
    return {below for used in (uses[1].split() if uses else []) for below in {used} | folders_below(used)}


def includes():
    for path in sorted(SOURCES.rglob('*')):
        if path.suffix in ('.h', '.cpp'):
            for header in re.findall(r'^#include ["<](.+)[">]', path.read_text(), re.MULTILINE):
                yield str(path.parent.relative_to(SOURCES)), path.name, header


class LayeringTest(unittest.TestCase):
    def test_folders_include_only_those_below(self):
        breaches = [(folder, name, header) for folder, name, header in includes()
                    if (SOURCES / header).exists() and not folder.startswith('desktop')
                    and header.rpartition('/')[0] not in folders_below(folder) | {folder}]
        self.assertEqual(breaches, [])

    def test_opengl_and_python_each_enter_in_one_place(self):
        for pattern, home in [(r'GLES2/|.*/OpenGL\.h', 'engine/render'), (r'Python\.h', 'host/binding')]:
            users = {folder for folder, _, header in includes() if re.match(pattern, header)}
            self.assertEqual(users - {'desktop'}, {home})
        self.assertEqual({folder for folder, _, header in includes()
                          if folder.startswith('engine') and header.startswith('host/')}, set())
