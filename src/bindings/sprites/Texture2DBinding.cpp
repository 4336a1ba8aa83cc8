/*
 * Exposes engine textures to Python. A record made by a script creates its texture in __init__ and
 * owns it, while a record for a texture that comes from elsewhere leaves the owning field empty;
 * the methods work on the engine object in both cases. The initWith methods fill a texture from
 * raw data, an image or rendered text. The written-out methods mainly settle omitted, negative or
 * oversized arguments, and the others point straight at engine methods.
 */
#include "engine/platform/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/text/TextTexture.h"
#include "host/binding/Bind.h"
#include "host/values/PointerValue.h"

namespace vantor2dpython {

struct CPyTexture2D : EngineRecord<Texture2D> {
    static constexpr auto kCastError = "Failed to cast internal object to type Texture2D *";

    // Only a texture that the script made. Sprites that show it keep it beyond the record.
    RefPtr<Texture2D> m_pOwnedTexture;

    static void __init__(CPyTexture2D& self) {
        // A second call of __init__ keeps the first texture, so sprites that already show it still
        // share one object with this record.
        if (!self.m_pOwnedTexture) self.m_pOwnedTexture = makeRef<Texture2D>();
        self.setObject(self.m_pOwnedTexture.get());
    }

    static constexpr auto getter_hasPremultipliedAlpha = &Texture2D::hasPremultipliedAlpha;
    static constexpr auto getter_hasMipmaps = &Texture2D::hasMipmaps;

    static constexpr auto releaseGLTexture_Callable = &Texture2D::releaseGLTexture;
    static constexpr auto drawAtPoint_Callable = &Texture2D::drawAtPoint;
    static constexpr auto drawInRect_Callable = &Texture2D::drawInRect;
    static constexpr auto setTexParameters_Callable = &Texture2D::setTexParameters;
    static constexpr auto setAntiAliasTexParameters_Callable = &Texture2D::setAntiAliasTexParameters;
    static constexpr auto setAliasTexParameters_Callable = &Texture2D::setAliasTexParameters;
    static constexpr auto generateMipmap_Callable = &Texture2D::generateMipmap;
    static constexpr auto getContentSizeInPixels_Callable = &Texture2D::getContentSizeInPixels;

    // If the pointer object yields no bytes, the engine is not called and the result is an empty
    // optional, which stays distinct from the false that the engine's own initWithData can return.
    static std::optional<bool> initWithData_Callable(Texture2D& texture, PyObject* data, PixelFormat format,
                                                     unsigned pixelsWide, unsigned pixelsHigh, Size contentSize) {
        const auto bytes = bytesOfPointer(data);
        if (!bytes) return std::nullopt;
        // A plain cast would turn a width of 4294967295 into -1, so the unsigned sizes are
        // narrowed through saturate.
        return texture.initWithData(*bytes, format, saturate<int>(pixelsWide), saturate<int>(pixelsHigh), contentSize);
    }

    static void initWithImage_Callable(Texture2D& texture, Image* image) { texture.initWithImage(image); }

    static std::optional<bool> initWithString_Callable(ObjectRecord& self, const std::string& text,
                                                       const std::string& fontName, int fontSize,
                                                       std::optional<Size> dimensions,
                                                       std::optional<TextHAlignment> halign,
                                                       std::optional<TextVAlignment> valign) {
        // Comes before the unwrap, so empty text answers false even for a record without a texture
        // or a call without dimensions. Those two cases give the empty optional only when there is
        // text. The method takes the record and unwraps it itself, which keeps this order in its
        // own hands.
        if (text.empty()) return false;
        const auto texture = unwrap<Texture2D>(&self);
        if (!texture || !dimensions) return std::nullopt;
        return renderText(*texture, text,
                          {.fontName = fontName,
                           .fontSize = static_cast<float>(fontSize),
                           .dimensions = *dimensions,
                           .horizontalAlignment = halign.value_or(TextHAlignment::Left),
                           .verticalAlignment = valign.value_or(TextVAlignment::Top)});
    }

    // Names the format of this texture and, unlike bitsPerPixelForFormat, takes no format from the
    // script.
    static const char* stringForFormat_Callable(Texture2D& texture) {
        return getPixelFormatName(texture.getPixelFormat());
    }

    static unsigned bitsPerPixelForFormat_Callable(Texture2D& texture, std::optional<int> format) {
        // An empty optional compares less than any number, so an omitted format and a negative one
        // such as -1 both fall back to the texture's own format, while 0 is cast and looked up.
        return getBitsPerPixel(format >= 0 ? static_cast<PixelFormat>(*format) : texture.getPixelFormat());
    }

    static void setDefaultAlphaPixelFormat_Callable(int format) {
        // The default belongs to the class, not to one texture, so a change reaches beyond the
        // caller's own objects. A negative number leaves it as it was.
        if (format >= 0) Texture2D::setDefaultAlphaPixelFormat(static_cast<PixelFormat>(format));
    }
    static constexpr auto defaultAlphaPixelFormat_Callable = &Texture2D::getDefaultAlphaPixelFormat;
};

KESTAR_BIND(CPyTexture2D) {
    KESTAR_PROPERTIES(hasPremultipliedAlpha, hasMipmaps);
    KESTAR_METHODS(releaseGLTexture, initWithData, drawAtPoint, drawInRect, initWithImage, setTexParameters,
                   setAntiAliasTexParameters, setAliasTexParameters, generateMipmap, stringForFormat,
                   getContentSizeInPixels);
    KESTAR_METHOD(initWithString, .keywords = {"text", "fontName", "fontSize", "dimensions", "halign", "valign"});
    KESTAR_METHOD(bitsPerPixelForFormat, .keywords = {"format"});
    KESTAR_STATIC_METHODS(setDefaultAlphaPixelFormat, defaultAlphaPixelFormat);
}

}  // namespace vantor2dpython
