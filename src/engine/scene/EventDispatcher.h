#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/EventListener.h"

namespace vantor2d {

// Hands events to listeners, lowest priority first. Those added for a node have priority 0 and come frontmost node
// first. A listener added during an event hears the next one. The director owns the dispatcher.
class EventDispatcher : public Ref {
public:
    // Both throw for a listener that is added already. One for a node is silent while that node is paused.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    // A node's listener stays with its node.
    void setPriority(EventListener* listener, int priority);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* node) { setPaused(node, true); }
    void resumeEventListenersForTarget(Node* node) { setPaused(node, false); }

    // While input is off no touch begins, no key goes down and no acceleration is heard. What is under way still ends.
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }

    void dispatchTouches(TouchPhase phase, const std::vector<RefPtr<Touch>>& touches);
    // The rest of a touch that one listener has claimed goes to the other instead.
    void handOverTouch(Touch* touch, EventListenerTouchOneByOne* from, EventListenerTouchOneByOne* to);
    void dispatchKey(KeyCode key, bool pressed);
    void dispatchAcceleration(Acceleration sample);
    void dispatchCustomEvent(const std::string& name, Ref* payload = nullptr);

    bool hasAccelerationListener() const;

private:
    // The listeners that claimed a touch, in the order they did.
    struct Claim {
        RefPtr<Touch> touch;
        std::vector<RefPtr<EventListenerTouchOneByOne>> listeners;
        bool swallowed = false;
    };

    void add(EventListener* listener, Node* node, int priority);
    void setPaused(const Node* node, bool paused);
    template <class Listener>
    std::vector<RefPtr<Listener>> collect() const;
    template <class Listener, class Callback, class... Args>
    static bool notify(Listener& listener, Callback Listener::*slot, const Args&... args);
    Claim offerTouch(Touch* touch);
    // False when the touch is swallowed, or began while input was off.
    bool dispatchOneByOne(TouchPhase phase, Touch* touch);

    std::list<RefPtr<EventListener>> listeners_;
    std::unordered_multimap<const Node*, EventListener*> byNode_;
    std::vector<Claim> claims_;
    bool inputEnabled_ = true;
};

}  // namespace vantor2d
