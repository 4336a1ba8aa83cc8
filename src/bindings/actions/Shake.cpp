#include "bindings/actions/Shake.h"

#include <cstdlib>

#include "bindings/actions/OwnAction.h"

namespace vantor2dpython {

using namespace vantor2d;

namespace {

float randomWithin(float strength) {
    return 2 * strength * (static_cast<float>(std::rand()) * 0x1p-31f) - strength;
}

}  // namespace

Shake* Shake::createWithStrength(float duration, float strengthX, float strengthY) {
    return createOwnAction<Shake>(duration, strengthX, strengthY);
}

bool Shake::initWithDuration(float duration, float strengthX, float strengthY) {
    setDuration(duration);
    strength_ = {strengthX, strengthY};
    return true;
}

void Shake::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = target->getPosition();
}

void Shake::stop() {
    if (Node* target = getTarget()) target->setPosition(start_);
    ActionInterval::stop();
}

void Shake::jitter(float factor) {
    if (Node* target = getTarget()) {
        target->setPosition(start_ + Vec2{randomWithin(strength_.x), randomWithin(strength_.y)} * factor);
    }
}

FallOffShake* FallOffShake::createWithStrength(float duration, float strengthX, float strengthY) {
    return createOwnAction<FallOffShake>(duration, strengthX, strengthY);
}

// The fraction is the elapsed time over the duration, and unlike that quotient it is defined for a duration of 0.
void FallOffShake::update(float fraction) {
    jitter(std::max(1 - fraction, 0.0f));
}

}  // namespace vantor2dpython
