// The device emulator's request handling: datagrams of any length and content sent to it on
// 127.0.0.1 (each input is a sequence of length-prefixed datagrams). Two emulators get the
// same datagrams after different leftovers in their receive buffers (a long datagram that
// is refused): their flash, memory, modes, records and replies must come out the same,
// since a request may use only its own bytes.
#include "FuzzSupport.h"

#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/DeviceEmulator.h"
#include "platform/io/UdpSocket.h"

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

Outcome Run(const std::vector<std::vector<uint8_t>>& datagrams, uint8_t leftover) {
    emu::EmulatorConfig config;
    config.ram_size = 0x4000;
    emu::DeviceEmulator device(config);
    fuzz::Require(device.Start(), "the emulator starts on 127.0.0.1");
    io::UdpSocket host;
    fuzz::Require(host.Open(io::Ipv4Loopback(), 0), "the host socket opens on 127.0.0.1");

    // Refused: its control word names more cipher blocks than it carries.
    std::vector<uint8_t> stale(zellforn::kMaxPacketSize, leftover);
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
    const auto datagrams = Datagrams(data, size);
    const Outcome zeros = Run(datagrams, 0x00);
    const Outcome ones = Run(datagrams, 0xFF);
    fuzz::Require(zeros == ones, "a request changes and answers only by its own bytes, never by an earlier datagram's");
    return 0;
}
