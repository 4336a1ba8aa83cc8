#include "bindings/actions/ActionRecord.h"
#include "engine/actions/Splines.h"
#include "engine/base/Log.h"

namespace vantor2dpython {
namespace {

RefPtr<Ref> makePointArray(int capacity) {
    const auto array = makeRef<PointArray>();
    array->initWithCapacity(capacity);
    return array;
}

enum class Tension : uint8_t { Given, CatmullRom };

// The factories parse their own arguments, by the format and keywords of their table entry.
template <Tension kTension>
constexpr MemberOptions kSplineOptions =
    kTension == Tension::Given ? MemberOptions{.keywords{"dt", "points", "tension"}, .form = "fOf"}
                               : MemberOptions{.keywords{"dt", "points"}, .form = "fO"};

template <class Spline, Tension kTension>
RefPtr<Ref> makeSpline(Arguments arguments) {
    float duration = 0;
    PyObject* points = nullptr;
    float tension = Spline::kCatmullRomTension;
    try {
        if constexpr (kTension == Tension::Given) {
            arguments.parse(&duration, &points, &tension);
        } else {
            arguments.parse(&duration, &points);
        }
    } catch (const PythonError&) {
        log("Failed to create CardinalSplineTo");
        throw;
    }
    const auto array = unwrap<PointArray, CPyPointArray>(points);
    return array ? makeRef<Spline>(duration, *array, tension) : nullptr;
}

}  // namespace

struct CPyPointArray : EngineRecord<PointArray> {
    static constexpr auto kCastError = "Failed to cast internal object to type PointArray*";
    static constexpr auto __init__ = kInitWith<makePointArray>;

    static constexpr auto initWithCapacity_Callable = &PointArray::initWithCapacity;
    static constexpr auto addControlPoint_Callable = &PointArray::addControlPoint;
    static constexpr auto insertControlPoint_Callable = &PointArray::insertControlPoint;
    static constexpr auto replaceControlPoint_Callable = &PointArray::replaceControlPoint;
    static constexpr auto removeControlPointAtIndex_Callable = &PointArray::removeControlPointAtIndex;
    static constexpr auto count_Callable = &PointArray::count;
    static PyRef reverse_Callable(PointArray& array) { return bareNew<CPyPointArray>(array.reverse()); }
    static PyRef clone_Callable(PointArray& array) { return bareNew<CPyPointArray>(array.clone()); }

    static Vec2 getControlPointAtIndex_Callable(CPyPointArray& self, int index) {
        const auto* array = refCast<PointArray>(self.getObject());
        return array ? array->getControlPointAtIndex(index) : Vec2{};
    }

    // A tuple, except that no points give an empty list.
    static PyRef getter_ControlPoints(PointArray& array) {
        const PyRef list = makeList(std::vector(array.getControlPoints()));
        return PyList_GET_SIZE(list.get()) == 0 ? list : PyRef::checked(PyList_AsTuple(list.get()));
    }

    static void setter_ControlPoints(PointArray& array, PyObject* sequence) {
        if (!PySequence_Check(sequence)) return;
        std::vector<Vec2> points;
        for (const PyRef& item : itemsOf(sequence)) {
            if (const auto point = valueOf<Vec2>(item.get())) points.push_back(*point);
        }
        array.setControlPoints(std::move(points));
    }
};

KESTAR_BIND(CPyPointArray) {
    KESTAR_METHODS(initWithCapacity, addControlPoint, insertControlPoint, replaceControlPoint, getControlPointAtIndex,
                   removeControlPointAtIndex);
    KESTAR_METHOD(count, .otherwise = Answer::Zero);
    KESTAR_METHODS(reverse, clone);
    KESTAR_PROPERTIES(ControlPoints);
}

struct CPyCardinalSplineTo : EngineRecord<CardinalSplineTo> {
    static constexpr auto kCastError = "Failed to cast internal object to type CardinalSplineTo *";
    static constexpr auto __init__ = kInitWith<makeSpline<CardinalSplineTo, Tension::Given>>;
    static constexpr MemberOptions kInitOptions = kSplineOptions<Tension::Given>;

    static constexpr auto initWithDuration_Callable = __init__;
    static constexpr auto updatePosition_Callable = &CardinalSplineTo::updatePosition;
    static PyRef clone_Callable(CardinalSplineTo& spline) { return bareNew<CPyCardinalSplineTo>(spline.clone()); }
    static PyRef reverse_Callable(CardinalSplineTo& spline) { return bareNew<CPyCardinalSplineTo>(spline.reverse()); }

    static PyRef getter_Points(CardinalSplineTo& spline) { return bare<CPyPointArray>(spline.getPoints()); }
    static void setter_Points(CardinalSplineTo& spline, const Instance<CPyPointArray, PointArray>& points) {
        spline.setPoints(points.get());
    }
    // Hides the method of that name.
    static void setter_startWithTarget(CardinalSplineTo& spline, const NodeArgument& node) {
        spline.startWithTarget(node.get());
    }
};

KESTAR_BIND(CPyCardinalSplineTo) {
    KESTAR_METHOD(initWithDuration, .keywords = Self::kInitOptions.keywords, .form = Self::kInitOptions.form);
    KESTAR_METHODS(updatePosition, clone, reverse);
    KESTAR_PROPERTIES(Points, startWithTarget);
}

template <class Spline, Tension kTension>
struct SplineRecord : ObjectRecord {
    static constexpr auto __init__ = kInitWith<makeSpline<Spline, kTension>>;
    static constexpr MemberOptions kInitOptions = kSplineOptions<kTension>;
};

struct CPyCardinalSplineBy : SplineRecord<CardinalSplineBy, Tension::Given> {};
struct CPyCatmullRomTo : SplineRecord<CardinalSplineTo, Tension::CatmullRom> {};
struct CPyCatmullRomBy : SplineRecord<CardinalSplineBy, Tension::CatmullRom> {};
KESTAR_BIND(CPyCardinalSplineBy) {}
KESTAR_BIND(CPyCatmullRomTo) {}
KESTAR_BIND(CPyCatmullRomBy) {}

}  // namespace vantor2dpython
