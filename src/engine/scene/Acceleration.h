#pragma once

namespace vantor2d {

// One sample of the accelerometer, in multiples of gravity, and its time in seconds.
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;
    double timestamp = 0;
};

}  // namespace vantor2d
