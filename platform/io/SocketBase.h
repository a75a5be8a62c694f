#pragma once
// What the TCP and UDP sockets share: an IPv4 endpoint, and the descriptor with its peer and
// last error, moved, closed and asked for its local address alike.
#include <cstdint>

#include <netinet/in.h>

namespace io {

struct Ipv4Endpoint {
    uint32_t address = 0; // network byte order
    uint16_t port = 0;    // host byte order
    bool operator==(const Ipv4Endpoint&) const = default;
};

class SocketBase {
public:
    SocketBase(const SocketBase&) = delete;
    SocketBase& operator=(const SocketBase&) = delete;

    bool IsOpen() const { return fd_ >= 0; }
    int Handle() const { return fd_; } // for poll() together with other descriptors
    Ipv4Endpoint LocalEndpoint() const;
    Ipv4Endpoint Peer() const { return peer_; }
    void Close();
    int LastError() const { return lastError_; } // errno of the last failing call

protected:
    SocketBase() = default;
    ~SocketBase() { Close(); }
    SocketBase(SocketBase&& other) noexcept;
    SocketBase& operator=(SocketBase&& other) noexcept;

    // Closes a socket opened before and creates a new one; false (LastError set) when the
    // system refuses.
    bool Create(int type, int protocol);

    int fd_ = -1;
    Ipv4Endpoint peer_;
    int lastError_ = 0;
};

// An address (network order) and port (host order) as the socket calls take them.
sockaddr_in ToSockaddr(uint32_t address, uint16_t port);

} // namespace io
