import base64
import itertools
import struct
import zlib

import harness
import testhost
from harness import step, wh, xy
from vantor2d import Vec2, vx

MAP_TYPES = (vx.TMXTiledMap, vx.FastTMXTiledMap)
RED, GREEN, BLUE, WHITE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0)
ACROSS, DOWN, DIAGONAL = 1 << 31, 1 << 30, 1 << 29

# GIDs 1 to 3 are red, green and blue. GID 10 has those and white in its quarters, in reading order.
TILESETS = '''
<tileset firstgid="1" tilewidth="20" tileheight="20" margin="1" spacing="2">
  <image source="plain.png"/>
  <tile id="1"><properties>
    <property name="kind" value="grass"/><property name="cost" type="int" value="2"/>
    <property name="solid" type="bool" value="false"/><property name="grip" type="float" value="0.5"/>
  </properties></tile>
</tileset>
<tileset firstgid="10" source="sets/quarters.tsx"/>'''


def csv(cells):
    return '<data encoding="csv">\n%s\n</data>' % ',\n'.join(map(str, cells))


def packed(cells, compression='', window=None):
    data = struct.pack('<%dI' % len(cells), *cells)
    if window:
        packer = zlib.compressobj(6, zlib.DEFLATED, window)
        data = packer.compress(data) + packer.flush()
    return '<data encoding="base64" compression="%s">\n  %s </data>' % (compression, base64.encodestring(data))


def document(body, shape='orientation="orthogonal"', columns=2, rows=2):
    return '<map %s width="%d" height="%d" tilewidth="20" tileheight="20">%s%s</map>' % (
        shape, columns, rows, TILESETS, body)


def layer(data, attributes=''):
    return '<layer name="ground" %s>%s</layer>' % (attributes, data)


