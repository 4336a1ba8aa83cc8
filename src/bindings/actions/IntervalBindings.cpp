#include "bindings/actions/ActionRecord.h"
#include "engine/actions/Moves.h"
#include "engine/actions/Tweens.h"

namespace vantor2dpython {
namespace {

// One value for both axes, unless it is negative: then the two that follow count.
template <class Tween>
RefPtr<Ref> makeEvenOrPair(float duration, std::optional<float> both, std::optional<float> x, std::optional<float> y) {
    return makeRef<Tween>(duration, both >= 0 ? Vec2{*both, *both} : Vec2{x.value_or(0), y.value_or(0)});
}

template <class Tween>
RefPtr<Ref> makeSkew(float duration, float x, float y) {
    return makeRef<Tween>(duration, Vec2{x, y});
}

// The end comes first, then the two control points.
template <class Bezier>
RefPtr<Ref> makeBezier(float duration, PyObject* configuration) {
    const std::vector<PyRef> items = itemsOf(configuration);
    if (items.size() != 3) return nullptr;
    const auto point = [&](size_t index) { return valueOf<Vec2>(items[index].get()); };
    if (!point(0) || !point(1) || !point(2)) return nullptr;
    return makeRef<Bezier>(duration, BezierConfig{*point(0), *point(1), *point(2)});
}

template <class Kept>
float lowBits(unsigned number) {
    return static_cast<Kept>(number);
}

RefPtr<Ref> makeFadeTo(float duration, unsigned opacity) {
    return makeRef<FadeTo>(duration, lowBits<uint8_t>(opacity));
}

template <class Tint, class Component>
RefPtr<Ref> makeTint(float duration, unsigned r, unsigned g, unsigned b) {
    return makeRef<Tint>(duration, Vec3{lowBits<Component>(r), lowBits<Component>(g), lowBits<Component>(b)});
}

template <class Move>
constexpr auto makeMove = construct<Move, float, Vec2>;

template <class Jump>
constexpr auto makeJump = construct<Jump, float, Vec2, float, unsigned>;

}  // namespace

KESTAR_BIND_ACTION(CPyRotateTo, makeEvenOrPair<RotateTo>, "fDuration", "fDeltaAngle", "fDeltaAngleX", "fDeltaAngleY")
KESTAR_BIND_ACTION(CPyRotateBy, makeEvenOrPair<RotateBy>, "fDuration", "fDeltaAngle", "fDeltaAngleX", "fDeltaAngleY")
KESTAR_BIND_ACTION(CPyMoveBy, makeMove<MoveBy>, "duration", "deltaPosition")
KESTAR_BIND_ACTION(CPyMoveTo, makeMove<MoveTo>, "duration", "deltaPosition")
KESTAR_BIND_ACTION(CPySkewTo, makeSkew<SkewTo>, "t", "sx", "sy")
KESTAR_BIND_ACTION(CPySkewBy, makeSkew<SkewBy>, "t", "sx", "sy")
KESTAR_BIND_ACTION(CPyJumpBy, makeJump<JumpBy>, "duration", "position", "height", "jumps")
KESTAR_BIND_ACTION(CPyJumpTo, makeJump<JumpTo>, "duration", "position", "height", "jumps")
KESTAR_BIND_ACTION(CPyBezierBy, makeBezier<BezierBy>, "t", "BezierConfig")
KESTAR_BIND_ACTION(CPyBezierTo, makeBezier<BezierTo>, "t", "BezierConfig")
KESTAR_BIND_ACTION(CPyScaleTo, makeEvenOrPair<ScaleTo>, "duration", "s", "sx", "sy")
KESTAR_BIND_ACTION(CPyScaleBy, makeEvenOrPair<ScaleBy>, "duration", "s", "sx", "sy")
KESTAR_BIND_ACTION(CPyBlink, (construct<Blink, float, unsigned>), "duration", "uBlinks")
KESTAR_BIND_ACTION(CPyFadeIn, (construct<FadeIn, float>), "duration")
KESTAR_BIND_ACTION(CPyFadeOut, (construct<FadeOut, float>), "duration")
KESTAR_BIND_ACTION(CPyFadeTo, makeFadeTo, "duration", "opacity")
KESTAR_BIND_ACTION(CPyTintTo, (makeTint<TintTo, uint8_t>), "duration", "r", "g", "b")
KESTAR_BIND_ACTION(CPyTintBy, (makeTint<TintBy, int16_t>), "duration", "r", "g", "b")
KESTAR_BIND_ACTION(CPyDelayTime, (construct<DelayTime, float>), "duration")

}  // namespace vantor2dpython
