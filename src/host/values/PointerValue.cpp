#include "host/values/PointerValue.h"

#include <fcntl.h>
#include <unistd.h>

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

// How many of the bytes can be read, counted from the first. The kernel refuses an address where a read would crash.
size_t countReadable(uintptr_t address, size_t size) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return 0;
    const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    size_t count = 0;
    char byte = 0;
    while (count < size && write(ends[1], reinterpret_cast<const void*>(address + count), 1) == 1 &&
           read(ends[0], &byte, 1) == 1) {
        count += page - (address + count) % page;
    }
    for (const int end : ends) close(end);
    return std::min(count, size);
}

size_t countUsable(const PyObject* pointer, uintptr_t address, size_t size) {
    const Holdings& holdings = immortal<Holdings>();
    if (const auto held = holdings.find(pointer); held != holdings.end()) {
        const std::span<const uint8_t> bytes = held->second.bytes;
        const size_t offset = address - reinterpret_cast<uintptr_t>(bytes.data());
        if (offset <= bytes.size()) return std::min(size, bytes.size() - offset);
    }
    return countReadable(address, size);
}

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
    const size_t size = countUsable(pointer, pointer->m_pData, pointer->m_nSize);
    return std::span(reinterpret_cast<const uint8_t*>(pointer->m_pData), size);
}

}  // namespace vantor2dpython
