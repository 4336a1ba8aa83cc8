#pragma once

#include <array>

#include "host/binding/ToPython.h"

namespace vantor2dpython {

// Hands out the same str object for a text that it has seen lately, which saves making, hashing and storing it again.
template <size_t kSlots>
class TextCache {
public:
    PyRef get(std::string_view text) {
        size_t hash = 0;
        for (const char letter : text) hash = hash * 31 + static_cast<uint8_t>(letter);
        PyRef& slot = slots_[hash % kSlots];
        if (!slot || text != std::string_view(PyString_AS_STRING(slot.get()), PyString_GET_SIZE(slot.get()))) {
            slot = toPython(text);
        }
        return slot;
    }

private:
    std::array<PyRef, kSlots> slots_;
};

}  // namespace vantor2dpython
