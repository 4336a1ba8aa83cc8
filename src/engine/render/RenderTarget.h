#pragma once

#include "engine/render/Texture2D.h"

namespace vantor2d {

// A transparent RGBA8888 texture that can be drawn into (see TargetScope), with depth and stencil. It holds
// premultiplied colour, and unlike an image it has its bottom row at v = 0.
class RenderTarget : public Ref {
public:
    // Throws std::invalid_argument for a size that OpenGL does not take.
    RenderTarget(int pixelsWide, int pixelsHigh);

    Texture2D* getTexture() const { return texture_.get(); }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }

private:
    friend class Renderer;

    ~RenderTarget() override;
    void bind();

    RefPtr<Texture2D> texture_;
    int pixelsWide_;
    int pixelsHigh_;
    uint32_t framebuffer_ = 0;
    uint32_t depthStencil_ = 0;
};

}  // namespace vantor2d
