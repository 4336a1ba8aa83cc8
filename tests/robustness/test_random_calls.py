# coding: utf-8
"""Calls the whole script surface at random, also from inside callbacks, while frames run. Nothing may crash or hang.

    kestar_test_host test_random_calls.py [FIRST_SEED [SEEDS [CALLS_A_SEED [trace]]]]

With `trace` each call is written to standard error before it is made. A seed that runs past its time limit fails, as
one that crashes does: between calls with the seed's name, and with the process ended by an alarm when a single call
goes on for twice that long.
"""
import gc
import random
import re
import signal
import sys
import time

import testhost
import vantor2d
from vantor2d import Director, GLView, Node, Ref, Scene, Size, ui, vx

import fixtures
import surface

EXTREMES = [float('nan'), float('inf'), -float('inf'), 1e38, -1e-40, -1, -1000, 65536, 2 ** 31 - 1, 2 ** 31, -2 ** 31,
            2 ** 32 - 1, 2 ** 63, 10 ** 30]
TEXTS = ['', 'name', 'name', 'name', '#name', 'update', 'a\nb c', '英雄😀é', '\xff\xe4\xb8', '%s%n', 'x' * 3000, u'英']
# Nothing that could leave this machine.
ADDRESSES = ['127.0.0.1', 'http://127.0.0.1:1/', 'https://127.0.0.1:1/', 'file:///absent', '']
TAKES_ADDRESS = re.compile(r'remote|Url|URL|Download')
FILE_FOR = [(re.compile(pattern), kind) for pattern, kind in [
    ('TMX.*__', 'map'), ('Particle', 'particles'), ('Audio', 'sound'), ('Helper.widget|VSLoader', 'screen'),
    ('Frames.*File', 'sheet'), ('CSV', 'table'), ('__|File|[Tt]exture|Image|Property|Cursor', 'picture')]]
HANDLERS = ['onEnter', 'onEnterTransitionDidFinish', 'onExit', 'onExitTransitionDidStart', 'update', 'name',
            'onTouchBegan', 'onTouchMoved', 'onTouchEnded', 'onTouchesBegan', 'onTouchesEnded', 'onAcceleration',
            'onKeyPressed', 'enterBackground', 'on_packet_in', '__del__']
# SystemError is not among them: it tells of a binding that broke the interpreter's rules.
REFUSALS = (KeyError, TypeError, ValueError, OverflowError, AttributeError, RuntimeError, MemoryError)
# What the engine refuses is the type's fixed text, ": " and the engine's reason; the fixed text alone hides why.
REASONLESS = re.compile(r'Failed to cast internal object to type (?:(?!: ).)*$')
TYPES_BY_NAME = dict((kind.__name__, kind) for kind in reversed(surface.TYPES))
SIGNATURES = {}
CALLS_A_ROUND = 400
# A seed of 10,000 calls takes a few seconds, under the sanitizers too.
SECONDS_A_THOUSAND_CALLS = 3


class Meddler(object):
    """A number that runs script code while it is converted."""

    def __init__(self, driver):
        self.driver = driver

    def __int__(self):
        self.driver.callback()
        return 1

    def __float__(self):
        return float(int(self))


