#pragma once

#include "host/binding/Call.h"
#include "host/binding/IWrapper.h"

namespace vantor2dpython {

// What all wrappers share: the peer, which they keep alive, and the update callable with its gate.
class WrapperBase : public IWrapper {
public:
    PyObject* GetPythonObject() override { return m_pPyObject.get(); }
    void freePythonObject() override { static_cast<void>(m_pPyObject.detach()); }
    void setUpdateInterval(float seconds) override { m_fUpdateInterval = seconds; }
    void setUpdateObject(PyObject* callable) override { m_pUpdateObject = PyRef::steal(callable); }

    void setPyObject(PyObject* peer) { m_pPyObject = PyRef::borrow(peer); }

protected:
    ~WrapperBase() = default;

    // Calls the peer's method without arguments, and prints any error that is pending.
    void notifyPeer(const char* method);

    // Calls the update callable, at most once an interval by the wall clock.
    void passUpdateGate(float dt);

    PyRef m_pPyObject;
    PyRef m_pUpdateObject;
    float m_fUpdateInterval = 1;
    uint32_t m_nLastUpdateTime = 0;
};

// An engine object with a peer of the bound class Record. It forwards nothing.
template <class Engine, class Record>
class Wrapper : public Engine, public WrapperBase {
public:
    using Wrapped = Engine;
    using Engine::Engine;

    PyTypeObject* GetPythonType() override { return __CPyClassBase::GetType<Record>(); }
};

// A node whose peer hears the four lifecycle events, after the engine's own handling.
template <class Engine, class Record>
class LifecycleWrapper : public Wrapper<Engine, Record> {
public:
    using Wrapper<Engine, Record>::Wrapper;

    void onEnter() override {
        const RefPtr<Ref> held = this;
        Engine::onEnter();
        this->notifyPeer("onEnter");
    }

    void onEnterTransitionDidFinish() override {
        const RefPtr<Ref> held = this;
        Engine::onEnterTransitionDidFinish();
        this->notifyPeer("onEnterTransitionDidFinish");
    }

    void onExit() override {
        const RefPtr<Ref> held = this;
        Engine::onExit();
        this->notifyPeer("onExit");
        this->unscheduleUpdate();
        this->stopAllActions();
    }

    void onExitTransitionDidStart() override {
        const RefPtr<Ref> held = this;
        Engine::onExitTransitionDidStart();
        this->unscheduleAllCallbacks();
        this->notifyPeer("onExitTransitionDidStart");
    }
};

// Adds the call of the update callable to a node's wrapper.
template <class Base>
class WithUpdateGate : public Base {
public:
    using Base::Base;

    void update(float dt) override {
        const RefPtr<Ref> held = this;
        Base::update(dt);
        this->passUpdateGate(dt);
    }
};

// The usual wrapper of a node class.
template <class Engine, class Record>
using NodeWrapper = WithUpdateGate<LifecycleWrapper<Engine, Record>>;

// Binds a record and a new wrapper to each other. The wrapper lives until the frame ends unless the script hands it to
// the engine.
template <class AnyWrapper>
void bindPeer(ObjectRecord& record, RefPtr<AnyWrapper> wrapper) {
    if (!wrapper) return;
    wrapper->setPyObject(&record);
    record.setNewObject(std::move(wrapper));
}

enum class Construction : uint8_t {
    Initialized,  // the engine's init() runs at once
    Deferred,     // the binding's __init__ initialises the object later, or never
};

// Base of a binding whose objects get a wrapper when a script creates them.
template <class AnyWrapper, Construction kConstruction = Construction::Initialized>
struct WrappedRecord : EngineRecord<typename AnyWrapper::Wrapped> {
    static void __new__(WrappedRecord& self) {
        if constexpr (kConstruction == Construction::Initialized) {
            bindPeer(self, makeInitialized<AnyWrapper>());
        } else {
            bindPeer(self, makeRef<AnyWrapper>());
        }
    }
};

}  // namespace vantor2dpython
