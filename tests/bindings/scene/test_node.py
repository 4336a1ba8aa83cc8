import gc
import sys
import weakref

import testhost

from harness import SceneTestCase, step, wh, write_png, xy
from vantor2d import Color3B, Color4B, Director, Layer, Node, Ref, RGBAProtocol, Scene, Size, Touch, Vec2, Vec3, ui, vx
from vantor2d.vx import LayerColor, SpriteBatchNode


class Recorder(Node):
    def __init__(self, name='', events=None):
        self.name = name
        self.events = [] if events is None else events

    def onEnter(self):
        self.events.append(self.name + ' enter')

    def onEnterTransitionDidFinish(self):
        self.events.append(self.name + ' entered')

    def onExitTransitionDidStart(self):
        self.events.append(self.name + ' leaving')

    def onExit(self):
        self.events.append(self.name + ' exit')

    def tick(self, *arguments):
        self.events.append(arguments)


class Payload(object):
    pass


class TreeTest(SceneTestCase):
    def test_negative_z_order_or_tag_keeps_the_childs_own(self):
        for arguments, expected in [((), (2, 4)), ((5,), (5, 4)), ((-3, 7), (2, 7)), ((0, 0), (0, 0))]:
            child = Node()
            child.ZOrder, child.Tag = 2, 4
            self.scene.addChild(child, *arguments)
            self.assertEqual((child.ZOrder, child.Tag), expected)
        self.assertEqual(self.scene.getChildByTag(7).Tag, 7)
        self.scene.removeChildByTag(tag=7)
        self.assertIsNone(self.scene.getChildByTag(7))

    def test_children_are_ordered_by_z_and_then_by_arrival(self):
        self.assertEqual(self.scene.Children, [])
        a, b, c, d = [self.add(Node(), ZOrder=z) for z in (1, 0, 1, -1)]
        self.scene.sortAllChildren()
        self.assertEqual(self.scene.Children, (d, b, a, c))
        self.scene.reorderChild(a, 1)
        d.ZOrder = 9
        step()
        self.assertEqual(self.scene.Children, (b, c, a, d))

    def test_second_parent_and_cycles_are_refused(self):
        top, middle, bottom, other = Node(), Node(), Node(), Node()
        top.addChild(middle)
        middle.addChild(bottom)
        for parent, child, reason in [
                (other, bottom, 'the node has a parent already'), (middle, bottom, 'the node has a parent already'),
                (top, top, 'a node cannot be below itself'), (bottom, top, 'a node cannot be below itself'),
                (other, self.scene, 'the node is running on its own')]:
            with self.assertRaisesRegexp(ValueError, r'^Failed to cast internal object to type Node \*: %s$' % reason):
                parent.addChild(child, 3, 3)
            self.assertEqual((child.ZOrder, child.Tag), (0, -1))
        for node, parent in [(top, bottom), (bottom, other)]:
            self.assertRaises(ValueError, setattr, node, 'Parent', parent)
        self.assertEqual((top.Parent, middle.Parent, bottom.Parent, other.ChildrenCount), (None, top, middle, 0))

    def test_a_named_parent_is_forgotten_when_it_dies(self):
        node, parent = Node(), Node()
        node.retain()
        self.addCleanup(node.release)
        node.Parent = parent
        self.assertEqual((node.Parent, parent.ChildrenCount), (parent, 0))
        step()
        self.assertIsNone(node.Parent)

    def test_a_tree_cannot_outgrow_the_stack_from_either_end(self):
        bottom = self.scene
        with self.assertRaises(ValueError):
            for _ in range(100000):
                child = Node()
                bottom.addChild(child)
                bottom = child
        top = Node()
        with self.assertRaises(ValueError):
            for _ in range(100000):
                parent = Node()
                parent.addChild(top)
                top = parent
        step()
        self.assertIs(bottom.Scene, self.scene)
        self.assertEqual(self.take_log().count('A callback failed: nodes are nested too deeply'), 0)

    def test_user_slots_hold_and_release(self):
        node, payload = self.add(Node()), Payload()
        node.UserData, node.UserObject = payload, Node()
        watcher = weakref.ref(payload)
        del payload
        step()
        held = node.UserObject
        node.UserObject = 5
        self.assertEqual((node.UserData, node.UserObject, held.x), (watcher(), held, 0))
        node.UserData = node.UserObject = None
        gc.collect()
        self.assertEqual((watcher(), node.UserObject, held.x), (None, None, None))
        self.assertIs(type(node.scheduler), Ref)

    def test_a_user_object_never_keeps_its_holder_alive(self):
        """A node that held itself, or a node above it, would outlive its scene. A particle system has no Python half
        to keep, so it is gone once nothing else holds it."""
        vx.ParticleFire()  # Its texture stays in the cache.
        step()
        objects = testhost.statistics()['engine_objects']
        cases = [
            # The tree, the holder in it, the object aimed at, and whether setting it is refused.
            ('itself', lambda top, bottom: (bottom, bottom), True),
            ('its parent', lambda top, bottom: (bottom, bottom.Parent), True),
            ('the top', lambda top, bottom: (bottom, top), True),
            ('the scene', lambda top, bottom: (bottom, self.scene), True),
            ('below it', lambda top, bottom: (top, bottom), False),
        ]
        for name, aim, refused in cases:
            top = self.add(vx.ParticleFire())
            middle = vx.ParticleFire()
            top.addChild(middle)
            bottom = vx.ParticleFire()
            middle.addChild(bottom)
            holder, aimed = aim(top, bottom)
            try:
                holder.UserObject = aimed
                self.assertFalse(refused, name)
                self.assertIsNotNone(holder.UserObject)
            except ValueError:
                self.assertTrue(refused, name)
                self.assertIsNone(holder.UserObject, name)
            top.removeFromParent()
            step()
            self.assertEqual(testhost.statistics()['engine_objects'], objects, name)

        lists = self.add(ui.ListView())
        with self.assertRaises(ValueError):
            lists.setItemModel(lists)
        lists.removeFromParent()
        step()
        self.assertEqual(testhost.statistics()['engine_objects'], objects)


