/*
 * Checks and then times the Python codec on one message, encoding against marshal.dumps and
 * decoding against cPickle.loads. The interpreter has to start first. The set-up script then
 * leaves the message and the reference functions in `__main__`, where the C++ side looks them up
 * by name. Nothing is timed until a round trip has given back an equal message.
 */
#include "../tests/support/BareInterpreter.h"
#include "services/codec/PythonCodec.h"
#include "support/Measure.h"

using namespace vantor2dpython;

namespace {

// The remainder of i by 4 picks an int, a text, a float or a bool, so field 5 of seed 2 is 'text
// 2-5'.
constexpr const char* kSetUp = R"(
import cPickle, marshal

def record(fields, seed):
    values = lambda i: [seed * 1000 + i, 'text %d-%d' % (seed, i), seed * 0.25 + i, i % 3 == 0][i % 4]
    return {intern('field_%d' % i): values(i) for i in range(fields)}

message = dict(record(20, 0), items=[record(8, seed) for seed in range(50)])
pickled = cPickle.dumps(message, 2)
dumps, loads = marshal.dumps, cPickle.loads
)";

// The reference is borrowed: `__main__` must keep the name bound while the pointer is in use. An
// unknown name gives null.
PyObject* global(const char* name) {
    return PyDict_GetItemString(PyModule_GetDict(PyImport_AddModule("__main__")), name);
}

kestar::bench::Work calling(const char* function, const char* argument) {
    return [function = global(function), argument = global(argument)] {
        PyRef::checked(PyObject_CallFunctionObjArgs(function, argument, nullptr));
        PyRef::releasePostponed();
    };
}

}  // namespace

int main() {
    kestar::test::startBareInterpreter();
    if (PyRun_SimpleString(kSetUp) != 0) return 1;

    CPythonCodec codec;
    CAutoExpandBuffer<4096> payload;
    const auto encode = [&, message = global("message")] {
        payload.Reset(false);
        codec.GetEncoder().Encode(payload, message);
    };
    const auto decode = [&] {
        CBufferReader reader(payload.GetPtr(), payload.GetDataSize());
        PyRef message = PyRef::checked(PyDict_New());
        codec.GetDecoder().Decode(reader, message.get());
        return message;
    };
    // Fills the payload that every decode() reads, so it has to run before the first of them.
    encode();
    if (PyObject_RichCompareBool(decode().get(), global("message"), Py_EQ) != 1) return 1;

    // 20 fields at the top and 50 items of 8 make the 420.
    kestar::bench::compare("encode a message of 420 fields", encode, "marshal.dumps", calling("dumps", "message"), 1.5);
    const auto decodeAndFree = [&] {
        decode();
        PyRef::releasePostponed();
    };
    kestar::bench::compare("decode it", decodeAndFree, "cPickle.loads", calling("loads", "pickled"), 1);
}
