"""A scroll view that draws only some of its rows shows, and lets scripts read, what it would drawing all of them."""
import hashlib
import random

import harness
import testhost
from harness import step
from vantor2d import Color3B, Color4B, Color4F, Director, Node, NodeGrid, Rect, Scene, Size, Vec2, ac, ui, vx

WIDTH, HEIGHT = 1136, 640
USER2 = vx.CameraFlag.USER2
SEEDS = range(60)
FRAMES = 20


def panel(rng, width=None, height=None):
    color = Color4B(rng.randrange(40, 256), rng.randrange(40, 256), rng.randrange(40, 256), 255)
    return ui.LayoutColor(color, Size(width or rng.randrange(10, 80), height or rng.randrange(10, 80)))


class Screen(object):
    """A screen of scroll and list views made from a seed, and changed from it frame by frame."""

    def __init__(self, scene, seed):
        self.rng = rng = random.Random(seed)
        self.scene, self.views, self.nodes, self.rows, self.layouts, self.texts = scene, [], [], [], [], []
        self.sprites, self.drawings, self.emitters, self.streaks, self.grids = [], [], [], [], []
        self.white = harness.write_png('culling/white.png', 2, 2, (255,) * 4)
        self.effect = harness.write_file('culling/effect.plist', '<plist><dict>%s</dict></plist>' % ''.join(
            '<key>%s</key><%s>%s</%s>' % (key, kind, value, kind) for key, kind, value in [
                ('TotalParticles', 'real', 10), ('EmissionRate', 'real', 30), ('Life', 'real', 2),
                ('StartSize', 'real', 8), ('Speed', 'real', 1500), ('Texture', 'string', 'white.png'),
                ('Angle', 'real', 90)]))
        for _ in range(rng.randrange(1, 3)):
            self.view(scene, depth=0)
        if rng.random() < 0.3:
            # A second camera, which sees what its flag is in the mask of, and rows draw for each camera apart.
            scene.CameraMask = 1 | USER2
            camera = vx.Camera(WIDTH, HEIGHT, -1, 1)
            camera.CameraFlag, camera.x = USER2, rng.randrange(-60, 60)
            scene.addChild(camera)
        # Rows that no camera sees, or that are hidden, draw nothing until that changes.
        for row in self.rows:
            if rng.random() < 0.3:
                row.CameraMask = rng.choice([1, USER2, 1 | USER2])

    def keep(self, node):
        self.nodes.append(node)
        return node

    def view(self, parent, depth):
        rng = self.rng
        kind = rng.random()
        view = ui.ListView() if kind < 0.3 else ui.PageView() if kind < 0.4 else ui.ScrollView()
        width, height = rng.randrange(150, 400), rng.randrange(150, 450)
        view.ContentSize = Size(width, height)
        rows = rng.randrange(10, 40) if depth == 0 else rng.randrange(3, 12)
        row_height = rng.randrange(30, 90)
        across = rng.random() < 0.25
        if isinstance(view, ui.ListView):
            view.ItemsMargin = rng.randrange(0, 10)
            view.Direction = 2 if across else 1
        elif isinstance(view, ui.PageView):
            pass
        elif across:
            view.Direction = 2
            view.InnerContainerSize = Size(rows * row_height, height)
        else:
            view.InnerContainerSize = Size(width, rows * row_height)
        # Partly off screen, turned and scaled at times.
        view.Position = Vec2(rng.randrange(-200, WIDTH - 100), rng.randrange(-350, HEIGHT - 100)) if depth == 0 \
            else Vec2(rng.randrange(0, 60), rng.randrange(0, 30))
        if rng.random() < 0.3:
            view.Rotation = rng.choice([15, -30, 90])
        if rng.random() < 0.3:
            view.Scale = rng.choice([0.5, 1.5])
        # The rows of a view are much alike.
        leaning = rng.random()
        for number in range(rows):
            row = self.keep(self.row(rng, width, row_height, depth, leaning))
            if isinstance(view, ui.ListView):
                view.pushBackCustomItem(row)
            elif isinstance(view, ui.PageView):
                view.addPage(row)
            else:
                row.Position = Vec2(number * row_height, 0) if across else Vec2(0, (rows - 1 - number) * row_height)
                view.addChild(row)
        if rng.random() < 0.5 and isinstance(view, ui.ScrollView):
            # Apart from the rows, and no widget.
            stray = self.keep(Node())
            stray.Position = Vec2(rng.randrange(-100, width), rng.randrange(-300, rows * row_height))
            stray.addChild(self.keep(panel(rng)))
            view.addChild(stray)
        parent.addChild(view)
        # Nested ones scroll too, and show what their rows did not draw while their clip was noted.
        self.views.append(view)
        return view

    def row(self, rng, width, height, depth, leaning):
        kind = rng.random()
        row = ui.ImageView(self.white) if kind < 0.2 else panel(rng, width - 10, height - 4)
        if kind < 0.2:
            row.ignoreContentAdaptWithSize = False
            row.ContentSize = Size(width - 10, height - 4)
        for _ in range(rng.randrange(0, 4)):
            self.decorate(row, rng, height, depth, leaning)
        row.Opacity = rng.choice([0, 255, 255])
        row.Visible = rng.random() < 0.8
        self.rows.append(row)
        return row

    def decorate(self, row, rng, height, depth, leaning):
        choice = rng.choice([rng.random(), leaning])
        if choice < 0.3:
            # Hangs past its row, by up to a screen.
            child = panel(rng)
            child.Position = Vec2(rng.randrange(-50, 200), rng.choice([rng.randrange(-60, height + 60),
                                                                       rng.randrange(-700, 700)]))
            if rng.random() < 0.3:
                child.Rotation = rng.randrange(0, 360)
        elif choice < 0.42:
            child = ui.Text('Row %d' % rng.randrange(1000), '', rng.choice([14, 30]))
            child.enableOutline(Color4B(0, 0, 255, 255), rng.choice([1, 4]))
            self.texts.append(child)
            child.Position = Vec2(rng.randrange(0, 200), rng.randrange(-200, height + 200))
        elif choice < 0.47:
            child = vx.DrawNode()
            child.drawRect(Vec2(0, 0), Vec2(rng.randrange(-300, 300), rng.randrange(-300, 300)),
                           Color4F(1, 1, 0, 1))
            self.drawings.append(child)
        elif choice < 0.52:
            # A trimmed frame, whose quad a flip moves, since its offset turns over with it.
            frame = vx.SpriteFrame(self.white, rect=Rect(0, 0, 2, 2), rotated=False,
                                   offset=Vec2(rng.randrange(-40, 40), rng.randrange(-40, 40)), originalSize=Size(90, 90))
            child = vx.Sprite(spriteFrame=frame)
            child.Scale = rng.choice([4, 10])
            child.Position = Vec2(rng.randrange(0, 200), rng.randrange(-100, height + 100))
            self.sprites.append(child)
        elif choice < 0.6:
            # Shows a picture of its rectangle, which may reach far past its content, and a flip turns it over.
            child = NodeGrid(Rect(0, 0, rng.randrange(20, 300), rng.randrange(20, 700)))
            child.Position = Vec2(rng.randrange(0, 100), rng.randrange(-700, height))
            child.addChild(self.keep(panel(rng)))
            self.grids.append(child)
        elif choice < 0.63:
            # Leaves a ribbon behind it as it moves, which stays in its row.
            child = vx.MotionStreak(2, 1, rng.choice([10, 40]), Color3B(255, 128, 0), self.white)
            child.Position = Vec2(rng.randrange(0, 200), rng.randrange(-100, height + 100))
            self.streaks.append(child)
        elif choice < 0.72:
            child = vx.ParticleSystemQuad(self.effect, 10)
            child.Gravity = Vec2(rng.randrange(-300, 300), rng.randrange(-300, 300))
            # Most leave their particles where the world has them, and some slowly, so that they stay about.
            child.PositionType = rng.choice([0, 0, 1, 2])
            child.Speed, child.StartSize = rng.choice([(1500, 8), (20, 30)])
            child.Position = Vec2(rng.randrange(0, 100), rng.randrange(0, height))
            self.emitters.append(child)
        elif choice < 0.84:
            # Lines up its cells, and clips them at times.
            child = ui.Layout()
            child.LayoutType = rng.choice([1, 2])
            child.ClippingEnabled = rng.random() < 0.5
            child.ContentSize = Size(rng.randrange(20, 150), rng.randrange(20, 150))
            child.Position = Vec2(rng.randrange(0, 100), rng.randrange(-200, height))
            for _ in range(rng.randrange(1, 4)):
                child.addChild(self.keep(panel(rng, 30, 20)))
            self.layouts.append(child)
        elif depth == 0:
            self.keep(self.view(row, depth + 1))
            return
        else:
            child = panel(rng)
        child.Tag = rng.randrange(100)
        row.addChild(self.keep(child), rng.randrange(-2, 3))

    def change(self):
        rng = self.rng
        for _ in range(rng.randrange(0, 5)):
            node = rng.choice(self.nodes)
            action = rng.random()
            if node.Parent is None:
                continue
            if action < 0.2:
                node.Position = Vec2(node.x + rng.randrange(-300, 300), node.y + rng.randrange(-300, 300))
            elif action < 0.3:
                node.Visible = not node.Visible
            elif action < 0.4:
                # Some nodes draw nothing while they are transparent.
                rng.choice(self.rows).Opacity = rng.choice([0, 255])
            elif action < 0.5:
                node.ZOrder = rng.randrange(-3, 4)
            elif action < 0.57:
                node.Rotation = rng.randrange(360)
                node.Scale = rng.choice([0.5, 1, 2])
            elif action < 0.66:
                # Taken from the first camera and given back: a row that no camera saw drew nothing, and so lies
                # nowhere, until it is seen.
                seen = rng.choice([node, rng.choice(self.rows)])
                seen.CameraMask = rng.choice([1, 1 | USER2]) if seen.CameraMask == USER2 else USER2
            elif action < 0.72 and self.texts:
                text = rng.choice(self.texts)
                if rng.random() < 0.5:
                    offset = Size(rng.randrange(-200, 200), rng.randrange(-200, 200))
                    text.enableShadow(Color4B(255, 0, 255, 255), offset, 0)
                else:
                    text.Text = 'Row %d' % rng.randrange(100000)
            elif action < 0.75 and self.sprites:
                sprite = rng.choice(self.sprites)
                turn = rng.random()
                if turn < 0.4:
                    sprite.VertexRect = Rect(rng.randrange(-100, 100), rng.randrange(-100, 100), rng.randrange(1, 20),
                                             rng.randrange(1, 20))
                elif turn < 0.7:
                    sprite.FlipX = not sprite.FlipX
                else:
                    sprite.FlipY = not sprite.FlipY
            elif action < 0.78 and self.drawings:
                # A drawing node that keeps drawing reaches farther.
                end = Vec2(rng.randrange(-400, 400), rng.randrange(-1500, 1500))
                rng.choice(self.drawings).drawLine(Vec2(0, 0), end, Color4F(0, 1, 1, 1))
            elif action < 0.8 and self.emitters:
                # Stopped, its particles fly on for their life.
                emitter = rng.choice(self.emitters)
                if rng.random() < 0.7:
                    emitter.stopSystem()
                else:
                    emitter.resetSystem()
            elif action < 0.83 and self.layouts:
                layout = rng.choice(self.layouts)
                if rng.random() < 0.7:
                    layout.addChild(self.keep(panel(rng, 25, 15)), rng.randrange(-2, 3))
                else:
                    layout.LayoutType = rng.choice([0, 1, 2])
            elif action < 0.88:
                node.addChild(self.keep(panel(rng)))
            elif action < 0.93:
                # A node or a whole view moves into another row, which may lie in another view, or out of all of them.
                moved = rng.choice([node, rng.choice(self.views)])
                place = self.scene if rng.random() < 0.3 else rng.choice(self.rows)
                above = place
                while above is not None and above != moved:
                    above = above.Parent
                if above is None and moved.Parent is not None:
                    moved.retain()
                    moved.removeFromParent()
                    place.addChild(moved)
                    moved.release()
            elif len(self.nodes) > 20:
                node.removeFromParent()
        for grid in self.grids:
            if rng.random() < 0.05:
                flip = rng.choice([ac.FlipX3D, ac.FlipY3D])
                grid.runAction(flip(rng.choice([0.05, 0.2]), strength=rng.choice([0.5, 1])))
        for held in self.emitters + self.streaks:
            # Held, they send no step, while particles left where the world has them stay there as the view scrolls.
            if rng.random() < 0.05:
                held.pause()
            elif rng.random() < 0.02:
                held.resume()
        for view in self.views:
            if isinstance(view, ui.PageView):
                if rng.random() < 0.3:
                    view.scrollToPage(rng.randrange(0, 10))
            elif rng.random() < 0.4:
                view.jumpToPercentBothDirection(Vec2(rng.randrange(0, 101), rng.randrange(0, 101)))
            elif rng.random() < 0.2:
                view.scrollToPercentBothDirection(Vec2(rng.randrange(0, 101), rng.randrange(0, 101)), 0.1, False)

    def read(self):
        """All that a script reads of the nodes it made."""
        def seen(node):
            children = node.Children or []
            return (node.x, node.y, node.Visible, [child.Tag for child in children],
                    [(child.x, child.y) for child in children])
        return [seen(node) for node in self.nodes]


