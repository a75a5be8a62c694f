// The show player's frame files: .TVS frame shows and .TVF single frames, loaded into a
// projector's frame store (ILDA files into a store are nettool_ilda's). The first byte chooses
// the extension. Whatever the bytes, a damaged file is reported and loads no frames, a store
// holds at most 100,000 frames whose offsets agree with the file's checked index, the 100 ms
// index points at frames that exist, and every frame that decodes, coded again by our coder
// and decoded, gives the same points and codes to the same bytes.
#include "FuzzSupport.h"

#include "nettool/workshop/FrameStore.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace zellforn;

namespace {

bool SamePoints(const std::vector<NetPoint>& a, const std::vector<NetPoint>& b, uint32_t n) {
    return std::memcmp(a.data(), b.data(), size_t{n} * sizeof(NetPoint)) == 0;
}

// Decoded points, coded, decoded and coded again: the same points, the same bytes.
void RoundTrip(const std::vector<NetPoint>& points, uint32_t count) {
    // Room for the largest record and frame, made once: zeroing it for every frame would
    // cost more than the coding.
    static std::vector<uint8_t> once(kFrameRecordBytes), twice(kFrameRecordBytes);
    static std::vector<NetPoint> back(kPlaybackPoints);
    size_t once_length = 0, twice_length = 0;
    const int full = Encode_Frame_Record(points.data(), count, once.data(), once.size(), once_length);
    fuzz::Require(once_length <= kFrameRecordBytes, "a coded record keeps to its room");
    uint32_t back_count = 0, rate = 0;
    fuzz::Require(Decode_Record_Bytes(once.data(), once_length, back.data(), kPlaybackPoints, back_count, rate) == 0,
                  "a record our coder wrote decodes");
    if (full == 0) fuzz::Require(back_count == count, "a record that fitted keeps every point");
    fuzz::Require(back_count <= count && SamePoints(points, back, back_count), "a coded record decodes to the same points");
    Encode_Frame_Record(back.data(), back_count, twice.data(), twice.size(), twice_length);
    fuzz::Require(once_length == twice_length || full != 0, "a decoded record codes to the same length");
    if (full == 0)
        fuzz::Require(std::memcmp(once.data(), twice.data(), once_length) == 0, "a decoded record codes to the same bytes");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const uint8_t choice = in.Byte();
    const std::string bytes(in.Rest());
    const bool single = choice & 1;
    const std::string path = fuzz::ScratchPath(single ? "in.TVF" : "in.TVS");
    fuzz::WriteFile(path, bytes);

    Clear_Frame_Store(0, 25);
    FrameStore& s = Frame_Store(0);
    s.frame_file = path;
    s.scan_speed = (choice & 2) ? 12000 : 0;
    std::vector<std::string> said;
    {
        fuzz::AllocationScope scope;
        Load_Frame_File(0, [&](const std::string& text, const std::string&) { said.push_back(text); });
        // The index table and its offsets, times and empty records, and the 100 ms index; a
        // single frame codes into one 50,000-byte record.
        fuzz::RequireProportional(scope, bytes.size(), 1u << 21, 48, "loading holds memory in proportion to the file");
    }
    fuzz::Require(said.size() <= 1, "at most one message");
    if (!said.empty()) fuzz::Require(s.frame_count == 0, "a damaged file loads no frames");
    fuzz::Require(s.frame_count <= kMaxFrames, "at most 100,000 frames");
    fuzz::Require(s.times.size() == s.frame_count && s.offsets.size() == s.frame_count && s.records.size() == s.frame_count,
                  "every frame has its time, offset and record");
    fuzz::Require(s.index.size() <= kMaxIndexEntries, "the 100 ms index keeps to its limit");
    for (uint32_t j : s.index) fuzz::Require(j < s.frame_count, "the 100 ms index points at frames that exist");
    if (single) {
        fuzz::Require(s.frame_count <= 1, "a single-frame file loads at most one frame");
    } else {
        std::FILE* f = std::fopen(path.c_str(), "rb");
        fuzz::Require(f != nullptr, "the file opens again");
        FrameShowIndex index;
        const int checked = Read_Frame_Show_Index(f, kFrameRecordBytes, index);
        std::fclose(f);
        fuzz::Require((checked == 2) == !said.empty(), "a damaged show is reported, an unknown version is not");
        if (checked == 0) {
            fuzz::Require(index.offsets == s.offsets && index.times == s.times, "the store holds the file's checked index");
            for (size_t j = 0; j < index.offsets.size(); ++j) {
                const uint64_t end = j + 1 < index.offsets.size() ? index.offsets[j + 1] : index.index_offset;
                fuzz::Require(end <= bytes.size() && index.offsets[j] < end, "every record lies inside the file");
            }
        } else {
            fuzz::Require(s.frame_count == 0, "a refused file loads no frames");
        }
    }

    // Decode a few frames (the first, the last, one the byte chooses) and round-trip them.
    static std::vector<NetPoint> points(kPlaybackPoints);
    for (uint32_t j : {0u, s.frame_count ? s.frame_count - 1 : 0u, s.frame_count ? choice % s.frame_count : 0u}) {
        uint32_t count = 0, rate = 0;
        const int result = Decode_Frame_Record(0, j, points.data(), kPlaybackPoints, count, rate);
        fuzz::Require(count <= kPlaybackPoints, "a decoded frame keeps to its room");
        if (j >= s.frame_count) {
            fuzz::Require(result == 1 && count == 0, "a frame that is not there decodes to nothing");
            continue;
        }
        if (result == 0) {
            if (s.scan_speed > 0) fuzz::Require(rate == s.scan_speed, "the projector's scan speed wins");
            RoundTrip(points, count);
        } else {
            fuzz::Require(count == 0, "a damaged record gives no points");
        }
    }
    Clear_Frame_Store(0, 25);
    return 0;
}
