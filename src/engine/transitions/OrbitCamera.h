#pragma once

#include "engine/actions/FiniteTimeAction.h"

namespace vantor2d {

// Shows a node as a camera that circles its anchor point would. The camera is tilted `angleZ` degrees out of the
// node's normal, towards the direction `angleX` of its plane; each point of radius beyond 1 moves it a point away.
class OrbitCamera : public ActionInterval {
public:
    OrbitCamera(float duration, float radius, float deltaRadius, float angleZ, float deltaAngleZ, float angleX,
                float deltaAngleX)
        : OrbitCamera(duration, {radius, angleZ, angleX}, {deltaRadius, deltaAngleZ, deltaAngleX}) {}
    // Both are a radius and the two angles.
    OrbitCamera(float duration, Vec3 start, Vec3 change) : ActionInterval(duration), start_(start), change_(change) {}

    RefPtr<FiniteTimeAction> clone() const override { return makeRef<OrbitCamera>(getDuration(), start_, change_); }
    RefPtr<FiniteTimeAction> reverse() const override {
        return makeRef<OrbitCamera>(getDuration(), start_ + change_, change_ * -1);
    }
    void update(float fraction) override;

private:
    Vec3 start_;
    Vec3 change_;
};

}  // namespace vantor2d
