/*
 * Binds the sprite class: construction from a file, texture or frame, its properties, and a few
 * helpers that the engine does not offer in this form, such as cloning and reading one pixel's
 * colour. Calls that need only public engine methods take a Sprite, whereas the gray state and the
 * `g_` members need __SpriteWrapper, which is why there are two cast errors. The small helpers at
 * the top keep the rules for names and optional rectangles in one place for the constructor.
 */
#include "bindings/sprites/OptionalArgument.h"
#include "bindings/sprites/SpriteWrappers.h"
#include "engine/render/RenderScopes.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace vantor2dpython {
namespace {

// Shows a node for as long as it lives.
class Shown {
public:
    // The old visibility is read in the initialiser list, before the body overwrites it with true.
    explicit Shown(Node& node) : node_(node), wasVisible_(node.isVisible()) { node.setVisible(true); }
    // A copy would restore the visibility a second time, possibly after someone else has changed
    // it.
    Shown(const Shown&) = delete;
    // Running in the destructor, the restore also happens when drawing throws.
    ~Shown() { node_.setVisible(wasVisible_); }

private:
    // Only a reference is kept, so the node has to outlive this object.
    Node& node_;
    bool wasVisible_;
};

// A name with a # anywhere is a frame's, and loses its first character.
void showFileOrFrame(Sprite& sprite, const std::string& name) {
    // "hero.png" is loaded as a texture file, whereas "#hero.png" looks up the frame "hero.png" in
    // the cache.
    if (name.find('#') == std::string::npos) {
        sprite.setTexture(name);
        return;
    }
    const std::string frameName = name.substr(1);
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    // The error carries the name without its first character, and it is raised before the sprite
    // is changed.
    if (!frame) throwPythonError(PyExc_ValueError, ("initWithSpriteFrameName: " + frameName + " not found").c_str());
    sprite.setSpriteFrame(frame);
}

// False when the argument is given and is no Rect.
bool applyRect(Sprite& sprite, std::optional<PyObject*> argument) {
    // Left out or None counts as success and leaves the texture rectangle alone, so callers can
    // treat the result simply as "go on".
    if (!isGiven(argument)) return true;
    const auto rect = valueOf<Rect>(*argument);
    if (rect) sprite.setTextureRect(*rect);
    return rect.has_value();
}

}  // namespace

// Adds the gray state to the sprite wrapper. The state is a flag of its own, since `isGray` does
// not look at the shader program; a program set by other means leaves the flag as it is.
class __SpriteWrapper : public SpriteWrapper<Sprite, CPySprite> {
public:
    bool isGray() const { return m_bGray; }
    void setGray(bool gray) {
        // Turning gray off passes null. No earlier program is remembered here, so a custom one has
        // to be set again by the caller.
        setGLProgram(gray ? getGrayProgram() : nullptr);
        m_bGray = gray;
    }

private:
    bool m_bGray = false;
};

