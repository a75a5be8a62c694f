// The emulated interface's own behaviour that later driver parts rely on: discovery, the
// flash model with its two layouts, the switch between bootloader and application, and
// what its replies carry in the bytes the host does not read.
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/EmulatedLink.h"

#include <gtest/gtest.h>

#include <mutex>
#include <vector>

using namespace zellforn;

namespace {

// The device gets no other address than the one in the request: the host binds a free port, writes
// that port into the packet and waits there. The run is repeated for a long and a short reply,
// with the same configuration otherwise.
TEST(EmulatorDiscovery, AnswersToThePortTheRequestNames) {
    Set_Protocol_Constants(Default_Protocol_Constants());
    struct Case {
        size_t reply_length;
        int32_t hardware;
        const char* name;
    };
    // The configuration says hardware 4 and "Stage-Left" both times. At 152 bytes the parser finds
    // both fields, while at 88 bytes it must report them as absent, -1 and an empty name, and
    // still deliver the identity and operating state.
    for (const Case& c : {Case{152, 4, "Stage-Left"}, Case{88, -1, ""}}) {
        emu::EmulatorConfig config;
        config.discovery_reply_length = c.reply_length;
        config.hardware_version = 4;
        config.friendly_name = "Stage-Left";
        config.operating_state = 2;
        emu::DeviceEmulator device(config);
        ASSERT_TRUE(device.Start());

        io::UdpSocket host;
        // Port 0 lets the system pick a free port, so the number has to be read back through
        // LocalEndpoint before the request can name it.
        ASSERT_TRUE(host.Open(io::Ipv4Loopback(), 0));
        uint8_t request[kDiscoveryRequestLength];
        ASSERT_EQ(Build_Discovery_Request(request, sizeof request, host.LocalEndpoint().port), sizeof request);
        ASSERT_TRUE(host.SendTo(request, sizeof request, device.Endpoint()));

        // The buffer is larger than either reply, so the length check below sees the true datagram
        // size and not one cut to fit.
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

// Runs the driver's own request code against an emulator, once for each flash layout. The
// parameter is the layout number: 1 has uniform 2048-byte pages, 2 has sectors. googletest builds
// a new fixture for each test, so flash, lock and mode changes do not carry over.
class EmulatorFlash : public ::testing::TestWithParam<uint8_t> {
protected:
    static constexpr int32_t kSlot = 2;
    // RAM address where data waits before a program request copies it into flash.
    static constexpr uint32_t kStaging = 0x20000000 + 2000;

    // The info read has to come first: it fills the host's record of the device. The last check
    // then proves that the host learned the layout from the reply and agrees with the parameter
    // the tests branch on.
    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        ASSERT_TRUE(link_.Start());
        ASSERT_EQ(link_.Run([] { return Read_Device_Info(kSlot, 0); }), 0);
        ASSERT_EQ(link_.record().flash_layout, GetParam());
    }
    // Static because it runs while link_ is still being constructed, before the fixture is
    // complete.
    static emu::EmulatorConfig Config(uint8_t layout) {
        emu::EmulatorConfig c;
        c.flash_layout = layout;
        c.long_info_reply = true;
        return c;
    }
    // One boot/flash request; the reply's payload words, or nothing for no proper reply.
    std::vector<uint32_t> Flash(const FlashRequest& request, uint8_t kind = 2) {
        // The request is built, exchanged and parsed inside one Run call and under the command
        // mutex, because the reply lies in the record's shared buffer and another command could
        // overwrite it before it is parsed.
        return link_.Run([&] {
            NetDevice& d = link_.record();
            std::lock_guard<std::recursive_timed_mutex> lock(d.command_mutex);
            uint8_t packet[kFlashProgramRequestLength];
            const size_t length = Build_Flash_Request(packet, sizeof packet, request);
            const uint16_t n = Exchange_Request(kSlot, packet, static_cast<uint16_t>(length), kind);
            std::array<uint32_t, 5> words{};
            // No reply and a malformed reply both end up as an empty vector. Callers index with
            // at(), so an unexpected empty result throws and fails the test instead of reading
            // past the end.
            if (!Parse_Flash_Reply(d.reply_buffer.data(), n, d.reply_header_length, words)) return std::vector<uint32_t>{};
            return std::vector<uint32_t>(words.begin(), words.end());
        });
    }
    // Reads through the emulator's own access, not over the protocol, so the check does not depend
    // on the requests under test. EXPECT is used because the ASSERT macros need a function that
    // returns void.
    std::vector<uint8_t> Flash_Bytes(uint32_t address, size_t n) {
        std::vector<uint8_t> bytes(n);
        EXPECT_TRUE(link_.device().ReadMemory(address, bytes.data(), n));
        return bytes;
    }

    emu::EmulatedLink link_{Config(GetParam()), kSlot};
};

// Takes one page through the full sequence of refused erase, unlock, erase, program, wrong guard
// and lock. The steps build on each other: programming needs the erased page, and the wrong-guard
// check needs the kilobyte after the programmed one to be still erased.
TEST_P(EmulatorFlash, ErasesAndProgramsOnlyWhenUnlocked) {
    const bool sectored = GetParam() == 2;
    const uint32_t page = sectored ? 0x08020000 : 0x08002800; // sector 5 / page 5
    const uint32_t page_size = sectored ? 131072 : 2048;
    // The erase request names its target differently per layout: a uniform flash takes the page
    // address, a sectored one the sector number times 8, here 40 for sector 5.
    const uint32_t erase_b = sectored ? 5 * 8 : page;
    // Zeros make an erase visible, since erased flash reads 0xFF. The 16 extra bytes spill into
    // the next page and show later whether the erase stopped at the boundary.
    std::vector<uint8_t> old(page_size + 16, 0x00);
    ASSERT_TRUE(link_.device().WriteMemory(page, old.data(), old.size()));

    // Word 1 of the reply is the erase result: 1 means refused, 0 means done. The memory is
    // checked as well, so a refusal that still erased would be caught.
    EXPECT_EQ(Flash({2, 1, erase_b, 1}).at(1), 1u) << "locked: refused";
    EXPECT_EQ(Flash_Bytes(page, 16), std::vector<uint8_t>(16, 0x00));

    EXPECT_FALSE(Flash({1}).empty()); // unlock
    EXPECT_FALSE(link_.device().FlashLocked());
    EXPECT_EQ(Flash({2, 1, erase_b, 1}).at(1), 0u);
    EXPECT_EQ(Flash_Bytes(page, page_size), std::vector<uint8_t>(page_size, 0xFF));
    EXPECT_EQ(Flash_Bytes(page + page_size, 1), std::vector<uint8_t>(1, 0x00)) << "only that page";

    std::vector<uint8_t> data(1024);
    // The multiplier gives neighbouring bytes different values that wrap at 256, for example index
    // 20 gives 260, stored as 4. Shifted or repeated data would therefore not match.
    for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 13);
    // The program request carries no data, just a source address, so the bytes must already be in
    // the device's RAM when it is sent.
    ASSERT_EQ(link_.Run([&] { return Write_Memory_Verify(kSlot, kStaging, data.data(), 1024); }), 0);
    const uint32_t guard = Protocol_Constants().program_guard_word;
    // 256 words of 4 bytes are 1024 bytes, so a complete run reports page + 1024.
    EXPECT_EQ(Flash({3, kStaging, page, 256, guard, 4}).at(0), page + 1024) << "the address reached";
    EXPECT_EQ(Flash_Bytes(page, 1024), data);
    // Flipping the lowest bit of the guard is enough for a refusal. The reported address then
    // stays at the requested start, and the bytes there keep their erased 0xFF.
    EXPECT_EQ(Flash({3, kStaging, page + 1024, 256, guard ^ 1, 4}).at(0), page + 1024) << "a wrong guard programs nothing";
    EXPECT_EQ(Flash_Bytes(page + 1024, 4), std::vector<uint8_t>(4, 0xFF));

    // Sub-command 9 sets the protection value, and its first reply word depends on the layout.
    // Sub-command 10 reads the value back, which shows that it was stored.
    EXPECT_EQ(Flash({9, 0xCC}).at(0), sectored ? 8u : 4u);
    EXPECT_EQ(Flash({10}).at(0), 0xCCu);
    EXPECT_FALSE(Flash({6}).empty()); // lock
    EXPECT_TRUE(link_.device().FlashLocked());
}

// Goes to the bootloader and back. As the switch itself gives no reply, its effect has to be seen
// from a later info read, whose mode marker tells which firmware is answering.
TEST_P(EmulatorFlash, SwitchesFirmwareWithoutAnswering) {
    const ProtocolConstants k = Protocol_Constants();
    EXPECT_TRUE(Flash({5, k.bootloader_mode_word}, 12).empty()) << "a mode switch is never answered";
    EXPECT_FALSE(link_.device().InApplication());
    EXPECT_EQ(link_.Run([] { return Read_Device_Info(kSlot, 0); }), 0);
    EXPECT_EQ(link_.record().mode_marker, kBootloaderMarker);
    // Config() leaves the bootloader number alone, so the default of a plain EmulatorConfig is the
    // expected value.
    EXPECT_EQ(link_.record().bootloader_number, emu::EmulatorConfig{}.bootloader_number);

    EXPECT_TRUE(Flash({5, k.application_mode_word}, 12).empty());
    EXPECT_EQ(link_.Run([] { return Read_Device_Info(kSlot, 0); }), 0);
    EXPECT_EQ(link_.record().mode_marker, kApplicationMarker);
}

// What a programming station relies on: the info reply's switch word at payload offset 46
// (DIP switches in bits 0-9, bit 10 an SD card), and restarts that keep flash, the programmed
// firmware number and the protection while locking the flash controller again.
TEST_P(EmulatorFlash, RestartsKeepFlashAndProtectionAndTheInfoReplyCarriesTheSwitches) {
    // Reads the info anew on each call, since the record holds the values of the last reply. The
    // parsed field is also compared with the raw payload bytes, so a parser reading another offset
    // would show up.
    auto switch_word = [&] {
        EXPECT_EQ(link_.Run([] { return Read_Device_Info(kSlot, 0); }), 0);
        NetDevice& d = link_.record();
        EXPECT_EQ(d.dip_switches, Get16(d.reply_buffer.data() + d.reply_header_length + 46));
        return d.dip_switches;
    };
    EXPECT_EQ(switch_word(), 0x400) << "switches off, a card in";
    link_.device().SetDipSwitches(0x2A5);
    // 0x2A5 for the switches plus 0x400 for the card gives 0x6A5. Taking the card out clears bit
    // 10 and leaves the switch bits as they were.
    EXPECT_EQ(switch_word(), 0x6A5);
    link_.device().SetSdCardPresent(false);
    EXPECT_EQ(switch_word(), 0x2A5);
    // With the card out, sixteen set bits must come back as 0x3FF: the switch setter cannot reach
    // bit 10 and make a card appear.
    link_.device().SetDipSwitches(0xFFFF);
    EXPECT_EQ(switch_word(), 0x3FF) << "ten switches";

    const ProtocolConstants k = Protocol_Constants();
    // Unlocking here also gives the later lock check its meaning, because the flash is known to be
    // open before the restart.
    EXPECT_FALSE(Flash({1}).empty()); // unlock
    EXPECT_EQ(Flash({9, 0x55}).at(0), GetParam() == 2 ? 8u : 4u);
    uint8_t number[4];
    Put32(number, 2019112901);
    // The number is put into the flash image at 0x08008000 + 392 before the restart, and the info
    // reply read after it must carry this number.
    ASSERT_TRUE(link_.device().WriteMemory(0x08008000 + 392, number, 4));
    EXPECT_TRUE(Flash({5, k.bootloader_mode_word}, 12).empty());
    EXPECT_TRUE(link_.device().FlashLocked()) << "the restart locked it";
    EXPECT_EQ(link_.Run([] { return Read_Device_Info(kSlot, 0); }), 0);
    EXPECT_EQ(link_.record().mode_marker, kBootloaderMarker);
    EXPECT_EQ(link_.record().firmware_number, 2019112901u) << "the programmed image names its number";
    EXPECT_EQ(Flash({10}).at(0), 0x55u);

    // Unplugged it answers nothing; plugged in again it starts the programmed application.
    link_.device().Unplug();
    EXPECT_NE(link_.Run([] { return Read_Device_Info(kSlot, 0); }), 0);
    // The device was in the bootloader when it was unplugged, so the application marker below
    // shows that a power-up does not resume the earlier mode.
    link_.device().PowerUp();
    EXPECT_EQ(link_.Run([] { return Read_Device_Info(kSlot, 0); }), 0);
    EXPECT_EQ(link_.record().mode_marker, kApplicationMarker);
    EXPECT_EQ(link_.device().FirmwareNumber(), 2019112901u);
    EXPECT_EQ(Flash({10}).at(0), 0x55u);
    EXPECT_TRUE(link_.device().FlashLocked());
}

// Runs the three parameterised tests above once per layout, six tests in all.
INSTANTIATE_TEST_SUITE_P(Layouts, EmulatorFlash, ::testing::Values(uint8_t{1}, uint8_t{2}));

// A host that talks to the emulator in plain packets: control word 0 and no reply cipher
// asked, so requests and replies read as they are laid out.
class PlainHost {
public:
    explicit PlainHost(emu::EmulatorConfig config = {}) : device_(std::move(config)) {}
    // Not done in the constructor, because the ASSERT macros return from the function on failure
    // and so cannot be used there. Call it before the first Exchange.
    void SetUp() {
        Set_Protocol_Constants(Default_Protocol_Constants());
        ASSERT_TRUE(device_.Start());
        ASSERT_TRUE(socket_.Open(io::Ipv4Loopback(), 0));
    }
    // A request of `length` bytes: packet id, flags, command and the bytes from 20 as given.
    static std::vector<uint8_t> Request(size_t length, uint32_t id, uint16_t flags, uint8_t command,
                                        const std::vector<uint8_t>& from20 = {}) {
        // Bytes not set below stay zero, among them 0 to 7 and 15 to 19. The length must be at
        // least 20, as the copy starts at that offset; a 28-byte request takes at most 8 bytes of
        // from20.
        std::vector<uint8_t> p(length, 0);
        Put32(p.data() + 8, id);
        Put16(p.data() + 12, flags);
        p[14] = command;
        // Never past the request: a 20-byte request has no room after byte 20.
        const size_t n = length > 20 ? std::min(from20.size(), length - 20) : 0;
        std::copy_n(from20.begin(), n, p.begin() + 20);
        return p;
    }
    // Sends and returns the reply once the emulator has handled the request (empty: none).
    std::vector<uint8_t> Exchange(const std::vector<uint8_t>& request) {
        // The count is taken before sending. Read afterwards, it might already include this
        // request, and the wait for one more would run into its timeout.
        const uint32_t done = device_.Processed();
        EXPECT_TRUE(socket_.SendTo(request.data(), request.size(), device_.Endpoint()));
        EXPECT_TRUE(device_.WaitProcessed(done + 1, 5000));
        std::vector<uint8_t> reply(2048);
        const io::ReceiveResult r = socket_.Receive(reply.data(), reply.size(), 0); // sent before it counted
        // Cutting the buffer to the datagram's length lets callers check the reply size directly,
        // with 0 standing for no reply.
        reply.resize(r.status == io::ReceiveStatus::Datagram ? r.length : 0);
        return reply;
    }
    emu::DeviceEmulator device_;
    io::UdpSocket socket_;
};

// Builds a block with 32-bit values at the given byte offsets and zeros elsewhere. An offset needs
// no alignment but must leave four bytes before the end, so a block of 8 takes offsets up to 4.
std::vector<uint8_t> Words(std::initializer_list<std::pair<size_t, uint32_t>> fields, size_t length) {
    std::vector<uint8_t> bytes(length, 0);
    for (const auto& [offset, value] : fields) Put32(bytes.data() + offset, value);
    return bytes;
}

// Reads 16 bytes of RAM with the echo option off and on, and checks the header bytes that the
// driver ignores. The packet id in bytes 0 to 3 is expected in both cases.
TEST(EmulatorReplies, BytesTheHostDoesNotReadAreZeroUnlessTheEchoIsAsked) {
    for (bool echo : {false, true}) {
        SCOPED_TRACE(echo ? "echo" : "default");
        emu::EmulatorConfig config;
        config.echo_packet_id = echo;
        PlainHost host(config);
        host.SetUp();
        const uint32_t id = 0x01020304;
        const std::vector<uint8_t> reply =
            host.Exchange(PlainHost::Request(28, id, 1, Command_Memory_Read, Words({{0, 0x20000000}, {4, 16}}, 8)));
        ASSERT_EQ(reply.size(), 32u + 16u);
        EXPECT_EQ(Get32(reply.data()), id);
        // With the echo on, bytes 8 to 11 repeat bytes 0 to 3, so byte 9 must equal byte 1, and
        // byte 14 holds the command. The other bytes from 4 to 19 stay zero in both modes.
        for (size_t i = 4; i < 20; ++i) {
            uint8_t expected = 0;
            if (echo && i >= 8 && i < 12) expected = reply[i - 8]; // the id again
            if (echo && i == 14) expected = Command_Memory_Read;
            EXPECT_EQ(reply[i], expected) << "byte " << i;
        }
        EXPECT_EQ(reply[21], 0);
        EXPECT_EQ(Get16(reply.data() + 30), 0);
    }
}

// Sends a long datagram and then a flash command with no fields, for four flash commands that
// would each leave a visible change. If the emulator read beyond the short request, it would find
// the earlier bytes and carry out that command.
TEST(EmulatorReplies, ShortRequestsReadNothingBeyondTheirEndAndChangeNoFlashState) {
    const ProtocolConstants k = Default_Protocol_Constants();
    constexpr uint32_t kPage = 0x08002800;
    struct Case {
        const char* name;
        std::vector<uint8_t> stale; // bytes 20..31 a longer datagram leaves behind: a flash command
        bool unlocked_first;
    };
    const Case cases[] = {
        {"unlock", Words({{0, 1}}, 12), false},
        {"erase", [&] {
             // The sub-command takes two bytes but is written here as four, so the field at offset
             // 2 overlaps it and has to be written afterwards.
             std::vector<uint8_t> b = Words({{0, 2}, {6, kPage}}, 12);
             Put32(b.data() + 2, 1);
             Put16(b.data() + 10, 1);
             return b;
         }(), true},
        {"read-out protection", [] {
             std::vector<uint8_t> b(12, 0);
             Put16(b.data(), 9);
             Put32(b.data() + 2, 0xCC);
             return b;
         }(), false},
        {"mode switch", [&] {
             std::vector<uint8_t> b(12, 0);
             Put16(b.data(), 5);
             Put32(b.data() + 2, k.bootloader_mode_word);
             return b;
         }(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new emulator per case keeps one case's unlock or stale bytes out of the next.
        PlainHost host;
        host.SetUp();
        emu::DeviceEmulator& device = host.device_;
        const std::vector<uint8_t> zeros(16, 0);
        ASSERT_TRUE(device.WriteMemory(kPage, zeros.data(), zeros.size()));
        // A locked flash refuses an erase anyway, which would hide a stale erase being carried
        // out. This case therefore unlocks first, with a proper 32-byte request.
        if (c.unlocked_first) {
            ASSERT_EQ(host.Exchange(PlainHost::Request(32, 1, 1, Command_Boot_Flash, Words({{0, 1}}, 12))).size(), 52u);
        }
        // The expected lock state differs between the cases, so it is recorded here and compared
        // after the short request.
        const bool locked = device.FlashLocked();

        // A longer datagram (a memory read the device refuses) leaves the flash fields in the
        // receive buffer; the 20-byte flash command after it must not take them for its own.
        host.Exchange(PlainHost::Request(32, 2, 1, Command_Memory_Read, c.stale));
        const std::vector<uint8_t> reply = host.Exchange(PlainHost::Request(20, 3, 1, Command_Boot_Flash));
        // A proper flash reply has 52 bytes, the header and five words. The 36 bytes here tell the
        // two kinds of answer apart.
        EXPECT_EQ(reply.size(), 32u + 4u) << "answered as a malformed request";
        EXPECT_EQ(device.Requests().back().argument, 0u);
        EXPECT_EQ(device.FlashLocked(), locked);
        EXPECT_EQ(device.ReadProtection(), 0);
        EXPECT_TRUE(device.InApplication());
        std::vector<uint8_t> page(16);
        ASSERT_TRUE(device.ReadMemory(kPage, page.data(), page.size()));
        EXPECT_EQ(page, zeros);
    }
}

TEST(EmulatorReplies, MemoryRequestsAreAnsweredAsTheirKindOfPacket) {
    PlainHost host;
    host.SetUp();
    const std::vector<uint8_t> dmx = {1, 2, 3};
    // The input is set before any request, yet the ordinary write below must still get a bare
    // header.
    host.device_.SetDmxInput(dmx);

    // A refused read of 4 bytes must not look like a good one (header + 4 bytes).
    EXPECT_EQ(host.Exchange(PlainHost::Request(28, 1, 1, Command_Memory_Read, Words({{0, 0x10000000}, {4, 4}}, 8))).size(),
              32u);

    // An ordinary write gets the bare header; a write on the stream channel (the DMX output)
    // gets a stream reply, with the device's DMX input appended.
    std::vector<uint8_t> data = Words({{0, 0x20000100}, {4, 0xAABBCCDD}}, 8);
    EXPECT_EQ(host.Exchange(PlainHost::Request(28, 2, 1, Command_Memory_Write, data)).size(), 32u);
    // The flags 2 * 4 + 1 = 9 differ from the ordinary write's 1 just in the channel, which sits
    // above the low two bits. The data is the same, so the reply form depends on the channel
    // alone.
    const std::vector<uint8_t> stream = host.Exchange(PlainHost::Request(28, 3, 2 * 4 + 1, Command_Memory_Write, data));
    // The payload is 20 bytes, a two-byte input length at offset 20 and the input from offset 22,
    // which makes 32 + 22 + 3 = 57 bytes.
    ASSERT_EQ(stream.size(), 32u + 22u + dmx.size());
    EXPECT_TRUE(Get16(stream.data() + 22) & 0x2) << "DMX input appended";
    EXPECT_EQ(Get16(stream.data() + 32 + 20), dmx.size());
    EXPECT_TRUE(std::equal(dmx.begin(), dmx.end(), stream.begin() + 32 + 22));
    uint8_t written[4];
    ASSERT_TRUE(host.device_.ReadMemory(0x20000100, written, 4));
    EXPECT_EQ(Get32(written), 0xAABBCCDDu);
}

// The flash commands a data-set store sends, as raw bytes laid out by hand (sub-command at
// 20, A at 22, B at 26, C at 30, D at 32, E at 36): the erase of the page that holds copy B
// (its address on a uniform flash, sector 7 x 8 on a sectored one) clears exactly that page,
// and a program request of 256 words from the staging area writes copy B's last kilobyte.
TEST(EmulatorReplies, TheDataSetPagesEraseAndProgramFromRequestsLaidOutByHand) {
    const ProtocolConstants k = Default_Protocol_Constants();
    struct Case {
        uint8_t layout;
        uint32_t erase_b, page, size;
    };
    // Both pages end at 0x08080000: 0x0807F800 + 2048 and 0x08060000 + 131072. One target address
    // in the last kilobyte therefore serves both layouts.
    const Case cases[] = {{1, 0x0807F800, 0x0807F800, 2048}, {2, 7 * 8, 0x08060000, 131072}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.layout));
        emu::EmulatorConfig config;
        config.flash_layout = c.layout;
        config.long_info_reply = c.layout == 2;
        PlainHost host(config);
        host.SetUp();
        emu::DeviceEmulator& device = host.device_;
        const std::vector<uint8_t> zeros(16, 0);
        // Marks the bytes before the page and at both of its ends with zeros. The address just
        // behind the page is 0x08080000 in both cases and is left out by the check below.
        for (uint32_t at : {c.page - 16, c.page, c.page + c.size - 16, c.page + c.size})
            if (at < 0x08080000) {
                ASSERT_TRUE(device.WriteMemory(at, zeros.data(), zeros.size()));
            }
        // The length must be 32 or 40. A 32-byte request ends after C, and the 40-byte form adds D
        // and E, which the program request uses for the guard word and the 4.
        auto boot = [](uint16_t sub, uint32_t a, uint32_t b, uint16_t cc, size_t length, uint32_t d = 0, uint32_t e = 0) {
            std::vector<uint8_t> f(length - 20, 0);
            Put16(f.data(), sub);
            Put32(f.data() + 2, a);
            Put32(f.data() + 6, b);
            Put16(f.data() + 10, cc);
            if (length == 40) {
                Put32(f.data() + 12, d);
                Put32(f.data() + 16, e);
            }
            return PlainHost::Request(length, 7, 1, Command_Boot_Flash, f);
        };
        ASSERT_EQ(host.Exchange(boot(1, 0, 0, 0, 32)).size(), 52u); // unlock
        const std::vector<uint8_t> erased = host.Exchange(boot(2, 1, c.erase_b, 1, 32));
        ASSERT_EQ(erased.size(), 52u);
        EXPECT_EQ(Get32(erased.data() + 32 + 4), 0u) << "payload word 1: not refused";
        std::vector<uint8_t> page(c.size);
        ASSERT_TRUE(device.ReadMemory(c.page, page.data(), page.size()));
        EXPECT_EQ(page, std::vector<uint8_t>(c.size, 0xFF));
        std::vector<uint8_t> before(16);
        ASSERT_TRUE(device.ReadMemory(c.page - 16, before.data(), 16));
        EXPECT_EQ(before, zeros) << "the page before is kept";

        // Stage a kilobyte in RAM (memory write: address at 20, data from 24), then program it.
        std::vector<uint8_t> write(4 + 1024);
        Put32(write.data(), 0x20000000 + 2000);
        for (size_t i = 0; i < 1024; ++i) write[4 + i] = static_cast<uint8_t>(i * 7 + 1);
        ASSERT_EQ(host.Exchange(PlainHost::Request(24 + 1024, 8, 1, Command_Memory_Write, write)).size(), 32u);
        // 0x08080000 less 1024, inside the page just erased in either layout. Programming has to
        // follow the erase, as it relies on these bytes being 0xFF.
        const uint32_t target = 0x0807FC00;
        const std::vector<uint8_t> programmed = host.Exchange(boot(3, 0x20000000 + 2000, target, 256, 40, k.program_guard_word, 4));
        ASSERT_EQ(programmed.size(), 52u);
        EXPECT_EQ(Get32(programmed.data() + 32), target + 1024) << "payload word 0: the address reached";
        std::vector<uint8_t> back(1024);
        ASSERT_TRUE(device.ReadMemory(target, back.data(), back.size()));
        // The first four bytes of the write request are the RAM address, so the comparison starts
        // behind them.
        EXPECT_TRUE(std::equal(back.begin(), back.end(), write.begin() + 4));
    }
}

// A reset puts back everything a session changed, as a new emulator of the same
// configuration has it, and the emulator goes on answering on the same port with no fault,
// silence, wrong byte or DMX input left over.
TEST(EmulatorReset, LeavesTheStateOfANewEmulatorOnTheSamePort) {
    const ProtocolConstants k = Default_Protocol_Constants();
    constexpr uint32_t kRamWord = 0x20000100;
    for (uint8_t layout : {uint8_t{1}, uint8_t{2}}) {
        SCOPED_TRACE(static_cast<int>(layout));
        emu::EmulatorConfig config;
        config.flash_layout = layout;
        PlainHost host(config);
        host.SetUp();
        emu::DeviceEmulator& device = host.device_;
        const uint16_t port = device.Endpoint().port;

        const std::vector<uint8_t> write = Words({{0, kRamWord}, {4, 0xAABBCCDD}}, 8);
        ASSERT_EQ(host.Exchange(PlainHost::Request(32, 1, 1, Command_Boot_Flash, Words({{0, 1}}, 12))).size(), 52u);
        ASSERT_EQ(host.Exchange(PlainHost::Request(28, 2, 1, Command_Memory_Write, write)).size(), 32u);
        std::vector<uint8_t> protection(12, 0);
        Put16(protection.data(), 9);
        Put32(protection.data() + 2, 0xCC);
        host.Exchange(PlainHost::Request(32, 3, 1, Command_Boot_Flash, protection));
        std::vector<uint8_t> to_bootloader(12, 0);
        Put16(to_bootloader.data(), 5);
        Put32(to_bootloader.data() + 2, k.bootloader_mode_word);
        // The switch comes after the other requests of the session, because it restarts the device
        // and locks the flash again. It has no reply, so the empty result is ignored.
        host.Exchange(PlainHost::Request(32, 4, 1, Command_Boot_Flash, to_bootloader));
        // Makes sure that the session really left the application, since otherwise the check after
        // the reset would prove nothing.
        ASSERT_FALSE(device.InApplication());
        const std::vector<uint8_t> ones(64, 0x11);
        ASSERT_TRUE(device.WriteMemory(emu::kFlashBase + 0x1000, ones.data(), ones.size()));
        device.StoreDataSet(1, emu::Build_Emulated_Data_Set("Other", 9, emu::DataSetState::Valid));
        device.SetWrongBytes({kRamWord});
        device.SetDmxInput({1, 2, 3});
        device.SetBusyPolls(3);
        // Silence, drops and the unplugging come after the last exchange of the session, because a
        // request sent with them active could go unanswered.
        device.SetSilent(true);
        device.SetDropEvery(1);
        device.SetHoldFrames(true);
        device.EditSdCard([](emu::EmulatedSdCard& card) { card.files["a.txt"] = {1, 2, 3}; });
        device.Unplug();

        device.Reset();
        // Never started, as it is needed just for its initial memory and settings.
        const emu::DeviceEmulator fresh(config);
        const size_t flash_size = layout == 2 ? 0x100000 : 0x80000;
        std::vector<uint8_t> after(flash_size), expected(flash_size);
        ASSERT_TRUE(device.ReadMemory(emu::kFlashBase, after.data(), flash_size));
        ASSERT_TRUE(fresh.ReadMemory(emu::kFlashBase, expected.data(), flash_size));
        EXPECT_TRUE(after == expected) << "flash as new, the data sets included";
        // The two buffers start with different values, so if neither read filled its buffer the
        // comparison would fail instead of passing by accident.
        after.assign(config.ram_size, 1);
        expected.assign(config.ram_size, 2);
        ASSERT_TRUE(device.ReadMemory(config.ram_base, after.data(), after.size()));
        ASSERT_TRUE(fresh.ReadMemory(config.ram_base, expected.data(), expected.size()));
        EXPECT_TRUE(after == expected) << "RAM as new";
        EXPECT_TRUE(device.InApplication());
        EXPECT_TRUE(device.FlashLocked());
        EXPECT_EQ(device.ReadProtection(), fresh.ReadProtection());
        EXPECT_FALSE(device.Restarting());
        EXPECT_EQ(device.Processed(), 0u);
        EXPECT_EQ(device.Sent(), 0u);
        EXPECT_TRUE(device.Requests().empty());
        EXPECT_TRUE(device.FlashRequests().empty());
        EXPECT_TRUE(device.SdCard().files.empty());
        EXPECT_EQ(device.SetupValues(), fresh.SetupValues());

        EXPECT_EQ(device.Endpoint().port, port);
        ASSERT_EQ(host.Exchange(PlainHost::Request(28, 5, 1, Command_Memory_Write, write)).size(), 32u) << "answered";
        uint8_t written[4];
        ASSERT_TRUE(device.ReadMemory(kRamWord, written, 4));
        EXPECT_EQ(Get32(written), 0xAABBCCDDu) << "no wrong byte left";
        // Without DMX input the stream payload ends after 20 bytes, with neither a length field
        // nor data. The three bytes set before the reset would have made the reply 57 bytes
        // instead of 52.
        EXPECT_EQ(host.Exchange(PlainHost::Request(28, 6, 2 * 4 + 1, Command_Memory_Write, write)).size(), 32u + 20u)
            << "no DMX input left";
        // The two writes since the reset are both counted, starting from the zero checked above.
        EXPECT_EQ(device.Processed(), 2u);
    }
}

} // namespace
