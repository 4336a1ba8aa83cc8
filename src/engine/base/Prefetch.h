#pragma once

#include <cstddef>

namespace vantor2d {

// A walk over objects that lie apart in the heap waits for memory at every step. Asking for what the next few steps
// will read lets those waits overlap. Nothing is read: an address that no longer holds an object is harmless.
constexpr size_t kCacheLine = 64;

inline void prefetchBytes(const void* address, size_t bytes) {
    const auto* first = static_cast<const char*>(address);
    for (size_t offset = 0; offset < bytes; offset += kCacheLine) __builtin_prefetch(first + offset);
}

// From one address up to another, as from one member of an object past another.
inline void prefetchSpan(const void* first, const void* end) {
    prefetchBytes(first, static_cast<size_t>(static_cast<const char*>(end) - static_cast<const char*>(first)));
}

}  // namespace vantor2d
