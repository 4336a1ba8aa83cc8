#pragma once

#include <unordered_map>
#include <vector>

#include "services/payload/Container.h"

namespace vantor2dpython {

// A text for Tag::TerminatedText, an integer for every other tag.
struct __HASH_KEY {
    static constexpr size_t kMaxTextLength = 254;

    Tag tag = Tag::None;
    int32_t integer = 0;
    std::string text;

    // Most texts of one length differ in their last byte, which spares the call that compares them whole.
    bool operator==(const __HASH_KEY& other) const {
        return tag == other.tag && integer == other.integer && text.size() == other.text.size() &&
               (text.empty() || (text.back() == other.text.back() && text == other.text));
    }
};

// Seeded anew in each process, so that a peer cannot choose keys that collide.
struct HASH {
    size_t operator()(const __HASH_KEY& key) const;
};

// Begins with the entry header as on the wire.
struct [[gnu::packed]] __KEYVALUE_DATA_NODE {
    __DATA_HEADER key;
    __DATA_NODE value;
};

// A dictionary of the tagged format. It owns its keys, its children, and the bytes of the values that were set on it.
// A `key` argument points at an integer of its tag's width or, for Tag::TerminatedText, at a `const char*`.
class Dict final : public Container {
public:
    // Gets either `bytes` or `child`, and must not change the dictionary.
    using Callback = bool (*)(int32_t callsSoFar, int32_t entryCount, const __HASH_KEY& key,
                              const __KEYVALUE_DATA_NODE& entry, const char* bytes, IData* child, void* userData);

    Tag GetDataType() const override { return Tag::Dict; }
    void Load(CBufferReader& reader) override;
    void Dump(IAutoExpandBuffer& buffer) override;

    // Visits the entries that have their value, in no promised order. Returns how many calls answered true.
    int32_t Each(Callback callback, void* userData);

    // `length` receives the key's length on the wire. Throws std::length_error for a text that no reader would accept.
    static void BuildHashKey(__HASH_KEY& record, Tag keyTag, const void* key, int32_t& length);

    void __Set(Tag keyTag, const void* key, Tag valueTag, const void* value, int32_t length);
    const char* __Get(Tag keyTag, const void* key, int32_t& length);
    IData* __GetData(Tag keyTag, const void* key);
    void __Remove(Tag keyTag, const void* key);

private:
    struct Entry {
        Entry(__HASH_KEY&& key, const __KEYVALUE_DATA_NODE& node) : key(std::move(key)), node(node) {}

        __HASH_KEY key;
        __KEYVALUE_DATA_NODE node;
        std::unique_ptr<Child> child;
    };

    // Up to this many entries, as in most messages, a search through them all is faster than building the index.
    static constexpr size_t kMaxUnindexed = 32;

    Entry* find(const __HASH_KEY& key);
    Entry* find(Tag keyTag, const void* key);
    void store(__HASH_KEY&& key, const __DATA_NODE& value);

    std::vector<Entry> entries_;
    std::unordered_map<__HASH_KEY, size_t, HASH> index_;  // of all entries, or empty
};

}  // namespace vantor2dpython
