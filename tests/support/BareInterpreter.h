#pragma once

#include "host/binding/PyRef.h"

namespace kestar::test {

// An interpreter without a library or the game's modules, for native code that only makes and reads objects.
inline void startBareInterpreter() {
    Py_NoSiteFlag = Py_IgnoreEnvironmentFlag = Py_FrozenFlag = 1;
    Py_InitializeEx(0);
}

}  // namespace kestar::test
