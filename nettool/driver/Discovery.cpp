/*
 * Finds devices by sending discovery requests and collecting the replies, then presents the result
 * as a sorted and filtered list. Enumeration runs Discover_Devices, which probes each target or
 * non-loopback interface in turn and gathers one entry for each sender address in a shared list
 * and count. Where to probe comes from Discovery_Setup, whose replaceable setup is the state
 * guarded by setupMutex. Entries are then converted to the caller's form, completed by briefly
 * opening the device if requested, and matched against the filters.
 */
#include "nettool/driver/Discovery.h"

#include "nettool/driver/DebugTrace.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "platform/io/UdpSocket.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>

namespace zellforn {

namespace {

// Every round waits its full time, so one target costs ten times probe_wait_ms: a wait of 50 ms
// would make half a second.
constexpr int kProbeRounds = 10;
constexpr size_t kDiscoveryBuffer = 512;

std::mutex setupMutex;
std::optional<DiscoverySetup> replacedSetup;

// With the address in network order on a little-endian host, the first octet is the low byte, so
// this accepts all of 127.x.x.x.
bool Is_Loopback(uint32_t address_network_order) { return (address_network_order & 0xFFu) == 127u; }

// Reads one name field within its 32 bytes.
std::string Name_Of(const char* field) { return std::string(field, std::find(field, field + 32, '\0')); }

} // namespace

// Returns false only when the targets variable is unset, leaving `setup` untouched. A variable
// that is set but holds no usable target still returns true, with an empty target list, so nothing
// is probed and the system interfaces are not used instead.
bool Discovery_Setup_From_Environment(DiscoverySetup& setup, std::vector<std::string>* problems) {
    const char* targets = std::getenv("ZELLFORN_DISCOVERY_TARGETS");
    if (!targets) return false;
    setup = DiscoverySetup{};
    setup.system_interfaces = false;
    // Port 0 lets the system choose a free port; Probe_Interface reads back the chosen one and
    // names it in the request.
    setup.reply_port = 0;
    setup.sender_port = 0;
    std::string text(targets);
    std::replace(text.begin(), text.end(), ',', ' ');
    std::istringstream words(text);
    std::string word;
    while (words >> word) {
        uint32_t address = 0;
        // A bad word is reported and skipped while the rest still count, so these targets can only
        // lead to the local host.
        if (!io::ParseIpv4(word, address) || !Is_Loopback(address)) {
            if (problems) problems->push_back("not a loopback address: " + word);
            continue;
        }
        setup.targets.push_back({io::Ipv4Loopback(), address});
    }
    if (const char* port = std::getenv("ZELLFORN_DEVICE_PORT")) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(port, &end, 10);
        // The whole text must be a number: `end != port` rejects text without digits and the
        // terminator test rejects a tail such as in "41855x". A bad port keeps the default one.
        if (end && *end == '\0' && end != port && value >= 1 && value <= 65535)
            setup.device_port = static_cast<uint16_t>(value);
        else if (problems)
            problems->push_back(std::string("not a port: ") + port);
    }
    return true;
}

// A setup given by Set_Discovery_Setup wins over the environment, which wins over the defaults.
// The result is a copy, so callers use it without the lock, and the environment is read anew
// whenever no replacement is set.
DiscoverySetup Discovery_Setup() {
    {
        std::lock_guard<std::mutex> lock(setupMutex);
        if (replacedSetup) return *replacedSetup;
    }
    DiscoverySetup setup;
    if (Discovery_Setup_From_Environment(setup)) return setup;
    return DiscoverySetup{};
}

void Set_Discovery_Setup(const DiscoverySetup* setup) {
    std::lock_guard<std::mutex> lock(setupMutex);
    if (setup) replacedSetup = *setup;
    else replacedSetup.reset();
}

// The first valid reply from an address wins, so a device answering in all ten rounds is listed
// once. The search covers the whole list and not just `count` entries, so the unused ones must
// have been cleared beforehand, as Discover_Devices does.
bool Take_Discovery_Reply(const uint8_t* reply, size_t length, uint32_t sender, int& count, DiscoveryList& list) {
    if (count >= kDiscoveryListSize || sender == 0) return false;
    for (const DiscoveryEntry& e : list)
        if (e.ip == sender) return false;
    DiscoveryReply r;
    if (!Parse_Discovery_Reply(reply, length, Protocol_Constants().identity_mask, r)) return false;
    DiscoveryEntry& e = list[static_cast<size_t>(count)];
    e = DiscoveryEntry{};
    e.ip = sender;
    e.status_flags = r.status_flags;
    e.operating_state = r.operating_state;
    // Busy means bits 0 and 4 set and bit 5 clear: flags 0x11 are busy, 0x31 and 0x01 are not.
    // Being available also needs operating state 1.
    const bool busy = (r.status_flags & 0x31) == 0x11;
    e.available = (r.operating_state == 1 && !busy) ? 1 : 0;
    e.info_word_a = r.info_word_a;
    e.info_word_b = r.info_word_b;
    e.identity = r.identity;
    e.hardware_version = r.hardware_version;
    std::memcpy(e.friendly_name, r.friendly_name, sizeof e.friendly_name);
    ++count;
    return true;
}

