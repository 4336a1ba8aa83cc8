#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "host/binding/ToPython.h"

namespace vantor2dpython {

// Hands out the same str object for a text that it has seen lately, which saves making, hashing and storing it again.
template <size_t kSlots>
class TextCache {
public:
    PyRef get(std::string_view text) {
        bool seen = false;
        return get(text, seen);
    }

    // `seen` tells whether the text was there already.
    PyRef get(std::string_view text, bool& seen) {
        PyRef& slot = slots_[hashOf(text) % kSlots];
        seen = slot && text == std::string_view(PyString_AS_STRING(slot.get()), PyString_GET_SIZE(slot.get()));
        if (!seen) slot = toPython(text);
        return slot;
    }

private:
    // Eight bytes a step: the last step takes the final eight, which may overlap the step before. A shorter text is one
    // word with its length.
    static size_t hashOf(std::string_view text) {
        constexpr uint64_t kOdd = 0x9e3779b97f4a7c15;
        uint64_t hash = text.size();
        const auto mix = [&hash](uint64_t word) { hash = (hash ^ word) * kOdd; };
        if (text.size() < sizeof(uint64_t)) {
            uint64_t word = 0;
            for (const char letter : text) word = (word << 8) | static_cast<uint8_t>(letter);
            mix(word);
        } else {
            for (size_t at = 0; at + sizeof(uint64_t) < text.size(); at += sizeof(uint64_t)) mix(load(text, at));
            mix(load(text, text.size() - sizeof(uint64_t)));
        }
        return static_cast<size_t>(hash ^ (hash >> 29));
    }

    static uint64_t load(std::string_view text, size_t at) {
        uint64_t word = 0;
        std::memcpy(&word, text.data() + at, sizeof word);
        return word;
    }

    std::array<PyRef, kSlots> slots_;
};

}  // namespace vantor2dpython