class GeometryTest(SceneTestCase):
    def test_where_a_point_ends_up(self):
        cases = [
            ({}, (110, 220)),
            ({'Rotation': 90}, (120, 190)),
            ({'RotationX': 90}, (130, 200)),
            ({'RotationY': 90}, (100, 210)),
            ({'ScaleX': 2, 'ScaleY': -1}, (120, 180)),
            ({'SkewX': 45}, (130, 220)),
            ({'SkewY': 45}, (110, 230)),
            ({'Rotation3D': Vec3(0, 60, 0)}, (105, 220)),
            ({'Rotation3D': Vec3(60, 0, 90)}, (110, 190)),
            ({'AnchorPoint': Vec2(0.5, 0.5), 'Scale': 2}, (80, 180)),
            ({'AnchorPoint': Vec2(0.5, 0.5), 'Scale': 2, 'ignoreAnchorPointForPosition': True}, (100, 210)),
        ]
        for properties, expected in cases:
            node = self.add(Node(), Position=Vec2(100, 200), ContentSize=Size(40, 60))
            node.convertToWorldSpace(Vec2(0, 0))
            for name, value in properties.items():
                setattr(node, name, value)
            self.assertNear(xy(node.convertToWorldSpace(Vec2(10, 20))), expected)

    def test_conversions_pass_through_every_ancestor(self):
        parent = self.add(Node(), Position=Vec2(100, 100), Rotation=90, Scale=2)
        node = Node()
        node.ContentSize, node.AnchorPoint, node.x = Size(20, 10), Vec2(0.5, 0.5), 30
        parent.addChild(node)
        self.assertNear(xy(node.convertToWorldSpaceAR(Vec2(0, 0))), (100, 40))
        self.assertNear(xy(node.convertToNodeSpace(Vec2(100, 40))), (10, 5))
        finger = Touch()
        finger.setTouchInfo(0, 102, 600)
        self.assertNear(xy(node.convertTouchToNodeSpaceAR(finger)), (0, 1))
        node.Rotation = 90
        self.assertNear(xy(node.boundingBox.origin) + wh(node.boundingBox.size), (25, -10, 10, 20))
        self.assertNear((node.width, node.height), (10, 20))

    def test_values_of_the_wrong_kind(self):
        node = self.add(Node(), x=3, Opacity=300.7, Visible=1, CameraMask=0x10004)
        node.Position = (7, 7)
        self.assertRaises(TypeError, setattr, node, 'x', 'text')
        self.assertRaises(AttributeError, setattr, node, 'width', 1)
        self.assertEqual((node.x, node.Opacity, node.Visible, node.CameraMask), (3, 44, False, 4))


