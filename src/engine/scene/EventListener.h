#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/platform/KeyCode.h"
#include "engine/scene/Acceleration.h"
#include "engine/scene/Touch.h"

namespace vantor2d {

class Node;

// Receives one kind of event once it is added to the dispatcher, which then holds it. Any callback may be left empty.
// The node of a listener is held while a callback runs, and takes the listener with it when it dies.
class EventListener : public Ref {
public:
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

protected:
    EventListener() = default;

private:
    friend class EventDispatcher;

    bool isListening() const { return added_ && enabled_ && !paused_; }

    std::list<RefPtr<EventListener>>::iterator place_;  // among the dispatcher's, while it is added
    Node* node_ = nullptr;
    int priority_ = 0;
    bool added_ = false;
    bool enabled_ = true;
    bool paused_ = false;
};

// A listener that answers true to a beginning touch claims it, and only then hears the rest of it.
class EventListenerTouchOneByOne : public EventListener {
public:
    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

    // A swallowed touch reaches no listener after the one that claimed it.
    bool isSwallowTouches() const { return swallow_; }
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }

private:
    bool swallow_ = false;
};

// Hears the touches that no one-by-one listener swallowed.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    using Callback = std::function<void(const std::vector<Touch*>&)>;

    Callback onTouchesBegan;
    Callback onTouchesMoved;
    Callback onTouchesEnded;
    Callback onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
public:
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

class EventListenerAcceleration : public EventListener {
public:
    std::function<void(Acceleration*)> onAcceleration;
};

// Hears the custom events of one name. The payload may be null.
class EventListenerCustom : public EventListener {
public:
    EventListenerCustom(std::string name, std::function<void(Ref* payload)> callback)
        : eventName(std::move(name)), onEvent(std::move(callback)) {}

    const std::string eventName;
    std::function<void(Ref* payload)> onEvent;
};

}  // namespace vantor2d
