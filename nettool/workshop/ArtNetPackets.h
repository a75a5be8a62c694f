#pragma once
// The Art-Net datagrams the recorder understands (protocol version 14): ArtPoll, answered with
// our ArtPollReply, and ArtDmx, which playback sends too. Every datagram is checked before a
// field of it is used.
#include <array>
#include <cstddef>
#include <cstdint>

namespace zellforn {

inline constexpr std::uint16_t kArtNetPort = 6454;
inline constexpr std::size_t kArtPollMinBytes = 14;
inline constexpr std::size_t kArtDmxHeaderBytes = 18;
inline constexpr std::size_t kArtPollReplyBytes = 239;
inline constexpr std::uint16_t kArtNetMaxDataLength = 1440;
// Our node's codes in the reply: the OEM code "unknown" and no ESTA manufacturer.
inline constexpr std::uint16_t kArtNetOem = 0x00FF;
inline constexpr std::uint16_t kArtNetEstaMan = 0;

enum class ArtNetKind { Other, Poll, Dmx };

// What a datagram is: ID "Art-Net" with its NUL, the opcode, protocol version 0/14, and at
// least 14 (ArtPoll) or 18 (ArtDmx) bytes. Anything else is Other.
ArtNetKind Classify_ArtNet(const std::uint8_t* data, std::size_t length);

struct ArtDmxHeader {
    std::uint16_t port_address = 0; // Net × 256 + SubUni
    std::uint16_t length = 0;       // the length field as sent
};
// The header of a datagram Classify_ArtNet called Dmx.
ArtDmxHeader Read_ArtDmx_Header(const std::uint8_t* data);
// Whether an ArtDmx may be recorded: its length is 1 to 1440 and the datagram holds all of it.
bool ArtDmx_Data_Whole(const ArtDmxHeader& header, std::size_t datagram_length);

// An ArtDmx datagram into `out`: ID, OpDmx, protocol version 14, `sequence`, physical port
// 0, SubUni and Net from the port address, the length (high byte first) and the data.
// Returns its size, 18 + length; 0 when the length is outside 1..1440 or `capacity` too small.
std::size_t Build_ArtDmx(std::uint8_t* out, std::size_t capacity, std::uint8_t sequence, std::uint16_t port_address,
                         const std::uint8_t* data, std::uint16_t length);

// The 239-byte ArtPollReply this node sends.
std::array<std::uint8_t, kArtPollReplyBytes> Build_ArtPollReply();

} // namespace zellforn