def pictures(seed, culling):
    testhost.set_scroll_culling(culling)
    scene = Scene()
    Director.replaceScene(scene)
    step()
    screen = Screen(scene, seed)
    frames = []
    for frame in range(FRAMES):
        screen.change()
        step()
        frames.append((hashlib.md5(testhost.read_pixels(0, 0, WIDTH, HEIGHT)).hexdigest(), screen.read()))
    scene.removeAllChildren()
    testhost.set_scroll_culling(True)
    return frames


class CullingTest(harness.SceneTestCase):
    def test_every_frame_looks_and_reads_as_without_culling(self):
        for seed in SEEDS:
            plain, culled = pictures(seed, False), pictures(seed, True)
            for frame, (want, got) in enumerate(zip(plain, culled)):
                self.assertEqual(got[1], want[1], 'seed %d, frame %d: what scripts read' % (seed, frame))
                self.assertEqual(got[0], want[0], 'seed %d, frame %d: the picture' % (seed, frame))


class FarRowTest(harness.SceneTestCase):
    def long_view(self, parent):
        """300 x 400, with 40 rows 80 apart, scrolled to the top."""
        view = ui.ScrollView()
        view.ContentSize, view.InnerContainerSize = Size(300, 400), Size(300, 3200)
        rows = [ui.LayoutColor(Color4B(0, 40, 0, 255), Size(300, 76)) for _ in range(40)]
        for number, row in enumerate(rows):
            row.Position = Vec2(0, 3200 - 80 * (number + 1))
            view.addChild(row)
        parent.addChild(view)
        view.jumpToTop()
        return view, rows

    def test_what_hangs_past_a_row_shows_when_only_part_of_the_view_does(self):
        # Row 3's child hangs 150 points past it, up into the 100 points of the view that show.
        def plain(view):
            view.Position = Vec2(0, -300)

        def clipped(view):
            clip = ui.Layout()
            clip.ClippingEnabled, clip.ContentSize, clip.Position = True, Size(300, 100), Vec2(0, 0)
            view.removeFromParent()
            clip.addChild(view)
            self.scene.addChild(clip)
            view.Position = Vec2(0, -300)

        def nested(view):
            outer, _ = self.long_view(self.scene)
            outer.Position = Vec2(400, -300)
            view.removeFromParent()
            view.Position = Vec2(0, 3200 - 400)
            outer.addChild(view)
            return 400
        for place in plain, clipped, nested:
            self.scene.removeAllChildren()
            view, rows = self.long_view(self.scene)
            hanging = ui.LayoutColor(Color4B(255, 0, 0, 255), Size(60, 60))
            hanging.Position = Vec2(100, 226)
            rows[3].addChild(hanging)
            left = place(view) or 0
            step(3)
            self.assertEqual(harness.pixel(left + 130, 36), (255, 0, 0), place.__name__)

    def test_a_far_row_reads_at_once_as_a_drawn_one(self):
        view, rows = self.long_view(self.scene)
        holder = ui.ImageView()
        rows[30].addChild(holder)
        column = ui.Layout()
        column.LayoutType, column.ContentSize = 1, Size(100, 40)
        holder.addChild(column)
        step(2)
        holder.Visible = False
        cells = [ui.LayoutColor(Color4B(0, 0, 255, 255), Size(10, 10)) for _ in range(3)]
        for cell in cells:
            column.addChild(cell)
        step()
        holder.Visible = True
        first, second = Node(), Node()
        first.Tag, second.Tag = 1, 2
        holder.addChild(first, 1)
        holder.addChild(second, 2)
        step()
        first.ZOrder = 3
        step()
        self.assertEqual([(cell.x, cell.y) for cell in cells], [(0, 30), (0, 20), (0, 10)])
        self.assertEqual([child.Tag for child in holder.Children], [-1, 2, 1])

    def test_a_far_sprite_whose_quad_moves_into_view_shows(self):
        white = harness.write_png('culling/white.png', 2, 2, (255,) * 4)

        def picture(culling, move):
            testhost.set_scroll_culling(culling)
            self.scene.removeAllChildren()
            view, rows = self.long_view(self.scene)
            # Trimmed far below its middle, which a flip turns into far above, in view.
            frame = vx.SpriteFrame(white, rect=Rect(0, 0, 2, 2), rotated=False, offset=Vec2(1, -110),
                                   originalSize=Size(4, 4))
            sprite = vx.Sprite(spriteFrame=frame)
            sprite.Scale, sprite.Position = 20, Vec2(150, 38)
            rows[30].addChild(sprite)
            step(2)
            move(sprite)
            step()
            testhost.set_scroll_culling(True)
            return hashlib.md5(testhost.read_pixels(0, 0, 300, 400)).hexdigest()

        def flip(sprite):
            sprite.FlipY = True

        def place(sprite):
            sprite.VertexRect = Rect(0, 110, 2, 2)
        for move in flip, place:
            self.assertEqual(picture(True, move), picture(False, move), move.__name__)

    def test_a_view_taken_out_of_another_ones_row_still_hears_of_its_rows(self):
        outer, outer_rows = self.long_view(self.scene)
        outer.Position = Vec2(400, 0)
        inner, rows = self.long_view(outer_rows[0])
        step(2)
        inner.retain()
        inner.removeFromParent()
        self.scene.addChild(inner)
        inner.release()
        step(2)
        hanging = ui.LayoutColor(Color4B(255, 0, 0, 255), Size(60, 60))
        hanging.Position = Vec2(100, 2180)
        rows[30].addChild(hanging)
        step(2)
        self.assertEqual(harness.pixel(130, 130), (255, 0, 0))

    def test_a_far_video_player_made_full_screen_covers_the_view(self):
        # Made so while its row is far, or while it shows and then scrolled away.
        def picture(culling, made, scrolled):
            testhost.set_scroll_culling(culling)
            self.scene.removeAllChildren()
            view, rows = self.long_view(self.scene)
            player = ui.VideoPlayer()
            player.ContentSize = Size(50, 50)
            rows[30].addChild(player)
            step(2)
            view.jumpToPercentVertical(made)
            step(2)
            player.FullScreenEnabled = True
            step(2)
            if scrolled is not None:
                view.jumpToPercentVertical(scrolled)
                step(2)
            testhost.set_scroll_culling(True)
            return hashlib.md5(testhost.read_pixels(0, 0, 300, 400)).hexdigest()
        for made, scrolled in (0, None), (90, 40):
            self.assertEqual(picture(True, made, scrolled), picture(False, made, scrolled), (made, scrolled))

    def test_a_coat_given_to_a_far_label_shows_where_it_reaches(self):
        def picture(culling):
            testhost.set_scroll_culling(culling)
            self.scene.removeAllChildren()
            view, rows = self.long_view(self.scene)
            text = ui.Text('Far below', '', 30)
            text.Position = Vec2(150, 38)
            rows[10].addChild(text)
            step(2)
            text.enableShadow(Color4B(255, 0, 255, 255), Size(0, 600), 0)
            step()
            testhost.set_scroll_culling(True)
            return testhost.read_pixels(0, 0, 300, 400)
        self.assertEqual(hashlib.md5(picture(True)).hexdigest(), hashlib.md5(picture(False)).hexdigest())

    def test_a_long_view_scrolling_in_another_ones_row_draws_only_what_shows(self):
        outer, rows = self.long_view(self.scene)
        inner, _ = self.long_view(rows[0])
        for _ in range(960):
            inner.addChild(ui.LayoutColor(Color4B(0, 0, 80, 255), Size(300, 76)))
        step(2)
        for percent in range(0, 50, 10):
            inner.jumpToPercentVertical(percent)
            step()
            self.assertLess(testhost.statistics()['visits'], 100, percent)