class ColorTest(SceneTestCase):
    def test_nested_rotated_half_transparent_layers(self):
        self.add(LayerColor(Color4B(0, 0, 255, 255)))
        bar = self.add(LayerColor(Color4B(255, 0, 0, 128), 400, 100), Position=Vec2(300, 250), Rotation=90)
        tip = LayerColor(Color4B(0, 255, 0, 128), 100, 100)
        tip.x = 350
        bar.addChild(tip)
        step()
        # Turned clockwise about (500, 300), the bar's right end points down.
        for point, color in [((350, 300), (0, 0, 255)), ((500, 480), (128, 0, 127)), ((500, 120), (64, 128, 63)),
                             ((500, 80), (0, 128, 127)), ((449, 480), (0, 0, 255)), ((450, 499), (128, 0, 127))]:
            self.assertPixel(*point, color=color)

        tip.ZOrder = -1
        step()
        self.assertPixel(500, 120, (128, 64, 63))
        bar.Visible = False
        step()
        self.assertPixel(500, 80, (0, 0, 255))

    def test_colour_and_opacity_cascade_only_when_asked(self):
        parent = self.add(Node(), Opacity=128, Color=Color3B(255, 128, 0))
        child = LayerColor(Color4B(200, 200, 200, 255))
        parent.addChild(child)
        self.assertEqual(child.DisplayedOpacity, 255)
        parent.CascadeOpacityEnabled = parent.CascadeColorEnabled = 2
        step()
        self.assertPixel(5, 5, (100, 50, 0))
        child.retain()
        self.addCleanup(child.release)
        child.removeFromParent()
        self.assertEqual((child.DisplayedOpacity, child.DisplayedColor.b), (255, 200))

    def test_the_texture_protocol_takes_only_textures(self):
        narrow, wide = [SpriteBatchNode(write_png('%d.png' % width, width, 2, (0, 0, 0, 0))) for width in (2, 4)]
        narrow.Texture = Node()
        self.assertEqual(narrow.Texture.getContentSizeInPixels().width, 2)
        narrow.Texture = wide.Texture
        self.assertEqual(narrow.Texture.getContentSizeInPixels().width, 4)
        self.assertIsNot(narrow.Texture, narrow.Texture)

    def test_protocols_have_no_engine_object_of_their_own(self):
        self.assertIsNone(RGBAProtocol().Opacity)
        self.assertFalse(hasattr(Layer(), 'BlendFunc'))


class LifecycleTest(SceneTestCase):
    def test_children_hear_each_event_before_their_parent(self):
        events = []
        parent = Recorder('parent', events)
        parent.addChild(Recorder('child', events))
        self.add(parent)
        self.assertTrue(parent.isRunning)
        parent.removeFromParent()
        self.assertEqual(events, [who + what for what in (' enter', ' entered', ' leaving', ' exit')
                                  for who in ('child', 'parent')])

    def test_all_children_leave_in_their_order(self):
        events = []
        for name in 'ab':
            self.add(Recorder(name, events))
        self.scene.removeAllChildren()
        self.assertEqual(events[4:], ['a leaving', 'a exit', 'b leaving', 'b exit'])

    def test_only_a_removal_with_cleanup_ends_callbacks(self):
        cases = [(lambda node: node.Parent.removeChild(node), True), (lambda node: node.Parent.removeChild(node, 2), False),
                 (lambda node: node.removeFromParentAndCleanup(1), True), (Node.removeFromParent, False),
                 (lambda node: node.Parent.removeAllChildrenWithCleanup(True), False)]
        for remove, survives in cases:
            node = Recorder()
            Node().addChild(node)
            node.scheduleOnce('tick', 0)
            remove(node)
            self.add(node)
            step(1, 0.5)
            self.assertEqual((0.5,) in node.events, survives)

    def test_a_node_added_by_a_handler_enters_once(self):
        events, scene, first = [], Scene(), Recorder()
        first.onEnter = lambda: scene.addChild(Recorder('late', events))
        scene.addChild(first)
        Director.replaceScene(scene)
        step()
        self.assertEqual(events, ['late enter', 'late entered'])

    def test_a_node_that_moves_itself_on_exit_stays_where_it_went(self):
        node, refuge = self.add(Recorder()), self.add(Node())

        def flee():
            del node.onExit
            node.removeFromParent()
            refuge.addChild(node)
        node.onExit = flee
        node.removeFromParent()
        self.assertEqual((node.Parent, node.isRunning, self.scene.Children), (refuge, True, (refuge,)))

    def test_leaving_ends_callbacks_except_those_scheduled_while_leaving(self):
        node = self.add(Recorder())
        node.update = node.early = lambda dt: self.fail('still scheduled')
        node.onExitTransitionDidStart = lambda: node.schedule('tick', 0)
        node.scheduleUpdate(0)
        node.schedule('early', 0)
        self.scene.removeChild(node)
        self.add(node)
        del node.events[:]
        step(2)
        self.assertEqual(len(node.events), 2)


