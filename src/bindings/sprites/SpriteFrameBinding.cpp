/*
 * Exposes engine sprite frames to Python as a type whose constructor picks one of two factories. A
 * script gives a rectangle together with a file name or a texture, and may add trimming data;
 * __init__ then asks the wrapper class for a frame and binds it to the Python record as its peer.
 * If the arguments do not suffice, it returns with no peer bound and raises nothing itself. The
 * property table at the end ties script names to the record's getters and setters, most of which
 * point straight at engine methods.
 */
#include "engine/sprites/SpriteFrame.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {

class __SpriteFrameWrapper : public Wrapper<SpriteFrame, CPySpriteFrame> {
public:
    using Wrapper::Wrapper;

    static auto create(const std::string& filename, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
        return makeRef<__SpriteFrameWrapper>(filename, FrameGeometry{rect, rotated, offset, originalSize});
    }
    // An untrimmed frame: not rotated, with a default offset and the original size taken from the
    // rectangle. A rectangle of 32 by 16 gives an original size of 32 by 16.
    static auto create(const std::string& filename, const Rect& rect) {
        return create(filename, rect, false, {}, rect.size);
    }

    static auto createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, Vec2 offset, Size originalSize) {
        return makeRef<__SpriteFrameWrapper>(texture, FrameGeometry{rect, rotated, offset, originalSize});
    }
    static auto createWithTexture(Texture2D* texture, const Rect& rect) {
        return createWithTexture(texture, rect, false, {}, rect.size);
    }

    const std::string& g_getTextureFilename() const { return getTextureFilename(); }
};

// Only a frame that a script made has properties.
struct CPySpriteFrame : EngineRecord<__SpriteFrameWrapper> {
    static constexpr auto kCastError = "Failed to cast internal object to type __SpriteFrameWrapper *";

    static constexpr MemberOptions kInitOptions{
        .keywords = {"filename", "texture", "rect", "rotated", "offset", "originalSize"}};
    static void __init__(ObjectRecord& self, const std::optional<std::string>& filename,
                         std::optional<PyObject*> texture, std::optional<Rect> rect, std::optional<PyObject*> rotated,
                         std::optional<Vec2> offset, std::optional<Size> originalSize) {
        if (!rect) return;
        // The pack is either empty, which selects the two-argument overloads and their untrimmed
        // defaults, or holds rotated, offset and originalSize in that order. A file name wins when
        // a texture is given too.
        const auto make = [&](const auto&... trimming) {
            if (filename) {
                bindPeer(self, Engine::create(*filename, *rect, trimming...));
            } else if (texture && isInstance<CPyTexture2D>(*texture)) {
                bindPeer(self, Engine::createWithTexture(unwrap<Texture2D>(*texture).get(), *rect, trimming...));
            }
        };
        // With trimming data, an omitted `rotated` counts as true.
        if (offset && originalSize && rotated != Py_None) return make(rotated != Py_False, *offset, *originalSize);
        // Reached when offset or originalSize is missing, or when rotated is None; trimming values
        // that were given are then dropped. Passing None therefore differs from leaving rotated
        // out. The test above compares identity with False, so a rotated of 0 still yields a
        // rotated frame.
        make();
    }

    // A point is a pixel.
    static constexpr auto getter_Rect = &SpriteFrame::getRect, getter_RectInPixels = getter_Rect;
    static constexpr auto setter_Rect = &SpriteFrame::setRect, setter_RectInPixels = setter_Rect;
    static constexpr auto getter_Offset = &SpriteFrame::getOffset, getter_OffsetInPixels = getter_Offset;
    static constexpr auto setter_Offset = &SpriteFrame::setOffset, setter_OffsetInPixels = setter_Offset;

    static constexpr auto getter_OriginalSize = &SpriteFrame::getOriginalSize;
    static constexpr auto setter_OriginalSize = &SpriteFrame::setOriginalSize;
    static constexpr auto getter_OriginalSizeInPixels = &SpriteFrame::getOriginalSizeInPixels;
    static constexpr auto setter_OriginalSizeInPixels = &SpriteFrame::setOriginalSizeInPixels;
    static constexpr auto getter_Rotated = &SpriteFrame::isRotated;
    static void setter_Rotated(Engine& frame, NotFalse rotated) { frame.setRotated(rotated); }
    static PyRef getter_Texture(Engine& frame) { return bare<CPyTexture2D>(frame.getTexture()); }
    static constexpr auto setter_Texture = &SpriteFrame::setTexture;
    // There is no setter for this one, so scripts can only read it.
    static constexpr auto getter_TextureFilename = &Engine::g_getTextureFilename;
};

KESTAR_BIND(CPySpriteFrame) {
    KESTAR_PROPERTIES(RectInPixels, Rect, Rotated, OffsetInPixels, Offset, OriginalSizeInPixels, OriginalSize, Texture,
                      TextureFilename);
}

}  // namespace vantor2dpython
