#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace vantor2d {

// Base of the actions that move a node along a path. Whatever else moves the node meanwhile shifts the rest of the
// path, so moves stack.
class PathAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void update(float fraction) override;

    // Puts the node there without shifting the path.
    void updatePosition(Vec2 position);

protected:
    using ActionInterval::ActionInterval;

    // The point of the path, in the parent's coordinates, for a node that started at `start`.
    virtual Vec2 pointAt(float fraction, Vec2 start) const = 0;

private:
    Vec2 start_;
    Vec2 previous_;
    Vec2 shift_;
};

class MoveBy : public PathAction {
public:
    MoveBy(float duration, Vec2 offset) : PathAction(duration), offset_(offset) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<MoveBy>(getDuration(), offset_); }
    RefPtr<FiniteTimeAction> reverse() const override { return makeRef<MoveBy>(getDuration(), -offset_); }

private:
    Vec2 pointAt(float fraction, Vec2 start) const override { return start + offset_ * fraction; }

    Vec2 offset_;
};

class MoveTo : public PathAction {
public:
    MoveTo(float duration, Vec2 end) : PathAction(duration), end_(end) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<MoveTo>(getDuration(), end_); }

private:
    Vec2 pointAt(float fraction, Vec2 start) const override;

    Vec2 end_;
};

// Parabolic hops along a straight line.
class JumpBy : public PathAction {
public:
    JumpBy(float duration, Vec2 offset, float height, unsigned jumps)
        : PathAction(duration), end_(offset), height_(height), jumps_(jumps) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<JumpBy>(getDuration(), end_, height_, jumps_); }
    RefPtr<FiniteTimeAction> reverse() const override { return makeRef<JumpBy>(getDuration(), -end_, height_, jumps_); }

protected:
    Vec2 pointAt(float fraction, Vec2 start) const override { return start + end_ * fraction + liftAt(fraction); }
    Vec2 liftAt(float fraction) const;

    Vec2 end_;
    float height_;
    unsigned jumps_;
};

class JumpTo : public JumpBy {
public:
    using JumpBy::JumpBy;
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<JumpTo>(getDuration(), end_, height_, jumps_); }
    RefPtr<FiniteTimeAction> reverse() const override { return nullptr; }

private:
    Vec2 pointAt(float fraction, Vec2 start) const override;
};

// A cubic Bézier curve, but for its start.
struct BezierConfig {
    Vec2 endPosition;
    Vec2 controlPoint1;
    Vec2 controlPoint2;

    Vec2 pointAt(float parameter, Vec2 start = {}) const;
    // Of a curve that starts at the origin: the same curve, walked from its end.
    BezierConfig reversed() const { return {-endPosition, controlPoint2 - endPosition, controlPoint1 - endPosition}; }
};

class BezierBy : public PathAction {
public:
    BezierBy(float duration, const BezierConfig& curve) : PathAction(duration), curve_(curve) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<BezierBy>(getDuration(), curve_); }
    RefPtr<FiniteTimeAction> reverse() const override { return makeRef<BezierBy>(getDuration(), curve_.reversed()); }

private:
    Vec2 pointAt(float fraction, Vec2 start) const override { return start + curve_.pointAt(fraction); }

    BezierConfig curve_;
};

class BezierTo : public PathAction {
public:
    BezierTo(float duration, const BezierConfig& curve) : PathAction(duration), curve_(curve) {}
    RefPtr<FiniteTimeAction> clone() const override { return makeRef<BezierTo>(getDuration(), curve_); }

private:
    Vec2 pointAt(float fraction, Vec2 start) const override { return curve_.pointAt(fraction, start); }

    BezierConfig curve_;
};

}  // namespace vantor2d
