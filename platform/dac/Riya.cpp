/*
 * Simulates a DAC library whose devices are opened and closed all together and then addressed by
 * index. RiSetShowCadr turns the point period into a rate and a play time and records the frame;
 * the TTL and stop calls change the same device state. Calls for a device that is not open answer
 * -1.
 */
#include "platform/dac/Riya.h"

#include "platform/dac/Internal.h"

namespace dac::riya {

using namespace dac::detail;

namespace {

constexpr Family kF = Family::Riya;
constexpr int64_t kPeriodUnitNs = 30;

struct Entry : CallEntry {
    Entry(std::string_view fn, std::string args) : CallEntry(kF, fn, std::move(args)) {}
    // Only an open device counts as named (the log still names the one asked for).
    Entry(std::string_view fn, uint8_t device, std::string args)
        : CallEntry(kF, fn, Address::Index, device, std::move(args)) {
        if (dev && !dev->state.open) dev = nullptr;
    }
};

} // namespace

int32_t RiOpenDevices() {
    Entry e("RiOpenDevices", "");
    for (size_t i = 0; i < e.fam.devices.size(); ++i)
        if (!e.fam.devices[i].state.open) OpenDevice(e.fam.devices[i], static_cast<int32_t>(i));
    e.fam.sessionOpen = true;
    return static_cast<int32_t>(e.fam.devices.size());
}

int32_t RiCloseDevices() {
    Entry e("RiCloseDevices", "");
    for (auto &d : e.fam.devices) {
        if (!d.state.open) continue;
        StopDevice(d);
        CloseDevice(d);
    }
    e.fam.sessionOpen = false;
    return 0;
}

int32_t RiSetShowCadr(uint8_t device, std::span<const uint8_t> points, int32_t pointCount, int32_t period30ns,
                      int32_t flags) {
    Entry e("RiSetShowCadr", device, Args({device, pointCount, period30ns, flags}));
    const int64_t bytes = int64_t{pointCount} * 8;
    CheckBuffer(kF, "RiSetShowCadr", bytes, points.size());
    if (!e.dev || period30ns <= 0) return -1;
    const int64_t periodNs = int64_t{period30ns} * kPeriodUnitNs;
    // Adding half the period rounds to the nearest rate. A period of 1111 units is 33330 ns and
    // gives 30003 points per second. The play time uses the period itself and not the rounded
    // rate, so 300 points last 9,999,000 ns. The check for a period above 0 has to stay ahead of
    // this division.
    const auto rate = static_cast<int32_t>((1'000'000'000 + periodNs / 2) / periodNs);
    RecordFrame(e.g.world, *e.dev, points.first(static_cast<size_t>(bytes)), pointCount, rate, flags,
                pointCount * periodNs);
    return 0;
}

int32_t RiSetTTL(uint8_t device, int16_t value) {
    Entry e("RiSetTTL", device, Args({device, value}));
    if (!e.dev) return -1;
    e.dev->state.ttl = value;
    ++e.dev->state.ttlWrites;
    return 0;
}

int32_t RiStopShow(uint8_t device) {
    Entry e("RiStopShow", device, Args({device}));
    if (!e.dev) return -1;
    StopDevice(*e.dev);
    return 0;
}

} // namespace dac::riya
