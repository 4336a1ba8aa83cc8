#include "services/buffers/AutoExpandBuffer.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

#include "engine/base/Singleton.h"
#include "services/buffers/MemoryPool.h"

namespace vantor2dpython {
namespace {

memorypool::__pool* pool() {
    return Singleton<CSimplePool>::instance().get();
}

char* checked(void* block) {
    if (!block) throw std::bad_alloc();
    return static_cast<char*>(block);
}

// The block keeps its bytes until the pool hands it out again, which lets a buffer copy from itself while it grows.
void giveBack(char* block) {
    if (block) memorypool::release(pool(), block);
}

}  // namespace

template <uint32_t N>
CAutoExpandBuffer<N>::~CAutoExpandBuffer() {
    giveBack(base_);
    giveBack(grown_);
}

template <uint32_t N>
char* CAutoExpandBuffer<N>::GetRawBuffer() {
    if (!base_) base_ = checked(memorypool::alloc(pool(), N));
    return base_;
}

template <uint32_t N>
void CAutoExpandBuffer<N>::SetOffset(uint32_t count) {
    if (count <= capacity_ - size()) cursor_ += count;
}

template <uint32_t N>
bool CAutoExpandBuffer<N>::Align(uint32_t count) {
    if (count == 0) return false;
    if (count >= size()) {
        Reset(false);
        return false;
    }
    std::memmove(start_, start_ + count, size() - count);
    cursor_ -= count;
    return true;
}

template <uint32_t N>
bool CAutoExpandBuffer<N>::Expand(uint32_t capacity) {
    if (capacity <= capacity_) return false;
    if (capacity > kMaxSize) throw std::length_error("buffer too large");
    char* block = checked(memorypool::expand(pool(), start_, size(), capacity));
    if (block != start_) {
        cursor_ = block + size();
        start_ = block;
        giveBack(std::exchange(grown_, block));
    }
    capacity_ = capacity;
    return true;
}

template <uint32_t N>
char* CAutoExpandBuffer<N>::Reset(bool zero) {
    start_ = cursor_ = GetRawBuffer();
    giveBack(std::exchange(grown_, nullptr));
    capacity_ = N;
    if (zero) std::memset(base_, 0, N);
    return base_;
}

template <uint32_t N>
bool CAutoExpandBuffer<N>::CopyFrom(const void* source, uint32_t count) {
    makeRoom(count);
    if (count > 0) std::memmove(start_, source, count);
    cursor_ = start_ + count;
    return true;
}

template <uint32_t N>
void CAutoExpandBuffer<N>::Append(const void* source, uint32_t count) {
    if (!source) return;
    makeRoom(count);
    std::memcpy(cursor_, source, count);
    cursor_ += count;
}

template <uint32_t N>
void CAutoExpandBuffer<N>::AppendStr(const char* text) {
    if (text) Append(text, static_cast<uint32_t>(strnlen(text, kMaxSize + 1)));
}

template <uint32_t N>
void CAutoExpandBuffer<N>::makeRoom(uint64_t count) {
    Expand(static_cast<uint32_t>(std::min<uint64_t>(size() + count, kMaxSize + 1)));
}

template class CAutoExpandBuffer<512>;
template class CAutoExpandBuffer<4096>;

}  // namespace vantor2dpython
