#pragma once

#include <concepts>
#include <optional>
#include <string_view>

#include "host/binding/EngineRecord.h"
#include "host/binding/ValueRecord.h"

namespace vantor2dpython {

// Results and callback arguments on their way to Python. Null and nullopt become None; failure throws.

inline PyRef toPython(PyRef object) {
    return object ? std::move(object) : PyRef::none();
}

inline PyRef toPython(PyObject* borrowed) {
    return PyRef::borrow(borrowed ? borrowed : Py_None);
}

inline PyRef toPython(const Loan& loan) {
    return toPython(loan.get());
}

inline PyRef toPython(std::string_view text) {
    return PyRef::checked(PyString_FromStringAndSize(text.data(), std::ssize(text)));
}

inline PyRef toPython(const char* text) {
    return text ? toPython(std::string_view(text)) : PyRef::none();
}

inline PyRef toPython(Node* node) {
    return node ? GetOrCreatePythonObject(*node) : PyRef::none();
}

template <std::derived_from<Node> T>
PyRef toPython(const RefPtr<T>& node) {
    return toPython(node.get());
}

template <class T>
requires std::is_arithmetic_v<T> || std::is_enum_v<T> PyRef toPython(T number) {
    if constexpr (std::is_same_v<T, bool>) {
        return PyRef::borrow(number ? Py_True : Py_False);
    } else if constexpr (std::is_floating_point_v<T>) {
        return PyRef::checked(PyFloat_FromDouble(number));
    } else if constexpr (std::is_unsigned_v<T>) {
        return PyRef::checked(PyInt_FromSize_t(number));
    } else {
        return PyRef::checked(PyInt_FromLong(static_cast<long>(number)));
    }
}

// A number that scripts expect as a long rather than an int.
struct Long {
    long value;
};

inline PyRef toPython(Long number) {
    return PyRef::checked(PyLong_FromLong(number.value));
}

template <BoundValue T>
PyRef toPython(const T& value) {
    return makeCopy(value);
}

template <class T>
PyRef toPython(const std::optional<T>& value) {
    return value ? toPython(*value) : PyRef::none();
}

// A new list of a range's items. Making objects can run the collector and so any script: pass a copy of a range that
// scripts can change.
template <class Range>
PyRef makeList(const Range& items) {
    PyRef list = PyRef::checked(PyList_New(0));
    for (const auto& item : items) {
        if (PyList_Append(list.get(), toPython(item).get()) < 0) throw PythonError{};
    }
    return list;
}

template <class... Items>
PyRef makeTuple(const Items&... items) {
    const PyRef objects[] = {toPython(items)..., PyRef()};
    PyRef tuple = PyRef::checked(PyTuple_New(sizeof...(Items)));
    for (Py_ssize_t i = 0; objects[i]; ++i) PyTuple_SET_ITEM(tuple.get(), i, PyRef(objects[i]).detach());
    return tuple;
}

}  // namespace vantor2dpython
