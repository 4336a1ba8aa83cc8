/*
 * Switches a node's visibility by how far the current blink has got, and restores the saved
 * visibility at the end or on stop.
 */
#include "engine/actions/Tweens.h"

namespace vantor2d {

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) wasVisible_ = target->isVisible();
}

void Blink::update(float fraction) {
    Node* target = getTarget();
    if (!target || blinks_ == 0) return;
    const double progress = static_cast<double>(fraction) * blinks_;
    // With 3 blinks, 0.5 gives 1.5: halfway through the second, so shown.
    target->setVisible(fraction >= 1 ? wasVisible_ : progress - std::floor(progress) >= 0.5);
}

void Blink::stop() {
    if (Node* target = getTarget()) target->setVisible(wasVisible_);
    ActionInterval::stop();
}

}  // namespace vantor2d
