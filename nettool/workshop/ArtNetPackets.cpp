#include "nettool/workshop/ArtNetPackets.h"

#include <algorithm>
#include <cstring>

namespace zellforn {

namespace {
constexpr char kId[8] = {'A', 'r', 't', '-', 'N', 'e', 't', '\0'};
constexpr std::uint8_t kOpPoll = 0x20;  // opcode 0x2000, low byte first
constexpr std::uint8_t kOpDmx = 0x50;   // 0x5000
constexpr std::uint8_t kOpPollReply = 0x21;
constexpr std::uint8_t kProtocolVersion = 14;

void PutText(std::uint8_t* at, std::size_t field, const char* text) {
    std::memcpy(at, text, std::min(std::strlen(text), field - 1));
}
} // namespace

ArtNetKind Classify_ArtNet(const std::uint8_t* d, std::size_t n) {
    if (n < kArtPollMinBytes || std::memcmp(d, kId, sizeof kId) != 0) return ArtNetKind::Other;
    if (d[8] != 0x00 || d[10] != 0 || d[11] != kProtocolVersion) return ArtNetKind::Other;
    if (d[9] == kOpPoll) return ArtNetKind::Poll;
    if (d[9] == kOpDmx && n >= kArtDmxHeaderBytes) return ArtNetKind::Dmx;
    return ArtNetKind::Other;
}

ArtDmxHeader Read_ArtDmx_Header(const std::uint8_t* d) {
    ArtDmxHeader h;
    h.port_address = static_cast<std::uint16_t>(d[15] * 256 + d[14]);
    h.length = static_cast<std::uint16_t>(d[16] * 256 + d[17]);
    return h;
}

bool ArtDmx_Data_Whole(const ArtDmxHeader& h, std::size_t n) {
    return h.length >= 1 && h.length <= kArtNetMaxDataLength && n >= kArtDmxHeaderBytes + h.length;
}

std::size_t Build_ArtDmx(std::uint8_t* out, std::size_t capacity, std::uint8_t sequence, std::uint16_t port_address,
                         const std::uint8_t* data, std::uint16_t length) {
    if (length < 1 || length > kArtNetMaxDataLength || capacity < kArtDmxHeaderBytes + length) return 0;
    std::memcpy(out, kId, sizeof kId);
    out[8] = 0x00; // OpCode 0x5000, low byte first
    out[9] = kOpDmx;
    out[10] = 0; // protocol version, high byte first
    out[11] = kProtocolVersion;
    out[12] = sequence;
    out[13] = 0; // physical input port
    out[14] = static_cast<std::uint8_t>(port_address & 0xFF); // SubUni
    out[15] = static_cast<std::uint8_t>(port_address >> 8);   // Net
    out[16] = static_cast<std::uint8_t>(length >> 8);
    out[17] = static_cast<std::uint8_t>(length & 0xFF);
    if (data != out + kArtDmxHeaderBytes) std::memmove(out + kArtDmxHeaderBytes, data, length);
    return kArtDmxHeaderBytes + length;
}

std::array<std::uint8_t, kArtPollReplyBytes> Build_ArtPollReply() {
    std::array<std::uint8_t, kArtPollReplyBytes> r{};
    std::uint8_t* p = r.data();
    std::memcpy(p, kId, sizeof kId);
    p[8] = 0x00;
    p[9] = kOpPollReply;
    // IP address 0.0.0.0 (10..13); the port low byte first.
    p[14] = kArtNetPort & 0xFF;
    p[15] = kArtNetPort >> 8;
    // VersInfo, NetSwitch, SubSwitch (16..19) stay 0. Oem high byte first, EstaMan low first.
    p[20] = kArtNetOem >> 8;
    p[21] = kArtNetOem & 0xFF;
    // Ubea, Status1 (22, 23) stay 0.
    p[24] = kArtNetEstaMan & 0xFF;
    p[25] = kArtNetEstaMan >> 8;
    PutText(p + 26, 18, "Zellforn");
    PutText(p + 44, 64, "Zellforn ILDA Interface");
    PutText(p + 108, 64, "OK");
    p[172] = 0; // NumPorts, high byte first
    p[173] = 1;
    p[174] = 0x80; // PortTypes
    p[175] = 0x40;
    p[179] = 0x80; // GoodInput: 0, 0x80, 0, 0
    p[182] = 0x80; // GoodOutput: 0x80, 0, 0, 0
    // SwIn onwards to the filler's end stay 0.
    return r;
}

} // namespace zellforn
