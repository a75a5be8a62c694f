/*
 * Converts a frame show into the card's format, building the whole result in memory before writing
 * it. Each chosen frame is read, decoded to points and compressed for the given device, then
 * appended behind a 12-byte record header that links it to its neighbours. The links and header
 * fields that depend on later records are filled in after the loop. The destination is touched
 * only by the last call, so an earlier failure leaves it as it was.
 */
#include "nettool/workshop/SdShowConversion.h"

#include "nettool/driver/FrameCompression.h"
#include "nettool/workshop/FrameStore.h"
#include "platform/win/AtomicFile.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace zellforn {
namespace {

// Low byte first; the string must already reach past `at`, because nothing is grown here.
void Put16(std::string& s, size_t at, uint32_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, size_t at, uint32_t v) {
    Put16(s, at, v & 0xFFFF);
    Put16(s, at + 2, v >> 16);
}

} // namespace

bool Convert_Show_For_Card(const NetDeviceData& device, const std::string& source, const std::string& destination) {
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(source.c_str(), "rb"));
    if (!in) return false;
    FrameShowIndex index;
    if (Read_Frame_Show_Index(in.get(), std::numeric_limits<uint32_t>::max(), index) != 0) return false;

    // Header layout: magic at 0, record count at 4, point period at 6, record time at 8 and a zero
    // at 10. Count and period wait until the loop is done.
    std::string out(12, '\0');
    Put32(out, 0, kCardShowMagic);
    Put16(out, 8, kCardRecordMs);
    Put16(out, 10, 0);

    std::vector<uint8_t> record;
    std::vector<NetPoint> points(kCardFramePoints);
    std::vector<uint8_t> coded(kEncodedFrameBytes);
    std::vector<uint32_t> record_offsets;
    uint32_t kept_rate = 0;
    uint64_t threshold = 0;
    for (uint32_t j = 0; j < index.offsets.size(); ++j) {
        // With 20 ms records and frames at 0, 10, 25, 30 and 45 ms, those at 0, 25 and 45 are
        // kept. The threshold grows by a fixed step and not from the frame's own time, so late
        // frames do not shift the grid.
        if (index.times[j] < threshold) continue;
        if (Read_Frame_Show_Record(in.get(), index, j, record) != 0) return false;
        if (record.size() > kCardSourceRecord) continue; // skipped: the next frame may take its place
        uint32_t count = 0, rate = 0;
        if (Decode_Record_Bytes(record.data(), record.size(), points.data(), kCardFramePoints, count, rate) != 0)
            return false;
        // The card's records are one per 20 ms; a record this far on cannot be addressed.
        if (record_offsets.size() == 0xFFFF) break;
        threshold += kCardRecordMs;
        for (uint32_t i = 0; i < count; ++i) points[i].intensity = points[i].user1 = points[i].user2 = 0;
        // The file header holds a single period, so the first non-zero rate among the kept frames
        // is used for all that follow.
        if (kept_rate == 0) kept_rate = rate;
        EncodedFrameHeader frame;
        const uint32_t length = Compress_Frame(device, points.data(), frame, coded.data(), coded.size(), count,
                                               kept_rate ? kept_rate : kDefaultScanRate, Format_Delta_Or_Raw);
        // Rounds up to an even length, so 7 coded bytes take 8 and every record starts at an even
        // offset.
        const uint32_t padded = (length + 1) & ~1u;
        const uint64_t own = out.size();
        // Leaves room for the 8-byte closing pair as well, so that every offset fits 32 bits; the
        // records so far are kept and the show ends here.
        if (own + 12 + padded + 8 > std::numeric_limits<uint32_t>::max()) break;
        const uint32_t previous = record_offsets.empty() ? 0 : record_offsets.back();
        record_offsets.push_back(static_cast<uint32_t>(own));
        out.resize(own + 12);
        Put32(out, own, previous);
        // Points at the place right behind this record, which for the last one is the closing
        // pair.
        Put32(out, own + 4, static_cast<uint32_t>(own + 12 + padded));
        Put16(out, own + 8, frame.points);
        Put16(out, own + 10, frame.mode);
        out.append(reinterpret_cast<const char*>(coded.data()), length);
        if (padded != length) out += '\0';
    }
    if (record_offsets.empty()) return false;
    // The first record's back link was written as 0 because the last record was not known yet; now
    // it closes the circle. A lone record points to itself.
    Put32(out, record_offsets.front(), record_offsets.back());
    const size_t pair = out.size();
    out.resize(pair + 8);
    // With one record the "second" is where it would stand: the closing pair itself.
    Put32(out, pair, record_offsets.size() > 1 ? record_offsets[1] : static_cast<uint32_t>(pair));
    // The first record starts right behind the 12-byte header.
    Put32(out, pair + 4, 12);
    Put16(out, 4, static_cast<uint32_t>(record_offsets.size()));
    // Below 428 points per second the period no longer fits its 16 bits: the slowest it can say.
    Put16(out, 6, std::min<uint32_t>(28000000 / (kept_rate ? kept_rate : kDefaultScanRate), 0xFFFF));
    return win::WriteFileAtomically(destination, out);
}

} // namespace zellforn
