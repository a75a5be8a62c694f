// zellforn-emulator: one emulated network laser interface, to run beside Zellforn by hand.
#include "nettool/emulator/CommandLine.h"

#include <arpa/inet.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

// Starts the requested number of emulated devices on consecutive addresses, then sleeps until
// SIGINT or SIGTERM while the devices work on their own threads, optionally acting out one restart
// of the first device. Returns 0 after help or a normal stop, 1 when the SD folder cannot be read
// or an address cannot be bound, and 2 for a bad command line.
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
    emu::EmulatorConfig config = options.config;
    const unsigned long drop_every = options.drop_every, delay_ms = options.delay_ms;
    const unsigned long count = options.count, restart_after = options.restart_after,
                        restart_silence = options.restart_silence;
    const uint32_t restart_bind = options.restart_bind;
    const bool verbose = options.verbose;

    sigset_t stop_signals;
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    // This must come before a device starts its thread: sigwait needs the signals blocked
    // throughout the process, or one could be delivered to a thread that has not blocked them and
    // end the program without the Stop calls.
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr); // the emulator's thread inherits the mask

    // The wildcard address cannot be counted upwards to give each device its own, so several
    // devices without a given address begin at 127.0.0.2.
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
        if (!options.sd_folder.empty()) {
            bool filled = false;
            device->EditSdCard([&](emu::EmulatedSdCard& card) { filled = card.Fill_From_Folder(options.sd_folder); });
            if (!filled) {
                std::fprintf(stderr, "cannot read the SD card folder %s\n", options.sd_folder.c_str());
                return 1;
            }
        }
        device->SetDropEvery(static_cast<int>(drop_every));
        device->SetReplyDelayMs(static_cast<uint32_t>(delay_ms));
        if (verbose) {
            const std::string label = io::FormatIpv4(c.bind_address);
            // The label is captured by value because the listener is used long after this pass of
            // the loop has ended.
            device->SetFrameListener([label](const emu::DecodedFrame& f) {
                // Stays true for a frame without points, so an empty frame is also reported as
                // blank.
                bool dark = true;
                for (const emu::DecodedPoint& p : f.points)
                    for (uint8_t c : p.colour) dark = dark && c == 0;
                std::printf("%s: frame %u shown, %u points, point period %u%s\n", label.c_str(), f.frame_number,
                            f.point_count, f.point_period, dark ? " (blank)" : "");
                std::fflush(stdout);
            });
            device->SetControlListener([label](const zellforn::ControlRecord& r) {
                const bool closing = r.flags == 0xFFFF && r.set_values[0] == 0xFFFF && r.set_values[1] == 0xFFFF;
                if (closing)
                    std::printf("%s: the host closed the link (closing control record)\n", label.c_str());
                else
                    std::printf("%s: control record, flags 0x%04X\n", label.c_str(), static_cast<unsigned>(r.flags));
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
    // Returns true when a stop signal came and false when the time ran out; 0 means wait without
    // limit. For 1500 ms the limit is 1 s and 500,000,000 ns.
    auto wait_signal = [&](unsigned long ms) {
        if (ms == 0) {
            int signal_number = 0;
            sigwait(&stop_signals, &signal_number);
            return true;
        }
        timespec limit{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
        return sigtimedwait(&stop_signals, nullptr, &limit) > 0;
    };
    // A stop signal during this wait skips the restart and goes straight to stopping the devices.
    if (restart_after > 0 && !wait_signal(restart_after)) {
        devices[0]->BeginRestart();
        std::printf("restarting: silent for %lu ms\n", restart_silence);
        std::fflush(stdout);
        // A silence of 0 must be tested first, because wait_signal(0) would wait for a signal
        // instead of returning at once. A signal during the silence leaves the device unrestarted
        // and ends the program.
        if (restart_silence == 0 || !wait_signal(restart_silence)) {
            if (!devices[0]->FinishRestart(restart_bind)) {
                std::fprintf(stderr, "cannot bind after the restart\n");
                return 1;
            }
            const io::Ipv4Endpoint at = devices[0]->Endpoint();
            std::printf("restarted on %s:%u\n", io::FormatIpv4(at.address).c_str(), at.port);
            std::fflush(stdout);
            // Once restarted, the program waits for its stop signal just as it does without a
            // restart.
            wait_signal(0);
        }
    } else if (restart_after == 0) {
        wait_signal(0);
    }
    for (auto& device : devices) device->Stop();
    return 0;
}
