/*
 * Serves the ZF_ calls of the network interface library by passing them to one exchangeable
 * backend, the simulated devices when no other is installed. A call is first checked and logged by
 * Front, then its buffers are checked and cut to the sizes passed, and only then does the backend
 * see them. The installed backend sits in an atomic pointer; the handles it gave out sit in a map
 * under a mutex. Opening adds to that map, sending DMX updates it, and the safety stop walks it.
 * Devices can be enumerated or opened only after initialisation has opened the simulated session.
 */
#include "platform/dac/Zellforn.h"

#include "platform/dac/Internal.h"
#include "platform/diag/DebugLog.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace dac::zf {

using namespace dac::detail;

namespace {

constexpr Family kF = Family::Zellforn;
constexpr uint32_t kHardwareVersion = 3;

// Reads little-endian, so bytes E9 03 00 00 give 1001. The top byte is widened before the shift
// because a uint8_t promotes to int, where a value from 0x80 up would run into the sign bit. The
// caller must make sure that four bytes exist at the offset.
uint32_t Get32(std::span<const uint8_t> b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t{b[at + 3]} << 24);
}
void Put32(std::span<uint8_t> b, size_t at, uint32_t v) {
    for (size_t i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The documentation address range 192.0.2.x: plainly not a real interface.
uint32_t Address(size_t index) {
    // Index 0 becomes 192.0.2.1. The last byte is cut to eight bits, so addresses differ only for
    // indexes that differ in their low byte.
    const uint8_t ip[4] = {192, 0, 2, static_cast<uint8_t>(index + 1)};
    uint32_t v;
    // Copying the bytes keeps network order in memory, so the value can be copied into a record
    // and compared with one read back without swapping.
    std::memcpy(&v, ip, 4);
    return v;
}

// The length is bounded by the 32 bytes of the field, so a name that fills it without a zero byte
// does not read into what follows.
std::string NameAt(std::span<const uint8_t> record) {
    const char *p = reinterpret_cast<const char *>(record.data() + 36);
    return std::string(p, strnlen(p, 32));
}

// Upper and lower case differ. A leading star is tested first, so "*B" asks for names ending in B,
// while in "*B*" the second star is an ordinary character of the ending.
bool NameMatches(const std::string &pattern, const std::string &name) {
    if (pattern.empty() || pattern == "*") return true;
    if (pattern.front() == '*') {
        const std::string tail = pattern.substr(1);
        return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    }
    if (pattern.back() == '*') return name.rfind(pattern.substr(0, pattern.size() - 1), 0) == 0;
    return name == pattern;
}

// A record must agree with every field the filter sets; zero words and an empty name are skipped,
// so an all-zero filter matches each device.
bool FilterMatches(std::span<const uint8_t> filter, std::span<const uint8_t> record) {
    for (size_t at : {size_t{0}, size_t{8}, size_t{12}, size_t{16}, size_t{20}, size_t{24}}) {
        const uint32_t want = Get32(filter, at);
        if (want != 0 && want != Get32(record, at)) return false;
    }
    // Zero already means "any" here, so the filter carries the wanted value plus one: 1 asks for
    // records with 0 in this field, 2 for records with 1.
    const uint32_t available = Get32(filter, 4);
    if (available != 0 && available != Get32(record, 4) + 1) return false;
    return NameMatches(NameAt(filter), NameAt(record));
}

void FillRecord(std::span<uint8_t> r, const SimDevice &d, size_t index) {
    // Enumerate reuses one record buffer for all devices, so clearing it removes the rest of a
    // longer previous name and leaves the unset fields zero.
    std::fill(r.begin(), r.end(), uint8_t{0});
    Put32(r, 0, d.config.number);
    Put32(r, 4, 1);
    const uint32_t ip = Address(index);
    std::memcpy(r.data() + 8, &ip, 4);
    Put32(r, 12, d.config.number);
    Put32(r, 16, 0x5A000000u + static_cast<uint32_t>(index));
    Put32(r, 24, kHardwareVersion);
    Put32(r, 28, static_cast<uint32_t>(DefaultVersion(kF)));
    // At most 31 bytes are copied, which leaves the last byte of the name field zero as
    // terminator.
    std::copy_n(d.config.name.begin(), std::min<size_t>(d.config.name.size(), 31), r.begin() + 36);
}

// The simulated devices as the network driver would serve them.
class SimBackend final : public Backend {
public:
    int16_t Init() override {
        Guard g;
        FamilySim &fam = Fam(g.world, kF);
        if (fam.sessionOpen) return 1;
        // A configured failure leaves the session closed, so enumeration and open keep answering 0
        // afterwards.
        if (fam.config.initResult != 0) return fam.config.initResult;
        fam.sessionOpen = true;
        return 0;
    }
    int16_t ApiVersion() override {
        Guard g;
        const auto &c = Fam(g.world, kF).config;
        // A configured version of 0 counts as not set and gives the family's default.
        return static_cast<int16_t>(c.version ? c.version : DefaultVersion(kF));
    }
    int32_t Enumerate(std::span<uint8_t> records, std::span<const uint8_t> filters) override {
        Guard g;
        FamilySim &fam = Fam(g.world, kF);
        if (!fam.sessionOpen) return 0;
        // The span is already cut to the caller's count, so its size alone gives the limit: 4096
        // bytes hold 16 records.
        const size_t max = records.size() / kRecordSize;
        size_t written = 0;
        std::array<uint8_t, kRecordSize> r{};
        for (size_t i = 0; i < fam.devices.size() && written < max; ++i) {
            FillRecord(r, fam.devices[i], i);
            // Several filters are alternatives: without any, each device is kept, otherwise one
            // match is enough and ends the inner loop.
            bool keep = filters.empty();
            for (size_t k = 0; !keep && k < filters.size() / kRecordSize; ++k)
                keep = FilterMatches(filters.subspan(k * kRecordSize, kRecordSize), r);
            if (!keep) continue;
            std::copy(r.begin(), r.end(), records.begin() + written * kRecordSize);
            ++written;
        }
        return static_cast<int32_t>(written);
    }
    int32_t Open(std::span<const uint8_t, kRecordSize> record) override {
        Guard g;
        FamilySim &fam = Fam(g.world, kF);
        if (!fam.sessionOpen) return 0;
        const uint32_t number = Get32(record, 0);
        uint32_t ip;
        std::memcpy(&ip, record.data() + 8, 4);
        SimDevice *found = nullptr;
        // The first match wins. A device number other than 0 decides alone; the address is
        // compared only when the number is 0.
        for (size_t i = 0; i < fam.devices.size() && !found; ++i)
            if (number != 0 ? fam.devices[i].config.number == number : Address(i) == ip)
                found = &fam.devices[i];
        if (!found || found->config.openFails) return 0;
        // Opening an open device again gives the same handle and does not open it a second time.
        if (found->state.open) return found->state.handle;
        // Takes the lowest handle from 1 to 16 that no device holds, so a closed handle can be
        // given out again. With all of them taken the open answers 0.
        for (int32_t h = 1; h <= kMaxDevices; ++h) {
            if (ByHandle(fam, h)) continue;
            OpenDevice(*found, h);
            return h;
        }
        return 0;
    }
    int32_t Close(int32_t handle) override {
        Guard g;
        SimDevice *d = ByHandle(Fam(g.world, kF), handle);
        if (!d) return 1;
        StopDevice(*d);
        CloseDevice(*d);
        return 0;
    }
    int32_t SendFrame(int32_t handle, std::span<const uint8_t> points, int32_t pps) override {
        Guard g;
        SimDevice *d = ByHandle(Fam(g.world, kF), handle);
        // The count comes from the bytes received, in whole points of 20 bytes, so 12000 points
        // become 10000 here.
        const auto count = static_cast<int32_t>(std::min<size_t>(points.size() / 20, kMaxFramePoints));
        if (!d || count == 0 || pps <= 0) return 0;
        // The rate is cut before the playing time is worked out, so the device stays busy for what
        // is really played: 10000 points at 655350 per second take about 15.3 ms.
        const int32_t rate = std::min(pps, kMaxScanRate);
        RecordFrame(g.world, *d, points.first(static_cast<size_t>(count) * 20), count, rate, 0,
                    PlayNs(count, rate));
        return count;
    }
    int32_t StopFrame(int32_t handle) override {
        Guard g;
        SimDevice *d = ByHandle(Fam(g.world, kF), handle);
        if (!d) return 1;
        StopDevice(*d);
        return 0;
    }
    int32_t GetBufferStatus(int32_t handle, int32_t waitMs, int32_t *status, int32_t *ready) override {
        Guard g;
        SimDevice *d = ByHandle(Fam(g.world, kF), handle);
        if (!d) return 1;
        // The wait has to come before the busy test, so that a frame finishing within it is
        // reported as ready.
        WaitWhileBusy(*d, waitMs);
        const bool isReady = BusyNs(*d) == 0;
        if (status) *status = isReady ? 0 : 1;
        if (ready) *ready = isReady ? 1 : 0;
        return 0;
    }
    std::optional<int64_t> ReadyAtNs(int32_t handle) override {
        Guard g;
        // The qualification is needed because the member of the same name hides the free function.
        return detail::ReadyAtNs(ByHandle(Fam(g.world, kF), handle));
    }
    int32_t SendDmx(int32_t handle, std::span<const uint8_t> data) override {
        Guard g;
        SimDevice *d = ByHandle(Fam(g.world, kF), handle);
        if (!d) return 1;
        // The driver keeps one image and reports whether the values changed it.
        auto &image = d->dmxStaged[0];
        const auto taken = data.first(std::min(data.size(), kMaxDmxBytes));
        // The image only grows. A shorter block is compared with and written over its beginning,
        // and the values behind it stay.
        if (image.size() < taken.size()) image.resize(taken.size(), 0);
        // The comparison must precede the copy. New image bytes start at 0, so an all-zero first
        // block counts as unchanged and answers 1.
        const bool changed = !std::equal(taken.begin(), taken.end(), image.begin());
        std::copy(taken.begin(), taken.end(), image.begin());
        RecordDmx(*d, 0, taken);
        return changed ? 0 : 1;
    }
    int32_t ReceiveDmx(int32_t handle, std::span<uint8_t> data) override {
        Guard g;
        SimDevice *d = ByHandle(Fam(g.world, kF), handle);
        if (!d) return 1;
        // An empty buffer has no room for the start code, and subspan(1) would be out of range on
        // it.
        if (!data.empty()) {
            data[0] = 0;
            ReadDmxInput(d->state.dmxIn, 0, 1, data.subspan(1));
        }
        return 0;
    }
};

SimBackend &Simulated() {
    static SimBackend backend;
    return backend;
}

std::atomic<Backend *> g_backend{nullptr};

// Handles the current backend handed out, with the DMX length last sent on each, so the
// safety stop can reach devices the simulation does not know.
std::mutex g_handlesMutex;
// A length of 0 means there is no DMX output to black out. The mutex above guards each access.
std::map<int32_t, size_t> g_handles;

bool Simulating() { return g_backend.load() == nullptr; }

// The entry step shared by every ZF_ call: library checks and the log line.
void Front(std::string_view fn, int32_t handle, std::string args) {
    Guard g;
    FamilySim &fam = Enter(g.world, kF, fn);
    // The handles of an installed backend have nothing to do with simulated devices and may have
    // equal numbers, so a device index is looked up only while simulating; otherwise the call is
    // logged with -1.
    Log(g.world, kF, Simulating() && handle > 0 ? IndexOf(fam, ByHandle(fam, handle)) : -1, fn,
        std::move(args));
}

} // namespace

int16_t ZF_Init() {
    Front("ZF_Init", 0, "");
    return CurrentBackend().Init();
}

int16_t ZF_Get_API_Version() {
    Front("ZF_Get_API_Version", 0, "");
    return CurrentBackend().ApiVersion();
}

int32_t ZF_Enumerate_Devices_Ext(std::span<uint8_t> records, int32_t maxCount,
                                 std::span<const uint8_t> filters, int32_t filterCount) {
    Front("ZF_Enumerate_Devices_Ext", 0, Args({maxCount, filterCount}));
    // Computed in 64 bits because a count of 8388608 times 256 no longer fits into 32. Both checks
    // must pass before the spans are cut, since first() requires a size within the span.
    const int64_t recordBytes = int64_t{maxCount} * int64_t{kRecordSize};
    const int64_t filterBytes = int64_t{filterCount} * int64_t{kRecordSize};
    CheckBuffer(kF, "ZF_Enumerate_Devices_Ext", recordBytes, records.size());
    CheckBuffer(kF, "ZF_Enumerate_Devices_Ext", filterBytes, filters.size());
    return CurrentBackend().Enumerate(records.first(static_cast<size_t>(recordBytes)),
                                      filters.first(static_cast<size_t>(filterBytes)));
}

int32_t ZF_Open_Device(std::span<const uint8_t> record) {
    // The call is logged before its size is checked, so the number is read only when its four
    // bytes exist.
    Front("ZF_Open_Device", 0, record.size() >= 4 ? std::to_string(Get32(record, 0)) : "");
    CheckBuffer(kF, "ZF_Open_Device", static_cast<int64_t>(kRecordSize), record.size());
    const int32_t handle = CurrentBackend().Open(record.first<kRecordSize>());
    if (handle > 0) {
        std::lock_guard lock(g_handlesMutex);
        // emplace leaves an existing entry alone: reopening an open device keeps the DMX length
        // needed for its blackout.
        g_handles.emplace(handle, 0);
    }
    return handle;
}

int32_t ZF_Close_Device(int32_t handle) {
    Front("ZF_Close_Device", handle, Args({handle}));
    const int32_t result = CurrentBackend().Close(handle);
    std::lock_guard lock(g_handlesMutex);
    // The entry goes whatever the backend answered, so a later safety stop leaves this handle
    // alone.
    g_handles.erase(handle);
    return result;
}

int32_t ZF_Send_Frame(int32_t handle, std::span<const uint8_t> points, int32_t pointCount,
                      int32_t pointsPerSecond) {
    Front("ZF_Send_Frame", handle, Args({handle, pointCount, pointsPerSecond}));
    // The driver cuts what lies beyond its limit; callers thin their frames to it first, so
    // a cut is worth one line in the log.
    static std::atomic<bool> cutLogged{false};
    // The flag is exchanged only when a frame is too long, so ordinary frames do not use up the
    // one log line. Nothing is cut here: the backend gets all the points passed.
    if (pointCount > kMaxFramePoints && !cutLogged.exchange(true))
        diag::Log("ZF_Send_Frame: a frame of " + std::to_string(pointCount) + " points is cut to " +
                  std::to_string(kMaxFramePoints) + " (logged once)");
    const int64_t bytes = int64_t{pointCount} * 20;
    CheckBuffer(kF, "ZF_Send_Frame", bytes, points.size());
    return CurrentBackend().SendFrame(handle, points.first(static_cast<size_t>(bytes)), pointsPerSecond);
}

int32_t ZF_Stop_Frame(int32_t handle) {
    Front("ZF_Stop_Frame", handle, Args({handle}));
    return CurrentBackend().StopFrame(handle);
}

int32_t ZF_Get_Buffer_Status(int32_t handle, int32_t waitMs, int32_t *status, int32_t *ready) {
    Front("ZF_Get_Buffer_Status", handle, Args({handle, waitMs}));
    return CurrentBackend().GetBufferStatus(handle, waitMs, status, ready);
}

int32_t ZF_Send_Dmx(int32_t handle, std::span<const uint8_t> data, int32_t length) {
    Front("ZF_Send_Dmx", handle, Args({handle, length}));
    static std::atomic<bool> cutLogged{false};
    // The limit is cast to a signed type so that a negative length is not converted to a huge
    // unsigned one.
    if (length > static_cast<int64_t>(kMaxDmxBytes) && !cutLogged.exchange(true))
        diag::Log("ZF_Send_Dmx: " + std::to_string(length) + " DMX bytes are cut to " + std::to_string(kMaxDmxBytes) +
                  " (logged once)");
    CheckBuffer(kF, "ZF_Send_Dmx", length, data.size());
    const auto block = data.first(static_cast<size_t>(length));
    {
        std::lock_guard lock(g_handlesMutex);
        // Only handles given out by an open are noted. The lock ends before the backend is called,
        // so a slow device does not hold up other users of the map.
        if (auto it = g_handles.find(handle); it != g_handles.end())
            it->second = std::min(block.size(), kMaxDmxBytes);
    }
    return CurrentBackend().SendDmx(handle, block);
}

int32_t ZF_Receive_Dmx(int32_t handle, std::span<uint8_t> data, int32_t length) {
    Front("ZF_Receive_Dmx", handle, Args({handle, length}));
    CheckBuffer(kF, "ZF_Receive_Dmx", length, data.size());
    return CurrentBackend().ReceiveDmx(handle, data.first(static_cast<size_t>(length)));
}

void SetBackend(Backend *backend) {
    g_backend.store(backend);
    std::lock_guard lock(g_handlesMutex);
    // Old handle numbers could mean other devices to the new backend, so the safety stop must not
    // use them.
    g_handles.clear();
}

Backend &CurrentBackend() {
    // The pointer is loaded once, so a change by another thread cannot turn it null between the
    // test and its use.
    Backend *b = g_backend.load();
    return b ? *b : Simulated();
}

void EndBackend() noexcept {
    try {
        CurrentBackend().End();
    } catch (...) {
        // The program ends anyway.
    }
    std::lock_guard lock(g_handlesMutex);
    g_handles.clear();
}

} // namespace dac::zf

namespace dac::detail {

// Only empties the map; the backend is neither called nor replaced.
void ForgetZellfornHandles() {
    std::lock_guard lock(zf::g_handlesMutex);
    zf::g_handles.clear();
}

// The simulated devices are stopped with all the others; an installed backend is stopped
// through the handles it handed out.
void StopZellfornBackendOutput() noexcept {
    if (zf::Simulating()) return;
    std::map<int32_t, size_t> handles;
    {
        std::lock_guard lock(zf::g_handlesMutex);
        // Works on a copy so that the mutex is free while the backend talks to its devices.
        handles = zf::g_handles;
    }
    zf::Backend &backend = zf::CurrentBackend();
    for (const auto &[handle, dmxLength] : handles) {
        try {
            backend.StopFrame(handle);
            if (dmxLength > 0) {
                // The blackout is as long as the last block, so each value that block set goes to
                // zero, the start code included.
                const std::vector<uint8_t> blackout(dmxLength, 0);
                backend.SendDmx(handle, blackout);
            }
            Guard g;
            Log(g.world, Family::Zellforn, -1, "StopAllOutput", std::to_string(handle));
        } catch (...) {
            // Go on with the next device: each must be stopped.
        }
    }
}

} // namespace dac::detail
