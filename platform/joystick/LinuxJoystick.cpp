#include "platform/joystick/LinuxJoystick.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace joystick {

namespace {

constexpr std::size_t kEventSize = 8;
constexpr unsigned char kEventButton = 0x01, kEventAxis = 0x02, kEventInit = 0x80;

} // namespace

std::string DefaultJoystickPath() {
    const char* env = std::getenv("KORVANDALE_JOYSTICK");
    return env && *env ? std::string(env) : std::string("/dev/input/js0");
}

LinuxJoystickSource::LinuxJoystickSource() : path_(DefaultJoystickPath()) {}
LinuxJoystickSource::LinuxJoystickSource(std::string path) : path_(std::move(path)) {}
LinuxJoystickSource::~LinuxJoystickSource() { Close(); }

bool LinuxJoystickSource::Open() {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) return false;
    // A node opened anew reports its whole state again (init events).
    state_ = Record{};
    return true;
}

void LinuxJoystickSource::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void LinuxJoystickSource::Apply(const unsigned char* e) {
    // time (4 bytes), value (signed 16 bits), type, number; in the machine's byte order.
    int16_t value;
    std::memcpy(&value, e + 4, sizeof value);
    const unsigned char type = e[6] & static_cast<unsigned char>(~kEventInit);
    const unsigned number = e[7];
    if (type == kEventAxis) {
        if (number >= static_cast<unsigned>(kAxes)) return;
        // -32768 would fall below the record's range: held at 0.
        const int32_t v = value + 32767;
        state_.axes[number] = static_cast<uint32_t>(v < 0 ? 0 : v);
    } else if (type == kEventButton) {
        if (number > 31) return;
        const uint32_t bit = uint32_t{1} << number;
        state_.buttons = value ? (state_.buttons | bit) : (state_.buttons & ~bit);
    }
}

bool LinuxJoystickSource::Poll(Record& record) {
    if (fd_ < 0 && !Open()) return false;
    unsigned char buffer[kEventSize * 64];
    for (;;) {
        const ssize_t got = ::read(fd_, buffer, sizeof buffer);
        if (got > 0) {
            // The driver writes whole records; a stray tail is dropped rather than misread.
            const std::size_t whole = static_cast<std::size_t>(got) / kEventSize;
            for (std::size_t i = 0; i < whole; ++i) Apply(buffer + i * kEventSize);
            continue;
        }
        if (got == 0) break;  // nothing written yet (a pipe without a writer)
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) break;
        // The controller went away: report nothing until it is back.
        Close();
        return false;
    }
    record = state_;
    return true;
}

} // namespace joystick
