#pragma once

#include <netinet/in.h>

#include <string>

#include "services/net/ByteQueue.h"

namespace vantor2dpython {

class ISocket {
public:
    virtual ~ISocket() = default;

    // Starts to connect. True when an attempt is under way or the connection is up.
    virtual bool connect(const char* host, uint32_t port) = 0;
    virtual bool alive() const = 0;
    // Also drops all that was queued or received.
    virtual void close() = 0;
    // Frames and queues one payload; a later poll writes it. False only when the queue would pass 1 GiB.
    virtual bool send(IAutoExpandBuffer& payload) = 0;
    // The poll of one frame: delivers at most one packet, writes, then reads. True when reading ended normally.
    virtual bool lookup() = 0;
    // One packet's payload. The handler may use the socket freely, but the bytes last only until it does.
    virtual void on_recv(const char* payload, uint32_t length) = 0;
};

// Turns a host into an address. Used through Singleton.
class CNetworkInterface {
public:
    // Waits for the lookup of a name. When that fails the address is one that nothing can connect to.
    const sockaddr_in& MakeSockAddr(const char* host, uint32_t port);

private:
    sockaddr_in address_{};
};

// One non-blocking IPv4 connection that carries framed packets. Nothing happens between its owner's polls.
// When the connection is lost its output is dropped, but the whole packets that it brought are still delivered.
class CTCPSocket : public ISocket {
public:
    static constexpr size_t kMaxHostLength = 255;

    ~CTCPSocket() override { closeDescriptor(); }

    bool connect(const char* host, uint32_t port) override;
    bool alive() const override { return connected_; }
    void close() override;
    bool send(IAutoExpandBuffer& payload) override;
    bool lookup() override;
    void on_recv(const char*, uint32_t) override {}

    // Whether the socket is writable and without error. An error ends the connection.
    bool check_connect();

    // Kept for the owner, which passes them to connect(). Throws std::length_error for too long a host.
    void setRemote(std::string host, uint32_t port);
    const std::string& getRemoteHost() const { return remoteHost_; }
    uint32_t getRemotePort() const { return remotePort_; }

private:
    void deliverOnePacket();
    bool writeOutput();
    // False when the stream has ended or makes no sense.
    bool readInput(bool untilEmpty);
    bool findWholePackets();
    void loseConnection();
    void closeDescriptor();

    int descriptor_ = -1;
    bool connected_ = false;
    ByteQueue output_;
    ByteQueue input_;
    uint32_t wholeInput_ = 0;  // how much of the input's front is whole packets
    std::string remoteHost_;
    uint32_t remotePort_ = 0;
};

}  // namespace vantor2dpython
