#pragma once

#include <cstdint>
#include <span>

#include "engine/platform/KeyCode.h"
#include "engine/scene/Acceleration.h"
#include "engine/scene/Touch.h"

// Where a host hands in what the user does. Call these on the frame thread.
namespace vantor2d::input {

// A finger under any id of the host's choice, in frame pixels from the top left.
struct RawTouch {
    int64_t id = 0;
    Vec2 position;
};

// Fingers that are not down are ignored, except to begin; one that begins twice is cancelled first.
void handleTouches(TouchPhase phase, std::span<const RawTouch> fingers);
void handleKey(KeyCode key, bool pressed);
void handleAcceleration(const Acceleration& sample);

// Whether anything listens to the accelerometer, and the seconds it would like between two samples.
bool isAccelerometerWanted();
double getAccelerometerInterval();
void setAccelerometerInterval(double seconds);

}  // namespace vantor2d::input
