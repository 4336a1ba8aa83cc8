#pragma once

#include "host/binding/PyRef.h"
#include "services/codec/Codec.h"

namespace vantor2dpython {

// Writes Python dicts and sequences. It leaves out the keys and values that the format has no tag for, and gives false,
// with no Python error pending, for too deep a nesting, a long beyond 64 bits, or a sequence that raises.
class CPythonEncoder final : public IEncoder {
public:
    bool Encode(IAutoExpandBuffer& buffer, void* object) override;
    bool Encode(IData& container, void* object) override;

    static bool EncodeMapData(IAutoExpandBuffer& buffer, PyObject* dict);
    static bool EncodeListData(IAutoExpandBuffer& buffer, PyObject* sequence);

private:
    CAutoExpandBuffer<512> buffer_;
};

// Fills a Python dict or list. It throws PythonError when the interpreter is out of memory.
class CPythonDecoder final : public IDecoder {
public:
    bool Decode(CBufferReader& reader, void* target) override;
    bool Decode(IData& container, void* target) override;
};

class CPythonCodec final : public ICodec {
public:
    IEncoder& GetEncoder() override { return encoder_; }
    IDecoder& GetDecoder() override { return decoder_; }

private:
    CPythonEncoder encoder_;
    CPythonDecoder decoder_;
};

}  // namespace vantor2dpython
