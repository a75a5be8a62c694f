#pragma once
// Shared state of the simulated devices; used by the stand-ins only.
#include "platform/dac/Simulation.h"

#include <array>
#include <initializer_list>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dac::detail {

struct SimDevice {
    sim::DeviceConfig config;
    sim::DeviceState state;
    std::vector<uint8_t> store;                       // Tivra name store / Helios name
    std::map<int, std::vector<uint8_t>> dmxStaged;    // JM universes written, not yet sent
    std::map<int, std::vector<uint8_t>> dmxInLatched; // JM input latched by an update
};

struct FamilySim {
    sim::FamilyConfig config;
    std::vector<SimDevice> devices;
    bool sessionOpen = false; // JM OpenDll, ZF Init, ML InitDevice, EzAudDac GetCardNum, Riya open
    int32_t nextHandle = 1;
};

struct World {
    std::recursive_mutex mutex;
    bool configured = false;
    std::array<FamilySim, 8> families;
    std::deque<sim::Call> calls;
    size_t callLimit = 4096;
    size_t keepFrames = 16;
};

World &TheWorld();
FamilySim &Fam(World &world, Family family);

// Holds the simulation lock; reads the settings file first when nothing was configured.
class Guard {
public:
    Guard();
    World &world;

private:
    std::unique_lock<std::recursive_mutex> lock_;
};

// The entry step of every call: raises 53 for a missing library and 453 for a missing
// entry point. Needs the lock.
FamilySim &Enter(World &world, Family family, std::string_view function);

// How a call names its device: by the handle an open returned, or by its index.
enum class Address { Handle, Index };

// The prologue of every stand-in call, for the families to extend: holds the lock, raises 53
// or 453 (Enter), finds the device the call names (nullptr when none fits) and logs the call
// with that device's index.
struct CallEntry {
    Guard g;
    FamilySim &fam;
    SimDevice *dev = nullptr;
    // A call that names no device.
    CallEntry(Family family, std::string_view function, std::string args);
    CallEntry(Family family, std::string_view function, Address how, int64_t device, std::string args);
};

// Raises error 5 when `need` bytes (a size or count from the caller) are negative or do
// not fit into a buffer of `have` bytes.
void CheckBuffer(Family family, std::string_view function, int64_t need, size_t have);

void Log(World &world, Family family, int device, std::string_view function, std::string args);
std::string Args(std::initializer_list<int64_t> values);

// The open device with that handle / the device with that index, or nullptr.
SimDevice *ByHandle(FamilySim &fam, int32_t handle);
SimDevice *ByIndex(FamilySim &fam, int64_t index);
int IndexOf(const FamilySim &fam, const SimDevice *device);

void OpenDevice(SimDevice &device, int32_t handle);
void CloseDevice(SimDevice &device);
void StopDevice(SimDevice &device);

// Takes a frame that plays for playNs: paces it, keeps it.
void RecordFrame(World &world, SimDevice &device, std::span<const uint8_t> bytes, int32_t points,
                 int32_t rate, int32_t flags, int64_t playNs);
// Play time of points at rate points per second (0 for a rate of 0 or below).
int64_t PlayNs(int64_t points, int64_t rate);
// Nanoseconds until the device can take the next frame (0 = ready); a never-ready device
// answers a second.
int64_t BusyNs(const SimDevice &device);
// When the device can take the next frame (a clock reading, its last frame's end); nullopt
// for no device, one not open and one that never reports ready.
std::optional<int64_t> ReadyAtNs(const SimDevice *device);
// Lets up to waitMs pass on the clock while the device is busy.
void WaitWhileBusy(const SimDevice &device, int32_t waitMs);

void RecordDmx(SimDevice &device, int universe, std::span<const uint8_t> bytes);
// Copies injected input (channels from 1 on) from channel `first` on into out; 0 beyond.
void ReadDmxInput(const std::map<int, std::vector<uint8_t>> &input, int universe, size_t first,
                  std::span<uint8_t> out);

// Defaults of a family's devices.
std::string DefaultName(Family family, int index);
int32_t DefaultVersion(Family family);
// The 32 stored name bytes per the device's name store (Tivra, Helios).
std::vector<uint8_t> StoredName(Family family, const sim::DeviceConfig &config);

// Text with the zero bytes shown as \0, for the call log.
std::string Printable(std::string_view text);

} // namespace dac::detail
