/*
 * Turns the emulator's command line into an EmulatorOptions and holds the help text that describes
 * it. The parser first sets its own defaults, then goes through the arguments once, from left to
 * right, writing each value straight into the options, so a repeated option takes its last value.
 * Two small helpers inside the loop fetch an option's value and check its range, and they word the
 * error message when that fails. The version number is checked only after the loop, once it is
 * known whether the emulator starts in the application or the boot loader.
 */
#include "nettool/emulator/CommandLine.h"

#include "nettool/driver/DevicePackets.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace emu {
namespace {

// A whole unsigned number in `base`, at most `max`; no sign, no blanks, no trailing text.
bool Number(const std::string& text, unsigned long max, unsigned long& out, int base = 10) {
    // strtoull would accept a sign itself and turn "-1" into its largest value, so signs are
    // refused before the call. In base 16 it also takes a leading 0x: "0x1F" and "1F" both give
    // 31.
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ') return false;
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old error would
    // otherwise make a good number fail.
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), &end, base);
    // Text after the digits leaves end on its first character, as with "80x". Text without digits
    // leaves end at the beginning, so "abc" is refused by the same test.
    if (errno != 0 || *end != '\0' || v > max) return false;
    out = static_cast<unsigned long>(v);
    return true;
}

} // namespace

// The defaults and ranges are written out by hand, so a change to the parser or to a default needs
// the same change in this text.
std::string EmulatorUsage() {
    return "usage: zellforn-emulator [options]\n"
           "  --bind ADDRESS      local address (default 0.0.0.0: answers broadcasts)\n"
           "  --port N            request port, 1-65535 (default 41855)\n"
           "  --bootloader        start in the bootloader (default: application)\n"
           "  --firmware N        firmware number (default 2018100100); the host finds only\n"
           "                      2012031000, 2012091600, 2012100400, 2013011200, 2013011300,\n"
           "                      2013011900, 2013012000, 2015052200, 2016081100, 2018100100\n"
           "                      or a number ending in 01 or 02 (e.g. 2020010101)\n"
           "  --bootloader-number N  boot loader number (default 2012091600); in the boot loader\n"
           "                      the host finds only the listed numbers above\n"
           "  --hardware N        hardware version (default 3)\n"
           "  --name TEXT         friendly name (default Emulated)\n"
           "  --identity A B C    identity words in hex\n"
           "  --sectored          sectored flash layout (long info reply)\n"
           "  --drop-every N      drop every N-th reply\n"
           "  --delay-ms N        answer N ms late\n"
           "  --count N           N interfaces (1-16) at consecutive addresses from --bind\n"
           "                      (default 127.0.0.2 when N > 1); identity word 0 and the name count up\n"
           "  --state N           operating state (default 1)\n"
           "  --status HEX        status flags (low 12 bits; 011 marks a busy device)\n"
           "  --short-discovery   88-byte discovery replies (no hardware version, no name)\n"
           "  --data-set-a STATE, --data-set-b STATE   valid, damaged or erased (default valid)\n"
           "  --store-counter-a N, --store-counter-b N store counters of the copies (default 1)\n"
           "  --restart-after MS  the first interface restarts after MS ms: silent for\n"
           "  --restart-silence MS (default 3000), then back at\n"
           "  --restart-bind ADDRESS (default: the same address) with the same identity\n"
           "  --sd-folder DIR     fill the SD card from DIR (folders to 8 levels, 2000 entries)\n"
           "  --sd-generation N   SD card record generation, 1 or 2 (default 2)\n"
           "  --no-sd-card, --no-sd  no card inserted (storage requests answer 3; the info\n"
           "                      reply's switch word has bit 10 clear)\n"
           "  --dip N             DIP switch positions, 0-1023 (default 0: all off)\n"
           "  --echo-id           repeat the packet id at reply bytes 8..11 (for ReplyIdCheck=1)\n"
           "  --verbose           list every frame shown (number, points, point period,\n"
           "                      \"(blank)\" when every point is dark) and every control\n"
           "                      record taken (the host's closing record named as such)\n"
           "  --sampler           in sampler mode (set by the host), stream a pattern of\n"
           "                      100,000 samples per second to the host's sample port\n"
           "  --sample-port N     the host's sample port (default 41955)\n"
           "  --sample-bytes N    6 or 9 bytes per sample (default 6)\n"
           "  -h, --help          this text\n"
           "Protocol values come from ZellfornProtocol.ini (or $ZELLFORN_PROTOCOL_INI).\n";
}

