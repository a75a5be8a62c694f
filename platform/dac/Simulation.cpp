/*
 * Holds the simulated world behind the DAC families: per family a configuration and its devices,
 * plus one call log, all under one mutex. Library calls enter through a Guard, which takes the
 * lock and loads the settings on first use; they are logged, and helpers such as RecordFrame and
 * StopDevice then change device state. The dac::sim functions at the end configure that world and
 * read back what was recorded. Functions whose name ends in Locked, and helpers that take a World,
 * FamilySim or SimDevice, expect the caller to hold the mutex.
 */
#include "platform/dac/Internal.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/vb/Strings.h"
#include "platform/vb/VbError.h"
#include "platform/win/Clock.h"
#include "platform/win/Folders.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <cstdlib>
#include <cctype>
#include <sstream>

namespace dac::detail {
// Zellforn.cpp: the handles its backend handed out, and stopping them.
void ForgetZellfornHandles();
void StopZellfornBackendOutput() noexcept;
} // namespace dac::detail

namespace dac {

namespace {

size_t Slot(Family family) {
    for (size_t i = 0; i < kFamilies.size(); ++i)
        if (kFamilies[i] == family) return i;
    vb::Raise(vb::ErrInvalidCall, "dac", "unknown device family");
}

} // namespace

std::string_view LibraryName(Family family) {
    switch (family) {
    case Family::Tivra:
        return "Tivra.dll";
    case Family::JmLaser:
        return "jmlaser.dll";
    case Family::MLDriver:
        return "ML_Driver.mld";
    case Family::EzAudDac:
        return "EzAudDac.dll";
    case Family::Riya:
        return "RiyaNetServer_stdcall.dll";
    case Family::Zellforn:
        return "Zellforn.dll";
    case Family::Helios:
        return "HeliosLaserDAC.dll";
    case Family::Idn:
        return "IDN.dll";
    }
    return "";
}

// These words are the section names in the settings file and the start of the default device
// names; a changed spelling makes existing settings fall back to their defaults.
std::string_view FamilyKey(Family family) {
    switch (family) {
    case Family::Tivra:
        return "Tivra";
    case Family::JmLaser:
        return "JMLaser";
    case Family::MLDriver:
        return "MLDriver";
    case Family::EzAudDac:
        return "EzAudDac";
    case Family::Riya:
        return "Riya";
    case Family::Zellforn:
        return "Zellforn";
    case Family::Helios:
        return "Helios";
    case Family::Idn:
        return "IDN";
    }
    return "";
}

// The frame functions multiply by their own literals, 24 for JmLaser, 15 for the two ML families
// and 8 for Riya, so a changed size has to be changed there as well.
size_t PointSize(Family family) {
    switch (family) {
    case Family::Tivra:
        return 18;
    case Family::JmLaser:
        return 24;
    case Family::MLDriver:
        return 15;
    case Family::EzAudDac:
        return 16;
    case Family::Riya:
        return 8;
    case Family::Zellforn:
        return 20;
    case Family::Helios:
        return 16;
    case Family::Idn:
        return 15;
    }
    return 0;
}

bool LibraryPresent(Family family) {
    detail::Guard g;
    return detail::Fam(g.world, family).config.present;
}

void LoadLibrary(Family family) {
    detail::Guard g;
    if (!detail::Fam(g.world, family).config.present) {
        const std::string lib(LibraryName(family));
        throw vb::VbError(vb::ErrFileNotFound, lib, "File not found: " + lib);
    }
}

std::optional<int64_t> ReadyAtNs(Family family, int32_t device) noexcept {
    try {
        // The backend is asked before the Guard is taken, so this function does not hold the world
        // mutex while the backend works.
        if (family == Family::Zellforn) return zf::CurrentBackend().ReadyAtNs(device);
        detail::Guard g;
        detail::FamilySim &fam = detail::Fam(g.world, family);
        if (!fam.config.present) return std::nullopt;
        const detail::SimDevice *d = nullptr;
        switch (family) {
        case Family::Tivra:
        case Family::JmLaser: d = detail::ByHandle(fam, device); break;
        // Only the low byte numbers the device: a value of 0x0102 means device 2.
        case Family::Riya: d = detail::ByIndex(fam, device & 0xFF); break;
        default: d = detail::ByIndex(fam, device); break;
        }
        return detail::ReadyAtNs(d);
    } catch (...) {
        return std::nullopt;
    }
}

void StopAllOutput() noexcept {
    try {
        detail::World &w = detail::TheWorld();
        {
            // A Guard would load the settings file if nothing had used the world yet. Locking by
            // hand lets such a world be skipped by the test below.
            std::lock_guard lock(w.mutex);
            if (w.configured) {
                for (Family f : kFamilies) {
                    detail::FamilySim &fam = detail::Fam(w, f);
                    for (size_t i = 0; i < fam.devices.size(); ++i) {
                        detail::SimDevice &d = fam.devices[i];
                        if (!d.state.open) continue;
                        detail::StopDevice(d);
                        ++d.state.safetyStops;
                        for (auto &[universe, bytes] : d.state.dmxOut) {
                            // Universes already dark are skipped, so dmxWrites rises only where a
                            // blackout changed something.
                            if (std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }))
                                continue;
                            std::fill(bytes.begin(), bytes.end(), uint8_t{0});
                            ++d.state.dmxWrites;
                        }
                        detail::Log(w, f, static_cast<int>(i), "StopAllOutput", "");
                    }
                }
            }
        }
        // Runs after the inner block has released the mutex, so it is not held here while the
        // backend stops its output.
        detail::StopZellfornBackendOutput();
    } catch (...) {
        // The hook runs while the program ends; nothing may escape it.
    }
}

} // namespace dac

