import harness
import testhost
from harness import step
from vantor2d import Color4F, Node, Vec2, vx

RED, BLACK = (255, 0, 0), (0, 0, 0)


def plist(**entries):
    def element(value):
        if isinstance(value, tuple):
            return '<array>%s</array>' % ''.join(map(element, value))
        return '<{0}>{1}</{0}>'.format('string' if isinstance(value, str) else 'real', value)
    return harness.write_file('effects/effect.plist', '<plist><dict>%s</dict></plist>' % ''.join(
        '<key>%s</key>%s' % (key, element(value)) for key, value in entries.items()))


class ParticleTest(harness.SceneTestCase):
    def one_red_square(self, **entries):
        """A system that has just made its only particle, 10 pixels wide, at (100, 100)."""
        harness.write_png('effects/white.png', 2, 2, (255,) * 4)
        path = plist(**dict(dict(TotalParticles=1, EmissionRate=0, Life=2, StartSize=10, Texture='white.png',
                                 StartColor=(1, 0, 0, 1), EndColor=(1, 0, 0, 1)), **entries))
        self.scene.removeAllChildren()
        system = vx.ParticleSystemQuad(path, 50)
        system.Position = Vec2(100, 100)
        self.add(Node()).addChild(system)
        system.addParticles(5)
        return system

    def test_where_a_particle_is_after_a_second(self):
        for entries, (x, y) in [
                (dict(Speed=50, Angle=0, Gravity=(0, 200)), (150, 200)),
                (dict(Speed=10, RadialAccel=100), (100, 160)),
                (dict(EmitterMode=1, StartRadius=20, EndRadius=100, RotatePerSecond=90, Speed=500), (40, 100))]:
            self.one_red_square(**entries)
            step(50, 0.02)
            self.assertEqual((harness.pixel(x, y), harness.pixel(x + 9, y)), (RED, BLACK), entries)

    def test_position_types_say_what_a_particle_follows(self):
        for position_type, place in enumerate([(100, 100), (100, 150), (130, 150)]):
            system = self.one_red_square(PositionType=position_type)
            system.x += 30
            system.Parent.y += 50
            step()
            self.assertEqual(harness.pixel(*place), RED)

    def test_colour_runs_its_course_and_blending_can_add(self):
        system = self.one_red_square(TotalParticles=2, StartColor=(0.5, 0, 0, 1), EndColor=(0, 0, 0.5, 1))
        step(1, 1.0)
        self.assertPixel(100, 100, (64, 0, 64))
        system.BlendAdditive = True
        step(1, 0)
        self.assertPixel(100, 100, (127, 0, 127))

    def test_a_timed_system_stops_plays_out_and_removes_itself(self):
        system = self.one_red_square(TotalParticles=20, Duration=0.5, EmissionRate=40, Life=1, AutoRemoveOnFinish=1)
        system.resetSystem()
        step(1, 0.25)
        self.assertEqual((system.isActive, system.isFull), (True, False))
        step(1, 0.25)
        self.assertEqual((system.isActive, system.isFull), (False, True))
        step(2, 0.6)
        self.assertIsNone(system.isActive)

    def test_each_preset_shows_in_one_draw_call(self):
        for name, count in dict(Fire=250, Fireworks=1500, Sun=350, Galaxy=200, Flower=250, Meteor=150, Spiral=500,
                                Explosion=700, Smoke=200, Snow=700, Rain=1000).items():
            self.scene.removeAllChildren()
            preset = getattr(vx, 'Particle' + name)
            self.assertEqual((self.add(preset()).TotalParticles, preset(10).TotalParticles), (count, 10))
            step(4, 0.1)
            self.assertEqual(testhost.statistics()['draw_calls'], 1)
            self.assertGreater(max(testhost.read_pixels(400, 0, 336, 640)[::4]), '\x20', name)

    def test_what_makes_no_system(self):
        for system in (vx.ParticleSystem(), vx.ParticleSystemQuad(), vx.ParticleSystemQuad('absent.plist'),
                       vx.ParticleSystemQuad(plist(Life=1)), vx.ParticleFire(2 ** 31)):
            self.assertIsNone(system.Speed)
        self.assertEqual(len(self.take_log()), 3)

    def test_properties(self):
        system = vx.ParticleSystemQuad(numberOfParticles=50)
        system.StartColor, system.StartRadius, system.BlendAdditive = Color4F(0.5), 7, 1
        system.StartColor = (1, 1, 1, 1)
        self.assertEqual((system.StartColor.r, system.StartRadius, system.BlendAdditive), (0.5, 7, False))
        self.assertRaises(AttributeError, getattr, system, 'Scale')
        self.assertRaises(OverflowError, setattr, system, 'TotalParticles', -1)
        self.assertRaises(ValueError, setattr, system, 'TotalParticles', 2 ** 31)
        self.assertEqual((system.initWithTotalParticles(2 ** 31), system.TotalParticles), (False, 50))
