#pragma once

#include <cstdint>

#include "services/buffers/AutoExpandBuffer.h"

// The tagged binary payload; docs/formats.md has it byte by byte.
namespace vantor2dpython {

enum class Tag : uint8_t {
    None = 0,
    Int32 = 1,
    Int64 = 2,
    TerminatedText = 3,
    Float = 4,
    Bool = 5,
    Double = 6,
    Dict = 7,
    List = 8,
    OtherText = 11,
    Text = 12,
    OtherInt64 = 13,
    Int16 = 14,
    Int8 = 15,
};

// The bytes that a value must have at least.
constexpr int32_t widthOf(Tag tag) {
    constexpr int8_t kWidths[] = {0, 4, 8, 0, 4, 1, 8, 0, 0, 0, 0, 0, 0, 8, 2, 1};
    return tag <= Tag::Int8 ? kWidths[static_cast<uint8_t>(tag)] : 0;
}

// The outermost container is level 1.
inline constexpr int kMaxNesting = 200;

// Heads a list item, a key or a value, as on the wire. In a container's header the length is the count.
struct [[gnu::packed]] __DATA_HEADER {
    Tag tag;
    int32_t length;
};

struct [[gnu::packed]] EntryHeader {
    __DATA_HEADER key;
    __DATA_HEADER value;
};

// Each of these three appends to the buffer and returns the data size from before.

// A container header with count 0.
int32_t __write_header(IAutoExpandBuffer& buffer, Tag tag);
// Fills `header`, then writes `first` (normally that header) and the value.
int32_t __write_value(IAutoExpandBuffer& buffer, const void* first, uint32_t firstLength, const void* value,
                      int32_t length, __DATA_HEADER& header, Tag tag);
// Patches the value's half of the entry header at that offset, then writes the value.
int32_t __write_key_value(IAutoExpandBuffer& buffer, int32_t entryOffset, const void* value, int32_t length, Tag tag);

// Replaces the length or count of the header at that offset.
void patchLength(IAutoExpandBuffer& buffer, int32_t headerOffset, int32_t length);

}  // namespace vantor2dpython
