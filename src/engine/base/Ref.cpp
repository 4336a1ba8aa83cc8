#include "engine/base/Ref.h"

#include <vector>

#include "engine/base/Shutdown.h"

namespace vantor2d {
namespace {

// The count of an object in its destructor: a passing retain and release there cannot destroy it again.
constexpr uint64_t kDying = uint64_t{1} << 62;

// A script can chain any number of objects. Destruction nests this deep, and goes on from the outermost call.
constexpr int kMaxNestedDestructions = 64;

struct State {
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
    if (lifeline_) lifeline_->alive = false;
    dropLifeline(lifeline_);
    --liveCount;
}

size_t Ref::getLiveCount() {
    return liveCount;
}

void Ref::autorelease() {
    immortal<State>().autoreleased.push_back(this);
}

Ref::Lifeline* Ref::holdLifeline() {
    if (!lifeline_) lifeline_ = new Lifeline{.alive = referenceCount_ < kDying};
    ++lifeline_->holders;
    return lifeline_;
}

void Ref::dropLifeline(Lifeline* lifeline) noexcept {
    if (lifeline && --lifeline->holders == 0) delete lifeline;
}

void Ref::destroy() noexcept {
    referenceCount_ = kDying;
    if (lifeline_) lifeline_->alive = false;
    attachment_.reset();

    State& state = immortal<State>();
    if (state.nestedDestructions >= kMaxNestedDestructions) {
        state.postponed.push_back(this);
        return;
    }
    ++state.nestedDestructions;
    delete this;
    while (state.nestedDestructions == 1 && !state.postponed.empty()) {
        Ref* next = state.postponed.back();
        state.postponed.pop_back();
        delete next;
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
