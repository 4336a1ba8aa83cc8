"""What a script pays to reach an engine property."""
import measure
import vantor2d

UNROLLED = 1000


class Plain(object):
    _x = 0.0

    @property
    def x(self):
        return self._x

    @x.setter
    def x(self, value):
        self._x = value


def repeated(statement, target):
    """A function that runs the statement UNROLLED times, with no loop whose cost would flatter the ratio."""
    scope = {'target': target}
    exec 'def run(target=target):\n' + '    %s\n' % statement * UNROLLED in scope
    return scope['run']


def main():
    node = vantor2d.Node()
    measure.compare('read node.x', repeated('target.x', node), 'complex.real', repeated('target.real', 1j),
                    at_most=1.5, operations=UNROLLED)
    measure.compare('write node.x', repeated('target.x = 1.5', node), 'a Python property',
                    repeated('target.x = 1.5', Plain()), at_most=0.5, operations=UNROLLED)
