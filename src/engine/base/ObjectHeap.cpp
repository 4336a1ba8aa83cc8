#include "engine/base/ObjectHeap.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Shutdown.h"

namespace vantor2d::objectHeap {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VANTOR2D_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(VANTOR2D_SANITIZED)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Slots are whole multiples of this, which is also the alignment that the C++ heap gives.
constexpr size_t kGrain = 16;
constexpr size_t kLargestSlot = 1024;
constexpr size_t kSizes = kLargestSlot / kGrain;
// Each run of this many bytes holds slots of one size, so a slot's address tells its size.
constexpr size_t kRunBytes = size_t{64} << 10;
constexpr size_t kLargePage = size_t{2} << 20;
// Address space only: the system gives a page when it is first touched.
constexpr size_t kReservedBytes = sizeof(void*) == 8 ? size_t{1} << 30 : size_t{64} << 20;
constexpr size_t kRuns = kReservedBytes / kRunBytes;

class Heap {
public:
    void* allocate(size_t bytes) {
        if (kSanitized || bytes == 0 || bytes > kLargestSlot) return nullptr;
        const size_t size = (bytes - 1) / kGrain;
        const std::lock_guard lock(mutex_);
        Size& kind = sizes_[size];
        while (kind.lowest < kind.runs.size() && kind.runs[kind.lowest].freeSlots == 0) ++kind.lowest;
        if (kind.lowest == kind.runs.size() && !startRun(size)) return nullptr;
        Run& run = kind.runs[kind.lowest];
        const auto word = std::ranges::find_if(run.free, [](uint64_t slots) { return slots != 0; });
        const auto slot = static_cast<size_t>(word - run.free.begin()) * 64 + std::countr_zero(*word);
        *word &= *word - 1;
        --run.freeSlots;
        figures_.bytesInUse += slotBytes(size);
        ++figures_.allocations;
        return run.start + slot * slotBytes(size);
    }

    // False when the storage is not the heap's.
    bool release(void* storage) noexcept {
        const auto* at = static_cast<char*>(storage);
        const char* base = base_.load(std::memory_order_acquire);
        if (!base || at < base || at >= base + kReservedBytes) return false;
        const std::lock_guard lock(mutex_);
        const size_t place = static_cast<size_t>(at - base) / kRunBytes;
        const size_t size = runSizes_[place];
        Size& kind = sizes_[size];
        Run& run = kind.runs[runIndices_[place]];
        const size_t slot = static_cast<size_t>(at - run.start) / slotBytes(size);
        run.free[slot / 64] |= uint64_t{1} << (slot % 64);
        ++run.freeSlots;
        kind.lowest = std::min<size_t>(kind.lowest, runIndices_[place]);
        figures_.bytesInUse -= slotBytes(size);
        return true;
    }

    Figures getFigures() {
        const std::lock_guard lock(mutex_);
        return figures_;
    }

private:
    // A run's slots, each free or taken. Storage goes out from the lowest free address, so what a game makes one after
    // another lies one after another, even in memory that other objects had before.
    struct Run {
        char* start;
        size_t freeSlots;
        std::vector<uint64_t> free;
    };

    struct Size {
        // In the order of their addresses.
        std::vector<Run> runs;
        // No run before this one has a free slot.
        size_t lowest = 0;
    };

    static constexpr size_t slotBytes(size_t size) { return (size + 1) * kGrain; }

    bool startRun(size_t size) {
        if (!reserved_) reserve();
        char* base = base_.load(std::memory_order_relaxed);
        if (!base || runsTaken_ == kRuns) return false;
        const size_t place = runsTaken_++;
        const size_t offset = place * kRunBytes;
        // A small game keeps to the first large page's worth, in small pages, and pays for no more than it touches.
#ifdef MADV_HUGEPAGE
        if (offset % kLargePage == 0 && offset > 0) madvise(base + offset, kLargePage, MADV_HUGEPAGE);
#endif
        const size_t slots = kRunBytes / slotBytes(size);
        std::vector<uint64_t> free(slots / 64, ~uint64_t{0});
        if (slots % 64 != 0) free.push_back((uint64_t{1} << (slots % 64)) - 1);
        Size& kind = sizes_[size];
        kind.runs.push_back({base + offset, slots, std::move(free)});
        runSizes_[place] = static_cast<uint8_t>(size);
        runIndices_[place] = static_cast<uint32_t>(kind.runs.size() - 1);
        return true;
    }

    // Aligned to a large page, so that the system can back each with one.
    void reserve() {
        reserved_ = true;
        void* mapped = mmap(nullptr, kReservedBytes + kLargePage, PROT_READ | PROT_WRITE,
                            MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped == MAP_FAILED) return;
        auto* start = static_cast<char*>(mapped);
        const size_t skip = (kLargePage - reinterpret_cast<uintptr_t>(start) % kLargePage) % kLargePage;
        if (skip > 0) munmap(start, skip);
        if (skip < kLargePage) munmap(start + skip + kReservedBytes, kLargePage - skip);
        base_.store(start + skip, std::memory_order_release);
    }

    std::mutex mutex_;
    std::atomic<char*> base_ = nullptr;
    bool reserved_ = false;
    size_t runsTaken_ = 0;
    std::array<Size, kSizes> sizes_;
    // For each run of the reservation, the size of its slots and its place among the runs of that size.
    std::array<uint8_t, kRuns> runSizes_{};
    std::array<uint32_t, kRuns> runIndices_{};
    Figures figures_;
};

static_assert(kSizes <= 256, "a run's size is kept in a byte");

}  // namespace

void* allocate(size_t bytes) {
    if (void* slot = immortal<Heap>().allocate(bytes)) return slot;
    return ::operator new(bytes);
}

void release(void* storage) noexcept {
    if (storage && !immortal<Heap>().release(storage)) ::operator delete(storage);
}

Figures getFigures() {
    return immortal<Heap>().getFigures();
}

}  // namespace vantor2d::objectHeap
