#pragma once

#include <cstdint>

namespace vantor2d {

// A time curve from (0, 0) to (1, 1). Each shape is defined easing in; Out is that curve turned half round, and InOut
// is In for the first half and Out for the second.
struct Easing {
    enum class Shape : uint8_t { Power, Exponential, Sine, Circular, Elastic, Bounce, Back };
    enum class Mode : uint8_t { In, Out, InOut };

    Shape shape = Shape::Power;
    Mode mode = Mode::In;
    // The exponent of Power (1 is linear, 2 quadratic) and the period of Elastic.
    float parameter = 1;

    // Exact at both ends. A time outside them, or a parameter that gives no finite value, passes the time through.
    float operator()(float time) const;

    // The curve that retraces this one backwards.
    Easing reversed() const;
};

}  // namespace vantor2d
