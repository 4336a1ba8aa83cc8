#include "services/payload/Format.h"

#include <cstddef>
#include <cstring>

namespace vantor2dpython {

int32_t __write_header(IAutoExpandBuffer& buffer, Tag tag) {
    __DATA_HEADER header{};
    return __write_value(buffer, &header, sizeof header, nullptr, 0, header, tag);
}

int32_t __write_value(IAutoExpandBuffer& buffer, const void* first, uint32_t firstLength, const void* value,
                      int32_t length, __DATA_HEADER& header, Tag tag) {
    const int32_t offset = buffer.GetDataSize();
    header = {tag, length};
    buffer.Append(first, firstLength);
    buffer.Append(value, length);
    return offset;
}

int32_t __write_key_value(IAutoExpandBuffer& buffer, int32_t entryOffset, const void* value, int32_t length, Tag tag) {
    const int32_t offset = buffer.GetDataSize();
    const __DATA_HEADER header{tag, length};
    std::memcpy(buffer.GetPtr() + entryOffset + offsetof(EntryHeader, value), &header, sizeof header);
    buffer.Append(value, length);
    return offset;
}

void patchLength(IAutoExpandBuffer& buffer, int32_t headerOffset, int32_t length) {
    std::memcpy(buffer.GetPtr() + headerOffset + offsetof(__DATA_HEADER, length), &length, sizeof length);
}

}  // namespace vantor2dpython
