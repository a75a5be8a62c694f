// zellforn-emulator: one emulated network laser interface, to run beside Zellforn by hand.
#include "nettool/emulator/CommandLine.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    emu::EmulatorOptions options;
    std::string message;
    switch (emu::ParseEmulatorCommandLine(std::vector<std::string>(argv + 1, argv + argc), options, message)) {
    case emu::CommandLineResult::Help:
        std::fputs(emu::EmulatorUsage().c_str(), stdout);
        return 0;
    case emu::CommandLineResult::Error:
        std::fprintf(stderr, "zellforn-emulator: %s\n%s", message.c_str(), emu::EmulatorUsage().c_str());
        return 2;
    case emu::CommandLineResult::Run:
        break;
    }
    const emu::EmulatorConfig& config = options.config;
    const unsigned long drop_every = options.drop_every, delay_ms = options.delay_ms;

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
