/*
 * Has a script walk along line segments and compares the points it gets with those expected. The
 * script runs in the interpreter's main module, where the test first places the two types under
 * their own names.
 */
#include <gtest/gtest.h>

#include "host/binding/CPyModule.h"
#include "host/binding/ClassTable.h"
#include "support/BareInterpreter.h"

namespace vantor2dpython {
namespace {

// No module offers the type, so the test hands it to its script.
TEST(LineSegmentTest, WalksInStepsTowardsItsEnd) {
    kestar::test::startBareInterpreter();
    CPyModule::m_pClassBase = Py_None;
    PyObject* main = PyImport_AddModule("__main__");
    for (PyTypeObject* type : {__CPyClassBase::GetType<CPyExtLineSegment>(), __CPyClassBase::GetType<CPyVec2>()}) {
        PyObject_SetAttrString(main, type->tp_name, reinterpret_cast<PyObject*>(type));
    }
    // The result is 0 when the script ran through and -1 after an exception, so one failed assert
    // fails the test. The segment to (-9, 12) is 15 long, and a step of 5 moves by (-3, 4). A step
    // that is no number counts as 1.
    EXPECT_EQ(PyRun_SimpleString(R"(
def scan(start, end, *step):
    segment = VXExtLineSegment(pt1=Vec2(*start), pt2=Vec2(*end))
    segment.ScanPointBegin(*step)
    points = (segment.CurrentScanResultPoint for _ in iter(segment.ScanPointNext, False))
    return [(round(point.x, 3), round(point.y, 3)) for point in points]

assert scan((0, 0), (10, 0)) == [(x, 0) for x in range(1, 11)]
assert scan((0, 0), (2, 0), 'no number') == [(1, 0), (2, 0)]
assert scan((0, 0), (-9, 12), 5) == [(-3, 4), (-6, 8)]
assert scan((1, 1), (1, 1)) == []
assert len(scan((0, 0), (500, 0))) == 99
assert VXExtLineSegment.GetPointDistance(Vec2(1, 1), Vec2(4, 5)) == 5
assert VXExtLineSegment.GetPointDistance(Vec2(1, 1), (4, 5)) is None
)"),
              0);
}

}  // namespace
}  // namespace vantor2dpython
