#include "host/binding/PyRef.h"

#include <vector>

#include "engine/base/Shutdown.h"

namespace vantor2dpython {
namespace {

struct Postponed : std::vector<PyObject*> {};

bool finalized = false;

bool runsNoCodeWhenFreed(PyObject* object) {
    return PyString_CheckExact(object) || PyInt_CheckExact(object) || PyFloat_CheckExact(object);
}

}  // namespace

void throwPythonError(PyObject* type, const char* message) {
    PyErr_SetString(type, message);
    throw PythonError{};
}

void PyRef::postpone(PyObject* object) noexcept {
    if (finalized) return;
    if (runsNoCodeWhenFreed(object)) {
        Py_DECREF(object);
        return;
    }
    immortal<Postponed>().push_back(object);
    anyPostponed_ = true;
}

void PyRef::releaseAllPostponed() {
    // Safe points inside a finaliser leave the list to the outer loop, or a long list would nest without end.
    static bool releasing = false;
    if (std::exchange(releasing, true)) return;
    Postponed& postponed = immortal<Postponed>();
    while (!postponed.empty() && !finalized) {
        PyObject* object = postponed.back();
        postponed.pop_back();
        Py_DECREF(object);
    }
    anyPostponed_ = releasing = false;
}

void markInterpreterFinalized() {
    finalized = true;
}

bool isInterpreterFinalized() {
    return finalized;
}

}  // namespace vantor2dpython
