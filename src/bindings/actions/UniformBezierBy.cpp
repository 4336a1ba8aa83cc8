#include "bindings/actions/UniformBezierBy.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bindings/actions/OwnAction.h"

namespace vantor2dpython {

using namespace vantor2d;

UniformBezierBy* UniformBezierBy::create(float duration, const BezierConfig& curve) {
    return createOwnAction<UniformBezierBy>(duration, curve);
}

bool UniformBezierBy::initWithDuration(float duration, const BezierConfig& curve) {
    setDuration(duration);
    curve_ = curve;
    length_ = bezierArcLength(1);
    return true;
}

Vec2 UniformBezierBy::pointAt(float fraction, Vec2 start) const {
    return start + curve_.pointAt(parameterAt(fraction));
}

float UniformBezierBy::speedAt(float parameter) const {
    const auto& [end, first, second] = curve_;
    const float u = parameter, v = 1 - parameter;
    return (first * (3 * v * v) + (second - first) * (6 * v * u) + (end - second) * (3 * u * u)).length();
}

// Simpson's rule, with a thousand intervals for each unit of the parameter. The length is signed, so that it goes on
// growing past either end of the curve, where an ease that overshoots takes the node.
float UniformBezierBy::bezierArcLength(float parameter) const {
    // Keeps a frame's cost bounded for a parameter far off the curve.
    constexpr int kMostIntervals = 10000;
    int intervals = std::min(saturate<int>(std::abs(parameter) * 1000), kMostIntervals);
    intervals += intervals % 2;
    if (intervals == 0) return 0;
    const float width = parameter / static_cast<float>(intervals);
    float odd = 0, even = 0;
    for (int i = 1; i < intervals; ++i) (i % 2 == 1 ? odd : even) += speedAt(static_cast<float>(i) * width);
    return width * (speedAt(0) + speedAt(parameter) + 4 * odd + 2 * even) / 3;
}

// Newton's method, from the fraction itself. Near a cusp its steps fly off, so one that leaves the range still in
// question halves it instead; that range is open on a side until a step has fallen there.
float UniformBezierBy::parameterAt(float fraction) const {
    constexpr int kMostSteps = 32;
    constexpr double kPrecision = 0.0001;
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (!std::isfinite(fraction)) return fraction > 0 ? 1 : 0;

    const float wanted = length_ * fraction;
    float parameter = fraction, low = -kInfinity, high = kInfinity;
    for (int step = 0; step < kMostSteps; ++step) {
        const float speed = speedAt(parameter);
        if (!(speed > 0 && std::isfinite(speed))) break;
        const float excess = bezierArcLength(parameter) - wanted;
        (excess > 0 ? high : low) = parameter;
        float next = parameter - excess / speed;
        if (!std::isfinite(next)) break;
        if (!(next >= low && next <= high)) next = (low + high) / 2;
        if (std::abs(next - std::exchange(parameter, next)) < kPrecision) break;
    }
    return parameter;
}

}  // namespace vantor2dpython
