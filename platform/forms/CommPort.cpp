/*
 * Connects a serial line to a form's event loop. Settings text is parsed into line parameters, a
 * port number is resolved to a device node, and an opened port registers itself as an event
 * source. The loop then asks Descriptors what to wait on and Poll whether OnComm is due, and the
 * handler takes the bytes through Input. The table of mapped nodes and the output hook are shared
 * by the whole process, not held by one port. Registration comes last on opening and is undone
 * first on closing, so the loop does not poll a closed port.
 */
#include "platform/forms/CommPort.h"

#include "platform/vb/VbError.h"

#include "platform/forms/Runtime.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>
#include <map>
#include <sys/stat.h>

namespace rt {
namespace {

// A function-local static is built on first use, so a mapping made during another file's static
// initialisation already finds the table.
std::map<int, std::string>& CommPortTabelle() {
    static std::map<int, std::string> t;
    return t;
}

std::function<void(CommPort&)>& CommOutputHook() {
    static std::function<void(CommPort&)> hook;
    return hook;
}

// "19200,N,8,1" into its four parts; nullopt when any part is malformed.
std::optional<io::SerialPort::LineSettings> ParseCommSettings(const std::string& text) {
    // One empty part stands ready for the text before the first comma. "19200,N,8,1" gives four
    // parts, while a trailing comma adds an empty fifth and the text is refused.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else if (c != ' ')
            parts.back() += c;
    }
    if (parts.size() != 4) return std::nullopt;
    auto number = [](const std::string& s) -> long {
        // Only digits pass, so a sign is refused too, and the limit of seven digits keeps stol
        // from throwing. The -1 then fails the range checks below.
        if (s.empty() || s.size() > 7 || s.find_first_not_of("0123456789") != std::string::npos) return -1;
        return std::stol(s);
    };
    io::SerialPort::LineSettings out;
    out.baud = number(parts[0]);
    if (parts[1].size() != 1) return std::nullopt;
    // The cast to unsigned char is needed because toupper is undefined for negative char values; a
    // lower-case "n" is accepted as "N".
    out.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(parts[1][0])));
    const long data = number(parts[2]);
    const long stop = number(parts[3]);
    if (out.baud <= 0 || data < 5 || data > 8 || (stop != 1 && stop != 2)) return std::nullopt;
    if (std::string("NEOMS").find(out.parity) == std::string::npos) return std::nullopt;
    out.dataBits = static_cast<int>(data);
    out.stopBits = static_cast<int>(stop);
    return out;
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
    // A mapping wins over everything else, test mode included.
    if (it != CommPortTabelle().end()) return it->second;
    // Tests never reach a real device: only what they mapped exists.
    if (TestMode()) return {};
    // A variable set to empty text counts as unset. Without one, port 1 becomes /dev/ttyS0 and
    // port 3 /dev/ttyS2.
    if (const char* env = std::getenv(("COMPORT_DEVICE_" + std::to_string(port)).c_str()); env && *env) return env;
    return "/dev/ttyS" + std::to_string(port - 1);
}

void SetCommOutputHook(std::function<void(CommPort&)> hook) { CommOutputHook() = std::move(hook); }

CommPort::~CommPort() {
    // An open port is a registered one; it must leave the loop before the object it refers to is
    // gone.
    if (serial_.IsOpen()) RemoveEventSource(*this);
}

void CommPort::SetCommPort(int port) {
    if (port < 1 || port > 16) vb::Raise(380);
    if (serial_.IsOpen()) vb::Raise(kCommErrPortOpen);
    port_ = port;
}

void CommPort::SetPortOpen(bool on) {
    // Asking for the state the port already has ends here, so the source is never added or removed
    // twice.
    if (on == serial_.IsOpen()) return;
    if (!on) {
        RemoveEventSource(*this);
        serial_.Close();
        return;
    }
    // The node is looked up at each opening, so a changed mapping does not touch a port already
    // open. An empty node, as for an unmapped port in test mode, fails like a device that does not
    // open.
    const std::string node = CommPortDevice(port_);
    if (node.empty() || !serial_.Open(node)) vb::Raise(kCommErrInvalidPort);
    serial_.SetTimeouts(0, 1000);
    // Must follow Open, since ApplySettings does nothing on a closed port.
    ApplySettings();
    AddEventSource(*this);
}

