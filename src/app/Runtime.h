#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Export.h"

// All that a host (the Java activity, the desktop player, the test host) asks of the library. The host calls it on one
// thread, with an OpenGL ES 2.0 context current. No exception leaves these functions: a failure is logged.
// Before prepare and after shutdown they do nothing.
namespace kestar {

struct Environment {
    std::string packageDir;
    std::string writableDir;  // Created if it is missing.
    int frameWidth = 1136;
    int frameHeight = 640;
    bool sound = true;  // False opens no sound device.
};

enum class TouchPhase : uint8_t { Began, Moved, Ended, Cancelled };

// A finger, in frame pixels from the top left corner.
struct TouchPoint {
    int id = 0;
    float x = 0;
    float y = 0;
};

struct Statistics {
    size_t engineObjects = 0;
    size_t glObjects = 0;
    size_t drawCalls = 0;  // Of the last frame.
};

// Sets up the files, the view and the renderer. There is no scene and no interpreter yet.
KESTAR_API bool prepare(const Environment& environment) noexcept;

// Starts the app: the update scene, and after it the game.
KESTAR_API bool launch() noexcept;

// In place of launch: imports a module and runs its __GameMain__. True when that ran without raising.
KESTAR_API bool startScripts(const char* module) noexcept;

// Runs and draws one frame that is worth the given time. False once the director has ended.
KESTAR_API bool frame(float seconds) noexcept;

// The seconds between frames that the game asks for.
KESTAR_API float animationInterval() noexcept;

KESTAR_API void resize(int frameWidth, int frameHeight) noexcept;

KESTAR_API void touches(TouchPhase phase, std::span<const TouchPoint> points) noexcept;

// The code is a vantor2d::KeyCode.
KESTAR_API void key(int code, bool pressed) noexcept;

// UTF-8 for the text field that has the keyboard. The return key is "\n".
KESTAR_API void insertText(std::string_view text) noexcept;
KESTAR_API void deleteBackward() noexcept;

// The handler is told when a text field wants the keyboard shown or hidden.
KESTAR_API void setKeyboardHandler(std::function<void(bool shown)> handler) noexcept;

// In units of gravity; the timestamp in seconds.
KESTAR_API void accelerate(double x, double y, double z, double timestamp) noexcept;

KESTAR_API void enterBackground() noexcept;
KESTAR_API void enterForeground() noexcept;

// Asks the director to end; the next frame does it.
KESTAR_API void end() noexcept;

// Writes the frame just drawn as a PNG file. Call it before the buffers are swapped.
KESTAR_API bool saveScreenshot(const std::string& path) noexcept;

KESTAR_API Statistics statistics() noexcept;

// Ends the director, finalises the interpreter and stops the engine's threads and devices, for good.
// Call it while the context is still current. Further calls do nothing.
KESTAR_API void shutdown() noexcept;

}  // namespace kestar
