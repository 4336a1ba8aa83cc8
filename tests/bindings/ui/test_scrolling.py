"""Scroll, list and page views, under a finger."""
import harness
import testhost
from harness import BEGAN, CANCELLED, ENDED, MOVED, drag, pixel, step, tap
from vantor2d import Color4B, Node, Ref, Size, Vec2, ui

RED, GREEN, BLUE, BLACK = (255, 0, 0), (0, 255, 0), (0, 0, 255), (0, 0, 0)
REACHED_BOTTOM, BOUNCE_TOP, CAME_TO_REST = 1, 5, 9


def panel(color, width=200, height=50, tag=-1):
    widget = ui.LayoutColor(Color4B(*color + (255,)), Size(width, height))
    widget.Tag = tag
    return widget


class ScrollViewTest(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        self.view, self.events = self.add(ui.ScrollView(), ContentSize=Size(200, 300)), []
        self.view.InnerContainerSize = Size(600, 2300)
        self.view.addEventListener(lambda view, event: self.events.append(event))

    def offset(self):
        """From the top left."""
        return -self.view.InnerContainer.x, self.view.InnerContainer.y + 2000

    def test_a_fling_carries_on_and_comes_to_rest(self):
        drag((100, 50), (100, 250), 5)
        dragged = self.offset()[1]
        self.assertTrue(150 <= dragged <= 200, dragged)
        step(400)
        self.assertGreater(self.offset()[1], dragged + 100)
        self.assertEqual((self.offset()[0], self.events[-1], type(self.events[-1])), (0, CAME_TO_REST, long))

    def test_it_is_pulled_past_its_edge_only_with_bounce(self):
        for bounces in (False, True):
            self.view.BounceEnabled = bounces
            drag((100, 250), (100, 50))
            self.assertEqual((self.offset()[1] < 0, BOUNCE_TOP in self.events), (bounces, bounces))
            step(200)
            self.assertEqual(self.offset(), (0, 0))

    def test_jumps_and_timed_scrolls(self):
        self.view.Direction = 3
        for name, arguments, expected in [
                ('jumpToBottom', (), (0, 2000)), ('jumpToRight', (), (400, 2000)), ('jumpToPercentVertical', (25,), (400, 500)),
                ('jumpToPercentBothDirection', (Size(),), (400, 500)), ('scrollToTopLeft', (0.2, True), (0, 0)),
                ('scrollToPercentBothDirection', (Vec2(50, 10), 0.2, False), (200, 200))]:
            getattr(self.view, name)(*arguments)
            step(20)
            self.assertNear(self.offset(), expected)
        self.assertIn(REACHED_BOTTOM, self.events)

        self.view.scrollToBottom(1, 1)
        step(2, 0.25)
        self.view.stopAutoScroll()
        step(5, 0.25)
        self.assertNear(self.offset(), (200, 1100))

    def test_a_drag_that_starts_on_a_button_scrolls_and_cancels_it(self):
        button, heard = panel(RED, 200, 2300), []
        button.addTouchEventListener(lambda widget, event: event != MOVED and heard.append(event))
        self.view.addChild(button)
        tap(100, 50)
        drag((100, 50), (100, 150))
        self.assertEqual(heard, [BEGAN, ENDED, BEGAN, CANCELLED])
        self.assertGreater(self.offset()[1], 50)
        self.assertEqual((pixel(100, 299), pixel(100, 301)), (RED, BLACK))

    def test_rows_far_from_the_view_are_not_drawn_yet_look_to_scripts_as_if_they_were(self):
        # 46 rows fill the container, six of them the view, whose top is the container's.
        rows, released = [panel((0, 100 + number * 3, 0), tag=number) for number in range(46)], []
        for number, row in enumerate(rows):
            row.Position = Vec2(0, 2250 - 50 * number)
            row.TouchEnabled = True
            row.addReleaseEvent(released.append)
            self.view.addChild(row)
        # Half a view below it, a row's widget reaches up into the view.
        hanging, stray, strayed = panel(BLUE, 50, 50), Node(), panel(RED, 50, 50)
        hanging.Position = Vec2(0, 150)
        rows[8].addChild(hanging)
        # A node that is no widget is drawn where what it holds reaches into the view.
        stray.Position, strayed.Position = Vec2(0, 300), Vec2(150, 1700)
        stray.addChild(strayed)
        self.view.addChild(stray)
        # A column far below lines its widgets up, as drawing it would.
        column, cells = ui.Layout(), [panel(GREEN), panel(RED)]
        column.LayoutType, column.ContentSize, column.Position = 1, Size(200, 100), Vec2(0, 100)
        for cell in cells:
            column.addChild(cell)
        self.view.addChild(column)

        # The first frame draws every row, and learns where each draws.
        step(2)
        self.assertLess(testhost.statistics()['vertices'], 4 * 15)
        self.assertEqual([pixel(25, 25), pixel(175, 25), pixel(100, 275)], [BLUE, RED, (0, 100, 0)])
        self.assertEqual([(cell.x, cell.y) for cell in cells], [(0, 50), (0, 0)])

        # Later changes far away are lined up and ordered by the next frame too, also under a column hidden meanwhile.
        front, behind = panel(BLUE, tag=2), panel(RED, tag=1)
        rows[40].addChild(front, 2)
        rows[40].addChild(behind, 1)
        column.addChild(panel(BLUE))
        step()
        column.Visible = False
        column.addChild(panel(GREEN))
        step()
        column.Visible = True
        step()
        self.assertEqual([child.Tag for child in rows[40].Children], [1, 2])
        self.assertEqual([(cell.x, cell.y) for cell in column.Children], [(0, 50), (0, 0), (0, -50), (0, -100)])
        column.removeFromParent()

        self.view.jumpToBottom()
        step()
        tap(100, 25)
        self.assertEqual([row.Tag for row in released], [45])


class ListViewTest(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        self.list = self.add(ui.ListView(), ContentSize=Size(200, 200), ItemsMargin=10)
        self.rows = [panel(RED, tag=tag) for tag in range(10)]
        for row in self.rows:
            self.list.pushBackCustomItem(row)

    def test_items_line_up_and_are_found(self):
        self.list.setItemModel(panel(GREEN, tag=77))
        self.list.insertDefaultItem(1)
        self.list.removeItem(2)
        self.list.removeLastItem()
        for index in (-1, 99):
            self.list.removeItem(index)
            self.list.insertDefaultItem(index)
            self.assertIsNone(self.list.getItem(index))
        step()
        self.assertEqual([item.Tag for item in self.list.getItems()], [0, 77] + range(2, 9))
        self.assertEqual([pixel(50, y) for y in (175, 145, 115)], [RED, BLACK, GREEN])
        self.assertEqual(self.list.InnerContainerSize.height, 9 * 60 - 10)

        self.list.jumpToBottom()
        in_view = self.list.getTopmostItem(), self.list.getCenterItem(), self.list.getBottommostItem()
        self.assertEqual([item.Tag for item in in_view], [5, 7, 8])
        self.assertEqual((type(self.list.getItem(0)), self.list.getIndex(self.rows[3])), (ui.Widget, 3))
        self.assertIs(self.list.getItems()[0], self.rows[0])

    def test_a_row_may_clear_its_list_in_mid_touch(self):
        self.rows[0].addPushDownEvent(lambda row: self.list.removeAllItems())
        step()
        drag((50, 180), (50, 20))
        self.assertEqual((self.list.getItems(), self.rows[0].x), ([], None))


class PageViewTest(harness.SceneTestCase):
    def setUp(self):
        harness.SceneTestCase.setUp(self)
        self.view, self.turns = self.add(ui.PageView(), ContentSize=Size(400, 200)), []
        self.pages = [panel(color) for color in (RED, GREEN, BLUE)]
        for page in self.pages + [ui.Button()]:
            self.view.addPage(page)
        self.view.addEventListener(lambda view: self.turns.append(view.getCurPageIndex()))
        step()

    def test_it_always_rests_on_a_page(self):
        for move, color in [(lambda: drag((350, 100), (270, 100), 60), RED), (lambda: drag((350, 100), (50, 100), 60), GREEN),
                            (lambda: drag((350, 100), (270, 100), 4), BLUE), (lambda: self.view.scrollToPage(9), BLUE),
                            (lambda: self.view.scrollToPage(0), RED)]:
            move()
            step(40)
            self.assertEqual((pixel(1, 190), pixel(398, 10)), (color, color))
        self.assertEqual(self.turns, [1, 2, 0])

    def test_a_picture_fills_its_page_like_a_panel(self):
        self.view.insertPage(ui.ImageView(harness.write_png('page.png', 8, 8, BLUE + (255,))), 0)
        for index, color in (0, BLUE), (1, RED):
            self.view.scrollToPage(index)
            step(40)
            self.assertEqual((pixel(1, 190), pixel(398, 10)), (color, color))

    def test_pages(self):
        self.view.removePage(self.pages[0])
        self.view.insertPage(self.pages[2].clone(), 0)
        self.assertEqual(map(type, self.view.getPages()), [Ref, ui.LayoutColor, ui.LayoutColor])
        self.assertIsNot(self.view.getPages()[1], self.pages[1])
        self.assertIs(self.view.getPage(1), self.pages[1])
        self.assertEqual((type(self.view.getPage(3)), self.view.getPage(3).x), (ui.Widget, None))
