#include "engine/sprites/SpriteFrame.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {

class __SpriteFrameWrapper : public Wrapper<SpriteFrame, CPySpriteFrame> {
public:
    using Wrapper::Wrapper;

    static RefPtr<__SpriteFrameWrapper> create(const std::string& filename, const FrameGeometry& geometry) {
        return makeRef<__SpriteFrameWrapper>(filename, geometry);
    }

    static RefPtr<__SpriteFrameWrapper> createWithTexture(Texture2D* texture, const FrameGeometry& geometry) {
        return makeRef<__SpriteFrameWrapper>(texture, geometry);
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
        // With trimming data, an omitted `rotated` counts as true.
        const FrameGeometry geometry = offset && originalSize && rotated != Py_None
                                           ? FrameGeometry{*rect, rotated != Py_False, *offset, *originalSize}
                                           : FrameGeometry::plain(*rect);
        if (filename) {
            bindPeer(self, Engine::create(*filename, geometry));
        } else if (texture && isInstance<CPyTexture2D>(*texture)) {
            bindPeer(self, Engine::createWithTexture(unwrap<Texture2D>(*texture).get(), geometry));
        }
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
    static constexpr auto getter_TextureFilename = &Engine::g_getTextureFilename;
};

KESTAR_BIND(CPySpriteFrame) {
    KESTAR_PROPERTIES(RectInPixels, Rect, Rotated, OffsetInPixels, Offset, OriginalSizeInPixels, OriginalSize, Texture,
                      TextureFilename);
}

}  // namespace vantor2dpython