namespace dac::detail {

World &TheWorld() {
    static World world;
    return world;
}

FamilySim &Fam(World &world, Family family) { return world.families[Slot(family)]; }

namespace {

SimDevice MakeDevice(Family family, sim::DeviceConfig config, int index) {
    if (config.name.empty()) config.name = DefaultName(family, index);
    if (config.serial.empty()) {
        if (family == Family::Tivra) {
            std::string digits = std::to_string(index + 1);
            // Pads the number to six digits: the first device gets SIM000001, the twelfth
            // SIM000012.
            config.serial = "SIM" + std::string(6 - std::min<size_t>(6, digits.size()), '0') + digits;
        } else {
            config.serial = "JM_SIM_" + std::to_string(index + 1);
        }
    }
    if (config.number == 0) config.number = 1001 + static_cast<uint32_t>(index);
    SimDevice device;
    device.config = std::move(config);
    if (family == Family::Tivra) {
        device.store.assign(tivra::kStoreSize, 0);
        // The name fills the first 32 bytes of the store, so kStoreSize must not be smaller than
        // that.
        const auto name = StoredName(family, device.config);
        std::copy(name.begin(), name.end(), device.store.begin());
    } else if (family == Family::Helios) {
        device.store = StoredName(family, device.config);
    }
    return device;
}

void ConfigureLocked(World &w, Family family, sim::FamilyConfig config) {
    FamilySim &fam = Fam(w, family);
    // Starts the family from nothing: open devices, handles, recorded frames and staged DMX are
    // dropped, and pointers to its devices become invalid. The call log is not touched.
    fam = FamilySim{};
    fam.config = std::move(config);
    for (size_t i = 0; i < fam.config.devices.size(); ++i)
        fam.devices.push_back(MakeDevice(family, fam.config.devices[i], static_cast<int>(i)));
}

void ResetLocked(World &w) {
    for (Family f : kFamilies) ConfigureLocked(w, f, sim::FamilyConfig{});
    w.calls.clear();
    w.keepFrames = 16;
    // Marks the world as set up, which keeps the next Guard from loading the settings file over
    // it. The call limit is not reset here.
    w.configured = true;
}

sim::NameStore ParseStore(const std::string &text) {
    const std::string t = vb::LCase(text);
    if (t == "blanks") return sim::NameStore::Blanks;
    if (t == "nuls") return sim::NameStore::Nuls;
    if (t == "empty") return sim::NameStore::Empty;
    if (t == "erased") return sim::NameStore::Erased;
    if (t == "error") return sim::NameStore::ReadError;
    return sim::NameStore::Auto;
}

void LoadSettingsLocked(World &w, std::string_view file) {
    ResetLocked(w);
    auto str = [&](std::string_view section, const std::string &key, std::string_view def) {
        return win::GetPrivateProfileString(section, key, def, 1024, file);
    };
    auto num = [&](std::string_view section, const std::string &key, int def) {
        return win::GetPrivateProfileInt(section, key, def, file);
    };
    w.keepFrames = static_cast<size_t>(std::clamp(num("Simulation", "KeepFrames", 16), 1, 1000));
    for (Family f : kFamilies) {
        const std::string_view sec = FamilyKey(f);
        sim::FamilyConfig c;
        c.present = num(sec, "Library", 1) != 0;
        // Splits at commas, trims blanks and drops empty items, so "A, ,B" gives A and B.
        std::stringstream entries(str(sec, "MissingEntries", ""));
        for (std::string item; std::getline(entries, item, ',');)
            if (std::string name(vb::TrimBlanks(item)); !name.empty()) c.missingEntries.push_back(name);
        c.version = num(sec, "Version", 0);
        const int n = std::clamp(num(sec, "Devices", 0), 0, 16);
        for (int i = 1; i <= n; ++i) {
            // Keys count from 1 while device indexes count from 0: Device1.Name belongs to index
            // 0.
            const std::string p = "Device" + std::to_string(i) + ".";
            sim::DeviceConfig d;
            d.name = str(sec, p + "Name", "");
            d.serial = str(sec, p + "Serial", "");
            // A device number is unsigned 32-bit: the whole range is accepted, anything else is 0.
            {
                const std::string text(vb::TrimBlanks(str(sec, p + "Number", "")));
                char *end = nullptr;
                const unsigned long long v = text.empty() || text[0] == '-' ? 0 : std::strtoull(text.c_str(), &end, 10);
                // For empty or negative text end stays null and the number becomes 0. The text 12x
                // stops at x and 4294967296 exceeds the limit, so both give 0 too, and MakeDevice
                // replaces 0 by 1001 plus the index.
                d.number = end && *end == '\0' && v <= 0xFFFFFFFFull ? static_cast<uint32_t>(v) : 0;
            }
            d.familyName = str(sec, p + "Family", "EasyLase");
            d.colorChannels = num(sec, p + "ColorChannels", 4);
            d.nameStore = ParseStore(str(sec, p + "NameStore", "auto"));
            d.wideName = num(sec, p + "WideName", 0) != 0;
            d.openFails = num(sec, p + "OpenFails", 0) != 0;
            d.neverReady = num(sec, p + "NeverReady", 0) != 0;
            c.devices.push_back(std::move(d));
        }
        ConfigureLocked(w, f, std::move(c));
    }
}

} // namespace

Guard::Guard() : world(TheWorld()), lock_(world.mutex) {
    // The lock is already held, so only the first user loads the file, and it has to be the Locked
    // function, as LoadSettings would lock the same mutex again.
    if (!world.configured) LoadSettingsLocked(world, sim::SettingsPath());
}

// Both errors are thrown before the caller reaches Log, so such calls leave no trace in the call
// log. Entry names are compared exactly, including case.
FamilySim &Enter(World &world, Family family, std::string_view function) {
    FamilySim &fam = Fam(world, family);
    const std::string lib(LibraryName(family));
    if (!fam.config.present) throw vb::VbError(vb::ErrFileNotFound, lib, "File not found: " + lib);
    for (const auto &missing : fam.config.missingEntries)
        if (missing == function)
            throw vb::VbError(vb::ErrDllEntryNotFound, lib,
                              "Can't find DLL entry point " + std::string(function) + " in " + lib);
    return fam;
}

CallEntry::CallEntry(Family family, std::string_view function, std::string args)
    : fam(Enter(g.world, family, function)) {
    Log(g.world, family, -1, function, std::move(args));
}

// The members have to be declared in the order g, fam, dev, because each lookup needs the one
// before it and the lock. The log gets -1 if no device was found; a closed device found by index
// is still logged with its number.
CallEntry::CallEntry(Family family, std::string_view function, Address how, int64_t device, std::string args)
    : fam(Enter(g.world, family, function)),
      dev(how == Address::Handle ? ByHandle(fam, static_cast<int32_t>(device)) : ByIndex(fam, device)) {
    Log(g.world, family, IndexOf(fam, dev), function, std::move(args));
}

// A size that contradicts the buffer throws instead of giving a driver error code. Ten points of
// 24 bytes need 240, so a buffer of 200 throws; a negative count arrives as a negative need and
// throws as well.
void CheckBuffer(Family family, std::string_view function, int64_t need, size_t have) {
    if (need >= 0 && static_cast<uint64_t>(need) <= have) return;
    throw vb::VbError(vb::ErrInvalidCall, std::string(LibraryName(family)),
                      std::string(function) + ": size " + std::to_string(need) +
                          " does not fit the buffer of " + std::to_string(have) + " bytes");
}

void Log(World &world, Family family, int device, std::string_view function, std::string args) {
    // With a limit of 0 the loop below would pop from an empty log.
    if (world.callLimit == 0) return;
    while (world.calls.size() >= world.callLimit) world.calls.pop_front();
    world.calls.push_back(sim::Call{family, device, std::string(function), std::move(args)});
}

std::string Args(std::initializer_list<int64_t> values) {
    std::string out;
    for (int64_t v : values) {
        if (!out.empty()) out += ", ";
        out += std::to_string(v);
    }
    return out;
}

SimDevice *ByHandle(FamilySim &fam, int32_t handle) {
    // CloseDevice sets the handle to -1, and testing open keeps a caller's -1 from matching such a
    // device.
    for (auto &d : fam.devices)
        if (d.state.open && d.state.handle == handle) return &d;
    return nullptr;
}

SimDevice *ByIndex(FamilySim &fam, int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(fam.devices.size())) return nullptr;
    return &fam.devices[static_cast<size_t>(index)];
}

