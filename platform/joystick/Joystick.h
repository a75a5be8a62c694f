#pragma once
// Game controllers: joystick 1 as the multimedia joystick record describes it, six axes
// (X, Y, Z, R, U, V) in 0 … 65535 with 32767 at rest, and 32 button bits (button n is bit n).
//
//   joystick::Record r;                 // keep it between polls
//   joystick::Read(1, r);               // r changes only when the controller answered
//
// The source behind Read is the Linux joystick node (LinuxJoystickSource), or what a test
// installs (TestJoystickSource). Only joystick 1 exists; other numbers report nothing.
#include <array>
#include <cstdint>

namespace joystick {

inline constexpr int kAxes = 6;
enum Axis { X = 0, Y = 1, Z = 2, R = 3, U = 4, V = 5 };

struct Record {
    std::array<uint32_t, kAxes> axes{};  // X, Y, Z, R, U, V
    uint32_t buttons = 0;                // bit n: button n held
    bool operator==(const Record&) const = default;
};

// Where the controller's state comes from. Poll brings `record` up to date and answers true,
// or answers false and leaves it as it was (no controller, or it went away).
class Source {
public:
    virtual ~Source() = default;
    virtual bool Poll(Record& record) = 0;
};

// Fills `record` for joystick `number` (1 only); false, and the record untouched, when no
// controller answers. Window thread only.
bool Read(int number, Record& record);

// Installs a source (nullptr: the Linux joystick node again); the caller keeps it alive while
// installed.
void SetSource(Source* source);

// A test's controller: answers what was set, or nothing while absent.
class TestJoystickSource : public Source {
public:
    bool Poll(Record& record) override {
        ++polls;
        if (!present) return false;
        record = state;
        return true;
    }
    bool present = true;
    Record state;
    int polls = 0;
};

} // namespace joystick
