#pragma once

#include "services/payload/Container.h"

namespace vantor2dpython {

// Turns objects of some language into payloads. False, with nothing written, when an object cannot be expressed.
class IEncoder {
public:
    virtual ~IEncoder() = default;

    virtual bool Encode(IAutoExpandBuffer& buffer, void* object) = 0;
    // The container then points into the encoder's own buffer, until the next such call.
    virtual bool Encode(IData& container, void* object) = 0;
};

// Adds a payload's entries or items to a target of the same kind. False when there is no such payload or target.
class IDecoder {
public:
    virtual ~IDecoder() = default;

    virtual bool Decode(CBufferReader& reader, void* target) = 0;
    virtual bool Decode(IData& container, void* target) = 0;
};

class ICodec {
public:
    virtual IEncoder& GetEncoder() = 0;
    virtual IDecoder& GetDecoder() = 0;

protected:
    ~ICodec() = default;
};

}  // namespace vantor2dpython
