# Run with: GALLIUM_NOOP=1
"""A long list must cost no more a frame than a short one."""
import harness
import measure
from scrolling import scrolling
from vantor2d import Director, Scene, Size, Vec2, ui


def fill(rows, picture):
    view = ui.ListView()
    view.ContentSize = Size(600, 640)
    for number in range(rows):
        row = ui.Layout()
        row.ContentSize = Size(600, 64)
        for x, widget in (32, ui.ImageView(picture)), (200, ui.Text('Hero %d' % number)), (500, ui.Button(picture)):
            widget.Position = Vec2(x, 32)
            row.addChild(widget)
        view.pushBackCustomItem(row)
    view.refreshView()
    return view


def main():
    picture = harness.write_png('row.png', 48, 48, (200, 100, 50, 255))
    scene = Scene()
    Director.runWithScene(scene)

    def frames_of(rows):
        return scrolling(scene, fill(rows, picture), rows * 64)

    measure.compare('a frame of a scrolling list of 1,000 rows', frames_of(1000), '20 rows', frames_of(20), 2, 60)

    def filling(rows, times):
        def run():
            for _ in range(times):
                view = fill(rows, picture)
                scene.addChild(view)
                harness.step()
                view.removeFromParent()
        return run

    scene.removeAllChildren()
    # Were the time quadratic, the ratio would be 8.
    measure.compare('a row, filling a list of 8,000', filling(8000, 1), 'lists of 1,000', filling(1000, 8), 2, 8000)
