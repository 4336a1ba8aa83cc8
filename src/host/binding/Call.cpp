/*
 * Carries calls and errors between the engine and Python. callWithArguments enters the interpreter
 * and prints what goes wrong; raiseCurrentException goes the other way and turns a C++ exception
 * into a Python error. Both work with the one pending error that the interpreter keeps, so
 * findMethod and callWithArguments print an old one before they look up or call. Several functions
 * do nothing once the interpreter is finalized.
 */
#include "host/binding/Call.h"

#include <exception>
#include <new>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

namespace vantor2dpython {

void printPythonError() {
    if (isInterpreterFinalized() || !PyErr_Occurred()) return;
    if (PyErr_ExceptionMatches(PyExc_SystemExit)) {
        PyErr_Clear();
        Director::getInstance().end();
    } else {
        PyErr_Print();
    }
}

void DiscardPythonError() {
    if (Py_IsInitialized()) PyErr_Clear();
}

void raiseCurrentException(const char* castError) {
    try {
        // Throws the exception in flight again to sort it by type, so this has to be called while
        // a catch block is handling it.
        throw;
    } catch (const PythonError&) {
        return;
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& error) {
        // The type's fixed text comes first, as scripts have always seen it; the engine's reason says what was wrong.
        if (castError)
            PyErr_Format(PyExc_ValueError, "%s: %s", castError, error.what());
        else
            PyErr_SetString(PyExc_ValueError, error.what());
    }
}

std::string scriptPlace() {
    PyFrameObject* frame = isInterpreterFinalized() ? nullptr : PyEval_GetFrame();
    if (!frame) return {};
    return std::string(PyString_AsString(frame->f_code->co_filename)) + ':' +
           std::to_string(PyFrame_GetLineNumber(frame));
}

std::string callbackOrigin(const char* call, const std::string& key) {
    std::string origin = std::string(call) + "('" + key + "')";
    const std::string place = scriptPlace();
    return place.empty() ? origin : origin + " from " + place;
}

void printUncalledCallback(const std::string& origin, const std::string& error) {
    if (isInterpreterFinalized()) return;
    if (!PyErr_Occurred()) PyErr_SetString(PyExc_TypeError, error.c_str());
    log("The callback of %s cannot be called:", origin.c_str());
    printPythonError();
}

PyRef findMethod(PyObject* object, const char* name) {
    if (!object || isInterpreterFinalized()) return {};
    // An error left from earlier is reported now, because the PyErr_Clear below would wipe it out
    // along with that of the lookup.
    printPythonError();
    // The lookup can run script code that drops the last other reference to the object.
    const PyRef held = PyRef::borrow(object);
    PyRef method = PyRef::steal(PyObject_GetAttrString(object, name));
    if (!method) PyErr_Clear();
    return method && PyCallable_Check(method.get()) ? method : PyRef();
}

PyRef callWithArguments(PyObject* target, const char* method, PyRef (*makeArguments)(const void*),
                        const void* context) {
    if (!target || isInterpreterFinalized()) return {};
    PyRef result;
    printFailure(nullptr, [&] {
        // Holds the target while an old error is printed and the attribute looked up, since both
        // may run script code that releases it.
        PyRef callable = PyRef::borrow(target);
        const PyRef arguments = makeArguments(context);
        // The interpreter must not be entered with an error left over from before.
        printPythonError();
        if (method) callable = PyRef::checked(PyObject_GetAttrString(target, method));
        result = PyRef::checked(PyObject_Call(callable.get(), arguments.get(), nullptr));
    });
    PyRef::releasePostponed();
    return result;
}

}  // namespace vantor2dpython
