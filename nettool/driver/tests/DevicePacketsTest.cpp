/*
 * Checks the driver's packet builders and reply parsers on plain byte buffers, with no device or
 * socket involved. Requests are built into a pre-filled buffer and compared field by field with a
 * table of offsets, so stray bytes show up as well as wrong values. Replies are assembled by hand
 * with Put16 and Put32 and passed to the parsers at lengths on both sides of each limit. Info
 * replies go further than parsing: Apply_Info_Reply writes into the global NetDevices table, so
 * those tests use a fixture that resets the records first.
 */
#include "nettool/driver/DevicePackets.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/WireFormat.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace zellforn;

namespace {

// One expected field of a packet: offset, width in bytes (1, 2 or 4), value.
struct Field {
    size_t offset;
    int width;
    uint32_t value;
};

// build gets the buffer and its capacity; length is both the value it must return and the number
// of bytes the test then examines.
struct LayoutCase {
    std::string name;
    std::function<size_t(uint8_t*, size_t)> build;
    size_t length;
    std::vector<Field> fields; // every byte not named here must be 0
};

// The fields hold values that differ from one another, so two swapped fields cannot pass
// unnoticed: set_values runs from 0x0101 to 0x0808 and actions from 0x1000 to 0x1007.
ControlRecord SampleRecord() {
    ControlRecord c;
    c.flags = 0xA1B2;
    c.address_a = 0x20010040;
    c.address_b = 0x20010248;
    for (int i = 0; i < 8; ++i) c.set_values[i] = static_cast<uint16_t>(0x0101 * (i + 1));
    c.parameter = 0xCAFEBABE;
    for (int i = 0; i < 8; ++i) c.actions[i] = static_cast<uint16_t>(0x1000 + i);
    return c;
}

std::vector<LayoutCase> LayoutCases() {
    std::vector<Field> control = {{12, 2, 1}, {14, 1, 18}, {22, 2, 0xA1B2}, {24, 4, 0x20010040}, {28, 4, 0x20010248},
                                  {48, 4, 0xCAFEBABE}, {52, 4, 0x13572468}};
    // Two bytes per entry from offset 32: the eighth sits at 46, right before the parameter at 48.
    for (int i = 0; i < 8; ++i) control.push_back({32u + 2 * i, 2, 0x0101u * (i + 1)});
    // The actions fill offsets 58 to 73. Bytes 56 and 57, between the guard and the first action,
    // are not listed and so must be 0.
    for (int i = 0; i < 8; ++i) control.push_back({58u + 2 * i, 2, 0x1000u + i});

    // Read back low byte first, these four bytes give the 0xEFBEADDE expected in the memory write
    // and storage cases. The lambdas run after this function has returned, so they capture the
    // array by copy.
    const uint8_t four[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    // Static because the setup write lambda uses it without a capture after this function has
    // returned. The bytes after the first three are zero.
    static const uint8_t block[64] = {1, 2, 3};
    // Packed words are spelled out by their shifts. In the status poll, 2047 fills bits 0-10, 31
    // fills bits 11-15 and 32 starts at bit 16, giving 0x20FFFF. The flash erase case passes 9 and
    // 9 for the last two values, yet its packet ends at 32 bytes, before the offsets where flash
    // program stores them.
    return {
        {"discovery", [](uint8_t* o, size_t c) { return Build_Discovery_Request(o, c); }, 30,
         {{12, 2, 0x008D}, {14, 1, 2}, {20, 2, 41856}}},
        {"discovery to another port", [](uint8_t* o, size_t c) { return Build_Discovery_Request(o, c, 50000); }, 30,
         {{12, 2, 0x008D}, {14, 1, 2}, {20, 2, 50000}}},
        {"info", [](uint8_t* o, size_t c) { return Build_Info_Request(o, c, 0x0ABCDEF1, false); }, 32,
         {{12, 2, 1}, {14, 1, 4}, {22, 4, 0x0ABCDEF1}, {26, 1, 10}}},
        {"info with byte 26 zero", [](uint8_t* o, size_t c) { return Build_Info_Request(o, c, 0x1FFFF, true); }, 32,
         {{12, 2, 1}, {14, 1, 4}, {22, 4, 0x1FFFF}}},
        {"control", [](uint8_t* o, size_t c) { return Build_Control_Request(o, c, SampleRecord(), 0x13572468); }, 500,
         control},
        {"poll", [](uint8_t* o, size_t c) { return Build_Poll_Request(o, c, 2); }, 20, {{12, 2, 9}}},
        {"memory read", [](uint8_t* o, size_t c) { return Build_Memory_Read_Request(o, c, 0x08020000, 1024); }, 28,
         {{12, 2, 1}, {14, 1, 12}, {20, 4, 0x08020000}, {24, 2, 1024}}},
        {"memory write", [four](uint8_t* o, size_t c) { return Build_Memory_Write_Request(o, c, 0x20000010, four, 4); }, 28,
         {{12, 2, 1}, {14, 1, 10}, {20, 4, 0x20000010}, {24, 4, 0xEFBEADDE}}},
        {"flash erase", [](uint8_t* o, size_t c) { return Build_Flash_Request(o, c, {2, 1, 0x08002800, 1, 9, 9}); }, 32,
         {{12, 2, 1}, {14, 1, 16}, {20, 2, 2}, {22, 4, 1}, {26, 4, 0x08002800}, {30, 2, 1}}},
        {"flash program", [](uint8_t* o, size_t c) { return Build_Flash_Request(o, c, {3, 0x200007D0, 0x08008000, 256, 0x11223344, 4}); },
         40, {{12, 2, 1}, {14, 1, 16}, {20, 2, 3}, {22, 4, 0x200007D0}, {26, 4, 0x08008000}, {30, 2, 256}, {32, 4, 0x11223344}, {36, 4, 4}}},
        {"setup keep", [](uint8_t* o, size_t c) { const uint8_t v[2] = {7, 0}; return Build_Setup_Request(o, c, 1, v, 2); }, 26,
         {{12, 2, 1}, {14, 1, 36}, {20, 4, 1}, {24, 1, 7}}},
        {"setup read", [](uint8_t* o, size_t c) { return Build_Setup_Request(o, c, 2, nullptr, 0); }, 24,
         {{12, 2, 1}, {14, 1, 36}, {20, 4, 2}}},
        {"setup write", [](uint8_t* o, size_t c) { return Build_Setup_Request(o, c, 3, block, 64); }, 88,
         {{12, 2, 1}, {14, 1, 36}, {20, 4, 3}, {24, 1, 1}, {25, 1, 2}, {26, 1, 3}}},
        {"storage", [four](uint8_t* o, size_t c) { return Build_Storage_Request(o, c, {0x1234, 5, 0xA0A0A0A0, 7, 8, 9}, four, 4); }, 56,
         {{12, 2, 1}, {14, 1, 20}, {20, 2, 0x1234}, {22, 2, 5}, {24, 4, 0xA0A0A0A0}, {28, 4, 7}, {32, 2, 8}, {34, 2, 9}, {52, 4, 0xEFBEADDE}}},
        {"status poll", [](uint8_t* o, size_t c) { return Build_Frame_Slice_Request(o, c, 9, Frame_Word(2047, 31, 32), 0, nullptr, 0); }, 36,
         {{12, 2, 9}, {14, 1, 26}, {20, 4, 2047u | (31u << 11) | (32u << 16)}}},
        {"sampler keep-alive", [](uint8_t* o, size_t c) { return Build_Sampler_Keepalive(o, c); }, 36, {{14, 1, 26}}},
        {"sample header", [](uint8_t* o, size_t c) { return Build_Sample_Packet_Header(o, c, 5, 123456, 1000, 200); }, 44,
         {{14, 1, 30}, {20, 4, 5}, {24, 4, 123456}, {28, 4, 1000}, {36, 4, 200u | (25000u << 12)}}},
    };
}

TEST(RequestLayouts, EveryFieldSitsAtItsOffsetAndAllElseIsZero) {
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name);
        // The 0xEE filling makes a byte the builder forgot to clear visible; a zeroed buffer would
        // hide it.
        std::vector<uint8_t> buf(2000, 0xEE);
        // This has to stop the case on a mismatch, since the checks below index the buffer by the
        // expected length.
        ASSERT_EQ(c.build(buf.data(), buf.size()), c.length);
        std::vector<bool> named(c.length, false);
        for (const Field& f : c.fields) {
            const uint32_t got = f.width == 1 ? buf[f.offset] : f.width == 2 ? Get16(&buf[f.offset]) : Get32(&buf[f.offset]);
            EXPECT_EQ(got, f.value) << "offset " << f.offset;
            // Marks each byte a field covers, so the next loop demands zero from the remaining
            // ones only.
            for (int i = 0; i < f.width; ++i) named[f.offset + i] = true;
        }
        for (size_t i = 0; i < c.length; ++i)
            if (!named[i]) {
                EXPECT_EQ(buf[i], 0) << "byte " << i;
            }
        EXPECT_EQ(buf[c.length], 0xEE) << "wrote past the packet";
    }
}

