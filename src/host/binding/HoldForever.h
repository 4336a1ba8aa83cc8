#pragma once

#include "host/binding/PyRef.h"

namespace vantor2dpython {

// Takes a reference that is never given back. Scripts may count on a callable, and its object, staying alive this way.
inline void holdForever(PyRef object) {
    static_cast<void>(object.detach());
}

}  // namespace vantor2dpython
