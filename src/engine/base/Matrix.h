#pragma once

#include <glm/mat4x4.hpp>

#include "engine/base/Geometry.h"

namespace vantor2d {

// Column-major. `Mat4 m;` is uninitialised: start from kIdentity.
using Mat4 = glm::mat4;

inline const Mat4 kIdentity(1.0f);

// The point transforms are affine: they ignore the matrix's last row.
inline Vec3 transformPoint(const Mat4& m, Vec3 p) {
    return {m[0].x * p.x + m[1].x * p.y + m[2].x * p.z + m[3].x, m[0].y * p.x + m[1].y * p.y + m[2].y * p.z + m[3].y,
            m[0].z * p.x + m[1].z * p.y + m[2].z * p.z + m[3].z};
}

inline Vec2 transformPoint(const Mat4& m, Vec2 p) {
    return {m[0].x * p.x + m[1].x * p.y + m[3].x, m[0].y * p.x + m[1].y * p.y + m[3].y};
}

// The smallest upright rectangle around the transformed one.
inline Rect transformRect(const Mat4& m, const Rect& rect) {
    const Vec2 corner = transformPoint(m, rect.origin);
    const Vec2 across = Vec2{m[0].x, m[0].y} * rect.size.width;
    const Vec2 up = Vec2{m[1].x, m[1].y} * rect.size.height;
    return {{corner.x + std::min(across.x, 0.0f) + std::min(up.x, 0.0f),
             corner.y + std::min(across.y, 0.0f) + std::min(up.y, 0.0f)},
            {std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)}};
}

inline Mat4 translation(Vec3 offset) {
    Mat4 m(1.0f);
    m[3] = {offset.x, offset.y, offset.z, 1};
    return m;
}

}  // namespace vantor2d
