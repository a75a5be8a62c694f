#pragma once
// The Winsock control, datagram side: bind a local UDP port and receive on the window thread.
// Bind opens the socket and registers it with the event loop, so DoEvents (and the front-end's
// loop) raise DataArrival(bytesTotal) once per datagram; GetData hands that datagram's bytes
// out, RemoteHostIP/RemotePort name its sender. A datagram not taken in its DataArrival is
// gone afterwards, as with the original control. Arrivals are delivered again inside a
// handler's own DoEvents (nested), at most a few per pass so a flood cannot starve the loop.
// Errors are raised with the control's numbers: 10048 port in use, 10049 address not
// available, 10013 no permission, 40020 invalid in the current state, 380 bad property value.
// The socket closes with Close, with its form's unload, and with the runtime's reset.
#include "platform/forms/Control.h"
#include "platform/forms/EventLoop.h"
#include "platform/io/UdpSocket.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace rt {

inline constexpr int sckTCPProtocol = 0;
inline constexpr int sckUDPProtocol = 1;
inline constexpr int sckClosed = 0;
inline constexpr int sckOpen = 1;

inline constexpr int sckAddressInUse = 10048;
inline constexpr int sckAddressNotAvailable = 10049;
inline constexpr int sckPermissionDenied = 10013;
inline constexpr int sckInvalidOp = 40020;

class Winsock : public Component, private EventSource {
public:
    Winsock(Form& owner, std::string name);
    explicit Winsock(const ElementKey& key);
    ~Winsock() override;
    const char* KindName() const noexcept override { return "Winsock"; }

    int LocalPort() const;
    void SetLocalPort(int port); // 0 ... 65535, else 380; 40020 while bound
    int Protocol() const;
    // Only the datagram protocol is served; TCP raises 40020 on Bind.
    void SetProtocol(int protocol);
    int State() const; // sckClosed or sckOpen

    // Binds LocalPort (or `localPort` when given, which then becomes LocalPort) on `localIP`
    // (dotted text; empty: every local address).
    void Bind(int localPort = -1, const std::string& localIP = "");
    void Close();

    // The datagram being delivered (empty outside DataArrival).
    void GetData(std::vector<std::uint8_t>& data) const;
    std::string RemoteHostIP() const;
    int RemotePort() const;
    // The sender in network byte order (0 outside DataArrival).
    std::uint32_t RemoteAddress() const { return from_.address; }

    std::function<void(std::int32_t bytesTotal)> DataArrival;

protected:
    void Reset() override;
    void CopyFrom(const Component& lowest) override;
    void OnFormUnloading() override;

private:
    bool Poll() override;
    bool Descriptors(std::vector<int>& fds) const override;

    int localPort_ = 0;
    int protocol_ = sckTCPProtocol;
    io::UdpSocket socket_;
    std::vector<std::uint8_t> buffer_;   // receive buffer, sized once at Bind
    std::vector<std::uint8_t> current_;  // the datagram in delivery
    io::Ipv4Endpoint from_;
};

} // namespace rt
