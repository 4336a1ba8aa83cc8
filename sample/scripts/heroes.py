"""The hero list, read from assets/data/heroes.csv."""
from vantor2d import Director, Scene, Size, ext, transition, ui, vx

import battle
import look
import save


class HeroScene(Scene):
    def __init__(self):
        look.place(self, vx.Sprite('images/dusk.png'), 568, 320)
        look.text(self, 'Choose your hero, %s' % save.name(), 40, 568, 585)

        self.heroes = ext.SmartCSV().parse('data/heroes.csv')
        rows = look.place(self, ui.ListView(), 138, 20)
        rows.ContentSize, rows.ItemsMargin, rows.BounceEnabled = Size(860, 515), 10, True
        for hero in self.heroes:
            rows.pushBackCustomItem(self.make_row(hero))

    def make_row(self, hero):
        row = ui.Layout()
        row.ContentSize = Size(860, 136)
        look.panel(row, 860, 136, 430, 68)
        look.place(row, ui.ImageView(hero['picture'], ui.PLIST), 80, 68).Scale = 0.85
        look.text(row, hero['name'], 32, 165, 100, anchor=0)
        look.text(row, hero['motto'], 18, 165, 64, look.LILAC, anchor=0)
        for x, column, most, color in (165, 'health', 120, look.GREEN), (385, 'attack', 50, look.ORANGE):
            look.text(row, column.title(), 16, x, 30, color, anchor=0)
            look.bar(row, color, 100 * int(hero[column]) / most, x + 120, 29)
        look.button(row, 'Fight', 740, 68, lambda: self.choose(hero))
        return row

    def choose(self, hero):
        Director.replaceScene(transition.TransitionPageTurn(0.7, battle.BattleScene(hero), False))
