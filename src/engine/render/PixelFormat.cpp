/*
 * Converts pixels of 8-bit RGB or RGBA into the texture formats of one table. Each row pairs
 * OpenGL's format and type with a function that packs one pixel into an integer, and convertPixels
 * writes out the low bytes of that integer. The other functions look a format up in the same
 * table.
 */
#include "engine/render/PixelFormat.h"

#include <iterator>

#include "engine/render/OpenGL.h"

namespace vantor2d {
namespace {

using Bits = uint32_t;

// The weights add up to 1000, so white stays 255, and the 500 rounds to nearest: pure green gives
// 150185 / 1000 = 150.
constexpr Bits intensity(Bits r, Bits g, Bits b) {
    return (r * 299 + g * 587 + b * 114 + 500) / 1000;
}

// In the order of PixelFormat, without Auto.
constexpr PixelFormatInfo kFormats[] = {
    {"BGRA8888", 32, GL_BGRA_EXT, GL_UNSIGNED_BYTE,
     [](Bits r, Bits g, Bits b, Bits a) { return b | g << 8 | r << 16 | a << 24; }},
    {"RGBA8888", 32, GL_RGBA, GL_UNSIGNED_BYTE,
     [](Bits r, Bits g, Bits b, Bits a) { return r | g << 8 | b << 16 | a << 24; }},
    {"RGB888", 24, GL_RGB, GL_UNSIGNED_BYTE, [](Bits r, Bits g, Bits b, Bits) { return r | g << 8 | b << 16; }},
    {"RGB565", 16, GL_RGB, GL_UNSIGNED_SHORT_5_6_5,
     [](Bits r, Bits g, Bits b, Bits) { return r >> 3 << 11 | g >> 2 << 5 | b >> 3; }},
    {"A8", 8, GL_ALPHA, GL_UNSIGNED_BYTE, [](Bits, Bits, Bits, Bits a) { return a; }},
    {"I8", 8, GL_LUMINANCE, GL_UNSIGNED_BYTE, [](Bits r, Bits g, Bits b, Bits) { return intensity(r, g, b); }},
    {"AI88", 16, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE,
     [](Bits r, Bits g, Bits b, Bits a) { return intensity(r, g, b) | a << 8; }},
    {"RGBA4444", 16, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4,
     [](Bits r, Bits g, Bits b, Bits a) { return r >> 4 << 12 | g >> 4 << 8 | b >> 4 << 4 | a >> 4; }},
    {"RGB5A1", 16, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1,
     [](Bits r, Bits g, Bits b, Bits a) { return r >> 3 << 11 | g >> 3 << 6 | b >> 3 << 1 | a >> 7; }},
};

}  // namespace

const PixelFormatInfo* findPixelFormat(PixelFormat format) {
    // The value 0 wraps round to 4294967295, so the one comparison below rejects it along with
    // values past the table.
    const uint32_t index = static_cast<uint32_t>(format) - 1;
    return index < std::size(kFormats) ? &kFormats[index] : nullptr;
}

unsigned getBitsPerPixel(PixelFormat format) {
    const PixelFormatInfo* info = findPixelFormat(format);
    return info ? info->bitsPerPixel : 0;
}

const char* getPixelFormatName(PixelFormat format) {
    const PixelFormatInfo* info = findPixelFormat(format);
    return info ? info->name : nullptr;
}

std::vector<uint8_t> convertPixels(std::span<const uint8_t> pixels, bool hasAlpha, const PixelFormatInfo& format) {
    const size_t step = hasAlpha ? 4 : 3;
    // The division drops an incomplete last pixel: 10 bytes of RGB hold 3 pixels, which take 6
    // bytes as RGB565.
    std::vector<uint8_t> converted(pixels.size() / step * (format.bitsPerPixel / 8));
    const uint8_t* from = pixels.data();
    for (auto to = converted.begin(); to != converted.end(); from += step) {
        // Pixels without alpha count as opaque.
        const Bits packed = format.pack(from[0], from[1], from[2], hasAlpha ? from[3] : 255);
        // Writes the lowest byte first, as a little-endian machine stores a 16-bit texel. In
        // RGB565 the colour 255, 128, 0 packs to 0xFC00 and becomes the bytes 0x00, 0xFC. Every
        // format's size is a multiple of 8 bits, so the output ends exactly on a pixel.
        for (unsigned shift = 0; shift < format.bitsPerPixel; shift += 8) *to++ = static_cast<uint8_t>(packed >> shift);
    }
    return converted;
}

}  // namespace vantor2d
