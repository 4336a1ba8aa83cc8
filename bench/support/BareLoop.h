#pragma once

#include <cstdint>
#include <vector>

namespace kestar::bench {

// The least that OpenGL ES needs to show the sprite benchmark's picture, with none of the engine: it turns the quads,
// uploads them and draws them in one call for each 16,384 of them, as many as 16-bit indices reach. It needs a current
// context, with which its objects go.
class BareLoop {
public:
    static constexpr int kWidth = 1136;
    static constexpr int kHeight = 640;
    static constexpr int kSprites = 10'000;
    static constexpr int kSide = 32;
    static constexpr int kSpritesPerDraw = 16'384;

    struct Placement {
        float x, y, degrees;
    };

    // The first placements are the same for every count.
    explicit BareLoop(int sprites = kSprites);

    void drawFrame();

    const std::vector<Placement>& getPlacements() const { return placements_; }
    // RGBA8888, translucent, premultiplied.
    static std::vector<uint8_t> makePicture();

private:
    struct Vertex {
        float x, y, z;
        uint32_t color;
        float u, v;
    };

    std::vector<Placement> placements_;
    std::vector<Vertex> vertices_;
    uint32_t program_ = 0;
    uint32_t texture_ = 0;
    uint32_t vertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;
};

}  // namespace kestar::bench
