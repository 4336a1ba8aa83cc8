#pragma once

#include "engine/base/Singleton.h"
#include "engine/platform/JniHelper.h"
#include "host/binding/Bind.h"

// What the two SDK modules share.
namespace vantor2dpython {

inline constexpr const char* kSdkClass = "com/tolmar/mobile/platform/ZqInterFace";

// A module function with its framed doc text.
#define KESTAR_SDK_FUNCTION(name, function, doc) \
    withDoc(KESTAR_FUNCTION(name, function),     \
            "\n==============================\n" doc "\n==============================")

inline PyMethodDef withDoc(PyMethodDef function, const char* doc) {
    function.ml_doc = doc;
    return function;
}

// An SDK function answers False to arguments that do not match, and does not raise.
template <class... Targets>
bool matches(const Arguments& arguments, const char* format, Targets*... targets) {
    if (PyArg_ParseTuple(arguments.positional, format, targets...)) return true;
    PyErr_Clear();
    return false;
}

// Stores the one argument in the slot, if it is callable.
bool storeCallback(const Arguments& arguments, PyRef& slot);

// True when that method of the SDK class answers other than zero.
bool askSdk(const char* method, JniHelper::Arguments arguments = {});

// Hands a result of the Java side to the slot's callback. An error left over from elsewhere is printed first and
// costs neither the result, which may be a payment, nor the callback.
template <class... Values>
void deliver(const PyRef& slot, const Values&... values) {
    if (!Py_IsInitialized()) return;
    printPythonError();
    call(slot, values...);
}

}  // namespace vantor2dpython
