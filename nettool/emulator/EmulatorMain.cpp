// zellforn-emulator: one emulated network laser interface, to run beside Zellforn by hand.
#include "nettool/emulator/DeviceEmulator.h"

#include "nettool/driver/DevicePackets.h"

#include <arpa/inet.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

void Usage() {
    std::puts(
        "usage: zellforn-emulator [options]\n"
        "  --bind ADDRESS      local address (default 0.0.0.0: answers broadcasts)\n"
        "  --port N            request port (default 41855; 0 any free port)\n"
        "  --bootloader        start in the bootloader (default: application)\n"
        "  --firmware N        firmware number (default 2018100100)\n"
        "  --hardware N        hardware version (default 3)\n"
        "  --name TEXT         friendly name (default Emulated)\n"
        "  --identity A B C    identity words in hex\n"
        "  --sectored          sectored flash layout (long info reply)\n"
        "  --drop-every N      drop every N-th reply\n"
        "  --delay-ms N        answer N ms late\n"
        "  --count N           N interfaces at consecutive addresses from --bind (default\n"
        "                      127.0.0.2 when N > 1); identity word 0 and the name count up\n"
        "  --state N           operating state (default 1)\n"
        "  --status HEX        status flags (low 12 bits; 011 marks a busy device)\n"
        "  --short-discovery   88-byte discovery replies (no hardware version, no name)\n"
        "  --data-set-a STATE, --data-set-b STATE   valid, damaged or erased (default valid)\n"
        "  --store-counter-a N, --store-counter-b N store counters of the copies (default 1)\n"
        "  --restart-after MS  the first interface restarts after MS ms: silent for\n"
        "  --restart-silence MS (default 3000), then back at\n"
        "  --restart-bind ADDRESS (default: the same address) with the same identity\n"
        "  --echo-id           repeat the packet id at reply bytes 8..11 (for ReplyIdCheck=1)\n"
        "  --verbose           list every frame shown (number, points, point period)\n"
        "Protocol values come from ZellfornProtocol.ini (or $ZELLFORN_PROTOCOL_INI).");
}

bool Number(const char* text, unsigned long& out, int base = 10) {
    char* end = nullptr;
    out = std::strtoul(text, &end, base);
    return end && *end == '\0' && end != text;
}

} // namespace

