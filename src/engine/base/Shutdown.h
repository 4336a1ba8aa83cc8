#pragma once

#include <functional>

namespace vantor2d {

// The process-wide instance of T. It is never destroyed, so the order of static destructors cannot matter;
// one that owns threads, devices or engine objects gives them up in an atShutdown step.
template <class T>
T& immortal() {
    static T& instance = *new T;
    return instance;
}

// Adds a step to the engine's shutdown. Steps run once, newest first, on the frame thread, after the interpreter has
// been finalised and while the GL context still exists.
void atShutdown(std::function<void()> step);

void runShutdownSteps();

}  // namespace vantor2d
