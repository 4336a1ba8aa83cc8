import array
import os
import struct

import harness
import testhost
from harness import step, step_until, wh, write_file, write_png
from pixel_art import assert_shows, read_art, write_art
from vantor2d import Rect, Size, TextureCache, Vec2
from vantor2d.vx import Image, Sprite, Texture2D

RGBA8888, RGB565, RGBA4444 = 2, 4, 8


def load(path):
    image = Image()
    assert image.initWithImageFile(path)
    return image


def pixels(image):
    data = image._Data
    with open('/proc/self/mem', 'rb', 0) as memory:
        memory.seek(data.ptr)
        return list(bytearray(memory.read(data.size)))


def read(path):
    with open(path, 'rb') as source:
        return source.read()


class ImageTest(harness.TestCase):
    def test_starts_empty(self):
        image = Image('ignored')
        self.assertEqual((image._Width, image._Height, image._Data.ptr, image._Data.size), (0, 0, 0, 0))
        self.assertEqual([image.initWithImageFile(''), image.saveToFile('empty.png')], [False, False])

    def test_alpha_is_premultiplied_in_memory_and_straight_in_files(self):
        image = load(write_png('glass.png', 8, 16, (200, 100, 0, 128)))
        self.assertEqual((image._Width, image._Height, image._hasPremultipliedAlpha), (8, 16, True))
        for name, arguments, pixel in [('a.png', (), (100, 50, 0, 128)), ('b.png', (1,), (200, 100, 0)),
                                       ('c.JPG', (), (200, 100, 0))]:
            self.assertTrue(image.saveToFile(os.path.abspath(name), *arguments))
            saved = load(os.path.abspath(name))
            self.assertEqual((saved._hasAlpha, saved._Data.size), (len(pixel) == 4, 128 * len(pixel)))
            self.assertNear(pixels(saved), pixel * 128, 3)
        self.assertEqual([image.saveToFile('a.bmp'), image.saveToFile('no/folder.png')], [False, False])

    def test_a_cmyk_jpeg_reads_as_rgb(self):
        # ImageMagick's convert -colorspace CMYK made it, from four quarters of these colours.
        image = load(os.path.join(testhost.support_dir, '../bindings/sprites/files/cmyk.jpg'))
        self.assertEqual((image._Width, image._Height, image._hasAlpha), (16, 16, False))
        quarters = [pixels(image)[(y * 16 + x) * 3:][:3] for y in (4, 12) for x in (4, 12)]
        for quarter, expected in zip(quarters, [(200, 100, 0), (0, 128, 255), (255, 255, 255), (30, 30, 30)]):
            self.assertNear(quarter, expected, 4)

    def test_a_bad_file_fails_with_one_line_and_keeps_the_image(self):
        image = load(write_png('noise.png', 32, 32, lambda x, y: (x * y % 256, x * 8, y * 97 % 256, 255)))
        image.saveToFile('noise.jpg')
        png, jpeg = read('noise.png'), read('noise.jpg')
        size_at = jpeg.index('\xff\xc0') + 5
        for name, data in [('empty.png', ''), ('text.png', 'hello'), ('short.png', png[:len(png) / 2]),
                           ('flipped.png', png[:60] + chr(ord(png[60]) ^ 1) + png[61:]), ('short.jpg', jpeg[:-100]),
                           ('huge.jpg', jpeg[:size_at] + struct.pack('>HH', 60000, 60000) + jpeg[size_at + 4:]),
                           ('wide.png', read(write_png('wide.png', 16385, 1, (0, 0, 0, 0))))]:
            self.assertIs(image.initWithImageFile(write_file(name, data)), False, name)
            [line] = self.take_log()
            self.assertIn(name, line)
        self.assertEqual(image._Width, 32)


