#pragma once

#include "engine/scene/Layer.h"
#include "host/binding/IWrapper.h"
#include "services/codec/PythonCodec.h"
#include "services/net/TCPSocket.h"

namespace vantor2dpython {

// A layer that polls its socket once a frame, while it is in the running scene.
class CNetworkLayer : public Layer, public CTCPSocket {
public:
    void update(float dt) override;
    void on_recv(const char* payload, uint32_t length) override;

    virtual void OnPacketIn(CBufferReader& reader) = 0;
};

// The connection behind a VXNetwork object. It keeps that peer alive and tells it of nothing but packets.
class CNetwork : public CNetworkLayer, public IWrapper {
public:
    using Wrapped = CNetwork;

    bool init() override;

    // Queues an object for the server, and starts to connect if need be.
    bool SendPacketOut(PyObject* object);
    void OnPacketIn(CBufferReader& reader) override;

    PyTypeObject* GetPythonType() override;
    PyObject* GetPythonObject() override { return m_pPyObject.get(); }
    void setPyObject(PyObject* peer) { m_pPyObject = PyRef::borrow(peer); }

private:
    bool requestConnection();

    CPythonCodec codec_;
    PyRef m_pPyObject;
};

}  // namespace vantor2dpython
