#pragma once

#include "host/binding/PyRef.h"

// The engine-side half of an object that a script created: it leads back to the Python half, its peer.
// A wrapper is always destroyed through its engine class.
class IWrapper {
public:
    virtual PyTypeObject* GetPythonType() = 0;
    // Borrowed; null when there is no peer.
    virtual PyObject* GetPythonObject() = 0;
    // Forgets the peer without releasing it.
    virtual void freePythonObject() {}
    virtual void setUpdateInterval(float /*seconds*/) {}
    // Takes over the caller's reference.
    virtual void setUpdateObject(PyObject* callable) { vantor2dpython::PyRef::steal(callable); }

protected:
    ~IWrapper() = default;
};
