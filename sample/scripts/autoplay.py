"""Plays the game through once and saves a picture of each screen, for a machine without a display."""
import os

from vantor2d import Director, vx

import save


def story(folder):
    """Yields the seconds to wait between its moves."""
    def photograph(name):
        picture = vx.RenderTexture(1136, 640)
        picture.begin()
        scene().visit()
        picture.end()
        picture.saveToFile(os.path.join(folder, name + '.png'), True)

    scene = Director.getRunningScene
    yield 1.2
    scene().name_field.Text = "Ada O'Hara"
    photograph('1-title')
    print 'news: ' + scene().news.Text
    scene().start()
    yield 0.6
    photograph('2-heroes')
    scene().choose(scene().heroes[2])
    yield 0.9
    scene().attack()
    yield 0.4
    photograph('3-battle')
    while not scene().verdict:
        scene().attack()
        yield 0.1
    yield 1.2
    photograph('4-victory')
    print 'verdict: ' + scene().verdict.Text
    scene().leave()
    yield 0.8
    print 'played through: %s has %d' % (scene().name_field.Text, save.victories())


class Player(object):
    def __init__(self, moves):
        self.moves, self.waiting = moves, 0

    def tick(self, seconds):
        self.waiting -= seconds
        if self.waiting <= 0:
            # The story also ends with the tick after one that raised.
            self.waiting = next(self.moves, None)
        if self.waiting is None:
            Director.end()


def start(folder):
    Director.getScheduler().schedule(Player(story(folder)).tick, 'autoplay', 0)
