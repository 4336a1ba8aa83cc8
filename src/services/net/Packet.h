#pragma once

#include <cstdint>

#include "services/buffers/AutoExpandBuffer.h"

namespace vantor2dpython {

// The header in front of every payload, as on the wire. A receiver looks at the total length alone.
struct __PACKET {
    static constexpr uint32_t kFormat = 0x00040000;
    static constexpr uint32_t kMaxReceivedLength = uint32_t{64} << 20;

    // Fills in the last three fields and appends header and payload to another buffer, whole or not at all.
    void Pack(IAutoExpandBuffer& payload, IAutoExpandBuffer& output);

    uint32_t format = 0;
    uint32_t payloadLength = 0;
    uint32_t totalLength = 0;
    uint32_t checksum = 0;
};
static_assert(sizeof(__PACKET) == 16);

// The CRC-32 of ZIP and PNG. A negative length counts as none.
uint32_t crc(const void* bytes, int32_t length);
inline uint32_t getCRC(const void* bytes, int32_t length) {
    return crc(bytes, length);
}

}  // namespace vantor2dpython
