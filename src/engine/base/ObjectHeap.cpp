#include "engine/base/ObjectHeap.h"

#include <sys/mman.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/base/Shutdown.h"

namespace vantor2d::objectHeap {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(hwaddress_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
#define VANTOR2D_SANITIZED
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_HWADDRESS__) || defined(__SANITIZE_THREAD__) || \
    defined(VANTOR2D_SANITIZED)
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
// The reservation is opened to use a large page at a time, so that the system can back each with one.
constexpr size_t kLargePage = size_t{2} << 20;
constexpr size_t kReservedBytes = sizeof(void*) == 8 ? size_t{1} << 30 : size_t{64} << 20;
constexpr size_t kRuns = kReservedBytes / kRunBytes;

class Heap {
public:
    void* allocate(size_t bytes) {
        if (kSanitized || bytes == 0 || bytes > kLargestSlot) return nullptr;
        const size_t size = (bytes - 1) / kGrain;
        const std::lock_guard lock(mutex_);
        Size& kind = sizes_[size];
        if (!hasRoom(kind) && (!startRun(size) || !hasRoom(kind))) return nullptr;
        const size_t place = kind.firstWord * 64 + std::countr_zero(kind.withRoom[kind.firstWord]);
        Run& run = runs_[place];
        const auto word = std::ranges::find_if(run.free, [](uint64_t slots) { return slots != 0; });
        const auto slot = static_cast<size_t>(word - run.free.begin()) * 64 + std::countr_zero(*word);
        *word &= *word - 1;
        if (--run.freeSlots == 0) kind.withRoom[place / 64] &= ~bitOf(place);
        bytesInUse_ += slotBytes(size);
        ++allocations_;
        return base_.load(std::memory_order_relaxed) + place * kRunBytes + slot * slotBytes(size);
    }

    // False when the storage is not the heap's.
    bool release(void* storage) noexcept {
        const auto* at = static_cast<char*>(storage);
        const char* base = base_.load(std::memory_order_acquire);
        if (!base || at < base || at >= base + kReservedBytes) return false;
        const std::lock_guard lock(mutex_);
        const auto place = static_cast<uint32_t>(static_cast<size_t>(at - base) / kRunBytes);
        Run& run = runs_[place];
        const size_t slot = static_cast<size_t>(at - base) % kRunBytes / slotBytes(run.size);
        run.free[slot / 64] |= uint64_t{1} << (slot % 64);
        ++run.freeSlots;
        bytesInUse_ -= slotBytes(run.size);
        Size& kind = sizes_[run.size];
        if (run.freeSlots == 1) {
            kind.withRoom[place / 64] |= bitOf(place);
            kind.firstWord = std::min<size_t>(kind.firstWord, place / 64);
        }
        // An empty run goes back to be used for any size, unless it is the last of its own. The spare runs have room
        // for every run of the reservation, so this takes no memory.
        if (run.freeSlots == slotsOf(run.size) && kind.runs > 1) {
            kind.withRoom[place / 64] &= ~bitOf(place);
            --kind.runs;
            spare_.push_back(place);
            std::ranges::push_heap(spare_, std::greater());
        }
        return true;
    }

    Figures getFigures() {
        const std::lock_guard lock(mutex_);
        return {bytesInUse_, allocations_, runs_.size() * kRunBytes};
    }

private:
    // A run's slots, each free or taken. Storage goes out from the lowest free address, so what a game makes one after
    // another lies one after another, even in memory that other objects had before.
    struct Run {
        size_t size = 0;
        size_t freeSlots = 0;
        std::vector<uint64_t> free;
    };

    struct Size {
        // A bit for each place in the reservation that holds one of its runs with a free slot.
        std::vector<uint64_t> withRoom;
        // No word before this one has a bit.
        size_t firstWord = 0;
        size_t runs = 0;
    };

    // Moves the size's first word on to the first with a bit, if there is one.
    static bool hasRoom(Size& kind) {
        while (kind.firstWord < kind.withRoom.size() && kind.withRoom[kind.firstWord] == 0) ++kind.firstWord;
        return kind.firstWord < kind.withRoom.size();
    }
    static constexpr size_t slotBytes(size_t size) { return (size + 1) * kGrain; }
    static constexpr uint64_t bitOf(size_t place) { return uint64_t{1} << (place % 64); }
    static constexpr size_t slotsOf(size_t size) { return kRunBytes / slotBytes(size); }

    // The lowest spare run, or else a new one.
    bool startRun(size_t size) {
        uint32_t place = 0;
        if (!spare_.empty()) {
            std::ranges::pop_heap(spare_, std::greater());
            place = spare_.back();
            spare_.pop_back();
        } else if (!openRun()) {
            return false;
        } else {
            place = static_cast<uint32_t>(runs_.size() - 1);
        }
        Run& run = runs_[place];
        const size_t slots = slotsOf(size);
        run.size = size;
        run.freeSlots = slots;
        run.free.assign(slots / 64, ~uint64_t{0});
        if (slots % 64 != 0) run.free.push_back((uint64_t{1} << (slots % 64)) - 1);
        Size& kind = sizes_[size];
        if (kind.withRoom.size() <= place / 64) kind.withRoom.resize(place / 64 + 1);
        kind.withRoom[place / 64] |= bitOf(place);
        kind.firstWord = std::min<size_t>(kind.firstWord, place / 64);
        ++kind.runs;
        return true;
    }

    // Takes the next run of the reservation, opening the large page that it begins.
    // A small game keeps to the first large page's worth, in small pages, and pays for no more than it touches.
    bool openRun() {
        if (!reserved_) reserve();
        char* base = base_.load(std::memory_order_relaxed);
        if (!base || runs_.size() == kRuns) return false;
        const size_t offset = runs_.size() * kRunBytes;
        if (offset % kLargePage == 0) {
            if (mprotect(base + offset, kLargePage, PROT_READ | PROT_WRITE) != 0) return false;
#ifdef MADV_HUGEPAGE
            if (offset > 0) madvise(base + offset, kLargePage, MADV_HUGEPAGE);
#endif
        }
        runs_.emplace_back();
        return true;
    }

    // Address space only, which no page of memory backs until it is opened and touched.
    void reserve() {
        reserved_ = true;
        spare_.reserve(kRuns);
        void* mapped =
            mmap(nullptr, kReservedBytes + kLargePage, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped == MAP_FAILED) return;
        auto* start = static_cast<char*>(mapped);
        const size_t skip = (kLargePage - reinterpret_cast<uintptr_t>(start) % kLargePage) % kLargePage;
        if (skip > 0) munmap(start, skip);
        if (skip < kLargePage) munmap(start + skip + kReservedBytes, kLargePage - skip);
        base_.store(start + skip, std::memory_order_release);
    }

    std::mutex mutex_;
    // What release reads without the lock: no storage of the C++ heap lies in the reservation.
    std::atomic<char*> base_ = nullptr;
    bool reserved_ = false;
    // Every run taken from the reservation, by its place in it.
    std::vector<Run> runs_;
    std::array<Size, kSizes> sizes_;
    // Runs that no size holds now, as a heap with the lowest first.
    std::vector<uint32_t> spare_;
    size_t bytesInUse_ = 0;
    size_t allocations_ = 0;
};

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
