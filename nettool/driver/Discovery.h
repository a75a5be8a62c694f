#pragma once
// Finding the interfaces: a discovery request broadcast on every local network interface,
// the replies collected into a list of up to 16 devices (one per address), and the
// caller's enumeration of them, sorted, filtered and optionally completed by a brief open.
//
// Where discovery looks is replaceable: tests set the targets in-process; the environment
// variable ZELLFORN_DISCOVERY_TARGETS (loopback addresses, separated by commas or blanks)
// aims it at emulated interfaces on this machine, probing each address directly from
// 127.0.0.1 (a socket bound to 127.0.0.2 never receives a 127.255.255.255 broadcast), and
// ZELLFORN_DEVICE_PORT replaces the device port 41855.
#include "nettool/driver/DevicePackets.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zellforn {

inline constexpr int kDiscoveryListSize = 16;

struct DiscoveryEntry {
    uint32_t ip = 0; // network order; 0 marks an unused entry
    uint32_t status_flags = 0;
    uint16_t operating_state = 0;
    uint16_t available = 0;
    uint32_t info_word_a = 0;
    uint32_t info_word_b = 0;
    std::array<uint32_t, 3> identity{}; // identity mask removed
    int32_t hardware_version = -1;
    std::array<uint32_t, 8> unused{};
    char friendly_name[32] = {};
};
using DiscoveryList = std::array<DiscoveryEntry, kDiscoveryListSize>;

static_assert(std::endian::native == std::endian::little, "DeviceInfo is laid out little-endian");

#pragma pack(push, 1)
// One entry of the caller's device list (and, in the same layout, one filter).
struct DeviceInfo {
    uint32_t device_id = 0;         // identity words 0 XOR 2 XOR the device id mask
    uint32_t available = 0;         // a filter holds available + 1 here
    uint32_t ip = 0;                // network order
    uint32_t identity[3] = {};      // as the discovery reply carries them
    int32_t hardware_version = 0;   // -1 when not known
    uint32_t info_word_a = 0;
    uint32_t info_word_b = 0;
    char friendly_name[32] = {};    // a filter holds a name pattern here
    uint8_t unused[188] = {};
};
#pragma pack(pop)
static_assert(sizeof(DeviceInfo) == 256);
static_assert(offsetof(DeviceInfo, ip) == 8);
static_assert(offsetof(DeviceInfo, hardware_version) == 24);
static_assert(offsetof(DeviceInfo, friendly_name) == 36);
using DeviceFilter = DeviceInfo;

// Enumeration flags.
enum Enumerate_Flags : uint32_t {
    Enumerate_All = 0x1,
    Enumerate_State0 = 0x2,
    Enumerate_Complete = 0x4,
    Enumerate_State2 = 0x8,
    Enumerate_State8 = 0x10,
    Enumerate_State9 = 0x20,
    Enumerate_State3 = 0x40,
    Enumerate_State6 = 0x80,
    Enumerate_State11 = 0x100,
};

// One probing: the sender binds `local_address` and sends to `probe_address`.
struct DiscoveryTarget {
    uint32_t local_address = 0;
    uint32_t probe_address = 0;
};

struct DiscoverySetup {
    bool system_interfaces = true;       // probe the system's interfaces (loopback skipped)
    std::vector<DiscoveryTarget> targets; // else these, as they stand
    uint16_t device_port = kDevicePort;
    uint16_t reply_port = kDiscoveryReplyPort; // 0: a free port, named in the request
    uint16_t sender_port = kDevicePort;        // 0: a free port
    uint32_t probe_wait_ms = 10;               // real time per round for replies to arrive
    // When set, each round's send goes through it (tests wait there until the emulated
    // interfaces have answered, so no reply misses its round on a busy machine).
    std::function<void(uint32_t probe_address, const std::function<void()>& send)> round_hook;
};

// In use: the in-process replacement, else the environment's, else the system's.
DiscoverySetup Discovery_Setup();
// Replaces the setup (nullptr: back to the environment or the system).
void Set_Discovery_Setup(const DiscoverySetup* setup);
// Reads the environment's setting: false when ZELLFORN_DISCOVERY_TARGETS is not set; a
// malformed or non-loopback address is left out and named in `problems`.
bool Discovery_Setup_From_Environment(DiscoverySetup& setup, std::vector<std::string>* problems = nullptr);

// Fills `list` from every target; returns the number of devices (0 to 16).
int Discover_Devices(DiscoveryList& list);
// One target's ten rounds; adds new senders to `list` while `count` is below 16.
void Probe_Interface(uint32_t local_address, uint32_t broadcast_address, int& count, DiscoveryList& list);
// Takes one discovery reply into the list (the rules of a probe): false when it is too
// short, its sender is listed already or the list is full.
bool Take_Discovery_Reply(const uint8_t* reply, size_t length, uint32_t sender, int& count, DiscoveryList& list);

// Fills `list` (room for `max_count`) and returns the number of entries written.
int ZF_Enumerate_Devices(DeviceInfo* list, int max_count, const DeviceFilter* filters, int filter_count,
                         uint32_t flags);
// One filter against one entry.
bool Device_Filter_Matches(const DeviceFilter& filter, const DeviceInfo& entry);
// A name pattern: "*x" names ending in x, "x*" names beginning with x, else exactly x.
bool Name_Pattern_Matches(const std::string& pattern, const std::string& name);

} // namespace zellforn
