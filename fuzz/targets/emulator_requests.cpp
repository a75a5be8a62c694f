// The device emulator's request handling: datagrams of any length and content sent to it on
// 127.0.0.1. An input is length-prefixed datagrams; the first is a leftover: sent first to
// one emulator as a long datagram that is refused (its control word names more cipher blocks
// than it carries), while a second emulator gets zeros in its place. Both then get the other
// datagrams: their flash, memory, modes, records and replies must come out the same, since a
// request may use only its own bytes.
#include "FuzzSupport.h"

#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/DeviceEmulator.h"
#include "platform/io/UdpSocket.h"

#include <algorithm>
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

Outcome Run(const std::vector<std::vector<uint8_t>>& datagrams, const std::vector<uint8_t>& leftover) {
    emu::EmulatorConfig config;
    config.ram_size = 0x4000;
    emu::DeviceEmulator device(config);
    fuzz::Require(device.Start(), "the emulator starts on 127.0.0.1");
    io::UdpSocket host;
    fuzz::Require(host.Open(io::Ipv4Loopback(), 0), "the host socket opens on 127.0.0.1");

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

    Outcome o;
    std::vector<uint8_t> buffer(4096);
    for (;;) {
        const io::ReceiveResult r = host.Receive(buffer.data(), buffer.size(), 0);
        if (r.status != io::ReceiveStatus::Datagram) break;
        o.replies.emplace_back(buffer.begin(), buffer.begin() + static_cast<long>(r.length));
    }
    o.flash.resize(0x80000);
    device.ReadMemory(emu::kFlashBase, o.flash.data(), o.flash.size());
    o.ram.resize(config.ram_size);
    device.ReadMemory(config.ram_base, o.ram.data(), o.ram.size());
    const auto setup = device.SetupValues();
    o.setup.assign(setup.begin(), setup.end());
    o.controls = device.ControlRecords();
    o.application = device.InApplication();
    o.locked = device.FlashLocked();
    o.protection = device.ReadProtection();
    o.processed = device.Processed();
    return o;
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
    const Outcome zeros = Run(datagrams, {});
    const Outcome stale = Run(datagrams, leftover);
    fuzz::Require(zeros == stale, "a request changes and answers only by its own bytes, never by an earlier datagram's");
    return 0;
}
