#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantor2d {

// Pixels of 8 bits a channel, RGB or RGBA, in unpadded rows from the top. Plain data, so any thread may make one.
struct Bitmap {
    static constexpr uint32_t kMaxSide = 16384;
    static constexpr size_t kMaxPixels = size_t{8192} * 8192;

    // Zeroed pixels. Throws std::length_error for an empty or absurd size.
    static Bitmap allocate(uint32_t width, uint32_t height, bool hasAlpha);

    size_t getChannels() const { return hasAlpha ? 4 : 3; }
    size_t getRowBytes() const { return width * getChannels(); }

    void premultiply();
    // A copy with straight colours, as image files hold them.
    Bitmap straightened(bool keepAlpha) const;

    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    bool premultiplied = false;
    std::vector<uint8_t> pixels;
};

}  // namespace vantor2d
