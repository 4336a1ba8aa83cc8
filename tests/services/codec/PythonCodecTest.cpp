#include "services/codec/PythonCodec.h"

#include <gtest/gtest.h>

#include "services/payload/Dict.h"
#include "support/BareInterpreter.h"

namespace vantor2dpython {
namespace {

// Scripts reach only the way through a buffer.
TEST(PythonCodecTest, CarriesObjectsThroughAContainerAndItsChildren) {
    kestar::test::startBareInterpreter();
    CPythonCodec codec;
    Dict dict;
    ASSERT_TRUE(codec.GetEncoder().Encode(dict, PyRef::steal(Py_BuildValue("{i[ii]}", 1, 10, 20)).get()));
    EXPECT_FALSE(codec.GetEncoder().Encode(dict, Py_None));

    const int32_t key = 1;
    IData* child = dict.__GetData(Tag::Int32, &key);
    ASSERT_TRUE(child);
    ASSERT_TRUE(CPythonEncoder().Encode(*child, PyRef::steal(PyList_New(0)).get()));

    const PyRef target = PyRef::steal(PyDict_New());
    EXPECT_FALSE(codec.GetDecoder().Decode(*child, target.get()));
    EXPECT_FALSE(codec.GetDecoder().Decode(dict, nullptr));
    ASSERT_TRUE(codec.GetDecoder().Decode(dict, target.get()));
    EXPECT_STREQ(PyString_AsString(PyRef::steal(PyObject_Repr(target.get())).get()), "{1: []}");
}

}  // namespace
}  // namespace vantor2dpython
