#include "engine/actions/Speed.h"

namespace vantor2d {

RefPtr<Speed> Speed::reverse() const {
    const RefPtr<FiniteTimeAction> reversed = inner_->reverse();
    auto* interval = refCast<ActionInterval>(reversed.get());
    return interval ? makeRef<Speed>(*interval, speed_) : nullptr;
}

void Speed::setInnerAction(ActionInterval* action) {
    if (!action || inner_ == action) return;
    const RefPtr<ActionInterval> old = std::exchange(inner_, action);
    if (!getTarget()) return;
    old->stop();
    action->startWithTarget(getTarget());
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void Speed::stop() {
    inner_->stop();
    Action::stop();
}

void Speed::step(float delta) {
    const RefPtr<ActionInterval> held = inner_;
    held->step(delta * speed_);
}

}  // namespace vantor2d
