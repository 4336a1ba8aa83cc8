#include "services/net/TCPSocket.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/Singleton.h"
#include "services/buffers/BufferReader.h"
#include "services/net/Packet.h"

namespace vantor2dpython {
namespace {

using vantor2d::log;

constexpr size_t kReadSize = 16384;
// With this much undelivered, reading pauses and TCP holds the server back.
constexpr uint32_t kMaxBacklog = __PACKET::kMaxReceivedLength;

bool isPassing(int error) {
    return error == EAGAIN || error == EINTR;
}

}  // namespace

const sockaddr_in& CNetworkInterface::MakeSockAddr(const char* host, uint32_t port) {
    address_ = {.sin_family = AF_INET};
    log("inet_addr: %s", host);
    address_.sin_addr.s_addr = inet_addr(host);
    if (address_.sin_addr.s_addr == INADDR_NONE) {
        log("nslookup hostname: %s...", host);
        const addrinfo hints{.ai_family = AF_INET, .ai_socktype = SOCK_STREAM};
        addrinfo* answer = nullptr;
        if (getaddrinfo(host, nullptr, &hints, &answer) != 0) {
            log("nslookup hostname: %s fail", host);
            return address_;
        }
        address_.sin_addr = reinterpret_cast<const sockaddr_in*>(answer->ai_addr)->sin_addr;
        freeaddrinfo(answer);
    }
    address_.sin_port = htons(static_cast<uint16_t>(port));
    return address_;
}

void CTCPSocket::setRemote(std::string host, uint32_t port) {
    if (host.size() > kMaxHostLength) throw std::length_error("host name too long");
    remoteHost_ = std::move(host);
    remotePort_ = port;
}

bool CTCPSocket::connect(const char* host, uint32_t port) {
    if (descriptor_ != -1) return true;
    descriptor_ = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const linger noLinger{};
    const int noDelay = 1;
    setsockopt(descriptor_, SOL_SOCKET, SO_LINGER, &noLinger, sizeof noLinger);
    setsockopt(descriptor_, IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof noDelay);

    const sockaddr_in& address = Singleton<CNetworkInterface>::instance().MakeSockAddr(host, port);
    if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
        log("reconnect direct suscess! %d", descriptor_);
        connected_ = true;
        return true;
    }
    const int error = errno;
    log("reconnect wait for suscess... %d", descriptor_);
    return error == EINPROGRESS || error == EAGAIN;
}

bool CTCPSocket::check_connect() {
    if (descriptor_ == -1) return false;
    pollfd state{descriptor_, POLLOUT};
    if (poll(&state, 1, connected_ ? 0 : 1) <= 0) return false;

    int error = -1;
    socklen_t size = sizeof error;
    getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &error, &size);
    // A connect that failed at once leaves a socket that is writable and has no error pending.
    if (error == 0 && (state.revents & POLLHUP)) error = ENOTCONN;
    if (error == 0) return true;
    log("Check %d connect has error, code: %d!", descriptor_, error);
    readInput(true);
    loseConnection();
    return false;
}

void CTCPSocket::close() {
    closeDescriptor();
    output_.clear();
    input_.clear();
    wholeInput_ = 0;
}

bool CTCPSocket::send(IAutoExpandBuffer& payload) {
    const uint64_t queued = uint64_t{sizeof(__PACKET)} + output_.back().GetDataSize() + payload.GetDataSize();
    if (queued > IAutoExpandBuffer::kMaxSize) return false;
    __PACKET{__PACKET::kFormat}.Pack(payload, output_.back());
    return true;
}

bool CTCPSocket::lookup() {
    deliverOnePacket();
    input_.compact();
    if (!connected_) {
        connected_ = check_connect();
        return false;
    }
    if (output_.size() > 0 && check_connect() && !writeOutput()) {
        // What the server said before it hung up may still be waiting.
        readInput(true);
    } else if (connected_ && readInput(false)) {
        return true;
    }
    loseConnection();
    return false;
}

void CTCPSocket::deliverOnePacket() {
    if (wholeInput_ == 0) return;
    const char* packet = input_.front();
    const uint32_t length = loadUnaligned<__PACKET>(packet).totalLength;
    input_.pop(length);
    wholeInput_ -= length;
    on_recv(packet + sizeof(__PACKET), length - sizeof(__PACKET));
}

bool CTCPSocket::writeOutput() {
    const ssize_t written = ::send(descriptor_, output_.front(), output_.size(), MSG_NOSIGNAL);
    if (written < 0) return isPassing(errno);
    output_.pop(static_cast<uint32_t>(written));
    output_.compact();
    return true;
}

bool CTCPSocket::readInput(bool untilEmpty) {
    char chunk[kReadSize];
    while (untilEmpty || wholeInput_ < kMaxBacklog) {
        const ssize_t count = recv(descriptor_, chunk, sizeof chunk, 0);
        if (count <= 0) return count < 0 && isPassing(errno);
        input_.back().Append(chunk, static_cast<uint32_t>(count));
        if (!findWholePackets()) return false;
        if (count < static_cast<ssize_t>(sizeof chunk) && !untilEmpty) break;
    }
    return true;
}

bool CTCPSocket::findWholePackets() {
    while (input_.size() - wholeInput_ >= sizeof(__PACKET)) {
        const uint32_t length = loadUnaligned<__PACKET>(input_.front() + wholeInput_).totalLength;
        if (length < sizeof(__PACKET) || length > __PACKET::kMaxReceivedLength) {
            log("Closing connection %d: a packet claims the length %u", descriptor_, length);
            return false;
        }
        if (length > input_.size() - wholeInput_) break;
        wholeInput_ += length;
    }
    return true;
}

void CTCPSocket::loseConnection() {
    closeDescriptor();
    output_.clear();
    // The next connection's bytes must not continue this one's last, broken packet.
    input_.truncate(wholeInput_);
}

void CTCPSocket::closeDescriptor() {
    if (descriptor_ != -1) ::close(std::exchange(descriptor_, -1));
    connected_ = false;
}

}  // namespace vantor2dpython
