"""A game that runs for hours must end up holding what it held at the start.

Its heap check holds on a busy machine only with the environment that ctest gives it (tests/CMakeLists.txt says why):
    LP_NUM_THREADS=0 GLIBC_TUNABLES=glibc.malloc.tcache_count=0 kestar_test_host test_soak.py
"""
import gc
import os

import fixtures
import harness
import testhost
from harness import step, step_until
from vantor2d import (Animate, Animation, CallFunc, Color4B, Director, FadeOut, MoveBy, RepeatForever, Scene, Sequence,
                      Size, SpriteFrameCache, Vec2, ac, transition, ui, vx)
from VantorSonara import AudioBgState, AudioEngine

SIDE = 48
PLAIN_TRANSITIONS = [getattr(transition, name) for name in sorted(dir(transition)) if name.startswith('Transition')
                     and name not in ('TransitionSceneOriented', 'TransitionPageTurn')]
ended = []


# A CallFunc and a sound keep their callables for good, so methods there would keep each level's Python object.
def note_end(sound, path):
    ended.append(sound)


def stop_music():
    AudioEngine.playBackground(stat=AudioBgState.STOP)


class Level(Scene):
    """Something of every kind, most of it still running when the scene is replaced."""

    def __init__(self, number, files):
        self.files = files
        sprite = vx.Sprite(files['picture'])
        sprite.runAction(RepeatForever(Animate(Animation([SpriteFrameCache.spriteFrameByName('name')], 0.01))))
        sprite.runAction(Sequence([MoveBy(0.01, Vec2(3, 3)), CallFunc(stop_music), FadeOut(9)]))
        sprite.runAction(ac.Shake(9, 2))

        label = ui.Text('level %d' % number, 'fonts/Font.ttf', 10 + number % 4)
        label.enableOutline(Color4B(0, 0, 0, 255), 1)
        button = ui.Button(files['picture'])
        button.TitleText = 'go'
        button.addReleaseEvent(self.sound)
        items = ui.ListView()
        items.ContentSize = Size(SIDE, SIDE)
        items.pushBackCustomItem(button)

        for node in (vx.FastTMXTiledMap(files['map']), sprite, label, items, ui.TextField(), vx.ParticleFireworks(20),
                     vx.ParticleSystemQuad(files['particles'])):
            self.addChild(node)
        self.scheduleUpdate(0)
        self.schedule('sound', 9)

    def update(self, seconds):
        self.sound()

    def sound(self, *_):
        AudioEngine.play2d(self.files['sound'])

    def onEnterTransitionDidFinish(self):
        AudioEngine.playBackground(self.files['sound'])


def holdings():
    gc.collect()
    counts = testhost.statistics()
    return {'engine objects': counts['engine_objects'], 'GL objects': counts['gl_objects'],
            'Python objects': len(gc.get_objects()), 'descriptors': len(os.listdir('/proc/self/fd')),
            'threads': len(os.listdir('/proc/self/task'))}


class SoakTest(harness.SceneTestCase):
    def play(self, changes):
        """Leaves an empty scene and empty caches."""
        for number in range(changes):
            SpriteFrameCache.addSpriteFramesWithFile(self.files['sheet'])
            level = Level(number, self.files)
            kind = PLAIN_TRANSITIONS[number // 2 % len(PLAIN_TRANSITIONS)]
            Director.replaceScene(kind(0.04, level) if number % 2 else level)
            # Every fifth transition is cut short by the next scene.
            for _ in range(1 if number % 10 == 5 else 3):
                step(1, 0.03)
                testhost.finish()  # A driver that falls behind takes more memory, and keeps it a while.
            harness.tap(5, harness.HEIGHT - 5)
            if number % 8 == 0:
                AudioEngine.stopAll()
                Director.purgeCachedData()
            self.assertEqual(self.take_log(), [])
        del level
        Director.replaceScene(Scene())
        step(2)
        AudioEngine.stopAll()
        # Once this sound has ended, the mixer has caught up with all that came before.
        del ended[:]
        AudioEngine.setFinishCallback(AudioEngine.play2d(self.files['sound']), note_end)
        step_until(lambda: ended)
        AudioEngine.uncacheAll()
        Director.purgeCachedData()
        step()
        testhost.finish()

    def test_a_thousand_scene_changes_leave_nothing_behind(self):
        testhost.resize(SIDE, SIDE)
        self.files = fixtures.write_all()
        self.play(200)  # Starts the threads, and has the driver compile each of its shaders.
        before, heap = holdings(), testhost.heap_bytes()
        self.play(1000)
        after = holdings()
        self.assertEqual(after, before)
        # Less than a block a change. The audio library keeps a few small blocks more when its mixer runs late.
        self.assertLess(testhost.heap_bytes() - heap, 10 * 1000)
