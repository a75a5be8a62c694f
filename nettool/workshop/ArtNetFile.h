#pragma once
// The Art-Net recording (".sap"), little-endian: a 32-byte header ("Tivra_ArtNet_Player" and
// NUL, version 1, reserved 0, the recorded sender's IPv4 address) and records back to back,
// each a 16-byte header (arrival in PC milliseconds, destination IPv4 address, port address,
// data length 1..1440, reserved 0) followed by the DMX data. Addresses are stored first
// octet first.
#include <array>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace zellforn {

inline constexpr std::size_t kArtNetFileHeaderBytes = 32;
inline constexpr std::size_t kArtNetRecordHeaderBytes = 16;
inline constexpr std::uint32_t kArtNetFileVersion = 1;

// An IPv4 address as its four octets in order (a.b.c.d → {a, b, c, d}).
using Ipv4Octets = std::array<std::uint8_t, 4>;
// io's network-order address as octets.
Ipv4Octets Octets_Of(std::uint32_t network_order_address);

std::array<std::uint8_t, kArtNetFileHeaderBytes> ArtNet_File_Header(const Ipv4Octets& sender);
std::array<std::uint8_t, kArtNetRecordHeaderBytes> ArtNet_Record_Header(std::uint32_t time_ms, const Ipv4Octets& destination,
                                                                        std::uint16_t port_address, std::uint16_t length);

// What reading a recording found.
struct ArtNetFileSummary {
    enum class Status { Ok, CannotOpen, NotARecording, Damaged };
    Status status = Status::CannotOpen;
    std::uint32_t records = 0;     // whole, valid records before the end or the damage
    std::uint64_t data_bytes = 0;  // their DMX bytes
    Ipv4Octets sender{};
};
// Reads the header and walks the records one after another; a record cut short or with a
// length outside 1..1440 ends the walk as Damaged.
ArtNetFileSummary Read_ArtNet_File(const std::string& path);

// One record's header as stored.
struct ArtNetRecord {
    std::uint32_t time_ms = 0;
    Ipv4Octets destination{};
    std::uint16_t port_address = 0;
    std::uint16_t length = 0;
};

// A recording read one record at a time, holding no more than one record's data.
class ArtNetFileReader {
public:
    enum class Next { Record, End, Damaged };
    // Opens the file and checks its header: Ok, CannotOpen or NotARecording.
    ArtNetFileSummary::Status Open(const std::string& path);
    // The next record: its header into `record`, its data into `data` (room for 1440 bytes).
    // End between records; Damaged for a record cut short or with a length outside 1..1440.
    Next Read(ArtNetRecord& record, std::uint8_t* data);
    const Ipv4Octets& Sender() const { return sender_; }
    // Bytes of the file read so far, and its size.
    std::uint64_t Position() const { return position_; }
    std::uint64_t Size() const { return size_; }

private:
    std::ifstream in_;
    Ipv4Octets sender_{};
    std::uint64_t position_ = 0;
    std::uint64_t size_ = 0;
};

} // namespace zellforn