// If either socket fails to open, this interface adds nothing and the caller goes on to the next.
// The receiver is open before the first request leaves, so an early reply waits in its socket.
void Probe_Interface(uint32_t local_address, uint32_t broadcast_address, int& count, DiscoveryList& list) {
    const DiscoverySetup setup = Discovery_Setup();
    io::UdpSocket sender, receiver;
    if (!sender.Open(local_address, setup.sender_port, true) || !receiver.Open(io::Ipv4Any(), setup.reply_port, true))
        return;
    // Without this option the system refuses to send to a broadcast address.
    sender.SetBroadcast(true);
    uint8_t request[kDiscoveryRequestLength];
    if (!Build_Discovery_Request(request, sizeof request, receiver.LocalEndpoint().port)) return;
    const io::Ipv4Endpoint to{broadcast_address, setup.device_port};
    uint8_t reply[kDiscoveryBuffer];
    // Empties the socket, as one wake-up can stand for replies from several devices.
    auto take_waiting = [&] {
        for (;;) {
            const io::ReceiveResult r = receiver.Receive(reply, sizeof reply, 0);
            if (r.status != io::ReceiveStatus::Datagram) return;
            Take_Discovery_Reply(reply, r.length, r.from.address, count, list);
        }
    };
    for (int round = 0; round < kProbeRounds; ++round) {
        const auto send = [&] { sender.SendTo(request, sizeof request, to); };
        // A hook receives the send function and decides itself when to call it; the wait begins
        // once the hook has returned.
        if (setup.round_hook) setup.round_hook(broadcast_address, send);
        else send();
        // The wait is for replies on the wire, so it is real time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(setup.probe_wait_ms);
        // The remaining time is computed again after each wake-up, so replies neither shorten nor
        // extend the round. Less than a whole millisecond rounds down to 0 and ends it.
        for (;;) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) break;
            if (receiver.WaitReadable(static_cast<int>(left.count()))) take_waiting();
        }
        take_waiting();
    }
}

// One count and list run through all interfaces, so a device reached over two of them under the
// same address appears once.
int Discover_Devices(DiscoveryList& list) {
    for (DiscoveryEntry& e : list) e = DiscoveryEntry{};
    const DiscoverySetup setup = Discovery_Setup();
    int count = 0;
    if (!setup.system_interfaces) {
        for (const DiscoveryTarget& t : setup.targets) Probe_Interface(t.local_address, t.probe_address, count, list);
        return count;
    }
    const std::vector<io::InterfaceAddress> interfaces = io::LocalIpv4Interfaces();
    for (const io::InterfaceAddress& i : interfaces) {
        if (i.loopback) continue;
        Probe_Interface(i.address, io::DirectedBroadcast(i.address, i.netmask), count, list);
    }
    return count;
}

// A leading star matches the end of the name and a trailing one its beginning; a lone star matches
// any name. The leading star is tested first, so in a pattern with both the last star is an
// ordinary character. Case matters.
bool Name_Pattern_Matches(const std::string& pattern, const std::string& name) {
    if (pattern.empty()) return true;
    if (pattern.front() == '*') {
        const std::string rest = pattern.substr(1);
        return name.size() >= rest.size() && name.compare(name.size() - rest.size(), rest.size(), rest) == 0;
    }
    if (pattern.back() == '*') {
        const std::string rest = pattern.substr(0, pattern.size() - 1);
        return name.compare(0, rest.size(), rest) == 0;
    }
    return name == pattern;
}

