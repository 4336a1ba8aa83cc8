/*
 * Converts angles, narrows numbers and gives the plain value types for points, sizes and
 * rectangles. Operators return new values, and only += and -= change their object. Rect finds its
 * far edges by adding the size to the origin, so its tests expect a width and height that are not
 * negative.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace vantor2d {

inline constexpr float kPi = std::numbers::pi_v<float>;

constexpr float toRadians(float degrees) {
    return degrees * (kPi / 180);
}

constexpr float toDegrees(float radians) {
    return radians * (180 / kPi);
}

// Truncates to an integer type without undefined behaviour: out of range gives the nearest limit, NaN gives 0.
template <class Integer>
constexpr Integer saturate(double value) {
    using Limits = std::numeric_limits<Integer>;
    // The limit itself is included because int64_t's largest value becomes 2^63 as a double, which
    // no longer fits. For int16_t, 40000 gives 32767 and -1.9 gives -1.
    if (value >= static_cast<double>(Limits::max())) return Limits::max();
    if (value > static_cast<double>(Limits::min())) return static_cast<Integer>(value);
    // A NaN fails all three comparisons and so ends at the 0.
    return value <= static_cast<double>(Limits::min()) ? Limits::min() : 0;
}

struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    // Exact, with no tolerance: 0 equals -0, and a vector holding a NaN differs even from itself.
    constexpr bool operator==(const Vec2&) const = default;

    constexpr float dot(Vec2 other) const { return x * other.x + y * other.y; }
    // Positive when other lies anticlockwise of this one with y up: (1, 0) and (0, 1) give 1.
    constexpr float cross(Vec2 other) const { return x * other.y - y * other.x; }
    float length() const { return std::sqrt(dot(*this)); }
    float distance(Vec2 other) const { return (other - *this).length(); }
    Vec2 normalized() const {
        const float size = length();
        // (3, 4) has length 5 and gives (0.6, 0.8). A zero vector comes back as it is, where
        // dividing would give NaN.
        return size > 0 ? *this / size : *this;
    }
};

struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr bool operator==(const Vec3&) const = default;

    // A vector too short to have a direction stays as it is.
    Vec3 normalized() const {
        const float size = std::sqrt(x * x + y * y + z * z);
        return size < 2e-37f ? *this : *this * (1 / size);
    }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size operator*(float factor) const { return {width * factor, height * factor}; }
    constexpr bool operator==(const Size&) const = default;
};

// Edges belong to the rectangle.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr float getMinX() const { return origin.x; }
    constexpr float getMidX() const { return origin.x + size.width * 0.5f; }
    constexpr float getMaxX() const { return origin.x + size.width; }
    constexpr float getMinY() const { return origin.y; }
    constexpr float getMidY() const { return origin.y + size.height * 0.5f; }
    constexpr float getMaxY() const { return origin.y + size.height; }
    constexpr bool operator==(const Rect&) const = default;

    constexpr bool containsPoint(Vec2 point) const {
        return getMinX() <= point.x && point.x <= getMaxX() && getMinY() <= point.y && point.y <= getMaxY();
    }
    constexpr bool intersectsRect(const Rect& other) const {
        // Two rectangles miss each other only if one ends before the other begins on some axis.
        // The comparisons are strict, so 0 to 10 and 10 to 20 touch and count as intersecting.
        return !(getMaxX() < other.getMinX() || other.getMaxX() < getMinX() || getMaxY() < other.getMinY() ||
                 other.getMaxY() < getMinY());
    }
};

}  // namespace vantor2d
