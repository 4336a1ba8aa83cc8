# Run with: GALLIUM_NOOP=1
"""The rows of a scroll view that lie outside it must cost next to nothing."""
import harness
import measure
from scrolling import scrolling
from vantor2d import Director, Scene, Size, Vec2, ui

ROW = 64


def fill(rows, picture):
    view = ui.ScrollView()
    view.ContentSize = Size(600, 640)
    view.InnerContainerSize = Size(600, rows * ROW)
    for number in range(rows):
        row = ui.Layout()
        row.ContentSize = Size(600, ROW)
        row.Position = Vec2(0, (rows - 1 - number) * ROW)
        for x, widget in (32, ui.ImageView(picture)), (200, ui.Text('Hero %d' % number)):
            widget.Position = Vec2(x, ROW / 2)
            row.addChild(widget)
        view.addChild(row)
    return view


def main():
    picture = harness.write_png('row.png', 48, 48, (200, 100, 50, 255))
    scene = Scene()
    Director.runWithScene(scene)
    # A score that grows and shrinks has a panel line it up again every frame, which must not reach the far rows.
    panel, score = ui.Layout(), ui.Text('0')
    panel.addChild(score)
    scene.addChild(panel)

    def frames():
        for frame in range(60):
            score.Text = str(frame) * (1 + frame % 2)
            harness.step()

    def frames_of(rows):
        return scrolling(scene, fill(rows, picture), rows * ROW, frames)

    short = frames_of(20)
    measure.compare('a frame of a scrolling view of 1,000 rows', frames_of(1000), '20 rows', short, 1.5, 60)
    measure.compare('a frame of a scrolling view of 10,000 rows', frames_of(10000), '20 rows', short, 1.5, 60)
