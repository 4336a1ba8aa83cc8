/*
 * Takes Python objects through the codec in both directions, once by way of a payload container
 * and once from bytes laid out by hand. The caller makes the target that the decoder fills, and
 * entries that the payload does not replace stay in it. The interpreter must be running before the
 * first object is made.
 */
#include "services/codec/PythonCodec.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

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
    // Keys are looked up by tag and raw bytes, so this finds the list [10, 20]. Encoding into it
    // replaces its items inside the parent, which then decodes as {1: []}.
    IData* child = dict.__GetData(Tag::Int32, &key);
    ASSERT_TRUE(child);
    ASSERT_TRUE(CPythonEncoder().Encode(*child, PyRef::steal(PyList_New(0)).get()));

    const PyRef target = PyRef::steal(PyDict_New());
    // The child is a list and the target a dict, so the kinds do not match.
    EXPECT_FALSE(codec.GetDecoder().Decode(*child, target.get()));
    EXPECT_FALSE(codec.GetDecoder().Decode(dict, nullptr));
    ASSERT_TRUE(codec.GetDecoder().Decode(dict, target.get()));
    EXPECT_STREQ(PyString_AsString(PyRef::steal(PyObject_Repr(target.get())).get()), "{1: []}");
}

// A key that the payload drops leaves the target's own value alone, even when an earlier entry of the payload had it.
TEST(PythonCodecTest, KeepsWhatTheTargetHeldUnlessThePayloadHasTheKey) {
    kestar::test::startBareInterpreter();
    std::string payload;
    const auto append = [&payload](const auto& record) {
        payload.append(reinterpret_cast<const char*>(&record), sizeof record);
    };
    append(__DATA_HEADER{Tag::Dict, 3});
    for (const auto& [key, tag, value] :
         {std::tuple{"k", Tag::Text, "new"}, {"k", Tag{9}, "?"}, {"n", Tag::Text, "N"}}) {
        // The key's length of 2 counts its terminating zero, which the copy below includes, while
        // the value's length leaves it out.
        append(EntryHeader{{Tag::TerminatedText, 2}, {tag, static_cast<int32_t>(std::strlen(value))}});
        payload.append(key, 2).append(value);
    }

    // "k" first comes as "new" and then with a tag that is dropped, so neither counts and "mine"
    // stays. "n" comes once as text and is replaced.
    const PyRef target = PyRef::steal(Py_BuildValue("{ssss}", "k", "mine", "n", "mine"));
    CBufferReader reader(payload.data(), payload.size());
    ASSERT_TRUE(CPythonDecoder().Decode(reader, target.get()));
    EXPECT_STREQ(PyString_AsString(PyRef::steal(PyObject_Repr(target.get())).get()), "{'k': 'mine', 'n': 'N'}");
}

}  // namespace
}  // namespace vantor2dpython
