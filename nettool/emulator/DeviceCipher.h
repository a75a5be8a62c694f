#pragma once
// The device's side of the packet cipher: it undoes the host's send steps as the control
// word names them, and enciphers replies as the request's reply channel bits ask.
#include <array>
#include <cstddef>
#include <cstdint>

namespace emu {

struct DeviceKeys {
    std::array<uint32_t, 4> packet_key{};
    std::array<uint32_t, 4> device_key{};
    std::array<uint32_t, 4> seed{};
};

// Deciphers a request in place. False (packet unusable) for fewer than 20 bytes or a control
// word that names more payload blocks than the packet has. `reply_channels` gets bits 24 to
// 31 of word 1.
bool Decipher_Request(uint8_t* packet, size_t length, const DeviceKeys& keys, uint32_t& reply_channels);

// Enciphers a reply in place from byte 4: stream XOR (bit 0), then XTEA with the packet key (bit 1).
void Encipher_Reply(uint8_t* reply, size_t length, uint32_t reply_channels, const DeviceKeys& keys);

} // namespace emu
