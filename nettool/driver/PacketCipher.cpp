/*
 * Enciphers outgoing device packets in place and takes the cipher off replies, using XTEA for
 * whole 8-byte blocks and a xorshift128 word stream for XOR. Cipher_Apply_Send does the send work
 * and Cipher_Build_Header wraps it for a slot, keeping the reply bits that Cipher_Remove_Reply
 * later needs as its last argument. Both directions start a local generator from the record's
 * seed, so they agree only while that seed stays the same. The slot functions instead advance the
 * stream state stored in the record, which must be restarted after seeding.
 */
#include "nettool/driver/PacketCipher.h"

#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/driver/WireFormat.h"

#include <cstring>

namespace zellforn {

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;

bool ValidSlot(int32_t slot) { return slot >= 0 && slot < kDeviceSlots; }

std::array<uint32_t, 4> SeedOf(const NetDevice& d) {
    return {d.stream_seed[0].load(), d.stream_seed[1].load(), d.stream_seed[2].load(), d.stream_seed[3].load()};
}

// The direction is a template argument, so both public byte functions share one loop. A cut-off
// cipher block cannot be deciphered again, so only lengths that are multiples of 8 survive a round
// trip: 12 bytes would keep just half of the second block.
template <bool Encipher>
int XteaBytes(uint8_t* data, uint8_t* output, const std::array<uint32_t, 4>& key, int32_t length) {
    if (!data || length <= 0) return -1;
    uint8_t* out = output ? output : data;
    const size_t n = static_cast<size_t>(length);
    // Block by block, so no work buffer limits the length.
    for (size_t off = 0; off < n; off += 8) {
        // Working in a zeroed local block supplies the padding and lets output be the same buffer
        // as data.
        uint8_t block[8] = {};
        const size_t take = n - off < 8 ? n - off : 8;
        std::memcpy(block, data + off, take);
        uint32_t v0 = Get32(block), v1 = Get32(block + 4);
        if (Encipher) Xtea_Encipher_Block(v0, v1, key);
        else Xtea_Decipher_Block(v0, v1, key);
        Put32(block, v0);
        Put32(block + 4, v1);
        std::memcpy(out + off, block, take);
    }
    return 0;
}

} // namespace

// The key and the halves are copied into locals so the rounds run in registers.
void Xtea_Encipher_Block(uint32_t& v0, uint32_t& v1, const std::array<uint32_t, 4>& key) {
    const uint32_t k[4] = {key[0], key[1], key[2], key[3]};
    uint32_t a = v0, b = v1, sum = 0;
#pragma GCC unroll 32
    for (int i = 0; i < kCycles; ++i) {
        // The key word for a comes from the sum before the step, the one for b from the sum after
        // it. In the first cycle that gives k[0] from sum 0, then k[3] from bits 11 and 12 of
        // 0x9E3779B9.
        a += (((b << 4) ^ (b >> 5)) + b) ^ (sum + k[sum & 3]);
        sum += kDelta;
        b += (((a << 4) ^ (a >> 5)) + a) ^ (sum + k[(sum >> 11) & 3]);
    }
    v0 = a;
    v1 = b;
}

void Xtea_Decipher_Block(uint32_t& v0, uint32_t& v1, const std::array<uint32_t, 4>& key) {
    const uint32_t k[4] = {key[0], key[1], key[2], key[3]};
    uint32_t a = v0, b = v1, sum = kDelta * kCycles; // 0xC6EF3720
#pragma GCC unroll 32
    for (int i = 0; i < kCycles; ++i) {
        // Exact reverse of the enciphering cycle: b is undone first, with the later sum, and after
        // 32 cycles sum is back at 0.
        b -= (((a << 4) ^ (a >> 5)) + a) ^ (sum + k[(sum >> 11) & 3]);
        sum -= kDelta;
        a -= (((b << 4) ^ (b >> 5)) + b) ^ (sum + k[sum & 3]);
    }
    v0 = a;
    v1 = b;
}

int Xtea_Encipher(uint8_t* data, uint8_t* output, const std::array<uint32_t, 4>& key, int32_t length) {
    return XteaBytes<true>(data, output, key, length);
}

int Xtea_Decipher(uint8_t* data, uint8_t* output, const std::array<uint32_t, 4>& key, int32_t length) {
    return XteaBytes<false>(data, output, key, length);
}

// Stores the seed only; the running stream_state keeps its old position until
// Cipher_Restart_Stream copies the seed over.
void Cipher_Seed_Stream(int32_t slot) {
    if (!ValidSlot(slot)) return;
    const auto seed = Protocol_Constants().stream_seed;
    for (int i = 0; i < 4; ++i) NetDevices[slot].stream_seed[i] = seed[i];
}

void Cipher_Restart_Stream(int32_t slot) {
    if (!ValidSlot(slot)) return;
    NetDevices[slot].stream_state = SeedOf(NetDevices[slot]);
}