class Driver(object):
    def __init__(self, seed, trace, seconds):
        self.random, self.trace = random.Random(seed), trace
        self.seed, self.seconds, self.deadline = seed, seconds, time.time() + seconds
        self.calls = self.depth = self.nesting = self.allowance = self.phase = 0
        self.objects, self.retained, self.broken = [], [], []
        self.subclasses = {}

    def chance(self, probability):
        return self.random.random() < probability

    def attempt(self, label, function, *arguments):
        self.calls += 1
        if self.trace:
            sys.__stderr__.write('%s%s%.300r\n' % ('  ' * self.depth, label, arguments))
        try:
            return self.keep(function(*arguments))
        except ValueError as error:
            if REASONLESS.match(str(error)):
                self.broken.append((label, error))
        except REFUSALS:
            return None
        except SystemError as error:
            self.broken.append((label, error))

    def keep(self, value):
        if isinstance(value, (list, tuple)):
            for item in value[:3]:
                self.keep(item)
        elif type(value).__doc__ and 'Python' in type(value).__doc__ or isinstance(value, Ref):
            self.objects.append(value)
            if isinstance(value, Ref) and self.chance(0.6):
                value.retain()
                self.retained.append(value)
        return value

    def callback(self, *arguments):
        if self.depth < 3 and self.allowance > 0:
            self.allowance -= 1
            self.depth += 1
            try:
                self.keep(arguments)
                if arguments and isinstance(arguments[0], Ref) and self.chance(0.5):
                    self.use(arguments[0])
                self.act()
            finally:
                self.depth -= 1
        if self.chance(0.01):
            raise KeyError('a callback fails')
        return self.random.choice([True, True, None, False])

    # Arguments

    def number(self):
        if self.chance(0.15):
            return self.random.choice(EXTREMES + [Meddler(self)])
        return self.random.choice([0, 0, 1, 1, 1, 2, 3, 8, 30, 200, 600])

    def text(self, label):
        if TAKES_ADDRESS.search(label):
            return self.random.choice(ADDRESSES)
        kind = next((kind for pattern, kind in FILE_FOR if pattern.search(label)), None)
        if kind and self.chance(0.7):
            return self.files[kind]
        return self.random.choice(TEXTS + [self.files[self.random.choice(sorted(self.files))]])

    def value(self, kind, label=''):
        if kind.startswith('['):
            return [self.value(kind[1:-1]) for _ in range(self.random.choice([0, 1, 2, 3, 3, 3]))]
        if kind in TYPES_BY_NAME:
            return self.instance(TYPES_BY_NAME[kind])
        return {
            'number': self.number,
            'text': lambda: self.text(label),
            'flag': lambda: self.random.choice([True, True, False, None]),
            'callable': lambda: self.callback if self.chance(0.5) else lambda *arguments: self.callback(*arguments),
            'type': lambda: self.random.choice(surface.TYPES),
            'data': lambda: {'a': [self.number(), self.text('')], self.text(''): {'b': self.anything('')}},
            'pointer': lambda: getattr(self.instance(vx.Image), '_Data', None),
        }[kind]()

    def anything(self, label):
        if self.objects and self.chance(0.5):
            return self.random.choice(self.objects)
        return self.value(self.random.choice(['number', 'text', 'flag', 'callable', '[Node]', 'Vec2', 'Size']), label)

    def arguments(self, label, signature):
        wanted, arguments = surface.wanted_objects(label), []
        for kind in signature:
            if kind == 'object':
                kind, wanted = wanted[0], wanted[1:] or wanted
            arguments.append(self.anything(label) if self.chance(0.06) else self.value(kind, label))
        return arguments

    def call(self, label, function, probe):
        if label not in SIGNATURES:
            SIGNATURES[label] = surface.signatures(probe)
        signature = SIGNATURES[label][-1] if self.chance(0.4) else self.random.choice(SIGNATURES[label])
        return self.attempt(label, function, *self.arguments(label, signature))

    # Objects

    def create(self, kind):
        made = kind
        if self.chance(0.4):
            if kind not in self.subclasses:
                handler = lambda *arguments: self.callback(*arguments)
                self.subclasses[kind] = type(kind.__name__, (kind,), dict.fromkeys(HANDLERS, handler))
            made = self.subclasses[kind]
        instance = self.call(kind.__name__ + '.__init__', made, kind)
        if isinstance(instance, ui.Widget) and self.chance(0.6):
            instance.TouchEnabled, instance.ignoreContentAdaptWithSize = True, False
            instance.ContentSize = Size(900, 600)
        if isinstance(instance, Scene):
            if self.chance(0.3):
                self.attempt('replaceScene', Director.replaceScene, instance)
        elif isinstance(instance, Node) and self.chance(0.7):
            parent = Director.getRunningScene() if self.chance(0.6) else self.existing(Node)
            if parent:
                self.attempt('addChild', parent.addChild, instance)
        elif isinstance(instance, vantor2d.VXAction) and self.chance(0.3) and self.existing(Node):
            self.attempt('runAction', self.existing(Node).runAction, instance)
        elif isinstance(instance, vx.Image):
            instance.initWithImageFile(self.files['picture'])
        return instance

    def existing(self, kind):
        candidates = [value for value in self.objects if isinstance(value, kind)]
        return self.random.choice(candidates) if candidates else None

    def instance(self, kind):
        found = self.existing(kind) if self.chance(0.8) else None
        if found is not None or self.nesting > 4:
            return found
        self.nesting += 1
        try:
            return self.create(self.random.choice([other for other in surface.TYPES if issubclass(other, kind)]))
        finally:
            self.nesting -= 1

    # Steps

    def use(self, receiver, kind=None):
        choices = surface.members(kind or next(base for base in type(receiver).__mro__ if base.__doc__))
        if self.chance(0.7):
            choices = [member for member in choices if member[0] not in (Node, Ref, vantor2d.RGBAProtocol)] or choices
        owner, name, is_property = self.random.choice(choices)
        label = '%s.%s' % (owner.__name__, name)
        if label == 'CPointer.ptr':  # A forged address may be readable, yet guarded by the sanitizer.
            return
        member = vars(owner)[name]
        if isinstance(member, staticmethod):
            self.call(label, getattr(owner, name), getattr(owner, name))
        elif receiver is None:
            return
        elif not is_property:
            blank = Ref().typeto(owner) if issubclass(owner, Ref) else receiver
            self.call(label, member.__get__(receiver), member.__get__(blank))
        elif self.chance(0.03):
            self.attempt('del ' + label, member.__delete__, receiver)
        else:
            current = self.attempt(label, member.__get__, receiver)
            kind = {bool: 'flag', int: 'number', long: 'number', float: 'number', str: 'text'}.get(type(current))
            kind = kind or self.random.choice(
                [type(current).__name__] if type(current) in surface.TYPES and type(current) is not Ref
                else ['object', 'object', 'number', 'text'])
            self.attempt(label + '=', member.__set__, receiver, *self.arguments(label, [kind]))

    def act(self):
        if surface.FUNCTIONS and self.chance(0.01):
            function = self.random.choice(surface.FUNCTIONS)
            self.call(function.__name__, function, function)
        elif self.retained and self.chance(0.05):
            self.attempt('release', self.retained.pop(self.random.randrange(len(self.retained))).release)
        elif self.objects and self.chance(0.25):
            self.use(self.random.choice(self.objects[-20:]))
        else:
            kind = self.random.choice(self.favourites)
            receiver = self.instance(kind)
            if issubclass(kind, Ref) and self.chance(0.03) and self.existing(Ref):
                receiver = self.existing(Ref).typeto(kind)
            self.use(receiver, kind)

    def play_frame(self):
        """The fingers mostly come down, move and lift in that order, over the widgets at the bottom left."""
        self.phase = self.random.choice({0: [1, 1, 2], 1: [1, 1, 2, 3]}.get(self.phase, [0]) * 5 + [0, 2])
        fingers = [(finger, self.random.uniform(0, 60), self.random.uniform(40, 80))
                   for finger in range(self.random.choice([1, 1, 1, 2]))]
        self.attempt('touches', testhost.touches, self.phase, fingers)
        self.attempt('input', *self.random.choice([
            (testhost.key, self.random.randrange(200), 1), (testhost.accelerate, 0, 1, 2, 3),
            (testhost.insert_text, self.random.choice(TEXTS[:-2])), (testhost.insert_text, 'word '),
            (testhost.delete_backward,), (testhost.enter_background,)]))
        testhost.enter_foreground()
        self.attempt('step', testhost.step, 1, self.random.choice([1 / 60., 1 / 60., 1 / 60., 0.3, 5]))

    def start_round(self):
        """Undoes what would starve later calls, and turns to a few types so that their objects meet."""
        self.allowance = 0
        for value in self.retained:
            value.release()
        self.objects, self.retained = [], []
        testhost.take_log()
        Director.end()
        testhost.step()
        gc.collect()
        self.files = fixtures.write_all()
        testhost.resize(142, 80)
        GLView.setDesignResolutionSize(1136, 640, 0)
        Director.runWithScene(Scene())
        testhost.step()
        self.favourites = self.random.sample(surface.TYPES, 4) + self.random.sample(
            [kind for kind in surface.TYPES if len(vars(kind)) > 6], 6) + [Node]

    def run(self, calls):
        while self.calls < calls:
            self.start_round()
            for _ in range(CALLS_A_ROUND):
                self.allowance = 6
                self.play_frame() if self.chance(0.12) else self.act()
                assert time.time() < self.deadline, 'seed %d ran past its time limit of %.0f s after %d calls' % (
                    self.seed, self.seconds, self.calls)
        self.start_round()
        assert not self.broken, self.broken[:5]


def main():
    given = map(int, sys.argv[1:4])
    first, seeds, calls = given + [1, 3, 10000][len(given):]
    seconds = SECONDS_A_THOUSAND_CALLS * max(calls, CALLS_A_ROUND) / 1000.
    gc.disable()  # It would run at moments that differ from run to run.
    signal.signal(signal.SIGALRM, signal.SIG_DFL)
    for seed in range(first, first + seeds):
        sys.__stderr__.write('seed %d begins\n' % seed)
        started = time.time()
        signal.alarm(int(2 * seconds) + 1)
        driver = Driver(seed, 'trace' in sys.argv, seconds)
        driver.run(calls)
        signal.alarm(0)
        sys.__stderr__.write('seed %d: %d calls in %.1f s\n' % (seed, driver.calls, time.time() - started))
