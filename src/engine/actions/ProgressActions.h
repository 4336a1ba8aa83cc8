#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace vantor2d {

// Takes a progress timer from one percentage to another. Any other node is left alone.
class ProgressFromTo : public ActionInterval {
public:
    explicit ProgressFromTo(float duration = 0, float from = 0, float to = 0)
        : ActionInterval(duration), from_(from), to_(to) {}
    bool initWithDuration(float duration, float from, float to);

    RefPtr<FiniteTimeAction> clone() const override { return makeRef<ProgressFromTo>(getDuration(), from_, to_); }
    RefPtr<FiniteTimeAction> reverse() const override { return makeRef<ProgressFromTo>(getDuration(), to_, from_); }
    void update(float fraction) override;

protected:
    float percentageAt(float fraction) const { return std::lerp(from_, to_, fraction); }

    float from_;
    float to_;
};

// The same from the percentage that the timer has at the start.
class ProgressTo : public ProgressFromTo {
public:
    explicit ProgressTo(float duration = 0, float to = 0) : ProgressFromTo(duration, 0, to) {}
    bool initWithDuration(float duration, float to) { return ProgressFromTo::initWithDuration(duration, 0, to); }

    RefPtr<FiniteTimeAction> clone() const override { return makeRef<ProgressTo>(getDuration(), to_); }
    RefPtr<FiniteTimeAction> reverse() const override { return nullptr; }
    void startWithTarget(Node* target) override;
};

}  // namespace vantor2d
