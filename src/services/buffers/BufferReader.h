#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

namespace vantor2dpython {

static_assert(std::endian::native == std::endian::little, "numbers go to and from the wire as they lie in memory");

// A number or a packed record at any address.
template <class T>
T loadUnaligned(const char* bytes) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// A read cursor over bytes that it does not own. A read that does not fit fails and moves nothing.
class CBufferReader {
public:
    CBufferReader(const char* bytes, uint32_t size) : position_(bytes), start_(bytes), remaining_(size), size_(size) {}

    // Null on failure. A negative length from the wire, taken as unsigned, never fits.
    const char* read(uint32_t count) {
        if (count > remaining_) return nullptr;
        position_ += count;
        remaining_ -= count;
        return position_ - count;
    }

    template <class T>
    bool readInto(T& record) {
        const char* bytes = read(sizeof record);
        if (bytes) record = loadUnaligned<T>(bytes);
        return bytes != nullptr;
    }

    const char* getPosition() const { return position_; }
    const char* getStart() const { return start_; }
    uint32_t getRemaining() const { return remaining_; }
    uint32_t getSize() const { return size_; }

private:
    const char* position_;
    const char* start_;
    uint32_t remaining_;
    uint32_t size_;
};

}  // namespace vantor2dpython
