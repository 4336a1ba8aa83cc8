#pragma once

#include "engine/actions/Moves.h"

namespace vantor2dpython {

// Moves a node along a relative Bézier curve at constant speed: equal times cover equal lengths of the curve.
class UniformBezierBy : public vantor2d::PathAction {
public:
    static UniformBezierBy* create(float duration, const vantor2d::BezierConfig& curve);

    UniformBezierBy() : PathAction(0) {}
    bool initWithDuration(float duration, const vantor2d::BezierConfig& curve);

    vantor2d::RefPtr<FiniteTimeAction> clone() const override { return create(getDuration(), curve_); }
    vantor2d::RefPtr<FiniteTimeAction> reverse() const override { return create(getDuration(), curve_.reversed()); }

private:
    vantor2d::Vec2 pointAt(float fraction, vantor2d::Vec2 start) const override;
    float speedAt(float parameter) const;
    float bezierArcLength(float parameter) const;
    float parameterAt(float fraction) const;

    vantor2d::BezierConfig curve_;
    float length_ = 0;
};

}  // namespace vantor2dpython
