/*
 * Checks the memory pool and the growing buffer by the addresses they hand out, since a reused
 * block shows itself by its old address. The pool keeps released blocks on lists by size class,
 * and list 0 takes those too large for a class. The buffer starts on a base block, moves to larger
 * ones as it grows and goes back on a full reset.
 */
#include <gtest/gtest.h>

#include "services/buffers/AutoExpandBuffer.h"
#include "services/buffers/MemoryPool.h"

namespace vantor2dpython {
namespace {

using namespace memorypool;
using Pool = std::unique_ptr<__pool, decltype(&destroy)>;

// The bytes in use, from the front to the write position.
std::string_view dataOf(IAutoExpandBuffer& buffer) {
    return {buffer.GetPtr(), buffer.GetCurrPtr()};
}

TEST(MemoryPoolTest, ABlockReturnsToItsClassAndIsHandedOutAgain) {
    EXPECT_EQ(create(24, 64), nullptr);
    const Pool pool(create(16, 0x80000000), destroy);
    // List n serves lengths up to 2^(n+1): 512 gives list 8 and 513 gives list 9. One byte more
    // than 1 << 30 has no class here and falls to list 0.
    for (const auto& [length, list] :
         {std::pair{0u, 4}, {33u, 5}, {512u, 8}, {513u, 9}, {1u << 30, 29}, {(1u << 30) + 1, 0}}) {
        void* block = alloc(pool.get(), length);
        EXPECT_EQ(pool->freeLists[list], nullptr) << length;
        release(pool.get(), block);
        EXPECT_NE(pool->freeLists[list], nullptr) << length;
        EXPECT_EQ(alloc(pool.get(), length), block);
        release(pool.get(), block);
    }
}

TEST(MemoryPoolTest, ExactBlocksAreTakenFromAnywhereOnTheirList) {
    const Pool pool(create(16, 64), destroy);
    void* blocks[] = {alloc(pool.get(), 200), alloc(pool.get(), 900), alloc(pool.get(), 300)};
    // All three exceed the largest class of 64 and share list 0, where the last one released comes
    // first: 300, 900, 200. A request for 800 passes over 300 and takes 900. The two for 200 then
    // take 300 and 200 in turn.
    for (void* block : blocks) release(pool.get(), block);
    EXPECT_EQ(alloc(pool.get(), 800), blocks[1]);
    EXPECT_EQ(alloc(pool.get(), 200), blocks[2]);
    EXPECT_EQ(alloc(pool.get(), 200), blocks[0]);

    const Pool other(create(16, 64), destroy);
    // The flipped bit makes the ids differ, so this pool must refuse the block, which stays out
    // until its own pool gets it back below.
    other->id = pool->id ^ 1;
    release(other.get(), blocks[0]);
    EXPECT_EQ(other->freeLists[0], nullptr);
    for (void* block : blocks) release(pool.get(), block);
}

TEST(AutoExpandBufferTest, GrowsAndReturnsToItsBaseBlock) {
    CAutoExpandBuffer<512> buffer;
    char* base = buffer.GetPtr();
    const std::string text(600, 'x');
    buffer.AppendStr(text.c_str());
    EXPECT_EQ(buffer.GetSize(), 600u);
    char* grown = buffer.GetPtr();
    buffer.AppendChar('y');
    EXPECT_EQ(buffer.GetPtr(), grown);
    // The source is the buffer's own content, and growing to 1202 bytes moves it, so the old block
    // must stay readable until the copy is done.
    buffer.Append(buffer.GetPtr(), 601);
    EXPECT_EQ(dataOf(buffer), text + 'y' + text + 'y');
    EXPECT_FALSE(buffer.Expand(1000));
    // 1202 bytes and this count together overflow 32 bits, so it must throw before reading from
    // the source.
    EXPECT_THROW(buffer.Append("", UINT32_MAX), std::length_error);

    EXPECT_EQ(buffer.Reset(true), base);
    EXPECT_EQ(buffer.GetRemainSize(), 512);
    EXPECT_EQ(buffer.GetDataEnd(), nullptr);
    EXPECT_TRUE(buffer.Expand(1024));
    // The block given up while growing is back in the pool and is handed out again.
    EXPECT_EQ(buffer.GetPtr(), grown);
}

TEST(AutoExpandBufferTest, IsWrittenInPlaceAndUsedUpFromTheFront) {
    CAutoExpandBuffer<4096> buffer;
    buffer.CopyFrom("old", 3);
    buffer.CopyFrom("ab", 2);
    *buffer.GetCurrPtr() = 'c';
    // Offsets count from the write position: 2 + 4095 passes the 4096 bytes of room and is
    // ignored, while the 1 below takes in the 'c' just written.
    buffer.SetOffset(4095);
    buffer.SetOffset(1);
    buffer.Append(nullptr, 9);
    EXPECT_FALSE(buffer.Align(0));
    EXPECT_EQ(dataOf(buffer), "abc");
    // Takes two bytes off the front. The answer tells whether data is left, so taking the last
    // byte below returns false.
    EXPECT_TRUE(buffer.Align(2));
    EXPECT_EQ(dataOf(buffer), "c");
    EXPECT_EQ(buffer.GetDataEnd(), buffer.GetPtr());
    EXPECT_FALSE(buffer.Align(1));
    EXPECT_EQ(buffer.GetDataSize(), 0);
}

}  // namespace
}  // namespace vantor2dpython
