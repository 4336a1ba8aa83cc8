#include "services/net/Network.h"

#include <fstream>

#include "engine/base/Log.h"
#include "host/binding/Call.h"

namespace vantor2dpython {
namespace {

constexpr int kPollPriority = 100;
constexpr const char* kUndecodablePacketFile = "d:\\nullpacket.data";

}  // namespace

void CNetworkLayer::update(float) {
    const RefPtr<Ref> held = this;
    lookup();
}

void CNetworkLayer::on_recv(const char* payload, uint32_t length) {
    CBufferReader reader(payload, length);
    OnPacketIn(reader);
}

bool CNetwork::init() {
    m_pPyObject.reset();
    if (!Layer::init()) return false;
    setRemote("", 0);
    scheduleUpdateWithPriority(kPollPriority);
    return true;
}

bool CNetwork::SendPacketOut(PyObject* object) {
    // One for each call, because a sequence of a script's own class can send while it is being encoded.
    CAutoExpandBuffer<4096> tmpBuffer;
    return codec_.GetEncoder().Encode(tmpBuffer, object) && (alive() || requestConnection()) && send(tmpBuffer);
}

bool CNetwork::requestConnection() {
    if (getRemoteHost().empty() || getRemotePort() == 0) return false;
    const bool requested = connect(getRemoteHost().c_str(), getRemotePort());
    log("reconnect request create %s!", requested ? "suscess" : "fail");
    return requested;
}

void CNetwork::OnPacketIn(CBufferReader& reader) {
    if (!m_pPyObject || isInterpreterFinalized()) return;
    // Decoding can start the collector, and so a script that closes the socket under the reader.
    CAutoExpandBuffer<4096> payload;
    printFailure(nullptr, [&] {
        payload.Append(reader.getStart(), reader.getSize());
        CBufferReader copy(payload.GetPtr(), reader.getSize());
        const PyRef packet = PyRef::checked(PyDict_New());
        codec_.GetDecoder().Decode(copy, packet.get());
        if (PyDict_Size(packet.get()) > 0) {
            callMethod(m_pPyObject.get(), "on_packet_in", packet);
        } else {
            std::ofstream(kUndecodablePacketFile, std::ios::binary).write(copy.getStart(), copy.getSize());
        }
    });
}

PyTypeObject* CNetwork::GetPythonType() {
    return __CPyClassBase::GetType<CPyNetwork>();
}

}  // namespace vantor2dpython
