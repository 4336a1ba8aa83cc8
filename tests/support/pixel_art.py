"""Small pictures written as text: one letter a pixel, rows from the top, blanks between rows."""
import struct

import testhost
from harness import step, write_png

COLORS = {'.': (0, 0, 0, 0), 'r': (255, 0, 0, 255), 'g': (0, 255, 0, 255), 'b': (0, 0, 255, 255),
          'y': (255, 255, 0, 255), 'c': (0, 255, 255, 255), 'm': (255, 0, 255, 255), 'w': (255, 255, 255, 255)}


def write_art(name, art):
    """Gives the new PNG file's path."""
    rows = art.split()
    return write_png(name, len(rows[0]), len(rows), lambda x, y: COLORS[rows[y][x]])


def read_art(width, height):
    """The bottom left corner of the frame as it is; '?' for a colour without a letter."""
    def letter(x, y):
        seen = struct.unpack('3Bx', testhost.read_pixels(x, y, 1, 1))
        near = (key for key, color in COLORS.items() if all(abs(a - b) < 16 for a, b in zip(seen, color)))
        return next(near, '?')

    return ' '.join(''.join(letter(x, y) for x in range(width)) for y in reversed(range(height)))


def assert_shows(test, art):
    """Draws a frame and compares its bottom left corner."""
    step()
    rows = art.split()
    test.assertEqual(read_art(len(rows[0]), len(rows)), ' '.join(rows))