TEST(RequestLayouts, EchoRequestCarriesItsOffsets) {
    std::vector<uint8_t> buf(kEchoLength);
    ASSERT_EQ(Build_Echo_Request(buf.data(), buf.size()), kEchoLength);
    EXPECT_EQ(Get16(&buf[12]), 1);
    // Offset 18 holds a fixed number. The bytes sampled from offset 20 on hold their own offset
    // modulo 256: byte 300 is 44 and byte 1471 is 191.
    EXPECT_EQ(Get16(&buf[18]), 20000);
    EXPECT_EQ(buf[20], 20);
    EXPECT_EQ(buf[300], 300 % 256);
    EXPECT_EQ(buf[1471], 1471 % 256);
}

// Builder and parser must agree on the layout; the guard travels beside the record and comes back
// through its own parameter. At 499 bytes, one short of the full request, the parser refuses.
TEST(RequestLayouts, ControlRequestReadsBack) {
    uint8_t buf[kControlRequestLength];
    ASSERT_EQ(Build_Control_Request(buf, sizeof buf, SampleRecord(), 77), kControlRequestLength);
    ControlRecord back;
    uint32_t guard = 0;
    ASSERT_TRUE(Parse_Control_Request(buf, sizeof buf, back, guard));
    EXPECT_EQ(back, SampleRecord());
    EXPECT_EQ(guard, 77u);
    EXPECT_FALSE(Parse_Control_Request(buf, 499, back, guard));
}

