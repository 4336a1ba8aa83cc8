#include "host/binding/DictShape.h"

#include <utility>

#include "host/binding/Dicts.h"

namespace vantor2dpython {
namespace {

PyDictObject* asDict(const PyRef& dict) {
    return reinterpret_cast<PyDictObject*>(dict.get());
}

}  // namespace

DictShape::DictShape(std::span<const PyRef> keys) : keys_(keys), model_(makeDictFor(keys.size())) {
    for (size_t key = 0; key < keys.size(); ++key) {
        if (!PyString_CheckExact(keys[key].get())) return;
        setItem(model_, keys[key], PyRef::checked(PyInt_FromSize_t(key)));
    }
    const PyDictObject* model = asDict(model_);
    if (model->ma_used != std::ssize(keys)) return;
    for (Py_ssize_t slot = 0; slot <= model->ma_mask; ++slot) {
        if (PyObject* index = model->ma_table[slot].me_value) {
            slots_.push_back({static_cast<uint32_t>(slot), static_cast<uint32_t>(PyInt_AS_LONG(index))});
        }
    }
}

PyRef DictShape::make(std::span<PyRef> values) const {
    PyRef dict = makeDictFor(keys_.size());
    PyDictObject* target = asDict(dict);
    const PyDictObject* model = asDict(model_);
    // A fresh dict of the same size has an empty table of the same size, and its lookup stays the one for str keys.
    if (slots_.empty() || target->ma_mask != model->ma_mask) {
        for (size_t key = 0; key < keys_.size(); ++key) setItem(dict, keys_[key], std::exchange(values[key], {}));
        return dict;
    }
    for (const auto [slot, key] : slots_) {
        PyDictEntry& entry = target->ma_table[slot];
        entry.me_hash = model->ma_table[slot].me_hash;
        entry.me_key = keys_[key].get();
        Py_INCREF(entry.me_key);
        entry.me_value = values[key].detach();
        // The dict starts untracked, as one of plain values may stay; setting a container would have tracked it.
        if (PyObject_IS_GC(entry.me_value) && !_PyObject_GC_IS_TRACKED(dict.get())) PyObject_GC_Track(dict.get());
    }
    target->ma_fill = target->ma_used = std::ssize(slots_);
    return dict;
}

}  // namespace vantor2dpython
