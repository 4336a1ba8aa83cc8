"""How deep a walk over nodes goes: trees linked through stencils enter and draw without stopping what follows, and a
handler too deep in a walk to start another is refused before anything changes."""
from harness import SceneTestCase, pixel, step
from vantor2d import Color4B, DelayTime, Director, Node, Size, Vec2, ui, vx


def box():
    return vx.LayerColor(Color4B(255, 0, 0, 255), 10, 10)


def chain(length, bottom):
    """Plain nodes above the bottom one, the top one first."""
    top = bottom
    for _ in range(length - 1):
        parent = Node()
        parent.addChild(top)
        top = parent
    return top


class DepthTest(SceneTestCase):
    def test_trees_linked_through_stencils_enter_and_draw_with_what_follows(self):
        deep = chain(420, Node())
        for _ in range(5):
            deep = chain(420, vx.ClippingNode(deep))
        self.add(deep)
        self.assertTrue(deep.isRunning)
        step()
        self.add(box())
        step()
        self.assertEqual(pixel(5, 5), (255, 0, 0))
        self.assertEqual(self.take_log(), [])
        deep.removeFromParent()
        self.assertFalse(deep.isRunning)

    def test_a_change_refused_too_deep_in_a_walk_leaves_all_as_it_was(self):
        def linked(trees, bottom):
            """Trees of 420, each the stencil of a clip at the bottom of the one above."""
            top = chain(420, bottom)
            for _ in range(trees - 1):
                top = chain(420, vx.ClippingNode(top))
            return top

        def made():
            return vx.ClippingNode(linked(3, box()))

        def outcomes(place):
            """Whether each change worked, or was refused and changed nothing, from a handler placed by place()."""
            holder, removed, cleaned, notified = self.add(Node()), self.add(made()), self.add(made()), made()
            cleaned.runAction(DelayTime(10))
            changes = [
                # What a handler tries, and what that changes.
                (lambda: holder.addChild(made()), lambda: len(holder.Children)),
                (removed.removeFromParent, lambda: removed.isRunning),
                (lambda: Director.setNotificationNode(notified), lambda: notified.isRunning),
                (cleaned.cleanup, lambda: cleaned.numberOfRunningActions),
            ]
            seen = []

            class Changing(Node):
                def onEnter(self):
                    for change, state in changes:
                        before = state()
                        try:
                            change()
                            seen.append(state() != before)
                        except ValueError as error:
                            reason = str(error).split(': ')[-1]
                            seen.append(state() == before and reason == 'nodes are nested too deeply' and 'refused')

            self.add(place(Changing()))
            Director.setNotificationNode(Node())
            return seen

        self.assertEqual(outcomes(lambda handler: linked(3, handler)), ['refused'] * 4)
        self.assertEqual(outcomes(lambda handler: chain(10, handler)), [True] * 4)

    def test_a_text_field_that_its_parent_refuses_is_left_as_it_was(self):
        field = self.add(ui.CursorTextField(None, 1, Size(300, 40), Vec2()))
        field.setText('typed')
        with self.assertRaises(ValueError):
            field.__init__(self.add(Node()), 1, Size(300, 40), Vec2())
        self.assertEqual((field.getStringValue(), len(field.Children)), ('typed', 1))
