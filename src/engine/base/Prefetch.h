#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

namespace vantor2d {

// A walk over objects that lie apart in the heap waits for memory at every step. Asking for what the next few steps
// will read lets those waits overlap. Nothing is read: an address that no longer holds an object is harmless.
constexpr size_t kCacheLine = 64;

template <size_t... kLine>
inline void prefetchLines(const char* start, std::index_sequence<kLine...> /*lines*/) {
    (__builtin_prefetch(start + kLine * kCacheLine), ...);
}

// Every line that the bytes lie on. An object seldom begins a line, so one request goes to each 64 bytes from the
// first and one to the last byte: a fixed few instructions, without a loop or a branch.
template <size_t kBytes>
inline void prefetchBytes(const void* address) {
    static_assert(kBytes > 0);
    const auto* start = static_cast<const char*>(address);
    prefetchLines(start, std::make_index_sequence<(kBytes + kCacheLine - 1) / kCacheLine>());
    if constexpr (kBytes % kCacheLine != 1) __builtin_prefetch(start + kBytes - 1);
}

}  // namespace vantor2d
