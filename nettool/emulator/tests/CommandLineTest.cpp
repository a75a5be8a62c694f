// The emulator program's command line: what starts, what is refused and what the message names.
#include "nettool/emulator/CommandLine.h"

#include "nettool/driver/DevicePackets.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using emu::CommandLineResult;

// Runs each argument list through the parser with fresh options and compares the result; for
// errors the message must also contain the option, and in most cases the value, that was refused.
// Nothing is started, so the lists can name ports and addresses freely.
TEST(EmulatorCommandLine, RefusesWhatItCannotUseAndNamesIt) {
    struct Case {
        std::vector<std::string> args;
        CommandLineResult result;
        const char* message; // a part of the message on Error
    };
    // Many values sit just outside a limit: 65536 is one above the largest port, 17 one above the
    // largest count and 1024 one above ten DIP bits. 4294967297 is 2^32 + 1, which would pass as
    // port 1 if it were cut to 32 bits, and 2147483648 is one more than a signed 32-bit number
    // holds. The status is read as hexadecimal, so 1000 means 0x1000 and needs a thirteenth bit.
    // The identity takes three words, so two are reported as a missing value, not a bad one.
    const Case cases[] = {
        {{"--frobnicate"}, CommandLineResult::Error, "unknown option '--frobnicate'"},
        {{"--port", "41855", "-x"}, CommandLineResult::Error, "unknown option '-x'"},
        {{"--port", "0"}, CommandLineResult::Error, "bad value for --port: '0'"},
        {{"--port", "65536"}, CommandLineResult::Error, "bad value for --port: '65536'"},
        {{"--port", "4294967297"}, CommandLineResult::Error, "bad value for --port"},
        {{"--port", "-1"}, CommandLineResult::Error, "bad value for --port: '-1'"},
        {{"--port", "80x"}, CommandLineResult::Error, "bad value for --port: '80x'"},
        {{"--port"}, CommandLineResult::Error, "missing value for --port"},
        {{"--bind"}, CommandLineResult::Error, "missing value for --bind"},
        {{"--name"}, CommandLineResult::Error, "missing value for --name"},
        {{"--bind", "300.1.1.1"}, CommandLineResult::Error, "bad address for --bind: '300.1.1.1'"},
        {{"--identity", "1", "2"}, CommandLineResult::Error, "missing value for --identity"},
        {{"--identity", "1", "2", "zz"}, CommandLineResult::Error, "bad value for --identity: 'zz'"},
        {{"--hardware", "2147483648"}, CommandLineResult::Error, "bad value for --hardware"},
        {{"--count", "0"}, CommandLineResult::Error, "bad value for --count: '0'"},
        {{"--count", "17"}, CommandLineResult::Error, "bad value for --count: '17'"},
        {{"--state", "16"}, CommandLineResult::Error, "bad value for --state"},
        {{"--status", "1000"}, CommandLineResult::Error, "bad value for --status"},
        {{"--data-set-b", "broken"}, CommandLineResult::Error, "bad value for --data-set-b: 'broken'"},
        {{"--restart-bind", "1.2.3"}, CommandLineResult::Error, "bad address for --restart-bind"},
        {{"--dip", "1024"}, CommandLineResult::Error, "bad value for --dip: '1024'"},
        {{"--dip"}, CommandLineResult::Error, "missing value for --dip"},
        {{"--help"}, CommandLineResult::Help, ""},
        {{"-h"}, CommandLineResult::Help, ""},
        {{"--port", "1", "--help"}, CommandLineResult::Help, ""},
        {{}, CommandLineResult::Run, ""},
    };
    for (const Case& c : cases) {
        // Adds the argument list to a failure's output, since all the cases share the same two
        // expectations.
        SCOPED_TRACE(testing::PrintToString(c.args));
        emu::EmulatorOptions options;
        std::string message;
        EXPECT_EQ(emu::ParseEmulatorCommandLine(c.args, options, message), c.result);
        // Only refusals promise a message; the empty strings in the Help and Run rows are
        // placeholders and are not compared.
        if (c.result == CommandLineResult::Error) {
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        }
    }
}

