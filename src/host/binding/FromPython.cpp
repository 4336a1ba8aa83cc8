#include "host/binding/FromPython.h"

namespace vantor2dpython {
namespace {

template <class T>
T unlessFailed(T result) {
    if (result == static_cast<T>(-1) && PyErr_Occurred()) throw PythonError{};
    return result;
}

}  // namespace

void parseValue(PyObject* object, const char* format, void* result, Py_ssize_t* length) {
    if (!PyArg_Parse(object, format, result, length)) throw PythonError{};
}

double convertToDouble(PyObject* object) {
    return unlessFailed(PyFloat_AsDouble(object));
}

long toLong(PyObject* object) {
    return unlessFailed(PyInt_AsLong(object));
}

unsigned long toUnsignedLong(PyObject* object) {
    // The interpreter would call this an internal error.
    if (!PyInt_Check(object) && !PyLong_Check(object)) throwPythonError(PyExc_TypeError, "an integer is required");
    return unlessFailed(PyLong_AsUnsignedLong(object));
}

std::vector<PyRef> itemsOf(PyObject* sequence) {
    std::vector<PyRef> items;
    if (!sequence || !PySequence_Check(sequence)) return items;
    const Py_ssize_t count = unlessFailed(PySequence_Size(sequence));
    for (Py_ssize_t i = 0; i < count; ++i) items.push_back(PyRef::checked(PySequence_GetItem(sequence, i)));
    return items;
}

std::optional<const char*> Reader<const char*>::read(PyObject* object, Source source) {
    if (source == Source::Property) {
        return PyString_Check(object) ? std::optional<const char*>(PyString_AS_STRING(object)) : std::nullopt;
    }
    const char* text = nullptr;
    parseValue(object, "s", &text);
    return text;
}

std::optional<Bytes> Reader<Bytes>::read(PyObject* object, Source source) {
    if (source == Source::Property && !PyString_Check(object)) return std::nullopt;
    const char* data = nullptr;
    Py_ssize_t length = 0;
    parseValue(object, "s#", &data, &length);
    return Bytes{std::string(data, length)};
}

}  // namespace vantor2dpython
