#pragma once
// The simulated devices behind the driver stand-ins, and what tests read of them.
//
// Which devices exist comes from code (Configure, Reset) or from a settings file. The file
// is read on the first driver call when neither Configure nor Reset ran before; its path is
// the environment variable KORVANDALE_DAC_CONFIG, else <config folder>/dac-simulation.ini.
// A missing file means: every library present, no devices, so a plain start finds no
// hardware.
//
// Settings file (private-profile format):
//
//   [Simulation]
//   KeepFrames=16              frames kept per device for inspection (1..1000)
//
//   One section per family: [Tivra] [JMLaser] [MLDriver] [EzAudDac] [Riya] [Zellforn]
//   [Helios] [IDN]. Keys, all optional:
//   Library=1                  0: the library is missing (every call raises error 53)
//   MissingEntries=A,B         entry points the library lacks (calls raise error 453)
//   Version=0                  interface version answered; 0: the default (Tivra 210,
//                              Zellforn 140, JMLaser 280)
//   Devices=0                  number of simulated devices (0..16); Devices=1 switches on
//                              one virtual device with default names
//   DeviceN.Name=              stored, friendly or channel name of device N (1-based)
//   DeviceN.Serial=            Tivra: 9-character serial; JMLaser: device list entry
//   DeviceN.Number=            Zellforn: device number (first field of its record), 0 … 4294967295
//   DeviceN.Family=EasyLase    JMLaser: device family name
//   DeviceN.ColorChannels=4    JMLaser: colour channels
//   DeviceN.NameStore=auto     how the stored name reads back (Tivra, Helios): auto,
//                              blanks, nuls, empty, erased, error
//   DeviceN.WideName=0         JMLaser: 1 answers the friendly name in 2-byte characters
//   DeviceN.OpenFails=0        1: every open of the device fails
//   DeviceN.NeverReady=0       1: the device never reports ready
//
// Readiness: a device is ready when the previous frame's play time (its point count at its
// point rate, taken on win::CurrentClock()) has passed since it was written, or since the
// frame before it ended when it was written while that one still played.
#include "platform/dac/Dac.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dac::sim {

// How a device's stored name reads back (Tivra name store, Helios name).
enum class NameStore {
    Auto,      // Tivra: Blanks; Helios: the name and one zero byte, as that driver answers
    Blanks,    // the name padded with blanks to 32 bytes
    Nuls,      // the name padded with zero bytes to 32 bytes
    Empty,     // 32 zero bytes
    Erased,    // 32 bytes 255
    ReadError, // the read fails
};

struct DeviceConfig {
    std::string name;                    // stored, friendly or channel name; "" = a default per family
    std::string serial;                  // Tivra serial (9 characters), JM device list entry
    uint32_t number = 0;                 // Zellforn device number; 0 = 1001 + index
    std::string familyName = "EasyLase"; // JM device family
    int32_t colorChannels = 4;           // JM
    int32_t minSpeed = 1000, maxSpeed = 65535, speedStep = 1, maxFrameSize = 4095; // JM
    std::vector<std::string> outUniverses{"DMX Out", "TTL Out"};                   // JM universe names
    std::vector<std::string> inUniverses{"DMX In"};
    NameStore nameStore = NameStore::Auto;
    bool wideName = false; // JM: friendly name in 2-byte characters
    bool openFails = false;
    bool neverReady = false;
};

struct FamilyConfig {
    bool present = true;                     // false: the library is missing (53)
    std::vector<std::string> missingEntries; // entry points the library lacks (453)
    int32_t version = 0;                     // 0: the family's default
    std::vector<DeviceConfig> devices;
    // Odd answers of single families.
    int16_t initResult = 0;                 // Zellforn: ZF_Init's answer
    std::optional<int32_t> enumerateResult; // JM: forced jmLaserEnumerateDevices answer
    std::optional<int32_t> listLength;      // JM: forced jmLaserGetDeviceListLength answer
    bool driverPresent = true;              // ML/IDN: MLDevicePresent
    std::string driverName;                 // ML/IDN: MLGetName answer ("" = "IDN"/"MLDriver")
    std::string registerName = "MLDevice";  // ML/IDN: text MLRegisterDriver writes
    int32_t driverNumber = 1;               // ML/IDN: MLRegisterDriver's answer
    bool initDeviceOk = true;               // ML/IDN: MLInitDevice answers non-zero
};

// One frame as the device received it.
struct Frame {
    std::vector<uint8_t> bytes; // the point records, PointSize(family) bytes each
    int32_t points = 0;
    int32_t rate = 0;   // points per second
    int32_t flags = 0;  // JM: repetitions; Tivra, Riya: the fifth argument
    int64_t timeNs = 0; // clock reading when it was written
};

struct DeviceState {
    bool open = false;
    int32_t handle = -1; // the handle or number the library handed out; -1 closed
    int openCount = 0, closeCount = 0, stopCount = 0;
    bool outputRunning = false; // frames flowing (or JM output started) since the last stop
    std::deque<Frame> frames;   // the last KeepFrames frames, oldest first
    int64_t framesWritten = 0;
    int overlappedFrames = 0; // frames written while the previous one still played
    int64_t busyUntilNs = 0;
    // DMX output per universe as the family passes it (Tivra, Zellforn: start code and
    // channels; JM: channels from 1 on, as published by jmLaserUniverseUpdate).
    std::map<int, std::vector<uint8_t>> dmxOut;
    int dmxWrites = 0;
    std::map<int, std::vector<uint8_t>> dmxIn; // injected input, channels from 1 on
    int dmxMode[2] = {0, 0};                   // Tivra_SetDmxMode: output and input channels
    int32_t ttl = 0;
    int ttlWrites = 0;
    int safetyStops = 0;   // StopAllOutput calls that reached the device
    int32_t pointRate = 0; // ML/IDN: rate from the last MLParams block
};

// One call that reached a library, in call order.
struct Call {
    Family family;
    int device = -1; // index of the device addressed, -1 none
    std::string function;
    std::string args;         // key arguments, comma separated
    std::string Text() const; // "function(args)"
};

// Back to the defaults (every library present, no devices), logs and backend state
// cleared. Marks the simulation as configured, so no settings file is read.
void Reset();
// Replaces one family's libraries and devices (its devices start closed). Marks the
// simulation as configured: families not configured yet keep the defaults.
void Configure(Family family, FamilyConfig config);
// Reads the settings file (the environment's path or the default one) / a given file.
void LoadSettings();
void LoadSettings(std::string_view file);
std::string SettingsPath();

// Frames kept per device (older ones are dropped; 0: none kept, only counted).
void SetKeepFrames(size_t count);
// Calls kept in the log (older ones are dropped; 0: none); 4096 by default.
void SetCallLogLimit(size_t count);

int DeviceCount(Family family);
// A copy of the device's state; raises vb error 9 for a device that does not exist.
DeviceState State(Family family, int index);
// Scripts readiness at run time.
void SetNeverReady(Family family, int index, bool neverReady);
// DMX input the device will deliver: channel values from channel 1 on.
void InjectDmxInput(Family family, int index, std::span<const uint8_t> channels, int universe = 0);

std::vector<Call> Calls();
// The calls as text ("Tivra_SendFrame(1, 300 points, 30000, 0, 0)"), of one family or all.
std::vector<std::string> CallTexts(std::optional<Family> family = std::nullopt);
// Only the function names, of one family or all.
std::vector<std::string> CallNames(std::optional<Family> family = std::nullopt);
void ClearCalls();

} // namespace dac::sim
