/*
 * Plain structs for colours, texture coordinates, vertices and quads, combined by two templates.
 * The order of the fields is the order in memory, and the quad types differ in it, so corners must
 * be matched by name when one is converted to another.
 */
#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"

namespace vantor2d {

struct Color3B {
    uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4B&) const = default;
};

struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color4F&) const = default;
};

struct Tex2F {
    float u = 0, v = 0;
};

// OpenGL blend factors.
struct BlendFunc {
    uint32_t src = 0, dst = 0;
    constexpr bool operator==(const BlendFunc&) const = default;
};

// OpenGL texture parameters.
struct TexParams {
    uint32_t minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
};

template <class Position, class Color>
struct VertexOf {
    Position vertices;
    Color colors;
    Tex2F texCoords;
};

using V2F_C4B_T2F = VertexOf<Vec2, Color4B>;
using V2F_C4F_T2F = VertexOf<Vec2, Color4F>;
using V3F_C4B_T2F = VertexOf<Vec3, Color4B>;

// Bottom row first, each row from left to right.
template <class Corner>
struct QuadOf {
    Corner bl, br, tl, tr;
};

using Quad3 = QuadOf<Vec3>;
using T2F_Quad = QuadOf<Tex2F>;
using V2F_C4B_T2F_Quad = QuadOf<V2F_C4B_T2F>;
using V2F_C4F_T2F_Quad = QuadOf<V2F_C4F_T2F>;

// Top row first, unlike QuadOf<Vec2>, which has the same four fields.
struct Quad2 {
    Vec2 tl, tr, bl, br;
};

// The quad that sprites draw.
struct V3F_C4B_T2F_Quad {
    // Goes column by column, left before right, with the top corner first in each.
    V3F_C4B_T2F tl, bl, tr, br;
};

}  // namespace vantor2d
