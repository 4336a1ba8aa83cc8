#pragma once

#include <string>

#include "host/binding/ToPython.h"

namespace vantor2dpython {

// Prints the pending error, if any, through the interpreter's error printer, which clears it.
// SystemExit ends the director instead, so that the process never exits in the middle of a frame.
void printPythonError();

// Clears the pending error without a report.
void DiscardPythonError();

// Sets the Python error for the exception being handled: a Python error stays, a lack of memory is a MemoryError, and
// what the engine refuses is a ValueError of the type's fixed text followed by the engine's reason, or of the reason
// alone when there is no such text. The one way that a refusal reaches a script.
void raiseCurrentException(const char* castError);

// For the calls that answer None whatever befalls them: what the body throws is printed as the error that a call would
// raise, which leaves none set.
template <class Body>
void printFailure(const char* castError, const Body& body) {
    try {
        body();
    } catch (...) {
        raiseCurrentException(castError);
        printPythonError();
    }
}

// The file and line of the script code that is running, as "game.py:12"; empty when none is.
std::string scriptPlace();

// Where a script registered a callback: the call with its key and the script line that made it, as
// "schedule('tick') from game.py:12". A callback keeps it for the report of a firing that finds nothing to call.
std::string callbackOrigin(const char* call, const std::string& key);

// Reports a callback that found nothing to call when it fired: a log line that names its origin, then the pending
// error or, when none is pending, a TypeError with the given text, through the error printer.
void printUncalledCallback(const std::string& origin, const std::string& error);

// A callable attribute of an object. Null, with no error left set, when there is none.
PyRef findMethod(PyObject* object, const char* name);

// The one way into Python on the engine's behalf: calls the target, or its method when a name is given.
// Errors are printed and give null. It never throws, and does nothing for a null target.
PyRef callWithArguments(PyObject* target, const char* method, PyRef (*makeArguments)(const void*), const void* context);

template <class... Args>
PyRef callMethod(PyObject* object, const char* name, const Args&... args) {
    const auto make = [&] { return makeTuple(args...); };
    return callWithArguments(
        object, name, [](const void* context) { return (*static_cast<decltype(&make)>(context))(); }, &make);
}

template <class... Args>
PyRef call(const PyRef& callable, const Args&... args) {
    return callMethod(callable.get(), nullptr, args...);
}

}  // namespace vantor2dpython
