/*
 * Binds the nine-slice sprite: construction from a file, its sizes and insets, and initialisation
 * from a batch node. Rectangles that may be wrong arrive as plain objects and are converted with
 * `valueOf`, which gives an empty optional for a wrong type. Both construction and batch
 * initialisation convert all their rectangles first and touch the sprite only when each conversion
 * worked.
 */
#include "bindings/sprites/OptionalArgument.h"
#include "engine/sprites/Scale9Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {

using ui::Scale9Sprite;
using __UIScale9SpriteWrapper = NodeWrapper<Scale9Sprite, CPyScale9Sprite>;

struct CPyScale9Sprite : WrappedRecord<__UIScale9SpriteWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type vantor2d::ui::Scale9Sprite *";

    static constexpr MemberOptions kInitOptions{.keywords = {"fileName", "rect", "capInsets"}};
    static void __init__(Scale9Sprite& sprite, const std::optional<std::string>& fileName,
                         std::optional<PyObject*> rect, std::optional<PyObject*> capInsets) {
        // Three cases meet here: left out or None gives an empty Rect, a Rect gives its value, and
        // any other type gives an empty optional.
        const auto area = isGiven(rect) ? valueOf<Rect>(*rect) : Rect{};
        const auto insets = isGiven(capInsets) ? valueOf<Rect>(*capInsets) : Rect{};
        // One rectangle of a wrong type skips the initialisation without an error. With no
        // arguments at all the call still runs, with an empty file name and two empty rectangles.
        if (area && insets) sprite.initWithFile(fileName.value_or(""), *area, *insets);
    }

    static constexpr auto getter_OriginalSize = &Scale9Sprite::getOriginalSize;
    // Write only, as no getter is bound; OriginalSize is the reverse case and can only be read.
    static void setter_SpriteFrame(Scale9Sprite& sprite, SpriteFrame* frame) { sprite.setSpriteFrame(frame); }
    static constexpr auto getter_PreferredSize = &Scale9Sprite::getPreferredSize;
    static constexpr auto setter_PreferredSize = &Scale9Sprite::setPreferredSize;
    static constexpr auto getter_CapInsets = &Scale9Sprite::getCapInsets;
    static constexpr auto setter_CapInsets = &Scale9Sprite::setCapInsets;
    static constexpr auto getter_InsetLeft = &Scale9Sprite::getInsetLeft;
    static constexpr auto setter_InsetLeft = &Scale9Sprite::setInsetLeft;
    static constexpr auto getter_InsetTop = &Scale9Sprite::getInsetTop;
    static constexpr auto setter_InsetTop = &Scale9Sprite::setInsetTop;
    static constexpr auto getter_InsetRight = &Scale9Sprite::getInsetRight;
    static constexpr auto setter_InsetRight = &Scale9Sprite::setInsetRight;
    static constexpr auto getter_InsetBottom = &Scale9Sprite::getInsetBottom;
    static constexpr auto setter_InsetBottom = &Scale9Sprite::setInsetBottom;

    static PyRef resizableSpriteWithCapInsets_Callable(Scale9Sprite& sprite, const Rect& capInsets) {
        const auto copy = sprite.resizableSpriteWithCapInsets(capInsets);
        // A null result from the engine reaches the script as None.
        return copy ? bareNew<CPyScale9Sprite>(copy) : PyRef::none();
    }

    static bool updateWithBatchNode_Callable(Scale9Sprite& sprite, PyObject* batch, PyObject* rect, bool rotated,
                                             PyObject* capInsets) {
        // Both conversions come before the engine call, so a wrong type answers False and leaves
        // the sprite as it was.
        const auto area = valueOf<Rect>(rect);
        const auto insets = valueOf<Rect>(capInsets);
        // What `unwrap` returns is a temporary that lives until the end of this statement, so the
        // batch pointer stays held throughout the engine call.
        return area && insets &&
               sprite.initWithBatchNode(unwrap<SpriteBatchNode>(batch).get(), *area, rotated, *insets);
    }

    static bool initWithBatchNode_Callable(Scale9Sprite& sprite, PyObject* batch, PyObject* rect, PyObject* capInsets,
                                           std::optional<bool> rotated) {
        // The argument order differs between the two methods: `rotated` comes last and may be
        // omitted here, but sits before the insets there. A call with batch, rect and insets is
        // passed on as batch, rect, false, insets.
        return updateWithBatchNode_Callable(sprite, batch, rect, rotated.value_or(false), capInsets);
    }
};

KESTAR_BIND(CPyScale9Sprite) {
    KESTAR_PROPERTIES(OriginalSize, SpriteFrame, PreferredSize, CapInsets, InsetLeft, InsetTop, InsetRight,
                      InsetBottom);
    KESTAR_METHODS(resizableSpriteWithCapInsets, updateWithBatchNode);
    // This method gets keywords, so a script can name `rotated` or leave it out;
    // `updateWithBatchNode` above needs all four arguments.
    KESTAR_METHOD(initWithBatchNode, .keywords = {"batchnode", "rect", "capInsets", "rotated"});
}

}  // namespace vantor2dpython
