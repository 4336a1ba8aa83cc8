"""Shared by the tests that run inside the library.

Points are in the frame's pixels with the origin bottom left, which is the design space unless a test changes the view.
The working directory is the test's own writable folder.
"""
import contextlib
import os
import struct
import time
import unittest
import zlib

import testhost
import vantor2d
from testhost import step

WIDTH, HEIGHT = 1136, 640
BEGAN, MOVED, ENDED, CANCELLED = range(4)
WRITABLE = os.getcwd()


def touch(phase, *points):
    """One event with a finger at each point; a finger's id is its place in the list."""
    testhost.touches(phase, [(finger, x, HEIGHT - y) for finger, (x, y) in enumerate(points)])


def tap(x, y):
    touch(BEGAN, (x, y))
    touch(ENDED, (x, y))


def drag(start, end, frames=10):
    """Presses, moves in a straight line over that many frames, and lets go."""
    touch(BEGAN, start)
    for frame in range(1, frames + 1):
        step()
        touch(MOVED, [a + (b - a) * frame / float(frames) for a, b in zip(start, end)])
    touch(ENDED, end)


def pixel(x, y):
    """The (r, g, b) of the frame drawn last."""
    return struct.unpack('4B', testhost.read_pixels(int(x), int(y), 1, 1))[:3]


def step_until(condition, seconds=30):
    """Runs frames while a worker or a peer does its part."""
    deadline = time.time() + seconds
    while not condition():
        assert time.time() < deadline, 'gave up waiting'
        step()
        time.sleep(0.002)


def write_file(name, data):
    path = os.path.join(WRITABLE, name)
    if not os.path.isdir(os.path.dirname(path)):
        os.makedirs(os.path.dirname(path))
    with open(path, 'wb') as output:
        output.write(data)
    return path


def write_png(name, width, height, color):
    """Gives the new file's path. The colour is (r, g, b, a), or a function of (x, y) with y from the top."""
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xffffffff)

    color_at = color if callable(color) else lambda x, y: color
    rows = ''.join('\0' + ''.join(struct.pack('4B', *color_at(x, y)) for x in range(width)) for y in range(height))
    return write_file(name, '\x89PNG\r\n\x1a\n' + chunk('IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)) +
                      chunk('IDAT', zlib.compress(rows)) + chunk('IEND', ''))


def xy(point):
    return point.x, point.y


def wh(size):
    return size.width, size.height


class TestCase(unittest.TestCase):
    """Fails when a callback prints a Python error that the test did not expect."""

    def setUp(self):
        testhost.take_log()
        self._log = []
        self.addCleanup(lambda: self.assertEqual(self.take_printed_errors(), ''))

    def take_log(self):
        """The log's entries since the last call, apart from printed Python errors."""
        self._log += testhost.take_log()
        entries = [entry for entry in self._log if not entry.startswith('[python-error]')]
        self._log = [entry for entry in self._log if entry.startswith('[python-error]')]
        return entries

    def take_printed_errors(self):
        entries = self.take_log()
        errors, self._log = self._log, entries
        return ''.join(entry[len('[python-error] >>> '):] for entry in errors)

    @contextlib.contextmanager
    def assertPrintsError(self, text):
        yield
        self.assertIn(text, self.take_printed_errors())

    def assertNear(self, actual, expected, tolerance=1e-3):
        """Numbers, or sequences of them."""
        pairs = zip(actual, expected) if isinstance(expected, (tuple, list)) else [(actual, expected)]
        if not pairs or not all(abs(a - b) <= tolerance for a, b in pairs):
            self.fail('%r is not within %r of %r' % (actual, tolerance, expected))

    def assertPixel(self, x, y, color, tolerance=2):
        self.assertNear(pixel(x, y), color, tolerance)


class SceneTestCase(TestCase):
    """Gives each test a new running scene, self.scene."""

    def setUp(self):
        TestCase.setUp(self)
        self.scene = vantor2d.Scene()
        if vantor2d.Director.getRunningScene() is None:
            vantor2d.Director.runWithScene(self.scene)
        else:
            vantor2d.Director.replaceScene(self.scene)
        step()

    def add(self, node, **properties):
        """Sets the node's properties and adds it to the scene."""
        for name, value in sorted(properties.items()):
            setattr(node, name, value)
        self.scene.addChild(node)
        return node