int IndexOf(const FamilySim &fam, const SimDevice *device) {
    if (!device) return -1;
    return static_cast<int>(device - fam.devices.data());
}

void OpenDevice(SimDevice &device, int32_t handle) {
    device.state.open = true;
    device.state.handle = handle;
    ++device.state.openCount;
}

void CloseDevice(SimDevice &device) {
    device.state.open = false;
    device.state.handle = -1;
    device.state.outputRunning = false;
    ++device.state.closeCount;
}

// The smaller time wins, so a stop can shorten the busy time but never lengthen it, and a time
// already past stays.
void StopDevice(SimDevice &device) {
    device.state.outputRunning = false;
    // A stop ends the frame being shown: the device can take the next one at once.
    device.state.busyUntilNs = std::min(device.state.busyUntilNs, win::CurrentClock().NowNs());
    ++device.state.stopCount;
}

void RecordFrame(World &world, SimDevice &device, std::span<const uint8_t> bytes, int32_t points,
                 int32_t rate, int32_t flags, int64_t playNs) {
    sim::DeviceState &st = device.state;
    const int64_t now = win::CurrentClock().NowNs();
    int64_t start = now;
    // A frame written while another plays is queued behind it and counted as overlapped. At 100 ms
    // with the device busy until 130, a 20 ms frame starts at 130 and ends at 150; the recorded
    // time is still the 100 at which it was written.
    if (st.busyUntilNs > now) {
        ++st.overlappedFrames;
        start = st.busyUntilNs;
    }
    st.busyUntilNs = start + std::max<int64_t>(0, playNs);
    if (world.keepFrames > 0) {
        st.frames.push_back(
            sim::Frame{std::vector<uint8_t>(bytes.begin(), bytes.end()), points, rate, flags, now});
        while (st.frames.size() > world.keepFrames) st.frames.pop_front();
    }
    ++st.framesWritten;
    st.outputRunning = true;
}

