#pragma once
// The light cipher layer over device packets: XTEA on parts of the packet, a xorshift128
// word stream XORed over other parts, and a control word in front telling the device which
// steps ran. The stream restarts from the record's seed for every packet, so the words a
// packet uses depend only on the seed and the position within the packet.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zellforn {

struct NetDevice;

// Cipher flags (per command kind).
enum Cipher_Flag_Bits : uint32_t {
    Cipher_Header_Xor = 0x1,
    Cipher_Header_Xtea = 0x2,
    Cipher_Payload_Xor = 0x4,
    Cipher_Payload_Xtea = 0x8,
    Cipher_Reply_Xor = 0x40,
    Cipher_Reply_Xtea = 0x80,
    Cipher_Reseed = 0x100,
    Cipher_Use_Device_Key = 0x200,
};

// Control word (packet word 0 after enciphering).
enum Cipher_Control_Bits : uint32_t {
    Control_Reseeded = 1u << 16,
    Control_Payload_Device_Key = 1u << 20,
    Control_Header_Xored = 1u << 21,
    Control_Header_Xtea = 1u << 22,
    Control_Header_Device_Key = 1u << 23,
};

inline constexpr size_t kCipherPayloadStart = 20;

// The xorshift128 word stream.
struct XorShift128 {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    static XorShift128 From(const std::array<uint32_t, 4>& seed) { return {seed[0], seed[1], seed[2], seed[3]}; }
    uint32_t Next() {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

// XTEA, 32 cycles, on one block given as its two 32-bit halves.
void Xtea_Encipher_Block(uint32_t& v0, uint32_t& v1, const std::array<uint32_t, 4>& key);
void Xtea_Decipher_Block(uint32_t& v0, uint32_t& v1, const std::array<uint32_t, 4>& key);

// XTEA over `length` bytes in little-endian 8-byte blocks; a last partial block is padded
// with zeros and only its `length` bytes are written back. Writes to `output`, or in place
// when it is null. 0, or -1 for a length of 0 or less (nothing changed).
int Xtea_Encipher(uint8_t* data, uint8_t* output, const std::array<uint32_t, 4>& key, int32_t length);
int Xtea_Decipher(uint8_t* data, uint8_t* output, const std::array<uint32_t, 4>& key, int32_t length);

// The record's stream: seed from the protocol settings, restart, next word.
void Cipher_Seed_Stream(int32_t slot);
void Cipher_Restart_Stream(int32_t slot);
uint32_t Cipher_Next_Word(int32_t slot);
void Cipher_Xor_Word(int32_t slot, uint32_t& word);

// The send steps on a packet in place with the record's keys and seed; returns the reply
// channel bits (0 to 3), or -1 for a packet shorter than 20 bytes (left unchanged).
int Cipher_Apply_Send(NetDevice& device, uint8_t* packet, size_t length, uint32_t flags);
// The same as a routine of its own; remembers the channel bits under `channel` (0 or 1).
// 0, or -1 for a bad slot or a packet shorter than 20 bytes.
int Cipher_Build_Header(int32_t slot, uint8_t* packet, uint16_t length, uint16_t flags, uint16_t channel);
// Removes the cipher from a reply of `length` bytes whose request asked for `reply_channels`.
void Cipher_Remove_Reply(const NetDevice& device, uint8_t* reply, size_t length, uint32_t reply_channels);

} // namespace zellforn
