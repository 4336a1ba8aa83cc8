/*
 * Connects a layer's virtual hooks to the event dispatcher. Each kind of input has one slot for
 * its listener, and a filled slot is what counts as switched on. All changes of a slot go through
 * replaceListener(), which keeps slot and dispatcher in step.
 */
#include "engine/scene/Layer.h"

#include "engine/scene/Director.h"
#include "engine/scene/Input.h"

namespace vantor2d {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    Node::setAnchorPoint({0.5f, 0.5f});
}

bool Layer::init() {
    setContentSize(Director::getInstance().getWinSize());
    return true;
}

void Layer::replaceListener(RefPtr<EventListener>& slot, RefPtr<EventListener> listener) {
    // Has to come before the slot is overwritten, or the dispatcher would go on calling the old
    // listener.
    getEventDispatcher()->removeEventListener(slot.get());
    slot = std::move(listener);
    if (slot) getEventDispatcher()->addEventListenerWithSceneGraphPriority(slot.get(), this);
}

// The callbacks reach overrides in subclasses, as binding a virtual method keeps it virtual. They
// hold a bare pointer to the layer, so its own listener does not keep it alive.
RefPtr<EventListener> Layer::makeTouchListener() {
    if (touchMode_ == TouchMode::AllAtOnce) {
        auto listener = makeRef<EventListenerTouchAllAtOnce>();
        listener->onTouchesBegan = std::bind_front(&Layer::onTouchesBegan, this);
        listener->onTouchesMoved = std::bind_front(&Layer::onTouchesMoved, this);
        listener->onTouchesEnded = std::bind_front(&Layer::onTouchesEnded, this);
        listener->onTouchesCancelled = std::bind_front(&Layer::onTouchesCancelled, this);
        return listener;
    }
    auto listener = makeRef<EventListenerTouchOneByOne>();
    listener->setSwallowTouches(swallowsTouches_);
    listener->onTouchBegan = std::bind_front(&Layer::onTouchBegan, this);
    listener->onTouchMoved = std::bind_front(&Layer::onTouchMoved, this);
    listener->onTouchEnded = std::bind_front(&Layer::onTouchEnded, this);
    listener->onTouchCancelled = std::bind_front(&Layer::onTouchCancelled, this);
    return listener;
}

void Layer::setTouchEnabled(bool enabled) {
    // Asking for the state it is in already keeps the listener, and with it the touches it has
    // claimed.
    if (enabled != isTouchEnabled()) replaceListener(touchListener_, enabled ? makeTouchListener() : nullptr);
}

void Layer::setTouchMode(TouchMode mode) {
    // The mode is stored even while touches are off, for the next listener to be made. A touch the
    // old listener had claimed does not pass to the new one.
    if (std::exchange(touchMode_, mode) != mode && touchListener_) replaceListener(touchListener_, makeTouchListener());
}

// The listener stays, so that a handler can decide about the very touch it is claiming.
void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    // In all-at-once mode there is nothing to change here, and the stored value waits for a
    // one-by-one listener.
    if (auto* listener = refCast<EventListenerTouchOneByOne>(touchListener_.get()))
        listener->setSwallowTouches(swallows);
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (enabled == isAccelerometerEnabled()) return;
    auto listener = makeRef<EventListenerAcceleration>();
    listener->onAcceleration = std::bind_front(&Layer::onAcceleration, this);
    replaceListener(accelerationListener_, enabled ? listener : nullptr);
}

void Layer::setAccelerometerInterval(double seconds) {
    // The interval is shared by the whole game, so the last layer to set it wins.
    input::setAccelerometerInterval(seconds);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == isKeypadEnabled()) return;
    auto listener = makeRef<EventListenerKeyboard>();
    listener->onKeyPressed = std::bind_front(&Layer::onKeyPressed, this);
    listener->onKeyReleased = std::bind_front(&Layer::onKeyReleased, this);
    replaceListener(keyboardListener_, enabled ? listener : nullptr);
}

}  // namespace vantor2d
