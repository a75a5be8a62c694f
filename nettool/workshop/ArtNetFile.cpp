/*
 * Turns the headers of an Art-Net recording into bytes and reads such a recording back. The two
 * header builders only fill arrays and leave the writing to their caller. On the reading side Open
 * comes first and checks the file header, then Read is called until it returns something other
 * than a record; Read_ArtNet_File does just that to sum a file up. Builders and reader spell out
 * the same byte offsets separately, so a change of layout must be made in both.
 */
#include "nettool/workshop/ArtNetFile.h"

#include "nettool/workshop/ArtNetPackets.h"
#include "platform/vb/Paths.h"

#include <algorithm>
#include <cstring>

namespace zellforn {

namespace {
constexpr char kMagic[20] = "Tivra_ArtNet_Player"; // 19 characters and the NUL

// Shifting gives the low byte first whatever the machine's own byte order: 0x01020304 is stored as
// 04 03 02 01.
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
    // Zero-filled, so the reserved bytes 24 to 27 need no line of their own.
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
    // A length of 1440 (0x05A0) is stored as A0 05; bytes 12 to 15 stay 0 as the reserved part.
    h[9] = static_cast<std::uint8_t>(port_address >> 8);
    h[10] = static_cast<std::uint8_t>(length & 0xFF);
    h[11] = static_cast<std::uint8_t>(length >> 8);
    return h;
}

ArtNetFileSummary::Status ArtNetFileReader::Open(const std::string& path) {
    in_ = std::ifstream(vb::NativePath(path), std::ios::binary);
    position_ = 0;
    size_ = 0;
    if (!in_) return ArtNetFileSummary::Status::CannotOpen;
    in_.seekg(0, std::ios::end);
    // tellg returns -1 on failure, which would turn into a huge unsigned size; the max makes it 0.
    size_ = static_cast<std::uint64_t>(std::max<std::streamoff>(in_.tellg(), 0));
    in_.seekg(0);
    std::uint8_t header[kArtNetFileHeaderBytes];
    // A file shorter than the header fails the read and counts as NotARecording. The comparison
    // includes the NUL, so a longer text with the same start does not match.
    if (!in_.read(reinterpret_cast<char*>(header), sizeof header) || std::memcmp(header, kMagic, sizeof kMagic) != 0 ||
        Get32(header + 20) != kArtNetFileVersion)
        return ArtNetFileSummary::Status::NotARecording;
    std::memcpy(sender_.data(), header + 28, 4);
    position_ = kArtNetFileHeaderBytes;
    return ArtNetFileSummary::Status::Ok;
}

// Callers stop at the first Damaged: after a bad length the stream stands right behind that
// header, and nothing marks where the next record begins.
ArtNetFileReader::Next ArtNetFileReader::Read(ArtNetRecord& record, std::uint8_t* data) {
    std::uint8_t h[kArtNetRecordHeaderBytes];
    in_.read(reinterpret_cast<char*>(h), sizeof h);
    // No byte at all is the regular end of the file; 1 to 15 bytes are a header cut short.
    if (in_.gcount() == 0) return Next::End; // between records
    if (in_.gcount() != static_cast<std::streamsize>(sizeof h)) return Next::Damaged;
    record.time_ms = Get32(h);
    std::memcpy(record.destination.data(), h + 4, 4);
    record.port_address = static_cast<std::uint16_t>(h[8] | h[9] << 8);
    record.length = static_cast<std::uint16_t>(h[10] | h[11] << 8);
    // Checked before the data is read, since `data` has room for 1440 bytes only.
    if (record.length < 1 || record.length > kArtNetMaxDataLength) return Next::Damaged;
    if (!in_.read(reinterpret_cast<char*>(data), record.length)) return Next::Damaged;
    // Advances for whole records only. A first record of 512 bytes moves it from 32 to 560.
    position_ += kArtNetRecordHeaderBytes + record.length;
    return Next::Record;
}

ArtNetFileSummary Read_ArtNet_File(const std::string& path) {
    ArtNetFileSummary s;
    ArtNetFileReader reader;
    s.status = reader.Open(path);
    if (s.status != ArtNetFileSummary::Status::Ok) return s;
    s.sender = reader.Sender();
    ArtNetRecord record;
    // The content is not used, but reading it proves that each record is whole.
    std::uint8_t data[kArtNetMaxDataLength];
    for (;;) {
        switch (reader.Read(record, data)) {
        case ArtNetFileReader::Next::Record:
            ++s.records;
            s.data_bytes += record.length;
            continue;
        case ArtNetFileReader::Next::End:
            return s;
        case ArtNetFileReader::Next::Damaged:
            // The counts gathered so far are kept, so the summary still tells how much is
            // readable.
            s.status = ArtNetFileSummary::Status::Damaged;
            return s;
        }
    }
}

} // namespace zellforn
