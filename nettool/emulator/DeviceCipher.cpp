/*
 * Undoes a request's encryption in place and enciphers replies, with keys the caller supplies.
 * Word 0 of a request stays in the clear and steers the work: its two low bytes count 8-byte
 * payload blocks, and its flags choose the header steps and keys. One XOR stream runs through the
 * header and then the payload, so the order of the steps matters.
 */
#include "nettool/emulator/DeviceCipher.h"

#include "nettool/driver/PacketCipher.h"
#include "nettool/driver/WireFormat.h"

namespace emu {

using zellforn::Get32;
using zellforn::Put32;

bool Decipher_Request(uint8_t* p, size_t n, const DeviceKeys& keys, uint32_t& reply_channels) {
    reply_channels = 0;
    if (!p || n < 20) return false;
    const uint32_t c = Get32(p);
    const size_t xor_blocks = c & 0xFF;
    const size_t xtea_blocks = (c >> 8) & 0xFF;
    const size_t blocks = (n - 20) / 8;
    // A 44-byte packet holds (44 - 20) / 8 = 3 blocks, so a count of 4 is refused before a byte
    // changes.
    if (xor_blocks > blocks || xtea_blocks > blocks) return false;

    // Every packet's stream starts from the seed (a re-seed gives the same fixed words).
    zellforn::XorShift128 stream = zellforn::XorShift128::From(keys.seed);
    if (c & zellforn::Control_Header_Xored)
        for (int i = 1; i <= 4; ++i) Put32(p + 4 * i, Get32(p + 4 * i) ^ stream.Next());
    if (c & zellforn::Control_Header_Xtea)
        zellforn::Xtea_Decipher(p + 4, nullptr, (c & zellforn::Control_Header_Device_Key) ? keys.device_key : keys.packet_key,
                                16);
    for (size_t i = 0; i < 2 * xor_blocks; ++i) Put32(p + 20 + 4 * i, Get32(p + 20 + 4 * i) ^ stream.Next());
    if (xtea_blocks)
        zellforn::Xtea_Decipher(p + 20, nullptr, (c & zellforn::Control_Payload_Device_Key) ? keys.device_key : keys.packet_key,
                                static_cast<int32_t>(xtea_blocks * 8));
    reply_channels = Get32(p + 4) >> 24;
    return true;
}

void Encipher_Reply(uint8_t* reply, size_t n, uint32_t reply_channels, const DeviceKeys& keys) {
    if (!reply || n < 4) return;
    if (reply_channels & 1) {
        zellforn::XorShift128 stream = zellforn::XorShift128::From(keys.seed);
        for (size_t i = 0; i < (n - 4) / 4; ++i) Put32(reply + 4 + 4 * i, Get32(reply + 4 + 4 * i) ^ stream.Next());
    }
    if (reply_channels & 2) {
        // XTEA takes whole blocks: a 24-byte reply has 20 bytes after word 0, so 2 blocks are
        // enciphered and the last 4 bytes are left out.
        const size_t blocks = (n - 4) / 8;
        if (blocks) zellforn::Xtea_Encipher(reply + 4, nullptr, keys.packet_key, static_cast<int32_t>(blocks * 8));
    }
}

} // namespace emu