// A builder signals refusal by returning 0. The 3000-byte buffer has room for all the larger
// requests, so those refusals come from the limits of the packets themselves and not from the
// capacity.
TEST(RequestLayouts, BuildersRefuseWhatDoesNotFit) {
    std::vector<uint8_t> big(3000);
    uint8_t small[31];
    // One byte less than the 30 the request needs; the info request below likewise misses its 32
    // by one.
    EXPECT_EQ(Build_Discovery_Request(small, 29), 0u);
    EXPECT_EQ(Build_Info_Request(small, sizeof small, 1, false), 0u);
    // A read length must lie in 1 to 1024: 0 and 1025 are refused, while the layout table accepts
    // 1024.
    EXPECT_EQ(Build_Memory_Read_Request(big.data(), big.size(), 0, 0), 0u);
    EXPECT_EQ(Build_Memory_Read_Request(big.data(), big.size(), 0, 1025), 0u);
    EXPECT_EQ(Build_Memory_Write_Request(big.data(), big.size(), 0, big.data(), 1025), 0u);
    EXPECT_EQ(Build_Setup_Request(big.data(), big.size(), 4, nullptr, 0), 0u);
    // Operation 3 is accepted with 64 bytes in the layout table and refused here with 63.
    EXPECT_EQ(Build_Setup_Request(big.data(), big.size(), 3, big.data(), 63), 0u);
    // The header takes 36 bytes, so 1437 bytes of data would make 1473, one over the packet limit.
    EXPECT_EQ(Build_Frame_Slice_Request(big.data(), big.size(), 9, 0, 0, big.data(), 1437), 0u);
    EXPECT_EQ(Build_Storage_Request(big.data(), big.size(), {}, big.data(), 1421), 0u); // over 1472 bytes
}

// --- replies -------------------------------------------------------------------------------

struct InfoFields {
    // The defaults describe a reply that is accepted: the application marker with a listed
    // firmware number. A test changes just the fields it is about.
    uint32_t bootloader = 2012091600, firmware = 2018100100, marker = kApplicationMarker;
    uint32_t id0 = 0x11223344, id1 = 0x55667788, id2 = 0x99AABBCC;
    uint32_t ram_base = 0x20000000;
    uint16_t key = 0x4321, dip = 0x0005;
    uint32_t layout_word = 2;
    int32_t hardware = 5;
    uint8_t colour = 0x13, variant = 0x01;
};

