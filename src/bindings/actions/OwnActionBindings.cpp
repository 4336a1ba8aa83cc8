#include "bindings/actions/ActionRecord.h"
#include "bindings/actions/Shake.h"
#include "bindings/actions/UniformBezierBy.h"
#include "bindings/actions/ZQProgress.h"
#include "engine/base/Log.h"

namespace vantor2dpython {
namespace {

bool readPoint(PyObject* object, const char* name, Vec2& point) {
    const std::optional<Vec2> value = valueOf<Vec2>(object);
    if (!value) log("==========create CPyUniformBezierBy err: %s is error", name);
    point = value.value_or(Vec2{});
    return value.has_value();
}

UniformBezierBy* makeUniformBezierBy(float duration, PyObject* end, PyObject* first, PyObject* second) {
    BezierConfig curve;
    const bool complete = readPoint(end, "endPos", curve.endPosition) &&
                          readPoint(first, "controlPoint_1", curve.controlPoint1) &&
                          readPoint(second, "controlPoint_2", curve.controlPoint2);
    return complete ? UniformBezierBy::create(duration, curve) : nullptr;
}

}  // namespace

KESTAR_BIND_ACTION(CPyUniformBezierBy, makeUniformBezierBy, "t", "end", "contr1", "contr2")
KESTAR_BIND_ACTION(CPyProgressTo, ZQProgressTo::create, "duration", "per")
KESTAR_BIND_ACTION(CPyProgressFromTo, ZQProgressFromTo::create, "duration", "fromPer", "toPer")
KESTAR_BIND_ACTION(CPyShake, Shake::create, "duration", "strength")
KESTAR_BIND_ACTION(CPyFallOffShake, FallOffShake::create, "duration", "strength")

}  // namespace vantor2dpython
