#include "services/payload/Dict.h"

#include <algorithm>
#include <random>
#include <stdexcept>

namespace vantor2dpython {
namespace {

int32_t wireLengthOf(const __HASH_KEY& key) {
    return static_cast<int32_t>(key.tag == Tag::TerminatedText ? key.text.size() + 1 : sizeof key.integer);
}

// Nothing for a text that is too long or has no end, and for an integer that is cut short.
std::optional<__HASH_KEY> parseKey(__DATA_HEADER header, const char* bytes) {
    const auto length = static_cast<size_t>(header.length);
    if (header.tag != Tag::TerminatedText) {
        if (length < sizeof(int32_t)) return std::nullopt;
        return __HASH_KEY{header.tag, loadUnaligned<int32_t>(bytes)};
    }
    const char* limit = bytes + std::min(length, __HASH_KEY::kMaxTextLength + 1);
    const char* end = std::find(bytes, limit, '\0');
    if (end == limit) return std::nullopt;
    return __HASH_KEY{header.tag, 0, {bytes, end}};
}

}  // namespace

// The key as a polynomial, evaluated at a random point modulo a prime: two keys collide at hardly any point.
size_t HASH::operator()(const __HASH_KEY& key) const {
    constexpr uint64_t kPrime = (uint64_t{1} << 61) - 1;
    static const uint64_t point = [] {
        std::random_device entropy;
        return std::uniform_int_distribution<uint64_t>(2, kPrime - 1)(entropy);
    }();

    uint64_t hash = 1;
    const auto add = [&](uint64_t coefficient) {
        const auto product = static_cast<__uint128_t>(hash + coefficient) * point;
        hash = ((static_cast<uint64_t>(product) & kPrime) + static_cast<uint64_t>(product >> 61)) % kPrime;
    };
    add(static_cast<uint8_t>(key.tag));
    add(static_cast<uint32_t>(key.integer));
    for (const char letter : key.text) add(static_cast<uint8_t>(letter));
    return hash;
}

void Dict::Load(CBufferReader& reader) {
    entries_.clear();
    index_.clear();
    int32_t count = beginLoad(reader);
    entries_.reserve(std::min<size_t>(count, kMaxUnindexed));
    for (EntryHeader header{}; count > 0 && reader.readInto(header);) {
        const char* keyBytes = reader.read(header.key.length);
        if (!keyBytes) continue;
        auto key = parseKey(header.key, keyBytes);
        const auto value = readValue(reader, header.value);
        if (key && value) store(std::move(*key), *value);
        --count;
    }
}

void Dict::Dump(IAutoExpandBuffer& buffer) {
    const int32_t start = __write_header(buffer, Tag::Dict);
    int32_t count = 0;
    for (const auto& [key, node, child] : entries_) {
        if (!isWhole(node.value)) continue;
        const int32_t entryStart = buffer.GetDataSize();
        buffer.Append(&node, sizeof(EntryHeader));
        const bool isText = key.tag == Tag::TerminatedText;
        buffer.Append(isText ? static_cast<const void*>(key.text.c_str()) : &key.integer, node.key.length);
        __write_key_value(buffer, entryStart, nullptr, dumpValue(buffer, node.value, child), node.value.header.tag);
        ++count;
    }
    patchLength(buffer, start, count);
}

int32_t Dict::Each(Callback callback, void* userData) {
    const auto count = static_cast<int32_t>(entries_.size());
    int32_t calls = 0;
    int32_t accepted = 0;
    for (const auto& [key, node, child] : entries_) {
        IData* nested = childOf(node.value, child);
        const char* bytes = nested ? nullptr : bytesOf(node.value);
        if ((nested || bytes) && callback(calls++, count, key, node, bytes, nested, userData)) ++accepted;
    }
    return accepted;
}

void Dict::BuildHashKey(__HASH_KEY& record, Tag keyTag, const void* key, int32_t& length) {
    const auto* bytes = static_cast<const char*>(key);
    record = {keyTag};
    if (keyTag == Tag::Int32) record.integer = loadUnaligned<int32_t>(bytes);
    if (keyTag == Tag::Int16) record.integer = loadUnaligned<int16_t>(bytes);
    if (keyTag == Tag::Int8) record.integer = int32_t{loadUnaligned<int8_t>(bytes)};
    if (keyTag == Tag::TerminatedText) record.text = loadUnaligned<const char*>(bytes);
    if (record.text.size() > __HASH_KEY::kMaxTextLength) throw std::length_error("dictionary key too long");
    length = wireLengthOf(record);
}

void Dict::__Set(Tag keyTag, const void* key, Tag valueTag, const void* value, int32_t length) {
    __HASH_KEY record;
    int32_t keyLength = 0;
    BuildHashKey(record, keyTag, key, keyLength);
    if (const auto node = cacheValue(valueTag, value, length)) store(std::move(record), *node);
}

const char* Dict::__Get(Tag keyTag, const void* key, int32_t& length) {
    const Entry* entry = find(keyTag, key);
    length = entry ? entry->node.value.header.length : 0;
    return entry ? bytesOf(entry->node.value) : nullptr;
}

IData* Dict::__GetData(Tag keyTag, const void* key) {
    Entry* entry = find(keyTag, key);
    return entry ? makeChild(entry->node.value, entry->child) : nullptr;
}

void Dict::__Remove(Tag keyTag, const void* key) {
    Entry* entry = find(keyTag, key);
    if (!entry) return;
    index_.erase(entry->key);
    if (entry != &entries_.back()) {
        *entry = std::move(entries_.back());
        if (!index_.empty()) index_[entry->key] = entry - entries_.data();
    }
    entries_.pop_back();
}

Dict::Entry* Dict::find(const __HASH_KEY& key) {
    if (index_.empty()) {
        const auto entry = std::ranges::find(entries_, key, &Entry::key);
        return entry != entries_.end() ? &*entry : nullptr;
    }
    const auto indexed = index_.find(key);
    return indexed != index_.end() ? &entries_[indexed->second] : nullptr;
}

Dict::Entry* Dict::find(Tag keyTag, const void* key) {
    __HASH_KEY record;
    int32_t keyLength = 0;
    BuildHashKey(record, keyTag, key, keyLength);
    return find(record);
}

void Dict::store(__HASH_KEY&& key, const __DATA_NODE& value) {
    if (Entry* entry = find(key)) {
        entry->node.value = value;
        entry->child.reset();
        return;
    }
    const __KEYVALUE_DATA_NODE node{{key.tag, wireLengthOf(key)}, value};
    entries_.emplace_back(std::move(key), node);
    if (index_.empty() && entries_.size() <= kMaxUnindexed) return;
    for (size_t position = index_.size(); position < entries_.size(); ++position) {
        index_.emplace(entries_[position].key, position);
    }
}

}  // namespace vantor2dpython
