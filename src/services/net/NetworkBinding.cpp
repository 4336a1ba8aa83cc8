#include "engine/base/Log.h"
#include "host/binding/Bind.h"
#include "host/binding/Wrapper.h"
#include "services/net/Network.h"

namespace vantor2dpython {

struct CPyNetwork : WrappedRecord<CNetwork> {
    static void set_remote_Callable(CNetwork& network, const char* host, unsigned port) {
        network.setRemote(host, port);
        network.close();
        log("set remote target: %s:%d!", host, static_cast<int>(port));
    }

    static constexpr auto send_Callable = &CNetwork::SendPacketOut;
    static constexpr auto alive_Callable = &CNetwork::alive;
    static constexpr auto close_Callable = &CNetwork::close;
    static constexpr auto on_packet_in_Callable = &doNothing;
};

KESTAR_BIND(CPyNetwork) {
    KESTAR_METHODS(set_remote, close, on_packet_in);
    KESTAR_METHOD(send, .otherwise = Answer::False);
    KESTAR_METHOD(alive, .otherwise = Answer::False);
}

}  // namespace vantor2dpython