// On Error the message says why, and the options keep whatever was stored before the failing
// argument, so they should be used only after Run. The message should come in empty, because the
// check of --sample-bytes looks at whether it has been set.
CommandLineResult ParseEmulatorCommandLine(const std::vector<std::string>& args, EmulatorOptions& options,
                                           std::string& message) {
    EmulatorConfig& config = options.config;
    // Set before the loop so that --bind and --port can replace them; whatever address and port
    // the caller had put there is lost.
    config.bind_address = io::Ipv4Any();
    config.port = zellforn::kDevicePort;
    // As a real interface, a mode switch restarts it: the host's session is gone and nothing
    // is answered until discovery finds it again, so the host's watchdog sees the restart and
    // reopens it in its new mode (which the flasher waits for).
    config.restart_until_discovery = true;
    constexpr unsigned long kU32 = std::numeric_limits<uint32_t>::max();
    // The upper bound for values kept in signed 32-bit fields such as the hardware version; a
    // larger one would turn negative in the cast.
    constexpr unsigned long kI32 = std::numeric_limits<int32_t>::max();

    for (size_t i = 0; i < args.size(); ++i) {
        // A reference to the option's own element: it still names the option in messages after i
        // has moved on to the value.
        const std::string& arg = args[i];
        // The next argument as the option's value; false (with the message) when it is missing.
        auto text = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                message = "missing value for " + arg;
                return false;
            }
            // Moves i onto the value, and the loop's own step then goes past it. The value is
            // taken as it stands, even if it looks like an option: "--name --verbose" sets the
            // name to "--verbose".
            out = args[++i];
            return true;
        };
        auto number = [&](unsigned long min, unsigned long max, unsigned long& out, int base = 10) {
            std::string t;
            if (!text(t)) return false;
            // Number stores its result before the lower bound is tested, so a value that is too
            // small is already in out when this fails: "--count 0" leaves the count at 0 and
            // returns Error.
            if (!Number(t, max, out, base) || out < min) {
                message = "bad value for " + arg + ": '" + t + "'";
                return false;
            }
            return true;
        };
        unsigned long v = 0;
        if (arg == "-h" || arg == "--help") {
            // Ends the parse at once: later arguments are not looked at and the version check is
            // skipped. A mistake before --help is still reported first, as in "--port 0 --help".
            return CommandLineResult::Help;
        } else if (arg == "--bind") {
            std::string t;
            if (!text(t)) return CommandLineResult::Error;
            if (!io::ParseIpv4(t, config.bind_address)) {
                message = "bad address for --bind: '" + t + "'";
                return CommandLineResult::Error;
            }
        } else if (arg == "--port") {
            if (!number(1, 65535, v)) return CommandLineResult::Error;
            config.port = static_cast<uint16_t>(v);
        } else if (arg == "--bootloader") {
            config.application = false;
        } else if (arg == "--firmware") {
            if (!number(0, kU32, v)) return CommandLineResult::Error;
            config.firmware_number = static_cast<uint32_t>(v);
        } else if (arg == "--bootloader-number") {
            if (!number(0, kU32, v)) return CommandLineResult::Error;
            config.bootloader_number = static_cast<uint32_t>(v);
        } else if (arg == "--hardware") {
            if (!number(0, kI32, v)) return CommandLineResult::Error;
            config.hardware_version = static_cast<int32_t>(v);
        } else if (arg == "--name") {
            if (!text(config.friendly_name)) return CommandLineResult::Error;
        } else if (arg == "--identity") {
            // Takes three arguments, one per call, in base 16. If the second is bad, the first
            // word has already been stored.
            for (int k = 0; k < 3; ++k) {
                if (!number(0, kU32, v, 16)) return CommandLineResult::Error;
                config.identity[k] = static_cast<uint32_t>(v);
            }
        } else if (arg == "--sectored") {
            // The flash layout and the long info reply are switched together.
            config.flash_layout = 2;
            config.long_info_reply = true;
        } else if (arg == "--drop-every") {
            // Written directly into the option, which is an unsigned long like the helper's
            // output; the narrower fields go through v and a cast. 0 is accepted here.
            if (!number(0, kI32, options.drop_every)) return CommandLineResult::Error;
        } else if (arg == "--delay-ms") {
            if (!number(0, kU32, options.delay_ms)) return CommandLineResult::Error;
        } else if (arg == "--count") {
            if (!number(1, 16, options.count)) return CommandLineResult::Error;
        } else if (arg == "--state") {
            if (!number(0, 15, v)) return CommandLineResult::Error;
            config.operating_state = static_cast<uint16_t>(v);
        } else if (arg == "--status") {
            // Read in base 16, so the 011 of the help text is 0x011, or 17, and the bound keeps
            // the value within 12 bits.
            if (!number(0, 0x0FFF, v, 16)) return CommandLineResult::Error;
            config.status_flags = static_cast<uint16_t>(v);
        } else if (arg == "--short-discovery") {
            config.discovery_reply_length = zellforn::kDiscoveryReplyMin;
        } else if (arg == "--data-set-a" || arg == "--data-set-b") {
            // One branch serves both copies: the reference picks the copy by the option's name,
            // and the words below set its state. The words must match exactly, in lower case.
            DataSetCopy& copy = arg == "--data-set-a" ? config.data_set_a : config.data_set_b;
            std::string t;
            if (!text(t)) return CommandLineResult::Error;
            if (t == "valid") copy.state = DataSetState::Valid;
            else if (t == "damaged") copy.state = DataSetState::Damaged;
            else if (t == "erased") copy.state = DataSetState::Erased;
            else {
                message = "bad value for " + arg + ": '" + t + "'";
                return CommandLineResult::Error;
            }
        } else if (arg == "--store-counter-a" || arg == "--store-counter-b") {
            if (!number(0, kU32, v)) return CommandLineResult::Error;
            (arg == "--store-counter-a" ? config.data_set_a : config.data_set_b).store_counter = static_cast<uint32_t>(v);
        } else if (arg == "--restart-after") {
            if (!number(0, kU32, options.restart_after)) return CommandLineResult::Error;
        } else if (arg == "--restart-silence") {
            if (!number(0, kU32, options.restart_silence)) return CommandLineResult::Error;
        } else if (arg == "--restart-bind") {
            std::string t;
            if (!text(t)) return CommandLineResult::Error;
            if (!io::ParseIpv4(t, options.restart_bind)) {
                message = "bad address for --restart-bind: '" + t + "'";
                return CommandLineResult::Error;
            }
        } else if (arg == "--sd-folder") {
            if (!text(options.sd_folder)) return CommandLineResult::Error;
        } else if (arg == "--sd-generation") {
            if (!number(1, 2, v)) return CommandLineResult::Error;
            config.storage_generation = static_cast<uint8_t>(v);
        } else if (arg == "--no-sd-card" || arg == "--no-sd") {
            config.sd_card_present = false;
        } else if (arg == "--dip") {
            // 0x3FF is 1023, one bit for each of ten switches.
            if (!number(0, 0x3FF, v)) return CommandLineResult::Error;
            config.dip_switches = static_cast<uint16_t>(v);
        } else if (arg == "--echo-id") {
            config.echo_packet_id = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--sampler") { // sampler mode options
            config.sampler_stream = true;
        } else if (arg == "--sample-port") {
            if (!number(1, 65535, v)) return CommandLineResult::Error;
            config.sample_port = static_cast<uint16_t>(v);
        } else if (arg == "--sample-bytes") {
            // The range alone would let 7 and 8 through, so they are refused by the second test.
            // For these number has left the message empty and the text below is used; for 5, 10 or
            // a missing value its own message is kept.
            if (!number(6, 9, v) || (v != 6 && v != 9)) {
                if (message.empty()) message = "--sample-bytes takes 6 or 9";
                return CommandLineResult::Error;
            }
            config.sample_bytes = static_cast<uint8_t>(v);
        } else {
            message = "unknown option '" + arg + "'";
            return CommandLineResult::Error;
        }
    }
    // The host's discovery lists an interface only by a version number it knows (the firmware
    // number in the application, the boot loader number in the boot loader): an emulator it
    // would silently never find is refused here.
    const uint32_t marker = config.application ? zellforn::kApplicationMarker : zellforn::kBootloaderMarker;
    // Uses the final settings, so the order of --bootloader and the number options does not
    // matter. Only the number for the chosen mode counts: a firmware number the host does not know
    // is no error together with --bootloader.
    const uint32_t version =
        zellforn::Info_Version_Number(marker, config.bootloader_number, config.firmware_number);
    if (!zellforn::Info_Version_Accepted(marker, version)) {
        // Names the option that supplies the number, even if it was not given and the number is
        // the default, so the user knows which one to change.
        message = std::string(config.application ? "--firmware " : "--bootloader-number ") + std::to_string(version) +
                  ": the host's discovery never lists an interface with this number; " +
                  (config.application ? "use a listed number or one ending in 01 or 02 (e.g. 2020010101)"
                                      : "use a listed boot loader number (e.g. 2012091600)");
        return CommandLineResult::Error;
    }
    return CommandLineResult::Run;
}

} // namespace emu
