import json
import os
import subprocess

import harness
import testhost
from harness import step, xy
from vantor2d import Node, ui, vx, vxs

RED, GREEN = (255, 0, 0), (0, 255, 0)


def keys(*rows):
    return [dict(zip(('frame', 'value', 'easing'), row)) for row in rows]


def screen():
    red, green = [harness.write_png('%d.png' % color[0], 40, 20, color + (255,)) for color in (RED, GREEN)]
    return {'screen': 1, 'root': {'type': 'Layout', 'size': [1136, 640], 'background': [0, 0, 255], 'children': [
        {'type': 'Button', 'name': 'go', 'tag': 7, 'image': red, 'position': [100, 100], 'size': [80, 60]},
        {'type': 'Text', 'name': 'title', 'text': u'\u82f1\u96c4', 'fontSize': 30, 'position': [600, 500]},
        {'type': 'ListView', 'name': 'list', 'size': [100, 100], 'position': [900, 0], 'children': [
            {'type': 'LoadingBar', 'name': 'bar', 'image': green, 'percent': 25}]},
        {'type': 'Sprite', 'name': 'hero', 'image': red, 'position': [300, 300]}]},
        'timeline': {'duration': 40, 'frameRate': 10, 'animations': {'walk': [0, 20], 'vanish': [30, 40]}, 'tracks': [
            {'node': 'hero', 'property': 'position', 'keys': keys((0, [300, 300], 'quadIn'), (20, [700, 300]))},
            {'node': 'hero', 'property': 'texture', 'keys': keys((0, red), (10, green))},
            {'node': 'hero', 'property': 'scale', 'keys': keys((0, 1, 'hold'), (20, [2, 3]))},
            {'node': 'hero', 'property': 'visible', 'keys': keys((0, True), (40, False))},
            {'node': 'title', 'property': 'color', 'keys': keys((0, [0, 0, 0]), (20, [200, 100, 0]))},
            {'node': 'title', 'property': 'rotation', 'keys': keys((5, 10), (15, 90))},
            {'property': 'opacity', 'keys': keys((30, 255), (40, 55))},
            {'node': 'absent', 'property': 'rotation', 'keys': keys((0, 1))}]}}


def write(document):
    return harness.write_file('menu.screen', document if isinstance(document, str) else json.dumps(document))


def compile_with_the_package_tool(path):
    subprocess.check_call(
        [testhost.python3, '-B', '-c', 'import pathlib, screens, sys; source = pathlib.Path(sys.argv[1]); '
         'screens.compile_screen(source, source.with_suffix(""))', path],
        cwd=os.path.join(testhost.support_dir, '../../tools/package'))
    return path.replace('.screen', '.cbor')


class ScreenTest(harness.SceneTestCase):
    def test_both_forms_load_show_and_take_clicks(self):
        text = write(screen())
        binary = compile_with_the_package_tool(text)
        for load, path in [(ui.Helper.widgetFromJsonFile, text), (ui.Helper.widgetFromBinaryFile, binary),
                           (ui.VSLoader.createNode, text), (ui.VSLoader.createNode, binary)]:
            self.scene.removeAllChildren()
            root, clicks = self.add(load(path)), []
            found = [ui.Helper.seekWidgetByName(root, name) for name in ('go', 'title', 'bar')]
            self.assertEqual(map(type, [root] + found), [ui.Widget, ui.Button, ui.Text, ui.Widget])
            self.assertIs(type(root.getChildByName('hero')), vx.Sprite)
            self.assertEqual(found[2].typeto(ui.LoadingBar).Percent, 25)

            ui.Helper.seekWidgetByTag(root, 7).addReleaseEvent(lambda button: clicks.append(button.Name))
            step()
            self.assertEqual((harness.pixel(135, 125), harness.pixel(145, 125)), (RED, (0, 0, 255)))
            harness.tap(135, 125)
            self.assertEqual(clicks, ['go'])

    def test_a_search_that_finds_nothing(self):
        self.assertIsNone(ui.Helper.seekWidgetByName(Node(), 'a'))
        with self.assertRaisesRegexp(ValueError, '^No widget of specified tag id 99 found$'):
            ui.Helper.seekWidgetByTag(ui.Widget(), 99)
        with self.assertRaisesRegexp(ValueError, '^No widget of specified name a{5000} found$'):
            ui.Helper.seekWidgetByName(ui.Widget(), 'a' * 5000)

    def test_a_bad_document_names_its_file_and_the_place(self):
        def changed(key, value):
            document = screen()
            document['root']['children'][1][key] = value
            return document

        for document, place in [
                ('{"screen": 1,', 'line 1'), ('[' * 100000, 'too deeply'), ('\xa1\x61a' * 100000, 'too deeply'),
                ('\xa1' + '\x7f' * 1000000, 'too deeply'), ({'screen': 2}, '/screen'),
                (changed('type', 'Blimp'), '/root/children/1/type'), (changed('percent', 5), '/root/children/1/percent'),
                (changed('position', [1, 'a']), '/root/children/1/position/1')]:
            self.assertIsNone(ui.VSLoader.createNode(write(document)))
            entry, = self.take_log()
            self.assertTrue('menu.screen' in entry and place in entry, entry)

        self.assertIsNone(ui.Helper.widgetFromBinaryFile(write(screen())))
        self.assertIsNone(ui.Helper.widgetFromJsonFile(write({'screen': 1, 'root': {'type': 'Node'}})))
        empty = ui.VSLoader.createTimeline('absent.cbor')
        self.assertEqual((type(empty), empty.Duration), (vxs.ActionTimeline, None))


class TimelineTest(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        path = write(screen())
        self.root, self.timeline, self.ends = self.add(ui.VSLoader.createNode(path)), ui.VSLoader.createTimeline(path), []
        self.hero, self.title = self.root.getChildByName('hero'), self.root.getChildByName('title')
        self.root.runAction(self.timeline)
        self.timeline.setAnimationEndCallFunc('walk', lambda: self.ends.append(self.hero.x))
        step()

    def test_an_animation_plays_to_its_end_callback(self):
        self.assertEqual((self.timeline.isPlaying(), self.title.Rotation), (False, 10))
        self.timeline.play('walk', 1)
        step(2, 0.5)
        self.assertEqual((xy(self.hero.Position), self.hero.ScaleY, self.title.Color.r, self.title.Rotation),
                         ((400, 300), 1, 100, 50))
        self.assertPixel(400, 300, GREEN)
        step(5, 0.7)
        self.assertEqual((self.ends, self.timeline.isPlaying(), self.hero.ScaleY), ([700], False, 3))

        self.timeline.play('vanish', False)
        step(60)
        self.assertEqual((self.root.Opacity, self.hero.Visible, self.ends), (55, False, [700]))

    def test_loop_pause_speed_and_length(self):
        self.timeline.play('walk', True)
        self.timeline.TimeSpeed, self.timeline.Duration = 2, 10.9
        step(5, 0.25)
        self.assertEqual((len(self.ends), self.timeline.Duration, self.hero.x), (2, 10.0, 325))
        self.timeline.pause()
        step(5, 0.25)
        self.timeline.resume()
        step(1, 0.25)
        self.assertEqual(len(self.ends), 3)

    def test_the_end_callback_may_remove_the_screen(self):
        self.timeline.setAnimationEndCallFunc('walk', self.root.removeFromParent)
        self.timeline.play('walk', True)
        step(3, 1.5)
        self.assertIsNone(self.timeline.isPlaying())
