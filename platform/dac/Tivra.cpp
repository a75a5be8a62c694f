/*
 * Answers the Tivra driver calls from simulated devices. Each function first builds an Entry,
 * which finds the addressed device, then checks buffer sizes where it takes buffers, then the
 * device, then the argument values, and only after that touches state or store. Opening takes a
 * device number from 1 and hands out the handle that the later calls pass. Refusals come back as
 * error codes, or as -1 from the open call.
 */
#include "platform/dac/Tivra.h"

#include "platform/dac/Internal.h"

#include <algorithm>

namespace dac::tivra {

using namespace dac::detail;

namespace {

constexpr Family kF = Family::Tivra;
constexpr int32_t kDmxMax = 513; // start code and 512 channels
constexpr int32_t kFirmware = 0x0103;

// The common prologue: lock, library and entry check, log; the addressed open device.
struct Entry : CallEntry {
    Entry(std::string_view fn, std::string args) : CallEntry(kF, fn, std::move(args)) {}
    Entry(std::string_view fn, int32_t handle, std::string args)
        : CallEntry(kF, fn, Address::Handle, handle, std::move(args)) {}
    // Calls that name a device by its number (from 1).
    static Entry Numbered(std::string_view fn, int32_t deviceNumber, std::string args) {
        // The int64_t operand selects the private index constructor; an int32_t would pick the
        // handle one. Widening before the subtraction also keeps the lowest int32_t from
        // overflowing. Number 1 becomes index 0.
        return Entry(fn, int64_t{deviceNumber} - 1, std::move(args));
    }

private:
    Entry(std::string_view fn, int64_t index, std::string args)
        : CallEntry(kF, fn, Address::Index, index, std::move(args)) {}
};

bool StoreFails(const SimDevice &d) { return d.config.nameStore == sim::NameStore::ReadError; }

bool StoreRange(int32_t address, int32_t length) {
    // The sum is taken in 64 bits so that a large address plus length cannot wrap. A range ending
    // exactly at kStoreSize passes.
    return address >= 0 && length >= 0 && int64_t{address} + length <= kStoreSize;
}

} // namespace

int32_t Tivra_GetApiVersion() {
    Entry e("Tivra_GetApiVersion", "");
    return e.fam.config.version ? e.fam.config.version : DefaultVersion(kF);
}

int16_t Tivra_GetPhysicalDevices() {
    Entry e("Tivra_GetPhysicalDevices", "");
    return static_cast<int16_t>(e.fam.devices.size());
}

int32_t Tivra_OpenDevice(int32_t deviceNumber, int32_t mode) {
    Entry e = Entry::Numbered("Tivra_OpenDevice", deviceNumber, Args({deviceNumber, mode}));
    SimDevice *d = e.dev;
    // The scripted failure is tested before the open state, so it also refuses a device that is
    // already open.
    if (!d || d->config.openFails) return -1;
    // Opening an open device returns its existing handle and uses up no new number.
    if (!d->state.open) OpenDevice(*d, e.fam.nextHandle++);
    return d->state.handle;
}

int32_t Tivra_CloseDevice(int32_t handle) {
    Entry c("Tivra_CloseDevice", handle, Args({handle}));
    if (!c.dev) return kErrDeviceHandle;
    CloseDevice(*c.dev);
    return 0;
}

int32_t Tivra_GetDeviceInfo(int32_t deviceNumber, int32_t infoKind, std::span<uint8_t> info, int32_t infoSize,
                            std::span<uint8_t> serial, int32_t serialSize) {
    Entry e = Entry::Numbered("Tivra_GetDeviceInfo", deviceNumber,
                              Args({deviceNumber, infoKind, infoSize, serialSize}));
    SimDevice *d = e.dev;
    CheckBuffer(kF, "Tivra_GetDeviceInfo", infoSize, info.size());
    CheckBuffer(kF, "Tivra_GetDeviceInfo", serialSize, serial.size());
    if (!d) return kErrDeviceNumber;
    if (infoKind != 1) return kErrPointer;
    // Low byte first: 0x0103 gives 3, 1, 0, 0. A smaller infoSize gets only the leading bytes;
    // bytes past the fourth stay untouched.
    for (int32_t i = 0; i < std::min(infoSize, 4); ++i)
        info[static_cast<size_t>(i)] = static_cast<uint8_t>(kFirmware >> (8 * i));
    std::string text = d->config.serial;
    // Pads a short serial with blanks and cuts a long one, so the copy below always has nine
    // characters to read. No closing zero is written.
    text.resize(9, ' ');
    std::copy_n(text.begin(), std::min(serialSize, 9), serial.begin());
    return 0;
}

int32_t Tivra_Read_E2P(int32_t handle, std::span<uint8_t> buffer, int32_t address, int32_t length) {
    Entry c("Tivra_Read_E2P", handle, Args({handle, address, length}));
    CheckBuffer(kF, "Tivra_Read_E2P", length, buffer.size());
    if (!c.dev) return kErrDeviceHandle;
    if (!StoreRange(address, length)) return kErrPointer;
    if (StoreFails(*c.dev)) return kErrStoreNotAck;
    std::copy_n(c.dev->store.begin() + address, length, buffer.begin());
    return 0;
}

int32_t Tivra_Write_E2P(int32_t handle, std::span<const uint8_t> buffer, int32_t address, int32_t length) {
    Entry c("Tivra_Write_E2P", handle, Args({handle, address, length}));
    CheckBuffer(kF, "Tivra_Write_E2P", length, buffer.size());
    if (!c.dev) return kErrDeviceHandle;
    if (!StoreRange(address, length)) return kErrPointer;
    // The ReadError setting fails writes too, and the store stays unchanged.
    if (StoreFails(*c.dev)) return kErrStoreNotAck;
    std::copy_n(buffer.begin(), length, c.dev->store.begin() + address);
    return 0;
}

int32_t Tivra_WaitForBuffer(int32_t handle, int32_t timeoutMs, int32_t &waitMs, int32_t &ready) {
    Entry c("Tivra_WaitForBuffer", handle, Args({handle, timeoutMs}));
    if (!c.dev) {
        waitMs = 0;
        ready = 0;
        return kErrDeviceHandle;
    }
    WaitWhileBusy(*c.dev, timeoutMs);
    // Read after the wait, so waitMs reports the time still left, not the time spent waiting.
    const int64_t busy = BusyNs(*c.dev);
    // Rounds up, so 1 ns left reports 1 ms instead of a 0 that would contradict ready; 2,000,001
    // ns reports 3.
    waitMs = static_cast<int32_t>((busy + 999'999) / 1'000'000);
    ready = busy == 0 ? 1 : 0;
    return 0;
}

int32_t Tivra_SendFrame(int32_t handle, std::span<const uint8_t> points, int32_t pointCount,
                        int32_t pointsPerSecond, int32_t flags, int32_t reserved) {
    Entry c("Tivra_SendFrame", handle, Args({handle, pointCount, pointsPerSecond, flags, reserved}));
    // A point record takes 18 bytes, so 300 points need 5400. The product is 64-bit because
    // 200,000,000 points would overflow 32 bits.
    const int64_t bytes = int64_t{pointCount} * 18;
    CheckBuffer(kF, "Tivra_SendFrame", bytes, points.size());
    if (!c.dev) return kErrDeviceHandle;
    // Must precede the play time, which is derived from the rate: 300 points at 30000 per second
    // last 10 ms.
    if (pointsPerSecond <= 0) return kErrPointer;
    RecordFrame(c.g.world, *c.dev, points.first(static_cast<size_t>(bytes)), pointCount, pointsPerSecond,
                flags, PlayNs(pointCount, pointsPerSecond));
    return 0;
}

int32_t Tivra_StopFrame(int32_t handle) {
    Entry c("Tivra_StopFrame", handle, Args({handle}));
    if (!c.dev) return kErrDeviceHandle;
    StopDevice(*c.dev);
    return 0;
}

int32_t Tivra_SetTTL(int32_t handle, int32_t value) {
    Entry c("Tivra_SetTTL", handle, Args({handle, value}));
    if (!c.dev) return kErrDeviceHandle;
    c.dev->state.ttl = value;
    ++c.dev->state.ttlWrites;
    return 0;
}

int32_t Tivra_SetDmxMode(int32_t handle, int32_t outputChannels, int32_t inputChannels) {
    Entry c("Tivra_SetDmxMode", handle, Args({handle, outputChannels, inputChannels}));
    if (!c.dev) return kErrDeviceHandle;
    // Both counts exclude the start code, hence 512 here and kDmxMax in the transfers. Checking
    // both before storing either keeps the earlier mode intact on refusal.
    if (outputChannels < 0 || outputChannels > 512 || inputChannels < 0 || inputChannels > 512)
        return kErrPointer;
    c.dev->state.dmxMode[0] = outputChannels;
    c.dev->state.dmxMode[1] = inputChannels;
    return 0;
}

int32_t Tivra_SendDmx(int32_t handle, std::span<const uint8_t> data, int32_t length) {
    Entry c("Tivra_SendDmx", handle, Args({handle, length}));
    CheckBuffer(kF, "Tivra_SendDmx", length, data.size());
    if (!c.dev) return kErrDeviceHandle;
    if (length > kDmxMax) return kErrPointer;
    RecordDmx(*c.dev, 0, data.first(static_cast<size_t>(length)));
    return 0;
}

int32_t Tivra_ReceiveDmx(int32_t handle, std::span<uint8_t> data, int32_t length) {
    Entry c("Tivra_ReceiveDmx", handle, Args({handle, length}));
    CheckBuffer(kF, "Tivra_ReceiveDmx", length, data.size());
    if (!c.dev) return kErrDeviceHandle;
    if (length > kDmxMax) return kErrPointer;
    // With length 0 there is no start code byte to write, and length - 1 would wrap to a huge
    // size.
    if (length > 0) {
        data[0] = 0;
        // Channel 1 lands in data[1], behind the zero start code; a length of 513 asks for 512
        // channels.
        ReadDmxInput(c.dev->state.dmxIn, 0, 1, data.subspan(1, static_cast<size_t>(length) - 1));
    }
    return 0;
}

} // namespace dac::tivra
