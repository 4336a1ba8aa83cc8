/*
 * Allocates pixel buffers of a checked size and converts between premultiplied and straight
 * colour. Both conversions walk the pixels by channel count, so the buffer must match hasAlpha.
 */
#include "engine/platform/Bitmap.h"

#include <algorithm>
#include <stdexcept>

namespace vantor2d {

Bitmap Bitmap::allocate(uint32_t width, uint32_t height, bool hasAlpha) {
    // Both limits matter: 16384 by 4096 just fits, while 16384 by 16384 passes the side test and
    // fails on the pixel total.
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide || size_t{width} * height > kMaxPixels) {
        throw std::length_error("the picture is empty or too large");
    }
    Bitmap bitmap{.width = static_cast<int>(width), .height = static_cast<int>(height), .hasAlpha = hasAlpha};
    bitmap.pixels.resize(bitmap.getRowBytes() * height);
    return bitmap;
}

void Bitmap::premultiply() {
    if (!hasAlpha || premultiplied) return;
    for (uint8_t *pixel = pixels.data(), *end = pixel + pixels.size(); pixel != end; pixel += 4) {
        const unsigned alpha = pixel[3];
        if (alpha == 255) continue;
        // Adding 127 rounds to nearest: 200 at alpha 128 becomes 100.
        for (int channel = 0; channel < 3; ++channel) pixel[channel] = (pixel[channel] * alpha + 127) / 255;
    }
    premultiplied = true;
}

Bitmap Bitmap::straightened(bool keepAlpha) const {
    Bitmap result = allocate(width, height, hasAlpha && keepAlpha);
    uint8_t* out = result.pixels.data();
    for (const uint8_t *pixel = pixels.data(), *end = pixel + pixels.size(); pixel != end; pixel += getChannels()) {
        // Clear pixels use 255, which avoids dividing by zero and copies the colour. At alpha 128,
        // 100 becomes 199.
        const unsigned scale = hasAlpha && premultiplied && pixel[3] != 0 ? pixel[3] : 255;
        for (int channel = 0; channel < 3; ++channel)
            *out++ = std::min(255U, (pixel[channel] * 255 + scale / 2) / scale);
        if (result.hasAlpha) *out++ = pixel[3];
    }
    return result;
}

}  // namespace vantor2d
