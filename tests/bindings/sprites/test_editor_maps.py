"""The map editor's example maps, drawn by the engine and by the editor's own renderer, look the same."""
import os
import re
import shutil
import struct
import subprocess
import unittest
import zlib

import harness
import testhost
from harness import HEIGHT, WIDTH, step
from vantor2d import Vec2, vx



def find_program(name):
    folders = os.environ.get('PATH', '').split(os.pathsep)
    return next((os.path.join(folder, name) for folder in folders if os.access(os.path.join(folder, name), os.X_OK)),
                None)


RASTERIZER = find_program('tmxrasterizer')
DIFF = os.path.join(testhost.support_dir, 'picture_diff.py')
MOST_DIFFERENT = 0.01  # of the pixels that either draws


def installed_examples():
    """The folder in which the editor's package puts its examples, or None."""
    try:
        files = subprocess.check_output(['dpkg-query', '-L', 'tiled'], stderr=open(os.devnull, 'w')).split('\n')
    except (OSError, subprocess.CalledProcessError):
        return None
    return next((name for name in files if name.endswith('/examples') and os.path.isdir(name)), None)


EXAMPLES = installed_examples()


def copy_examples(folder):
    """The maps, with what they refer to unpacked beside them, as the engine takes neither gzipped."""
    shutil.copytree(EXAMPLES, folder)
    maps = []
    for root, _, names in sorted(os.walk(folder)):
        for name in sorted(names):
            path = os.path.join(root, name)
            if name.endswith('.gz'):
                with open(path, 'rb') as packed, open(path[:-3], 'wb') as unpacked:
                    unpacked.write(zlib.decompress(packed.read(), 16 + zlib.MAX_WBITS))
                path = path[:-3]
            if path.endswith('.tmx'):
                maps.append(path)
    return maps


def png_size(path):
    with open(path, 'rb') as source:
        return struct.unpack('>II', source.read(24)[16:])


def object_groups(path):
    """The names of its object groups, which the engine leaves to the game to draw."""
    with open(path) as source:
        return sorted(set(re.findall(r'<objectgroup[^>]*?name="([^"]*)"', source.read())))


