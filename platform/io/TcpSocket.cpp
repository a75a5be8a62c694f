/*
 * Blocking IPv4 stream sockets over the descriptor held in `fd_`, which is negative while nothing
 * is open. A server calls `Listen` and then `Accept`, which fills a second object; a client calls
 * `Connect`; both then exchange bytes with `Send` and `Receive`. Failed system calls leave their
 * errno in `lastError_`. Only `Receive` measures its time-out on `win::Clock`, while its `poll`
 * sleeps in real time.
 */
#include "platform/io/TcpSocket.h"

#include "platform/win/Clock.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace io {

namespace {

// The longest real sleep of one wait for data: the time-out is checked on the current clock
// between slices.
constexpr int64_t kWaitSliceMs = 5;

} // namespace

bool TcpSocket::Listen(uint32_t address, uint16_t port, int backlog) {
    if (!Create(SOCK_STREAM, IPPROTO_TCP)) return false;
    // A restarted program must not wait for the old connections' TIME_WAIT to end.
    int on = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    const sockaddr_in sa = ToSockaddr(address, port);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd_, backlog) != 0) {
        // errno is saved first, because closing the descriptor may overwrite it.
        lastError_ = errno;
        Close();
        return false;
    }
    return true;
}

bool TcpSocket::Accept(TcpSocket& connection, int timeoutMs) {
    // Cleared so that a plain time-out can be told from a failed call, since both return false.
    lastError_ = 0;
    if (fd_ < 0) return false;
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, timeoutMs < 0 ? -1 : timeoutMs);
    if (ready <= 0) {
        if (ready < 0) lastError_ = errno;
        return false;
    }
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const int fd = ::accept4(fd_, reinterpret_cast<sockaddr*>(&from), &length, SOCK_CLOEXEC);
    if (fd < 0) {
        lastError_ = errno;
        return false;
    }
    // The target is closed only once a new descriptor exists, so a failed accept leaves its old
    // connection as it was.
    connection.Close();
    connection.fd_ = fd;
    connection.peer_ = {from.sin_addr.s_addr, ntohs(from.sin_port)};
    return true;
}

bool TcpSocket::Connect(const Ipv4Endpoint& peer) {
    if (!Create(SOCK_STREAM, IPPROTO_TCP)) return false;
    const sockaddr_in sa = ToSockaddr(peer.address, peer.port);
    int result;
    do {
        result = ::connect(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        lastError_ = errno;
        Close();
        return false;
    }
    peer_ = peer;
    return true;
}

bool TcpSocket::Send(const void* data, size_t length) {
    // A zero `length` on an open socket returns true without a system call. After a failure the
    // caller isn't told how many bytes had already gone out.
    if (fd_ < 0) return false;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(fd_, bytes + sent, length - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EINTR) continue;
            lastError_ = errno;
            return false;
        }
        sent += static_cast<size_t>(n);
    }
    return true;
}

TcpReceiveResult TcpSocket::Receive(void* buffer, size_t capacity, int timeoutMs,
                                    const std::function<bool(const uint8_t*, size_t)>& complete) {
    TcpReceiveResult result;
    if (fd_ < 0) return result;
    auto* bytes = static_cast<uint8_t*>(buffer);
    win::Clock& clock = win::CurrentClock();
    const int64_t deadline = timeoutMs < 0 ? INT64_MAX : clock.NowNs() + static_cast<int64_t>(timeoutMs) * 1'000'000;
    for (;;) {
        // The test gets all bytes gathered so far, not just the newest piece. It runs before the
        // capacity check, so a message that exactly fills the buffer counts as Complete, not Full.
        if (result.length > 0 && (complete ? complete(bytes, result.length) : true)) {
            result.status = TcpReceiveStatus::Complete;
            return result;
        }
        // This also keeps `recv` from being asked for zero bytes, whose result 0 would look like
        // the peer's end.
        if (result.length >= capacity) {
            result.status = TcpReceiveStatus::Full;
            return result;
        }
        const int64_t left = deadline == INT64_MAX ? INT64_MAX : deadline - clock.NowNs();
        // Rounds up to whole milliseconds: 2,300,000 ns left gives a 3 ms slice. Rounding down
        // would turn the last fraction into polls of 0 ms that spin.
        const int slice = left <= 0 ? 0 : static_cast<int>(std::min<int64_t>(kWaitSliceMs, (left + 999'999) / 1'000'000));
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, slice);
        if (ready < 0 && errno != EINTR) {
            lastError_ = errno;
            result.status = TcpReceiveStatus::Error;
            return result;
        }
        if (ready > 0) {
            const ssize_t n = ::recv(fd_, bytes + result.length, capacity - result.length, 0);
            if (n > 0) {
                result.length += static_cast<size_t>(n);
                continue;
            }
            if (n == 0) {
                result.status = TcpReceiveStatus::Closed;
                return result;
            }
            if (errno != EINTR && errno != EAGAIN) {
                lastError_ = errno;
                result.status = TcpReceiveStatus::Error;
                return result;
            }
        }
        // `left` was measured before the poll, so even a time-out of 0 looks at the socket once
        // before giving up.
        if (left <= 0) {
            result.status = TcpReceiveStatus::Timeout;
            return result;
        }
    }
}

void TcpSocket::ShutdownSend() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_WR);
}

// The descriptor stays open, so its number can't be reused under a thread still waiting on it.
void TcpSocket::Interrupt() {
    if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
}

} // namespace io
