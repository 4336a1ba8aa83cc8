/*
 * Carries out the host's calls on the engine, with one shared state that records the stage, the
 * calls under way, the surface and a kept frame. Engine work passes through attempt, which logs a
 * standard exception and answers false, mostly by way of runGuarded, which also refuses it outside
 * the running stages. The host calls prepare first, then launch or startScripts, then frame
 * repeatedly with input in between, and shutdown last. Results travel out through locals that the
 * steps capture, so a refused or failed step leaves the default set before it.
 */
#include "app/Runtime.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "app/AppDelegate.h"
#include "app/Guarded.h"
#include "engine/audio/AudioOutput.h"
#include "engine/base/Log.h"
#include "engine/base/ObjectHeap.h"
#include "engine/base/Shutdown.h"
#include "engine/net/Transfer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Image.h"
#include "engine/platform/ImageCodecs.h"
#include "engine/platform/InputMethod.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Input.h"
#include "host/CPythonImport.h"

namespace kestar {
namespace {

using namespace vantor2dpython;

// The stage only moves forward. startScripts leaves it at Prepared, which is why runGuarded
// accepts Prepared as well as Launched.
enum class Stage : uint8_t { Unprepared, Prepared, Launched, Closed };

struct RuntimeState {
    Stage stage = Stage::Unprepared;
    // Calls under way. A script can call Java, and Java can call back.
    int depth = 0;
    PixelRect surface;
    // Saving a screenshot does not use it up: it stays until the next keepFrame replaces it or
    // shutdown clears it.
    std::optional<Bitmap> keptFrame;
};

RuntimeState& state() {
    return immortal<RuntimeState>();
}

// The hook runs on each call, not just the first, so it has to bear repetition: contextAttributes,
// launch and both background changes come through here.
Application& application() {
    vantor2dpython::nativeStartHook();
    return *Application::getInstance();
}

// A size with a side of zero or less is ignored and the last good one stays: after 1136 by 640, a
// resize to 0 by 640 changes nothing.
void setSurfaceSize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    state().surface = {0, 0, width, height};
    if (GLView* view = Director::getInstance().getOpenGLView()) {
        view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    }
}

// Reads from the current context, so it must run before the host lets the buffer's contents go.
Bitmap readFrame() {
    const PixelRect surface = state().surface;
    return {.width = surface.width,
            .height = surface.height,
            .hasAlpha = true,
            .pixels = Renderer::getInstance().readPixels(surface)};
}

vantor2d::TouchPhase toEngine(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began: return vantor2d::TouchPhase::Began;
        case TouchPhase::Moved: return vantor2d::TouchPhase::Moved;
        case TouchPhase::Ended: return vantor2d::TouchPhase::Ended;
        // Takes Cancelled and also any number outside the enum that a host has cast to it.
        default: return vantor2d::TouchPhase::Cancelled;
    }
}

}  // namespace

// Does not look at the stage, so it also serves work before Prepared and after Closed. The depth
// counts nesting: a key event that arrives through Java during a frame raises it from 1 to 2 and
// back.
bool attempt(const std::function<void()>& step) noexcept {
    bool completed = false;
    ++state().depth;
    try {
        step();
        completed = true;
    } catch (const std::exception& error) {
        log("The engine has met an error: %s", error.what());
    }
    --state().depth;
    return completed;
}

bool runGuarded(const std::function<void()>& step) noexcept {
    // False means either that the stage refused the step or that the step threw.
    return (state().stage == Stage::Prepared || state().stage == Stage::Launched) && attempt(step);
}

GLContextAttrs contextAttributes() noexcept {
    // The host may ask before prepare, when runGuarded would refuse the step. If it fails, the
    // attributes that GLView holds are still returned.
    attempt([] { application().initGLContextAttrs(); });
    return GLView::getGLContextAttrs();
}

bool prepare(const Environment& environment) noexcept {
    return state().stage == Stage::Unprepared && attempt([&] {
               // This throws when the folder cannot be made, which skips all the steps below.
               std::filesystem::create_directories(environment.writableDir);
               FileUtils::getInstance().setPackageRoot(environment.packageDir);
               FileUtils::getInstance().setWritablePath(environment.writableDir);
               setAudioOutput(environment.sound ? AudioOutput::Device : AudioOutput::Silent);
               if (!environment.certificateFile.empty()) setCertificateFile(environment.certificateFile);
               CPythonImport::setInstallsSignalHandlers(environment.interpreterSignals);
               Director::getInstance().setOpenGLView(makeRef<GLView>("kestar").get());
               // Needs the view set on the line above, since the size is passed on only to a view
               // that the director already has.
               setSurfaceSize(environment.frameWidth, environment.frameHeight);
               // Comes last, so that a failure on the way leaves the stage at Unprepared and
               // prepare can be called again.
               state().stage = Stage::Prepared;
           });
}

