#pragma once
// The serial-port control a form holds: a port number, opening and closing, the count of
// received characters waiting and reading them, and OnComm raised from DoEvents when
// characters arrived. Port n names a device node through a table: /dev/ttyS<n - 1> until
// SetCommPortDevice maps it elsewhere (a USB adapter, a pseudo-terminal in tests). In test
// mode an unmapped port has no node at all, so no test ever opens a real device; the programs
// also take a mapping from the environment variable COMPORT_DEVICE_<n>.
#include "platform/forms/EventLoop.h"
#include "platform/io/SerialPort.h"

#include <functional>
#include <string>

namespace rt {

// The language's error numbers of the control.
inline constexpr int kCommErrPortOpen = 8005;      // setting the port number while open
inline constexpr int kCommErrInvalidPort = 8002;   // the port's node does not exist or fails
inline constexpr int kCommErrPortClosed = 8018;    // sending on a closed port
inline constexpr int comInputModeText = 0;
inline constexpr int comInputModeBinary = 1;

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
    // Up to InputLen characters waiting (0: all of them); empty while closed or when none wait.
    std::string Input();
    // Sends the bytes as they are (Windows-1252 text); error 8018 while closed.
    void Output(const std::string& bytes);

    // "speed,parity,data,stop" ("19200,N,8,1"); error 380 when malformed or not a speed the
    // terminal knows. Applied to the terminal at once while open, otherwise when it opens.
    const std::string& Settings() const noexcept { return settings_; }
    void SetSettings(const std::string& settings);
    // What the open terminal holds, read back ("" while closed).
    std::string TerminalSettings() const;
    int InputMode() const noexcept { return inputMode_; }
    void SetInputMode(int mode);
    int InputLen() const noexcept { return inputLen_; }
    void SetInputLen(int n);
    // Receive event threshold: OnComm fires while at least this many characters wait; 0 turns
    // the event off. 1 by default, so a port that never sets it keeps its receive event.
    int RThreshold() const noexcept { return rThreshold_; }
    void SetRThreshold(int n);
    // Kept for the program to read back; no send events are raised.
    int SThreshold() const noexcept { return sThreshold_; }
    void SetSThreshold(int n);
    // Kept for the program to read back (the terminal's own buffer holds what arrives);
    // error 8005 while open, as the size cannot change then.
    int InBufferSize() const noexcept { return inBufferSize_; }
    void SetInBufferSize(int n);

    // Receive event: raised from DoEvents while RThreshold characters wait. It is not entered
    // again while its handler runs (the handler's own waits run DoEvents): what arrives
    // meanwhile the handler reads, and a rest it leaves raises the next event.
    std::function<void()> OnComm;

    bool Poll() override;
    bool Descriptors(std::vector<int>& fds) const override;

private:
    void ApplySettings();

    int port_ = 1;
    io::SerialPort serial_;
    std::string settings_ = "9600,N,8,1";
    int inputMode_ = comInputModeText;
    int inputLen_ = 0;
    int rThreshold_ = 1;
    int sThreshold_ = 0;
    int inBufferSize_ = 1024;
    bool inHandler_ = false;
};

// Test support: called after every Output with the port that sent, so a simulated peer in
// the same process can take the bytes before the program's clock moves on. Empty: none.
void SetCommOutputHook(std::function<void(CommPort&)> hook);

} // namespace rt
