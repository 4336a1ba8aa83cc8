#include "desktop/Player.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "app/Runtime.h"
#include "desktop/DesktopViews.h"
#include "desktop/OffscreenSurface.h"
#include "desktop/Window.h"

namespace kestar {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<float>;

constexpr FrameSize kFrameSize = {1136, 640};
constexpr float kFixedStep = 1.0f / 60;
// However long the game's interval or a stay in the background, the player looks at its input this often.
constexpr Clock::duration kLongestSleep = std::chrono::milliseconds(50);

volatile std::sig_atomic_t interrupted = 0;

// The interpreter leaves alone a signal that has a handler. A second signal kills a script that hangs.
void stopOnSignals() {
    struct sigaction action = {};
    action.sa_handler = [](int) { interrupted = 1; };
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

class HeadlessScreen final : public Screen {
public:
    FrameSize getFrameSize() const override { return kFrameSize; }
    void present() override { surface_.finish(); }

private:
    OffscreenSurface surface_{kFrameSize.width, kFrameSize.height};
};

// Says when the next frame is due and what it is worth.
class Pace {
public:
    explicit Pace(bool fixedStep) : fixedStep_(fixedStep) {}

    // Sleeps towards the next frame. False when that is still ahead.
    bool waitForFrame() const {
        if (fixedStep_) return true;
        const auto due = lastDue_ + getInterval();
        std::this_thread::sleep_until(std::min(due, Clock::now() + kLongestSleep));
        return Clock::now() >= due;
    }

    float startFrame() {
        if (fixedStep_) return kFixedStep;
        const auto now = Clock::now();
        // Counting from when the frame was due keeps oversleeping from adding up. A late frame is not made up for.
        lastDue_ = std::max(lastDue_ + getInterval(), now - getInterval() / 2);
        return Seconds(now - std::exchange(lastFrame_, now)).count();
    }

    // Lets time go by that the game does not see.
    void idle() {
        std::this_thread::sleep_for(kLongestSleep);
        lastFrame_ = Clock::now();
    }

private:
    static Clock::duration getInterval() {
        constexpr float kShortest = 0.001f;
        constexpr float kLongest = 60;
        const float asked = animationInterval();
        return std::chrono::duration_cast<Clock::duration>(
            Seconds(asked > kShortest ? std::min(asked, kLongest) : kShortest));
    }

    bool fixedStep_;
    Clock::time_point lastFrame_ = Clock::now();
    Clock::time_point lastDue_ = lastFrame_;
};

std::unique_ptr<Screen> openScreen(const Options& options) {
    if (options.headless) return std::make_unique<HeadlessScreen>();
    return std::make_unique<Window>(kFrameSize);
}

std::string describeStartFailure() {
    const std::string failure = startFailure();
    return failure.empty() ? failure : "the game did not start: " + failure;
}

void runFrames(Screen& screen, const Options& options) {
    // Presenting spoils a window's buffer, and any frame may turn out to be the last.
    const bool keepsFrames = !options.headless && !options.screenshot.empty();
    // A game whose start failed shows the update scene for good. A run in a window says so at once.
    bool toldOfFailure = false;
    Pace pace(options.fixedStep);
    for (int64_t count = 0; count != options.frames && !interrupted;) {
        const bool due = pace.waitForFrame();
        screen.deliverInput();
        if (screen.isInBackground()) {
            pace.idle();
        } else if (due) {
            if (!frame(pace.startFrame())) return;
            if (keepsFrames) keepFrame();
            screen.present();
            ++count;
            if (toldOfFailure) continue;
            if (const std::string failure = describeStartFailure(); !failure.empty()) {
                if (options.headless) return;
                std::fprintf(stderr, "kestar: %s\n", failure.c_str());
                toldOfFailure = true;
            }
        }
    }
}

}  // namespace

void play(const Options& options) {
    stopOnSignals();
    const auto screen = openScreen(options);
    const FrameSize size = screen->getFrameSize();

    installDesktopViews(!options.headless);
    std::string failure;
    const Environment environment{.packageDir = options.package,
                                  .writableDir = options.writable,
                                  .frameWidth = size.width,
                                  .frameHeight = size.height,
                                  .sound = !options.headless,
                                  .certificateFile = options.certificateFile};
    if (prepare(environment) && launch()) {
        if (!options.headless) setKeyboardHandler(Window::showKeyboard);
        runFrames(*screen, options);
        failure = describeStartFailure();
        if (!options.screenshot.empty() && !saveScreenshot(options.screenshot) && failure.empty()) {
            failure = "cannot save the screenshot";
        }
    } else {
        failure = "the game cannot start";
    }
    shutdown();
    if (!failure.empty()) throw std::runtime_error(failure);
}

}  // namespace kestar