// Builds an info reply of the given length. The information block is 100 bytes long and starts
// after a 24-byte header in the 124-byte form and after 32 bytes otherwise, so 124 and 132 are
// exactly header plus block.
std::vector<uint8_t> InfoReplyBytes(size_t length, const InfoFields& f = {}) {
    std::vector<uint8_t> r(length, 0);
    const size_t off = length == 124 ? 24 : 32;
    // A length without room for the block stays all zeros, which keeps the writes below inside the
    // vector.
    if (length < off + 100) return r;
    uint8_t* p = r.data() + off;
    Put32(p, f.bootloader);
    Put32(p + 4, f.firmware);
    Put32(p + 8, f.marker);
    Put32(p + 24, f.id0);
    Put32(p + 28, f.id1);
    Put32(p + 32, f.id2);
    Put32(p + 36, f.ram_base);
    Put16(p + 44, f.key);
    Put16(p + 46, f.dip);
    // The layout word is filled in for the 232-byte form alone; in the shorter ones it stays 0.
    if (length == 232) Put32(p + 52, f.layout_word);
    Put32(p + 90, static_cast<uint32_t>(f.hardware));
    p[94] = f.colour;
    p[98] = f.variant;
    return r;
}

class InfoReplies : public ::testing::Test {
protected:
    static constexpr int32_t kSlot = 3;
    void SetUp() override {
        Init_Driver_Records();
        // The first word turns up again as the first word of the device key that an accepted reply
        // produces.
        GlobalPacketKey = {0xA0A0A0A0, 1, 2, 3};
    }
    NetDevice& d() { return NetDevices[kSlot]; }
};

TEST_F(InfoReplies, OnlyTheThreeLengthsAreUsable) {
    // The refused lengths come first because the marker check relies on the record still being as
    // SetUp left it. From 133 up the block itself is complete and valid, so the length alone
    // causes the refusal.
    for (size_t length : {0u, 24u, 123u, 125u, 128u, 131u, 133u, 200u, 231u, 233u, 1474u}) {
        const std::vector<uint8_t> r = InfoReplyBytes(length);
        EXPECT_EQ(Apply_Info_Reply(kSlot, r.data(), r.size(), 1), 1) << length;
        EXPECT_EQ(d().mode_marker, 0u) << "a refused reply changes nothing";
    }
    for (size_t length : {124u, 132u, 232u}) {
        const std::vector<uint8_t> r = InfoReplyBytes(length);
        EXPECT_EQ(Apply_Info_Reply(kSlot, r.data(), r.size(), 1), 0) << length;
    }
}

TEST_F(InfoReplies, VersionAndMarkerDecideAcceptance) {
    struct Case {
        uint32_t marker, bootloader, firmware;
        // 0 means accepted and 2 means refused for its marker or version; 1, for an unusable
        // length, does not occur here.
        int result;
    };
    const Case cases[] = {
        {kBootloaderMarker, 2012091600, 0, 0},          // listed bootloader
        {0, 2012091600, 2012091600, 2},                 // no marker
        {33333, 2018100100, 2018100100, 2},             // unknown marker
        {kApplicationMarker, 0, 2018100100, 0},         // listed firmware
        {kApplicationMarker, 0, 2019112901, 0},         // suffix 01 from the application
        {kApplicationMarker, 0, 2019112902, 0},         // suffix 02
        {kApplicationMarker, 0, 2019112903, 2},         // other suffix
        {kBootloaderMarker, 2019112901, 0, 2},          // suffix 01 from the bootloader
        {kBootloaderMarker, 2012091600, 2019112903, 0}, // the bootloader's number counts
        {kApplicationMarker, 2012091600, 2011011100, 2}, // the firmware's number counts
    };
    // The marker selects which of the two version numbers is judged. The record is not reset
    // between cases, so an accepted reply must not help the next one through.
    for (const Case& c : cases) {
        InfoFields f;
        f.marker = c.marker;
        f.bootloader = c.bootloader;
        f.firmware = c.firmware;
        const std::vector<uint8_t> r = InfoReplyBytes(124, f);
        EXPECT_EQ(Apply_Info_Reply(kSlot, r.data(), r.size(), 1), c.result)
            << c.marker << " " << c.bootloader << " " << c.firmware;
    }
}

