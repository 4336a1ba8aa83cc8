"""Shared by the action tests."""
import vantor2d

Vec2 = vantor2d.Vec2


def started(action, node=None):
    """Starts the action by hand, so that a test steps it without drawing frames, and gives its node."""
    node = node or vantor2d.Node()
    vantor2d.VXAction.startWithTarget(action, node)
    return node


def move(x, y=0, seconds=1):
    return vantor2d.MoveBy(seconds, Vec2(x, y))


def point_array(*points):
    array = vantor2d.PointArray(len(points))
    array.ControlPoints = [Vec2(*point) for point in points]
    return array
