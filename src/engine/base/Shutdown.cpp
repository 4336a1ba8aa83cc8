/*
 * Keeps a stack of shutdown steps and drains the autorelease pool before the first and after each
 * one.
 */
#include "engine/base/Shutdown.h"

#include <vector>

#include "engine/base/Ref.h"

namespace vantor2d {
namespace {

struct Steps : std::vector<std::function<void()>> {};

}  // namespace

void atShutdown(std::function<void()> step) {
    immortal<Steps>().push_back(std::move(step));
}

void runShutdownSteps() {
    Steps& steps = immortal<Steps>();
    drainAutoreleasePool();
    while (!steps.empty()) {
        // Taken off the list before it runs, so a step may add another, which runs next.
        const std::function<void()> step = std::move(steps.back());
        steps.pop_back();
        step();
        drainAutoreleasePool();
    }
}

}  // namespace vantor2d
