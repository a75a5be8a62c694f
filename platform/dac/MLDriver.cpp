/*
 * Implements the driver plug-in interface once, with the family as first argument, and binds it by
 * macro to the MLDriver and IDN namespaces. Calls take the world lock and are logged, then act on
 * the family's simulated devices. InitDevice has to open the devices before InitShow, Params, Draw
 * and HaltShow accept them, and a point rate above 0 has to be set by Params before Draw takes a
 * frame. The rate stays in the device's state, so it holds for later frames until the next Params.
 */
#include "platform/dac/MLDriver.h"

#include "platform/dac/Internal.h"

#include <algorithm>

namespace dac::detail {
namespace {

struct Entry : CallEntry {
    Family f;
    Entry(Family family, std::string_view fn, std::string args) : CallEntry(family, fn, std::move(args)), f(family) {}
    // Lookup by index also finds closed devices, so dev alone does not prove that a device is
    // open; that is why Open() tests it.
    Entry(Family family, std::string_view fn, int64_t device, std::string args)
        : CallEntry(family, fn, Address::Index, device, std::move(args)), f(family) {}
    bool Driver(int32_t driver) const { return driver == fam.config.driverNumber; }
    // The addressed device when the driver number is right and the devices are open.
    SimDevice *Open(int32_t driver) const { return Driver(driver) && dev && dev->state.open ? dev : nullptr; }
};

// Copies without a terminator and leaves the rest of the buffer untouched, so the caller has to
// clear it beforehand to find the end of a shorter text. Longer text is cut.
void PutBytes(std::string_view text, std::span<char> out) {
    std::copy_n(text.begin(), std::min(text.size(), out.size()), out.begin());
}

} // namespace

namespace ml {

int16_t DevicePresent(Family f) {
    Entry e(f, "MLDevicePresent", "");
    return e.fam.config.driverPresent ? 1 : 0;
}

int32_t Halt(Family f) {
    Entry e(f, "MLHalt", "");
    for (auto &d : e.fam.devices) {
        // Closed devices are skipped to keep their stop and close counts unchanged. For the others
        // StopDevice comes first because CloseDevice leaves the busy time alone, and a device
        // opened again would start out busy with an old frame.
        if (!d.state.open) continue;
        StopDevice(d);
        CloseDevice(d);
    }
    e.fam.sessionOpen = false;
    return 0;
}

int32_t GetName(Family f, std::span<char> name) {
    Entry e(f, "MLGetName", std::to_string(name.size()));
    std::string text = e.fam.config.driverName;
    if (text.empty()) text = f == Family::Idn ? "IDN" : "MLDriver";
    PutBytes(text, name);
    return 0;
}

int32_t RegisterDriver(Family f, std::span<char> name) {
    Entry e(f, "MLRegisterDriver", std::to_string(name.size()));
    PutBytes(e.fam.config.registerName, name);
    return e.fam.config.driverNumber;
}

int16_t InitDevice(Family f, int32_t driver) {
    Entry e(f, "MLInitDevice", Args({driver}));
    if (!e.Driver(driver) || !e.fam.config.driverPresent || !e.fam.config.initDeviceOk) return 0;
    // The index serves as handle here. Devices already open are left alone, so a second call does
    // not raise openCount, and a family without devices still answers 1.
    for (size_t i = 0; i < e.fam.devices.size(); ++i)
        if (!e.fam.devices[i].state.open) OpenDevice(e.fam.devices[i], static_cast<int32_t>(i));
    e.fam.sessionOpen = true;
    return 1;
}

int16_t NumDevices(Family f, int32_t driver) {
    Entry e(f, "MLNumDevices", Args({driver}));
    return e.Driver(driver) ? static_cast<int16_t>(e.fam.devices.size()) : 0;
}

int32_t ChannelFriendlyName(Family f, int16_t driver, int16_t channel, std::span<uint8_t> buffer,
                            int32_t bufferSize) {
    Entry e(f, "MLGetChannelFriendlyName", channel, Args({driver, channel, bufferSize}));
    CheckBuffer(f, "MLGetChannelFriendlyName", bufferSize, buffer.size());
    if (!e.Driver(driver) || !e.dev) return -1;
    const std::string &name = e.dev->config.name;
    const size_t size = static_cast<size_t>(bufferSize);
    const size_t n = std::min(name.size(), size);
    std::copy_n(name.begin(), n, buffer.begin());
    // A zero byte follows only when there is room: a name of 5 characters in a buffer of 8 gets
    // one at position 5, while in a buffer of 5 it gets none and the call still answers 0.
    if (n < size) buffer[n] = 0;
    return 0;
}

int32_t InitShow(Family f, int32_t driver, int32_t device) {
    Entry e(f, "MLInitShow", device, Args({driver, device}));
    SimDevice *d = e.Open(driver);
    if (!d) return -1;
    d->state.outputRunning = true;
    return 0;
}

int32_t Params(Family f, int32_t driver, int32_t device, std::span<const uint8_t> block) {
    Entry e(f, "MLParams", device, Args({driver, device}) + ", " + std::to_string(block.size()) + " bytes");
    // Has to come before the bytes of the block are read; a span shorter than 7 bytes throws
    // instead of answering -1.
    CheckBuffer(f, "MLParams", static_cast<int64_t>(kMLParamBlockSize), block.size());
    SimDevice *d = e.Open(driver);
    if (!d || block[0] != kMLParamBlockSize) return -1;
    // The bytes 0x30, 0x75, 0x00 give 0x007530, which is 30000 points per second. A rate of 0 is
    // accepted here, but Draw then answers -1.
    d->state.pointRate = block[2] | (block[3] << 8) | (block[4] << 16);
    return 0;
}

int32_t Draw(Family f, int32_t driver, int32_t device, std::span<const uint8_t> points, int32_t pointCount) {
    Entry e(f, "MLDraw", device, Args({driver, device, pointCount}));
    const int64_t bytes = int64_t{pointCount} * 15;
    CheckBuffer(f, "MLDraw", bytes, points.size());
    SimDevice *d = e.Open(driver);
    if (!d || d->state.pointRate <= 0) return -1;
    // Each frame counts as one pass: 600 points at 30000 per second keep the device busy for 20
    // ms. The span is cut to the checked size, so extra bytes behind the last point are not
    // recorded.
    RecordFrame(e.g.world, *d, points.first(static_cast<size_t>(bytes)), pointCount, d->state.pointRate, 0,
                PlayNs(pointCount, d->state.pointRate));
    return 0;
}

int32_t HaltShow(Family f, int32_t driver, int32_t device) {
    Entry e(f, "MLHaltShow", device, Args({driver, device}));
    SimDevice *d = e.Open(driver);
    if (!d) return -1;
    StopDevice(*d);
    return 0;
}

} // namespace ml
} // namespace dac::detail