void CommPort::ApplySettings() {
    if (!serial_.IsOpen()) return;
    const auto parsed = ParseCommSettings(settings_);
    if (parsed) serial_.Configure(*parsed);
}

void CommPort::SetSettings(const std::string& settings) {
    const auto parsed = ParseCommSettings(settings);
    // A speed the terminal does not know is refused here, not silently at the next open.
    if (!parsed || !io::SerialPort::KnownSpeed(parsed->baud)) vb::Raise(380);
    // The terminal is configured before the text is stored, so a refusal leaves Settings at its
    // old value.
    if (serial_.IsOpen() && !serial_.Configure(*parsed)) vb::Raise(380);
    settings_ = settings;
}

std::string CommPort::TerminalSettings() const {
    const auto s = serial_.ReadSettings();
    if (!s) return {};
    // The sum starts from a std::string, so the parity char is appended as a letter, in the same
    // form SetSettings takes.
    return std::to_string(s->baud) + "," + s->parity + "," + std::to_string(s->dataBits) + "," +
           std::to_string(s->stopBits);
}

void CommPort::SetInputMode(int mode) {
    if (mode != comInputModeText && mode != comInputModeBinary) vb::Raise(380);
    inputMode_ = mode;
}

void CommPort::SetInputLen(int n) {
    if (n < 0) vb::Raise(380);
    inputLen_ = n;
}

void CommPort::SetRThreshold(int n) {
    if (n < 0) vb::Raise(380);
    rThreshold_ = n;
}

void CommPort::SetSThreshold(int n) {
    if (n < 0) vb::Raise(380);
    sThreshold_ = n;
}

void CommPort::SetInBufferSize(int n) {
    if (n <= 0) vb::Raise(380);
    if (serial_.IsOpen()) vb::Raise(kCommErrPortOpen);
    inBufferSize_ = n;
}

void CommPort::Output(const std::string& bytes) {
    if (!serial_.IsOpen()) vb::Raise(kCommErrPortClosed);
    if (!bytes.empty() && serial_.Write(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()) < 0)
        vb::Raise(kCommErrInvalidPort);
    // Runs after the write succeeded, and also for empty text, which skips the write.
    if (CommOutputHook()) CommOutputHook()(*this);
}

long CommPort::InBufferCount() const { return serial_.Waiting(); }

std::string CommPort::Input() {
    long n = serial_.Waiting();
    if (n <= 0) return {};
    // With 10 characters waiting and InputLen 4, this call takes 4 and leaves 6 for the next.
    if (inputLen_ > 0 && n > inputLen_) n = inputLen_;
    std::string text(static_cast<std::size_t>(n), '\0');
    const long gelesen = serial_.Read(reinterpret_cast<uint8_t*>(text.data()), text.size());
    // Read may deliver fewer bytes than were counted, or fail; cutting the text to what arrived
    // keeps the zero filling away from the caller.
    text.resize(gelesen > 0 ? static_cast<std::size_t>(gelesen) : 0);
    return text;
}

bool CommPort::Poll() {
    if (!serial_.IsOpen() || !OnComm || inHandler_ || rThreshold_ <= 0 || serial_.Waiting() < rThreshold_) return false;
    inHandler_ = true;
    // The destructor clears the flag even when the handler raises an error; otherwise the port
    // would raise no further event.
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{inHandler_};
    OnComm();
    return true;
}

bool CommPort::Descriptors(std::vector<int>& fds) const {
    // Without a handler (or while it runs, or with the event off) nothing consumes the input
    // here: the loop must not wake on it.
    if (!serial_.IsOpen() || !OnComm || inHandler_ || rThreshold_ <= 0) return true;
    // Fewer than the threshold wait: the descriptor stays readable without an event, so the
    // loop looks every millisecond instead of waking at once forever.
    if (serial_.Waiting() > 0 && serial_.Waiting() < rThreshold_) return false;
    // Reached with nothing waiting or with the threshold met. For a threshold of 10, 4 waiting
    // characters return false above, while 0 or 10 put the descriptor on the list.
    fds.push_back(serial_.Descriptor());
    return true;
}

} // namespace rt
