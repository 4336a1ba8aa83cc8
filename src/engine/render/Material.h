#pragma once

#include "engine/base/Vertex.h"

namespace vantor2d {

class GLProgram;
class Texture2D;

// OpenGL's numbers for the blend factors that the engine itself uses.
inline constexpr uint32_t kBlendZero = 0;
inline constexpr uint32_t kBlendOne = 1;
inline constexpr uint32_t kBlendSrcAlpha = 0x0302;
inline constexpr uint32_t kBlendOneMinusSrcAlpha = 0x0303;

inline constexpr BlendFunc kBlendDisabled{kBlendOne, kBlendZero};
inline constexpr BlendFunc kBlendPremultiplied{kBlendOne, kBlendOneMinusSrcAlpha};
inline constexpr BlendFunc kBlendStraightAlpha{kBlendSrcAlpha, kBlendOneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAdditive{kBlendSrcAlpha, kBlendOne};

// The vertex colour that tints and fades a texture with that kind of alpha.
constexpr Color4B toVertexColor(Color3B color, uint8_t opacity, bool premultiplied) {
    const auto fade = [=](uint8_t channel) {
        return premultiplied ? static_cast<uint8_t>(channel * opacity / 255) : channel;
    };
    return {fade(color.r), fade(color.g), fade(color.b), opacity};
}

// How geometry is painted. Neighbours with equal materials are drawn in one call. It owns nothing.
struct Material {
    Texture2D* texture = nullptr;  // Null paints with the vertex colours alone.
    BlendFunc blend = kBlendStraightAlpha;
    GLProgram* program = nullptr;  // Null multiplies the texture by the vertex colours.

    constexpr bool operator==(const Material&) const = default;
};

}  // namespace vantor2d
