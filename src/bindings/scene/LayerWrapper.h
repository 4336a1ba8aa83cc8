#pragma once

#include <optional>

#include "engine/scene/Layer.h"
#include "host/binding/Wrapper.h"

namespace vantor2dpython {

// Each hands an event to a method of the peer. The touch methods may be missing or not callable.

void forwardTouch(PyObject* peer, const char* method, Touch* touch);
void forwardTouches(PyObject* peer, const char* method, const std::vector<Touch*>& touches);
void forwardAcceleration(PyObject* peer, Acceleration& sample);
// Whether the peer's "onTouchBegan" claims the touch. Nothing when it leaves that to the engine.
std::optional<bool> forwardTouchBegan(PyObject* peer, Touch* touch);

// Like call, with a "Touch" object that goes empty afterwards.
PyRef callWithTouch(const PyRef& callable, Touch* touch);

// The wrapper of a layer class: its peer also hears touches, keys and the accelerometer. The dispatcher holds the
// layer meanwhile.
template <class Engine, class Record>
class LayerWrapper : public NodeWrapper<Engine, Record> {
public:
    using WithUpdateGate<LifecycleWrapper<Engine, Record>>::WithUpdateGate;

    bool onTouchBegan(Touch* touch) override {
        const std::optional<bool> claimed = forwardTouchBegan(peer(), touch);
        return claimed ? *claimed : Engine::onTouchBegan(touch);
    }

    void onTouchMoved(Touch* touch) override {
        Engine::onTouchMoved(touch);
        forwardTouch(peer(), "onTouchMoved", touch);
    }

    void onTouchEnded(Touch* touch) override {
        Engine::onTouchEnded(touch);
        forwardTouch(peer(), "onTouchEnded", touch);
    }

    void onTouchCancelled(Touch* touch) override {
        Engine::onTouchCancelled(touch);
        forwardTouch(peer(), "onTouchCancelled", touch);
    }

    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        Engine::onTouchesBegan(touches);
        forwardTouches(peer(), "onTouchesBegan", touches);
    }

    void onTouchesMoved(const std::vector<Touch*>& touches) override {
        Engine::onTouchesMoved(touches);
        forwardTouches(peer(), "onTouchesMoved", touches);
    }

    void onTouchesEnded(const std::vector<Touch*>& touches) override {
        Engine::onTouchesEnded(touches);
        forwardTouches(peer(), "onTouchesEnded", touches);
    }

    void onTouchesCancelled(const std::vector<Touch*>& touches) override {
        Engine::onTouchesCancelled(touches);
        forwardTouches(peer(), "onTouchesCancelled", touches);
    }

    void onAcceleration(Acceleration* sample) override {
        Engine::onAcceleration(sample);
        forwardAcceleration(peer(), *sample);
    }

    void onKeyPressed(KeyCode key) override { callMethod(peer(), "onKeyPressed", key); }
    void onKeyReleased(KeyCode key) override { callMethod(peer(), "onKeyReleased", key); }

private:
    PyObject* peer() { return this->GetPythonObject(); }
};

}  // namespace vantor2dpython
