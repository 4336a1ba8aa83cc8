#include "bindings/actions/ActionRecord.h"
#include "engine/actions/Instants.h"
#include "engine/actions/SpriteActions.h"
#include "host/binding/HoldForever.h"

namespace vantor2dpython {
namespace {

RefPtr<Ref> makeRemoveSelf(std::optional<NotFalse> cleanup) {
    return makeRef<RemoveSelf>(!cleanup || *cleanup);
}

template <Flip::Axis kAxis>
RefPtr<Ref> makeFlip(NotFalse flipped) {
    return makeRef<Flip>(kAxis, flipped);
}

// Where only has_self is given, None stands in for the parameter.
RefPtr<Ref> makeCallFunc(const PyRef& function, const std::optional<PyRef>& parameter,
                         const std::optional<PyRef>& hasSelf) {
    if (!PyCallable_Check(function.get())) return nullptr;
    holdForever(function);
    if (parameter) holdForever(*parameter);
    if (hasSelf) holdForever(*hasSelf);
    return makeRef<CallFunc>([function, parameter, hasSelf] {
        if (hasSelf) {
            call(function, parameter, hasSelf);
        } else if (parameter) {
            call(function, parameter);
        } else {
            call(function);
        }
    });
}

}  // namespace

KESTAR_BIND_ACTION(CPyShow, construct<Show>)
KESTAR_BIND_ACTION(CPyHide, construct<Hide>)
KESTAR_BIND_ACTION(CPyToggleVisibility, construct<ToggleVisibility>)
KESTAR_BIND_ACTION(CPyRemoveSelf, makeRemoveSelf, "isNeedCleanUp")
KESTAR_BIND_ACTION(CPyFlipX, makeFlip<Flip::Axis::X>, "x")
KESTAR_BIND_ACTION(CPyFlipY, makeFlip<Flip::Axis::Y>, "x")
KESTAR_BIND_ACTION(CPyPlace, (construct<Place, Vec2>), "pos")
KESTAR_BIND_ACTION(CPyCallFunc, makeCallFunc, "func", "param", "has_self")

}  // namespace vantor2dpython
