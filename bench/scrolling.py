"""What the benchmarks of scrolling views share."""
import harness


def scrolling(scene, view, content_height, frames=lambda: harness.step(60)):
    """Adds the view to the scene, hidden, and answers work that shows it, sets it scrolling 600 points down from its
    top over a second, runs the frames and hides it again."""
    view.Visible = False
    scene.addChild(view)

    def scroll_a_while():
        view.Visible = True
        view.jumpToTop()
        view.scrollToPercentVertical(100 * 600. / (content_height - 640), 1, False)
        frames()
        view.Visible = False
    return scroll_a_while
