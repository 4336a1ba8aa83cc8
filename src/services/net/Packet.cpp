#include "services/net/Packet.h"

#include <zlib.h>

#include <algorithm>

namespace vantor2dpython {

uint32_t crc(const void* bytes, int32_t length) {
    return static_cast<uint32_t>(crc32(0, static_cast<const Bytef*>(bytes), std::max(length, 0)));
}

void __PACKET::Pack(IAutoExpandBuffer& payload, IAutoExpandBuffer& output) {
    payloadLength = payload.GetDataSize();
    totalLength = payloadLength + sizeof *this;
    checksum = getCRC(payload.GetPtr(), payload.GetDataSize());
    output.Expand(output.GetDataSize() + totalLength);
    output.Append(this, sizeof *this);
    output.Append(payload.GetPtr(), payloadLength);
}

}  // namespace vantor2dpython
