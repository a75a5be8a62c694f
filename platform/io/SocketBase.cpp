/*
 * Owns one IPv4 socket descriptor, with -1 for none, so that exactly one object closes it. Create
 * and move assignment release the descriptor held before taking another.
 */
#include "platform/io/SocketBase.h"

#include <arpa/inet.h>
#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace io {

sockaddr_in ToSockaddr(uint32_t address, uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    // Already in network order, so unlike the port it is not swapped.
    sa.sin_addr.s_addr = address;
    sa.sin_port = htons(port);
    return sa;
}

SocketBase::SocketBase(SocketBase&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), peer_(other.peer_), lastError_(other.lastError_) {}

SocketBase& SocketBase::operator=(SocketBase&& other) noexcept {
    if (this != &other) {
        Close();
        // The source is left with -1, so its destructor cannot close the descriptor now held here.
        fd_ = std::exchange(other.fd_, -1);
        peer_ = other.peer_;
        lastError_ = other.lastError_;
    }
    return *this;
}

bool SocketBase::Create(int type, int protocol) {
    Close();
    fd_ = ::socket(AF_INET, type | SOCK_CLOEXEC, protocol);
    if (fd_ < 0) {
        lastError_ = errno;
        return false;
    }
    return true;
}

Ipv4Endpoint SocketBase::LocalEndpoint() const {
    sockaddr_in sa{};
    socklen_t length = sizeof sa;
    if (fd_ < 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &length) != 0) return {};
    return {sa.sin_addr.s_addr, ntohs(sa.sin_port)};
}

void SocketBase::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // lastError_ is kept, so the reason for a failure can still be read after closing.
    peer_ = {};
}

} // namespace io
