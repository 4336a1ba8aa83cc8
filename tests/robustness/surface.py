"""Finds every type and function that scripts can reach, and works out what arguments each member takes."""
import itertools
import re
import sys

MODULES = [sys.modules[name] for name in sorted(sys.modules)
           if name.startswith(('vantor2d', 'VantorSonara', 'tolmar')) and sys.modules[name]]
TYPES = [value for module in MODULES for _, value in sorted(vars(module).items()) if isinstance(value, type)]
FUNCTIONS = [value for module in MODULES for _, value in sorted(vars(module).items()) if isinstance(value, type(len))]

# What the arguments that take any object are meant to be, in order. The first pattern that "Type.member" matches holds.
WANTED = [(re.compile(pattern), kinds.split()) for pattern, kinds in [
    (r'^TransitionFade\.', 'Scene Color3B'), (r'^Transition.*__', 'Scene flag'), (r'Scene$', 'Scene'),
    (r'^(Sequence|Spawn)\.', '[ActionInterval]'), (r'^Bezier', '[Vec2]'), (r'^Animation\.(__|Frames)', '[SpriteFrame]'),
    (r'^(Move|Jump|Place|UniformBezier).*__', 'Vec2'), (r'^(Cardinal|Catmull).*(__|Duration|Points)', 'PointArray'),
    (r'^Targeted.*__', 'Node ActionInterval'), (r'^Follow', 'Node Rect'), (r'^Animate\.|addAnimation$', 'Animation'),
    (r'^(Ease|Repeat|Speed|ActionEase).*__|InnerAction|WithAction', 'ActionInterval'), (r'(run|stop)Action$', 'VXAction'),
    (r'^LayerMultiplex\.__', '[Layer]'), (r'addLayer', 'Layer'), (r'^LayerGradient\.__', 'Color4B Color4B Vec2'),
    (r'^(LayerColor|LayoutColor)\.__|enable(Glow|Outline|Shadow)|TextColor', 'Color4B Size'),
    (r'^Sprite\.__', 'Rect Texture2D SpriteFrame'), (r'^SpriteFrame\.__', 'Texture2D Rect flag Vec2 Size'),
    (r'^Scale9Sprite\.__|NodeGrid|Insets', 'Rect'), (r'WithBatchNode', 'SpriteBatchNode Rect flag Rect'),
    (r'^MotionStreak\.__', 'Color3B Texture2D'), (r'initWithData', 'pointer Size'), (r'WithImage$|addImage$', 'Image'),
    (r'insertQuads', '[V3F_C4B_T2F_Quad]'), (r'(insert|update)Quad$', 'V3F_C4B_T2F_Quad'), (r'lookAt', 'Vec3'),
    (r'drawLine|drawRect', 'Vec2 Vec2 Color4F'), (r'WithTexture$', 'Texture2D Rect'), (r'TexParam', 'TexParams'),
    (r'^SpriteBatchNode\..*(Child|Sprite|Order)', 'Sprite'), (r'TextureRect', 'Rect flag Size'),
    (r'^EventDispatcher\..*Listener(With|$)', 'EventListenerTouchOneByOne Node'), (r'^Scheduler\.', 'callable Node flag'),
    (r'HttpClient', 'HttpRequest'), (r'\.send$', 'data'), (r'typeto', 'type'), (r'convertTouch', 'Touch'),
    (r'Event|Call[Bb]ack|CallFunc|\.On[A-Z]|\.on[A-Z]|Async|preload|Timer|ThreadGroup', 'callable'),
    (r'Search|Headers', '[text]'), (r'Item|Page|getIndex|seekWidget', 'Widget'),
    (r'[cC]hild|Parent|Target|Stencil|Node$|UserObject', 'Node'), (r'\.scheduler', 'Scheduler'),
    (r'Texture(2D)?$|Texture\b', 'Texture2D'), (r'Frame$', 'SpriteFrame'), (r'Rect$|Coords', 'Rect'),
    (r'ControlPoints', '[Vec2]'), (r'Point|Position|convert|At$|Percent|Vector', 'Vec2'),
    (r'Size|EditBox|CursorTextField', 'Size'), (r'Color', 'Color3B'), (r'', 'flag')]]


def wanted_objects(label):
    return next(kinds for pattern, kinds in WANTED if pattern.search(label))


def members(kind):
    """(owner, name, is a property) for each member that a type has or inherits."""
    return [(owner, name, type(value).__name__ == 'getset_descriptor') for owner in kind.__mro__[:-1]
            for name, value in sorted(vars(owner).items()) if not name.startswith('__') or name == '__init__']


def _complaint(function, arguments):
    try:
        function(*arguments)
    except TypeError as error:
        return str(error)
    except Exception:
        pass
    return None


def signatures(function):
    """The argument lists that a function accepts, as lists of 'number', 'text' and 'object'."""
    found = []
    for count in range(10):
        if 'takes' in (_complaint(function, [1] * count) or ''):
            continue
        for sample in itertools.product((1, '127.0.0.1'), repeat=count):
            if not _complaint(function, sample):
                found.append(['text' if value != 1 else
                              'number' if _complaint(function, sample[:i] + (None,) + sample[i + 1:]) else 'object'
                              for i, value in enumerate(sample)])
                break
    # One that takes any number of anything needs no long lists.
    return found[:6] if len(found) == 10 else found or [[]]
