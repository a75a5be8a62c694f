// The Art-Net recording (.sap) as "Play" checks it before playing: the header, then the
// records walked one after another. Whatever the bytes, only whole records with a length of
// 1..1440 are counted, their data lies inside the file, the walk ends Ok exactly at the end
// between records, and the count agrees with an independent walk over the same bytes.
#include "FuzzSupport.h"

#include "nettool/workshop/ArtNetFile.h"

#include <cstring>
#include <string>

using namespace zellforn;

namespace {

// The same walk over the bytes in memory: records, data bytes, and whether it ended cleanly.
ArtNetFileSummary Walk(const std::string& b) {
    ArtNetFileSummary s;
    static const auto header = ArtNet_File_Header({});
    // The magic (with its NUL) and version 1; the reserved word is not looked at.
    if (b.size() < kArtNetFileHeaderBytes || std::memcmp(b.data(), header.data(), 24) != 0) {
        s.status = ArtNetFileSummary::Status::NotARecording;
        return s;
    }
    std::memcpy(s.sender.data(), b.data() + 28, 4);
    size_t at = kArtNetFileHeaderBytes;
    for (;;) {
        if (at == b.size()) {
            s.status = ArtNetFileSummary::Status::Ok;
            return s;
        }
        if (b.size() - at < kArtNetRecordHeaderBytes) break;
        const size_t length = static_cast<uint8_t>(b[at + 10]) | static_cast<uint8_t>(b[at + 11]) << 8;
        if (length < 1 || length > 1440 || b.size() - at - kArtNetRecordHeaderBytes < length) break;
        at += kArtNetRecordHeaderBytes + length;
        ++s.records;
        s.data_bytes += length;
    }
    s.status = ArtNetFileSummary::Status::Damaged;
    return s;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = fuzz::ScratchPath("in.sap");
    fuzz::WriteFile(path, bytes);

    ArtNetFileSummary got;
    {
        fuzz::AllocationScope scope;
        got = Read_ArtNet_File(path);
        fuzz::RequireProportional(scope, bytes.size(), 1u << 16, 0, "the check holds no more than one record at a time");
    }
    const ArtNetFileSummary want = Walk(bytes);
    fuzz::Require(got.status == want.status, "the walk ends as the bytes say");
    fuzz::Require(got.records == want.records && got.data_bytes == want.data_bytes, "only whole records are counted");
    if (got.status != ArtNetFileSummary::Status::NotARecording) {
        const uint64_t used = kArtNetFileHeaderBytes + uint64_t{got.records} * kArtNetRecordHeaderBytes + got.data_bytes;
        fuzz::Require(used <= bytes.size(), "the counted records lie inside the file");
        if (got.status == ArtNetFileSummary::Status::Ok) fuzz::Require(used == bytes.size(), "a sound recording is its records");
        fuzz::Require(std::memcmp(got.sender.data(), bytes.data() + 28, 4) == 0, "the sender is the header's");
    } else {
        fuzz::Require(got.records == 0 && got.data_bytes == 0, "a file that is no recording counts no records");
    }
    return 0;
}