struct CPySprite : WrappedRecord<__SpriteWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type Sprite *";
    // Used for the methods that go through __SpriteWrapper instead of Sprite.
    static constexpr auto kWrapperError = "Failed to cast internal object to type __SpriteWrapper *";

    static constexpr MemberOptions kInitOptions{.keywords = {"fileName", "rect", "texture", "spriteFrame", "rotated"},
                                                .parseFailure = "Failed to create sprit"};
    static void __init__(Sprite& sprite, const std::optional<std::string>& fileName, std::optional<PyObject*> rect,
                         std::optional<PyObject*> texture, std::optional<PyObject*> frame,
                         std::optional<int> /*rotated*/) {
        // Exactly one source is used, in the order file name, texture, frame. An empty file name
        // counts as missing and lets the texture have its turn.
        if (fileName && !fileName->empty()) {
            // The rectangle goes first: if it is given but is no Rect, the file or frame is not
            // shown at all and no error is raised.
            if (applyRect(sprite, rect)) showFileOrFrame(sprite, *fileName);
        } else if (isGiven(texture)) {
            // A texture argument of a wrong type ends the construction here, even when a valid
            // frame was passed too.
            if (!isInstance<CPyTexture2D>(*texture)) return;
            sprite.setTexture(unwrap<Texture2D>(*texture).get());
            // In this branch the rectangle comes after the texture, so a wrong type still leaves
            // the sprite with its texture.
            applyRect(sprite, rect);
        } else if (frame && isInstance<CPySpriteFrame>(*frame)) {
            const auto engineFrame = unwrap<SpriteFrame>(*frame);
            // A frame record without its engine object raises ValueError, while an argument that
            // is no frame record at all is silently ignored.
            if (!engineFrame) throwPythonError(PyExc_ValueError, "Invalid argument received:spriteframe is NULL");
            sprite.setSpriteFrame(engineFrame.get());
        }
    }

    static constexpr auto getter_Quad = &Sprite::getQuad;
    static constexpr auto getter_isTextureRectRotated = &Sprite::isTextureRectRotated;
    static constexpr auto getter_TextureRect = &Sprite::getTextureRect;
    static constexpr auto getter_OffsetPosition = &Sprite::getOffsetPosition;
    static constexpr auto setter_VertexRect = &Sprite::setVertexRect;
    static constexpr auto getter_AtlasIndex = &Sprite::getAtlasIndex;
    static constexpr auto setter_AtlasIndex = &Sprite::setAtlasIndex;
    static constexpr auto getter_Gray = &__SpriteWrapper::isGray;
    static constexpr auto setter_Gray = &__SpriteWrapper::setGray;

    static constexpr auto getter_Dirty = &Sprite::isDirty;
    static void setter_Dirty(Sprite& sprite, NotFalse dirty) { sprite.setDirty(dirty); }
    static constexpr auto getter_FlipX = &Sprite::isFlippedX;
    static void setter_FlipX(Sprite& sprite, NotFalse flipped) { sprite.setFlippedX(flipped); }
    static constexpr auto getter_FlipY = &Sprite::isFlippedY;
    static void setter_FlipY(Sprite& sprite, NotFalse flipped) { sprite.setFlippedY(flipped); }

    static PyRef getter_BatchNode(Sprite& sprite) { return bare<CPySpriteBatchNode>(sprite.getBatchNode()); }
    static constexpr auto setter_BatchNode = &Sprite::setBatchNode;
    static PyRef getter_TextureAtlas(Sprite& sprite) { return bare<CPyTextureAtlas>(sprite.getTextureAtlas()); }
    static constexpr auto setter_TextureAtlas = &Sprite::setTextureAtlas;
    static PyRef getter_Texture(Sprite& sprite) { return bare<CPyTexture2D>(sprite.getTexture()); }
    static void setter_Texture(Sprite& sprite, Texture2D* texture) { sprite.setTexture(texture); }

    // Kept until the frame ends, so that a script can put it back after showing something else.
    static PyRef getter_spriteFrame(Sprite& sprite) { return bareNew<CPySpriteFrame>(sprite.getSpriteFrame()); }
    static void setter_spriteFrame(Sprite& sprite, PyObject* value) {
        // A text is taken as a frame's name and anything else as a frame record. The characters
        // are copied into a string before the engine sees them, and no # is stripped here, unlike
        // in the constructor.
        if (PyString_Check(value)) {
            sprite.setSpriteFrame(std::string(PyString_AS_STRING(value)));
        } else {
            sprite.setSpriteFrame(unwrap<SpriteFrame>(value).get());
        }
    }

    // These members belong to the wrapper class and not to Sprite, so the bind block pairs each of
    // them with `kWrapperError`.
    static constexpr auto _updateColor_Callable = &__SpriteWrapper::g_updateColor;
    static constexpr auto _setTextureCoords_Callable = &__SpriteWrapper::g_setTextureCoords;
    static constexpr auto _updateBlendFunc_Callable = &__SpriteWrapper::g_updateBlendFunc;
    static constexpr auto _setReorderChildDirtyRecursively_Callable =
        &__SpriteWrapper::g_setReorderChildDirtyRecursively;
    static constexpr auto _setDirtyRecursively_Callable = &__SpriteWrapper::g_setDirtyRecursively;
    static constexpr auto setDisplayFrameWithAnimationName_Callable = &Sprite::setDisplayFrameWithAnimationName;

    static bool isFrameDisplayed_Callable() { return false; }

    // With a size, an omitted `rotated` counts as true.
    static void setTextureRect_Callable(Sprite& sprite, const Rect& rect, std::optional<PyObject*> rotated,
                                        std::optional<PyObject*> untrimmedSize) {
        // Without a size, `rotated` has no effect, whatever its value.
        if (!isGiven(untrimmedSize)) return sprite.setTextureRect(rect);
        // An empty optional differs from any pointer, which is how an omitted `rotated` comes out
        // as true. Only the False object itself gives false; None or 0 count as true. A size of a
        // wrong type changes nothing.
        if (const auto size = valueOf<Size>(*untrimmedSize)) sprite.setTextureRect(rect, rotated != Py_False, *size);
    }

    static PyRef clone_Callable(Sprite& sprite) {
        // The copy starts from the same frame and then takes over scale and rotation. Nothing else
        // is transferred here, so position, colour and children are left to the script.
        const auto copy = Sprite::createWithSpriteFrame(sprite.getSpriteFrame());
        copy->setScale(sprite.getScale());
        copy->setRotation(sprite.getRotation());
        return bareNew<CPySprite>(copy);
    }

    // Draws the sprite into one pixel. The point counts from the sprite's bottom left corner, after scale and rotation.
    static Color4B getPointColor_Callable(Sprite& sprite, Vec2 point) {
        Renderer& renderer = Renderer::getInstance();
        // The declaration order matters: on leaving, visibility is restored first, then the
        // renderer's target scope ends, and only then is the one-pixel target released.
        const auto target = makeRef<RenderTarget>(1, 1);
        const TargetScope scope(renderer, *target);
        // A hidden sprite is shown for the duration of the probe, so its colour can be read as
        // well.
        const Shown shown(sprite);
        // The transform takes the sprite's origin into its parent's space, and the point is added
        // there without being scaled or rotated. With the corner at (100, 50) and a point of (3,
        // 4), the probed position is (103, 54).
        const Vec2 probed = transformPoint(sprite.getNodeToParentTransform(), Vec2{}) + point;
        // Clearing to zero makes a point that the sprite does not cover come back as (0, 0, 0, 0).
        renderer.clear({0, 0, 0, 0});
        // Shifting by the negated position, (-103, -54) in the example, brings the probed point
        // onto the single pixel at the origin.
        sprite.visit(renderer, translation({-probed.x, -probed.y, 0}));
        const std::vector<uint8_t> pixel = renderer.readPixels({0, 0, 1, 1});
        // `at` checks the bounds, so a read that returned fewer than four bytes throws instead of
        // giving a made-up colour.
        return {pixel.at(0), pixel.at(1), pixel.at(2), pixel.at(3)};
    }
};

KESTAR_BIND(CPySprite) {
    KESTAR_PROPERTIES(Quad, isTextureRectRotated, TextureRect, OffsetPosition, BatchNode, VertexRect, AtlasIndex, Dirty,
                      TextureAtlas, FlipX, FlipY, Texture, Gray);
    // Registered apart from the list above because it carries its own error text.
    KESTAR_PROPERTY(spriteFrame, .error = "Failed to cast internal object to type Sprite ");
    KESTAR_METHOD(_updateColor, .error = Self::kWrapperError);
    KESTAR_METHOD(_setTextureCoords, .error = Self::kWrapperError);
    KESTAR_METHOD(_updateBlendFunc, .error = Self::kWrapperError);
    KESTAR_METHOD(_setReorderChildDirtyRecursively, .error = Self::kWrapperError);
    KESTAR_METHOD(_setDirtyRecursively, .error = Self::kWrapperError);
    KESTAR_METHOD(setTextureRect, .keywords = {"rect", "rotated", "untrimmedSize"});
    KESTAR_METHODS(isFrameDisplayed, setDisplayFrameWithAnimationName, clone, getPointColor);
}

}  // namespace vantor2dpython
