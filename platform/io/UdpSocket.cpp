/*
 * Sends and receives single IPv4 datagrams, converts addresses to and from text, and lists the
 * machine's IPv4 interfaces. A socket must be opened with `Open` before use; `SendTo` names a
 * target for each datagram, while `Send` relies on the peer fixed by `Connect`. `Receive` waits
 * through `WaitReadable` and then reads without blocking, so the time-out is spent in `poll`.
 * Failed socket calls leave their errno in `lastError_`.
 */
#include "platform/io/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace io {

uint32_t Ipv4Loopback() { return htonl(INADDR_LOOPBACK); }
uint32_t Ipv4Any() { return htonl(INADDR_ANY); }
bool IsLoopback(uint32_t address) { return (ntohl(address) >> 24) == 127; }

// `address` is written only on success, so the caller's old value survives bad text.
bool ParseIpv4(const std::string& text, uint32_t& address) {
    in_addr parsed{};
    if (inet_pton(AF_INET, text.c_str(), &parsed) != 1) return false;
    address = parsed.s_addr;
    return true;
}

std::string FormatIpv4(uint32_t address) {
    const uint32_t host = ntohl(address);
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", (host >> 24) & 0xFF, (host >> 16) & 0xFF,
                  (host >> 8) & 0xFF, host & 0xFF);
    return text;
}

uint32_t DirectedBroadcast(uint32_t address, uint32_t netmask) { return (address & netmask) | ~netmask; }

bool UdpSocket::Open(uint32_t address, uint16_t port, bool reuseAddress) {
    if (!Create(SOCK_DGRAM, IPPROTO_UDP)) return false;
    // Reuse only for a fixed port: with port 0 the system may hand out a port that another
    // reusing socket already holds, and datagrams would go to the wrong socket.
    if (reuseAddress && port != 0) {
        int on = 1;
        ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    const sockaddr_in sa = ToSockaddr(address, port);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        lastError_ = errno;
        Close();
        return false;
    }
    return true;
}

bool UdpSocket::Connect(const Ipv4Endpoint& peer) {
    if (fd_ < 0) return false;
    const sockaddr_in sa = ToSockaddr(peer.address, peer.port);
    // Unlike in `Open`, a failure here leaves the socket open and the former `peer_` in place.
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        lastError_ = errno;
        return false;
    }
    peer_ = peer;
    return true;
}

// Without this option the system refuses to send to a broadcast address.
bool UdpSocket::SetBroadcast(bool enabled) {
    int on = enabled ? 1 : 0;
    if (fd_ < 0 || ::setsockopt(fd_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

// True means the system took the request, not that it granted this exact size: Linux doubles the
// value and caps it at a system limit.
bool UdpSocket::SetReceiveBufferSize(int bytes) {
    if (fd_ < 0 || ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &bytes, sizeof bytes) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool UdpSocket::SetSendBufferSize(int bytes) {
    if (fd_ < 0 || ::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &bytes, sizeof bytes) != 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

bool UdpSocket::SendTo(const void* data, size_t length, const Ipv4Endpoint& to) {
    if (fd_ < 0) return false;
    const sockaddr_in sa = ToSockaddr(to.address, to.port);
    const ssize_t sent =
        ::sendto(fd_, data, length, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    if (sent < 0) lastError_ = errno;
    // A datagram of length 0 is valid and counts as sent when the call returns 0.
    return sent == static_cast<ssize_t>(length);
}

bool UdpSocket::Send(const void* data, size_t length) {
    if (fd_ < 0) return false;
    const ssize_t sent = ::send(fd_, data, length, MSG_NOSIGNAL);
    if (sent < 0) lastError_ = errno;
    return sent == static_cast<ssize_t>(length);
}

bool UdpSocket::WaitReadable(int timeoutMs) {
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    for (;;) {
        const int n = ::poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
        if (n < 0 && errno == EINTR) continue;
        // `poll` also returns a positive count for a pending socket error, which the next receive
        // call then picks up.
        return n > 0;
    }
}

ReceiveResult UdpSocket::Receive(void* buffer, size_t capacity, int timeoutMs) {
    ReceiveResult result;
    if (fd_ < 0) return result;
    // With a time-out of 0 the poll is skipped, as the read below doesn't block anyway.
    if (timeoutMs != 0 && !WaitReadable(timeoutMs)) {
        result.status = ReceiveStatus::Timeout;
        return result;
    }
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    // MSG_TRUNC makes the call report the datagram's real length, so a cut is visible.
    const ssize_t n = ::recvfrom(fd_, buffer, capacity, MSG_DONTWAIT | MSG_TRUNC,
                                 reinterpret_cast<sockaddr*>(&sa), &len);
    if (n < 0) {
        lastError_ = errno;
        // A datagram that `poll` announced can still be gone by now, for example dropped for a bad
        // checksum. That counts as nothing having come, not as an error.
        result.status = (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? ReceiveStatus::Timeout
                                                                                  : ReceiveStatus::Error;
        return result;
    }
    result.status = ReceiveStatus::Datagram;
    result.datagramLength = static_cast<size_t>(n);
    // With MSG_TRUNC `n` can exceed the buffer: 10 bytes into a capacity of 4 give
    // `datagramLength` 10 and `length` 4. An empty datagram gives 0 for both and is still a
    // Datagram.
    result.length = result.datagramLength < capacity ? result.datagramLength : capacity;
    result.from.address = sa.sin_addr.s_addr;
    result.from.port = ntohs(sa.sin_port);
    return result;
}

// Yields one entry per address, so an interface with two IPv4 addresses appears twice, and
// interfaces that are down are listed too.
std::vector<InterfaceAddress> LocalIpv4Interfaces() {
    std::vector<InterfaceAddress> list;
    ifaddrs* head = nullptr;
    if (::getifaddrs(&head) != 0) return list;
    for (ifaddrs* it = head; it; it = it->ifa_next) {
        // An interface without an address has a null `ifa_addr`, and those of other families, such
        // as IPv6, can't be read as `sockaddr_in`.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET) continue;
        InterfaceAddress entry;
        entry.name = it->ifa_name ? it->ifa_name : "";
        entry.address = reinterpret_cast<const sockaddr_in*>(it->ifa_addr)->sin_addr.s_addr;
        if (it->ifa_netmask) entry.netmask = reinterpret_cast<const sockaddr_in*>(it->ifa_netmask)->sin_addr.s_addr;
        entry.up = (it->ifa_flags & IFF_UP) != 0;
        entry.loopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        entry.broadcastCapable = (it->ifa_flags & IFF_BROADCAST) != 0;
        // The flag must be tested first: on a point-to-point link the same field holds the address
        // of the other end.
        if (entry.broadcastCapable && it->ifa_broadaddr)
            entry.broadcast = reinterpret_cast<const sockaddr_in*>(it->ifa_broadaddr)->sin_addr.s_addr;
        list.push_back(entry);
    }
    ::freeifaddrs(head);
    return list;
}

} // namespace io
