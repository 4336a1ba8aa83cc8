#include "engine/base/Ref.h"

#include <new>
#include <utility>
#include <vector>

#include "engine/base/Shutdown.h"

namespace vantor2d {
namespace {

// The count of an object in its destructor: a passing retain and release there cannot destroy it again.
constexpr uint64_t kDying = uint64_t{1} << 62;

// A script can chain any number of objects. Destruction nests this deep, and goes on from the outermost call.
constexpr int kMaxNestedDestructions = 64;

// The object that is being disposed of, and the count of its weak pointers as its last destructor saw it.
struct Disposal {
    const Ref* object;
    uint32_t holders;
};

struct State {
    Disposal* disposal = nullptr;
    std::vector<Ref*> autoreleased;
    std::vector<Ref*> postponed;
    int nestedDestructions = 0;
    void (*afterDrain)() = [] {};
};

size_t liveCount = 0;

}  // namespace

Ref::Ref() {
    ++liveCount;
}

Ref::~Ref() {
    Disposal* disposal = immortal<State>().disposal;
    if (disposal && disposal->object == this) disposal->holders = lifeline_.holders;
    --liveCount;
}

size_t Ref::getLiveCount() {
    return liveCount;
}

void Ref::autorelease() {
    immortal<State>().autoreleased.push_back(this);
}

void Ref::dropLifeline(Lifeline* lifeline) noexcept {
    lifeline = std::launder(lifeline);
    if (!lifeline || --lifeline->holders > 0 || lifeline->state <= Lifeline::kDying) return;
    objectHeap::release(reinterpret_cast<char*>(lifeline) - lifeline->state);
}

// The destructors may make and drop weak pointers to the object, so the count is taken in the last of them.
void Ref::dispose() noexcept {
    State& state = immortal<State>();
    char* storage = static_cast<char*>(dynamic_cast<void*>(this));
    char* record = reinterpret_cast<char*>(&lifeline_);
    Disposal disposal{this, 0};
    Disposal* outer = std::exchange(state.disposal, &disposal);
    this->~Ref();
    state.disposal = outer;
    if (disposal.holders == 0) {
        objectHeap::release(storage);
    } else {
        new (record) Lifeline{disposal.holders, static_cast<uint32_t>(record - storage)};
    }
}

void Ref::destroy() noexcept {
    referenceCount_ = kDying;
    lifeline_.state = Lifeline::kDying;
    attachment_.reset();

    State& state = immortal<State>();
    if (state.nestedDestructions >= kMaxNestedDestructions) {
        state.postponed.push_back(this);
        return;
    }
    ++state.nestedDestructions;
    dispose();
    while (state.nestedDestructions == 1 && !state.postponed.empty()) {
        Ref* next = state.postponed.back();
        state.postponed.pop_back();
        next->dispose();
    }
    --state.nestedDestructions;
}

void drainAutoreleasePool() {
    State& state = immortal<State>();
    // A release may autorelease more, or drain again: each entry is taken out before it is released.
    for (size_t i = 0; i < state.autoreleased.size(); ++i) {
        if (Ref* object = std::exchange(state.autoreleased[i], nullptr)) object->release();
    }
    state.autoreleased.clear();
    state.afterDrain();
}

void setAfterDrainStep(void (*step)()) {
    immortal<State>().afterDrain = step;
}

}  // namespace vantor2d
