/*
 * Checks the packet cipher from both ends. The XTEA routines are first held to fixed vectors;
 * after that the driver ciphers packets which the emulator must decipher, and the emulator
 * enciphers replies which the driver must restore. Both ends take their keys from the same global
 * constants and device record, which the fixture resets before each test. A packet holds its
 * control word in bytes 0..3, the rest of its header up to byte 19, and from byte 20 a payload
 * ciphered in whole 8-byte blocks.
 */
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/PacketCipher.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"
#include "nettool/emulator/DeviceCipher.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

using namespace zellforn;

namespace {

// Published XTEA vectors (32 cycles), written with big-endian halves and key words.
struct XteaVector {
    std::array<uint32_t, 4> key;
    uint32_t plain0, plain1, cipher0, cipher1;
};

const XteaVector kVectors[] = {
    {{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F}, 0x41424344, 0x45464748, 0x497DF3D0, 0x72612CB5},
    {{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F}, 0x41414141, 0x41414141, 0xE78F2D13, 0x744341D8},
    {{0x00010203, 0x04050607, 0x08090A0B, 0x0C0D0E0F}, 0x5A5B6E27, 0x8948D77F, 0x41414141, 0x41414141},
    {{0, 0, 0, 0}, 0x41424344, 0x45464748, 0xA0390589, 0xF8B8EFA5},
    {{0, 0, 0, 0}, 0x41414141, 0x41414141, 0xED23375A, 0x821A8C2D},
    {{0, 0, 0, 0}, 0x70E1225D, 0x6E4E7655, 0x41414141, 0x41414141},
};

// The block routines work in place: after enciphering, a and b hold the ciphertext, so deciphering
// the same two variables must bring the plain words back.
TEST(Xtea, MatchesThePublishedVectors) {
    for (const XteaVector& v : kVectors) {
        uint32_t a = v.plain0, b = v.plain1;
        Xtea_Encipher_Block(a, b, v.key);
        EXPECT_EQ(a, v.cipher0);
        EXPECT_EQ(b, v.cipher1);
        Xtea_Decipher_Block(a, b, v.key);
        EXPECT_EQ(a, v.plain0);
        EXPECT_EQ(b, v.plain1);
    }
}

TEST(Xtea, ByteRoutineUsesLittleEndianHalvesAndPadsThePartialBlock) {
    const XteaVector& v = kVectors[0];
    uint8_t data[12];
    Put32(data, v.plain0);
    Put32(data + 4, v.plain1);
    Put32(data + 8, 0x00000000);
    uint8_t out[12] = {};
    // With a length of 8 only the first block is enciphered; the third word of data waits for the
    // 12-byte call below.
    ASSERT_EQ(Xtea_Encipher(data, out, v.key, 8), 0);
    EXPECT_EQ(Get32(out), v.cipher0);
    EXPECT_EQ(Get32(out + 4), v.cipher1);
    EXPECT_EQ(Get32(data), v.plain0) << "with an output the input stays";

    // 12 bytes: the second block is 4 bytes padded with zeros; its first 4 bytes come back.
    uint8_t padded[8] = {};
    // The expected tail comes from the block routine: a stands for the four zero bytes at data + 8
    // and b for the padding. Only a is kept, because a 12-byte buffer has no room for the other
    // half. Without that half the partial block can't be deciphered again.
    uint32_t a = 0, b = 0;
    Xtea_Encipher_Block(a, b, v.key);
    Put32(padded, a);
    // A null output means in place. This relies on the earlier call having written to out, so that
    // data still holds the plain words.
    ASSERT_EQ(Xtea_Encipher(data, nullptr, v.key, 12), 0);
    EXPECT_EQ(Get32(data), v.cipher0);
    EXPECT_EQ(Get32(data + 8), Get32(padded));

    uint8_t untouched[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Zero and negative lengths both give -1 and must leave the buffer alone.
    EXPECT_EQ(Xtea_Encipher(untouched, nullptr, v.key, 0), -1);
    EXPECT_EQ(Xtea_Decipher(untouched, nullptr, v.key, -8), -1);
    EXPECT_EQ(untouched[0], 1);
    EXPECT_EQ(untouched[7], 8);
}

TEST(Xtea, LongBuffersRoundTrip) {
    // 4000 bytes are 500 whole blocks, so no partial block loses half of its ciphertext and the
    // round trip can be exact.
    std::vector<uint8_t> data(4000), copy;
    std::iota(data.begin(), data.end(), 0);
    copy = data;
    const std::array<uint32_t, 4> key{9, 8, 7, 6};
    ASSERT_EQ(Xtea_Encipher(data.data(), nullptr, key, 4000), 0);
    EXPECT_NE(data, copy);
    ASSERT_EQ(Xtea_Decipher(data.data(), nullptr, key, 4000), 0);
    EXPECT_EQ(data, copy);
}

// Constants and device records are global, so SetUp puts both into a known state for each test.
// The device key is written after Init_Driver_Records so that the initialisation cannot overwrite
// it.
class PacketCipher : public ::testing::Test {
protected:
    static constexpr int32_t kSlot = 1;
    void SetUp() override {
        Set_Protocol_Constants(Default_Protocol_Constants());
        Init_Driver_Records();
        Build_Global_Packet_Key();
        d().device_key = {0x01020304, 0x99AABBCC, 0x0013FFEC, 0x4321};
    }
    NetDevice& d() { return NetDevices[kSlot]; }
    // Read afresh at each call, so the emulator works with the keys the driver's record holds at
    // that moment.
    emu::DeviceKeys Keys() {
        const ProtocolConstants c = Protocol_Constants();
        return {c.packet_key, d().device_key, c.stream_seed};
    }
    // Needs a length of at least 8 for the two zeroed words. These belong to the cipher, which
    // puts the control word in the first and the reply channels in the second; the pattern from
    // byte 8 on is what a round trip must preserve.
    static std::vector<uint8_t> Packet(size_t length) {
        std::vector<uint8_t> p(length);
        for (size_t i = 0; i < length; ++i) p[i] = static_cast<uint8_t>(i * 7 + 3);
        Put32(p.data(), 0);
        Put32(p.data() + 4, 0);
        return p;
    }
};

TEST_F(PacketCipher, ControlWordCountsWholePayloadBlocks) {
    struct Case {
        size_t length;
        uint32_t flags;
        uint32_t control;
    };
    // The low byte of the control word counts the XORed payload blocks, the next byte the
    // enciphered ones. 500 bytes give (500 - 20) / 8 = 60, or 0x3C, in both; 32 bytes give 1, with
    // 4 bytes left over.
    const Case cases[] = {
        {20, 0x47, 0x600000},    // the poll: header steps only
        {27, 0x47, 0x600000},    // no whole payload block
        {28, 0x47, 0x600001},    // one block XORed
        {28, 0xCF, 0x600101},    // one block XORed and enciphered
        {32, 0x1CF, 0x610101},   // the info request: a new seed
        {500, 0xCF, 0x603C3C},   // the control request: 60 blocks
        {1472, 0x247, 0xF000B5}, // 181 blocks, device key for header and payload
        {36, 0x0, 0x0},          // plain
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> p = Packet(c.length);
        ASSERT_GE(Cipher_Apply_Send(d(), p.data(), p.size(), c.flags), 0);
        EXPECT_EQ(Get32(p.data()), c.control) << c.length << " " << std::hex << c.flags;
    }
}

TEST_F(PacketCipher, BytesAfterTheLastWholeBlockStayPlain) {
    for (size_t length : {27u, 35u, 47u}) {
        const std::vector<uint8_t> plain = Packet(length);
        std::vector<uint8_t> p = plain;
        Cipher_Apply_Send(d(), p.data(), p.size(), 0xCF);
        // Integer division drops the partial block: 27 gives end 20, 35 gives 28 and 47 gives 44,
        // leaving 7, 7 and 3 plain bytes.
        const size_t end = 20 + (length - 20) / 8 * 8;
        for (size_t i = end; i < length; ++i) EXPECT_EQ(p[i], plain[i]) << length << " byte " << i;
        for (size_t i = 20; i < end; i += 8)
            EXPECT_NE(Get32(&p[i]), Get32(&plain[i])) << length << " block at " << i;
    }
}

TEST_F(PacketCipher, DeviceDeciphersWhatTheHostSends) {
    for (size_t length : {20u, 27u, 28u, 32u, 500u, 1472u}) {
        for (uint32_t flags : {0x0u, 0x47u, 0xCFu, 0x1CFu, 0x247u, 0x3CFu}) {
            SCOPED_TRACE(testing::Message() << length << " " << std::hex << flags);
            const std::vector<uint8_t> plain = Packet(length);
            std::vector<uint8_t> p = plain;
            const int r = Cipher_Apply_Send(d(), p.data(), p.size(), flags);
            ASSERT_GE(r, 0);
            // The result names the reply channels: 0x40 adds 1 and 0x80 adds 2, so 0x47 gives 1
            // and 0xCF gives 3. The emulator must read the same number out of the packet.
            EXPECT_EQ(r, int(((flags & 0x40) ? 1 : 0) + ((flags & 0x80) ? 2 : 0)));
            if (flags & 0xF) {
                EXPECT_NE(p, plain);
            }
            // 99 lies outside the possible 0..3, so a value that was never written shows.
            uint32_t channels = 99;
            ASSERT_TRUE(emu::Decipher_Request(p.data(), p.size(), Keys(), channels));
            EXPECT_EQ(channels, static_cast<uint32_t>(r));
            EXPECT_TRUE(std::equal(p.begin() + 8, p.end(), plain.begin() + 8));
        }
    }
}

TEST_F(PacketCipher, HostDeciphersWhatTheDeviceReplies) {
    for (size_t length : {4u, 24u, 28u, 31u, 132u, 1474u}) {
        for (uint32_t r : {0u, 1u, 2u, 3u}) {
            std::vector<uint8_t> plain(length);
            for (size_t i = 0; i < length; ++i) plain[i] = static_cast<uint8_t>(i ^ 0x5C);
            std::vector<uint8_t> reply = plain;
            emu::Encipher_Reply(reply.data(), reply.size(), r, Keys());
            // Word 0 is not ciphered, so 12 bytes is the shortest reply with a whole block after
            // it; a 4-byte reply has nothing to change.
            if (r && length >= 12) {
                EXPECT_NE(reply, plain);
            }
            EXPECT_TRUE(std::equal(reply.begin(), reply.begin() + 4, plain.begin())) << "word 0 stays plain";
            Cipher_Remove_Reply(d(), reply.data(), reply.size(), r);
            EXPECT_EQ(reply, plain) << length << " " << r;
        }
    }
}

TEST_F(PacketCipher, ConsecutivePacketsUseTheSameStreamWords) {
    const std::vector<uint8_t> plain = Packet(100);
    std::vector<uint8_t> first = plain, second = plain;
    // The stream starts over for each packet, so the receiver can decipher one without having seen
    // those before it.
    Cipher_Apply_Send(d(), first.data(), first.size(), 0x47);
    Cipher_Apply_Send(d(), second.data(), second.size(), 0x47);
    EXPECT_EQ(first, second);

    // The record's own stream: xorshift128 from the seed, restarted on request.
    const auto seed = Protocol_Constants().stream_seed;
    // The first step is worked out here from the seed, so the expected word does not depend on the
    // routine under test.
    const uint32_t t = seed[0] ^ (seed[0] << 11);
    const uint32_t expected = seed[3] ^ (seed[3] >> 19) ^ t ^ (t >> 8);
    Cipher_Restart_Stream(kSlot);
    EXPECT_EQ(Cipher_Next_Word(kSlot), expected);
    const uint32_t second_word = Cipher_Next_Word(kSlot);
    EXPECT_NE(second_word, expected);
    Cipher_Restart_Stream(kSlot);
    // XOR into zero leaves the stream word itself.
    uint32_t word = 0;
    Cipher_Xor_Word(kSlot, word);
    EXPECT_EQ(word, expected);
}

TEST_F(PacketCipher, BuildHeaderRemembersChannelBitsAndRefusesShortPackets) {
    // The same buffer is ciphered again by each call; only the return values and remembered bits
    // matter here.
    std::vector<uint8_t> p = Packet(40);
    EXPECT_EQ(Cipher_Build_Header(kSlot, p.data(), 40, 0xCF, 1), 0);
    EXPECT_EQ(d().cipher_channels[1], 3u);
    EXPECT_EQ(Cipher_Build_Header(kSlot, p.data(), 40, 0x47, 0), 0);
    EXPECT_EQ(d().cipher_channels[0], 1u);
    EXPECT_EQ(Cipher_Build_Header(kSlot, p.data(), 40, 0x47, 7), 0); // no such channel: nothing remembered
    EXPECT_EQ(Cipher_Build_Header(16, p.data(), 40, 0x47, 0), -1);

    // One byte short of the 20-byte header: the refusal must come before any byte is changed.
    const std::vector<uint8_t> short_plain = Packet(19);
    std::vector<uint8_t> s = short_plain;
    EXPECT_EQ(Cipher_Build_Header(kSlot, s.data(), 19, 0xCF, 0), -1);
    EXPECT_EQ(s, short_plain);
}

TEST_F(PacketCipher, DeviceRefusesAControlWordNamingMissingBlocks) {
    std::vector<uint8_t> p = Packet(28);
    Put32(p.data(), 0x0002); // two XOR blocks in a one-block packet
    uint32_t r = 0;
    EXPECT_FALSE(emu::Decipher_Request(p.data(), p.size(), Keys(), r));
    // At 19 bytes even the header is incomplete.
    EXPECT_FALSE(emu::Decipher_Request(p.data(), 19, Keys(), r));
}

} // namespace