// Checks the rule that ties the version number to the mode: the firmware number matters when the
// application runs, the boot loader number when the boot loader does. A number that the mode in
// force does not report is let through, as 2020010100 is with --bootloader.
TEST(EmulatorCommandLine, AVersionNumberTheHostsDiscoveryCannotListIsRefused) {
    struct Case {
        std::vector<std::string> args;
        bool runs;
        std::string named; // part of the message when refused
    };
    // The ending alone does not decide: 2016081100 is accepted although it ends in 00, while
    // 2020010100 is refused. The last row gives --bootloader after the number, so the check has to
    // wait until the whole line has been read and cannot be made as each option is met.
    const Case cases[] = {
        {{"--firmware", "2020010100"}, false, "--firmware 2020010100"},
        {{"--firmware", "2020010101"}, true, ""},
        {{"--firmware", "2020010102"}, true, ""},
        {{"--firmware", "2016081100"}, true, ""},
        {{"--firmware", "0"}, false, "ending in 01 or 02"},
        // In the boot loader the discovery reads the boot loader number, not the firmware's.
        {{"--bootloader", "--firmware", "2020010100"}, true, ""},
        {{"--bootloader", "--bootloader-number", "2020010101"}, false, "--bootloader-number 2020010101"},
        {{"--bootloader-number", "1", "--bootloader"}, false, "boot loader"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        emu::EmulatorOptions options;
        std::string message;
        const auto result = emu::ParseEmulatorCommandLine(c.args, options, message);
        // The message is printed on a mismatch, which shows the reason when a list that should run
        // is refused.
        EXPECT_EQ(result, c.runs ? CommandLineResult::Run : CommandLineResult::Error) << message;
        if (!c.runs) {
            EXPECT_NE(message.find(c.named), std::string::npos) << message;
        }
    }
    // The usage text must state the same rule as the refusal, so a change of wording in one has to
    // be made in the other.
    EXPECT_NE(emu::EmulatorUsage().find("ending in 01 or 02"), std::string::npos);
}

// Parses an empty line for the defaults, then two long lists that together set most of the
// options, and finally looks for the option names in the usage text. An option added to the parser
// should be added to that last list as well, because nothing here finds a forgotten one.
TEST(EmulatorCommandLine, TakesEveryOptionItsUsageNames) {
    emu::EmulatorOptions options;
    std::string message;
    ASSERT_EQ(emu::ParseEmulatorCommandLine({}, options, message), CommandLineResult::Run);
    EXPECT_EQ(options.config.port, zellforn::kDevicePort);
    EXPECT_EQ(options.config.bind_address, io::Ipv4Any());

    // The firmware number 4294967295 is the largest 32-bit value and ends in neither 01 nor 02; it
    // can be used here because the list also has --bootloader, under which the firmware number is
    // not checked.
    const std::vector<std::string> args = {"--bind", "127.0.0.2", "--port", "65535", "--bootloader",
                                           "--firmware", "4294967295", "--hardware", "7", "--name", "Stage",
                                           "--identity", "a", "B0", "ffffffff", "--sectored",
                                           "--drop-every", "3", "--delay-ms", "20"};
    ASSERT_EQ(emu::ParseEmulatorCommandLine(args, options, message), CommandLineResult::Run) << message;
    // The expected address comes from the same conversion the program uses, so the comparison does
    // not depend on the machine's byte order.
    uint32_t address = 0;
    ASSERT_TRUE(io::ParseIpv4("127.0.0.2", address));
    EXPECT_EQ(options.config.bind_address, address);
    EXPECT_EQ(options.config.port, 65535);
    EXPECT_FALSE(options.config.application);
    EXPECT_EQ(options.config.firmware_number, 4294967295u);
    EXPECT_EQ(options.config.hardware_version, 7);
    EXPECT_EQ(options.config.friendly_name, "Stage");
    // Identity words are hexadecimal without a prefix and in either letter case: "a" is 10 and
    // "B0" is 176.
    EXPECT_EQ(options.config.identity, (std::array<uint32_t, 3>{0xA, 0xB0, 0xFFFFFFFF}));
    // --sectored changes two settings at once: the flash layout and the long form of the info
    // reply.
    EXPECT_EQ(options.config.flash_layout, 2);
    EXPECT_TRUE(options.config.long_info_reply);
    EXPECT_EQ(options.drop_every, 3u);
    EXPECT_EQ(options.delay_ms, 20u);

    const std::vector<std::string> more = {"--count", "3", "--state", "2", "--status", "011", "--short-discovery",
                                           "--data-set-a", "erased", "--data-set-b", "damaged",
                                           "--store-counter-a", "7", "--store-counter-b", "8",
                                           "--restart-after", "5000", "--restart-silence", "100",
                                           "--restart-bind", "127.0.0.9", "--echo-id", "--verbose"};
    // A fresh set of options, so that values left by the first list cannot make this one pass.
    emu::EmulatorOptions o;
    ASSERT_EQ(emu::ParseEmulatorCommandLine(more, o, message), CommandLineResult::Run) << message;
    ASSERT_TRUE(io::ParseIpv4("127.0.0.9", address));
    EXPECT_EQ(o.count, 3u);
    EXPECT_EQ(o.config.operating_state, 2);
    // "011" has to come out as 0x011, which is 17; read as decimal it would be 11 and as octal 9.
    EXPECT_EQ(o.config.status_flags, 0x011);
    EXPECT_EQ(o.config.discovery_reply_length, zellforn::kDiscoveryReplyMin);
    EXPECT_EQ(o.config.data_set_a.state, emu::DataSetState::Erased);
    EXPECT_EQ(o.config.data_set_b.state, emu::DataSetState::Damaged);
    EXPECT_EQ(o.config.data_set_a.store_counter, 7u);
    EXPECT_EQ(o.config.data_set_b.store_counter, 8u);
    EXPECT_EQ(o.restart_after, 5000u);
    EXPECT_EQ(o.restart_silence, 100u);
    EXPECT_EQ(o.restart_bind, address);
    EXPECT_TRUE(o.config.echo_packet_id);
    EXPECT_TRUE(o.verbose);
    for (const char* option : {"--port", "--bind", "--bootloader", "--firmware", "--hardware", "--name",
                               "--identity", "--sectored", "--drop-every", "--delay-ms", "--help", "--count",
                               "--state", "--status", "--short-discovery", "--data-set-a", "--data-set-b",
                               "--store-counter-a", "--store-counter-b", "--restart-after", "--restart-silence",
                               "--restart-bind", "--echo-id", "--verbose", "--dip", "--no-sd", "--bootloader-number"})
        EXPECT_NE(emu::EmulatorUsage().find(option), std::string::npos) << option;
}

} // namespace

