#pragma once

#include "bindings/actions/OwnAction.h"
#include "engine/transitions/GridActions.h"

namespace vantor2dpython {

// A flip that turns by `strength` half turns. Its copy and its reversal are plain flips.
template <class Flip>
class Flip3DTo : public Flip {
public:
    static Flip3DTo* create(float duration, float strength) { return createOwnAction<Flip3DTo>(duration, strength); }

    bool initWithDuration(float duration, float strength) {
        this->setDuration(duration);
        angle_ = strength * vantor2d::kPi;
        return true;
    }

private:
    void bend(vantor2d::Grid& grid, float fraction) const override { this->turn(grid, angle_ * fraction); }

    float angle_ = 1;
};

using FlipX3DTo = Flip3DTo<vantor2d::FlipX3D>;
using FlipY3DTo = Flip3DTo<vantor2d::FlipY3D>;

}  // namespace vantor2dpython
