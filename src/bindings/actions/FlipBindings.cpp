#include "bindings/actions/ActionRecord.h"
#include "bindings/actions/Flip3DTo.h"
#include "engine/transitions/OrbitCamera.h"

namespace vantor2dpython {
namespace {

template <class Flip>
Flip* makeFlip(float duration, std::optional<float> strength) {
    return Flip::create(duration, strength.value_or(1));
}

constexpr auto kMakeOrbit = &construct<OrbitCamera, float, float, float, float, float, float, float>;

}  // namespace

KESTAR_BIND_ACTION(CPyFlipX3D, makeFlip<FlipX3DTo>, "duration", "strength")
KESTAR_BIND_ACTION(CPyFlipY3D, makeFlip<FlipY3DTo>, "duration", "strength")
KESTAR_BIND_ACTION(CPyOrbitCamera, kMakeOrbit, "duration", "radius", "deltaRadius", "angleZ", "deltaAngleZ", "angleX",
                   "deltaAngleX")

}  // namespace vantor2dpython
