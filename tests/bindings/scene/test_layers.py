import testhost
from harness import BEGAN, CANCELLED, ENDED, HEIGHT, MOVED, WIDTH, SceneTestCase, pixel, step, tap, touch, wh, xy
from vantor2d import BlendFunc, Color3B, Color4B, Director, Layer, Node, NodeGrid, Rect, Touch, Vec2
from vantor2d.vx import EventListener, EventListenerTouchOneByOne, LayerColor, LayerGradient, LayerMultiplex

RED, BLUE = Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)


class Pad(LayerColor):
    """Notes the input it hears."""

    def __init__(self, mode=1, answer=None):
        LayerColor.__init__(self, Color4B(0, 0, 0, 0))
        self.TouchMode, self.answer, self.heard = mode, answer, []
        for phase in ('Moved', 'Ended', 'Cancelled'):
            setattr(self, 'onTouch' + phase, lambda touch, phase=phase: self.heard.append((phase, xy(touch.Location))))
        for phase in ('Began', 'Moved', 'Ended', 'Cancelled'):
            setattr(self, 'onTouches' + phase,
                    lambda touches, phase=phase: self.heard.append((phase, [(t.ID, t.Location.x) for t in touches])))

    def onTouchBegan(self, touch):
        self.heard.append(('Began', xy(touch.Location)))
        return self.answer() if callable(self.answer) else self.answer


class TouchTest(SceneTestCase):
    def test_the_answer_to_a_beginning_touch_decides_who_hears_the_rest(self):
        for answer, claims in [(True, True), (None, True), (False, False), (1, False), (lambda: 1 / 0, False)]:
            self.scene.removeAllChildren()
            behind, front = self.add(Pad()), self.add(Pad(answer=answer))
            tap(10, 20)
            whole = [('Began', (10, 20)), ('Ended', (10, 20))]
            self.assertEqual((front.heard, behind.heard), (whole, []) if claims else (whole[:1], whole))
            self.assertEqual('ZeroDivisionError' in self.take_printed_errors(), callable(answer))

    def test_layers_hear_in_reverse_drawing_order(self):
        order = []

        def pad(name, parent, z):
            layer = Pad(answer=lambda: order.append(name))
            layer.SwallowsTouches, layer.ZOrder = 1, z
            parent.addChild(layer)
            return layer
        top, bottom = pad('top', self.scene, 5), pad('bottom', self.scene, 0)
        pad('under top', top, -1)
        pad('over bottom', bottom, 99)
        tap(1, 1)
        self.assertEqual(order, ['top', 'under top', 'over bottom', 'bottom'])

    def test_all_at_once_hears_the_touches_that_were_not_swallowed(self):
        answers = [False, True, False]
        self.add(Pad(answer=answers.pop))
        pad = self.add(Pad(mode=0))
        for phase, shift in [(BEGAN, 0), (MOVED, 1), (CANCELLED, 2), (ENDED, 3)]:
            touch(phase, (10 + shift, 0), (20, 0), (30, 0))
        self.assertEqual(pad.heard, [(phase, [(0, x), (2, 30)])
                                     for phase, x in [('Began', 10), ('Moved', 11), ('Cancelled', 12)]])

    def test_a_finger_that_begins_twice_is_cancelled_first(self):
        pad = self.add(Pad())
        touch(BEGAN, (1, 1))
        tap(2, 2)
        self.assertEqual([phase for phase, _ in pad.heard], ['Began', 'Cancelled', 'Began', 'Ended'])

    def test_only_a_colour_switches_touches_on(self):
        class Listening(LayerColor):
            def onTouchesBegan(layer, touches):
                heard.append(layer)
        heard = []
        layers = [self.add(Listening(*arguments)) for arguments in [(), (Color3B(1, 2, 3),), (RED,)]]
        tap(1, 1)
        self.assertEqual(heard, layers[2:])

    def test_keys_and_acceleration_arrive_while_switched_on(self):
        pad, samples = self.add(Pad()), []
        pad.onKeyPressed = pad.heard.append
        pad.onKeyReleased = lambda code: pad.heard.append(-code)
        pad.onAcceleration = lambda sample: (samples.append(sample), pad.heard.append((sample.x, sample.z)))
        pad.AccelerometerInterval = 0.5
        for flag in (True, 1):
            pad.KeypadEnabled = pad.AccelerometerEnabled = flag
            testhost.key(97, True)
            testhost.key(97, False)
            testhost.accelerate(0.5, 0, -1, 7)
        self.assertEqual(pad.heard, [97, -97, (0.5, -1)])
        self.assertNotEqual(samples[0].x, 0.5)
        self.assertRaises(AttributeError, getattr, pad, 'AccelerometerInterval')


