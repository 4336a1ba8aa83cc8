"""The rules that keep a script from crashing the process, shown on "Node"."""
import weakref

import harness
from vantor2d import Director, Node, Ref, RGBAProtocol, Size, Vec2, vx


class Mine(Node):
    pass


def is_alive(node):
    return node.x is not None


class LifetimeTest(harness.TestCase):
    def test_every_record_over_a_dead_object_goes_empty(self):
        node = Node()
        views = [node.typeto(Node) for _ in range(3)]
        del views[1]
        harness.step()
        for record in [node] + views:
            record.x = 5
            self.assertEqual((record.x, record.Color, record.addChild(Node()), record.retain()), (None,) * 4)

    def test_a_script_gives_back_only_what_it_retained(self):
        parent, child = Node(), Node()
        parent.retain()
        parent.addChild(child)
        child.release()
        self.assertIs(type(child.autorelease()), Ref)
        self.assertEqual(len(self.take_log()), 2)
        harness.step()
        self.assertTrue(is_alive(child))

        parent.typeto(Ref).release()
        self.assertFalse(is_alive(parent) or is_alive(child))

    def test_the_engine_object_keeps_its_python_half_and_user_data_and_no_longer(self):
        node, data = Mine(), Mine()
        node.retain()
        node.UserData = data
        node.scheduleUpdate()
        node.schedule('update')
        node.unschedule('update')
        peer, held = weakref.ref(node), weakref.ref(data)
        del node, data
        harness.step()
        self.assertIs(peer().UserData, held())

        peer().release()
        self.assertEqual((peer(), held()), (None, None))

    def test_finalisers_do_not_run_while_the_engine_walks_the_tree(self):
        parent, counts = Node(), []

        class Meddler(Node):
            def __del__(self):
                counts.append(parent.ChildrenCount)
                parent.removeAllChildren()

        parent.retain()
        for _ in range(2000):
            parent.addChild(Meddler())
        harness.step()
        parent.removeAllChildren()
        self.assertEqual(counts, [0] * 2000)
        parent.release()

    def test_a_conversion_may_destroy_the_receiver_or_an_earlier_argument(self):
        class Treacherous(object):
            def __init__(self, victim):
                self.victim = victim

            def __int__(self):
                self.victim.release()
                return 1

        first, second, third = nodes = [Node() for _ in range(3)]
        for node in nodes:
            node.retain()
        harness.step()
        first.Tag = Treacherous(first)
        second.addChild(third, Treacherous(third))
        self.assertEqual(second.Children, (third,))
        second.removeChildByTag(Treacherous(second))
        self.assertFalse(any(is_alive(node) for node in nodes))

    def test_typeto_takes_only_types_derived_from_ref(self):
        node = Node()
        node.x = 3
        self.assertEqual(node.typeto(Mine).x, 3)
        self.assertIsNone(Ref().typeto(Node).x)
        for target in (Vec2, RGBAProtocol, int, 5, None):
            self.assertRaises(TypeError, node.typeto, target)


class TypeTest(harness.TestCase):
    def test_shape_of_a_bound_type(self):
        self.assertEqual(Node.__mro__, (Node, Ref, RGBAProtocol, object))
        self.assertEqual((Node.__base__, Node.__basicsize__, Node.__doc__), (object, 24, 'Python Node Object'))
        self.assertRaises(AttributeError, setattr, Node(), 'mine', 1)
        self.assertRaises(AttributeError, setattr, Node(), 'width', 1)

    def test_looked_up_attributes_follow_changes_to_a_script_class(self):
        # Lookups on bound types are cached, so a script class that shadows a property and gives it back must be seen.
        class Shadow(Node):
            pass
        node = Shadow()
        self.assertRaises(TypeError, setattr, Node, 'x', 5)
        steps = [(lambda: None, 0.0), (lambda: setattr(Shadow, 'x', 5), 5), (lambda: delattr(Shadow, 'x'), 0.0)]
        for change, expected in steps:
            change()
            self.assertEqual([node.x for _ in range(3)], [expected] * 3)

    def test_a_protocol_reads_an_engine_object_only_from_a_ref(self):
        class Odd(RGBAProtocol, Vec2):
            pass
        self.assertEqual((RGBAProtocol().Opacity, Odd(1, 2).Opacity), (None, None))

    def test_properties_that_cannot_be_deleted(self):
        for owner, name in [(Node(), 'x'), (Node(), 'Color'), (vx.LayerColor(), 'BlendFunc'),
                            (vx.ParticleFire(), 'Texture'), (vx.EventListenerTouchOneByOne(), 'onTouchBegan'),
                            (Director.getScheduler(), 'TimeScale')]:
            self.assertRaises(TypeError, delattr, owner, name)

    def test_conversion_rules(self):
        node = Node()
        node.Position = Vec2(1, 2)
        node.Position = Size(3, 4)
        del node.Position
        self.assertRaises(TypeError, setattr, node, 'x', 'text')
        self.assertEqual(harness.xy(node.Position), (1, 2))

        node.Visible, node.Opacity, node.Tag = 1, 300.7, 2.9
        self.assertEqual((node.Visible, node.Opacity, node.Tag), (False, 44.0, 2))

        self.assertIsNone(node.addChild(Vec2()))
        node.addChild(tag=7, child=Node())
        self.assertEqual(node.getChildByTag(7).ZOrder, 0)
        self.assertRaises(TypeError, node.addChild)
        self.assertRaises(TypeError, node.getChildByTag, tag=7)
        with self.assertRaises(ValueError) as raised:
            node.addChild(node)
        self.assertEqual(str(raised.exception), 'Failed to cast internal object to type Node *: a node cannot be below itself')
