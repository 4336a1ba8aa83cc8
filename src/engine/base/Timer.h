#pragma once

#include <cstdint>
#include <optional>

#include "engine/base/Ref.h"

namespace vantor2d {

// This repeat count, and the one above it, never runs out.
inline constexpr uint32_t kRepeatForever = UINT32_MAX - 1;

// When something recurring is due: first after the delay (after the interval when there is none), then `repeat` more
// times. It is due at most once per step, however long the step.
class Cadence {
public:
    Cadence() = default;
    Cadence(float interval, uint32_t repeat, float delay);

    // When it is due, the time since it last was.
    std::optional<float> advance(float delta);
    bool isSpent() const { return spent_; }

private:
    double interval_ = 0;
    double remaining_ = 0;
    double elapsed_ = 0;
    uint32_t repeat_ = kRepeatForever;
    bool spent_ = false;
};

// A cadence that its owner advances, and that calls its own hooks.
class Timer : public Ref {
public:
    void setupTimerWithInterval(float seconds, uint32_t repeat, float delay) { cadence_ = {seconds, repeat, delay}; }
    virtual void update(float delta);

    virtual void trigger(float elapsed) = 0;
    // The repeats are used up.
    virtual void cancel() = 0;

private:
    Cadence cadence_;
};

}  // namespace vantor2d
