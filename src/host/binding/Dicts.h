#pragma once

#include "host/binding/PyRef.h"

namespace vantor2dpython {

// A new dict that takes that many entries without growing.
inline PyRef makeDictFor(size_t entryCount) {
    // A dict has room for five entries at first, and grows when it is two thirds full.
    return PyRef::checked(_PyDict_NewPresized(entryCount > 5 ? static_cast<Py_ssize_t>(entryCount * 3 / 2) : 0));
}

inline void setItem(const PyRef& dict, const PyRef& key, const PyRef& value) {
    if (PyDict_SetItem(dict.get(), key.get(), value.get()) < 0) throw PythonError{};
}

}  // namespace vantor2dpython
