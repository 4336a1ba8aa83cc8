#pragma once

#include "engine/base/Export.h"
#include "host/binding/PyRef.h"

namespace kestar {

// Every row of the class table with the facts of its members, as a new list of dicts, for the script that writes the
// reference pages (tools/reference). Null with the error set when that fails. Call it with the interpreter running.
KESTAR_API PyObject* bindingReference() noexcept;

}  // namespace kestar