// 500 points at 25000 per second give 20,000,000 ns; fractions are cut, and a rate of 0 or less
// gives 0 instead of a division by zero.
int64_t PlayNs(int64_t points, int64_t rate) { return rate > 0 ? points * 1'000'000'000 / rate : 0; }

int64_t BusyNs(const SimDevice &device) {
    // A fixed second that does not run down, so the device stays busy however long the caller
    // waits.
    if (device.config.neverReady) return 1'000'000'000;
    return std::max<int64_t>(0, device.state.busyUntilNs - win::CurrentClock().NowNs());
}

// Answers a point in clock time, not a duration, and it may lie in the past for an idle device. No
// value means there is no such time: the device is absent, closed or set to never ready.
std::optional<int64_t> ReadyAtNs(const SimDevice *device) {
    if (!device || !device->state.open || device->config.neverReady) return std::nullopt;
    return device->state.busyUntilNs;
}

void WaitWhileBusy(const SimDevice &device, int32_t waitMs) {
    if (waitMs <= 0) return;
    const int64_t busy = BusyNs(device);
    // Waits for the shorter of the two: 30 ms busy with waitMs 10 waits 10 ms, so the device can
    // still be busy afterwards.
    if (busy > 0) win::CurrentClock().WaitNs(std::min<int64_t>(busy, int64_t{waitMs} * 1'000'000));
}

void RecordDmx(SimDevice &device, int universe, std::span<const uint8_t> bytes) {
    device.state.dmxOut[universe].assign(bytes.begin(), bytes.end());
    ++device.state.dmxWrites;
}

void ReadDmxInput(const std::map<int, std::vector<uint8_t>> &input, int universe, size_t first,
                  std::span<uint8_t> out) {
    const auto it = input.find(universe);
    for (size_t i = 0; i < out.size(); ++i) {
        const size_t channel = first + i; // 1-based
        // With 3 bytes of input and first = 3, an out of two channels gets the third byte and then
        // 0. The test for channel >= 1 keeps channel - 1 from wrapping when first is 0.
        out[i] = (it != input.end() && channel >= 1 && channel - 1 < it->second.size())
                     ? it->second[channel - 1]
                     : 0;
    }
}

std::string DefaultName(Family family, int index) {
    return std::string(FamilyKey(family)) + " virtual " + std::to_string(index + 1);
}

int32_t DefaultVersion(Family family) {
    switch (family) {
    case Family::Tivra:
        return 210;
    case Family::Zellforn:
        return 140;
    case Family::JmLaser:
        return 280;
    default:
        return 0;
    }
}

std::vector<uint8_t> StoredName(Family family, const sim::DeviceConfig &config) {
    const std::string &name = config.name;
    sim::NameStore store = config.nameStore;
    if (store == sim::NameStore::Auto) {
        if (family != Family::Helios) {
            store = sim::NameStore::Blanks;
        } else {
            // The driver's own form: the name and one zero byte.
            std::vector<uint8_t> out(name.begin(), name.begin() + std::min<size_t>(name.size(), 31));
            out.push_back(0);
            return out;
        }
    }
    switch (store) {
    case sim::NameStore::Blanks:
    case sim::NameStore::Nuls: {
        std::vector<uint8_t> out(32, store == sim::NameStore::Blanks ? ' ' : 0);
        // A name of 32 characters or more fills the field and leaves no padding or zero byte at
        // its end.
        std::copy_n(name.begin(), std::min<size_t>(name.size(), 32), out.begin());
        return out;
    }
    case sim::NameStore::Erased:
        return std::vector<uint8_t>(32, 255);
    default:
        return std::vector<uint8_t>(32, 0);
    }
}

std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\0')
            out += "\\0";
        else
            out += c;
    }
    return out;
}

} // namespace dac::detail

