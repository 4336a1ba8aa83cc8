// Fuzzes: services/data

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>

#include "services/data/CSVParser.h"
#include "support/BareInterpreter.h"

using namespace vantor2dpython;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    kestar::test::startBareInterpreter();
    FuzzedDataProvider input(bytes, size);
    const auto mask = input.ConsumeIntegral<uint8_t>();
    const std::string delim = input.ConsumeRandomLengthString(3);
    const std::string comment = input.ConsumeRandomLengthString(3);
    const std::vector<char> text = input.ConsumeRemainingBytes<char>();
    const PyRef rows = CSVParser().parse(text.data(), text.size(), delim, comment, mask);
    // Rows are not filled key by key: each must still find every value it holds under its key.
    for (Py_ssize_t row = 0; PyList_Check(rows.get()) && row < PyList_GET_SIZE(rows.get()); ++row) {
        PyObject* dict = PyList_GET_ITEM(rows.get(), row);
        Py_ssize_t at = 0;
        Py_ssize_t seen = 0;
        for (PyObject *key = nullptr, *value = nullptr; PyDict_Next(dict, &at, &key, &value); ++seen) {
            // An equal key of its own, since a lookup first tries the very key object, whatever hash it was stored
            // with.
            const PyRef twin =
                PyRef::checked(PyString_FromStringAndSize(PyString_AS_STRING(key), PyString_GET_SIZE(key)));
            if (PyDict_GetItem(dict, twin.get()) != value) std::abort();
        }
        if (seen != PyDict_Size(dict)) std::abort();
    }
    PyRef::releasePostponed();
    return 0;
}
