#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Export.h"
#include "engine/platform/GLView.h"
#include "engine/platform/InputMethod.h"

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
    // A PEM file of authorities that transfers trust in place of the system's bundle, as curl takes one; the system's
    // folder of certificates still counts. Empty keeps the bundle.
    std::string certificateFile;
    // False leaves the process's signals to their owner, such as a Java VM: the interpreter's start then installs no
    // handlers, and does not ignore broken pipes and oversized files for the process.
    bool interpreterSignals = true;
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
    // Of the last frame.
    size_t drawCalls = 0;
    size_t vertices = 0;
    // Each time a node was drawn, as a child, a stencil or any other way.
    size_t visits = 0;
    // What the engine objects take in the heap that they have to themselves.
    size_t objectHeapBytes = 0;
};

// What the host's context should have. It may be asked before there is one.
KESTAR_API vantor2d::GLContextAttrs contextAttributes() noexcept;

// Sets up the files, the view and the renderer. There is no scene and no interpreter yet.
KESTAR_API bool prepare(const Environment& environment) noexcept;

// Starts the app: the update scene, and after it the game.
KESTAR_API bool launch() noexcept;

// In place of launch: imports a module and runs its __GameMain__. True when that ran without raising.
KESTAR_API bool startScripts(const char* module) noexcept;

// Once the game's start has failed, in launch's course or in startScripts: the error that it raised and where, or what
// it lacked, in one line. Empty until then.
KESTAR_API std::string startFailure() noexcept;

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
// The user has put the keyboard away.
KESTAR_API void closeKeyboard() noexcept;

// The handler is told when a text field wants the keyboard shown or hidden.
KESTAR_API void setKeyboardHandler(vantor2d::InputMethod::KeyboardHandler handler) noexcept;

// In units of gravity; the timestamp in seconds.
KESTAR_API void accelerate(double x, double y, double z, double timestamp) noexcept;

// The seconds that the game would like between two samples; negative while it wants none.
KESTAR_API double accelerometerInterval() noexcept;

KESTAR_API void enterBackground() noexcept;
KESTAR_API void enterForeground() noexcept;

// Asks the director to end; the next frame does it.
KESTAR_API void end() noexcept;

// Keeps a copy of the frame just drawn, for a host that wants a screenshot after it has swapped the buffers.
KESTAR_API void keepFrame() noexcept;

// Writes the last frame as a PNG file: the one that was kept, or else what the buffer holds.
KESTAR_API bool saveScreenshot(const std::string& path) noexcept;

KESTAR_API Statistics statistics() noexcept;

// Ends the director, finalises the interpreter and stops the engine's threads and devices, for good.
// Call it while the context is still current. Further calls do nothing, and one from inside a frame only ends the
// director.
KESTAR_API void shutdown() noexcept;

}  // namespace kestar
