"""The guide's examples of widgets and text run as they stand, and do what the guide says of them."""
import os
import re

import harness
from harness import step, wh, xy
import vantor2d
from vantor2d import ui

GUIDE = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'docs', 'guide')


def examples(page):
    with open(os.path.join(GUIDE, page)) as source:
        return re.findall(r'```python\n(.*?)```', source.read(), re.S)


class GuideExamplesTest(harness.SceneTestCase):
    def run_example(self, code, **names):
        namespace = dict((name, getattr(vantor2d, name)) for name in ('Color3B', 'Color4B', 'Director', 'Size', 'Vec2'))
        namespace.update(ui=ui, scene=self.scene, **names)
        exec code in namespace
        step()
        self.take_log()  # the pictures that the examples name are missing, which is logged
        return namespace

    def test_the_list_slider_and_loading_bar(self):
        lists, sliders = [code for code in examples('widgets.md') if 'ListView' in code or 'Slider' in code]
        chosen = []
        names = self.run_example(lists, choose=chosen.append)
        items = names['items']
        self.assertEqual((len(items.getItems()), items.Direction, wh(items.ContentSize)), (200, 1, (400, 500)))
        self.assertEqual(items.getItems()[7].TitleText, 'Item 7')
        first, second = items.getItems()[:2]
        self.assertGreater(first.y, second.y)
        self.assertRaises(AttributeError, setattr, items, 'BackGroundColorType', 1)
        self.assertEqual(wh(names['back'].ContentSize), (400, 500))
        self.assertPixel(105, 75, (30, 30, 60))  # behind the list, where its items leave room

        volumes = []
        names = self.run_example(sliders, set_volume=volumes.append)
        self.assertEqual((names['volume'].Percent, names['bar'].Percent), (80, 37.5))
        names['volume'].Percent = 42.9
        self.assertEqual(names['volume'].Percent, 42)

    def test_the_text_and_the_cursor_field(self):
        text, field = [code for code in examples('text.md') if 'ui.Text(' in code or 'CursorTextField' in code]
        self.assertEqual(self.run_example(text)['title'].Text, 'Score: 10')
        counts = []
        parent = self.add(vantor2d.Node())
        chat = self.run_example(field, parent=parent, show_count=counts.append)['chat']
        self.assertEqual([child.typeto(ui.CursorTextField).getStringValue() for child in parent.Children], [''])
        self.assertEqual(xy(chat.Position), (20, 80))
        chat.setText('hello')
        self.assertEqual((chat.getStringValue(), counts[-1]), ('hello', 5))

    def test_the_design_size(self):
        size = vantor2d.Director.getWinSize()
        self.assertEqual(wh(size), (1136, 640))
