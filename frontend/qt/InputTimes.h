#pragma once
// When an input event happened, on the runtime's clock. The window system stamps its
// events with a clock of its own (milliseconds, 32 bits, wrapping): the smallest difference
// between the arrival time and the stamp seen so far is that clock's offset (an event taken
// at once), and an event's age is how much later than that it arrived. A click the user made
// while the program was busy is then known for the moment it was made, not the moment it was
// read.
#include <cstdint>
#include <optional>

namespace qtfe {

class InputTimes {
public:
    // The moment (ClockMs) an event stamped `stamp` and read at `nowMs` happened; nullopt for
    // a stamp of 0 (a synthesised event) or an age beyond kMaxAgeMs (a clock that jumped).
    std::optional<std::int64_t> HappenedAt(std::uint64_t stamp, std::int64_t nowMs);

    static constexpr std::uint32_t kMaxAgeMs = 60'000;

private:
    std::uint32_t offset_ = 0;
    bool known_ = false;
};

// The runtime's clock in milliseconds (the clock of HappenedAt's results): monotonic time in
// the programs, the virtual clock in tests.
std::int64_t ClockMs();

} // namespace qtfe
