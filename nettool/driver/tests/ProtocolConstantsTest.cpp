/*
 * Checks how the protocol constants are read from an ini file: when it is absent, when it mixes
 * good and bad values, and when an environment variable names it. Load_Protocol_Constants fills a
 * struct the caller passes, while Reload_Protocol_Constants changes the set the whole process
 * uses. Profile files are cached, so the cache has to be cleared whenever the file changes on
 * disk.
 */
#include "nettool/driver/ProtocolConstants.h"

#include "platform/testing/TempFolder.h"
#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>

using namespace zellforn;

namespace {

class ProtocolSettings : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.emplace("zellforn-protocol");
        dir_ = folder_->Dir();
        file_ = (dir_ / "ZellfornProtocol.ini").string();
        win::ClearProfileCache();
    }
    // The environment variable and the active constants outlive a test, so both are put back here,
    // even when the test body stopped early.
    void TearDown() override {
        ::unsetenv("ZELLFORN_PROTOCOL_INI");
        Set_Protocol_Constants(Default_Protocol_Constants());
        folder_.reset();
    }
    void Write(const std::string& text) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the cache is cleared. Binary mode keeps the line endings as given.
        std::ofstream(file_, std::ios::binary) << text;
        win::ClearProfileCache();
    }
    // Optional, so that SetUp can create the folder and TearDown can end its life before the
    // fixture itself goes.
    std::optional<testing_support::TempFolder> folder_;
    std::filesystem::path dir_;
    std::string file_;
};

TEST_F(ProtocolSettings, AMissingFileChangesNothingAndReportsNothing) {
    // Values unlike the defaults in every field, so any field the load touches shows.
    ProtocolConstants c;
    c.packet_key = {0x01010101, 0x02020202, 0x03030303, 0x04040404};
    c.stream_seed = {0x05050505, 0x06060606, 0x07070707, 0x08080808};
    c.identity_mask = 0x09090909;
    c.device_id_mask = 0x0A0A0A0A;
    c.application_mode_word = 0x0B0B0B0B;
    c.bootloader_mode_word = 0x0C0C0C0C;
    c.program_guard_word = 0x0D0D0D0D;
    c.control_guard = 0x0E0E0E0E;
    c.sample_scramble = {0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9};
    c.container_key = {0x10101010, 0x11111111, 0x12121212, 0x13131313};
    const ProtocolConstants d = Default_Protocol_Constants();
    // A bool has just one value unlike its default, so it is negated rather than given a pattern.
    c.network_mode_switch = !d.network_mode_switch;
    c.reply_id_check = !d.reply_id_check;
    const ProtocolConstants before = c;

    std::vector<std::string> problems;
    EXPECT_TRUE(Load_Protocol_Constants(file_, c, &problems));
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_FALSE(std::filesystem::exists(file_)) << "loading creates no file";
    EXPECT_EQ(c.packet_key, before.packet_key);
    EXPECT_EQ(c.stream_seed, before.stream_seed);
    EXPECT_EQ(c.identity_mask, before.identity_mask);
    EXPECT_EQ(c.device_id_mask, before.device_id_mask);
    EXPECT_EQ(c.application_mode_word, before.application_mode_word);
    EXPECT_EQ(c.bootloader_mode_word, before.bootloader_mode_word);
    EXPECT_EQ(c.program_guard_word, before.program_guard_word);
    EXPECT_EQ(c.control_guard, before.control_guard);
    EXPECT_EQ(c.sample_scramble, before.sample_scramble);
    EXPECT_EQ(c.container_key, before.container_key);
    EXPECT_EQ(c.network_mode_switch, before.network_mode_switch);
    EXPECT_EQ(c.reply_id_check, before.reply_id_check);
    EXPECT_FALSE(d.reply_id_check) << "replies are matched by their first word alone unless asked";
}

TEST_F(ProtocolSettings, KeysOverrideTheirDefaultsAndBadValuesAreReported) {
    // The PacketKey under Other differs in its last word from the one under protocol, so reading
    // the wrong section would show. Section and key are in lower case here to check that case does
    // not matter, and the list mixes commas, spaces and 0x prefixes.
    Write("[Other]\r\nPacketKey=1 2 3 4\r\n"
          "[protocol]\r\n"
          "packetkey = 0x00000001, 2 3 0xFFFFFFFF\r\n"
          "IdentityMask=DEADBEEF\r\n"
          "ControlGuard=12345678\r\n"
          "StreamSeed=0 0 0 0\r\n"
          "DeviceIdMask=123456789\r\n"
          "SampleScramble=1 2 3 4 5 6 7 8 100\r\n"
          "ReplyIdCheck=1\r\n"
          "NetworkModeSwitch=yes\r\n"
          "Colour=1\r\n");
    ProtocolConstants c = Default_Protocol_Constants();
    std::vector<std::string> problems;
    // Bad values do not fail the load: each refused key keeps its default and adds a problem,
    // while the other keys still take effect.
    ASSERT_TRUE(Load_Protocol_Constants(file_, c, &problems));
    EXPECT_EQ(c.packet_key, (std::array<uint32_t, 4>{1, 2, 3, 0xFFFFFFFF}));
    EXPECT_EQ(c.identity_mask, 0xDEADBEEFu);
    EXPECT_EQ(c.control_guard, 0x12345678u);
    EXPECT_TRUE(c.reply_id_check);
    const ProtocolConstants d = Default_Protocol_Constants();
    EXPECT_EQ(c.stream_seed, d.stream_seed) << "an all-zero seed is refused";
    EXPECT_EQ(c.device_id_mask, d.device_id_mask) << "nine hex digits are refused";
    // List entries are hexadecimal, so 100 means 256. That one entry makes the whole list be
    // refused, including the eight valid bytes before it.
    EXPECT_EQ(c.sample_scramble, d.sample_scramble) << "bytes above FF are refused";
    EXPECT_EQ(c.network_mode_switch, d.network_mode_switch);
    EXPECT_EQ(problems.size(), 5u); // seed, id mask, scramble, switch, unknown key
}

TEST_F(ProtocolSettings, TheEnvironmentNamesTheFileInUse) {
    // Hexadecimal again: 2A is 2 * 16 + 10 = 42. Plain newlines are accepted as well as the CR LF
    // pairs used above.
    Write("[Protocol]\nControlGuard=0000002A\n");
    ::setenv("ZELLFORN_PROTOCOL_INI", file_.c_str(), 1);
    EXPECT_EQ(Protocol_Constants_Path(), file_);
    EXPECT_TRUE(Reload_Protocol_Constants().empty());
    EXPECT_EQ(Protocol_Constants().control_guard, 42u);
    ::unsetenv("ZELLFORN_PROTOCOL_INI");
    // The variable is looked up at each call, so the default name returns at once, without a
    // reload.
    EXPECT_EQ(Protocol_Constants_Path(), "ZellfornProtocol.ini");
}

} // namespace
