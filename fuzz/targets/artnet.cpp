// The Art-Net recorder's handling of received datagrams (ArtNet_Handle_Datagram, without a
// socket): the input is datagrams, each a byte whose low bit picks one of two senders, a
// 16-bit length and its bytes. They are handled once while scanning, every listed port is
// then flagged, and they are handled again while recording the first sender into a
// recording. Checked against the datagram layout on its own: a datagram that fails the
// checks (ID, opcode, version, length field 1..1440 and all of its data present, the
// recorded sender, a flagged port) records nothing, every other one exactly one record of
// 16 + its data length bytes holding its port address, length and data; the recording reads
// back whole; the handling allocates nothing in proportion to what it is sent.
#include "FuzzSupport.h"

#include "nettool/workshop/ArtNetFile.h"
#include "nettool/workshop/ArtNetPackets.h"
#include "nettool/workshop/ArtNetRecorder.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace zellforn;

namespace {

struct Datagram {
    uint32_t from = 0;
    std::vector<uint8_t> bytes;
};

constexpr uint32_t kSenderA = 0x0A00000Au; // network order; any two distinct addresses
constexpr uint32_t kSenderB = 0x0B00000Au;

std::vector<Datagram> Datagrams(const uint8_t* data, size_t size) {
    std::vector<Datagram> out;
    size_t pos = 0;
    while (pos + 3 <= size && out.size() < 32) {
        Datagram d;
        d.from = (data[pos] & 1) ? kSenderB : kSenderA;
        size_t n = (data[pos + 1] | data[pos + 2] << 8) % 1601; // the thread's buffer holds 1600
        pos += 3;
        n = std::min(n, size - pos);
        d.bytes.assign(data + pos, data + pos + n);
        pos += n;
        out.push_back(std::move(d));
    }
    return out;
}

// The ArtDmx checks from the datagram layout: "Art-Net" and NUL, opcode 0x5000 low byte
// first, protocol version 14 high byte first, an 18-byte header, a big-endian length of 1
// to 1440 and that many data bytes.
bool Is_ArtDmx(const std::vector<uint8_t>& d) {
    static const uint8_t id[8] = {'A', 'r', 't', '-', 'N', 'e', 't', 0};
    return d.size() >= 18 && std::memcmp(d.data(), id, 8) == 0 && d[8] == 0 && d[9] == 0x50 && d[10] == 0 && d[11] == 14;
}
bool Whole_ArtDmx(const std::vector<uint8_t>& d) {
    if (!Is_ArtDmx(d)) return false;
    const size_t length = d[16] * 256u + d[17];
    return length >= 1 && length <= 1440 && d.size() >= 18 + length;
}

uint16_t Port_Address(const std::vector<uint8_t>& d) { return static_cast<uint16_t>(d[15] * 256 + d[14]); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<Datagram> datagrams = Datagrams(data, size);
    const std::string path = fuzz::ScratchPath("recording.sap");
    Reset_ArtNet();
    ArtNetPollReply = true;

    // Each datagram in an allocation of its own size: a read past it is an overflow.
    auto handle_all = [&] {
        fuzz::AllocationScope scope;
        for (const Datagram& d : datagrams) {
            const std::unique_ptr<uint8_t[]> copy(new uint8_t[std::max<size_t>(d.bytes.size(), 1)]);
            std::copy(d.bytes.begin(), d.bytes.end(), copy.get());
            ArtNet_Handle_Datagram(nullptr, copy.get(), d.bytes.size(), io::Ipv4Endpoint{d.from, 6454});
        }
        fuzz::RequireProportional(scope, size, 4096, 1, "the handling holds no more than each datagram's copy");
    };

    ArtNetMode = ArtNet_Scanning;
    handle_all();
    const ArtNetSenderTable table = ArtNet_Senders();
    fuzz::Require(table.count >= 0 && table.count <= 2, "only the two senders are listed");
    for (int i = 0; i < table.count; ++i) {
        const ArtNetSender& s = table.senders[static_cast<size_t>(i)];
        fuzz::Require(s.address == kSenderA || s.address == kSenderB, "a listed sender sent an ArtDmx");
        fuzz::Require(s.port_count >= 1 && s.port_count <= kArtNetMaxPorts, "a listed sender has 1 to 16 ports");
        ArtNet_Set_Record_Flags(i, std::vector<bool>(kArtNetMaxPorts, true));
    }
    // Every ArtDmx sender is listed with its port addresses (the first 16 of them).
    for (const Datagram& d : datagrams) {
        if (!Is_ArtDmx(d.bytes)) continue;
        const ArtNetSender* s = nullptr;
        for (int i = 0; i < table.count; ++i)
            if (table.senders[static_cast<size_t>(i)].address == d.from) s = &table.senders[static_cast<size_t>(i)];
        fuzz::Require(s != nullptr, "an ArtDmx sender is listed while scanning");
        const auto end = s->ports.begin() + s->port_count;
        fuzz::Require(s->port_count == kArtNetMaxPorts || std::find(s->ports.begin(), end, Port_Address(d.bytes)) != end,
                      "an ArtDmx's port address is listed while scanning");
    }
    // The ports of sender A that are flagged now.
    std::vector<uint16_t> flagged;
    for (int i = 0; i < table.count; ++i)
        if (table.senders[static_cast<size_t>(i)].address == kSenderA)
            flagged.assign(table.senders[static_cast<size_t>(i)].ports.begin(),
                           table.senders[static_cast<size_t>(i)].ports.begin() + table.senders[static_cast<size_t>(i)].port_count);

    fuzz::Require(ArtNet_Open_File(path), "the recording opens");
    ArtNetRecordedSender = kSenderA;
    ArtNet_Write_Header();
    ArtNetMode = ArtNet_Recording;
    handle_all();
    ArtNetMode = ArtNet_Idle;
    ArtNet_Close_File();

    // What the recording must hold, record by record.
    std::string expected;
    std::vector<size_t> record_at;
    uint64_t data_bytes = 0;
    for (const Datagram& d : datagrams) {
        if (d.from != kSenderA || !Whole_ArtDmx(d.bytes)) continue;
        if (std::find(flagged.begin(), flagged.end(), Port_Address(d.bytes)) == flagged.end()) continue;
        const size_t length = d.bytes[16] * 256u + d.bytes[17];
        record_at.push_back(expected.size());
        expected.append(16, '\0');
        expected.append(reinterpret_cast<const char*>(d.bytes.data()) + 18, length);
        data_bytes += length;
    }
    const std::string file = fuzz::ReadFile(path);
    fuzz::Require(file.size() == kArtNetFileHeaderBytes + expected.size(),
                  "only datagrams that pass the checks are recorded, each as 16 bytes and its data");
    const std::string records = file.substr(kArtNetFileHeaderBytes);
    size_t d_index = 0;
    for (size_t r = 0; r < record_at.size(); ++r) {
        const size_t at = record_at[r];
        const uint8_t* h = reinterpret_cast<const uint8_t*>(records.data() + at);
        const size_t next = r + 1 < record_at.size() ? record_at[r + 1] : records.size();
        const size_t length = h[10] | h[11] << 8;
        fuzz::Require(next - at == 16 + length, "a record's length is 16 + its data length");
        fuzz::Require(h[12] == 0 && h[13] == 0 && h[14] == 0 && h[15] == 0, "a record's reserved bytes are 0");
        fuzz::Require(records.compare(at + 16, length, expected, at + 16, length) == 0, "a record holds the datagram's data");
        // The datagram behind this record, for its port address.
        while (d_index < datagrams.size() &&
               (datagrams[d_index].from != kSenderA || !Whole_ArtDmx(datagrams[d_index].bytes) ||
                std::find(flagged.begin(), flagged.end(), Port_Address(datagrams[d_index].bytes)) == flagged.end()))
            ++d_index;
        fuzz::Require(d_index < datagrams.size() && (h[8] | h[9] << 8) == Port_Address(datagrams[d_index].bytes),
                      "a record carries its datagram's port address");
        ++d_index;
    }
    fuzz::Require(ArtNetPackets == record_at.size() && ArtNetBytes == data_bytes, "the counters count the records");
    const ArtNetFileSummary summary = Read_ArtNet_File(path);
    fuzz::Require(summary.status == ArtNetFileSummary::Status::Ok && summary.records == record_at.size() &&
                      summary.data_bytes == data_bytes,
                  "the recording reads back whole");
    return 0;
}
