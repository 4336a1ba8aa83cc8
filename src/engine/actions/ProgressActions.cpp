#include "engine/actions/ProgressActions.h"

#include "engine/drawing/ProgressTimer.h"

namespace vantor2d {

bool ProgressFromTo::initWithDuration(float duration, float from, float to) {
    setDuration(duration);
    from_ = from;
    to_ = to;
    return true;
}

void ProgressFromTo::update(float fraction) {
    if (auto* timer = refCast<ProgressTimer>(getTarget())) timer->setPercentage(percentageAt(fraction));
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (const auto* timer = refCast<ProgressTimer>(target)) from_ = timer->getPercentage();
}

}  // namespace vantor2d
