/*
 * Offers a family of script ease types on top of the single engine class ActionEase. Each type's
 * constructor picks a shape and a mode at compile time through a factory template, and passes on a
 * rate or period if that shape has one. As the engine object does not differ in class, the Rate
 * and Period properties look at its shape at run time before they touch the parameter.
 */
#include "bindings/actions/ActionRecord.h"
#include "engine/actions/Composites.h"

namespace vantor2dpython {
namespace {

using enum Easing::Shape;
using enum Easing::Mode;

// For shapes that scripts cannot tune; the parameter keeps whatever default Easing gives it.
template <Easing::Shape kShape, Easing::Mode kMode>
RefPtr<Ref> makeEase(const IntervalArgument& action) {
    return makeRef<ActionEase>(action, Easing{kShape, kMode});
}

// The rate is required and becomes the Easing's parameter: EaseIn with a rate of 2 is built as
// Easing{Power, In, 2}.
template <Easing::Mode kMode>
RefPtr<Ref> makeRateEase(const IntervalArgument& action, float rate) {
    return makeRef<ActionEase>(action, Easing{Power, kMode, rate});
}

// The period goes into the same parameter field that holds the rate of a Power ease. Left out, it
// is 0.3.
template <Easing::Mode kMode>
RefPtr<Ref> makeElasticEase(const IntervalArgument& action, std::optional<float> period) {
    return makeRef<ActionEase>(action, Easing{Elastic, kMode, period.value_or(0.3f)});
}

// One engine class serves all eases, so the shape decides whether an ease has a rate or a period.
template <Easing::Shape kShape>
std::optional<float> getParameter(ActionEase& ease) {
    // An ease of another shape has no such value: Period read from a Power ease is empty, not the
    // rate that the shared field holds.
    return ease.getEasing().shape == kShape ? std::optional(ease.getEasing().parameter) : std::nullopt;
}

template <Easing::Shape kShape>
void setParameter(ActionEase& ease, float parameter) {
    // For another shape the assignment does nothing and raises nothing. Setting Rate to 2 on an
    // elastic ease with period 0.3 leaves the 0.3 in place, where it would otherwise become the
    // period.
    if (ease.getEasing().shape == kShape) ease.setParameter(parameter);
}

}  // namespace

struct CPyActionEase : EngineRecord<ActionEase> {
    // Uses bareOrNone, so an ease without an inner action reads as None.
    static PyRef getter_InnerAction(ActionEase& ease) { return bareOrNone<CPyAction>(ease.getInnerAction()); }
};

KESTAR_BIND(CPyActionEase) {
    KESTAR_PROPERTIES(InnerAction);
}

struct CPyEaseRateAction : EngineRecord<ActionEase> {
    // Power is the shape that makeRateEase builds, so the property answers for the EaseIn, EaseOut
    // and EaseInOut types below.
    static constexpr auto getter_Rate = &getParameter<Power>;
    static constexpr auto setter_Rate = &setParameter<Power>;
};

KESTAR_BIND(CPyEaseRateAction) {
    KESTAR_PROPERTIES(Rate);
}

struct CPyEaseElastic : EngineRecord<ActionEase> {
    static constexpr auto getter_Period = &getParameter<Elastic>;
    static constexpr auto setter_Period = &setParameter<Elastic>;
};

KESTAR_BIND(CPyEaseElastic) {
    KESTAR_PROPERTIES(Period);
}

// A type without constructor or members; the three bounce eases below have constructors of their
// own.
struct CPyEaseBounce : ObjectRecord {};

KESTAR_BIND(CPyEaseBounce) {}

// Factories with two template arguments stand in parentheses, because the preprocessor would
// otherwise split them at the comma and take the second half for a keyword. The strings are the
// constructor's keywords, in the order of the factory's parameters.
KESTAR_BIND_ACTION(CPyEaseIn, makeRateEase<In>, "action", "rate")
KESTAR_BIND_ACTION(CPyEaseOut, makeRateEase<Out>, "action", "rate")
KESTAR_BIND_ACTION(CPyEaseInOut, makeRateEase<InOut>, "action", "rate")
KESTAR_BIND_ACTION(CPyEaseExponentialIn, (makeEase<Exponential, In>), "action")
KESTAR_BIND_ACTION(CPyEaseExponentialOut, (makeEase<Exponential, Out>), "action")
KESTAR_BIND_ACTION(CPyEaseExponentialInOut, (makeEase<Exponential, InOut>), "action")
KESTAR_BIND_ACTION(CPyEaseSineIn, (makeEase<Sine, In>), "action")
KESTAR_BIND_ACTION(CPyEaseSineOut, (makeEase<Sine, Out>), "action")
KESTAR_BIND_ACTION(CPyEaseSineInOut, (makeEase<Sine, InOut>), "action")
KESTAR_BIND_ACTION(CPyEaseElasticIn, makeElasticEase<In>, "action", "period")
KESTAR_BIND_ACTION(CPyEaseElasticOut, makeElasticEase<Out>, "action", "period")
KESTAR_BIND_ACTION(CPyEaseElasticInOut, makeElasticEase<InOut>, "action", "period")
KESTAR_BIND_ACTION(CPyEaseBounceIn, (makeEase<Bounce, In>), "action")
KESTAR_BIND_ACTION(CPyEaseBounceOut, (makeEase<Bounce, Out>), "action")
KESTAR_BIND_ACTION(CPyEaseBounceInOut, (makeEase<Bounce, InOut>), "action")
KESTAR_BIND_ACTION(CPyEaseBackIn, (makeEase<Back, In>), "action")
KESTAR_BIND_ACTION(CPyEaseBackOut, (makeEase<Back, Out>), "action")
KESTAR_BIND_ACTION(CPyEaseBackInOut, (makeEase<Back, InOut>), "action")

}  // namespace vantor2dpython
