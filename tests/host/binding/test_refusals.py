"""What the engine refuses reaches the script as a ValueError with the engine's own reason after the type's fixed text,
whether a method, a property, a constructor or a static method was called. Among the cases is every refusal that the
random calls reach."""
from harness import SceneTestCase, step, write_png
from vantor2d import (Animation, AnimationCache, Director, Layer, MoveBy, Node, PointArray, Rect, Repeat, Scene,
                      TextureCache, Vec2, ZipUtils, vx)

PICTURE = write_png('refusals.png', 4, 1, (200, 100, 50, 255))
OTHER_PICTURE = write_png('other refusals.png', 1, 1, (0, 0, 0, 255))
# The type's fixed text, and the engine's reason; a type without such a text gives the reason alone.
CAST = 'Failed to cast internal object to type %s: %s'


def sprite(path=PICTURE):
    return vx.Sprite(texture=TextureCache.addImage(path), rect=Rect(0, 0, 1, 1))


def deepest(levels):
    """The bottom node of a tree of that many levels."""
    nodes = [Node() for _ in range(levels)]
    for parent, child in zip(nodes, nodes[1:]):
        parent.addChild(child)
    return nodes[-1]


class RefusalTest(SceneTestCase):
    maxDiff = None

    def kept(self, node):
        """A node that outlives the frame without being in the scene."""
        node.retain()
        self.addCleanup(node.release)
        return node

    def with_parent(self, kind=Node):
        child = kind()
        self.add(Node()).addChild(child)
        return child

    def atlas(self):
        return self.kept(vx.TextureAtlas(2, PICTURE))

    def batch(self):
        return self.add(vx.SpriteBatchNode(PICTURE))

    def multiplex(self):
        return self.add(vx.LayerMultiplex(Layer()))

    def animated(self):
        AnimationCache.addAnimation(Animation([vx.SpriteFrame(PICTURE, rect=Rect(0, 0, 1, 1))]), 'refusals')
        return self.add(sprite())

    def noticed(self):
        node = Scene()
        Director.setNotificationNode(node)
        self.addCleanup(Director.setNotificationNode, None)
        return node

    def repeat(self):
        action = Repeat(MoveBy(1, Vec2(1, 1)), 2)
        action.retain()
        self.addCleanup(action.release)
        return action

    def test_each_refusal_raises_the_engine_reason(self):
        cases = [
            ('Node *', 'a node cannot be below itself', lambda: (lambda node: node.addChild(node))(Node())),
            ('Node *', 'the node has a parent already', lambda: Node().addChild(self.with_parent())),
            ('Node *', 'the node is running on its own', lambda: Node().addChild(self.scene)),
            ('Node *', 'the tree of nodes is too deep', lambda: deepest(513).addChild(Node())),
            ('Node *', 'a node cannot hold itself or a node above it',
             lambda: (lambda node: setattr(node, 'UserObject', node))(Node())),
            ('__TextureAtlasWrapper *', 'the atlas has no such quads', lambda: self.atlas().removeQuadAtIndex(-1)),
            ('__TextureAtlasWrapper *', 'the atlas has no such quads', lambda: self.atlas().moveQuadsFromIndex(0, 5)),
            ('__SpriteBatchNodeWrapper *', 'no sprite has that quad', lambda: self.batch().removeChildAtIndex(7, True)),
            ('Node *', 'a batch node takes only sprites of its own texture', lambda: self.batch().addChild(Node())),
            ('Node *', 'a batch node takes only sprites of its own texture',
             lambda: self.batch().addChild(sprite(OTHER_PICTURE))),
            ('__SpriteBatchNodeWrapper *', 'a batch node cannot hold a sprite above it', self.batch_below_its_sprite),
            ('PointArray*', 'no such point in the point array', lambda: PointArray(0).getControlPointAtIndex(0)),
            ('PointArray*', 'no such point in the point array', lambda: PointArray(0).removeControlPointAtIndex(-1)),
            ('PointArray*', 'no such point in the point array', lambda: PointArray(0).replaceControlPoint(Vec2(), 1)),
            ('PointArray*', 'no such place in the point array', lambda: PointArray(0).insertControlPoint(Vec2(), 1)),
            ('RenderTexture *', 'no render target can have that size', lambda: vx.RenderTexture(0, 8)),
            ('Sprite *', 'no animation has that name',
             lambda: self.animated().setDisplayFrameWithAnimationName('absent', 0)),
            ('Sprite *', 'the animation has no such frame',
             lambda: self.animated().setDisplayFrameWithAnimationName('refusals', 1)),
            (None, 'the key has the parts 0 to 3', lambda: ZipUtils.setPvrEncryptionKeyPart(4, 0)),
            ('LayerMultiplex *', 'the multiplex has no such layer', lambda: self.multiplex().switchTo(1)),
            ('LayerMultiplex *', 'a multiplex takes other layers only',
             lambda: (lambda both: both.addLayer(both))(self.multiplex())),
            ('ClippingNode*', 'a clipping node cannot be part of its own stencil',
             lambda: (lambda clip: clip.setStencil(clip))(vx.ClippingNode(Node()))),
            ('ParticleSystem *', 'too many particles', lambda: setattr(vx.ParticleFire(), 'TotalParticles', 2 ** 31)),
            ('Repeat *', 'an action cannot contain itself',
             lambda: (lambda action: setattr(action, 'InnerAction', action))(self.repeat())),
            ('EventDispatcher *', 'the listener has been added already', self.listener_twice),
            (None, 'that is no frame interval', lambda: Director.setAnimationInterval(float('nan'))),
            (None, 'the director shows only nodes without a parent',
             lambda: Director.replaceScene(self.with_parent(Scene))),
            (None, 'the notification node cannot be shown as a scene', lambda: Director.pushScene(self.noticed())),
            (None, 'the node is running already', lambda: Director.setNotificationNode(self.scene)),
            (None, 'the director shows that node as a scene', self.notify_pending_scene),
        ]
        self.assertEqual([self.refusal(refused) for _, _, refused in cases],
                         [CAST % (kind, reason) if kind else reason for kind, reason, _ in cases])

    @staticmethod
    def refusal(refused):
        try:
            refused()
        except ValueError as error:
            return str(error)
        finally:
            step()

    def batch_below_its_sprite(self):
        above, batch = self.add(sprite()), vx.SpriteBatchNode(PICTURE)
        above.addChild(batch)
        batch.appendChild(above)

    def listener_twice(self):
        listener = vx.EventListenerTouchOneByOne()
        dispatcher = Director.getEventDispatcher()
        dispatcher.addEventListenerWithFixedPriority(listener, 1)
        self.addCleanup(dispatcher.removeEventListener, listener)
        dispatcher.addEventListenerWithFixedPriority(listener, 2)

    def notify_pending_scene(self):
        pending = Scene()
        Director.replaceScene(pending)
        self.addCleanup(Director.replaceScene, self.scene)
        Director.setNotificationNode(pending)
