#pragma once

#include <cstdint>

namespace vantor2dpython {

// A growable run of bytes. Growing may move it, so keep offsets into it, not addresses.
// Growth throws std::length_error beyond kMaxSize and std::bad_alloc without memory; the buffer is then unchanged.
class IAutoExpandBuffer {
public:
    static constexpr uint32_t kMaxSize = uint32_t{1} << 30;

    virtual ~IAutoExpandBuffer() = default;

    // The base block, which holds the data until it outgrows it.
    virtual char* GetRawBuffer() = 0;
    // Where the next byte goes.
    virtual char* GetCurrPtr() = 0;
    // The last byte of the data; null when there is none.
    virtual char* GetDataEnd() = 0;
    virtual char* GetPtr() = 0;
    // Counts bytes that the caller wrote at GetCurrPtr() as data, unless they would pass the capacity.
    virtual void SetOffset(uint32_t count) = 0;
    // The capacity: the size last asked for, which may be less than the block's.
    virtual uint32_t GetSize() const = 0;
    virtual int32_t GetDataSize() const = 0;
    virtual int32_t GetRemainSize() const = 0;
    // Drops the first bytes. True when some were dropped and some remain.
    virtual bool Align(uint32_t count) = 0;
    // False when the capacity was that large already.
    virtual bool Expand(uint32_t capacity) = 0;
    // Empties the buffer onto its base block, and returns that.
    virtual char* Reset(bool zero) = 0;
    // The source of these two may lie in the buffer itself.
    virtual bool CopyFrom(const void* source, uint32_t count) = 0;
    virtual void Append(const void* source, uint32_t count) = 0;
    virtual void AppendChar(char letter) = 0;
    virtual void AppendStr(const char* text) = 0;
    virtual uint32_t IsDamaged() const = 0;
    // Leaves the base block to the caller; the next Reset() or GetRawBuffer() takes a new one.
    virtual void Discard() = 0;
};

// The buffer over the process-wide pool. It keeps a base block of N bytes for its whole life. N is 512 or 4096.
template <uint32_t N>
class CAutoExpandBuffer final : public IAutoExpandBuffer {
public:
    CAutoExpandBuffer() { Reset(false); }
    CAutoExpandBuffer(const CAutoExpandBuffer&) = delete;
    CAutoExpandBuffer& operator=(const CAutoExpandBuffer&) = delete;
    ~CAutoExpandBuffer() override;

    char* GetRawBuffer() override;
    char* GetCurrPtr() override { return cursor_; }
    char* GetDataEnd() override { return cursor_ == start_ ? nullptr : cursor_ - 1; }
    char* GetPtr() override { return start_; }
    void SetOffset(uint32_t count) override;
    uint32_t GetSize() const override { return capacity_; }
    int32_t GetDataSize() const override { return static_cast<int32_t>(size()); }
    int32_t GetRemainSize() const override { return static_cast<int32_t>(capacity_ - size()); }
    bool Align(uint32_t count) override;
    bool Expand(uint32_t capacity) override;
    char* Reset(bool zero) override;
    bool CopyFrom(const void* source, uint32_t count) override;
    void Append(const void* source, uint32_t count) override;
    void AppendChar(char letter) override { Append(&letter, 1); }
    void AppendStr(const char* text) override;
    uint32_t IsDamaged() const override { return 0; }
    void Discard() override { base_ = nullptr; }

private:
    uint32_t size() const { return static_cast<uint32_t>(cursor_ - start_); }
    void makeRoom(uint64_t count);

    char* base_ = nullptr;
    char* grown_ = nullptr;
    char* cursor_ = nullptr;
    char* start_ = nullptr;
    uint32_t capacity_ = N;
};

extern template class CAutoExpandBuffer<512>;
extern template class CAutoExpandBuffer<4096>;

}  // namespace vantor2dpython
