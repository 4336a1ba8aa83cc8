#pragma once

#include "engine/platform/Application.h"

namespace vantor2dpython {

// Sets the engine up for the game and runs the update scene. It lives as long as the process.
class AppDelegate final : public vantor2d::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
    void initGLContextAttrs() override;
};

// The native start hook: makes the delegate, unless there is one.
void nativeStartHook();

}  // namespace vantor2dpython
