#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace vantor2d {

// Runs an interval action, which it owns, on a faster or slower clock.
class Speed : public Action {
public:
    Speed(ActionInterval& action, float speed) : inner_(&action), speed_(speed) {}

    // Null when the inner action has no reversal.
    RefPtr<Speed> reverse() const;

    float getSpeed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed; }
    ActionInterval* getInnerAction() const { return inner_.get(); }
    // While this runs, the old action stops and the new one starts.
    void setInnerAction(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float delta) override;
    bool isDone() const override { return inner_->isDone(); }

private:
    RefPtr<ActionInterval> inner_;
    float speed_;
};

}  // namespace vantor2d
