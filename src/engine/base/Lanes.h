#pragma once

#include <bit>

#include "engine/base/Matrix.h"

namespace vantor2d {

// Four floats in one vector register, on any processor. For the arithmetic that runs for every node of every frame,
// which the compiler does not vectorise on its own.
using Lanes = float __attribute__((vector_size(16)));

// A matrix loaded into registers.
struct LaneMatrix {
    explicit LaneMatrix(const Mat4& m)
        : x(std::bit_cast<Lanes>(m[0])),
          y(std::bit_cast<Lanes>(m[1])),
          z(std::bit_cast<Lanes>(m[2])),
          w(std::bit_cast<Lanes>(m[3])) {}

    Lanes operator*(Vec3 point) const { return (x * point.x + y * point.y) + (z * point.z + w); }

    Mat4 operator*(const Mat4& m) const {
        const auto column = [this](const glm::vec4& v) {
            return std::bit_cast<glm::vec4>((x * v.x + y * v.y) + (z * v.z + w * v.w));
        };
        return {column(m[0]), column(m[1]), column(m[2]), column(m[3])};
    }

    // True also where the matrix holds -0 for 0, which changes no product's value.
    bool isIdentity() const {
        using Mask = int __attribute__((vector_size(16)));
        const Mask same =
            (x == Lanes{1, 0, 0, 0}) & (y == Lanes{0, 1, 0, 0}) & (z == Lanes{0, 0, 1, 0}) & (w == Lanes{0, 0, 0, 1});
        return (same[0] & same[1] & same[2] & same[3]) != 0;
    }

    Lanes x, y, z, w;
};

}  // namespace vantor2d
