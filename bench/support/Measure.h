#pragma once

#include <cstddef>
#include <functional>
#include <string>

// Timing and reporting for native benchmarks. scripts/bench reads what these print.
namespace kestar::bench {

using Work = std::function<void()>;

// Times the two by turns and reports the best call of each. `atMost` bounds the ratio.
void compare(const std::string& title, const Work& subject, const std::string& referenceName, const Work& reference,
             double atMost);

void reportCount(const std::string& title, size_t count, size_t atMost);

// How often the work calls operator new on this thread.
size_t countAllocations(const Work& work);

}  // namespace kestar::bench
