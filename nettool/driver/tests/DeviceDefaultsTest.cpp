// A device record's defaults as the device sees them: how often and how far apart each
// kind of request goes out on the wire when no reply comes, against the emulated interface
// on loopback with the ticks stepped by hand; and the defaults the protocol states outright
// that leave no trace on the wire.
#include "nettool/driver/DeviceIo.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/EmulatedLink.h"

#include <gtest/gtest.h>

#include <future>
#include <vector>

using namespace zellforn;
using emu::ReplyAction;

namespace {

constexpr int32_t kSlot = 0;
constexpr uint32_t kRam = 0x20000000;

class DeviceDefaults : public ::testing::Test {
protected:
    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        ASSERT_TRUE(link_.Start());
        auto f = link_.Begin([] { return Read_Device_Info(kSlot, 0); });
        ASSERT_TRUE(link_.Drive(f));
        ASSERT_EQ(f.get(), 0);
        emulator_.ClearRequests();
    }
    void TearDown() override { link_.Stop(); }

    size_t Reads() {
        size_t n = 0;
        for (const emu::RequestRecord& r : emulator_.Requests()) n += r.command == Command_Memory_Read;
        return n;
    }
    // A memory read under the given command kind.
    uint16_t Read(uint8_t kind) {
        NetDevice& d = link_.record();
        std::lock_guard<std::recursive_timed_mutex> lock(d.command_mutex);
        uint8_t request[kMemoryReadRequestLength];
        Build_Memory_Read_Request(request, sizeof request, kRam, 16);
        return Exchange_Request(kSlot, request, sizeof request, kind);
    }

    emu::EmulatedLink link_{emu::EmulatorConfig{}, kSlot};
    emu::DeviceEmulator& emulator_ = link_.device();
    ManualTickSource& ticks_ = link_.ticks();
};

// With every reply lost, a request of each kind goes out `attempts` times, each repetition
// `timeout` ms after the one before, and the request fails `timeout` ms after the last.
TEST_F(DeviceDefaults, EachKindRepeatsALostRequestAsOftenAndAsLateAsItsTableSays) {
    struct Kind {
        uint8_t kind;
        uint32_t timeout_ms;
        size_t attempts;
        const char* use;
    };
    const Kind kinds[] = {
        {0, 10, 3, "echo test"},      {2, 1000, 3, "boot and flash"}, {3, 100, 3, "memory read"},
        {4, 100, 3, "memory write"},  {5, 100, 5, "info request"},    {6, 100, 3, "control record"},
        {8, 50, 3, "storage"},        {12, 50, 5, "mode switch"},     {13, 2500, 3, "flash page erase"},
        {17, 100, 3, "setup values"},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(std::string("kind ") + std::to_string(k.kind) + " (" + k.use + ")");
        emulator_.ClearRequests();
        emulator_.ScriptReplies(std::vector<ReplyAction>(k.attempts, ReplyAction::Drop));
        auto f = link_.Begin([&] { return Read(k.kind); });
        // The request goes out at once when the current tick's send grant is still unused,
        // else with the next tick; either way at the clock's present time.
        ASSERT_TRUE(link_.Settle());
        if (Reads() == 0) {
            ASSERT_TRUE(link_.Tick());
        }
        ASSERT_EQ(Reads(), 1u);
        for (size_t attempt = 2; attempt <= k.attempts + 1; ++attempt) {
            // One tick is 1 ms: up to timeout - 1 ms after the last attempt nothing happens.
            ticks_.Advance(k.timeout_ms - 2);
            ASSERT_TRUE(link_.Tick());
            EXPECT_EQ(Reads(), attempt - 1) << "before the time-out";
            EXPECT_FALSE(emu::EmulatedLink::Ready(f));
            ASSERT_TRUE(link_.Tick());
            if (attempt <= k.attempts) {
                EXPECT_EQ(Reads(), attempt) << "at the time-out";
            }
        }
        ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] { return emu::EmulatedLink::Ready(f); }));
        EXPECT_EQ(f.get(), 0u) << "given up";
        EXPECT_EQ(Reads(), k.attempts);
    }
}

TEST_F(DeviceDefaults, TheStatedValuesWithoutTraceOnTheWire) {
    Init_Driver_Records();
    const NetDevice& d = NetDevices[7];
    EXPECT_EQ(d.max_packet_size, 1472);
    EXPECT_EQ(d.reply_header_length, 24);
    EXPECT_DOUBLE_EQ(d.Ping_Time, 1.0);
    EXPECT_DOUBLE_EQ(d.ping_smoothing, 0.01);
    EXPECT_EQ(d.frame_rate, 10000u);
    // Cipher flags: header XTEA and XOR with stream-XORed replies for the echo test, memory
    // writes and the thread's own packets; everything XTEA for the others; a new seed for
    // the info request.
    struct Flags {
        int kind;
        uint32_t flags;
    };
    for (const Flags& f : {Flags{0, 0x47}, Flags{1, 0x47}, Flags{4, 0x47}, Flags{7, 0x47}, Flags{11, 0x47},
                           Flags{2, 0xCF}, Flags{3, 0xCF}, Flags{6, 0xCF}, Flags{8, 0xCF}, Flags{9, 0xCF},
                           Flags{12, 0xCF}, Flags{13, 0xCF}, Flags{14, 0xCF}, Flags{17, 0xCF}, Flags{5, 0x1CF}})
        EXPECT_EQ(d.kind_table[f.kind].cipher_flags, f.flags) << "kind " << f.kind;
}

} // namespace
