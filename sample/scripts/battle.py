"""A short battle by turns, on the map assets/maps/glade.tmx."""
from vantor2d import (Animate, Animation, CallFunc, DelayTime, Director, EaseBackOut, FadeOut, JumpTo, Layer, MoveBy,
                      MoveTo, Node, ProgressFromTo, RemoveSelf, RepeatForever, ScaleTo, Scene, Sequence, Spawn,
                      SpriteFrameCache, Vec2, ac, transition, vx)
from VantorSonara import AudioEngine

import look
import online
import save

SLIME = {'picture': 'slime1.png', 'health': 40, 'attack': 9}
KEY_SPACE = 32


class Fighter(Node):
    def __init__(self, row):
        self.health = self.full_health = int(row['health'])
        self.attack = int(row['attack'])
        self.sprite = look.place(self, vx.Sprite(), 0, -10)
        self.sprite.spriteFrame = row['picture']
        self.sprite.AnchorPoint = Vec2(0.5, 0)
        self.bar = look.bar(self, look.GREEN, 100, 0, self.sprite.height + 4)

    def strike(self, target, then):
        """Leaps at the target, hits it, and walks back."""
        beside = target.Position.add(Vec2(90 if target.x < self.x else -90, 0))
        self.runAction(Sequence([JumpTo(0.3, beside, 70, 1), CallFunc(target.suffer, self.attack), DelayTime(0.1),
                                 MoveTo(0.2, self.Position), CallFunc(then)]))

    def suffer(self, damage):
        self.health = max(self.health - damage, 0)
        AudioEngine.play2d('audio/effects/hit.wav')
        self.bar.runAction(ProgressFromTo(0.2, self.bar.Percent, 100. * self.health / self.full_health))
        look.place(self.Parent, vx.ParticleSystemQuad('effects/sparks.plist'), self.x, self.y + 40)
        number = look.text(self.Parent, '-%d' % damage, 36, self.x, self.y + 130, look.ORANGE)
        number.runAction(Sequence([Spawn([MoveBy(0.8, Vec2(0, 60)), FadeOut(0.8)]), RemoveSelf()]))
        self.sprite.runAction(ac.Shake(0.25, 8))
        if not self.health:
            self.runAction(Sequence([DelayTime(0.25), ScaleTo(0.2, 0), RemoveSelf()]))


class Keys(Layer):
    def __init__(self, on_space):
        self.on_space = on_space
        self.KeypadEnabled = True

    def onKeyPressed(self, key):
        if key == KEY_SPACE:
            self.on_space()


class BattleScene(Scene):
    def __init__(self, hero):
        glade = look.place(self, vx.FastTMXTiledMap('maps/glade.tmx'), -8, 0)
        field = look.place(self, Node(), glade.x, glade.y)
        places = glade.getObjectGroup('places').getObjects()
        fighters = [look.place(field, Fighter(hero if spot['name'] == 'hero' else SLIME), spot['x'], spot['y'])
                    for spot in places]
        self.hero, self.slimes = fighters[0], fighters[1:]
        for slime in self.slimes:
            frames = [SpriteFrameCache.spriteFrameByName('slime%d.png' % number) for number in (1, 2, 3, 2)]
            slime.sprite.runAction(RepeatForever(Animate(Animation(frames, 0.14))))

        look.panel(self, 620, 92, 568, 58)
        look.text(self, hero['name'], 28, 290, 72, anchor=0)
        look.text(self, 'Click, or press the space bar', 16, 290, 40, look.LILAC, anchor=0)
        self.attack_button = look.button(self, 'Attack', 765, 58, self.attack)
        self.addChild(Keys(self.attack))
        self.verdict = None

    def onEnterTransitionDidFinish(self):
        AudioEngine.playBackground('audio/new_music/Battle_music.mp3')

    def attack(self):
        if self.attack_button.Enabled:
            self.attack_button.Enabled = False
            self.hero.strike(self.slimes[0], self.slimes_turn)

    def slimes_turn(self):
        self.slimes = [slime for slime in self.slimes if slime.health]
        if self.slimes:
            self.slimes[-1].strike(self.hero, self.heros_turn)
        else:
            self.win()

    def heros_turn(self):
        if self.hero.health:
            self.attack_button.Enabled = True
        else:
            self.show_result('Defeat', 'The glade stays sticky.')

    def win(self):
        save.add_victory()
        AudioEngine.play2d('audio/effects/victory.wav')
        look.place(self, vx.ParticleFireworks(500), 568, 380)
        self.show_result('Victory!', 'That makes %d.' % save.victories())
        online.ask('victory', self.show_praise, name=save.name(), victories=save.victories())

    def show_praise(self, answer):
        self.verdict.Text = answer['text']

    def show_result(self, heading, verdict):
        board = look.panel(self, 620, 250, 568, 320)
        look.text(board, heading, 56, 310, 195)
        self.verdict = look.text(board, verdict, 20, 310, 130, look.LILAC)
        look.button(board, 'Again', 310, 58, self.leave)
        board.Scale = 0
        board.runAction(EaseBackOut(ScaleTo(0.4, 1)))

    def leave(self):
        import title  # Not at the top, because the screens lead round in a circle.
        Director.replaceScene(transition.TransitionFade(0.6, title.TitleScene()))
