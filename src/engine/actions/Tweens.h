#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace vantor2d {

// The node properties that tweens change. Each tells how to read, write and blend its value, and how a relative change
// is applied and undone.
namespace tween {

struct Pair {
    using Value = Vec2;
    // Its setters store into the node and do nothing else, where a virtual one may run a subclass's code.
    static constexpr bool kPlainSet = true;
    // A plain rotation or an even scale blends one value, twice, and std::lerp is dear enough to do that once.
    static Vec2 blend(Vec2 from, Vec2 to, float t) {
        const float x = std::lerp(from.x, to.x, t);
        return {x, from.y == from.x && to.y == to.x ? x : std::lerp(from.y, to.y, t)};
    }
    static Vec2 apply(Vec2 value, Vec2 change) { return value + change; }
    static Vec2 undo(Vec2 change) { return -change; }
};

struct Rotation : Pair {
    static Vec2 get(const Node& node) { return {node.getRotationSkewX(), node.getRotationSkewY()}; }
    static void set(Node& node, Vec2 degrees) {
        node.setRotationSkewX(degrees.x);
        node.setRotationSkewY(degrees.y);
    }
};

// Turns the shorter way round.
struct Heading : Rotation {
    static Vec2 blend(Vec2 from, Vec2 to, float t) {
        const Vec2 turn{std::remainder(to.x - from.x, 360.0f), std::remainder(to.y - from.y, 360.0f)};
        return t == 1 ? to : from + turn * t;
    }
};

struct Skew : Pair {
    static Vec2 get(const Node& node) { return {node.getSkewX(), node.getSkewY()}; }
    static void set(Node& node, Vec2 degrees) {
        node.setSkewX(degrees.x);
        node.setSkewY(degrees.y);
    }
};

struct Scale : Pair {
    static Vec2 get(const Node& node) { return {node.getScaleX(), node.getScaleY()}; }
    static void set(Node& node, Vec2 scale) {
        node.setScaleX(scale.x);
        node.setScaleY(scale.y);
    }
    static Vec2 apply(Vec2 value, Vec2 change) { return {value.x * change.x, value.y * change.y}; }
    // A factor of 0 cannot be undone.
    static Vec2 undo(Vec2 change) { return {change.x == 0 ? 1 : 1 / change.x, change.y == 0 ? 1 : 1 / change.y}; }
};

struct Opacity {
    using Value = float;
    static constexpr bool kPlainSet = false;
    static float get(const Node& node) { return node.getOpacity(); }
    static void set(Node& node, float opacity) { node.setOpacity(saturate<uint8_t>(opacity + 0.5f)); }
    static float blend(float from, float to, float t) { return std::lerp(from, to, t); }
};

// Red, green and blue as x, y and z.
struct Tint {
    using Value = Vec3;
    static constexpr bool kPlainSet = false;
    static Vec3 get(const Node& node) {
        const Color3B color = node.getColor();
        return {static_cast<float>(color.r), static_cast<float>(color.g), static_cast<float>(color.b)};
    }
    static void set(Node& node, Vec3 color) {
        node.setColor(
            {saturate<uint8_t>(color.x + 0.5f), saturate<uint8_t>(color.y + 0.5f), saturate<uint8_t>(color.z + 0.5f)});
    }
    static Vec3 blend(Vec3 from, Vec3 to, float t) { return from + (to - from) * t; }
    static Vec3 apply(Vec3 value, Vec3 change) { return value + change; }
    static Vec3 undo(Vec3 change) { return change * -1; }
};

}  // namespace tween

// Takes a property from the value it has at the start to a given one.
template <class Property>
class TweenTo : public ActionInterval {
public:
    using Value = typename Property::Value;

    TweenTo(float duration, Value to) : ActionInterval(duration, Property::kPlainSet), to_(to) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<TweenTo>(getDuration(), to_); }

    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        if (target) from_ = Property::get(*target);
    }
    // Final, as it is what makes a tween quiet, and a quiet step is this step short of its end.
    void step(float delta) final { ActionInterval::step(delta); }
    void update(float fraction) final {
        if (Node* target = getTarget()) Property::set(*target, Property::blend(from_, to_, fraction));
    }

protected:
    Value from_{};
    Value to_;
};

// Changes a property by a given amount.
template <class Property>
class TweenBy : public TweenTo<Property> {
public:
    using Value = typename Property::Value;

    TweenBy(float duration, Value change) : TweenTo<Property>(duration, {}), change_(change) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<TweenBy>(this->getDuration(), change_); }
    RefPtr<FiniteTimeAction> reverse() const override {
        return makeRef<TweenBy>(this->getDuration(), Property::undo(change_));
    }

    void startWithTarget(Node* target) override {
        TweenTo<Property>::startWithTarget(target);
        this->to_ = Property::apply(this->from_, change_);
    }

private:
    Value change_;
};

// Rotations and scales take an x and a y value; a plain rotation or an even scale has the two equal.
using RotateTo = TweenTo<tween::Heading>;
using RotateBy = TweenBy<tween::Rotation>;
using SkewTo = TweenTo<tween::Skew>;
using SkewBy = TweenBy<tween::Skew>;
using ScaleTo = TweenTo<tween::Scale>;
using ScaleBy = TweenBy<tween::Scale>;
using TintTo = TweenTo<tween::Tint>;
using TintBy = TweenBy<tween::Tint>;
using FadeTo = TweenTo<tween::Opacity>;

template <bool kIn>
class Fade : public FadeTo {
public:
    explicit Fade(float duration) : FadeTo(duration, kIn ? 255 : 0) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<Fade>(getDuration()); }
    RefPtr<FiniteTimeAction> reverse() const override { return makeRef<Fade<!kIn>>(getDuration()); }
};

using FadeIn = Fade<true>;
using FadeOut = Fade<false>;

class DelayTime : public ActionInterval {
public:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<DelayTime>(getDuration()); }
    RefPtr<FiniteTimeAction> reverse() const override { return clone(); }
};

// Each blink hides the node for its first half and shows it for the second. The node ends as visible as it began.
class Blink : public ActionInterval {
public:
    Blink(float duration, unsigned blinks) : ActionInterval(duration), blinks_(blinks) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<Blink>(getDuration(), blinks_); }
    RefPtr<FiniteTimeAction> reverse() const override { return clone(); }

    void startWithTarget(Node* target) override;
    void update(float fraction) override;
    void stop() override;

private:
    unsigned blinks_;
    bool wasVisible_ = true;
};

}  // namespace vantor2d
