#include "platform/joystick/Joystick.h"

#include "platform/joystick/LinuxJoystick.h"


namespace joystick {

namespace {

Source* installed = nullptr;

Source& CurrentJoystickSource() {
    if (installed) return *installed;
    // Opened on the first poll, kept for the program's life.
    static LinuxJoystickSource node;
    return node;
}

} // namespace

bool Read(int number, Record& record) {
    if (number != 1) return false;
    return CurrentJoystickSource().Poll(record);
}

void SetSource(Source* source) { installed = source; }

} // namespace joystick