class TileMapTest(harness.SceneTestCase):
    @classmethod
    def setUpClass(cls):
        harness.write_png('maps/plain.png', 66, 22, lambda x, y: (
            (RED, GREEN, BLUE)[x // 22] if 0 < x % 22 < 21 and 0 < y < 21 else WHITE) + (255,))
        harness.write_png('maps/sets/quarters.png', 20, 20,
                          lambda x, y: (RED, GREEN, BLUE, WHITE)[x // 10 + y // 10 * 2] + (255,))
        harness.write_file('maps/sets/quarters.tsx',
                           '<tileset tilewidth="20" tileheight="20"><image source="quarters.png"/></tileset>')

    def show(self, xml, kind=vx.TMXTiledMap, **properties):
        self.scene.removeAllChildren()
        tile_map = self.add(kind(harness.write_file('maps/map.tmx', xml)), **properties)
        step()
        return tile_map

    def test_each_encoding_gives_the_same_tiles(self):
        cells = [1, 2 | ACROSS, 0, 3]
        encodings = [csv(cells), packed(cells), packed(cells, 'zlib', 15), packed(cells, 'gzip', 31),
                     '<data>%s</data>' % ''.join('<tile gid="%d"/>' % cell for cell in cells)]
        for kind, data in itertools.product(MAP_TYPES, encodings):
            ground = self.show(document(layer(data)), kind).getLayer('ground')
            self.assertEqual([ground.getTileGIDAt(Vec2(x, y)) for y in (0, 1) for x in (0, 1)], [1, 2, 0, 3])
            self.assertEqual([harness.pixel(x, y) for y in (39, 0) for x in (0, 39)], [RED, GREEN, BLACK, BLUE])

    def test_each_orientation_places_its_cells(self):
        hexagonal = 'orientation="hexagonal" hexsidelength="10" '
        for shape, size, origins in [
                ('orientation="isometric"', (40, 40), [(10, 20), (20, 10), (0, 10), (10, 0)]),
                ('orientation="staggered"', (50, 30), [(0, 10), (20, 10), (10, 0), (30, 0)]),
                (hexagonal + 'staggerindex="even"', (50, 35), [(10, 15), (30, 15), (0, 0), (20, 0)]),
                (hexagonal + 'staggeraxis="x"', (35, 50), [(0, 30), (15, 20), (0, 10), (15, 0)])]:
            for index, (x, y) in enumerate(origins):
                tile_map = self.show(document(layer(csv([2 * (i == index) for i in range(4)])), shape))
                self.assertEqual(wh(tile_map.ContentSize), size)
                self.assertEqual(xy(tile_map.getLayer('ground').getPositionAt(Vec2(index % 2, index // 2))), (x, y))
                self.assertEqual([harness.pixel(x + d, y + d) for d in (0, 19, 20)], [GREEN, GREEN, BLACK])

    def test_a_large_map_fills_the_view_to_its_edges(self):
        for shape in ('orthogonal"', 'isometric"', 'staggered"', 'staggered" staggeraxis="x"'):
            xml = document(layer(packed([3] * 90000, 'zlib', 15)), 'orientation="' + shape, 300, 300)
            self.show(xml, AnchorPoint=Vec2(0.5, 0.5), Position=Vec2(563, 317))
            self.assertNotIn('\0', testhost.read_pixels(0, 0, 1136, 640)[2::4], shape)

    def test_a_flipped_tile_looks_the_same_as_its_sprite(self):
        def quarters():
            return [harness.pixel(x, y) for y in (35, 25) for x in (25, 35)]

        for kind, (flags, expected) in itertools.product(MAP_TYPES, [
                (0, [RED, GREEN, BLUE, WHITE]), (ACROSS, [GREEN, RED, WHITE, BLUE]), (DOWN, [BLUE, WHITE, RED, GREEN]),
                (DIAGONAL, [RED, BLUE, GREEN, WHITE]), (DIAGONAL | ACROSS, [BLUE, RED, WHITE, GREEN]),
                (DIAGONAL | DOWN, [GREEN, WHITE, RED, BLUE])]):
            ground = self.show(document(layer(csv([1, 10 | flags, 0, 0]))), kind).getLayer('ground')
            self.assertEqual(quarters(), expected)
            ground.getTileAt(Vec2(1, 0))
            step()
            self.assertEqual(quarters(), expected)

    def test_a_tile_sprite_moves_and_takes_its_tile_along(self):
        for kind in MAP_TYPES:
            ground = self.show(document(layer(csv([1, 2, 0, 3]))), kind).getLayer('ground')
            ground.getTileAt(Vec2(0, 0)).x = 100
            step()
            self.assertEqual((harness.pixel(10, 30), harness.pixel(110, 30)), (BLACK, RED))
            ground.getTileAt(Vec2(0, 0)).removeFromParent()
            for cell in [(0, 0), (0, 1), (-1, 0), (2, 0), (0, float('nan'))]:
                self.assertEqual((ground.getTileAt(Vec2(*cell)), ground.getTileGIDAt(Vec2(*cell))), (None, 0))

    def test_opacity_visibility_and_offset_come_through_groups(self):
        self.show(document('<group opacity="0.5" offsetx="100">%s</group>' % layer(csv([1] * 4), 'offsety="-50"') +
                           layer(csv([2] * 4), 'visible="0"')))
        self.assertPixel(110, 60, (128, 0, 0))
        self.assertPixel(10, 10, BLACK)

    def test_properties_and_objects(self):
        tile_map = vx.FastTMXTiledMap(resourcePath=harness.WRITABLE + '/maps', tmxFile=document('''
            <objectgroup name="marks" offsetx="3"><properties><property name="note">two
lines</property></properties>
              <object id="4" name="gate" type="exit" x="5" y="10" width="8" height="6">
                <properties><property name="to" value="town"/></properties></object>
              <object name="path" x="1" y="2"><polyline points="0,0 4,5"/></object>
            </objectgroup>'''))
        self.assertEqual(tile_map.getPropertiesForGID(2), {'kind': 'grass', 'cost': 2, 'solid': False, 'grip': 0.5})
        self.assertEqual((tile_map.getPropertiesForGID(1), tile_map.getLayer('marks')), (None, None))

        marks = tile_map.getObjectGroup('marks')
        self.assertEqual((marks.getProperties(), marks.getProperty('none')), ({'note': 'two\nlines'}, None))
        self.assertEqual(marks.getObject('gate'), dict(id=4, name='gate', type='exit', x=5, y=24, width=8, height=6,
                                                       rotation=0, visible=True, to='town'))
        self.assertEqual(marks.getObjects()[1]['polyline'], [{'x': 0, 'y': 0}, {'x': 4, 'y': -5}])
        self.assertEqual(self.take_log(), ['============getObjects======='])
        self.assertEqual((marks.getObject('none'), xy(marks.PositionOffset)), ({}, (3, 0)))
        marks.GroupName = u'renamed'
        self.assertRaises(TypeError, setattr, marks, 'GroupName', 5)
        self.assertEqual(tile_map.getObjectGroup('renamed').GroupName, 'renamed')

    def test_a_bad_map_stays_empty_and_says_why(self):
        for xml, reason in [
                ('<map', 'does not load'), (document('', 'orientation="round"'), 'orientation'),
                (document(layer(csv([1, 2, 3]))), 'one tile for each cell'),
                (document(layer(packed([1] * 5, 'zlib', 15))), 'unpack'),
                (document(layer('<data encoding="base64">!</data>')), 'base64'),
                (document(layer(csv([1])), columns=16000, rows=16000), 'too large'),
                (document('', columns=-1), 'width'), (document('<group>' * 99 + '</group>' * 99), 'nested'),
                (document('<tileset firstgid="50" source="absent.tsx"/>'), 'absent.tsx')]:
            tile_map = self.show(xml)
            self.assertEqual((wh(tile_map.ContentSize), tile_map.ChildrenCount), ((0, 0), 0))
            entry, = self.take_log()
            self.assertTrue('map.tmx' in entry and reason in entry, entry)
        self.assertRaises(TypeError, vx.TMXTiledMap)
        self.assertEqual(self.take_log(), ['Failed to create TMXTiledMap'])