TEST(ReplyHeaderForm, FollowsTheVersionNumber) {
    struct Case {
        uint32_t version;
        int form;
    };
    // This is not a single threshold: 2012050000 lies between 2012031100 and 2012061000, which
    // both give form 1, and still yields -1.
    for (const Case& c : {Case{2011011100, 0}, Case{2012022600, 0}, Case{2012031000, 1}, Case{2012031100, 1},
                          Case{2012061000, 1}, Case{2020110002, 1}, Case{2012050000, -1}, Case{2010000000, -1}})
        EXPECT_EQ(Reply_Header_Form_For_Version(c.version), c.form) << c.version;
}

TEST_F(InfoReplies, TakesTheFieldsByVersionThresholds) {
    // A new firmware in a 232-byte reply: every threshold passed.
    InfoFields f;
    // The number must pass the acceptance check too; it is taken from the application because it
    // ends in 02.
    f.firmware = 2020110002;
    std::vector<uint8_t> r = InfoReplyBytes(232, f);
    ASSERT_EQ(Apply_Info_Reply(kSlot, r.data(), r.size(), 0x1234567), 0);
    EXPECT_EQ(d().flash_layout, 2);
    EXPECT_EQ(d().device_clock, 28000000u);
    EXPECT_EQ(d().reply_header_length, 32);
    EXPECT_EQ(d().hardware_version, 5);
    EXPECT_EQ(d().colour_channels, 3); // low 4 bits of 0x13
    EXPECT_EQ(d().variant_flag, 1);
    EXPECT_EQ(d().stream_mode, 1);
    EXPECT_EQ(d().dip_switches, 5);
    EXPECT_EQ(d().device_ram_base, 0x20000000u);
    // The XOR gives 0x88888888, so the address is 2, 2 and then four bytes of 0x88.
    const uint32_t mac = 0x11223344u ^ 0x99AABBCCu;
    EXPECT_EQ(d().mac_address, (std::array<uint8_t, 6>{2, 2, uint8_t(mac >> 24), uint8_t(mac >> 16), uint8_t(mac >> 8), uint8_t(mac)}));
    // The key is put together from four sources: the first word of GlobalPacketKey, the third
    // identity word, the last argument of Apply_Info_Reply and the 16-bit key in the reply.
    EXPECT_EQ(d().device_key, (std::array<uint32_t, 4>{0xA0A0A0A0, 0x99AABBCC, 0x1234567, 0x4321}));

    // An old application in a 124-byte reply: defaults below each threshold.
    Init_Driver_Records();
    // The reply still carries hardware 4, colour 0x13 and variant 1. The results -1, 6 and 2 below
    // show that these bytes are not used for such an old version.
    f.firmware = 2013011200;
    f.hardware = 4;
    r = InfoReplyBytes(124, f);
    ASSERT_EQ(Apply_Info_Reply(kSlot, r.data(), r.size(), 1), 0);
    EXPECT_EQ(d().flash_layout, 1);
    EXPECT_EQ(d().device_clock, 24000000u);
    EXPECT_EQ(d().hardware_version, -1);
    EXPECT_EQ(d().colour_channels, 6); // hardware unknown, so not the 3-colour version 4
    EXPECT_EQ(d().variant_flag, 2);
    EXPECT_EQ(d().stream_mode, 0);

    // Just below and above the colour threshold, with hardware version 4.
    f.firmware = 2018091701;
    // The numbers 2018091701 and 2018091702 differ by one and both end in an accepted suffix, so
    // the colour threshold can be tested from either side without a refusal.
    r = InfoReplyBytes(132, f);
    ASSERT_EQ(Apply_Info_Reply(kSlot, r.data(), r.size(), 1), 0);
    EXPECT_EQ(d().hardware_version, 4);
    EXPECT_EQ(d().colour_channels, 3);
    f.firmware = 2018091702;
    // Hardware version 4 would still mean 3 channels, so 6 can only come from the low four bits of
    // this byte.
    f.colour = 0x16;
    r = InfoReplyBytes(132, f);
    ASSERT_EQ(Apply_Info_Reply(kSlot, r.data(), r.size(), 1), 0);
    EXPECT_EQ(d().colour_channels, 6); // from the reply's byte now
}

