#pragma once
// A small POSIX TCP socket over IPv4: a listening socket that accepts connections, and a
// connection that sends and receives. Addresses are in network byte order, ports in host
// order, as in UdpSocket.h.
//
// Receive gathers bytes until the caller's test says the message is whole, the caller's
// buffer is full, the peer ends its side or the time-out has passed. The time-out runs on the
// current clock (win::Clock), so tests on the virtual clock decide when it passes; a wait
// for data sleeps in slices of a few real milliseconds.
#include "platform/io/UdpSocket.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace io {

enum class TcpReceiveStatus {
    Complete, // the test said the bytes make a whole message (without a test: some bytes came)
    Full,     // the buffer filled before that
    Closed,   // the peer ended its side first
    Timeout,  // the time passed first
    Error,
};

struct TcpReceiveResult {
    TcpReceiveStatus status = TcpReceiveStatus::Error;
    size_t length = 0; // bytes stored in the caller's buffer, whatever the status
};

class TcpSocket : public SocketBase {
public:
    TcpSocket() = default;
    TcpSocket(TcpSocket&& other) noexcept = default;
    TcpSocket& operator=(TcpSocket&& other) noexcept = default;

    // Creates a socket bound to `address` and `port` (0: any free port) that listens with
    // `backlog` waiting connections. The address may be reused at once after a restart.
    // Closes a socket opened before.
    bool Listen(uint32_t address, uint16_t port, int backlog);
    // Takes the next connection into `connection`, waiting up to `timeoutMs` of real time
    // (0: only one that waits; negative: without limit). False when none came (LastError 0)
    // or on error.
    bool Accept(TcpSocket& connection, int timeoutMs);

    // Connects to `peer` (blocking). Closes a socket opened before.
    bool Connect(const Ipv4Endpoint& peer);
    // Sends every byte; false when not all went out (a closed peer raises no signal).
    bool Send(const void* data, size_t length);
    // See above. `complete` sees the bytes gathered so far; `timeoutMs` 0 takes only what is
    // waiting, negative waits without limit.
    TcpReceiveResult Receive(void* buffer, size_t capacity, int timeoutMs,
                             const std::function<bool(const uint8_t* data, size_t length)>& complete = {});
    // Ends our sending side; the peer's receive then sees the end.
    void ShutdownSend();
    // Ends both sides; a Receive or Accept waiting on another thread returns. The only call
    // that may be made while another thread uses the socket.
    void Interrupt();
};

} // namespace io
