/*
 * Builds a frame buffer around a texture, with one renderbuffer serving as both depth and stencil.
 * The constructor attaches that renderbuffer once, while bind attaches the texture anew at each
 * call.
 */
#include "engine/render/RenderTarget.h"

#include <stdexcept>

#include "engine/render/OpenGL.h"
#include "engine/render/RenderScopes.h"

namespace vantor2d {
namespace {

// 4096 x 8192. With depth and stencil that is 256 MiB, more than a phone can spare.
constexpr int64_t kMaxPixels = int64_t{1} << 25;

}  // namespace

RenderTarget::RenderTarget(int pixelsWide, int pixelsHigh)
    : texture_(makeRef<Texture2D>()), pixelsWide_(pixelsWide), pixelsHigh_(pixelsHigh) {
    // The product is taken in 64 bits, since 65536 x 65536 would overflow an int. Throwing here
    // leaves no frame buffer or renderbuffer behind: neither exists yet, and the destructor would
    // not run.
    if (int64_t{pixelsWide} * pixelsHigh > kMaxPixels ||
        !texture_->allocate(nullptr, PixelFormat::RGBA8888, pixelsWide, pixelsHigh)) {
        throw std::invalid_argument("no render target can have that size");
    }
    texture_->premultipliedAlpha_ = true;

    framebuffer_ = gl::create(glGenFramebuffers);
    depthStencil_ = gl::create(glGenRenderbuffers);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, pixelsWide, pixelsHigh);

    // Attaching and clearing act on the bound frame buffer. The scope also lifts any outer scissor
    // box, which would limit the clear.
    const TargetScope scope(Renderer::getInstance(), *this);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

RenderTarget::~RenderTarget() {
    gl::destroy(glDeleteFramebuffers, framebuffer_);
    gl::destroy(glDeleteRenderbuffers, depthStencil_);
}

void RenderTarget::bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // A script can reach the texture and give it new storage.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_->getName(), 0);
}

}  // namespace vantor2d
