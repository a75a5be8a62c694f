/*
 * Answers the jmlaser.dll calls from simulated devices instead of hardware. A call takes the world
 * lock, finds the family, logs itself and, when it carries a handle, looks up the open device;
 * then it answers a value or an error code. A caller opens the library, finds a device by its list
 * entry, opens it to get a handle and passes that handle to the later calls. Frames and sent DMX
 * bytes end up in the device's state, where the simulation's query functions can read them.
 */
#include "platform/dac/JmLaser.h"

#include "platform/dac/Internal.h"

#include <algorithm>

namespace dac::jmlaser {

using namespace dac::detail;

namespace {

constexpr Family kF = Family::JmLaser;
constexpr int32_t kUniverseSize = 512;

// The lock lives as long as this object, so a function body runs as one step against other
// threads. With the handle constructor dev is null for a closed or unknown device, and since
// jmLaserCloseDll closes every device, the handle calls can test dev alone and skip Open().
struct Entry : CallEntry {
    Entry(std::string_view fn, std::string args) : CallEntry(kF, fn, std::move(args)) {}
    Entry(std::string_view fn, int32_t handle, std::string args)
        : CallEntry(kF, fn, Address::Handle, handle, std::move(args)) {}
    bool Open() const { return fam.sessionOpen; }
};

std::string Quoted(std::string_view text) { return "\"" + Printable(text) + "\""; }

// The list entry of a device is its serial, compared exactly and whether or not the device is
// open. With equal serials the first device wins, so the later one cannot be reached by entry.
SimDevice *ByEntry(FamilySim &fam, std::string_view entry) {
    for (auto &d : fam.devices)
        if (d.config.serial == entry) return &d;
    return nullptr;
}

// Copies text and a terminator into buffer[0 .. bufferSize); cut when it does not fit.
int32_t PutText(std::string_view text, std::span<char> buffer) {
    // Without this the size minus one below would wrap around and the terminator would be written
    // outside the buffer.
    if (buffer.empty()) return kErrBufferTooSmall;
    // The text ABCDE in a buffer of 4 gives n = 3, stores ABC and a zero byte and answers
    // kErrBufferTooSmall; a buffer of 6 is the smallest that answers 0.
    const size_t n = std::min(text.size(), buffer.size() - 1);
    std::copy_n(text.begin(), n, buffer.begin());
    buffer[n] = '\0';
    return text.size() < buffer.size() ? 0 : kErrBufferTooSmall;
}

// The 2-byte-character answer: each character followed by a zero byte, then a zero
// terminator, cut to the buffer without any further terminator.
int32_t PutWide(std::string_view text, std::span<char> buffer) {
    std::string wide;
    for (char c : text) {
        wide += c;
        wide += '\0';
    }
    // Two bytes make the terminator as wide as a character. For the name AB the full answer is 6
    // bytes, so a buffer of 3, the size that jmLaserGetFriendlyNameLength reports, receives A, 0,
    // B and no terminator.
    wide.append(2, '\0');
    std::copy_n(wide.begin(), std::min(wide.size(), buffer.size()), buffer.begin());
    return 0;
}

const std::vector<std::string> *Universes(const SimDevice &d, int32_t direction) {
    if (direction == 0) return &d.config.outUniverses;
    if (direction == 1) return &d.config.inUniverses;
    return nullptr;
}

const std::string *UniverseName(const SimDevice &d, int32_t direction, int32_t universe) {
    const auto *list = Universes(d, direction);
    if (!list || universe < 0 || universe >= static_cast<int32_t>(list->size())) return nullptr;
    return &(*list)[static_cast<size_t>(universe)];
}

// The sum is made in 64 bits so that a large offset plus count cannot wrap to a small number.
// Offset 500 with count 12 passes at exactly 512; count 13 fails.
bool ChannelRange(int32_t offset, int32_t count) {
    return offset >= 0 && count >= 0 && int64_t{offset} + count <= kUniverseSize;
}

} // namespace

int32_t jmLaserOpenDll() {
    Entry e("jmLaserOpenDll", "");
    e.fam.sessionOpen = true;
    return e.fam.config.version ? e.fam.config.version : DefaultVersion(kF);
}

int32_t jmLaserCloseDll() {
    Entry e("jmLaserCloseDll", "");
    if (!e.Open()) return kErrNotOpen;
    for (auto &d : e.fam.devices)
        if (d.state.open) CloseDevice(d);
    e.fam.sessionOpen = false;
    return 0;
}

int32_t jmLaserEnumerateDevices() {
    Entry e("jmLaserEnumerateDevices", "");
    if (!e.Open()) return kErrNotOpen;
    if (e.fam.config.enumerateResult) return *e.fam.config.enumerateResult;
    return static_cast<int32_t>(e.fam.devices.size());
}

int32_t jmLaserGetDeviceListLength() {
    Entry e("jmLaserGetDeviceListLength", "");
    if (!e.Open()) return kErrNotOpen;
    if (e.fam.config.listLength) return *e.fam.config.listLength;
    return static_cast<int32_t>(e.fam.devices.size());
}

int32_t jmLaserGetDeviceListEntryLength(int32_t index) {
    Entry e("jmLaserGetDeviceListEntryLength", Args({index}));
    if (!e.Open()) return kErrNotOpen;
    const SimDevice *d = ByIndex(e.fam, index);
    return d ? static_cast<int32_t>(d->config.serial.size()) + 1 : kErrInvalid;
}

int32_t jmLaserGetDeviceListEntry(int32_t index, std::span<char> buffer, int32_t bufferSize) {
    Entry e("jmLaserGetDeviceListEntry", Args({index, bufferSize}));
    // CheckBuffer throws when bufferSize is negative or larger than the span, which makes the call
    // to first() below valid. It comes before the session check, so a bad size throws even when
    // the library is closed.
    CheckBuffer(kF, "jmLaserGetDeviceListEntry", bufferSize, buffer.size());
    if (!e.Open()) return kErrNotOpen;
    const SimDevice *d = ByIndex(e.fam, index);
    if (!d) return kErrInvalid;
    return PutText(d->config.serial, buffer.first(static_cast<size_t>(bufferSize)));
}

int32_t jmLaserGetFriendlyNameLength(std::string_view entry) {
    Entry e("jmLaserGetFriendlyNameLength", Quoted(entry));
    if (!e.Open()) return kErrNotOpen;
    const SimDevice *d = ByEntry(e.fam, entry);
    return d ? static_cast<int32_t>(d->config.name.size()) + 1 : kErrInvalid;
}

int32_t jmLaserGetFriendlyName(std::string_view entry, std::span<char> buffer, int32_t bufferSize) {
    Entry e("jmLaserGetFriendlyName", Quoted(entry) + ", " + std::to_string(bufferSize));
    CheckBuffer(kF, "jmLaserGetFriendlyName", bufferSize, buffer.size());
    if (!e.Open()) return kErrNotOpen;
    const SimDevice *d = ByEntry(e.fam, entry);
    if (!d) return kErrInvalid;
    const auto out = buffer.first(static_cast<size_t>(bufferSize));
    return d->config.wideName ? PutWide(d->config.name, out) : PutText(d->config.name, out);
}

int32_t jmLaserGetDeviceFamilyNameLength(std::string_view entry) {
    Entry e("jmLaserGetDeviceFamilyNameLength", Quoted(entry));
    if (!e.Open()) return kErrNotOpen;
    const SimDevice *d = ByEntry(e.fam, entry);
    return d ? static_cast<int32_t>(d->config.familyName.size()) + 1 : kErrInvalid;
}

int32_t jmLaserGetDeviceFamilyName(std::string_view entry, std::span<char> buffer, int32_t bufferSize) {
    Entry e("jmLaserGetDeviceFamilyName", Quoted(entry) + ", " + std::to_string(bufferSize));
    CheckBuffer(kF, "jmLaserGetDeviceFamilyName", bufferSize, buffer.size());
    if (!e.Open()) return kErrNotOpen;
    const SimDevice *d = ByEntry(e.fam, entry);
    if (!d) return kErrInvalid;
    return PutText(d->config.familyName, buffer.first(static_cast<size_t>(bufferSize)));
}

int32_t jmLaserOpenDevice(std::string_view entry) {
    // The lookup goes by entry and not by handle, so the steps of an entry object are done by
    // hand. The log is written before the checks, so that a refused open shows up too, with index
    // -1 when the entry is unknown.
    Guard g;
    FamilySim &fam = Enter(g.world, kF, "jmLaserOpenDevice");
    SimDevice *d = ByEntry(fam, entry);
    Log(g.world, kF, IndexOf(fam, d), "jmLaserOpenDevice", Quoted(entry));
    if (!fam.sessionOpen) return kErrNotOpen;
    if (!d) return kErrInvalid;
    if (d->config.openFails) return kErrOpenFailed;
    // Opening an open device again answers its existing handle. A new opening takes the next
    // number, so until the family is configured anew a handle from before a close does not reach
    // the device reopened later.
    if (!d->state.open) OpenDevice(*d, fam.nextHandle++);
    return d->state.handle;
}

int32_t jmLaserCloseDevice(int32_t handle) {
    Entry e("jmLaserCloseDevice", handle, Args({handle}));
    if (!e.dev) return kErrInvalid;
    CloseDevice(*e.dev);
    return 0;
}

int32_t jmLaserSetFriendlyName(int32_t handle, std::string_view name) {
    Entry e("jmLaserSetFriendlyName", handle, std::to_string(handle) + ", " + Quoted(name));
    if (!e.dev) return kErrInvalid;
    // Changes the running device only: the serial, and with it the entry used for lookups, stays
    // the same, while later name calls answer the new text and length.
    e.dev->config.name = std::string(name);
    return 0;
}

int32_t jmLaserGetNumColorChannels(int32_t handle) {
    Entry e("jmLaserGetNumColorChannels", handle, Args({handle}));
    return e.dev ? e.dev->config.colorChannels : kErrInvalid;
}

int32_t jmLaserSetNumUsedColorChannels(int32_t handle, int32_t channels) {
    Entry e("jmLaserSetNumUsedColorChannels", handle, Args({handle, channels}));
    if (!e.dev || channels < 1 || channels > e.dev->config.colorChannels) return kErrInvalid;
    return 0;
}

int32_t jmLaserGetMinSpeed(int32_t handle) {
    Entry e("jmLaserGetMinSpeed", handle, Args({handle}));
    return e.dev ? e.dev->config.minSpeed : kErrInvalid;
}

int32_t jmLaserGetMaxSpeed(int32_t handle) {
    Entry e("jmLaserGetMaxSpeed", handle, Args({handle}));
    return e.dev ? e.dev->config.maxSpeed : kErrInvalid;
}

int32_t jmLaserGetSpeedStep(int32_t handle) {
    Entry e("jmLaserGetSpeedStep", handle, Args({handle}));
    return e.dev ? e.dev->config.speedStep : kErrInvalid;
}

int32_t jmLaserGetMaxFrameSize(int32_t handle) {
    Entry e("jmLaserGetMaxFrameSize", handle, Args({handle}));
    return e.dev ? e.dev->config.maxFrameSize : kErrInvalid;
}

int32_t jmLaserGetNumUniverses(int32_t handle, int32_t direction) {
    Entry e("jmLaserGetNumUniverses", handle, Args({handle, direction}));
    const auto *list = e.dev ? Universes(*e.dev, direction) : nullptr;
    return list ? static_cast<int32_t>(list->size()) : kErrInvalid;
}

int32_t jmLaserGetUniverseNameLength(int32_t handle, int32_t direction, int32_t universe) {
    Entry e("jmLaserGetUniverseNameLength", handle, Args({handle, direction, universe}));
    const std::string *name = e.dev ? UniverseName(*e.dev, direction, universe) : nullptr;
    return name ? static_cast<int32_t>(name->size()) + 1 : kErrInvalid;
}

int32_t jmLaserGetUniverseName(int32_t handle, int32_t direction, int32_t universe, std::span<char> buffer,
                               int32_t bufferSize) {
    Entry e("jmLaserGetUniverseName", handle, Args({handle, direction, universe, bufferSize}));
    CheckBuffer(kF, "jmLaserGetUniverseName", bufferSize, buffer.size());
    const std::string *name = e.dev ? UniverseName(*e.dev, direction, universe) : nullptr;
    if (!name) return kErrInvalid;
    return PutText(*name, buffer.first(static_cast<size_t>(bufferSize)));
}

int32_t jmLaserStartOutput(int32_t handle) {
    Entry e("jmLaserStartOutput", handle, Args({handle}));
    if (!e.dev) return kErrInvalid;
    e.dev->state.outputRunning = true;
    return 0;
}

int32_t jmLaserStopOutput(int32_t handle) {
    Entry e("jmLaserStopOutput", handle, Args({handle}));
    if (!e.dev) return kErrInvalid;
    StopDevice(*e.dev);
    return 0;
}

int32_t jmLaserIsDeviceReady(int32_t handle) {
    Entry e("jmLaserIsDeviceReady", handle, Args({handle}));
    if (!e.dev) return kErrInvalid;
    // BusyNs is the play time still left of the frames written so far, so the device turns ready
    // by the clock alone, without a further call.
    return BusyNs(*e.dev) == 0 ? 1 : 0;
}

int32_t jmLaserWriteFrame(int32_t handle, std::span<const uint8_t> points, int32_t pointCount,
                          int32_t pointsPerSecond, int32_t repetitions) {
    Entry e("jmLaserWriteFrame", handle, Args({handle, pointCount, pointsPerSecond, repetitions}));
    const int64_t bytes = int64_t{pointCount} * 24;
    CheckBuffer(kF, "jmLaserWriteFrame", bytes, points.size());
    if (!e.dev || pointsPerSecond <= 0 || repetitions < 0) return kErrInvalid;
    // Repetitions 0 repeat until the next frame: one pass counts as its play time.
    const int64_t play = PlayNs(int64_t{pointCount} * std::max(1, repetitions), pointsPerSecond);
    // At 25000 points per second, 500 points with 2 repetitions count as 1000 points and a play
    // time of 40,000,000 ns, which is 40 ms.
    RecordFrame(e.g.world, *e.dev, points.first(static_cast<size_t>(bytes)), pointCount, pointsPerSecond,
                repetitions, play);
    return 0;
}

int32_t EasyLaseWriteTTL(int32_t handle, int32_t value) {
    Entry e("EasyLaseWriteTTL", handle, Args({handle, value}));
    if (!e.dev) return kErrInvalid;
    e.dev->state.ttl = value;
    ++e.dev->state.ttlWrites;
    return 0;
}

int32_t jmLaserUniverseWrite(int32_t handle, int32_t direction, int32_t universe, int32_t offset,
                             int32_t count, std::span<const uint8_t> data) {
    Entry e("jmLaserUniverseWrite", handle, Args({handle, direction, universe, offset, count}));
    CheckBuffer(kF, "jmLaserUniverseWrite", count, data.size());
    if (!e.dev || direction != 0 || !UniverseName(*e.dev, 0, universe) || !ChannelRange(offset, count))
        return kErrInvalid;
    // Writes collect in one buffer per universe that only grows: a first write of 3 channels at
    // offset 10 makes it 13 bytes long with zeros in front, and a later write at offset 0 changes
    // just its own channels.
    auto &staged = e.dev->dmxStaged[universe];
    if (staged.size() < static_cast<size_t>(offset + count))
        staged.resize(static_cast<size_t>(offset + count), 0);
    std::copy_n(data.begin(), count, staged.begin() + offset);
    return 0;
}

int32_t jmLaserUniverseRead(int32_t handle, int32_t direction, int32_t universe, int32_t offset,
                            int32_t count, std::span<uint8_t> data) {
    Entry e("jmLaserUniverseRead", handle, Args({handle, direction, universe, offset, count}));
    CheckBuffer(kF, "jmLaserUniverseRead", count, data.size());
    if (!e.dev || direction != 1 || !UniverseName(*e.dev, 1, universe) || !ChannelRange(offset, count))
        return kErrInvalid;
    // ReadDmxInput counts channels from 1, hence the added 1: offset 0 reads channel 1. Channels
    // beyond the latched data, or a universe that was not latched, read as 0.
    ReadDmxInput(e.dev->dmxInLatched, universe, static_cast<size_t>(offset) + 1,
                 data.first(static_cast<size_t>(count)));
    return 0;
}

int32_t jmLaserUniverseUpdate(int32_t handle, int32_t direction, int32_t universe) {
    Entry e("jmLaserUniverseUpdate", handle, Args({handle, direction, universe}));
    if (!e.dev || !UniverseName(*e.dev, direction, universe)) return kErrInvalid;
    if (direction == 0) {
        // The staged buffer is kept after sending, so a further update sends the same values again
        // and later writes build on them. Without an earlier write nothing is sent and the call
        // still answers 0.
        const auto it = e.dev->dmxStaged.find(universe);
        if (it != e.dev->dmxStaged.end()) RecordDmx(*e.dev, universe, it->second);
    } else {
        // Reads see this copy and not the live input, so values stay the same between two updates.
        // With no input for the universe the old copy is dropped, which makes reads answer zeros.
        const auto it = e.dev->state.dmxIn.find(universe);
        if (it != e.dev->state.dmxIn.end())
            e.dev->dmxInLatched[universe] = it->second;
        else
            e.dev->dmxInLatched.erase(universe);
    }
    return 0;
}

} // namespace dac::jmlaser
