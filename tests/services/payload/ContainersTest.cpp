/*
 * Checks Dict and List through the bytes they dump and load and through single lookups. The
 * helpers turn a container into a string and back and narrow a Dict to int32 keys and values, so a
 * test reads as some changes followed by the state they must leave. The expected bytes are written
 * out with octal escapes.
 */
#include <gtest/gtest.h>

#include "services/payload/Dict.h"
#include "services/payload/List.h"

namespace vantor2dpython {
namespace {

using namespace std::string_literals;

std::string dump(IData& container) {
    CAutoExpandBuffer<512> buffer;
    container.Dump(buffer);
    return {buffer.GetPtr(), buffer.GetCurrPtr()};
}

void load(IData& container, const std::string& bytes) {
    CBufferReader reader(bytes.data(), bytes.size());
    container.Load(reader);
}

void set(Dict& dict, int32_t key, int32_t value) {
    dict.__Set(Tag::Int32, &key, Tag::Int32, &value, sizeof value);
}

std::optional<int32_t> get(Dict& dict, int32_t key) {
    int32_t length = 0;
    // A null result stands for a missing key. The bytes found may lie at any address, hence the
    // unaligned load.
    const char* bytes = dict.__Get(Tag::Int32, &key, length);
    return bytes ? std::optional(loadUnaligned<int32_t>(bytes)) : std::nullopt;
}

TEST(DictTest, WritesTheWireFormat) {
    Dict dict;
    set(dict, 1, 6);
    set(dict, 1, 7);
    // Tag 7 and the count 1, then the entry: key tag 1, length 4, value tag 1, length 4, key 1,
    // value 7. The second set replaced the value of the first.
    EXPECT_EQ(dump(dict), "\7\1\0\0\0\1\4\0\0\0\1\4\0\0\0\1\0\0\0\7\0\0\0"s);

    const char* key = "ab";
    const char* text = "x";
    const int8_t narrowKey = -1;
    Dict other;
    other.__Set(Tag::TerminatedText, &key, Tag::TerminatedText, &text, 2);
    other.__Set(Tag::Int8, &narrowKey, Tag::None, nullptr, 0);
    // Text lengths include the terminator, so ab takes three bytes. The Int8 key comes out under
    // tag 15 (octal 17), widened to four bytes with its sign, and the None value has length zero.
    EXPECT_EQ(dump(other), "\7\2\0\0\0\3\3\0\0\0\3\2\0\0\0ab\0x\0\17\4\0\0\0\0\0\0\0\0\xFF\xFF\xFF\xFF"s);
}

TEST(DictTest, FindsReplacesAndRemovesAtAnySize) {
    for (const int32_t size : {6, 600}) {
        Dict dict;
        for (int32_t key = 0; key < size; ++key) set(dict, key, 0);
        for (int32_t key = 0; key < size; key += 2) dict.__Remove(Tag::Int32, &key);
        for (int32_t key = 1; key < size; key += 2) set(dict, key, -key);
        for (int32_t key = 0; key < size; ++key)
            EXPECT_EQ(get(dict, key), key % 2 ? std::optional(-key) : std::nullopt);
        // Five bytes of header, then 18 for each odd key: two tags, two lengths of four bytes,
        // four bytes of key and four of value. Size 6 gives 5 + 3 * 18 = 59.
        EXPECT_EQ(dump(dict).size(), 5u + size / 2 * 18);
    }
}

TEST(DictTest, AChildOutlivesTheGrowthOfItsParentAndIsDumpedWithItsChanges) {
    Dict inner;
    set(inner, 1, 11);
    IData* innerPointer = &inner;
    const int32_t key = -1;
    Dict outer;
    const auto grow = [&](int32_t first) {
        for (int32_t i = first; i < first + 200; ++i) set(outer, i, 7);
    };
    grow(0);
    outer.__Set(Tag::Int32, &key, Tag::Dict, &innerPointer, 0);
    auto* child = static_cast<Dict*>(outer.__GetData(Tag::Int32, &key));
    // The pointer in child was taken before this growth and is written through after it.
    grow(200);
    // This takes the block that the parent's cache has just left.
    CAutoExpandBuffer<512>().AppendStr(std::string(1000, 'x').c_str());
    set(*child, 2, 22);

    const std::string bytes = dump(outer);
    Dict loaded;
    load(loaded, bytes);
    child = static_cast<Dict*>(loaded.__GetData(Tag::Int32, &key));
    ASSERT_TRUE(child);
    EXPECT_EQ(get(*child, 1), 11);
    EXPECT_EQ(get(*child, 2), 22);
    EXPECT_EQ(get(loaded, 399), 7);
    set(loaded, key, 7);
    EXPECT_EQ(loaded.__GetData(Tag::Int32, &key), nullptr);
}

TEST(ListTest, CarriesUnknownTagsAndPassesOverItemsThatAreCutOff) {
    // The header claims three items, but the last announces nine bytes and none follow.
    const std::string bytes = "\10\3\0\0\0\14\1\0\0\0a\11\1\0\0\0b\14\11\0\0\0"s;
    List list;
    load(list, bytes);
    const auto acceptFirst = [](int32_t calls, int32_t count, const __DATA_NODE&, const char* value, IData*,
                                void* seen) {
        *static_cast<std::string*>(seen) += *value + std::to_string(count);
        return calls == 0;
    };
    std::string seen;
    EXPECT_EQ(list.Each(acceptFirst, &seen), 1);
    EXPECT_EQ(seen, "a3b3");

    list.__Remove(0);
    list.__Add(Tag::Text, "c", 1);
    int32_t length = 0;
    const __DATA_NODE* item = nullptr;
    // The removal moved the cut-off item down to index 1. It keeps that place and reads as null,
    // but the dump leaves it out and counts two items.
    EXPECT_EQ(list.__Get(1, length, item), nullptr);
    EXPECT_EQ(*list.__Get(2, length, item), 'c');
    EXPECT_EQ(list.__Get(3, length, item), nullptr);
    EXPECT_EQ(dump(list), "\10\2\0\0\0\11\1\0\0\0b\14\1\0\0\0c"s);
}

}  // namespace
}  // namespace vantor2dpython