namespace dac::sim {

std::string Call::Text() const { return function + "(" + args + ")"; }

void Reset() {
    detail::World &w = detail::TheWorld();
    std::lock_guard lock(w.mutex);
    detail::ResetLocked(w);
    zf::SetBackend(nullptr);
}

void Configure(Family family, FamilyConfig config) {
    detail::World &w = detail::TheWorld();
    std::lock_guard lock(w.mutex);
    // Without this reset the world would stay unconfigured, and the next Guard would load the
    // settings file over the configuration set here.
    if (!w.configured) detail::ResetLocked(w);
    detail::ConfigureLocked(w, family, std::move(config));
}

std::string SettingsPath() {
    std::string path = win::Environ("KORVANDALE_DAC_CONFIG");
    if (!path.empty()) return path;
    return win::ConfigFolder() + "/dac-simulation.ini";
}

void LoadSettings() { LoadSettings(SettingsPath()); }

void LoadSettings(std::string_view file) {
    detail::World &w = detail::TheWorld();
    std::lock_guard lock(w.mutex);
    detail::LoadSettingsLocked(w, file);
    // Loading has replaced the simulated devices, so handles given out earlier must not be used
    // any more.
    detail::ForgetZellfornHandles();
}

void SetKeepFrames(size_t count) {
    detail::Guard g;
    g.world.keepFrames = count;
    for (auto &fam : g.world.families)
        for (auto &d : fam.devices)
            while (d.state.frames.size() > count) d.state.frames.pop_front();
}

// A limit of 0 empties the log and turns logging off until it is raised.
void SetCallLogLimit(size_t count) {
    detail::Guard g;
    g.world.callLimit = count;
    while (g.world.calls.size() > count) g.world.calls.pop_front();
}

int DeviceCount(Family family) {
    detail::Guard g;
    return static_cast<int>(detail::Fam(g.world, family).devices.size());
}

namespace {
// The reference is valid only under the caller's Guard, as a reconfiguration by another thread
// replaces the devices.
detail::SimDevice &Device(detail::World &w, Family family, int index) {
    detail::SimDevice *d = detail::ByIndex(detail::Fam(w, family), index);
    if (!d)
        vb::Raise(vb::ErrSubscriptOutOfRange, "dac",
                  "no simulated device " + std::to_string(index) + " of " + std::string(FamilyKey(family)));
    return *d;
}
} // namespace

DeviceState State(Family family, int index) {
    detail::Guard g;
    return Device(g.world, family, index).state;
}

void SetNeverReady(Family family, int index, bool neverReady) {
    detail::Guard g;
    Device(g.world, family, index).config.neverReady = neverReady;
}

// Replaces the universe's live input. A JmLaser read sees it only after jmLaserUniverseUpdate with
// direction 1 has latched it.
void InjectDmxInput(Family family, int index, std::span<const uint8_t> channels, int universe) {
    detail::Guard g;
    Device(g.world, family, index).state.dmxIn[universe].assign(channels.begin(), channels.end());
}

std::vector<Call> Calls() {
    detail::Guard g;
    return {g.world.calls.begin(), g.world.calls.end()};
}

std::vector<std::string> CallTexts(std::optional<Family> family) {
    std::vector<std::string> out;
    // Calls() returns a copy, so the loop runs without the lock; without a family the calls of all
    // families are taken.
    for (const auto &c : Calls())
        if (!family || c.family == *family) out.push_back(c.Text());
    return out;
}

std::vector<std::string> CallNames(std::optional<Family> family) {
    std::vector<std::string> out;
    for (const auto &c : Calls())
        if (!family || c.family == *family) out.push_back(c.function);
    return out;
}

void ClearCalls() {
    detail::Guard g;
    g.world.calls.clear();
}

} // namespace dac::sim
