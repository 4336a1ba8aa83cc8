import base64
import itertools
import os
import random
import struct
import zlib

import harness
import testhost
from harness import step, wh, xy
from vantor2d import Vec2, vx

MAP_TYPES = (vx.TMXTiledMap, vx.FastTMXTiledMap)
RED, GREEN, BLUE, WHITE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255), (0, 0, 0)
ACROSS, DOWN, DIAGONAL, THIRD = 1 << 31, 1 << 30, 1 << 29, 1 << 28
HEXAGONAL = 'orientation="hexagonal" hexsidelength="10" staggeraxis="y"'
# [1, 2 | ACROSS, 0, 3] as zstd -c packs it.
ZSTD_CELLS = '<data encoding="base64" compression="zstd">KLUv/QRYgQAAAQAAAAIAAIAAAAAAAwAAAIyEL0c=</data>'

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
        encodings = [csv(cells), packed(cells), packed(cells, 'zlib', 15), packed(cells, 'gzip', 31), ZSTD_CELLS,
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
                (DIAGONAL | DOWN, [GREEN, WHITE, RED, BLUE]), (THIRD | ACROSS, [GREEN, RED, WHITE, BLUE])]):
            ground = self.show(document(layer(csv([1, 10 | flags, 0, 0]))), kind).getLayer('ground')
            self.assertEqual(quarters(), expected)
            ground.getTileAt(Vec2(1, 0))
            step()
            self.assertEqual(quarters(), expected)

    def test_a_hexagonal_map_turns_its_tiles_by_sixths(self):
        def corners(x, y):
            """Upper left, upper right, lower left and lower right of the cell's middle."""
            return [harness.pixel(x + 10 + dx, y + 10 + dy) for dy in (5, -5) for dx in (-5, 5)]

        for kind in MAP_TYPES:
            seen = {}
            for flags in [0, DIAGONAL, THIRD, DIAGONAL | THIRD, DIAGONAL | ACROSS, THIRD | DOWN]:
                ground = self.show(document(layer(csv([0, 10 | flags, 0, 0])), HEXAGONAL), kind).getLayer('ground')
                origin = xy(ground.getPositionAt(Vec2(1, 0)))
                seen[flags] = corners(*origin)
                ground.getTileAt(Vec2(1, 0))
                step()
                self.assertEqual(corners(*origin), seen[flags], flags)
            self.assertEqual(seen[0], [RED, GREEN, BLUE, WHITE])
            self.assertEqual(seen[DIAGONAL], [BLUE, RED, WHITE, GREEN])
            self.assertEqual(seen[DIAGONAL | THIRD], [WHITE, BLUE, GREEN, RED])
            self.assertEqual(seen[DIAGONAL | ACROSS], [WHITE, GREEN, BLUE, RED])

    def test_a_colour_key_is_transparent(self):
        harness.write_png('maps/keyed.png', 20, 20, lambda x, y: (255, 0, 255, 255) if x < 10 else (0, 255, 0, 255))
        for trans, left in [('trans="ff00ff"', BLACK), ('trans="#FF00FF"', BLACK), ('', (255, 0, 255))]:
            self.show('<map orientation="orthogonal" width="1" height="1" tilewidth="20" tileheight="20">'
                      '<tileset firstgid="1" tilewidth="20" tileheight="20"><image source="keyed.png" %s/></tileset>'
                      '%s</map>' % (trans, layer(csv([1]))))
            self.assertEqual([harness.pixel(5, 10), harness.pixel(15, 10)], [left, GREEN])

    def test_a_map_without_bounds_spans_its_chunks_in_the_editors_coordinates(self):
        def chunk(x, y, cells):
            return '<chunk x="%d" y="%d" width="2" height="1">%s</chunk>' % (x, y, ','.join(map(str, cells)))

        def infinite(shape, chunks, objects=''):
            return ('<map %s infinite="1" width="1" height="1" tilewidth="20" tileheight="20">%s'
                    '<layer name="ground"><data encoding="csv">%s</data></layer>%s</map>') % (
                        shape, TILESETS, ''.join(chunks), objects)

        for kind in MAP_TYPES:
            tile_map = self.show(infinite('orientation="orthogonal"', [chunk(-2, -1, [1, 2]), chunk(1, 1, [3, 0])],
                                          '<objectgroup name="marks"><object name="origin" x="0" y="0"/>'
                                          '</objectgroup>'), kind)
            ground = tile_map.getLayer('ground')
            self.assertEqual(wh(tile_map.ContentSize), (100, 60))
            self.assertEqual([ground.getTileGIDAt(Vec2(*cell)) for cell in [(-2, -1), (-1, -1), (1, 1), (0, 0)]],
                             [1, 2, 3, 0])
            self.assertEqual(xy(ground.getPositionAt(Vec2(-2, -1))), (0, 40))
            self.assertEqual([harness.pixel(10, 50), harness.pixel(30, 50), harness.pixel(70, 10)], [RED, GREEN, BLUE])
            origin = tile_map.getObjectGroup('marks').getObject('origin')
            self.assertEqual((origin['x'], origin['y']), (40, 40))
            self.assertEqual(ground.getTileAt(Vec2(-1, -1)).TextureRect.origin.x, 23)
            # A fraction left of a negative column lies in the column before it, for the sprite as for the GID.
            self.assertEqual(ground.getTileGIDAt(Vec2(-1.5, -0.5)), 1)
            self.assertEqual(xy(ground.getTileAt(Vec2(-1.5, -0.5)).Position), (0, 40))

        # The shifted rows stay the editor's odd ones, though the first is -1.
        ground = self.show(infinite('orientation="staggered"', [chunk(0, -1, [1, 1]), chunk(0, 0, [1, 1])]))
        self.assertEqual([ground.getLayer('ground').getPositionAt(Vec2(0, row)).x for row in (-1, 0)], [10, 0])
        self.assertEqual(wh(self.show(infinite('orientation="orthogonal"', [])).ContentSize), (0, 0))

        # Written with bounds, though it says it has none.
        for kind in MAP_TYPES:
            plain = document(layer(csv([1, 2, 0, 3])), 'orientation="orthogonal" infinite="1"')
            ground = self.show(plain, kind).getLayer('ground')
            self.assertEqual([ground.getTileGIDAt(Vec2(*cell)) for cell in [(0, 0), (1, 0), (0, 1), (1, 1)]],
                             [1, 2, 0, 3])
            self.assertEqual([harness.pixel(10, 30), harness.pixel(30, 30), harness.pixel(30, 10)], [RED, GREEN, BLUE])
            self.assertEqual(self.take_log(), [])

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
        harness.write_file('maps/broken.tsx', '<tileset>\n</set>')
        for xml, reason in [
                ('<map', 'does not load: line 1, column 4: '), (document('', 'orientation="round"'), 'orientation'),
                (document('<tileset firstgid="50" source="broken.tsx"/>'), 'broken.tsx, line 2, column 3: '),
                (document(layer(csv([1, 2, 3]))), 'one tile for each cell'),
                (document(layer(packed([1] * 5, 'zlib', 15))), 'unpack'),
                (document(layer('<data encoding="base64">!</data>')), 'base64'),
                (document(layer(csv([1])), columns=16000, rows=16000), 'too large'),
                (document('', columns=-1), 'width'), (document('<group>' * 99 + '</group>' * 99), 'nested'),
                (document('<tileset firstgid="50" source="absent.tsx"/>'), 'absent.tsx'),
                (document(layer(ZSTD_CELLS.replace('KLUv', 'KLUx'))), 'unpack'),
                (document('<tileset firstgid="50"><image source="a.png" trans="ff00f"/></tileset>'), 'colour'),
                (document(layer('<data encoding="csv"><chunk x="-9999999" y="0" width="1" height="1">1</chunk></data>'),
                          'orientation="orthogonal" infinite="1"'), 'out of range'),
                (document(layer('<data encoding="csv">%s</data>' % ('<chunk x="0" y="0" width="9000" height="9000"/>' * 2)),
                          'orientation="orthogonal" infinite="1"'), 'too large'),
                (document(layer('<data encoding="csv"><chunk x="0" y="0" width="1" height="1">1</chunk></data>') +
                          layer(csv([1, 2, 0, 3])), 'orientation="orthogonal" infinite="1"'), 'outside chunks'),
                (document(layer('<data><chunk x="0" y="0" width="1" height="1"><tile gid="1"/></chunk>'
                                '<tile gid="2"/></data>'), 'orientation="orthogonal" infinite="1"'), 'outside chunks')]:
            tile_map = self.show(xml)
            self.assertEqual((wh(tile_map.ContentSize), tile_map.ChildrenCount), ((0, 0), 0))
            entry, = self.take_log()
            self.assertTrue('map.tmx' in entry and reason in entry, entry)
        self.assertRaises(TypeError, vx.TMXTiledMap)
        self.assertEqual(self.take_log(), ['Failed to create TMXTiledMap'])

    def test_broken_xml_is_refused_with_the_line_and_column_that_an_editor_shows(self):
        choices = random.Random(34)
        for _ in range(30):
            lines = [u'<map orientation="orthogonal" width="1" height="1" tilewidth="20" tileheight="20">',
                     u' <properties>']
            for index in range(choices.randint(0, 6)):
                value = u''.join(choices.choice([u'a', u'\xe9', u'\u65e5\u672c', u' ', u'\t']) for _ in range(6))
                lines.append(u'%s<property name="p%d" value="%s"/>' % (u' ' * choices.randint(0, 3), index, value))
            line = choices.randint(0, len(lines) - 1)
            lines[line] += u'</wrong>'
            text = choices.choice([u'', u'\ufeff']) + choices.choice([u'\n', u'\r\n']).join(lines + [u'</map>'])
            self.show(text.encode('utf-8'))
            # The parser stops at the name of the end tag, which stands at the end of its line.
            place = 'line %d, column %d' % (line + 1, len(lines[line]) - len(u'wrong>') + 1)
            self.assertEqual(self.take_log()[0].split(': ')[1], place, repr(text))

    def test_a_tileset_picture_that_does_not_load_is_logged_with_its_map_and_layer(self):
        missing = '<tileset firstgid="20" tilewidth="20" tileheight="20"><image source="gone.png"%s/></tileset>'
        for kind, trans in itertools.product(MAP_TYPES, ['', ' trans="ff00ff"']):
            layers = layer(csv([1, 20, 0, 0])) + '<layer name="sky">%s</layer>' % csv([1, 2, 3, 0])
            self.show(document(missing % trans + layers), kind)
            self.assertIn('The layer ground of the tile map %s shows no tiles of %s, which does not load' % (
                os.path.join(harness.WRITABLE, 'maps/map.tmx'), os.path.join(harness.WRITABLE, 'maps/gone.png')),
                self.take_log())
