#pragma once

#include <array>
#include <cstdint>

namespace vantor2dpython {

// Blocks in power-of-two size classes. A block given back waits on its class's list for the next request, so that
// steady traffic takes nothing from the system. Frame thread only.
namespace memorypool {

struct Block;

struct __pool {
    int32_t smallestClass;
    int32_t largestClass;
    uint32_t smallestSize;
    uint32_t largestSize;
    int32_t id;
    // List k holds blocks of 2^(k+1) bytes. List 0 holds those too large for a class, each of its own size.
    std::array<Block*, 33> freeLists;
};

// Null unless both sizes are powers of two.
__pool* create(uint32_t smallestSize, uint32_t largestSize);
// Frees the record and the blocks on its lists.
void destroy(__pool* pool);

// Both give null when the system has no memory.
void* alloc(__pool* pool, uint32_t length);
// The block itself if its class fits the length, else another with the first `keep` bytes. The old one stays in use.
void* expand(__pool* pool, void* block, uint32_t keep, uint32_t length);

// Ignores a block of another pool.
void release(__pool* pool, void* block);

}  // namespace memorypool

class CBitUtils {
public:
    // The base-2 logarithm of a power of two.
    int32_t log2(uint32_t power) const;
};

// Owns the pool that all buffers draw from. Used through Singleton.
class CSimplePool {
public:
    CSimplePool() = default;
    CSimplePool(const CSimplePool&) = delete;
    CSimplePool& operator=(const CSimplePool&) = delete;
    ~CSimplePool() { memorypool::destroy(pool_); }

    memorypool::__pool* get() const { return pool_; }

private:
    memorypool::__pool* pool_ = memorypool::create(16, 0x80000000);
};

}  // namespace vantor2dpython