TEST_F(InfoReplies, AnUnknownFlashLayoutKeepsTheUniformOne) {
    InfoFields f;
    // An unknown layout word does not make the reply fail: it is accepted with layout 1 and the
    // 24000000 clock, the same as a reply without the word, whereas word 2 gave layout 2 and
    // 28000000.
    f.layout_word = 0x00010007;
    const std::vector<uint8_t> r = InfoReplyBytes(232, f);
    ASSERT_EQ(Apply_Info_Reply(kSlot, r.data(), r.size(), 1), 0);
    EXPECT_EQ(d().flash_layout, 1);
    EXPECT_EQ(d().device_clock, 24000000u);
}

TEST(DiscoveryReplies, LengthDecidesWhatIsRead) {
    const uint32_t mask = 0x0F0F0F0F;
    std::vector<uint8_t> r(200, 0);
    Put16(&r[22], 0x2031); // state 2, flags 0x031
    // The info and identity words travel XORed with the mask and the parser undoes it: 7 is stored
    // as 0x0F0F0F08. The hardware version at offset 52 is stored plain.
    Put32(&r[32], 7 ^ mask);
    Put32(&r[36], 8 ^ mask);
    Put32(&r[40], 0x11111111 ^ mask);
    Put32(&r[44], 0x22222222 ^ mask);
    Put32(&r[48], 0x33333333 ^ mask);
    Put32(&r[52], 4);
    std::memcpy(&r[72], "Laser-Left", 10);

    DiscoveryReply d;
    // The buffer holds all the fields throughout; only the length passed in changes. 88 bytes is
    // the shortest reply accepted. The hardware version lies well within those, yet it is left at
    // -1 until the reply reaches 152 bytes, as is the name.
    EXPECT_FALSE(Parse_Discovery_Reply(r.data(), 87, mask, d));
    ASSERT_TRUE(Parse_Discovery_Reply(r.data(), 88, mask, d));
    EXPECT_EQ(d.operating_state, 2);
    EXPECT_EQ(d.status_flags, 0x031);
    EXPECT_EQ(d.info_word_a, 7u);
    EXPECT_EQ(d.identity, (std::array<uint32_t, 3>{0x11111111, 0x22222222, 0x33333333}));
    // raw_identity keeps the words as received, still masked, next to the unmasked identity.
    EXPECT_EQ(d.raw_identity[0], 0x11111111u ^ mask);
    EXPECT_EQ(d.hardware_version, -1);
    EXPECT_STREQ(d.friendly_name, "");
    ASSERT_TRUE(Parse_Discovery_Reply(r.data(), 151, mask, d));
    EXPECT_EQ(d.hardware_version, -1);
    ASSERT_TRUE(Parse_Discovery_Reply(r.data(), 152, mask, d));
    EXPECT_EQ(d.hardware_version, 4);
    EXPECT_STREQ(d.friendly_name, "Laser-Left");

    std::memset(&r[72], 'x', 32); // a name without its terminator stays inside its 32 bytes
    ASSERT_TRUE(Parse_Discovery_Reply(r.data(), 152, mask, d));
    // Getting exactly 32 characters back means friendly_name has a terminator after them, so it
    // needs room for 33.
    EXPECT_EQ(std::string(d.friendly_name), std::string(32, 'x'));
}

TEST(ReplyHeaders, BothFormsGiveTheirFields) {
    std::vector<uint8_t> r(40, 0);
    // The top bit is not part of the packet number: 0x80000005 gives 5.
    Put32(&r[0], 0x80000005);
    r[20] = 0x20;
    // The status word splits into the state in the top four bits and the flags in the low twelve:
    // 0x9012 gives state 9 and flags 0x012.
    Put16(&r[22], 0x9012);
    Put16(&r[24], 345);
    r[26] = 1;
    Put16(&r[28], 2047);
    ReplyHeader h;
    // The arguments are the bytes received and the header length. The same buffer is read in both
    // forms, and the long form takes the status value from offset 24 instead of the status word.
    ASSERT_TRUE(Parse_Reply_Header(r.data(), 24, 24, h));
    EXPECT_EQ(h.packet_id, 5u);
    EXPECT_EQ(h.operating_state, 9);
    EXPECT_EQ(h.status_flags, 0x012);
    EXPECT_EQ(h.device_status_value, 0x9012); // the whole status word in the short form
    EXPECT_TRUE(h.dmx_appended);              // byte 20 bit 5
    ASSERT_TRUE(Parse_Reply_Header(r.data(), 32, 32, h));
    EXPECT_EQ(h.device_status_value, 345);
    EXPECT_EQ(h.repeated_frame, 1);
    EXPECT_EQ(h.frame_shown, 2047);
    EXPECT_TRUE(h.dmx_appended); // status flag bit 1 (0x012)
    EXPECT_FALSE(Parse_Reply_Header(r.data(), 31, 32, h));
    // 40 bytes would be enough, but 28 is not one of the two header lengths, 24 and 32.
    EXPECT_FALSE(Parse_Reply_Header(r.data(), 40, 28, h));
}

