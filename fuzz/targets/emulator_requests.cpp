// The device emulator's request handling: datagrams of any length and content sent to it on
// 127.0.0.1. An input is length-prefixed datagrams; the first is a leftover: sent first to
// the emulator as a long datagram that is refused (its control word names more cipher blocks
// than it carries), while in a second run from the emulator's reset it is zeros. Both runs
// then send the other datagrams: flash, memory, modes, records and replies must come out the
// same, since a request may use only its own bytes.
#include "FuzzSupport.h"

#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/DeviceEmulator.h"
#include "platform/io/UdpSocket.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Outcome {
    std::vector<uint8_t> flash, ram, setup;
    std::vector<std::vector<uint8_t>> replies;
    std::vector<zellforn::ControlRecord> controls;
    bool application = false, locked = false;
    uint8_t protection = 0;
    uint32_t processed = 0;
    bool operator==(const Outcome&) const = default;
};

std::vector<std::vector<uint8_t>> Datagrams(const uint8_t* data, size_t size) {
    std::vector<std::vector<uint8_t>> out;
    size_t pos = 0;
    while (pos + 2 <= size && out.size() < 8) {
        size_t n = (data[pos] | data[pos + 1] << 8) % (zellforn::kMaxPacketSize + 1);
        pos += 2;
        n = std::min(n, size - pos);
        out.emplace_back(data + pos, data + pos + n);
        pos += n;
    }
    return out;
}

// One emulator and one host socket for the process: each run starts from the emulator's
// reset, which is the state a new emulator has, on the same socket and receive thread (whose
// buffer keeps the bytes of earlier datagrams, as in the device).
struct Bench {
    emu::EmulatorConfig config;
    std::unique_ptr<emu::DeviceEmulator> device;
    io::UdpSocket host;
};

Bench& The_Bench() {
    static Bench b = [] {
        Bench out;
        out.config.ram_size = 0x4000;
        out.device = std::make_unique<emu::DeviceEmulator>(out.config);
        fuzz::Require(out.device->Start(), "the emulator starts on 127.0.0.1");
        fuzz::Require(out.host.Open(io::Ipv4Loopback(), 0), "the host socket opens on 127.0.0.1");
        return out;
    }();
    return b;
}

void Run(const std::vector<std::vector<uint8_t>>& datagrams, const std::vector<uint8_t>& leftover, Outcome& o) {
    Bench& bench = The_Bench();
    emu::DeviceEmulator& device = *bench.device;
    io::UdpSocket& host = bench.host;
    device.Reset();

    // Refused: its control word names more cipher blocks than it carries.
    std::vector<uint8_t> stale(zellforn::kMaxPacketSize, 0);
    std::copy_n(leftover.begin(), std::min(leftover.size(), stale.size()), stale.begin());
    stale[0] = 0xFF;
    host.SendTo(stale.data(), stale.size(), device.Endpoint());
    uint32_t sent = 1;
    for (std::vector<uint8_t> d : datagrams) {
        // A discovery request names the port its reply goes to: ours, never another one.
        if (d.size() >= zellforn::kDiscoveryRequestLength && zellforn::Get16(d.data() + 12) == zellforn::kDiscoveryFlags &&
            d[14] == zellforn::Command_Discovery)
            zellforn::Put16(d.data() + 20, host.LocalEndpoint().port);
        host.SendTo(d.data(), d.size(), device.Endpoint());
        ++sent;
    }
    fuzz::Require(device.WaitProcessed(sent, 5000), "the emulator handles every datagram");

    // Every reply was sent before its request counted as handled.
    o.replies.clear();
    std::vector<uint8_t> buffer(4096);
    for (;;) {
        const io::ReceiveResult r = host.Receive(buffer.data(), buffer.size(), 0);
        if (r.status != io::ReceiveStatus::Datagram) break;
        o.replies.emplace_back(buffer.begin(), buffer.begin() + static_cast<long>(r.length));
    }
    o.flash.resize(0x80000);
    device.ReadMemory(emu::kFlashBase, o.flash.data(), o.flash.size());
    o.ram.resize(bench.config.ram_size);
    device.ReadMemory(bench.config.ram_base, o.ram.data(), o.ram.size());
    const auto setup = device.SetupValues();
    o.setup.assign(setup.begin(), setup.end());
    o.controls = device.ControlRecords();
    o.application = device.InApplication();
    o.locked = device.FlashLocked();
    o.protection = device.ReadProtection();
    o.processed = device.Processed();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool constants = [] {
        zellforn::Set_Protocol_Constants(zellforn::Default_Protocol_Constants());
        return true;
    }();
    (void)constants;
    auto datagrams = Datagrams(data, size);
    if (datagrams.empty()) return 0;
    const std::vector<uint8_t> leftover = datagrams.front();
    datagrams.erase(datagrams.begin());
    // Kept for the process: the memory images are a megabyte, taken again at every input.
    static Outcome zeros, stale;
    Run(datagrams, {}, zeros);
    Run(datagrams, leftover, stale);
    fuzz::Require(zeros == stale, "a request changes and answers only by its own bytes, never by an earlier datagram's");
    return 0;
}
