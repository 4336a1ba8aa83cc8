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

// Adds the touches to what a layer's wrapper tells its peer. The dispatcher holds the layer meanwhile.
template <class Base>
class WithTouchForwards : public Base {
public:
    using Base::Base;

    bool onTouchBegan(Touch* touch) override {
        const std::optional<bool> claimed = forwardTouchBegan(peer(), touch);
        return claimed ? *claimed : Base::onTouchBegan(touch);
    }

    void onTouchMoved(Touch* touch) override {
        Base::onTouchMoved(touch);
        forwardTouch(peer(), "onTouchMoved", touch);
    }

    void onTouchEnded(Touch* touch) override {
        Base::onTouchEnded(touch);
        forwardTouch(peer(), "onTouchEnded", touch);
    }

    void onTouchCancelled(Touch* touch) override {
        Base::onTouchCancelled(touch);
        forwardTouch(peer(), "onTouchCancelled", touch);
    }

    void onTouchesBegan(const std::vector<Touch*>& touches) override {
        Base::onTouchesBegan(touches);
        forwardTouches(peer(), "onTouchesBegan", touches);
    }

    void onTouchesMoved(const std::vector<Touch*>& touches) override {
        Base::onTouchesMoved(touches);
        forwardTouches(peer(), "onTouchesMoved", touches);
    }

    void onTouchesEnded(const std::vector<Touch*>& touches) override {
        Base::onTouchesEnded(touches);
        forwardTouches(peer(), "onTouchesEnded", touches);
    }

    void onTouchesCancelled(const std::vector<Touch*>& touches) override {
        Base::onTouchesCancelled(touches);
        forwardTouches(peer(), "onTouchesCancelled", touches);
    }

protected:
    PyObject* peer() { return this->GetPythonObject(); }
};

// The usual wrapper of a layer class: its peer also hears keys and the accelerometer.
template <class Engine, class Record>
class LayerWrapper : public WithTouchForwards<NodeWrapper<Engine, Record>> {
public:
    using WithTouchForwards<NodeWrapper<Engine, Record>>::WithTouchForwards;

    void onAcceleration(Acceleration* sample) override {
        Engine::onAcceleration(sample);
        forwardAcceleration(this->peer(), *sample);
    }

    void onKeyPressed(KeyCode key) override { callMethod(this->peer(), "onKeyPressed", key); }
    void onKeyReleased(KeyCode key) override { callMethod(this->peer(), "onKeyReleased", key); }
};

}  // namespace vantor2dpython