@unittest.skipUnless(RASTERIZER and EXAMPLES, 'the map editor (Debian package tiled) is not installed')
class EditorMapTest(harness.SceneTestCase):
    def rasterize(self, path, picture):
        hidden = sum((['--hide-layer', name] for name in object_groups(path)), [])
        environment = dict(os.environ, QT_QPA_PLATFORM='offscreen', XDG_RUNTIME_DIR=harness.WRITABLE)
        subprocess.check_call([RASTERIZER] + hidden + [path, picture], env=environment)
        return png_size(picture)

    def draw(self, path, width, height):
        """The map's RGBA rows from the bottom, read a view at a time."""
        self.scene.removeAllChildren()
        tile_map = self.add(vx.TMXTiledMap(path))
        rows = [[] for _ in range(height)]
        for bottom in range(0, height, HEIGHT):
            for left in range(0, width, WIDTH):
                tile_map.Position = Vec2(-left, -bottom)
                step()
                wide, high = min(WIDTH, width - left), min(HEIGHT, height - bottom)
                band = testhost.read_pixels(0, 0, wide, high)
                for row in range(high):
                    rows[bottom + row].append(band[row * wide * 4:(row + 1) * wide * 4])
        return ''.join(''.join(row) for row in rows)

    def compare(self, path):
        name = os.path.relpath(path, harness.WRITABLE).replace('/', '_')
        theirs = os.path.join(harness.WRITABLE, name + '.theirs.png')
        width, height = self.rasterize(path, theirs)
        ours = harness.write_file(name + '.ours.rgba', self.draw(path, width, height))
        output = subprocess.check_output([testhost.python3, '-B', DIFF, ours, str(width), str(height), theirs,
                                          os.path.join(harness.WRITABLE, name + '.diff.png')])
        drawn, different = map(int, output.split())
        return drawn, different

    def assertLooksTheSame(self, path):
        drawn, different = self.compare(path)
        self.assertLessEqual(different, MOST_DIFFERENT * drawn, '%s: %d of %d pixels differ' % (path, different, drawn))
        return drawn

    def test_every_example_looks_as_the_editor_draws_it(self):
        maps = copy_examples(os.path.join(harness.WRITABLE, 'examples'))
        self.assertGreaterEqual(len(maps), 10)
        drawn = {os.path.basename(path): self.assertLooksTheSame(path) for path in maps}
        self.assertEqual(self.take_log(), [])
        # Those that were once refused or drawn wrongly, and the smallest.
        for name in ['sewers.tmx', 'isometric_staggered_grass_and_water.tmx', 'test_hexagonal_tile_60x60x30.tmx',
                     'rule_009.tmx']:
            self.assertGreater(drawn[name], 1000, name)

    def test_maps_of_our_own_packed_with_zstd(self):
        zstd = find_program('zstd')
        if not zstd:
            self.skipTest('zstd is not installed')
        colors = [(200, 40, 40), (40, 200, 40), (40, 40, 200), (220, 220, 60)]
        # A white mark in each quarter's top left shows how a tile is flipped and turned.
        harness.write_png('own/quarters.png', 32, 32, lambda x, y: (255, 255, 255, 255) if x % 16 < 5 and y % 16 < 3
                          else colors[x // 16 + y // 16 * 2] + (255,))
        harness.write_png('own/keyed.png', 16, 16, lambda x, y: ((255, 0, 255) if (x + y) % 5 else (0, 160, 160)) +
                          (255,))

        def pack(cells):
            process = subprocess.Popen([zstd, '-q', '-c'], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            return process.communicate(struct.pack('<%dI' % len(cells), *cells))[0].encode('base64').replace('\n', '')

        def packed(cells):
            return '<data encoding="base64" compression="zstd">%s</data>' % pack(cells)

        flips = [0, 1 << 31, 1 << 30, 1 << 29, 5 << 29, 3 << 29, 7 << 29, 6 << 29]
        ground = [1 | flips[(x * 3 + y) % 8] for y in range(6) for x in range(10)]
        keyed = [2 * ((x + y) % 3 == 0) for y in range(6) for x in range(10)]
        harness.write_file('own/packed.tmx', '''<map orientation="orthogonal" width="10" height="6"
            tilewidth="16" tileheight="16"><tileset firstgid="1" tilewidth="32" tileheight="32">
              <image source="quarters.png" width="32" height="32"/></tileset>
            <tileset firstgid="2" tilewidth="16" tileheight="16">
              <image source="keyed.png" trans="ff00ff" width="16" height="16"/></tileset>
            <layer name="ground" width="10" height="6">%s</layer>
            <layer name="keyed" width="10" height="6" opacity="0.5">%s</layer></map>''' % (packed(ground), packed(keyed)))
        self.assertGreater(self.assertLooksTheSame(os.path.join(harness.WRITABLE, 'own/packed.tmx')), 10000)

        # Without bounds, in chunks as the editor writes them, some at negative places, with every flip and turn.
        turns = flips + [1 << 28, 3 << 28, 9 << 28, 15 << 28]

        def chunk(x, y, seed):
            cells = [(1 + (i + seed) % 4) | turns[(i * 5 + seed) % len(turns)] if (i // 16 + i + seed) % 5 < 2 else 0
                     for i in range(256)]
            return '<chunk x="%d" y="%d" width="16" height="16">%s</chunk>' % (x, y, pack(cells))

        harness.write_file('own/hexagonal.tmx', '''<map orientation="hexagonal" staggeraxis="y" staggerindex="odd"
            hexsidelength="8" infinite="1" width="4" height="4" tilewidth="16" tileheight="16">
            <tileset firstgid="1" tilewidth="16" tileheight="16"><image source="quarters.png" width="32" height="32"/>
            </tileset><layer name="ground"><data encoding="base64" compression="zstd">%s</data></layer></map>''' %
                           ''.join(chunk(x, y, seed) for seed, (x, y) in enumerate([(-16, -16), (16, 0), (0, 16)])))
        self.assertGreater(self.assertLooksTheSame(os.path.join(harness.WRITABLE, 'own/hexagonal.tmx')), 10000)
