/*
 * Turns what the host reports into events for the director's dispatcher. Fingers live in a fixed
 * table from beginning to end or cancellation, which maps the host's ids to small ones and keeps
 * one Touch object for all phases of a finger. Keys and acceleration pass straight through.
 */
#include "engine/scene/Input.h"

#include <algorithm>
#include <array>

#include "engine/base/Shutdown.h"
#include "engine/scene/Director.h"

namespace vantor2d::input {
namespace {

constexpr size_t kMaxFingers = 16;

// A slot is free when it has no touch. Its host id is then left over and means nothing.
struct Finger {
    int64_t hostId = 0;
    RefPtr<Touch> touch;
};

// A finger's index is the id that the game sees.
using Fingers = std::array<Finger, kMaxFingers>;

double accelerometerInterval = 1.0 / 60;

EventDispatcher& dispatcher() {
    return *Director::getInstance().getEventDispatcher();
}

Finger* findFinger(int64_t hostId) {
    Fingers& fingers = immortal<Fingers>();
    const auto found =
        std::ranges::find_if(fingers, [&](const Finger& finger) { return finger.touch && finger.hostId == hostId; });
    return found == fingers.end() ? nullptr : &*found;
}

Finger* putDown(const RawTouch& raw) {
    // Ends an earlier touch under the same id first. This goes only one call deep, since
    // cancelling looks fingers up and puts none down.
    handleTouches(TouchPhase::Cancelled, {&raw, 1});
    Fingers& fingers = immortal<Fingers>();
    const auto free = std::ranges::find_if(fingers, [](const Finger& finger) { return !finger.touch; });
    // With 16 fingers down, another is ignored, and so are its later phases, as no slot knows its
    // id.
    if (free == fingers.end()) return nullptr;
    *free = {raw.id, makeRef<Touch>()};
    return &*free;
}

}  // namespace

void handleTouches(TouchPhase phase, std::span<const RawTouch> fingers) {
    const RefPtr<GLView> view = Director::getInstance().getOpenGLView();
    if (!view) return;

    std::vector<RefPtr<Touch>> touches;
    for (const RawTouch& raw : fingers) {
        Finger* finger = phase == TouchPhase::Began ? putDown(raw) : findFinger(raw.id);
        if (!finger) continue;
        const Vec2 point = view->convertToViewPoint(raw.position);
        finger->touch->setTouchInfo(static_cast<int>(finger - immortal<Fingers>().data()), point.x, point.y);
        touches.push_back(finger->touch);
        // Frees the slot before the callbacks run, while the list above keeps the touch alive. If
        // fingers 0, 1 and 2 are down and 1 lifts, the next finger gets 1 again.
        if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) finger->touch.reset();
    }
    dispatcher().dispatchTouches(phase, touches);
}

void handleKey(KeyCode key, bool pressed) {
    dispatcher().dispatchKey(key, pressed);
}

void handleAcceleration(const Acceleration& sample) {
    dispatcher().dispatchAcceleration(sample);
}

bool isAccelerometerWanted() {
    return dispatcher().hasAccelerationListener();
}

double getAccelerometerInterval() {
    return accelerometerInterval;
}

void setAccelerometerInterval(double seconds) {
    // Infinite, undefined and negative values leave the interval as it was. Zero is accepted.
    if (std::isfinite(seconds) && seconds >= 0) accelerometerInterval = seconds;
}

}  // namespace vantor2d::input
