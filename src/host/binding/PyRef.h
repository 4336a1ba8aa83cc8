#pragma once

// The one place that includes the interpreter's headers.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
#include <frameobject.h>

#include <utility>

namespace vantor2d {}

namespace vantor2dpython {

using namespace vantor2d;

// Thrown when a Python error has been set. The binding framework lets that error reach the script.
struct PythonError {};

[[noreturn]] void throwPythonError(PyObject* type, const char* message);

// The owning handle of a Python object.
//
// Dropping an object's last reference can run any script code. A PyRef therefore never does so on the spot: it leaves
// that to the next safe point, which is the end of a binding, of a callback or of the frame. Destroying a node or a
// std::function in the middle of an engine loop is thus harmless.
class PyRef {
public:
    PyRef() = default;
    PyRef(const PyRef& other) : object_(other.object_) { Py_XINCREF(object_); }
    PyRef(PyRef&& other) noexcept : object_(other.detach()) {}
    ~PyRef() { reset(); }

    PyRef& operator=(PyRef other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    // Takes over a new reference, or null.
    static PyRef steal(PyObject* object) { return PyRef(object); }

    // Takes over the result of an interpreter call, and throws when that call failed.
    static PyRef checked(PyObject* object) {
        if (!object) throw PythonError{};
        return PyRef(object);
    }

    static PyRef borrow(PyObject* object) {
        Py_XINCREF(object);
        return PyRef(object);
    }

    static PyRef none() { return borrow(Py_None); }

    // Hands the reference to the caller.
    [[nodiscard]] PyObject* detach() { return std::exchange(object_, nullptr); }

    void reset() noexcept {
        PyObject* object = detach();
        if (!object) return;
        if (object->ob_refcnt > 1) {
            --object->ob_refcnt;
        } else {
            postpone(object);
        }
    }

    PyObject* get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const PyObject* object) const { return object_ == object; }

    // A safe point: drops the last references that were postponed.
    static void releasePostponed() {
        if (anyPostponed_) [[unlikely]] {
            releaseAllPostponed();
        }
    }

private:
    explicit PyRef(PyObject* object) : object_(object) {}

    static void postpone(PyObject* object) noexcept;
    static void releaseAllPostponed();

    static inline bool anyPostponed_ = false;

    PyObject* object_ = nullptr;
};

// Engine objects may outlive the interpreter. From this call on their Python references and callbacks are inert.
void markInterpreterFinalized();
bool isInterpreterFinalized();

}  // namespace vantor2dpython
