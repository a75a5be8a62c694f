#pragma once
// The serial-port control a form holds: a port number, opening and closing, the count of
// received characters waiting and reading them, and OnComm raised from DoEvents when
// characters arrived. Port n names a device node through a table: /dev/ttyS<n - 1> until
// SetCommPortDevice maps it elsewhere (a USB adapter, a pseudo-terminal in tests).
#include "platform/forms/EventLoop.h"
#include "platform/io/SerialPort.h"

#include <functional>
#include <string>

namespace rt {

// The language's error numbers of the control.
inline constexpr int kCommErrPortOpen = 8005;      // setting the port number while open
inline constexpr int kCommErrInvalidPort = 8002;   // the port's node does not exist or fails

// The device node of port n (1 … 16); an empty path removes the mapping.
void SetCommPortDevice(int port, const std::string& path);
std::string CommPortDevice(int port);

class CommPort : public EventSource {
public:
    CommPort() = default;
    ~CommPort() override;
    CommPort(const CommPort&) = delete;
    CommPort& operator=(const CommPort&) = delete;

    int CommPortNumber() const noexcept { return port_; }
    // 1 … 16 (error 380 otherwise, 8005 while open).
    void SetCommPort(int port);
    bool PortOpen() const noexcept { return serial_.IsOpen(); }
    // Opening a port whose node is missing or cannot be opened raises 8002; closing a closed
    // port does nothing.
    void SetPortOpen(bool on);
    // Characters received and not read yet (0 while closed).
    long InBufferCount() const;
    // Every character waiting (empty while closed or when nothing waits).
    std::string Input();

    // Receive event: raised from DoEvents while characters wait. The handler reads them;
    // characters it leaves raise it again at the next DoEvents.
    std::function<void()> OnComm;

    bool Poll() override;
    bool Descriptors(std::vector<int>& fds) const override;

private:
    int port_ = 1;
    io::SerialPort serial_;
};

} // namespace rt