// All conditions must hold, and a numeric field of 0 sets no condition.
bool Device_Filter_Matches(const DeviceFilter& f, const DeviceInfo& e) {
    if (f.device_id && f.device_id != e.device_id) return false;
    // Shifted by one so that 0 can mean no condition: 1 asks for unavailable devices, 2 for
    // available ones.
    if (f.available && f.available != e.available + 1) return false;
    if (f.ip && f.ip != e.ip) return false;
    for (int i = 0; i < 3; ++i)
        if (f.identity[i] && f.identity[i] != e.identity[i]) return false;
    if (f.hardware_version && f.hardware_version != e.hardware_version) return false;
    // The two info words are minimums, whereas the other numeric fields must be equal.
    if (f.info_word_a && e.info_word_a < f.info_word_a) return false;
    if (f.info_word_b && e.info_word_b < f.info_word_b) return false;
    // The pattern holds at most 31 characters.
    const std::string pattern = std::string(f.friendly_name, std::find(f.friendly_name, f.friendly_name + 31, '\0'));
    if (!Name_Pattern_Matches(pattern, Name_Of(e.friendly_name))) return false;
    for (size_t i = 0; i < 32; ++i)
        if (f.unused[i] != 0) return false; // bytes 68 to 99
    return true;
}

namespace {

// State 1 is not among the cases, so a device that is in state 1 but busy is listed only with
// Enumerate_All.
bool State_Accepted(uint16_t state, uint32_t flags) {
    switch (state) {
    case 0: return flags & Enumerate_State0;
    case 2: return flags & Enumerate_State2;
    case 3: return flags & Enumerate_State3;
    case 6: return flags & Enumerate_State6;
    case 8: return flags & Enumerate_State8;
    case 9: return flags & Enumerate_State9;
    case 11: return flags & Enumerate_State11;
    default: return false;
    }
}

uint32_t Identity_Xor(const DiscoveryEntry& e) { return e.identity[0] ^ e.identity[1] ^ e.identity[2]; }

} // namespace

int ZF_Enumerate_Devices(DeviceInfo* list, int max_count, const DeviceFilter* filters, int filter_count,
                         uint32_t flags) {
    int written = 0;
    {
        Open_Close_Hold hold;
        auto found = std::make_unique<DiscoveryList>();
        const int count = Discover_Devices(*found);
        DiscoveryList& d = *found;
        // Sorting makes the order independent of which device answered first. The strict
        // comparison leaves equal keys in place; swapping them would keep the loop running
        // forever.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int i = 0; i + 1 < count; ++i) {
                if (Identity_Xor(d[i]) > Identity_Xor(d[i + 1])) {
                    std::swap(d[i], d[i + 1]);
                    swapped = true;
                }
            }
        }
        const ProtocolConstants constants = Protocol_Constants();
        for (int i = 0; i < count && list && written < max_count; ++i) {
            const DiscoveryEntry& e = d[i];
            if (!e.available && !(flags & Enumerate_All) && !State_Accepted(e.operating_state, flags)) continue;
            // The entry is built directly in the caller's array, and a rejected one is overwritten
            // by the next. Only the first `written` entries are results; the one after them may
            // hold a rejected device.
            DeviceInfo& info = list[written];
            info = DeviceInfo{};
            info.device_id = e.identity[0] ^ e.identity[2] ^ constants.device_id_mask;
            info.available = e.available;
            info.ip = e.ip;
            // Callers see the identity words with the mask applied, while device_id above is
            // formed from the unmasked ones. Filters compare with these masked words.
            for (int k = 0; k < 3; ++k) info.identity[k] = e.identity[k] ^ constants.identity_mask;
            info.hardware_version = e.hardware_version;
            info.info_word_a = e.info_word_a;
            info.info_word_b = e.info_word_b;
            std::memcpy(info.friendly_name, e.friendly_name, sizeof info.friendly_name);
            // Discovery replies shorter than 152 bytes carry neither hardware version nor name, so
            // both are taken from the opened device. This comes before filtering because a filter
            // may test either, and the copy is made before the handle is closed.
            if ((flags & Enumerate_Complete) && info.hardware_version == -1) {
                const int32_t handle = ZF_Open_Device(&info, 0);
                if (const NetDevice* device = Get_Device_Record(handle)) {
                    info.hardware_version = device->hardware_version;
                    std::memcpy(info.friendly_name, device->friendly_name, sizeof info.friendly_name);
                }
                if (handle) ZF_Close_Device(handle, Close_No_Wait);
            }
            // One matching filter is enough, and without filters every entry is kept.
            bool keep = !filters || filter_count <= 0;
            for (int f = 0; f < filter_count && filters && !keep; ++f) keep = Device_Filter_Matches(filters[f], info);
            if (keep) ++written;
        }
    }
    Trace_Event(Trace_Enumerate, static_cast<uint32_t>(max_count), static_cast<uint32_t>(filter_count), flags,
                static_cast<uint32_t>(written), static_cast<uint32_t>(written), filters,
                filters && filter_count > 0 ? sizeof(DeviceFilter) * static_cast<size_t>(filter_count) : 0);
    return written;
}

} // namespace zellforn