// After the header the DMX length sits at offset 20 and the data at offset 22. A block is taken
// only if its length is 1 to 1024 and it ends within the datagram: with n = 10 and a 32-byte
// header, 64 bytes suffice and 63 do not.
TEST(ReplyPayloads, AppendedDmxMustLieInsideTheDatagram) {
    struct Case {
        size_t length;
        uint16_t n;
        bool taken;
    };
    const Case cases[] = {
        {32 + 22 + 10, 10, true},   {32 + 22 + 9, 10, false}, // runs past the end
        {32 + 22 + 2000, 0, false}, {32 + 22 + 1025, 1025, false}, {32 + 22 + 1024, 1024, true},
        {32 + 21, 1, false},        // shorter than the length field
    };
    // The buffer is larger than any length in the table, so a short datagram is imitated by the
    // length argument alone.
    std::vector<uint8_t> r(32 + 22 + 2000, 0xAB);
    for (const Case& c : cases) {
        Put16(&r[32 + 20], c.n);
        const uint8_t* dmx = nullptr;
        uint16_t n = 0;
        EXPECT_EQ(Parse_Appended_Dmx(r.data(), c.length, 32, dmx, n), c.taken) << c.length << " " << c.n;
        if (c.taken) {
            EXPECT_EQ(n, c.n);
            // The parser hands back a pointer into the caller's buffer and not a copy, so the data
            // lives only as long as the datagram does.
            EXPECT_EQ(dmx, r.data() + 32 + 22);
        }
    }
}

TEST(ReplyPayloads, StorageFlashStreamAndEchoRepliesCheckTheirLengths) {
    std::vector<uint8_t> r(24 + 32 + 100, 0);
    StorageReply s;
    // With fewer than 32 bytes after the header the call still succeeds but leaves complete false,
    // so a caller has to check both.
    ASSERT_TRUE(Parse_Storage_Reply(r.data(), 24 + 31, 24, s));
    EXPECT_FALSE(s.complete);
    // The data length is at offset 8 of the payload and the result code at offset 2. The data
    // begins after 32 bytes, so 24 + 32 + 100 = 156 bytes is the least that holds it.
    Put16(&r[24 + 8], 100);
    r[24 + 2] = 21;
    ASSERT_TRUE(Parse_Storage_Reply(r.data(), 24 + 32 + 100, 24, s));
    EXPECT_TRUE(s.complete);
    EXPECT_EQ(s.result_code, 21);
    EXPECT_EQ(s.data, r.data() + 24 + 32);
    EXPECT_FALSE(Parse_Storage_Reply(r.data(), 24 + 32 + 99, 24, s)); // data runs past the end
    EXPECT_FALSE(Parse_Storage_Reply(r.data(), 23, 24, s));

    std::array<uint32_t, 5> words{};
    Put32(&r[24], 0x08000400);
    // A flash reply is exactly five words after the header, 24 + 20 = 44 bytes; unlike the others
    // here, it is also refused when one byte too long.
    EXPECT_TRUE(Parse_Flash_Reply(r.data(), 44, 24, words));
    EXPECT_EQ(words[0], 0x08000400u);
    EXPECT_FALSE(Parse_Flash_Reply(r.data(), 43, 24, words));
    EXPECT_FALSE(Parse_Flash_Reply(r.data(), 45, 24, words));

    StreamReply sr;
    // Stream and echo replies both need at least 16 bytes after their header, whichever header
    // length applies.
    EXPECT_FALSE(Parse_Stream_Reply(r.data(), 24 + 15, 24, sr));
    EXPECT_TRUE(Parse_Stream_Reply(r.data(), 24 + 16, 24, sr));
    EchoReply er;
    EXPECT_FALSE(Parse_Echo_Reply(r.data(), 32 + 15, 32, er));
    EXPECT_TRUE(Parse_Echo_Reply(r.data(), 32 + 16, 32, er));
}

} // namespace
