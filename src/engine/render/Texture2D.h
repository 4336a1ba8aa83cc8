#pragma once

#include <cstdint>
#include <span>

#include "engine/base/Ref.h"
#include "engine/base/Vertex.h"
#include "engine/render/PixelFormat.h"

namespace vantor2d {

class Image;

// A picture on the GPU, its first row at v = 0. It starts empty, and an empty texture draws nothing. A point is a
// pixel. Changing or releasing it does not alter what has been drawn with it so far.
class Texture2D : public Ref {
public:
    Texture2D() = default;

    // Rows are packed tightly. False, with the texture unchanged, for an unknown format, a size that OpenGL does not
    // take, or too few bytes.
    bool initWithData(std::span<const uint8_t> data, PixelFormat format, int pixelsWide, int pixelsHigh,
                      Size contentSize, bool premultipliedAlpha = false);
    // An image with alpha takes the default alpha format unless another is given.
    bool initWithImage(const Image* image, PixelFormat format = PixelFormat::Auto);
    // Overwrites a region with data in the texture's own format. False when it does not fit.
    bool updateWithData(std::span<const uint8_t> data, int x, int y, int width, int height);
    void releaseGLTexture();

    // Unknown numbers, and what OpenGL ES 2.0 cannot do with this texture, fall back to linear and clamped.
    void setTexParameters(const TexParams& params);
    void setAntiAliasTexParameters();
    void setAliasTexParameters();
    void generateMipmap();

    // Draw at once, in world coordinates.
    void drawAtPoint(Vec2 point) { drawInRect({point, contentSize_}); }
    void drawInRect(const Rect& rect);

    uint32_t getName() const { return name_; }
    PixelFormat getPixelFormat() const { return format_; }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSize() const { return contentSize_; }
    Size getContentSizeInPixels() const { return contentSize_; }
    bool hasPremultipliedAlpha() const { return premultipliedAlpha_; }
    bool hasMipmaps() const { return mipmaps_; }

    static void setDefaultAlphaPixelFormat(PixelFormat format);
    static PixelFormat getDefaultAlphaPixelFormat();
    // The longest side that a texture can have.
    static int getMaxSize();

protected:
    ~Texture2D() override;

private:
    friend class RenderTarget;

    // Null pixels leave the content undefined.
    bool allocate(const uint8_t* pixels, PixelFormat format, int pixelsWide, int pixelsHigh);
    void bindForChange();
    void applyParameters();
    bool canRepeatAndMipmap() const;

    uint32_t name_ = 0;
    PixelFormat format_ = PixelFormat::RGBA8888;
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    Size contentSize_;
    TexParams params_;
    bool premultipliedAlpha_ = false;
    bool mipmaps_ = false;
};

}  // namespace vantor2d
