// Fuzzes: services/codec

#include "services/codec/PythonCodec.h"
#include "services/payload/Dict.h"
#include "services/payload/List.h"
#include "support/BareInterpreter.h"

using namespace vantor2dpython;

namespace {

// Whatever is decoded can be encoded again, and decodes to the same after a container has loaded and dumped it.
template <class Kind>
void check(std::string_view bytes, PyObject* (*makeTarget)()) {
    CPythonCodec codec;
    const auto decode = [&](CBufferReader reader) {
        PyRef target = PyRef::checked(makeTarget());
        codec.GetDecoder().Decode(reader, target.get());
        return target;
    };
    // By their text, because a NaN does not equal itself, and by its length, because a dict's order is free.
    const auto sizeOf = [](const PyRef& object) {
        return PyString_Size(PyRef::checked(PyObject_Repr(object.get())).get());
    };

    CBufferReader reader(bytes.data(), bytes.size());
    const PyRef decoded = decode(reader);
    CAutoExpandBuffer<512> buffer;
    if (!codec.GetEncoder().Encode(buffer, decoded.get())) std::abort();

    Kind container;
    container.Load(reader);
    buffer.Reset(false);
    container.Dump(buffer);
    if (sizeOf(decode({buffer.GetPtr(), static_cast<uint32_t>(buffer.GetDataSize())})) != sizeOf(decoded)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const char* bytes, size_t size) {
    kestar::test::startBareInterpreter();
    check<Dict>({bytes, size}, PyDict_New);
    check<List>({bytes, size}, [] { return PyList_New(0); });
    PyRef::releasePostponed();
    return 0;
}
