/*
 * Dates input events on the runtime's clock; a call may lower the offset that later calls measure
 * against.
 */
#include "frontend/qt/InputTimes.h"

#include "platform/win/Clock.h"

namespace qtfe {

std::optional<std::int64_t> InputTimes::HappenedAt(std::uint64_t stamp, std::int64_t nowMs) {
    if (stamp == 0) return std::nullopt;
    // Both clocks modulo 2^32: the difference survives the stamp's wrap.
    const std::uint32_t d = static_cast<std::uint32_t>(nowMs) - static_cast<std::uint32_t>(stamp);
    if (!known_ || static_cast<std::int32_t>(d - offset_) < 0) {
        offset_ = d;
        known_ = true;
    }
    // With offset 1000, stamp 5000 read at 6200 gives d 1200, age 200 and the moment 6000.
    const std::uint32_t age = d - offset_;
    if (age > kMaxAgeMs) return std::nullopt;
    return nowMs - age;
}

std::int64_t ClockMs() { return win::CurrentClock().NowNs() / 1'000'000; }

} // namespace qtfe
