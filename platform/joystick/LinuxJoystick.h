#pragma once
// Joystick 1 from the Linux joystick interface: the node /dev/input/js0, or the path in
// KORVANDALE_JOYSTICK. Each poll drains the events waiting on the node (8-byte records: time
// 32 bits, value signed 16 bits, type, number; type bit 0x80 marks the state the driver
// reports on opening) into the state it keeps: an axis value v becomes v + 32767, axis n is
// X, Y, Z, R, U, V in that order (axes beyond six are ignored), button n sets or clears bit
// n (buttons beyond 31 are ignored). The node is opened when first polled and again after it
// went away; while it is missing the poll answers false.
#include "platform/joystick/Joystick.h"

#include <string>

namespace joystick {

class LinuxJoystickSource : public Source {
public:
    // The node from the environment, else /dev/input/js0.
    LinuxJoystickSource();
    explicit LinuxJoystickSource(std::string path);
    ~LinuxJoystickSource() override;
    LinuxJoystickSource(const LinuxJoystickSource&) = delete;
    LinuxJoystickSource& operator=(const LinuxJoystickSource&) = delete;

    bool Poll(Record& record) override;
    const std::string& Path() const { return path_; }

private:
    bool Open();
    void Close();
    // One record as the driver writes it; false for a record that is not an axis or button.
    void Apply(const unsigned char* event);

    std::string path_;
    int fd_ = -1;
    Record state_;
};

// The node's path: KORVANDALE_JOYSTICK when set and not empty, else /dev/input/js0.
std::string DefaultJoystickPath();

} // namespace joystick
