#include "nettool/workshop/ArtNetFile.h"

#include "nettool/workshop/ArtNetPackets.h"
#include "platform/vb/Paths.h"

#include <cstring>
#include <fstream>

namespace zellforn {

namespace {
constexpr char kMagic[20] = "Tivra_ArtNet_Player"; // 19 characters and the NUL

void Put32(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t Get32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
} // namespace

Ipv4Octets Octets_Of(std::uint32_t address) {
    Ipv4Octets o;
    std::memcpy(o.data(), &address, 4); // network order: the first octet is the first byte
    return o;
}

std::array<std::uint8_t, kArtNetFileHeaderBytes> ArtNet_File_Header(const Ipv4Octets& sender) {
    std::array<std::uint8_t, kArtNetFileHeaderBytes> h{};
    std::memcpy(h.data(), kMagic, sizeof kMagic);
    Put32(h.data() + 20, kArtNetFileVersion);
    std::memcpy(h.data() + 28, sender.data(), 4);
    return h;
}

std::array<std::uint8_t, kArtNetRecordHeaderBytes> ArtNet_Record_Header(std::uint32_t time_ms, const Ipv4Octets& destination,
                                                                        std::uint16_t port_address, std::uint16_t length) {
    std::array<std::uint8_t, kArtNetRecordHeaderBytes> h{};
    Put32(h.data(), time_ms);
    std::memcpy(h.data() + 4, destination.data(), 4);
    h[8] = static_cast<std::uint8_t>(port_address & 0xFF);
    h[9] = static_cast<std::uint8_t>(port_address >> 8);
    h[10] = static_cast<std::uint8_t>(length & 0xFF);
    h[11] = static_cast<std::uint8_t>(length >> 8);
    return h;
}

ArtNetFileSummary Read_ArtNet_File(const std::string& path) {
    ArtNetFileSummary s;
    std::ifstream in(vb::NativePath(path), std::ios::binary);
    if (!in) return s;
    std::uint8_t header[kArtNetFileHeaderBytes];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, kMagic, sizeof kMagic) != 0 ||
        Get32(header + 20) != kArtNetFileVersion) {
        s.status = ArtNetFileSummary::Status::NotARecording;
        return s;
    }
    std::memcpy(s.sender.data(), header + 28, 4);
    s.status = ArtNetFileSummary::Status::Ok;
    std::uint8_t record[kArtNetRecordHeaderBytes];
    char data[kArtNetMaxDataLength];
    for (;;) {
        in.read(reinterpret_cast<char*>(record), sizeof record);
        if (in.gcount() == 0) return s; // the end, between records
        if (in.gcount() != static_cast<std::streamsize>(sizeof record)) break;
        const std::uint16_t length = static_cast<std::uint16_t>(record[10] | record[11] << 8);
        if (length < 1 || length > kArtNetMaxDataLength) break;
        if (!in.read(data, length)) break;
        ++s.records;
        s.data_bytes += length;
    }
    s.status = ArtNetFileSummary::Status::Damaged;
    return s;
}

} // namespace zellforn