class ListenerTest(SceneTestCase):
    def setUp(self):
        SceneTestCase.setUp(self)
        self.dispatcher, self.heard = Director.getEventDispatcher(), []

    def listener(self, name):
        listener = EventListenerTouchOneByOne()
        listener.onTouchBegan = lambda touch: self.heard.append(name) or False
        self.addCleanup(self.dispatcher.removeEventListener, listener)
        return listener

    def who_hears(self):
        del self.heard[:]
        tap(1, 1)
        return self.heard

    def test_priorities_pausing_and_removal(self):
        node = self.add(Node())
        late, bound, early = self.listener('late'), self.listener('bound'), self.listener('early')
        self.dispatcher.addEventListenerWithFixedPriority(late, 1)
        self.dispatcher.addEventListenerWithSceneGraphPriority(bound, node)
        self.dispatcher.addEventListenerWithFixedPriority(early, -1)
        self.assertEqual(self.who_hears(), ['early', 'bound', 'late'])
        with self.assertRaisesRegexp(ValueError, r'type EventDispatcher \*: the listener has been added already$'):
            self.dispatcher.addEventListenerWithFixedPriority(bound, 3)

        self.dispatcher.pauseEventListenersForTarget(node)
        early.Enabled = 1
        self.assertEqual(self.who_hears(), ['late'])
        self.dispatcher.resumeEventListenersForTarget(node)
        self.dispatcher.removeEventListener(late)
        self.assertEqual(self.who_hears(), ['bound'])

        node.removeFromParent()
        step()
        self.assertEqual(self.who_hears(), [])
        self.dispatcher.addEventListenerWithSceneGraphPriority(bound, self.scene)
        self.assertEqual(self.who_hears(), ['bound'])

    def test_a_listener_claims_whatever_it_answers_and_only_borrows_the_touch(self):
        listener, kept = self.listener('began'), []
        listener.onTouchMoved = lambda t: kept.append((t, xy(t.StartLocation) + xy(t.Delta) + xy(t.LocationInView)))
        listener.onTouchEnded = None
        self.dispatcher.addEventListenerWithFixedPriority(listener, 1)
        touch(BEGAN, (10, 20))
        touch(MOVED, (13, 24))
        self.assertEqual((kept[0][0].Location, kept[0][1]), (None, (10, 20, 3, 4, 13, HEIGHT - 24)))
        with self.assertPrintsError('TypeError'):
            touch(ENDED, (13, 24))
        self.assertRaises(AttributeError, getattr, listener, 'onTouchBegan')

    def test_arguments_of_the_wrong_kind_add_nothing(self):
        self.dispatcher.addEventListenerWithFixedPriority(EventListener(), 1)
        self.dispatcher.addEventListenerWithSceneGraphPriority(self.listener('lost'), Vec2(0, 0))
        self.assertEqual((self.who_hears(), EventListener().Enabled), ([], False))

    def test_a_scripts_own_touch_outlives_frames_and_releases(self):
        finger = Touch()
        finger.setTouchInfo(3, 10, 20)
        self.assertEqual(xy(finger.PreviousLocationInView), (10, 20))
        finger.release()
        step()
        finger.setTouchInfo(3, 15, 25)
        points = finger.LocationInView, finger.PreviousLocationInView, finger.StartLocationInView
        self.assertEqual((finger.ID, map(xy, points)), (3, [(15, 25), (10, 20), (10, 20)]))


class DrawingTest(SceneTestCase):
    def test_size_of_a_colour_layer(self):
        window = WIDTH, HEIGHT
        for arguments, size in [((), window), ((RED,), window), ((RED, 100, -1), window), ((RED, 0, 0), (0, 0)),
                                ((RED, float('nan'), 5), window), ((5, 10, 10), window)]:
            self.assertEqual(wh(LayerColor(*arguments).ContentSize), size)
        layer = LayerColor(color=RED, width=1, height=2)
        layer.changeWidth(30)
        self.assertEqual(wh(layer.ContentSize), (30, 2))
        layer.changeHeight(40)
        self.assertEqual(wh(layer.ContentSize), (30, 40))

    def test_blend_function(self):
        self.add(LayerColor(RED))
        additive = self.add(LayerColor(BLUE), BlendFunc=BlendFunc(1, 1))
        step()
        self.assertEqual((pixel(5, 5), additive.BlendFunc.dst), ((255, 0, 255), 1))

    def test_gradient(self):
        layer = self.add(LayerGradient(RED, BLUE, Vec2(3, 0)))
        step()
        for x, color in [(0, (255, 0, 0)), (WIDTH / 2, (128, 0, 128)), (WIDTH - 1, (0, 0, 255))]:
            self.assertPixel(x, 100, color)

        layer.Vector, layer.StartColor, layer.EndOpacity = Vec2(0, -1), Color3B(0, 255, 0), 300
        step()
        self.assertPixel(5, HEIGHT - 1, (0, 255, 0))
        self.assertPixel(5, 0, (0, 0, 44))
        layer.EndOpacity, layer.CompressedInterpolation = 255, 1
        step()
        self.assertPixel(5, 0, (0, 37, 218))
        self.assertRaises(OverflowError, setattr, layer, 'StartOpacity', -1)
        self.assertEqual(LayerGradient(RED, BLUE).StartColor.r, 0)

    def test_a_grid_node_without_an_effect_draws_its_children(self):
        self.add(NodeGrid(rect=Rect(0, 0, 100, 100))).addChild(LayerColor(RED))
        step()
        self.assertPixel(500, 500, (255, 0, 0))
        self.assertRaises(TypeError, NodeGrid, size=1)


class MultiplexTest(SceneTestCase):
    def test_switching(self):
        first, second, third = Layer(), Layer(), Layer()
        multiplex = self.add(LayerMultiplex(O=(first, 'no layer', Node(), second)))
        multiplex.addLayer(third)
        step()
        self.assertEqual(multiplex.Children, (first,))
        multiplex.switchTo(1)
        self.assertEqual((multiplex.Children, first.isRunning), ((second,), False))
        multiplex.switchToAndReleaseMe(2)
        self.assertIsNone(second.x)
        for index in (1, 3, -1):
            with self.assertRaisesRegexp(ValueError, r'type LayerMultiplex \*: the multiplex has no such layer$'):
                multiplex.switchTo(index)
        self.add(first)
        self.assertRaises(ValueError, multiplex.switchTo, 0)
        self.assertEqual(multiplex.Children, (third,))

    def test_without_layers_it_is_empty(self):
        for arguments in [(), (5,), ([],)]:
            multiplex = LayerMultiplex(*arguments)
            self.assertEqual((multiplex.ChildrenCount, wh(multiplex.ContentSize)), (0, (WIDTH, HEIGHT)))