namespace {

// Covers the SD card options first and then fills a card from a real folder tree, to pin down
// which files are taken: those within the depth limit and with names short enough for an entry.
TEST(EmulatorSdCard, SdOptionsAndFillingFromAFolderWithinItsBounds) {
    emu::EmulatorOptions options;
    std::string message;
    ASSERT_EQ(emu::ParseEmulatorCommandLine({"--sd-folder", "/x", "--sd-generation", "1", "--no-sd-card"}, options, message),
              CommandLineResult::Run);
    EXPECT_EQ(options.sd_folder, "/x");
    EXPECT_EQ(options.config.storage_generation, 1);
    EXPECT_FALSE(options.config.sd_card_present);
    EXPECT_EQ(emu::ParseEmulatorCommandLine({"--sd-generation", "3"}, options, message), CommandLineResult::Error);
    // Separate options again, because the first set already has the card removed and could not
    // show that --no-sd does the same as --no-sd-card.
    emu::EmulatorOptions production;
    ASSERT_EQ(emu::ParseEmulatorCommandLine({"--dip", "1023", "--no-sd", "--bootloader-number", "2018100100"}, production,
                                            message),
              CommandLineResult::Run);
    EXPECT_EQ(production.config.dip_switches, 1023);
    EXPECT_EQ(production.config.bootloader_number, 2018100100u);
    EXPECT_FALSE(production.config.sd_card_present);

    namespace fs = std::filesystem;
    // The process number in the name keeps test runs going on at the same time out of each other's
    // folders; clearing it first removes what an aborted run with the same number may have left.
    const fs::path dir = fs::temp_directory_path() / ("zellforn-sdfill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::path deep = dir;
    // Builds ten nested folders, d0 to d9, with one small file in each, so the tree goes deeper
    // than the limit of 8 used below.
    for (int level = 0; level < 10; ++level) {
        deep /= "d" + std::to_string(level);
        fs::create_directories(deep);
        std::ofstream(deep / "f.ild") << "abc";
    }
    // The temporary stream closes at the end of the statement, so the five bytes are on disk
    // before the card is filled.
    std::ofstream(dir / "001.ild") << "12345";
    std::ofstream(dir / std::string(60, 'n')) << "too long for an entry";
    emu::EmulatedSdCard card;
    // Entries that do not fit are left out without making the call fail, so the result is true
    // although some files are skipped.
    ASSERT_TRUE(card.Fill_From_Folder(dir.string(), 8));
    EXPECT_EQ(card.files.at("001.ild").size(), 5u);
    // The file name counts as a level: seven folders, d0 to d6, and the file make eight, and one
    // folder more is too deep.
    EXPECT_TRUE(card.files.count("d0/d1/d2/d3/d4/d5/d6/f.ild"));
    EXPECT_FALSE(card.files.count("d0/d1/d2/d3/d4/d5/d6/d7/f.ild")) << "eight levels at most";
    EXPECT_FALSE(card.files.count(std::string(60, 'n')));
    // A folder that does not exist is a failure, unlike skipped entries; main relies on this
    // result to refuse to start.
    EXPECT_FALSE(card.Fill_From_Folder((dir / "missing").string()));
    fs::remove_all(dir);
}

} // namespace
