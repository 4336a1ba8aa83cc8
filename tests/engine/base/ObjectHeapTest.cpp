#include "engine/base/ObjectHeap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/base/Ref.h"

namespace vantor2d {
namespace {

struct Block {
    unsigned char* storage;
    size_t bytes;
    unsigned char mark;
};

// Each block is filled with its own mark and must hold it until it is given back, so any two that overlap show.
TEST(ObjectHeap, StorageTakenAndGivenBackAtRandomStaysApartAndAligned) {
    for (unsigned seed = 0; seed < 8; ++seed) {
        std::minstd_rand random(seed);
        const objectHeap::Figures before = objectHeap::getFigures();
        std::vector<Block> blocks;
        const auto giveBack = [&](size_t index) {
            const Block block = blocks[index];
            for (size_t at = 0; at < block.bytes; ++at) ASSERT_EQ(block.storage[at], block.mark) << "seed " << seed;
            objectHeap::release(block.storage);
            blocks[index] = blocks.back();
            blocks.pop_back();
        };
        for (int step = 0; step < 40'000; ++step) {
            if (!blocks.empty() && random() % 5 < 2) {
                giveBack(random() % blocks.size());
                continue;
            }
            // Mostly what engine objects take, at times more than the heap keeps. Each stretch of steps favours one
            // size, which then grows past the runs that the others have taken.
            const size_t favoured = 1 + (step / 4000 * 397 + seed * 89) % 1024;
            const size_t bytes = random() % 16 == 0  ? 1 + random() % 4000
                                 : random() % 3 == 0 ? 1 + random() % 1024
                                                     : favoured;
            auto* storage = static_cast<unsigned char*>(objectHeap::allocate(bytes));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(storage) % alignof(std::max_align_t), 0u);
            const auto mark = static_cast<unsigned char>(random());
            std::memset(storage, mark, bytes);
            blocks.push_back({storage, bytes, mark});
        }
        while (!blocks.empty()) giveBack(blocks.size() - 1);
        EXPECT_EQ(objectHeap::getFigures().bytesInUse, before.bytesInUse) << "seed " << seed;
    }
}

// A game whose scenes are made of other kinds of object in turn must not hold the most of each kind at once.
TEST(ObjectHeap, RunsThatEmptyServeOtherSizes) {
    constexpr size_t kBytes = size_t{8} << 20;
    const auto fill = [](size_t size) {
        std::vector<void*> blocks(kBytes / size);
        for (void*& block : blocks) block = objectHeap::allocate(size);
        return blocks;
    };
    const size_t before = objectHeap::getFigures().bytesTaken;
    size_t most = 0;
    for (int turn = 0; turn < 3; ++turn) {
        for (const size_t size : {48, 96, 160, 400, 608, 1024}) {
            for (void* block : fill(size)) objectHeap::release(block);
            most = std::max(most, objectHeap::getFigures().bytesTaken - before);
        }
    }
    EXPECT_LT(most, kBytes * 3 / 2) << "more than one kind's worth was kept";
}

TEST(ObjectHeap, AnObjectWhoseConstructorThrowsGivesItsStorageBack) {
    struct Refusing : Ref {
        Refusing() { throw std::runtime_error("refused"); }
        char payload[200] = {};
    };
    const objectHeap::Figures before = objectHeap::getFigures();
    const size_t live = Ref::getLiveCount();
    for (int i = 0; i < 100; ++i) EXPECT_THROW(makeRef<Refusing>(), std::runtime_error);
    EXPECT_EQ(objectHeap::getFigures().bytesInUse, before.bytesInUse);
    EXPECT_EQ(Ref::getLiveCount(), live);
}

}  // namespace
}  // namespace vantor2d
