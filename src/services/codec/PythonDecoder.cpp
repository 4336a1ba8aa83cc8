#include "host/binding/Dicts.h"
#include "host/binding/TextCache.h"
#include "services/codec/PythonCodec.h"
#include "services/payload/Dict.h"
#include "services/payload/List.h"

namespace vantor2dpython {
namespace {

// Records in a list repeat their keys.
using KeyCache = TextCache<128>;

// The user data of a walk. The callbacks make the object when it is null.
struct Target {
    PyRef object;
    int level;
    KeyCache& keys;
};

void walk(IData& container, Target& target);

template <class Kind>
PyRef decodeNested(const __DATA_NODE& node, const char* bytes, IData* child, const Target& parent) {
    if (parent.level >= kMaxNesting) return {};
    Target target{{}, parent.level + 1, parent.keys};
    if (child) {
        walk(*child, target);
    } else {
        Kind container;
        CBufferReader reader(bytes, node.header.length);
        container.Load(reader);
        walk(container, target);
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

bool PY_EACH_MAP_CALLBACK(int32_t, int32_t entryCount, const __HASH_KEY& key, const __KEYVALUE_DATA_NODE& entry,
                          const char* bytes, IData* child, void* userData) {
    Target& target = *static_cast<Target*>(userData);
    if (!target.object) target.object = makeDictFor(entryCount);
    if (key.tag != Tag::Int32 && key.tag != Tag::TerminatedText) return false;
    const PyRef value = decodeValue(entry.value, bytes, child, target);
    if (!value) return false;
    setItem(target.object, key.tag == Tag::Int32 ? toPython(key.integer) : target.keys.get(key.text), value);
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
    if (!target || reader.getRemaining() < sizeof(__DATA_HEADER)) return false;
    const auto loadInto = [&](IData&& container) {
        container.Load(reader);
        return Decode(container, target);
    };
    const Tag tag = loadUnaligned<Tag>(reader.getPosition());
    if (tag == Tag::Dict) return loadInto(Dict());
    return tag == Tag::List && loadInto(List());
}

bool CPythonDecoder::Decode(IData& container, void* target) {
    auto* object = static_cast<PyObject*>(target);
    if (!object || !(container.GetDataType() == Tag::Dict ? PyDict_Check(object) : PyList_Check(object))) return false;
    KeyCache keys;
    Target outermost{PyRef::borrow(object), 1, keys};
    walk(container, outermost);
    return true;
}

}  // namespace vantor2dpython
