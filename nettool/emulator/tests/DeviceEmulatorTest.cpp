// The emulated interface's own behaviour that later driver parts rely on: discovery, the
// flash model with its two layouts, and the switch between bootloader and application.
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/EmulatedLink.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

using namespace zellforn;

namespace {

TEST(EmulatorDiscovery, AnswersToThePortTheRequestNames) {
    Set_Protocol_Constants(Default_Protocol_Constants());
    struct Case {
        size_t reply_length;
        int32_t hardware;
        const char* name;
    };
    for (const Case& c : {Case{152, 4, "Stage-Left"}, Case{88, -1, ""}}) {
        emu::EmulatorConfig config;
        config.discovery_reply_length = c.reply_length;
        config.hardware_version = 4;
        config.friendly_name = "Stage-Left";
        config.operating_state = 2;
        emu::DeviceEmulator device(config);
        ASSERT_TRUE(device.Start());

        io::UdpSocket host;
        ASSERT_TRUE(host.Open(io::Ipv4Loopback(), 0));
        uint8_t request[kDiscoveryRequestLength];
        ASSERT_EQ(Build_Discovery_Request(request, sizeof request, host.LocalEndpoint().port), sizeof request);
        ASSERT_TRUE(host.SendTo(request, sizeof request, device.Endpoint()));

        std::vector<uint8_t> reply(400);
        const io::ReceiveResult r = host.Receive(reply.data(), reply.size(), 5000);
        ASSERT_EQ(r.status, io::ReceiveStatus::Datagram);
        EXPECT_EQ(r.length, c.reply_length);
        DiscoveryReply d;
        ASSERT_TRUE(Parse_Discovery_Reply(reply.data(), r.length, Protocol_Constants().identity_mask, d));
        EXPECT_EQ(d.identity, config.identity);
        EXPECT_EQ(d.operating_state, 2);
        EXPECT_EQ(d.hardware_version, c.hardware);
        EXPECT_STREQ(d.friendly_name, c.name);
    }
}

class EmulatorFlash : public ::testing::TestWithParam<uint8_t> {
protected:
    static constexpr int32_t kSlot = 2;
    static constexpr uint32_t kStaging = 0x20000000 + 2000;

    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        ASSERT_TRUE(link_.Start());
        ASSERT_EQ(link_.Run([] { return Read_Device_Info(kSlot, 0); }), 0);
        ASSERT_EQ(link_.record().flash_layout, GetParam());
    }
    static emu::EmulatorConfig Config(uint8_t layout) {
        emu::EmulatorConfig c;
        c.flash_layout = layout;
        c.long_info_reply = true;
        return c;
    }
    // One boot/flash request; the reply's payload words, or nothing for no proper reply.
    std::vector<uint32_t> Flash(const FlashRequest& request, uint8_t kind = 2) {
        return link_.Run([&] {
            NetDevice& d = link_.record();
            std::lock_guard<std::recursive_timed_mutex> lock(d.command_mutex);
            uint8_t packet[kFlashProgramRequestLength];
            const size_t length = Build_Flash_Request(packet, sizeof packet, request);
            const uint16_t n = Exchange_Request(kSlot, packet, static_cast<uint16_t>(length), kind);
            std::array<uint32_t, 5> words{};
            if (!Parse_Flash_Reply(d.reply_buffer.data(), n, d.reply_header_length, words)) return std::vector<uint32_t>{};
            return std::vector<uint32_t>(words.begin(), words.end());
        });
    }
    std::vector<uint8_t> Flash_Bytes(uint32_t address, size_t n) {
        std::vector<uint8_t> bytes(n);
        EXPECT_TRUE(link_.device().ReadMemory(address, bytes.data(), n));
        return bytes;
    }

    emu::EmulatedLink link_{Config(GetParam()), kSlot};
};

TEST_P(EmulatorFlash, ErasesAndProgramsOnlyWhenUnlocked) {
    const bool sectored = GetParam() == 2;
    const uint32_t page = sectored ? 0x08020000 : 0x08002800; // sector 5 / page 5
    const uint32_t page_size = sectored ? 131072 : 2048;
    const uint32_t erase_b = sectored ? 5 * 8 : page;
    std::vector<uint8_t> old(page_size + 16, 0x00);
    ASSERT_TRUE(link_.device().WriteMemory(page, old.data(), old.size()));

    EXPECT_EQ(Flash({2, 1, erase_b, 1}).at(1), 1u) << "locked: refused";
    EXPECT_EQ(Flash_Bytes(page, 16), std::vector<uint8_t>(16, 0x00));

    EXPECT_FALSE(Flash({1}).empty()); // unlock
    EXPECT_FALSE(link_.device().FlashLocked());
    EXPECT_EQ(Flash({2, 1, erase_b, 1}).at(1), 0u);
    EXPECT_EQ(Flash_Bytes(page, page_size), std::vector<uint8_t>(page_size, 0xFF));
    EXPECT_EQ(Flash_Bytes(page + page_size, 1), std::vector<uint8_t>(1, 0x00)) << "only that page";

    std::vector<uint8_t> data(1024);
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 13);
    ASSERT_EQ(link_.Run([&] { return Write_Memory_Verify(kSlot, kStaging, data.data(), 1024); }), 0);
    const uint32_t guard = Protocol_Constants().program_guard_word;
    EXPECT_EQ(Flash({3, kStaging, page, 256, guard, 4}).at(0), page + 1024) << "the address reached";
    EXPECT_EQ(Flash_Bytes(page, 1024), data);
    EXPECT_EQ(Flash({3, kStaging, page + 1024, 256, guard ^ 1, 4}).at(0), page + 1024) << "a wrong guard programs nothing";
    EXPECT_EQ(Flash_Bytes(page + 1024, 4), std::vector<uint8_t>(4, 0xFF));

    EXPECT_EQ(Flash({9, 0xCC}).at(0), sectored ? 8u : 4u);
    EXPECT_EQ(Flash({10}).at(0), 0xCCu);
    EXPECT_FALSE(Flash({6}).empty()); // lock
    EXPECT_TRUE(link_.device().FlashLocked());
}

TEST_P(EmulatorFlash, SwitchesFirmwareWithoutAnswering) {
    const ProtocolConstants k = Protocol_Constants();
    EXPECT_TRUE(Flash({5, k.bootloader_mode_word}, 12).empty()) << "a mode switch is never answered";
    EXPECT_FALSE(link_.device().InApplication());
    EXPECT_EQ(link_.Run([] { return Read_Device_Info(kSlot, 0); }), 0);
    EXPECT_EQ(link_.record().mode_marker, kBootloaderMarker);
    EXPECT_EQ(link_.record().bootloader_number, emu::EmulatorConfig{}.bootloader_number);

    EXPECT_TRUE(Flash({5, k.application_mode_word}, 12).empty());
    EXPECT_EQ(link_.Run([] { return Read_Device_Info(kSlot, 0); }), 0);
    EXPECT_EQ(link_.record().mode_marker, kApplicationMarker);
}

INSTANTIATE_TEST_SUITE_P(Layouts, EmulatorFlash, ::testing::Values(uint8_t{1}, uint8_t{2}));

} // namespace
