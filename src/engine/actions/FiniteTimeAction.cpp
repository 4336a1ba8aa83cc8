#include "engine/actions/FiniteTimeAction.h"

namespace vantor2d {

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

void FiniteTimeAction::step(float delta) {
    elapsed_ = addTime(elapsed_, delta);
    done_ = elapsed_ * kSlack >= getLength();
    update(done_ ? 1 : static_cast<float>(elapsed_ / getLength()));
}

bool FiniteTimeAction::stepQuietly(float delta) {
    if (!quiet_ || addTime(elapsed_, delta) * kSlack >= getLength()) return false;
    FiniteTimeAction::step(delta);
    return true;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    fired_ = false;
}

void ActionInstant::update(float /*fraction*/) {
    const RefPtr<Node> target = getTarget();
    if (target && !std::exchange(fired_, true)) fire(*target);
}

}  // namespace vantor2d
