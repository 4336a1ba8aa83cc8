#pragma once

#include "services/buffers/AutoExpandBuffer.h"

namespace vantor2dpython {

// A buffer that is filled at the back and used up at the front, in time linear in the bytes that pass through.
class ByteQueue {
public:
    IAutoExpandBuffer& back() { return buffer_; }
    const char* front() { return buffer_.GetPtr() + used_; }
    uint32_t size() const { return buffer_.GetDataSize() - used_; }

    // The bytes stay where they are until compact().
    void pop(uint32_t count) { used_ += count; }

    // Moves the rest to the front, once that costs no more than the bytes popped.
    void compact() {
        if (used_ < size()) return;
        buffer_.Align(used_);
        used_ = 0;
    }

    void truncate(uint32_t count) {
        if (count == size()) return;
        buffer_.CopyFrom(front(), count);
        used_ = 0;
    }

    void clear() {
        buffer_.Reset(false);
        used_ = 0;
    }

private:
    CAutoExpandBuffer<512> buffer_;
    uint32_t used_ = 0;
};

}  // namespace vantor2dpython
