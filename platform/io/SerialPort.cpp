/*
 * Drives a terminal device through one non-blocking descriptor and finds the nodes of USB devices
 * in sysfs. Open has to succeed before the other calls do anything useful, and it replaces a port
 * opened earlier. Write and Read share one loop that tries the transfer first and polls only when
 * nothing moved. Configure and ReadSettings translate in opposite directions between plain line
 * settings and termios flags, using the same speed table.
 */
#include "platform/io/SerialPort.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace io {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Never negative, because poll takes a negative time-out as waiting for ever. Fractions are cut
// off, so 0.9 ms left counts as 0.
int Remaining_Ms(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// Reading a word drops the newline that ends a sysfs attribute. A file that cannot be read gives
// an empty string.
std::string First_Word(const fs::path& file) {
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word;
}

// Hexadecimal ids match in either case, "0abc" with "0ABC", but leading zeros count: "abc" is
// another id. The casts matter because tolower is undefined for negative char values.
bool Same_Id(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Moves `length` bytes with `step` (one read or write from byte `done` on the non-blocking
// port), waiting for `events` while the port has no room or no data, until all are moved, the
// total time has passed or an error comes. The bytes moved, or -1 for an error before any.
template <class Step>
long Transfer_Bytes(int fd, size_t length, int total_ms, short events, Step step) {
    if (fd < 0) return -1;
    // Fixed once, so several partial transfers share one total instead of each starting a new
    // wait.
    const auto deadline = Clock::now() + std::chrono::milliseconds(total_ms);
    size_t done = 0;
    while (done < length) {
        // Tried before the clock is looked at, so a time-out of 0 still moves what the port can
        // take or give at once.
        const ssize_t n = step(done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        // Bytes already moved win over the error: a failure after 10 of 64 bytes returns 10.
        // EAGAIN and EINTR just lead to another wait.
        if (n < 0 && errno != EAGAIN && errno != EINTR) return done ? static_cast<long>(done) : -1;
        const int wait = Remaining_Ms(deadline);
        if (wait == 0) break;
        // The result of poll is not needed, since the next step finds out by itself whether the
        // port is ready.
        pollfd p{fd, events, 0};
        ::poll(&p, 1, wait);
    }
    return static_cast<long>(done);
}

struct BaudEntry {
    long baud;
    speed_t code;
};
constexpr BaudEntry kBaudTable[] = {{50, B50},         {75, B75},         {110, B110},       {134, B134},
                                    {150, B150},       {200, B200},       {300, B300},       {600, B600},
                                    {1200, B1200},     {1800, B1800},     {2400, B2400},     {4800, B4800},
                                    {9600, B9600},     {19200, B19200},   {38400, B38400},   {57600, B57600},
                                    {115200, B115200}, {230400, B230400}, {460800, B460800}, {921600, B921600}};

} // namespace

bool SerialPort::KnownSpeed(long baud) {
    for (const BaudEntry& e : kBaudTable)
        if (e.baud == baud) return true;
    return false;
}

// All values are checked before the terminal is touched, so a refusal leaves the old settings in
// place.
bool SerialPort::Configure(const LineSettings& settings) {
    if (fd_ < 0) return false;
    const BaudEntry* entry = nullptr;
    for (const BaudEntry& e : kBaudTable)
        if (e.baud == settings.baud) entry = &e;
    if (!entry || settings.dataBits < 5 || settings.dataBits > 8 || (settings.stopBits != 1 && settings.stopBits != 2))
        return false;
    tcflag_t parity = 0;
    switch (settings.parity) {
    case 'N': break;
    case 'E': parity = PARENB; break;
    case 'O': parity = PARENB | PARODD; break;
    // CMSPAR makes the parity bit constant: 1 (mark) with PARODD, 0 (space) without it.
    case 'M': parity = PARENB | PARODD | CMSPAR; break;
    case 'S': parity = PARENB | CMSPAR; break;
    default: return false;
    }
    termios t{};
    if (::tcgetattr(fd_, &t) != 0) return false;
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    // The size is a field of several bits, so the old value must be cleared first; OR-ing CS5 over
    // CS8 would leave CS8.
    t.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB);
    // The index is in range thanks to the check above: 5 gives CS5, 8 gives kSizes[3], CS8.
    t.c_cflag |= kSizes[settings.dataBits - 5] | parity | (settings.stopBits == 2 ? CSTOPB : 0);
    cfsetispeed(&t, entry->code);
    cfsetospeed(&t, entry->code);
    return ::tcsetattr(fd_, TCSANOW, &t) == 0;
}

std::optional<SerialPort::LineSettings> SerialPort::ReadSettings() const {
    termios t{};
    if (fd_ < 0 || ::tcgetattr(fd_, &t) != 0) return std::nullopt;
    LineSettings out;
    // Stays 0 when the terminal runs at a speed outside the table.
    out.baud = 0;
    const speed_t code = cfgetospeed(&t);
    for (const BaudEntry& e : kBaudTable)
        if (e.code == code) out.baud = e.baud;
    switch (t.c_cflag & CSIZE) {
    case CS5: out.dataBits = 5; break;
    case CS6: out.dataBits = 6; break;
    case CS7: out.dataBits = 7; break;
    default: out.dataBits = 8; break;
    }
    out.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    // PARENB decides first; without it the other parity flags mean nothing.
    if (!(t.c_cflag & PARENB))
        out.parity = 'N';
    else if (t.c_cflag & CMSPAR)
        out.parity = (t.c_cflag & PARODD) ? 'M' : 'S';
    else
        out.parity = (t.c_cflag & PARODD) ? 'O' : 'E';
    return out;
}

SerialPort::~SerialPort() { Close(); }

bool SerialPort::Open(const std::string& path) {
    Close();
    // O_NOCTTY keeps the device from becoming the process's controlling terminal. O_NONBLOCK is
    // what Transfer_Bytes relies on to keep its time limit.
    fd_ = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return false;
    termios t{};
    // No sharing: a second open of the port by another process fails while we hold it.
    if (!::isatty(fd_) || ::ioctl(fd_, TIOCEXCL) != 0 || ::tcgetattr(fd_, &t) != 0) {
        Close();
        return false;
    }
    // The current settings again, in binary form: no echo, no line editing, no translation.
    const speed_t in = cfgetispeed(&t), out = cfgetospeed(&t);
    // This also selects 8 data bits without parity, so a caller who wants other values has to call
    // Configure after Open.
    cfmakeraw(&t);
    cfsetispeed(&t, in);
    cfsetospeed(&t, out);
    // Ignore the modem control lines and enable the receiver.
    t.c_cflag |= CLOCAL | CREAD;
    if (::tcsetattr(fd_, TCSANOW, &t) != 0) {
        Close();
        return false;
    }
    ::tcflush(fd_, TCIOFLUSH);
    return true;
}

void SerialPort::Close() {
    // The exclusive mark belongs to the terminal, not to the descriptor, so it is lifted before
    // closing; otherwise it could outlast us while someone else holds the terminal open.
    if (fd_ >= 0) {
        ::ioctl(fd_, TIOCNXCL);
        ::close(fd_);
    }
    fd_ = -1;
}

void SerialPort::SetTimeouts(int read_total_ms, int write_total_ms) {
    // Negative values become 0, which means no waiting.
    read_ms_ = std::max(0, read_total_ms);
    write_ms_ = std::max(0, write_total_ms);
}

long SerialPort::Write(const uint8_t* data, size_t length) {
    return Transfer_Bytes(fd_, length, write_ms_, POLLOUT, [&](size_t done) { return ::write(fd_, data + done, length - done); });
}

long SerialPort::Read(uint8_t* data, size_t length) {
    return Transfer_Bytes(fd_, length, read_ms_, POLLIN, [&](size_t done) { return ::read(fd_, data + done, length - done); });
}

long SerialPort::Waiting() const {
    if (fd_ < 0) return 0;
    int n = 0;
    if (::ioctl(fd_, FIONREAD, &n) != 0 || n < 0) return 0;
    return n;
}

std::vector<std::string> FindUsbSerialNodes(const std::string& sysfs_devices, const std::string& vendor,
                                            const std::string& product) {
    std::vector<std::string> nodes;
    std::error_code ec;
    // With an error code, a missing folder gives an empty list instead of an exception.
    for (const fs::directory_entry& device : fs::directory_iterator(sysfs_devices, ec)) {
        const fs::path dir = device.path();
        // Entries without id files, such as interfaces, read as empty words and do not match a
        // real id.
        if (!Same_Id(First_Word(dir / "idVendor"), vendor) || !Same_Id(First_Word(dir / "idProduct"), product)) continue;
        // The device's interfaces ("1-2:1.0", …) each hold a tty folder naming their node.
        std::error_code inner;
        for (const fs::directory_entry& iface : fs::directory_iterator(dir, inner)) {
            std::error_code tty_ec;
            if (!fs::is_directory(iface.path() / "tty", tty_ec)) continue;
            for (const fs::directory_entry& node : fs::directory_iterator(iface.path() / "tty", tty_ec)) {
                const std::string name = node.path().filename().string();
                // Other tty kinds, such as ttyUSB0, are left out.
                if (name.rfind("ttyACM", 0) == 0 && name.find('/') == std::string::npos) nodes.push_back(name);
            }
        }
    }
    // Sorted as text, so "ttyACM10" comes before "ttyACM2". The sort also brings duplicates
    // together, which unique needs.
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    return nodes;
}

} // namespace io
