#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/base/ObjectHeap.h"

// Timing and reporting for native benchmarks. scripts/bench reads what these print.
namespace kestar::bench {

using Work = std::function<void()>;

struct Timing {
    double seconds;
    double referenceSeconds;
};

// Times the two by turns and reports the best call of each. `atMost` bounds the ratio.
Timing compare(const std::string& title, const Work& subject, const std::string& referenceName, const Work& reference,
               double atMost);

// Reports two times that were taken before, such as a cost a sprite at two counts. `atMost` bounds their ratio.
void reportTimes(const std::string& title, double seconds, const std::string& referenceName, double referenceSeconds,
                 double atMost);

void reportCount(const std::string& title, size_t count, size_t atMost);

// How often operator new has been called on this thread.
size_t getHeapAllocations();

// How often the work takes memory: from operator new on this thread, or from the engine's heap for its objects.
inline size_t countAllocations(const Work& work) {
    const auto count = [] { return getHeapAllocations() + vantor2d::objectHeap::getFigures().allocations; };
    const size_t before = count();
    work();
    return count() - before;
}

}  // namespace kestar::bench
