#pragma once

#include <optional>

#include "host/binding/PyRef.h"

namespace vantor2dpython {

// For the bindings that tell three cases apart: left out or None, of the right type, and of a wrong type.
inline bool isGiven(std::optional<PyObject*> argument) {
    return argument && *argument != Py_None;
}

}  // namespace vantor2dpython
