#include "services/buffers/MemoryPool.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/base/Singleton.h"

namespace vantor2dpython {

int32_t CBitUtils::log2(uint32_t power) const {
    return std::countr_zero(power);
}

namespace memorypool {

// The header in front of every user area.
struct Block {
    uint64_t inUse : 1;
    uint64_t poolId : 31;
    uint64_t classOrLength : 32;
    Block* next;
    Block** backLink;  // the previous block's `next`; null for the first of a list
};
static_assert(sizeof(Block) == 24);

namespace {

constexpr int32_t kNoClass = -1;
constexpr uint32_t kLargestClassBlock = uint32_t{1} << 30;
// An exact length shares its field with the class numbers and must not look like one.
constexpr uint32_t kShortestExactBlock = 33;

int32_t classOf(const __pool& pool, uint32_t length) {
    if (length > kLargestClassBlock) return kNoClass;
    const int32_t fitting = static_cast<int32_t>(std::bit_width(std::max(length, 2u) - 1)) - 1;
    const int32_t sizeClass = std::max(fitting, pool.smallestClass);
    return sizeClass <= pool.largestClass ? sizeClass : kNoClass;
}

Block& headerOf(void* area) {
    return static_cast<Block*>(area)[-1];
}

void* takeListed(Block*& head, Block& block) {
    (block.backLink ? *block.backLink : head) = block.next;
    if (block.next) block.next->backLink = block.backLink;
    block.inUse = 1;
    return &block + 1;
}

void* takeNew(const __pool& pool, size_t size, uint32_t classOrLength) {
    auto* block = static_cast<Block*>(std::malloc(sizeof(Block) + size));
    if (!block) return nullptr;
    *block = {1, static_cast<uint32_t>(pool.id), classOrLength};
    return block + 1;
}

}  // namespace

__pool* create(uint32_t smallestSize, uint32_t largestSize) {
    if (!std::has_single_bit(smallestSize) || !std::has_single_bit(largestSize)) return nullptr;
    const CBitUtils& bits = Singleton<CBitUtils>::instance();
    const auto now = std::chrono::system_clock::now().time_since_epoch() / std::chrono::milliseconds(1);
    // There is no class 0: its list is the exact-size blocks'.
    return new __pool{std::max(bits.log2(smallestSize), 1), bits.log2(largestSize), smallestSize, largestSize,
                      static_cast<int32_t>(now % 0x7FFFFFFF)};
}

void destroy(__pool* pool) {
    for (Block* block : pool->freeLists) {
        while (block) std::free(std::exchange(block, block->next));
    }
    delete pool;
}

void* alloc(__pool* pool, uint32_t length) {
    if (const int32_t sizeClass = classOf(*pool, length); sizeClass != kNoClass) {
        if (Block*& head = pool->freeLists[sizeClass]) return takeListed(head, *head);
        if (void* area = takeNew(*pool, size_t{2} << sizeClass, sizeClass)) return area;
    }
    length = std::max(length, kShortestExactBlock);
    for (Block* block = pool->freeLists[0]; block; block = block->next) {
        if (block->classOrLength >= length) return takeListed(pool->freeLists[0], *block);
    }
    return takeNew(*pool, length, length);
}

void* expand(__pool* pool, void* block, uint32_t keep, uint32_t length) {
    if (std::cmp_equal(classOf(*pool, length), static_cast<uint32_t>(headerOf(block).classOrLength))) return block;
    void* larger = alloc(pool, length);
    if (larger) std::memcpy(larger, block, std::min(keep, length));
    return larger;
}

void release(__pool* pool, void* block) {
    Block& header = headerOf(block);
    if (header.poolId != static_cast<uint32_t>(pool->id) || !header.inUse) return;
    Block*& head = pool->freeLists[header.classOrLength < kShortestExactBlock ? header.classOrLength : 0];
    header.inUse = 0;
    header.next = head;
    header.backLink = nullptr;
    if (head) head->backLink = &header.next;
    head = &header;
}

}  // namespace memorypool
}  // namespace vantor2dpython
