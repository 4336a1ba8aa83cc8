# Run with: GALLIUM_NOOP=1
"""Labels in numbers: those whose text changes every frame, as a score or a timer does, and those that stay as they are."""
import harness
import measure
from vantor2d import Director, Scene, Vec2, ui

FRAMES = 10


def main():
    scene = Scene()
    Director.runWithScene(scene)

    def frames_of(count, changing):
        """A function that draws FRAMES frames of that many labels, all in view."""
        layer = ui.Layout()
        labels = []
        for number in range(count):
            label = ui.Text('Label %d' % number, 'DejaVu Sans', 16)
            label.Position = Vec2(40 + number * 37 % 1060, 20 + number * 13 % 600)
            layer.addChild(label)
            labels.append(label)
        layer.Visible = False
        scene.addChild(layer)
        frame = [0]

        def draw():
            layer.Visible = True
            for _ in range(FRAMES):
                frame[0] += 1
                if changing:
                    text = str(frame[0])
                    for label in labels:
                        label.Text = text
                harness.step()
            layer.Visible = False
        return draw

    def times(count, draw):
        def run():
            for _ in range(count):
                draw()
        return run

    changing = frames_of(1000, True)
    static = frames_of(1000, False)
    # Measured on one machine, a changed label that another engine prints costs three times a static label of ours.
    measure.compare('a label of 1,000 whose text changes', changing, 'a static label of 1,000', static, 3,
                    1000 * FRAMES)
    # Each side draws as many labels as the other.
    measure.compare('a label of 10,000 whose text changes', frames_of(10000, True), 'of 1,000', times(10, changing),
                    1, 10000 * FRAMES)
    measure.compare('a static label of 3,000', frames_of(3000, False), 'of 1,000', times(3, static), 1.5,
                    3000 * FRAMES)
