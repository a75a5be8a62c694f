#pragma once
// A small POSIX UDP socket over IPv4 and the list of local IPv4 interfaces. Addresses are
// kept in network byte order (as the protocols store them), ports in host order.
#include "platform/io/SocketBase.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace io {

// 127.0.0.1 and 0.0.0.0 in network byte order.
uint32_t Ipv4Loopback();
uint32_t Ipv4Any();
// Whether an address (network order) lies in 127.0.0.0/8.
bool IsLoopback(uint32_t address);

// Dotted text to an address in network order; false for anything that is not a-b-c-d.
bool ParseIpv4(const std::string& text, uint32_t& address);
std::string FormatIpv4(uint32_t address);

// The directed broadcast address of an interface: (address AND mask) OR (NOT mask).
uint32_t DirectedBroadcast(uint32_t address, uint32_t netmask);

enum class ReceiveStatus { Datagram, Timeout, Error };

struct ReceiveResult {
    ReceiveStatus status = ReceiveStatus::Error;
    size_t length = 0;          // bytes stored in the caller's buffer
    size_t datagramLength = 0;  // the datagram's own length; larger than `length` when it was cut
    Ipv4Endpoint from;
    bool truncated() const { return datagramLength > length; }
};

class UdpSocket : public SocketBase {
public:
    UdpSocket() = default;
    UdpSocket(UdpSocket&& other) noexcept = default;
    UdpSocket& operator=(UdpSocket&& other) noexcept = default;

    // Creates the socket and binds it to `address` and `port` (0: any free port). With
    // `reuseAddress` other sockets may bind the same fixed port (port 0 always gets a port
    // of its own). Closes a socket opened before.
    bool Open(uint32_t address = 0, uint16_t port = 0, bool reuseAddress = false);
    // Fixes the peer: Send() goes there and only its datagrams are received.
    bool Connect(const Ipv4Endpoint& peer);
    bool SetBroadcast(bool enabled);
    bool SetReceiveBufferSize(int bytes);
    bool SetSendBufferSize(int bytes);

    // One datagram; false when it did not go out whole.
    bool SendTo(const void* data, size_t length, const Ipv4Endpoint& to);
    bool Send(const void* data, size_t length);

    // Takes one datagram, waiting up to `timeoutMs` (0: only what is waiting; negative:
    // without limit). A datagram longer than `capacity` is cut; the result says so.
    ReceiveResult Receive(void* buffer, size_t capacity, int timeoutMs);
    // True when a datagram (or an error) waits, after at most `timeoutMs`.
    bool WaitReadable(int timeoutMs);
};

struct InterfaceAddress {
    std::string name;
    uint32_t address = 0;   // network order
    uint32_t netmask = 0;   // network order
    uint32_t broadcast = 0; // as the system reports it (0 when none)
    bool up = false;
    bool loopback = false;
    bool broadcastCapable = false;
};

// The local IPv4 interface addresses; empty when the system cannot list them.
std::vector<InterfaceAddress> LocalIpv4Interfaces();

} // namespace io