// The advanced state is written back, so each call moves the record's stream by one word. A bad
// slot yields 0, which makes Cipher_Xor_Word leave its word unchanged.
uint32_t Cipher_Next_Word(int32_t slot) {
    if (!ValidSlot(slot)) return 0;
    auto& s = NetDevices[slot].stream_state;
    XorShift128 g{s[0], s[1], s[2], s[3]};
    const uint32_t word = g.Next();
    s = {g.x, g.y, g.z, g.w};
    return word;
}

void Cipher_Xor_Word(int32_t slot, uint32_t& word) { word ^= Cipher_Next_Word(slot); }

int Cipher_Apply_Send(NetDevice& d, uint8_t* p, size_t n, uint32_t f) {
    if (!p || n < kCipherPayloadStart) return -1;
    uint32_t c = 0;
    // Must come before the generator is built, or this packet would still use the old seed.
    if (f & Cipher_Reseed) {
        const auto seed = Protocol_Constants().stream_seed;
        for (int i = 0; i < 4; ++i) d.stream_seed[i] = seed[i];
        c |= Control_Reseeded;
    }
    // A generator of our own, restarted from the seed: the record's stream state is not
    // shared with other threads this way.
    XorShift128 stream = XorShift128::From(SeedOf(d));

    // Bit 0 asks for an XORed reply and bit 1 for an XTEA reply. They replace the whole word at
    // byte 4 before the header steps, so they are enciphered with the rest of the header.
    const uint32_t r = ((f & Cipher_Reply_Xor) ? 1u : 0u) + ((f & Cipher_Reply_Xtea) ? 2u : 0u);
    Put32(p + 4, r << 24);

    // Only whole blocks count: n = 46 gives 26 / 8 = 3 blocks, and the last 2 bytes stay as they
    // were. With both payload flags the low half of the control word is then 0x0303.
    const uint32_t blocks = static_cast<uint32_t>((n - kCipherPayloadStart) / 8);
    const uint32_t xorBlocks = (f & Cipher_Payload_Xor) ? blocks : 0;
    const uint32_t xteaBlocks = (f & Cipher_Payload_Xtea) ? blocks : 0;
    c |= (xorBlocks & 0xFF) | ((xteaBlocks & 0xFF) << 8);
    if (f & Cipher_Use_Device_Key) c |= Control_Payload_Device_Key | Control_Header_Device_Key;

    if (f & Cipher_Header_Xtea) {
        Xtea_Encipher(p + 4, nullptr, (c & Control_Header_Device_Key) ? d.device_key : GlobalPacketKey, 16);
        c |= Control_Header_Xtea;
    }
    if (f & Cipher_Header_Xor) {
        // Draws the first four stream words. The payload XOR goes on from the fifth when this step
        // ran, and from the first when it did not, so the order of the two steps matters.
        for (int i = 1; i <= 4; ++i) Put32(p + 4 * i, Get32(p + 4 * i) ^ stream.Next());
        c |= Control_Header_Xored;
    }
    // Written after the header steps, which start at byte 4, so the control word itself stays in
    // clear.
    Put32(p, c);
    if (xteaBlocks)
        Xtea_Encipher(p + kCipherPayloadStart, nullptr, (c & Control_Payload_Device_Key) ? d.device_key : GlobalPacketKey,
                      static_cast<int32_t>(xteaBlocks * 8));
    for (uint32_t i = 0; i < 2 * xorBlocks; ++i) {
        uint8_t* w = p + kCipherPayloadStart + 4 * i;
        Put32(w, Get32(w) ^ stream.Next());
    }
    return static_cast<int>(r);
}

int Cipher_Build_Header(int32_t slot, uint8_t* packet, uint16_t length, uint16_t flags, uint16_t channel) {
    if (!ValidSlot(slot)) return -1;
    NetDevice& d = NetDevices[slot];
    const int r = Cipher_Apply_Send(d, packet, length, flags);
    if (r < 0) return -1;
    // A channel outside the array is not remembered, yet the packet is enciphered and the call
    // returns 0.
    if (channel < d.cipher_channels.size()) d.cipher_channels[channel] = static_cast<uint32_t>(r);
    return 0;
}

void Cipher_Remove_Reply(const NetDevice& d, uint8_t* reply, size_t n, uint32_t r) {
    if (!reply || n < 4) return;
    // XTEA comes off before the XOR, and with the global key whatever key the request used. The
    // first 4 bytes are left alone. For n = 16, one block is deciphered but three words are XORed.
    if (r & 2) {
        const size_t blocks = (n - 4) / 8;
        if (blocks) Xtea_Decipher(reply + 4, nullptr, GlobalPacketKey, static_cast<int32_t>(blocks * 8));
    }
    if (r & 1) {
        XorShift128 stream = XorShift128::From(SeedOf(d));
        const size_t words = (n - 4) / 4;
        for (size_t i = 0; i < words; ++i) {
            uint8_t* w = reply + 4 + 4 * i;
            Put32(w, Get32(w) ^ stream.Next());
        }
    }
}

} // namespace zellforn
