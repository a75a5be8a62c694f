#include "platform/forms/CommPort.h"

#include "platform/vb/VbError.h"

#include <map>
#include <sys/stat.h>

namespace rt {
namespace {

std::map<int, std::string>& CommPortTabelle() {
    static std::map<int, std::string> t;
    return t;
}

} // namespace

void SetCommPortDevice(int port, const std::string& path) {
    if (path.empty())
        CommPortTabelle().erase(port);
    else
        CommPortTabelle()[port] = path;
}

std::string CommPortDevice(int port) {
    const auto it = CommPortTabelle().find(port);
    if (it != CommPortTabelle().end()) return it->second;
    return "/dev/ttyS" + std::to_string(port - 1);
}

CommPort::~CommPort() {
    if (serial_.IsOpen()) RemoveEventSource(*this);
}

void CommPort::SetCommPort(int port) {
    if (port < 1 || port > 16) vb::Raise(380);
    if (serial_.IsOpen()) vb::Raise(kCommErrPortOpen);
    port_ = port;
}

void CommPort::SetPortOpen(bool on) {
    if (on == serial_.IsOpen()) return;
    if (!on) {
        RemoveEventSource(*this);
        serial_.Close();
        return;
    }
    if (!serial_.Open(CommPortDevice(port_))) vb::Raise(kCommErrInvalidPort);
    serial_.SetTimeouts(0, 1000);
    AddEventSource(*this);
}

long CommPort::InBufferCount() const { return serial_.Waiting(); }

std::string CommPort::Input() {
    const long n = serial_.Waiting();
    if (n <= 0) return {};
    std::string text(static_cast<std::size_t>(n), '\0');
    const long gelesen = serial_.Read(reinterpret_cast<uint8_t*>(text.data()), text.size());
    text.resize(gelesen > 0 ? static_cast<std::size_t>(gelesen) : 0);
    return text;
}

bool CommPort::Poll() {
    if (!serial_.IsOpen() || serial_.Waiting() <= 0 || !OnComm) return false;
    OnComm();
    return true;
}

bool CommPort::Descriptors(std::vector<int>& fds) const {
    // Without a handler nothing consumes the input: the loop must not wake on it.
    if (!serial_.IsOpen() || !OnComm) return false;
    fds.push_back(serial_.Descriptor());
    return true;
}

} // namespace rt
