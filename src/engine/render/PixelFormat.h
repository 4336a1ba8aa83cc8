#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vantor2d {

// Scripts pass these numbers. Auto stands for whatever suits the image.
enum class PixelFormat : int32_t { Auto, BGRA8888, RGBA8888, RGB888, RGB565, A8, I8, AI88, RGBA4444, RGB5A1 };

struct PixelFormatInfo {
    const char* name;
    unsigned bitsPerPixel;
    uint32_t glFormat;
    uint32_t glType;
    // One pixel, its first byte lowest.
    uint32_t (*pack)(uint32_t r, uint32_t g, uint32_t b, uint32_t a);
};

// Null for Auto and for a number that names no format.
const PixelFormatInfo* findPixelFormat(PixelFormat format);

// 0 for the same.
unsigned getBitsPerPixel(PixelFormat format);
// Null for the same.
const char* getPixelFormatName(PixelFormat format);

// From RGBA8888, or from RGB888 when there is no alpha.
std::vector<uint8_t> convertPixels(std::span<const uint8_t> pixels, bool hasAlpha, const PixelFormatInfo& format);

}  // namespace vantor2d
