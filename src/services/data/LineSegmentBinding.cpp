#include <algorithm>
#include <cmath>

#include "host/binding/Bind.h"

namespace vantor2dpython {

// Walks a straight segment in fixed steps. No module offers the type.
struct CPyExtLineSegment : __CPyClassBase {
    static constexpr int kMaxSteps = 99;
    static constexpr MemberOptions kInitOptions{.keywords = {"pt1", "pt2"}};

    Ref* m_pObject;  // always null
    float length;
    Vec2 extent;
    float step;
    Vec2 start;
    Vec2 end;
    Vec2 current;
    int32_t stepsTaken;

    static void __init__(CPyExtLineSegment& self, Vec2 pt1, Vec2 pt2) {
        self.start = pt1;
        self.end = pt2;
        self.extent = {std::abs(pt2.x - pt1.x), std::abs(pt2.y - pt1.y)};
        self.length = GetPointDistance_Callable(pt1, pt2);
    }

    static float GetPointDistance_Callable(Vec2 from, Vec2 to) {
        return static_cast<float>(std::hypot(double{to.x - from.x}, double{to.y - from.y}));
    }

    static void ScanPointBegin_Callable(CPyExtLineSegment& self, const Arguments& arguments) {
        float step = 1;
        if (!PyArg_ParseTuple(arguments.positional, arguments.form, &step)) DiscardPythonError();
        self.step = step;
        self.current = self.start;
        self.stepsTaken = 0;
    }

    static bool ScanPointNext_Callable(CPyExtLineSegment& self) {
        if (self.stepsTaken == kMaxSteps) return false;
        ++self.stepsTaken;
        Vec2& point = self.current;
        if (std::abs(point.x - self.end.x) < self.step && std::abs(point.y - self.end.y) < self.step) return false;
        const float share = self.step / self.length;
        for (const auto axis : {&Vec2::x, &Vec2::y}) {
            const float stride = self.extent.*axis * share;
            const float goal = self.end.*axis;
            point.*axis =
                self.start.*axis < goal ? std::min(point.*axis + stride, goal) : std::max(point.*axis - stride, goal);
        }
        return true;
    }

    static Vec2 getter_CurrentScanResultPoint(CPyExtLineSegment& self) { return self.current; }
};

KESTAR_BIND(CPyExtLineSegment) {
    KESTAR_STATIC_METHOD(GetPointDistance);
    KESTAR_METHOD(ScanPointBegin, .form = "|f");
    KESTAR_METHOD(ScanPointNext);
    KESTAR_PROPERTY(CurrentScanResultPoint);
}

}  // namespace vantor2dpython
