/*
 * Uploads pixels to an OpenGL texture and keeps its sampling parameters valid for what it can do.
 * Both init methods end in allocate(), which replaces the old texture once its checks have passed.
 * Before the texture is altered or released, finishWith() lets the renderer finish with it, so
 * drawing that still refers to it must not be left pending. The requested parameters stay in
 * params_ and are translated anew whenever the texture, its mipmaps or the request changes.
 */
#include "engine/render/Texture2D.h"

#include <bit>

#include "engine/base/Log.h"
#include "engine/platform/Image.h"
#include "engine/render/OpenGL.h"
#include "engine/render/Renderer.h"

namespace vantor2d {
namespace {

PixelFormat defaultAlphaFormat = PixelFormat::RGBA8888;

// Dividing avoids the overflow that width * height * bytes could run into. For 4 x 4 pixels of 4
// bytes, 64 bytes give 64 / 4 / 4 = 4 rows, which is enough, while 63 give 3. A format of less
// than a byte per pixel is refused before it can divide by zero.
bool holdsPixels(std::span<const uint8_t> data, PixelFormat format, int width, int height) {
    const unsigned bytesPerPixel = getBitsPerPixel(format) / 8;
    return bytesPerPixel && width > 0 && height > 0 &&
           data.size() / bytesPerPixel / static_cast<size_t>(width) >= static_cast<size_t>(height);
}

GLint usableMinFilter(uint32_t filter, bool mipmaps) {
    const bool nearest =
        filter == GL_NEAREST || filter == GL_NEAREST_MIPMAP_NEAREST || filter == GL_NEAREST_MIPMAP_LINEAR;
    // The four mipmap filters have consecutive numbers. Without mipmaps such a filter would make
    // the texture incomplete, so its plain counterpart is used: GL_NEAREST_MIPMAP_LINEAR becomes
    // GL_NEAREST.
    if (mipmaps && filter >= GL_NEAREST_MIPMAP_NEAREST && filter <= GL_LINEAR_MIPMAP_LINEAR) {
        return static_cast<GLint>(filter);
    }
    return nearest ? GL_NEAREST : GL_LINEAR;
}

GLint usableWrap(uint32_t wrap, bool canRepeat) {
    return canRepeat && (wrap == GL_REPEAT || wrap == GL_MIRRORED_REPEAT) ? static_cast<GLint>(wrap) : GL_CLAMP_TO_EDGE;
}

}  // namespace

Texture2D::~Texture2D() {
    releaseGLTexture();
}

bool Texture2D::initWithData(std::span<const uint8_t> data, PixelFormat format, int pixelsWide, int pixelsHigh,
                             Size contentSize, bool premultipliedAlpha) {
    if (!holdsPixels(data, format, pixelsWide, pixelsHigh) || !allocate(data.data(), format, pixelsWide, pixelsHigh)) {
        return false;
    }
    // This comes after allocate(), which sets the content size to the size in pixels.
    contentSize_ = contentSize;
    premultipliedAlpha_ = premultipliedAlpha;
    return true;
}

bool Texture2D::initWithImage(const Image* image, PixelFormat format) {
    if (!image || !image->getData()) return false;
    const PixelFormat own = image->hasAlpha() ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
    if (format == PixelFormat::Auto && image->hasAlpha()) format = defaultAlphaFormat;
    if (!findPixelFormat(format)) format = own;

    std::span<const uint8_t> pixels(image->getData(), image->getDataLen());
    std::vector<uint8_t> converted;
    // The span only points into converted, which therefore has to live until the upload below.
    if (format != own) pixels = converted = convertPixels(pixels, image->hasAlpha(), *findPixelFormat(format));

    const int width = image->getWidth();
    const int height = image->getHeight();
    return initWithData(pixels, format, width, height, {static_cast<float>(width), static_cast<float>(height)},
                        image->hasPremultipliedAlpha());
}

bool Texture2D::allocate(const uint8_t* pixels, PixelFormat format, int pixelsWide, int pixelsHigh) {
    if (std::min(pixelsWide, pixelsHigh) <= 0 || std::max(pixelsWide, pixelsHigh) > getMaxSize()) return false;
    if (format == PixelFormat::BGRA8888 && !gl::hasExtension("GL_EXT_texture_format_BGRA8888")) return false;

    // The checks above come first so that a refusal leaves the old texture as it was. The new
    // name, size and cleared mipmap flag must be in place before applyParameters(), which reads
    // them.
    releaseGLTexture();
    name_ = gl::create(glGenTextures);
    format_ = format;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    contentSize_ = {static_cast<float>(pixelsWide), static_cast<float>(pixelsHigh)};

    const PixelFormatInfo& info = *findPixelFormat(format);
    applyParameters();
    // Rows have no padding. With OpenGL's default alignment of 4, a row of three RGB888 pixels
    // would be read as 12 bytes instead of 9.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(info.glFormat), pixelsWide, pixelsHigh, 0, info.glFormat,
                 info.glType, pixels);
    return true;
}

