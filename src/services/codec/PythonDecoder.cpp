#include <algorithm>

#include "host/binding/Dicts.h"
#include "host/binding/TextCache.h"
#include "services/codec/PythonCodec.h"
#include "services/payload/Dict.h"
#include "services/payload/List.h"

namespace vantor2dpython {
namespace {

// Records in a list repeat their keys.
using KeyCache = TextCache<128>;

// What the containers of one payload share.
struct Payload {
    KeyCache keys;
    // Every entry that a dict keeps takes at least a header and one key byte, so all the counts of an honest payload
    // sum to no more than its bytes hold. Dicts are presized only from what is left of that, lest levels that each
    // claim a vast count reserve room for the same bytes over and over.
    size_t presizable;

    explicit Payload(size_t size) : presizable(mostEntriesIn(size)) {}

    static size_t mostEntriesIn(size_t bytes) { return bytes / (sizeof(EntryHeader) + 1); }
};

// The user data of a walk. The callbacks make the object when it is null.
struct Target {
    PyRef object;
    int level;
    Payload& payload;
};

void walk(IData& container, Target& target);
void readDict(CBufferReader& reader, Target& target);
void readList(CBufferReader& reader, Target& target);

// A nested container is read straight from its bytes unless a container already holds it parsed.
template <class Kind>
PyRef decodeNested(const __DATA_NODE& node, const char* bytes, IData* child, const Target& parent) {
    if (parent.level >= kMaxNesting) return {};
    Target target{{}, parent.level + 1, parent.payload};
    if (child) {
        walk(*child, target);
    } else {
        CBufferReader reader(bytes, node.header.length);
        std::is_same_v<Kind, Dict> ? readDict(reader, target) : readList(reader, target);
    }
    if (target.object) return std::move(target.object);
    return PyRef::checked(std::is_same_v<Kind, Dict> ? PyDict_New() : PyList_New(0));
}

// Null for a value that is dropped.
PyRef decodeValue(const __DATA_NODE& node, const char* bytes, IData* child, const Target& parent) {
    switch (node.header.tag) {
        case Tag::None: return PyRef::none();
        case Tag::Bool: return toPython(*bytes != 0);
        case Tag::Int8: return toPython(loadUnaligned<int8_t>(bytes));
        case Tag::Int16: return toPython(loadUnaligned<int16_t>(bytes));
        case Tag::Int32: return toPython(loadUnaligned<int32_t>(bytes));
        case Tag::Int64:
        case Tag::OtherInt64: return toPython(loadUnaligned<int64_t>(bytes));
        case Tag::Float: return toPython(loadUnaligned<float>(bytes));
        case Tag::Double: return toPython(loadUnaligned<double>(bytes));
        case Tag::Text:
        case Tag::OtherText:
        case Tag::TerminatedText: return toPython(std::string_view(bytes, node.header.length));
        case Tag::Dict: return decodeNested<Dict>(node, bytes, child, parent);
        case Tag::List: return decodeNested<List>(node, bytes, child, parent);
    }
    return {};
}

// The count of a container's header, or 0 for anything but a container of that kind.
int32_t readCount(CBufferReader& reader, Tag kind) {
    __DATA_HEADER header{};
    return reader.readInto(header) && header.tag == kind && header.length > 0 ? header.length : 0;
}

// The key as scripts see it, or null for one that a dictionary would not keep or that scripts do not get.
PyRef readKey(__DATA_HEADER header, const char* bytes, KeyCache& keys) {
    const auto length = static_cast<size_t>(header.length);
    if (header.tag == Tag::Int32) return length < sizeof(int32_t) ? PyRef() : toPython(loadUnaligned<int32_t>(bytes));
    if (header.tag != Tag::TerminatedText) return {};
    const char* limit = bytes + std::min(length, __HASH_KEY::kMaxTextLength + 1);
    const char* end = std::find(bytes, limit, '\0');
    return end == limit ? PyRef() : keys.get({bytes, end});
}

// Gives what Dict::Load followed by a walk would give, without keeping the entries: a later entry of a key replaces an
// earlier one even when its value is then dropped, which leaves the key out.
void readDict(CBufferReader& reader, Target& target) {
    int32_t count = readCount(reader, Tag::Dict);
    if (!target.object) {
        const size_t presized = std::min<size_t>(
            {static_cast<size_t>(count), target.payload.presizable, Payload::mostEntriesIn(reader.getRemaining())});
        target.payload.presizable -= presized;
        target.object = makeDictFor(presized);
    }
    for (EntryHeader header{}; count > 0 && reader.readInto(header);) {
        const char* keyBytes = reader.read(header.key.length);
        if (!keyBytes) continue;
        --count;
        const PyRef key = readKey(header.key, keyBytes, target.payload.keys);
        const char* bytes = reader.read(header.value.length);
        if (!key || header.value.length < widthOf(header.value.tag)) continue;
        const PyRef value = bytes ? decodeValue({header.value, bytes, -1}, bytes, nullptr, target) : PyRef();
        if (value) {
            setItem(target.object, key, value);
        } else if (PyDict_GetItem(target.object.get(), key.get()) && PyDict_DelItem(target.object.get(), key.get())) {
            throw PythonError{};
        }
    }
}

void readList(CBufferReader& reader, Target& target) {
    int32_t count = readCount(reader, Tag::List);
    if (!target.object) target.object = PyRef::checked(PyList_New(0));
    for (__DATA_HEADER header{}; count > 0 && reader.readInto(header); --count) {
        const char* bytes = reader.read(header.length);
        if (!bytes || header.length < widthOf(header.tag)) continue;
        const PyRef value = decodeValue({header, bytes, -1}, bytes, nullptr, target);
        if (value && PyList_Append(target.object.get(), value.get()) < 0) throw PythonError{};
    }
}

bool PY_EACH_MAP_CALLBACK(int32_t, int32_t entryCount, const __HASH_KEY& key, const __KEYVALUE_DATA_NODE& entry,
                          const char* bytes, IData* child, void* userData) {
    Target& target = *static_cast<Target*>(userData);
    if (!target.object) target.object = makeDictFor(entryCount);
    if (key.tag != Tag::Int32 && key.tag != Tag::TerminatedText) return false;
    const PyRef value = decodeValue(entry.value, bytes, child, target);
    if (!value) return false;
    setItem(target.object, key.tag == Tag::Int32 ? toPython(key.integer) : target.payload.keys.get(key.text), value);
    return true;
}

bool PY_EACH_LIST_CALLBACK(int32_t, int32_t, const __DATA_NODE& item, const char* bytes, IData* child, void* userData) {
    Target& target = *static_cast<Target*>(userData);
    if (!target.object) target.object = PyRef::checked(PyList_New(0));
    const PyRef value = decodeValue(item, bytes, child, target);
    if (!value) return false;
    if (PyList_Append(target.object.get(), value.get()) < 0) throw PythonError{};
    return true;
}

void walk(IData& container, Target& target) {
    if (container.GetDataType() == Tag::Dict) {
        static_cast<Dict&>(container).Each(PY_EACH_MAP_CALLBACK, &target);
    } else {
        static_cast<List&>(container).Each(PY_EACH_LIST_CALLBACK, &target);
    }
}

}  // namespace

bool CPythonDecoder::Decode(CBufferReader& reader, void* target) {
    auto* object = static_cast<PyObject*>(target);
    if (!object || reader.getRemaining() < sizeof(__DATA_HEADER)) return false;
    const Tag tag = loadUnaligned<Tag>(reader.getPosition());
    if (tag == Tag::Dict ? !PyDict_Check(object) : tag != Tag::List || !PyList_Check(object)) return false;
    Payload payload(reader.getRemaining());
    if (tag == Tag::List) {
        Target outermost{PyRef::borrow(object), 1, payload};
        readList(reader, outermost);
        return true;
    }
    // What the target held before stays unless the payload has the key, so a key that the payload drops is not
    // taken from it.
    Target outermost{PyDict_Size(object) == 0 ? PyRef::borrow(object) : PyRef(), 1, payload};
    readDict(reader, outermost);
    if (outermost.object.get() != object && PyDict_Update(object, outermost.object.get()) < 0) throw PythonError{};
    return true;
}

bool CPythonDecoder::Decode(IData& container, void* target) {
    auto* object = static_cast<PyObject*>(target);
    if (!object || !(container.GetDataType() == Tag::Dict ? PyDict_Check(object) : PyList_Check(object))) return false;
    // A container does not tell how many bytes it was loaded from, so the dicts read from its nested bytes grow as
    // they fill. Only native code walks containers.
    Payload payload(0);
    Target outermost{PyRef::borrow(object), 1, payload};
    walk(container, outermost);
    return true;
}

}  // namespace vantor2dpython