bool launch() noexcept {
    if (state().stage != Stage::Prepared) return false;
    // Set before the app runs, so a launch that fails is not repeated: a second call returns false
    // at once.
    state().stage = Stage::Launched;
    bool launched = false;
    runGuarded([&] { launched = application().applicationDidFinishLaunching(); });
    return launched;
}

bool startScripts(const char* module) noexcept {
    bool started = false;
    runGuarded([&] { started = Singleton<CPythonImport>::instance().load(module); });
    return started;
}

std::string startFailure() noexcept {
    std::string failure;
    runGuarded([&] {
        // Without a host object there is nothing to tell, and the text stays empty.
        if (const CPythonImport* host = Singleton<CPythonImport>::find()) failure = host->getStartFailure();
    });
    return failure;
}

bool frame(float seconds) noexcept {
    // A frame that fails does not end the game.
    bool running = false;
    runGuarded([&] {
        // Set before the loop, so that an exception from mainLoop leaves it true. When the stage
        // refuses the step it stays false, which tells the host to stop.
        running = true;
        Director::getInstance().mainLoop(seconds);
        running = !Director::getInstance().hasEnded();
    });
    return running;
}

float animationInterval() noexcept {
    return Director::getInstance().getAnimationInterval();
}

void resize(int frameWidth, int frameHeight) noexcept {
    runGuarded([&] { setSurfaceSize(frameWidth, frameHeight); });
}

void touches(TouchPhase phase, std::span<const TouchPoint> points) noexcept {
    runGuarded([&] {
        std::vector<input::RawTouch> fingers;
        for (const TouchPoint& point : points) fingers.push_back({point.id, {point.x, point.y}});
        input::handleTouches(toEngine(phase), fingers);
    });
}

void key(int code, bool pressed) noexcept {
    runGuarded([&] { input::handleKey(static_cast<KeyCode>(code), pressed); });
}

void insertText(std::string_view text) noexcept {
    runGuarded([&] { InputMethod::getInstance().insertText(text); });
}

void deleteBackward() noexcept {
    runGuarded([] { InputMethod::getInstance().deleteBackward(); });
}

void closeKeyboard() noexcept {
    runGuarded([] { InputMethod::getInstance().close(); });
}

void setKeyboardHandler(InputMethod::KeyboardHandler handler) noexcept {
    runGuarded([&] { InputMethod::getInstance().setKeyboardHandler(std::move(handler)); });
}

void accelerate(double x, double y, double z, double timestamp) noexcept {
    runGuarded([&] { input::handleAcceleration({x, y, z, timestamp}); });
}

double accelerometerInterval() noexcept {
    return input::isAccelerometerWanted() ? input::getAccelerometerInterval() : -1;
}

void enterBackground() noexcept {
    runGuarded([] { application().applicationDidEnterBackground(); });
}

void enterForeground() noexcept {
    runGuarded([] { application().applicationWillEnterForeground(); });
}

void end() noexcept {
    runGuarded([] { Director::getInstance().end(); });
}

void keepFrame() noexcept {
    runGuarded([] { state().keptFrame = readFrame(); });
}

bool saveScreenshot(const std::string& path) noexcept {
    bool saved = false;
    runGuarded([&] {
        // A screen is opaque, whatever blending has left in the buffer's alpha.
        const Bitmap picture = (state().keptFrame ? *state().keptFrame : readFrame()).straightened(false);
        // The picture is encoded in memory first, so an encoder that throws leaves the file at the
        // path untouched.
        saved = FileUtils::writeFileAtomically(path, encodePng(picture));
    });
    return saved;
}

Statistics statistics() noexcept {
    const Renderer::Statistics drawn = Renderer::getInstance().getStatistics();
    return {.engineObjects = Ref::getLiveCount(),
            .glObjects = Renderer::getLiveGLObjectCount(),
            .drawCalls = drawn.drawCalls,
            .vertices = drawn.vertices,
            .visits = drawn.visits,
            .objectHeapBytes = objectHeap::getFigures().bytesInUse};
}

void shutdown() noexcept {
    end();
    // A depth above zero means that a step further up the stack is still using the engine, so only
    // the request to end stands and the host must call again from outside. The guarded step clears
    // the handler before the last frame and also tests the stage, which stops a second shutdown
    // here.
    if (state().depth > 0 || !runGuarded([] { InputMethod::getInstance().setKeyboardHandler({}); })) return;
    // Lets the director carry out the end. It has to precede Closed, after which frame does
    // nothing.
    frame(0);
    // From here on, calls that the teardown provokes are refused by runGuarded.
    state().stage = Stage::Closed;
    state().keptFrame.reset();
    // Two separate attempts, so that the engine's shutdown steps run even if destroying the
    // interpreter's host throws.
    attempt(Singleton<CPythonImport>::destroy);
    attempt(runShutdownSteps);
}

}  // namespace kestar