int main(int argc, char** argv) {
    emu::EmulatorConfig config;
    config.bind_address = io::Ipv4Any();
    config.port = zellforn::kDevicePort;
    unsigned long drop_every = 0, delay_ms = 0;
    unsigned long count = 1, restart_after = 0, restart_silence = 3000;
    uint32_t restart_bind = 0;
    bool verbose = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](unsigned long& out, int base = 10) {
            if (i + 1 >= argc || !Number(argv[++i], out, base)) {
                std::fprintf(stderr, "bad value for %s\n", arg.c_str());
                std::exit(2);
            }
        };
        unsigned long v = 0;
        if (arg == "--bind" && i + 1 < argc) {
            if (!io::ParseIpv4(argv[++i], config.bind_address)) {
                std::fprintf(stderr, "bad address\n");
                return 2;
            }
        } else if (arg == "--port") {
            value(v);
            config.port = static_cast<uint16_t>(v);
        } else if (arg == "--bootloader") {
            config.application = false;
        } else if (arg == "--firmware") {
            value(v);
            config.firmware_number = static_cast<uint32_t>(v);
        } else if (arg == "--hardware") {
            value(v);
            config.hardware_version = static_cast<int32_t>(v);
        } else if (arg == "--name" && i + 1 < argc) {
            config.friendly_name = argv[++i];
        } else if (arg == "--identity") {
            for (int k = 0; k < 3; ++k) {
                value(v, 16);
                config.identity[k] = static_cast<uint32_t>(v);
            }
        } else if (arg == "--sectored") {
            config.flash_layout = 2;
            config.long_info_reply = true;
        } else if (arg == "--drop-every") {
            value(drop_every);
        } else if (arg == "--delay-ms") {
            value(delay_ms);
        } else if (arg == "--count") {
            value(count);
        } else if (arg == "--state") {
            value(v);
            config.operating_state = static_cast<uint16_t>(v & 0xF);
        } else if (arg == "--status") {
            value(v, 16);
            config.status_flags = static_cast<uint16_t>(v & 0x0FFF);
        } else if (arg == "--short-discovery") {
            config.discovery_reply_length = zellforn::kDiscoveryReplyMin;
        } else if ((arg == "--data-set-a" || arg == "--data-set-b") && i + 1 < argc) {
            emu::DataSetCopy& copy = arg == "--data-set-a" ? config.data_set_a : config.data_set_b;
            const std::string state = argv[++i];
            if (state == "valid") copy.state = emu::DataSetState::Valid;
            else if (state == "damaged") copy.state = emu::DataSetState::Damaged;
            else if (state == "erased") copy.state = emu::DataSetState::Erased;
            else {
                std::fprintf(stderr, "bad value for %s\n", arg.c_str());
                return 2;
            }
        } else if (arg == "--store-counter-a" || arg == "--store-counter-b") {
            value(v);
            (arg == "--store-counter-a" ? config.data_set_a : config.data_set_b).store_counter = static_cast<uint32_t>(v);
        } else if (arg == "--restart-after") {
            value(restart_after);
        } else if (arg == "--restart-silence") {
            value(restart_silence);
        } else if (arg == "--verbose") {
            verbose = true;
        } else if (arg == "--restart-bind" && i + 1 < argc) {
            if (!io::ParseIpv4(argv[++i], restart_bind)) {
                std::fprintf(stderr, "bad address\n");
                return 2;
            }
        } else if (arg == "--echo-id") {
            config.echo_packet_id = true;
        } else {
            Usage();
            return arg == "--help" ? 0 : 2;
        }
    }

    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr); // the emulator's thread inherits the mask

    if (count < 1 || count > 16) {
        std::fprintf(stderr, "bad value for --count\n");
        return 2;
    }
    if (count > 1 && config.bind_address == io::Ipv4Any()) io::ParseIpv4("127.0.0.2", config.bind_address);
    std::vector<std::unique_ptr<emu::DeviceEmulator>> devices;
    for (unsigned long k = 0; k < count; ++k) {
        emu::EmulatorConfig c = config;
        if (k > 0) {
            // Consecutive addresses: the address is in network order, its last number first in memory.
            const uint32_t host = ntohl(config.bind_address) + static_cast<uint32_t>(k);
            c.bind_address = htonl(host);
            c.identity[0] += static_cast<uint32_t>(k);
            c.friendly_name += "-" + std::to_string(k + 1);
        }
        auto device = std::make_unique<emu::DeviceEmulator>(c);
        device->SetDropEvery(static_cast<int>(drop_every));
        device->SetReplyDelayMs(static_cast<uint32_t>(delay_ms));
        if (verbose) {
            const std::string label = io::FormatIpv4(c.bind_address);
            device->SetFrameListener([label](const emu::DecodedFrame& f) {
                std::printf("%s: frame %u shown, %u points, point period %u\n", label.c_str(), f.frame_number,
                            f.point_count, f.point_period);
                std::fflush(stdout);
            });
        }
        if (!device->Start()) {
            std::fprintf(stderr, "cannot bind %s:%u\n", io::FormatIpv4(c.bind_address).c_str(), c.port);
            return 1;
        }
        const io::Ipv4Endpoint at = device->Endpoint();
        std::printf("emulated interface on %s:%u (%s); Ctrl+C ends\n", io::FormatIpv4(at.address).c_str(), at.port,
                    config.application ? "application" : "bootloader");
        config.port = at.port; // the others share the first one's port (the driver knows one device port)
        devices.push_back(std::move(device));
    }
    std::fflush(stdout);
    auto wait_signal = [&](unsigned long ms) {
        if (ms == 0) {
            int signal_number = 0;
            sigwait(&stop_signals, &signal_number);
            return true;
        }
        timespec limit{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        return sigtimedwait(&stop_signals, nullptr, &limit) > 0;
    };
    if (restart_after > 0 && !wait_signal(restart_after)) {
        devices[0]->BeginRestart();
        std::printf("restarting: silent for %lu ms\n", restart_silence);
        std::fflush(stdout);
        if (restart_silence == 0 || !wait_signal(restart_silence)) {
            if (!devices[0]->FinishRestart(restart_bind)) {
                std::fprintf(stderr, "cannot bind after the restart\n");
                return 1;
            }
            const io::Ipv4Endpoint at = devices[0]->Endpoint();
            std::printf("restarted on %s:%u\n", io::FormatIpv4(at.address).c_str(), at.port);
            std::fflush(stdout);
            wait_signal(0);
        }
    } else if (restart_after == 0) {
        wait_signal(0);
    }
    for (auto& device : devices) device->Stop();
    return 0;
}
