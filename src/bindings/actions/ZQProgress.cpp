#include "bindings/actions/ZQProgress.h"

#include "bindings/actions/OwnAction.h"
#include "engine/ui/LoadingBar.h"

namespace vantor2dpython {

using vantor2d::refCast;
using vantor2d::ui::LoadingBar;

ZQProgressFromTo* ZQProgressFromTo::create(float duration, float from, float to) {
    return createOwnAction<ZQProgressFromTo>(duration, from, to);
}

void ZQProgressFromTo::update(float fraction) {
    ProgressFromTo::update(fraction);
    if (auto* bar = refCast<LoadingBar>(getTarget())) bar->setPercent(percentageAt(fraction));
}

ZQProgressTo* ZQProgressTo::create(float duration, float to) {
    return createOwnAction<ZQProgressTo>(duration, to);
}

void ZQProgressTo::startWithTarget(vantor2d::Node* target) {
    ProgressTo::startWithTarget(target);
    if (const auto* bar = refCast<LoadingBar>(target)) from_ = bar->getPercent();
    if (from_ == 100) from_ = 0;
}

void ZQProgressTo::update(float fraction) {
    ProgressTo::update(fraction);
    if (auto* bar = refCast<LoadingBar>(getTarget())) bar->setPercent(percentageAt(fraction));
}

}  // namespace vantor2dpython
