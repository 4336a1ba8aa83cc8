"""The package tool writes sheets and texture archives here, and the library reads them."""
import os
import struct
import subprocess
import zlib

import harness
import testhost
from harness import write_file
from pixel_art import assert_shows, write_art
from vantor2d import AnimationCache, SpriteFrameCache, TextureCache, Vec2, ZipUtils
from vantor2d.vx import Image, ParticleSystemQuad, Sprite

TOOL = os.path.join(testhost.support_dir, '../../tools/package')
KEY = 0x00112233, 0x44556677, 0x8899aabb, 0xccddeeff
PICTURES = {'wide.png': 'rgb ycm', 'ui/tall.png': '..... ..rg. ..by. ..cm. ..... .....', 'blank.png': '.. ..',
            'ui/ring.png': 'rrr. g.b. www.'}


def pack(name, *options):
    subprocess.check_call([testhost.python3, '-B', TOOL, 'sheet', 'art', '--output', name] + list(options))
    return os.path.abspath(name + '.plist')


def read(path):
    with open(path, 'rb') as source:
        return source.read()


def plist(name, body):
    return write_file(name, '<plist><dict>%s</dict></plist>' % body)


def has_frame(name):
    return SpriteFrameCache.spriteFrameByName(name, True)


def setUpModule():
    global PLAIN, LOCKED
    for name, art in PICTURES.items():
        write_art('art/' + name, art)
    PLAIN = pack('plain')
    LOCKED = pack('locked', '--texture-key', write_file('key', '%08x%08x%08x%08x\n' % KEY))


