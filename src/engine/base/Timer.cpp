#include "engine/base/Timer.h"

#include <cmath>

namespace vantor2d {
namespace {

// Twelve steps of 1/60 make 0.2 seconds, though their floats fall short of it.
constexpr double kTolerance = 1e-6;

}  // namespace

Cadence::Cadence(float interval, uint32_t repeat, float delay)
    : interval_(interval > 0 ? interval : 0), remaining_(delay > 0 ? delay : interval_), repeat_(repeat) {}

std::optional<float> Cadence::advance(float delta) {
    if (spent_) return std::nullopt;
    if (delta > 0) {
        elapsed_ += delta;
        remaining_ -= delta;
    }
    if (remaining_ > kTolerance) return std::nullopt;

    // What this step overshot counts towards the next interval, so that the beat does not drift.
    remaining_ = interval_ > 0 ? interval_ + std::fmod(remaining_, interval_) : 0;
    if (remaining_ <= kTolerance) remaining_ = interval_;
    if (repeat_ == 0) {
        spent_ = true;
    } else if (repeat_ < kRepeatForever) {
        --repeat_;
    }
    return static_cast<float>(std::exchange(elapsed_, 0));
}

void Timer::update(float delta) {
    const auto elapsed = cadence_.advance(delta);
    if (!elapsed) return;
    const RefPtr<Timer> self(this);
    trigger(*elapsed);
    if (cadence_.isSpent()) cancel();
}

}  // namespace vantor2d