class SchedulingTest(SceneTestCase):
    def firing_frames(self, node, frames):
        fired = []
        for frame in range(1, frames + 1):
            del node.events[:]
            step(1, 0.1)
            fired += [frame] * len(node.events)
        return fired

    def test_when_a_callback_fires(self):
        cases = [('schedule', (), [2, 4, 6, 8]), ('schedule', (0.3, 1), [3, 6]), ('schedule', (0.1, 2, 0.5), [5, 6, 7]),
                 ('schedule', (0.25,), [3, 5, 8]), ('schedule', (0, 0), [1]), ('schedule', (float('nan'), 1), [1, 2]),
                 ('scheduleOnce', (), [2]), ('scheduleOnce', (0.7,), [7])]
        for method, arguments, expected in cases:
            node = self.add(Recorder())
            getattr(node, method)('tick', *arguments)
            self.assertEqual(self.firing_frames(node, 8), expected, (method, arguments))

    def test_a_second_schedule_replaces_the_first(self):
        node = self.add(Recorder())
        node.schedule('tick', 0.1, 9, 0, 'first')
        node.schedule('tick', 0.5, 9, 0, None)
        del node.events[:]
        step(2, 0.25)
        self.assertEqual(node.events, [(0.5, None)])

    def test_a_single_call_can_schedule_itself_again(self):
        node = self.add(Recorder())
        node.again = lambda dt: (node.tick(), node.scheduleOnce('again', 0.2))
        node.scheduleOnce('again', 0.1)
        self.assertEqual(self.firing_frames(node, 5), [1, 3, 5])

    def test_a_firing_that_finds_no_method_is_reported_with_its_call(self):
        node = self.add(Recorder())
        node.x, node.later = 0.5, 3
        node.scheduleOnce('x', 0.1)
        node.schedule('later', 0.1, 1)
        node.schedule('missing', 0.1, 1)
        node.schedule('gained', 0.1, 1)
        node.gained = node.tick
        line = sys._getframe().f_lineno
        del node.events[:]
        step(3, 0.1)
        self.assertEqual(len(node.events), 2)
        place = lambda call, name, back: "The callback of %s('%s') from %s:%d cannot be called:" % (
            call, name, __file__, line - back)
        self.assertEqual([entry for entry in self.take_log() if entry.startswith('The callback')],
                         [place('scheduleOnce', 'x', 5), place('schedule', 'later', 4), place('schedule', 'missing', 3),
                          place('schedule', 'later', 4), place('schedule', 'missing', 3)])
        errors = self.take_printed_errors()
        self.assertEqual(errors.count("TypeError: 'later' of the Recorder is not a method: its type is int"), 2)
        self.assertIn("TypeError: 'x' of the Recorder is not a method: its type is float", errors)
        self.assertEqual(errors.count("AttributeError: 'Recorder' object has no attribute 'missing'"), 2)

    def test_callbacks_wait_for_the_scene_and_for_resume(self):
        node = Recorder()
        node.retain()
        self.addCleanup(node.release)
        node.schedule('tick', 0)
        self.assertEqual(self.firing_frames(node, 1), [])
        self.add(node).pause()
        self.assertEqual(self.firing_frames(node, 1), [])
        node.resume()
        self.assertEqual(self.firing_frames(node, 2), [1, 2])
        node.unschedule('tick')
        self.assertEqual(self.firing_frames(node, 1), [])

    def test_an_update_that_cannot_be_read_is_reported_and_the_update_still_scheduled(self):
        calls = []

        class Flaky(Node):
            broken = True

            @property
            def update(self):
                if self.broken:
                    raise KeyError('update')
                return calls.append

        node = self.add(Flaky())
        with self.assertPrintsError('KeyError'):
            self.assertIsNone(node.scheduleUpdate(0))
        step()
        node.broken = False
        node.scheduleUpdate(0)
        node.unscheduleUpdate()
        node.broken = True
        with self.assertPrintsError('KeyError'):
            node.scheduleUpdate(0)
        step(2)
        self.assertEqual(len(calls), 2)

    def test_updates_run_by_priority(self):
        order = []
        for priority in (5, -5, 0):
            node = self.add(Recorder())
            node.update = lambda dt, priority=priority: order.append(priority)
            node.scheduleUpdate(0)
            node.scheduleUpdateWithPriority(priority)
        step()
        self.assertEqual(order, [-5, 0, 5])
