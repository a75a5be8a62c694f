/*
 * Answers the calls of two driver libraries from simulated devices with one shared implementation
 * that takes the family as a parameter. Each call builds an Entry first, which holds the
 * simulation lock until the function returns, so checks and state changes happen as one step.
 * GetCardNum must run before status, frame or stop calls, which answer -1 on a device that is not
 * open; the two name calls work on closed devices too.
 */
#include "platform/dac/EzAudDac.h"

#include "platform/dac/Internal.h"

#include <algorithm>

namespace dac::detail {
namespace {

struct Entry : CallEntry {
    Entry(Family f, std::string_view fn, std::string args) : CallEntry(f, fn, std::move(args)) {}
    Entry(Family f, std::string_view fn, int32_t card, std::string args)
        : CallEntry(f, fn, Address::Index, card, std::move(args)) {}
    // Folds an unknown card and a closed one into the same nullptr, so callers need a single test
    // for both.
    SimDevice *Open() const { return dev && dev->state.open ? dev : nullptr; }
};

} // namespace

namespace ezaud {

int32_t GetCardNum(Family f) {
    Entry e(f, "EzAudDacGetCardNum", "");
    // Devices already open are skipped, so a repeated call does not reopen them. The index doubles
    // as the handle.
    for (size_t i = 0; i < e.fam.devices.size(); ++i)
        if (!e.fam.devices[i].state.open) OpenDevice(e.fam.devices[i], static_cast<int32_t>(i));
    e.fam.sessionOpen = true;
    return static_cast<int32_t>(e.fam.devices.size());
}

int16_t GetStatus(Family f, int32_t card) {
    Entry e(f, "EzAudDacGetStatus", card, Args({card}));
    SimDevice *d = e.Open();
    if (!d) return -1;
    // A device that never reports ready has a nonzero wait each time, so it stays at 0 here.
    return BusyNs(*d) == 0 ? 1 : 0;
}

int16_t WriteFrame(Family f, int32_t card, std::span<const uint8_t> points, int32_t byteCount,
                   int32_t pointsPerSecond) {
    Entry e(f, "EzAudDacWriteFrame", card, Args({card, byteCount, pointsPerSecond}));
    // Comes before the device test: a length beyond the span raises error 5 even for a closed
    // card, while a length that fits but is no multiple of 16 answers -1.
    CheckBuffer(f, "EzAudDacWriteFrame", byteCount, points.size());
    SimDevice *d = e.Open();
    if (!d || byteCount % 16 != 0 || pointsPerSecond <= 0) return -1;
    const int32_t count = byteCount / 16;
    // 480 bytes give 30 points, which at 30000 points per second play for 1 ms. A busy device is
    // not refused here; pacing is left to RecordFrame.
    RecordFrame(e.g.world, *d, points.first(static_cast<size_t>(byteCount)), count, pointsPerSecond, 0,
                PlayNs(count, pointsPerSecond));
    return 1;
}

int16_t Stop(Family f, int32_t card) {
    Entry e(f, "EzAudDacStop", card, Args({card}));
    SimDevice *d = e.Open();
    if (!d) return -1;
    // The device stays open, so frames can follow without another GetCardNum.
    StopDevice(*d);
    return 1;
}

int32_t Close(Family f) {
    Entry e(f, "EzAudDacClose", "");
    for (auto &d : e.fam.devices) {
        if (!d.state.open) continue;
        StopDevice(d);
        CloseDevice(d);
    }
    e.fam.sessionOpen = false;
    return 1;
}

} // namespace ezaud
} // namespace dac::detail

#define DAC_EZAUD_BIND(FAMILY)                                                                               \
    int32_t EzAudDacGetCardNum() { return detail::ezaud::GetCardNum(FAMILY); }                               \
    int16_t EzAudDacGetStatus(int32_t card) { return detail::ezaud::GetStatus(FAMILY, card); }               \
    int16_t EzAudDacWriteFrame(int32_t card, std::span<const uint8_t> points, int32_t byteCount,             \
                               int32_t pointsPerSecond) {                                                    \
        return detail::ezaud::WriteFrame(FAMILY, card, points, byteCount, pointsPerSecond);                  \
    }                                                                                                        \
    int16_t EzAudDacStop(int32_t card) { return detail::ezaud::Stop(FAMILY, card); }                         \
    int32_t EzAudDacClose() { return detail::ezaud::Close(FAMILY); }

namespace dac::ezauddac {
DAC_EZAUD_BIND(Family::EzAudDac)
} // namespace dac::ezauddac

namespace dac::helios {

DAC_EZAUD_BIND(Family::Helios)

using namespace dac::detail;

int16_t GetName(int32_t card, std::span<uint8_t> name) {
    Entry e(Family::Helios, "GetName", card, Args({card}));
    CheckBuffer(Family::Helios, "GetName", static_cast<int64_t>(kHeliosNameSize), name.size());
    if (!e.dev || e.dev->config.nameStore == sim::NameStore::ReadError) return 0;
    const auto &stored = e.dev->store;
    // The store may hold fewer than 32 bytes, so the copy is bounded by its size as well.
    std::copy_n(stored.begin(), std::min(stored.size(), kHeliosNameSize), name.begin());
    return 1;
}

int16_t SetName(int32_t card, std::span<const uint8_t> name) {
    // The log text is built before the size check, so it is cut to the span's real length; a short
    // buffer is logged and then raises error 5.
    Entry e(Family::Helios, "SetName", card,
            std::to_string(card) + ", \"" +
                Printable(std::string_view(reinterpret_cast<const char *>(name.data()),
                                           std::min(name.size(), kHeliosNameSize))) +
                "\"");
    CheckBuffer(Family::Helios, "SetName", static_cast<int64_t>(kHeliosNameSize), name.size());
    if (!e.dev || e.dev->config.nameStore == sim::NameStore::ReadError) return 0;
    e.dev->store.assign(name.begin(), name.begin() + kHeliosNameSize);
    return 1;
}

} // namespace dac::helios

#undef DAC_EZAUD_BIND