class Texture2DTest(harness.SceneTestCase):
    def test_data_outlives_its_image_and_must_cover_the_size(self):
        data = load(write_art('flag.png', 'rg by'))._Data
        step()
        texture = Texture2D()
        for pixel_format, width, height in (RGBA8888, 2, 3), (RGBA8888, 2**31, 2**31), (RGBA8888, 0, 0), (99, 1, 1):
            self.assertIs(texture.initWithData(data, pixel_format, width, height, Size(2, 2)), False)
        self.assertIsNone(texture.initWithData('text', RGBA8888, 1, 1, Size(2, 2)))
        self.assertIs(texture.initWithData(data, RGBA8888, 4, 1, Size(4, 1)), True)
        texture.drawAtPoint(Vec2(1, 0))
        texture.drawInRect(Rect(0, 1, 4, 1))
        self.assertEqual(read_art(5, 2), 'rgby. .rgby')

    def test_a_pointer_aimed_by_the_script_is_read_only_where_there_is_memory(self):
        data = load(write_art('flag.png', 'rg by'))._Data
        own, texture = array.array('B', [0, 255, 0, 255]), Texture2D()
        for pointer in data, type(data)():
            for pointer.ptr, pointer.size in (1, 16), (2**64 - 1, 2**32 - 1):
                self.assertIs(texture.initWithData(pointer, RGBA8888, 2, 2, Size(2, 2)), False)
            pointer.ptr, pointer.size = own.buffer_info()
            self.assertIs(texture.initWithData(pointer, RGBA8888, 1, 1, Size(1, 1)), True)
        texture.drawAtPoint(Vec2(0, 0))
        self.assertEqual(read_art(2, 1), 'g.')

    def test_formats_and_mipmaps(self):
        self.addCleanup(Texture2D.setDefaultAlphaPixelFormat, RGBA8888)
        Texture2D.setDefaultAlphaPixelFormat(RGBA4444)
        Texture2D.setDefaultAlphaPixelFormat(-1)
        texture = Texture2D()
        texture.initWithImage(load(write_art('flag.png', 'rg by')))
        self.assertEqual((Texture2D.defaultAlphaPixelFormat(), texture.stringForFormat()), (RGBA4444, 'RGBA4444'))
        self.assertEqual([texture.bitsPerPixelForFormat(*format) for format in (), (-3,), (RGBA8888,)], [16, 16, 32])
        texture.generateMipmap()
        self.assertEqual((texture.hasMipmaps, texture.hasPremultipliedAlpha), (True, True))
        self.add(Sprite(texture=texture), Position=Vec2(1, 1))
        assert_shows(self, 'rg by')
        texture.releaseGLTexture()
        assert_shows(self, '.. ..')

    def test_text_is_aligned_within_its_dimensions(self):
        texture = Texture2D()
        self.assertEqual([texture.initWithString('', 'Arial', 20, Size(9, 9)), texture.initWithString('H', 'Arial', 20),
                          texture.initWithString('H', 'Arial', 20, Size(1e9, 9))], [False, None, False])
        self.assertIs(texture.initWithString('H', 'Arial', 20, Size(100, 80), halign=2), True)
        self.add(Sprite(texture=texture), Position=Vec2(50, 40))
        step()
        inked = [(x, y) for x in (0, 50) for y in (0, 40) if '\xff\xff\xff' in testhost.read_pixels(x, y, 50, 40)]
        self.assertEqual(inked, [(50, 40)])

    def test_the_gl_texture_goes_with_its_last_holder(self):
        image = load(write_art('flag.png', 'rg by'))
        before = testhost.statistics()['gl_objects']
        texture = Texture2D()
        texture.initWithImage(image)
        sprite = Sprite(texture=texture)
        del texture
        self.assertEqual(wh(sprite.Texture.getContentSizeInPixels()), (2, 2))
        self.assertEqual(testhost.statistics()['gl_objects'], before + 1)
        step()
        self.assertEqual(testhost.statistics()['gl_objects'], before)


class TextureCacheTest(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        TextureCache.removeAllTextures()
        self.red, self.wide = write_art('red.png', 'r'), write_art('wide.png', 'gg')

    def test_keeps_textures_until_they_are_removed(self):
        self.assertIsNone(TextureCache())
        self.add(Sprite(self.red))
        TextureCache.addImage('named', load(self.wide))
        self.assertEqual(wh(TextureCache.addImage('named').getContentSizeInPixels()), (2, 1))
        self.assertIn('named: 2 x 1', TextureCache.getCachedTextureInfo())
        TextureCache.removeUnusedTextures()
        self.assertIsNone(TextureCache.textureForKey('named'))
        TextureCache.removeTexture(TextureCache.textureForKey(self.red))
        self.assertIsNone(TextureCache.textureForKey(self.red))
        TextureCache.addImage(self.red)
        TextureCache.removeTextureForKey(self.red)
        self.assertEqual([TextureCache.textureForKey(self.red), TextureCache.addImage(self.red, 7),
                          TextureCache.addImage('missing.png'), TextureCache.addImage('empty', Image())], [None] * 4)

    def test_async_loads_call_back_later_and_in_order(self):
        calls = []

        def loaded(texture, *texts):
            size = texture.getContentSizeInPixels()
            calls.append((size and size.width,) + texts)

        TextureCache.addImage(self.red)
        TextureCache.addImageAsync(self.wide, loaded, 'a', 'b')
        TextureCache.addImageAsync(self.wide, 7)
        TextureCache.addImageAsync(self.wide, lambda texture: 1 / 0)
        TextureCache.addImageAsync('missing.png', loaded, 'a')
        TextureCache.addImageAsync(self.red, loaded, '', 'b')
        TextureCache.removeAllTextures()
        self.assertEqual(calls, [])
        with self.assertPrintsError('ZeroDivisionError'):
            step_until(lambda: len(calls) == 3)
        self.assertEqual(calls, [(2, 'a', 'b'), (None, 'a'), (1,)])
        self.assertIsNotNone(TextureCache.textureForKey(self.wide))

    def test_a_callback_may_destroy_the_cache_and_load_again(self):
        calls = []

        def restart(texture):
            TextureCache.destroyInstance()
            TextureCache.addImageAsync(self.red, lambda texture: calls.append('again'))

        TextureCache.addImageAsync(self.red, restart)
        TextureCache.addImageAsync(self.wide, lambda texture: calls.append('dropped'))
        step_until(lambda: calls)
        self.assertEqual(calls, ['again'])
