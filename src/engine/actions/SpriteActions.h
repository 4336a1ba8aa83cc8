#pragma once

#include "engine/actions/FiniteTimeAction.h"
#include "engine/sprites/Animation.h"

namespace vantor2d {

// The actions here do nothing to a node that is not a sprite.

// Shows an animation's frames. It lasts as long as all the animation's loops did when it was given the animation.
class Animate : public ActionInterval {
public:
    explicit Animate(Animation& animation) : ActionInterval(0) { setAnimation(&animation); }
    RefPtr<FiniteTimeAction> clone() const override { return with(*animation_->clone()); }
    RefPtr<FiniteTimeAction> reverse() const override;

    Animation* getAnimation() const { return animation_.get(); }
    void setAnimation(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    void stop() override;

private:
    RefPtr<FiniteTimeAction> with(Animation& animation) const;
    const AnimationFrame* frameAt(float fraction) const;

    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    RefPtr<SpriteFrame> shown_;
};

class Flip : public ActionInstant {
public:
    enum class Axis : uint8_t { X, Y };

    Flip(Axis axis, bool flipped) : axis_(axis), flipped_(flipped) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<Flip>(axis_, flipped_); }
    RefPtr<FiniteTimeAction> reverse() const override { return makeRef<Flip>(axis_, !flipped_); }

private:
    void fire(Node& target) override;

    Axis axis_;
    bool flipped_;
};

}  // namespace vantor2d