bool Texture2D::updateWithData(std::span<const uint8_t> data, int x, int y, int width, int height) {
    if (!name_ || !holdsPixels(data, format_, width, height)) return false;
    // Subtracting cannot overflow, because x and y are known not to be negative here. In a texture
    // 64 wide, a region at x = 60 may be 4 wide but not 5.
    if (x < 0 || y < 0 || width > pixelsWide_ - x || height > pixelsHigh_ - y) return false;

    const PixelFormatInfo& info = *findPixelFormat(format_);
    bindForChange();
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, info.glFormat, info.glType, data.data());
    // The smaller levels still show the old content until they are built again.
    if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
    return true;
}

void Texture2D::releaseGLTexture() {
    Renderer::getInstance().finishWith(this);
    gl::destroy(glDeleteTextures, name_);
    mipmaps_ = false;
}

void Texture2D::setTexParameters(const TexParams& params) {
    params_ = params;
    applyParameters();
}

// Asks for a mipmap filter even when there are no mipmaps. applyParameters() uses plain linear
// until generateMipmap() has run.
void Texture2D::setAntiAliasTexParameters() {
    setTexParameters({GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR, params_.wrapS, params_.wrapT});
}

void Texture2D::setAliasTexParameters() {
    setTexParameters({GL_NEAREST_MIPMAP_NEAREST, GL_NEAREST, params_.wrapS, params_.wrapT});
}

void Texture2D::generateMipmap() {
    if (!name_) return;
    if (!canRepeatAndMipmap()) return log("No mipmaps for a texture of %d x %d pixels", pixelsWide_, pixelsHigh_);
    bindForChange();
    glGenerateMipmap(GL_TEXTURE_2D);
    mipmaps_ = true;
    // The minifying filter depends on mipmaps_, so a mipmap filter requested earlier takes effect
    // here.
    applyParameters();
}

void Texture2D::drawInRect(const Rect& rect) {
    Renderer& renderer = Renderer::getInstance();
    renderer.drawQuad({this, renderer.getDefaultBlend(this)}, makeQuad(rect, {255, 255, 255, 255}), kIdentity);
    renderer.flush();
}

void Texture2D::setDefaultAlphaPixelFormat(PixelFormat format) {
    defaultAlphaFormat = format;
}

PixelFormat Texture2D::getDefaultAlphaPixelFormat() {
    return defaultAlphaFormat;
}

int Texture2D::getMaxSize() {
    GLint size = 2048;  // Stays when there is no context.
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

void Texture2D::bindForChange() {
    Renderer::getInstance().finishWith(this);
    glBindTexture(GL_TEXTURE_2D, name_);
}

void Texture2D::applyParameters() {
    // Parameters set on an empty texture wait in params_ until allocate() applies them.
    if (!name_) return;
    const bool canRepeat = canRepeatAndMipmap();
    bindForChange();
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, usableMinFilter(params_.minFilter, mipmaps_));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, params_.magFilter == GL_NEAREST ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, usableWrap(params_.wrapS, canRepeat));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, usableWrap(params_.wrapT, canRepeat));
}

bool Texture2D::canRepeatAndMipmap() const {
    const auto isPowerOfTwo = [](int length) { return std::has_single_bit(static_cast<unsigned>(length)); };
    // OpenGL ES 2.0 repeats and mipmaps only sides that are powers of two, unless the extension is
    // there: 64 x 128 qualifies by itself, 64 x 100 does not.
    return (isPowerOfTwo(pixelsWide_) && isPowerOfTwo(pixelsHigh_)) || gl::hasExtension("GL_OES_texture_npot");
}

}  // namespace vantor2d