// The two libraries: the same functions, each bound to its family.
#define DAC_ML_BIND(FAMILY)                                                                                  \
    int16_t MLDevicePresent() { return detail::ml::DevicePresent(FAMILY); }                                  \
    int32_t MLHalt() { return detail::ml::Halt(FAMILY); }                                                    \
    int32_t MLGetName(std::span<char> name) { return detail::ml::GetName(FAMILY, name); }                    \
    int32_t MLRegisterDriver(std::span<char> name) { return detail::ml::RegisterDriver(FAMILY, name); }      \
    int16_t MLInitDevice(int32_t driver) { return detail::ml::InitDevice(FAMILY, driver); }                  \
    int16_t MLNumDevices(int32_t driver) { return detail::ml::NumDevices(FAMILY, driver); }                  \
    int32_t MLGetChannelFriendlyName(int16_t driver, int16_t channel, std::span<uint8_t> buffer,             \
                                     int32_t bufferSize) {                                                   \
        return detail::ml::ChannelFriendlyName(FAMILY, driver, channel, buffer, bufferSize);                 \
    }                                                                                                        \
    int32_t MLInitShow(int32_t driver, int32_t device) {                                                     \
        return detail::ml::InitShow(FAMILY, driver, device);                                                 \
    }                                                                                                        \
    int32_t MLParams(int32_t driver, int32_t device, std::span<const uint8_t> block) {                       \
        return detail::ml::Params(FAMILY, driver, device, block);                                            \
    }                                                                                                        \
    int32_t MLDraw(int32_t driver, int32_t device, std::span<const uint8_t> points, int32_t pointCount) {    \
        return detail::ml::Draw(FAMILY, driver, device, points, pointCount);                                 \
    }                                                                                                        \
    int32_t MLHaltShow(int32_t driver, int32_t device) {                                                     \
        return detail::ml::HaltShow(FAMILY, driver, device);                                                 \
    }

namespace dac::mldriver {
// The functions are defined in the namespace where the macro is expanded, and detail:: and
// Family:: resolve through the enclosing dac. Both sets therefore share one implementation and
// differ only in the family passed.
DAC_ML_BIND(Family::MLDriver)
} // namespace dac::mldriver

namespace dac::idn {
DAC_ML_BIND(Family::Idn)
} // namespace dac::idn

#undef DAC_ML_BIND
