#pragma once

#include <algorithm>
#include <cmath>

#include "engine/scene/Action.h"

namespace vantor2d {

// An action with a length. It runs by the clock (step) or, inside another action, by the fractions it is given (seek).
class FiniteTimeAction : public Action {
public:
    // New actions that have not run. Null where the action has no copy or no reversal.
    virtual RefPtr<FiniteTimeAction> clone() const { return nullptr; }
    virtual RefPtr<FiniteTimeAction> reverse() const { return nullptr; }

    void startWithTarget(Node* target) override;
    void step(float delta) override;
    bool stepQuietly(float delta) override;
    bool isDone() const override { return done_; }

    // Exactly 1 is the end. An ease may pass fractions outside 0 to 1 on its way there.
    void seek(float fraction) {
        elapsed_ = fraction * getLength();
        done_ = fraction == 1;
        update(fraction);
    }

    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    // The duration as a finite number of seconds that is not negative.
    double getLength() const { return duration_ > 0 ? std::min<double>(duration_, kLongest) : 0; }
    float getElapsed() const { return static_cast<float>(elapsed_); }
    // Its update only sets properties of its target: it calls no script and changes no other action.
    bool isQuiet() const { return quiet_; }

protected:
    // Frame times are floats, so a sum of them that is meant to reach a moment can fall just short of it.
    static constexpr double kSlack = 1 + 4e-7;

    explicit FiniteTimeAction(float duration, bool quiet = false) : duration_(duration), quiet_(quiet) {}

    // Time may run backwards, but not past the start.
    static double addTime(double time, float delta) {
        return std::isnan(delta) ? time : std::clamp(time + delta, 0.0, kLongest);
    }

private:
    static constexpr double kLongest = 1e12;

    double elapsed_ = 0;
    float duration_;
    bool done_ = false;
    bool quiet_;
};

// An action that changes its target gradually, in update.
class ActionInterval : public FiniteTimeAction {
public:
    float getAmplitudeRate() const { return amplitudeRate_; }
    void setAmplitudeRate(float rate) { amplitudeRate_ = rate; }

protected:
    using FiniteTimeAction::FiniteTimeAction;

private:
    float amplitudeRate_ = 1;
};

// An action that does one thing, once in each run.
class ActionInstant : public FiniteTimeAction {
public:
    RefPtr<FiniteTimeAction> reverse() const override { return clone(); }

    void startWithTarget(Node* target) override;
    void update(float fraction) final;

protected:
    ActionInstant() : FiniteTimeAction(0) {}

    // The target is held during the call.
    virtual void fire(Node& target) = 0;

private:
    bool fired_ = false;
};

}  // namespace vantor2d
