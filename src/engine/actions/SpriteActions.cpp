/*
 * Steps a sprite through an animation's frames, and sets its mirroring. An update turns the
 * fraction into a loop and a place within it, and touches the sprite only if the frame found there
 * differs from the one shown last. If the animation asks for it, the sprite's own frame is kept at
 * the start and put back by stop.
 */
#include "engine/actions/SpriteActions.h"

#include "engine/sprites/Sprite.h"

namespace vantor2d {

RefPtr<FiniteTimeAction> Animate::with(Animation& animation) const {
    const auto action = makeRef<Animate>(animation);
    // The constructor took the length from the animation; a duration set on this action has to
    // survive the copy.
    action->setDuration(getDuration());
    return action;
}

RefPtr<FiniteTimeAction> Animate::reverse() const {
    const RefPtr<Animation> reversed = animation_->clone();
    reversed->setFrames({animation_->getFrames().rbegin(), animation_->getFrames().rend()});
    return with(*reversed);
}

void Animate::setAnimation(Animation* animation) {
    if (!animation || animation_ == animation) return;
    animation_ = animation;
    setDuration(animation->getDuration() * static_cast<float>(animation->getLoops()));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = refCast<Sprite>(target);
    original_ = sprite && animation_->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
    shown_.reset();
}

const AnimationFrame* Animate::frameAt(float fraction) const {
    const Animation::Frames& frames = animation_->getFrames();
    if (frames.empty() || animation_->getLoops() == 0) return nullptr;
    if (fraction < 1) {
        const double progress = std::max(fraction, 0.0f) * kSlack * animation_->getLoops();
        // Leaving kSlack aside, two loops of four one-unit frames at 0.75 give a progress of 1.5,
        // so 2 units into the second loop: the subtraction first falls below 0 at the third frame.
        double units = (progress - std::min<double>(std::floor(progress), animation_->getLoops() - 1)) *
                       animation_->getTotalDelayUnits();
        for (const RefPtr<AnimationFrame>& frame : frames) {
            units -= frame->getDelayUnits();
            if (units < 0) return frame.get();
        }
    }
    return frames.back().get();
}

void Animate::update(float fraction) {
    auto* sprite = refCast<Sprite>(getTarget());
    const AnimationFrame* frame = sprite ? frameAt(fraction) : nullptr;
    if (!frame || shown_ == frame->getSpriteFrame()) return;
    shown_ = frame->getSpriteFrame();
    sprite->setSpriteFrame(shown_.get());
}

void Animate::stop() {
    const RefPtr<SpriteFrame> original = std::move(original_);
    auto* sprite = refCast<Sprite>(getTarget());
    // With nothing to restore, original_ is empty and the sprite keeps the last frame shown.
    if (sprite && original) sprite->setSpriteFrame(original.get());
    ActionInterval::stop();
}

void Flip::fire(Node& target) {
    auto* sprite = refCast<Sprite>(&target);
    if (!sprite) return;
    if (axis_ == Axis::X) {
        sprite->setFlippedX(flipped_);
    } else {
        sprite->setFlippedY(flipped_);
    }
}

}  // namespace vantor2d
