#pragma once

#include <cstddef>
#include <cstdint>

namespace vantor2d {

// A walk over objects that lie apart in the heap waits for memory at every step. Asking for what the next few steps
// will read lets those waits overlap. Nothing is read: an address that no longer holds an object is harmless.
constexpr size_t kCacheLine = 64;

// Every line that the bytes lie on: an object seldom begins a line.
inline void prefetchBytes(const void* address, size_t bytes) {
    const auto start = reinterpret_cast<uintptr_t>(address);
    for (uintptr_t line = start & ~(kCacheLine - 1); line < start + bytes; line += kCacheLine) {
        __builtin_prefetch(reinterpret_cast<const void*>(line));
    }
}

// From one address up to another, as from one member of an object past another.
inline void prefetchSpan(const void* first, const void* end) {
    prefetchBytes(first, static_cast<size_t>(static_cast<const char*>(end) - static_cast<const char*>(first)));
}

}  // namespace vantor2d
