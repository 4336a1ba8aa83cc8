#include "host/values/PointerValue.h"

#include <unordered_map>

#include "engine/base/Shutdown.h"
#include "host/binding/Bind.h"

namespace vantor2dpython {
namespace {

struct HeldBytes {
    std::span<const uint8_t> bytes;
    std::shared_ptr<const void> owner;
};

// Records have no room for the owner.
struct Holdings : std::unordered_map<const PyObject*, HeldBytes> {};

}  // namespace

struct CPyPointer : __CPyClassBase {
    ~CPyPointer() { immortal<Holdings>().erase(this); }

    uintptr_t m_pData;
    uint32_t m_nSize;

    static constexpr auto getter_ptr = &CPyPointer::m_pData, setter_ptr = &CPyPointer::m_pData;
    static constexpr auto getter_size = &CPyPointer::m_nSize, setter_size = &CPyPointer::m_nSize;
};

KESTAR_BIND(CPyPointer) {
    KESTAR_PROPERTIES(ptr, size);
}

PyRef makePointer(std::span<const uint8_t> bytes, std::shared_ptr<const void> owner) {
    PyRef object = allocateRecord(__CPyClassBase::GetType<CPyPointer>());
    auto* pointer = static_cast<CPyPointer*>(object.get());
    pointer->m_pData = reinterpret_cast<uintptr_t>(bytes.data());
    pointer->m_nSize = static_cast<uint32_t>(bytes.size());
    immortal<Holdings>().emplace(pointer, HeldBytes{bytes, std::move(owner)});
    return object;
}

std::optional<std::span<const uint8_t>> bytesOfPointer(PyObject* object) {
    if (!isInstance<CPyPointer>(object)) return std::nullopt;
    const auto* pointer = static_cast<CPyPointer*>(object);
    size_t size = pointer->m_pData ? pointer->m_nSize : 0;
    const Holdings& holdings = immortal<Holdings>();
    if (const auto held = holdings.find(pointer); held != holdings.end()) {
        const std::span<const uint8_t> bytes = held->second.bytes;
        const size_t offset = pointer->m_pData - reinterpret_cast<uintptr_t>(bytes.data());
        if (offset <= bytes.size()) size = std::min(size, bytes.size() - offset);
    }
    return std::span(reinterpret_cast<const uint8_t*>(pointer->m_pData), size);
}

}  // namespace vantor2dpython
