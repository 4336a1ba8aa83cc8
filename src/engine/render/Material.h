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

// How geometry is painted. Neighbours with equal materials are drawn in one call. It owns nothing.
struct Material {
    Texture2D* texture = nullptr;  // Null paints with the vertex colours alone.
    BlendFunc blend = kBlendStraightAlpha;
    GLProgram* program = nullptr;  // Null multiplies the texture by the vertex colours.

    constexpr bool operator==(const Material&) const = default;
};

}  // namespace vantor2d