class SheetTest(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        SpriteFrameCache.destroyInstance()
        TextureCache.destroyInstance()
        ZipUtils.setPvrEncryptionKey(*KEY)

    def show(self, name, **properties):
        self.scene.removeAllChildren()
        return self.add(Sprite('#' + name), AnchorPoint=Vec2(0, 0), **properties)

    def assertFailsWithOneLine(self, load, path, reason=''):
        self.assertFalse(load(path), path)
        [line] = self.take_log()
        self.assertIn(os.path.basename(path), line)
        self.assertIn(reason, line)

    def test_packed_pictures_come_back_as_they_were(self):
        for sheet in PLAIN, LOCKED:
            SpriteFrameCache.addSpriteFramesWithFile(sheet)
            for name, art in PICTURES.items():
                self.show(name)
                assert_shows(self, art)
        tall = self.show('ui/tall.png')
        self.assertEqual((tall.isTextureRectRotated, harness.wh(tall.TextureRect.size)), (True, (2, 3)))

    def test_enlarged_frames_show_nothing_of_their_neighbours(self):
        SpriteFrameCache.addSpriteFramesWithFile(PLAIN)
        self.show('wide.png', Scale=20)
        harness.step()
        self.assertEqual([harness.pixel(0, 39), harness.pixel(59, 0)], [(255, 0, 0), (255, 0, 255)])

    def test_packing_again_gives_the_same_bytes(self):
        pack('again', '--texture-key', 'key')
        self.assertEqual(read('again.pvr.ccz'), read('locked.pvr.ccz'))

    def test_every_word_of_the_key_counts(self):
        archive = os.path.abspath('locked.pvr.ccz')
        for index, word in enumerate(KEY):
            ZipUtils.setPvrEncryptionKeyPart(index, word ^ 1)
            self.assertFailsWithOneLine(TextureCache.addImage, archive)
            ZipUtils.setPvrEncryptionKeyPart(index, word)
        self.assertIsNotNone(TextureCache.addImage(archive))
        self.assertRaises(ValueError, ZipUtils.setPvrEncryptionKeyPart, 4, 0)

    def test_damaged_archives(self):
        good = read('plain.pvr.ccz')
        head, texture = good[:24], zlib.decompress(good[24:])
        for data in [good[:10], good[:-1], good[:-1] + chr(ord(good[-1]) ^ 1), head + zlib.compress(texture[:-1]),
                     head + zlib.compress(texture + 'x'), head + zlib.compress(texture[:8] + 'etc1' + texture[12:]),
                     head + zlib.compress(texture[:24] + struct.pack('<II', 2**31, 2**31) + texture[32:]),
                     head + zlib.compress(texture[:48] + '\xff' * 4 + texture[52:])]:
            self.assertFailsWithOneLine(Image().initWithImageFile, write_file('bad.pvr.ccz', data))

    def test_a_damaged_sheet_adds_no_frame(self):
        good = read(PLAIN)
        for data in [good[:-30], '', good.replace('frames', 'other'), good.replace('{3,2}', '{nan,2}'),
                     good.replace('{3,2}', '{3e9,2}'), good.replace('<false/>', ''),
                     good.replace('<false/>', '<array>' * 100000 + '</array>' * 100000)]:
            self.assertFailsWithOneLine(SpriteFrameCache.addSpriteFramesWithFile, write_file('bad.plist', data))
            self.assertIsNone(has_frame('blank.png'))

    def test_every_layout_reads_trimmed_rotated_and_aliased_frames(self):
        write_art('layouts.png', 'rg... by... wmc..')
        flag, post = '.... .... .rg. .by.', 'c m w'
        texture = '<key>metadata</key><dict><key>textureFileName</key><string>layouts.png</string></dict>'

        def sheet(name, frames):
            entries = ''.join('<key>%s</key><dict>%s</dict>' % frame for frame in frames)
            return plist(name, '%s<key>frames</key><dict>%s</dict>' % (texture, entries))

        def keys(**entries):
            return ''.join('<key>%s</key>%s' % entry for entry in sorted(entries.items()))

        def texts(**entries):
            return keys(**{key: '<string>%s</string>' % value for key, value in entries.items()})

        oldest = sheet('oldest.plist', [('flag', keys(
            x='<integer>0</integer>', y='<integer>0</integer>', width='<real>2</real>', height='<integer>2</integer>',
            offsetX='<real>0</real>', offsetY='<real>-1</real>', originalWidth='<integer>4</integer>',
            originalHeight='<integer>-4</integer>'))])
        middle = sheet('middle.plist', [
            ('flag', texts(frame='{{0,0},{2,2}}', offset='{0,-1}', sourceSize='{4,4}')),
            ('post', texts(frame='{{0,2},{1,3}}') + '<key>rotated</key><true/>')])
        newest = sheet('newest.plist', [
            ('flag', texts(textureRect='{{0,0},{2,2}}', spriteOffset='{0,-1}', spriteSize='{2,2}',
                           spriteSourceSize='{4,4}') + '<key>textureRotated</key><false/>'),
            ('post', texts(textureRect='{{0,2},{1,3}}', spriteSize='{1,3}') +
             '<key>textureRotated</key><true/><key>aliases</key><array><string>pole</string>'
             '<string>mast</string></array>')])
        for path, expected in [(oldest, {'flag': flag}), (middle, {'flag': flag, 'post': post}),
                               (newest, {'flag': flag, 'post': post, 'pole': post, 'mast': post})]:
            SpriteFrameCache.removeSpriteFrames()
            SpriteFrameCache.addSpriteFramesWithFile(path)
            for name, art in sorted(expected.items()):
                self.show(name)
                assert_shows(self, art)
            self.assertEqual(self.take_log(), [])
        SpriteFrameCache.removeSpriteFramesFromFile(newest)
        self.assertEqual(filter(has_frame, ['flag', 'post', 'pole', 'mast']), [])

    def test_broken_xml_in_any_list_is_logged_with_its_line_and_column(self):
        broken = '\xef\xbb\xbf<plist>\r\n<dict>\n  <key>frames</key><dict>\xc3\xa9</wrong>\n</dict></plist>'
        path = write_file('broken.plist', broken)
        for load in [SpriteFrameCache.addSpriteFramesWithFile, AnimationCache.addAnimationsWithFile,
                     lambda name: ParticleSystemQuad(name).TotalParticles]:
            load(path)
            self.assertIn('broken.plist: line 3, column 29: ', self.take_log()[0])

    def test_a_malformed_frame_of_any_layout_fails_its_sheet(self):
        numbers = '<key>x</key><integer>0</integer><key>y</key><integer>0</integer><key>width</key><integer>1</integer>'
        rect = '<key>textureRect</key><string>{{0,0},{1,1}}</string>'
        for frame in [numbers, numbers.replace('<integer>0</integer>', '<string>0</string>', 1) +
                      '<key>height</key><integer>1</integer>', numbers + '<key>height</key><integer>-1</integer>',
                      numbers + '<key>height</key><real>nan</real>', rect.replace('{1,1}', '{1}'),
                      rect + '<key>spriteSourceSize</key><string>{-1,1}</string>',
                      rect + '<key>aliases</key><array><string>other</string></array>',
                      rect + '<key>aliases</key><array><string></string></array>',
                      rect + '<key>aliases</key><array><string>twice</string><string>twice</string></array>',
                      rect + '<key>textureRotated</key><string>yes</string>',
                      rect.replace('textureRect', 'frame') + '<key>rotated</key><dict/>']:
            path = plist('bad.plist', '<key>frames</key><dict><key>one</key><dict>%s</dict>'
                                      '<key>other</key><dict>%s</dict></dict>' % (frame, rect))
            self.assertFailsWithOneLine(SpriteFrameCache.addSpriteFramesWithFile, path)
            self.assertEqual(filter(has_frame, ['one', 'other', 'twice']), [], frame)

        # Aliases are an array of texts, or absent.
        for aliases in ['<string>other</string>', '<dict><key>a</key><string>b</string></dict>', '<integer>5</integer>',
                        '<true/>', '<array><string>a</string><integer>5</integer></array>', '<array><array/></array>']:
            path = plist('aliased.plist', '<key>frames</key><dict><key>one</key><dict>%s<key>aliases</key>%s</dict>'
                                          '</dict>' % (rect, aliases))
            self.assertFailsWithOneLine(SpriteFrameCache.addSpriteFramesWithFile, path,
                                        'the aliases of the frame one are not an array of texts')
            self.assertEqual(filter(has_frame, ['one', 'a', 'other']), [], aliases)

    def test_the_texture_is_the_given_one_or_else_the_named_one(self):
        sheet = plist('dot.plist', '<key>frames</key><dict><key>dot</key><dict>'
                                   '<key>frame</key><string>{{0, 0}, {1, 1}}</string></dict></dict>')
        write_art('dot.png', 'r')
        green, blue = write_art('green.png', 'g'), TextureCache.addImage(write_art('blue.png', 'b'))
        for arguments, art in ((), 'r'), ((green, None), 'g'), ((green, blue), 'b'):
            SpriteFrameCache.addSpriteFramesWithFile(sheet, *arguments)
            self.show('dot')
            assert_shows(self, art)

    def test_each_removal_takes_its_own_frames(self):
        texture = TextureCache.addImage(os.path.abspath('plain.pvr.ccz'))
        other = Sprite(write_art('other.png', 'w'))
        for remove, left in [(lambda: SpriteFrameCache.removeSpriteFrameByName('wide.png'), ['blank.png', 'other']),
                             (lambda: SpriteFrameCache.removeSpriteFramesFromFile(PLAIN), ['other']),
                             (lambda: SpriteFrameCache.removeSpriteFramesFromTexture(texture), ['other']),
                             (SpriteFrameCache.removeUnusedSpriteFrames, ['wide.png', 'other']),
                             (SpriteFrameCache.removeSpriteFrames, [])]:
            SpriteFrameCache.addSpriteFramesWithFile(PLAIN)
            SpriteFrameCache.addSpriteFrame(other.spriteFrame, 'other')
            self.show('wide.png')
            remove()
            self.assertEqual(filter(has_frame, ['wide.png', 'blank.png', 'other']), left)

    def test_animation_list_loads_its_sheets_and_skips_unknown_frames(self):
        AnimationCache.addAnimationsWithFile(plist('moves.plist', '''
            <key>properties</key><dict><key>spritesheets</key><array><string>plain.plist</string></array></dict>
            <key>animations</key><dict>
                <key>lost</key><dict><key>frames</key><array><string>unknown</string></array></dict>
                <key>walk</key><dict>
                    <key>delayPerUnit</key><real>0.25</real><key>loops</key><integer>3</integer>
                    <key>restoreOriginalFrame</key><true/>
                    <key>frames</key><array><string>blank.png</string><string>unknown</string><dict>
                        <key>spriteframe</key><string>wide.png</string><key>delayUnits</key><integer>2</integer>
                    </dict></array>
                </dict>
            </dict>'''))
        walk = AnimationCache.getAnimation('walk')
        self.assertEqual((len(walk.Frames), walk.Duration, walk.Loops, walk.RestoreOriginalFrame), (2, 0.75, 3, True))
        AnimationCache.removeAnimation('walk')
        self.assertEqual([AnimationCache.getAnimation('lost'), AnimationCache.getAnimation('walk')], [None, None])
