// zellforn-emulator: one emulated network laser interface, to run beside Zellforn by hand.
#include "nettool/emulator/DeviceEmulator.h"

#include "nettool/driver/DevicePackets.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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
        "  --echo-id           repeat the packet id at reply bytes 8..11 (for ReplyIdCheck=1)\n"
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

    emu::DeviceEmulator device(config);
    device.SetDropEvery(static_cast<int>(drop_every));
    device.SetReplyDelayMs(static_cast<uint32_t>(delay_ms));
    if (!device.Start()) {
        std::fprintf(stderr, "cannot bind %s:%u\n", io::FormatIpv4(config.bind_address).c_str(), config.port);
        return 1;
    }
    const io::Ipv4Endpoint at = device.Endpoint();
    std::printf("emulated interface on %s:%u (%s); Ctrl+C ends\n", io::FormatIpv4(at.address).c_str(), at.port,
                config.application ? "application" : "bootloader");
    std::fflush(stdout);
    int signal_number = 0;
    sigwait(&stop_signals, &signal_number);
    device.Stop();
    return 0;
}
