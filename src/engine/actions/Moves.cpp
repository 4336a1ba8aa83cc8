#include "engine/actions/Moves.h"

#include "engine/actions/Tweens.h"

namespace vantor2d {

void PathAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (target) start_ = previous_ = target->getPosition();
    shift_ = {};
}

void PathAction::update(float fraction) {
    const Node* target = getTarget();
    if (!target) return;
    shift_ += target->getPosition() - previous_;
    updatePosition(pointAt(fraction, start_) + shift_);
}

void PathAction::updatePosition(Vec2 position) {
    if (Node* target = getTarget()) target->setPosition(previous_ = position);
}

Vec2 MoveTo::pointAt(float fraction, Vec2 start) const {
    return tween::Pair::blend(start, end_, fraction);
}

Vec2 JumpBy::liftAt(float fraction) const {
    const double progress = static_cast<double>(fraction) * jumps_;
    const auto inJump = static_cast<float>(progress - std::floor(progress));
    return {0, height_ * 4 * inJump * (1 - inJump)};
}

Vec2 JumpTo::pointAt(float fraction, Vec2 start) const {
    return tween::Pair::blend(start, end_, fraction) + liftAt(fraction);
}

Vec2 BezierConfig::pointAt(float parameter, Vec2 start) const {
    const float u = parameter, v = 1 - parameter;
    return start * (v * v * v) + controlPoint1 * (3 * u * v * v) + controlPoint2 * (3 * u * u * v) +
           endPosition * (u * u * u);
}

}  // namespace vantor2d
