/*
 * Keeps the frames of each projector and loads them from show and frame files. Read_Show_File
 * clears the stores and enters paths and settings; Load_Frame_File then loads the named file, with
 * .TVS records left on disk and the other formats held in memory. Decode_Frame_Record serves both
 * kinds, told apart by kInMemoryBit in the frame's time. Build_Time_Index maps steps of 100 ms to
 * frames and has to run again whenever times change. The functions here take no lock on the
 * stores.
 */
#include "nettool/workshop/FrameStore.h"

#include "nettool/workshop/NetIldaReader.h"
#include "platform/vb/Paths.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>
#include <stdexcept>

namespace zellforn {
namespace {

// Built on first use, so the stores are also ready for code that runs during static
// initialisation.
std::array<FrameStore, kProjectors>& Stores() {
    static std::array<FrameStore, kProjectors> stores;
    return stores;
}

// Stores the low byte first on any machine: 0x01020304 becomes 04 03 02 01. Get32 is the inverse.
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint32_t Get32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// Stops at the largest 32-bit value, where a plain cast would wrap to a small one.
uint32_t Clamp32(uint64_t v) { return v > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(v); }

// Scan time of a frame in whole ms; a rate of 0 counts as the default rate.
uint32_t Scan_Time(uint32_t points, uint32_t rate) {
    // The product needs 64 bits: 5,000,000 points times 1000 is already too large for 32. As an
    // example, 500 points at 20,000 per second take 25 ms.
    return Clamp32(uint64_t{points} * 1000 / (rate ? rate : kDefaultScanRate));
}

// Returns the extension with its dot in upper case, or an empty string when there is none.
std::string Upper_Extension(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a directory: "shows.v2/intro" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot);
    // toupper is undefined for negative values, so the character goes through unsigned char.
    for (char& c : ext) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

// Reads exactly n bytes at `offset`; false on any shortfall.
bool Read_At(std::FILE* f, uint64_t offset, uint8_t* out, size_t n) {
    if (std::fseek(f, static_cast<long>(offset), SEEK_SET) != 0) return false;
    return std::fread(out, 1, n, f) == n;
}

// A failure counts as size 0, which the callers reject as shorter than a header. The position is
// left at the end, which does no harm because Read_At seeks for itself.
uint64_t File_Size(std::FILE* f) {
    if (std::fseek(f, 0, SEEK_END) != 0) return 0;
    const long size = std::ftell(f);
    return size < 0 ? 0 : static_cast<uint64_t>(size);
}

const char* const kCantOpen = "Couldn't open frame file!";
const char* const kDamaged = "Frame file is damaged, no frames loaded!";
const char* const kErrorCaption = "Error";

// A .TVF file: a 12-byte header (version, point count, scan rate), then the points as
// 20-byte NetPoint records. The frame becomes frame 0 in memory.
bool Load_Single_Frame(FrameStore& s, std::FILE* f) {
    const uint64_t size = File_Size(f);
    uint8_t header[12];
    if (size < 12 || !Read_At(f, 0, header, 12)) return false;
    const uint32_t count = Get32(header + 4);
    const uint32_t rate = Get32(header + 8);
    // The multiplication is done in 64 bits so that a huge count cannot wrap past the test, and
    // size - 12 cannot go below 0 after the check above. Ten points need a file of at least 212
    // bytes.
    if (uint64_t{count} * sizeof(NetPoint) > size - 12) return false;
    // Only what a record can hold is read; the coder stops at the record's room anyway.
    const uint32_t taken = std::min<uint32_t>(count, kFrameRecordBytes);
    std::vector<NetPoint> points(taken);
    std::vector<uint8_t> bytes(size_t{taken} * sizeof(NetPoint));
    if (taken && !Read_At(f, 12, bytes.data(), bytes.size())) return false;
    for (uint32_t i = 0; i < taken; ++i) {
        const uint8_t* p = bytes.data() + size_t{i} * sizeof(NetPoint);
        uint16_t w[10];
        for (int k = 0; k < 10; ++k) w[k] = static_cast<uint16_t>(p[2 * k] | p[2 * k + 1] << 8);
        points[i] = NetPoint{w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9]};
    }
    std::vector<uint8_t> record(kFrameRecordBytes);
    size_t length = 0;
    // The result is not needed: when the room runs out, the record holds the points that fitted
    // and its count says how many.
    Encode_Frame_Record(points.data(), taken, record.data(), record.size(), length);
    // Has to follow the encoding, which writes a rate of 0 into these four bytes.
    Put32(record.data() + 4, rate);
    record.resize(length);
    // The records are replaced only after every read has succeeded, so a damaged file leaves the
    // earlier ones in place.
    s.records.assign(1, std::move(record));
    s.offsets.assign(1, 0);
    s.times.assign(1, kInMemoryBit);
    s.frame_count = 1;
    s.index.assign(1, 0);
    s.last_index = 0;
    return true;
}

} // namespace

// Returns 0 with `out` filled, 1 for a version other than 1 or 2, and 2 when the file is too short
// or its offsets contradict each other. On failure `out` stays empty.
int Read_Frame_Show_Index(std::FILE* f, uint32_t max_record, FrameShowIndex& out) {
    out = FrameShowIndex{};
    const uint64_t size = File_Size(f);
    uint8_t head[12];
    if (size < 12 || !Read_At(f, 0, head, 12)) return 2;
    const uint32_t version = Get32(head + 4);
    const uint32_t index_offset = Get32(head + 8);
    if (version != 1 && version != 2) return 1;
    const uint64_t header = version == 2 ? 20 : 12;
    uint8_t word[4];
    // The sum is taken in 64 bits, since an offset near the 32-bit limit would otherwise wrap and
    // pass.
    if (index_offset < header || uint64_t{index_offset} + 4 > size || !Read_At(f, index_offset, word, 4)) return 2;
    const uint32_t n = Get32(word);
    // The index is a count, then n offsets, then n times, 4 bytes each: at offset 1000 with n = 3
    // it ends at 1028. The limit on n also bounds the allocations below.
    if (n > kMaxFrames || uint64_t{index_offset} + 4 + uint64_t{n} * 8 > size) return 2;
    std::vector<uint8_t> table(size_t{n} * 8);
    if (n && !Read_At(f, uint64_t{index_offset} + 4, table.data(), table.size())) return 2;
    std::vector<uint32_t> offsets(n), times(n);
    for (uint32_t j = 0; j < n; ++j) {
        offsets[j] = Get32(table.data() + 4 * size_t{j});
        // The mask keeps a file from setting kInMemoryBit, which would send Decode_Frame_Record to
        // an empty record instead of the file.
        times[j] = Get32(table.data() + 4 * (size_t{n} + j)) & kTimeMask;
    }
    // A record ends where the next begins, and the last ends at the index. With offsets 20 and 120
    // and the index at 200, the sizes are 100 and 80. Offsets must therefore ascend by at least
    // the 8 bytes of a record header, and later code subtracts them without testing again.
    for (uint32_t j = 0; j < n; ++j) {
        const uint64_t end = j + 1 < n ? offsets[j + 1] : index_offset;
        if (offsets[j] < header || end < uint64_t{offsets[j]} + 8 || end - offsets[j] > max_record) return 2;
    }
    out.version = version;
    out.index_offset = index_offset;
    out.offsets = std::move(offsets);
    out.times = std::move(times);
    return 0;
}

// Returns 1 with an empty `record` when the frame does not exist or cannot be read in full.
// `index` has to come from Read_Frame_Show_Index for the same file.
int Read_Frame_Show_Record(std::FILE* f, const FrameShowIndex& index, uint32_t frame, std::vector<uint8_t>& record) {
    record.clear();
    if (frame >= index.offsets.size()) return 1;
    const uint32_t end = frame + 1 < index.offsets.size() ? index.offsets[frame + 1] : index.index_offset;
    record.resize(end - index.offsets[frame]); // checked by Read_Frame_Show_Index
    if (!Read_At(f, index.offsets[frame], record.data(), record.size())) {
        record.clear();
        return 1;
    }
    return 0;
}

namespace {

// A .TVS file into the store: every record 8 .. 50,000 bytes. 1 when the version is
// unknown, 2 when the file is damaged.
int Load_Frame_Show(FrameStore& s, std::FILE* f) {
    FrameShowIndex index;
    const int result = Read_Frame_Show_Index(f, kFrameRecordBytes, index);
    if (result != 0) return result;
    const uint32_t n = static_cast<uint32_t>(index.offsets.size());
    uint32_t total = 0;
    // The show lasts until its last frame has been scanned, so only that record's point count and
    // rate are read. A start at 4000 ms with 600 points at 30,000 per second gives 4020 ms.
    if (n) {
        uint8_t last[8];
        if (!Read_At(f, index.offsets[n - 1], last, 8)) return 2;
        total = Clamp32(uint64_t{Scan_Time(Get32(last), Get32(last + 4))} + index.times[n - 1]);
    }
    // The store is changed only from here on, when nothing can fail the file any more.
    s.version = index.version;
    s.index_offset = index.index_offset;
    s.offsets = std::move(index.offsets);
    s.times = std::move(index.times);
    // The empty entries keep `records` parallel to `times`; the bytes stay in the file until a
    // frame is decoded.
    s.records.assign(n, {});
    s.frame_count = n;
    s.total_length = total;
    return 0;
}

// A whole decimal number, or the default when the text holds none.
std::optional<int> Parse_Int(const std::string& text) {
    int v = 0;
    const char* b = text.data();
    // from_chars does not accept a leading plus sign, so it is skipped here.
    if (!text.empty() && *b == '+') ++b;
    const auto r = std::from_chars(b, text.data() + text.size(), v);
    // Text after the digits is ignored: "25 ms" gives 25. A leading blank gives no number.
    if (r.ec != std::errc{}) return std::nullopt;
    return v;
}
int Parse_Int(const std::string& text, int fallback) { return Parse_Int(text).value_or(fallback); }
double Parse_Double(const std::string& text, double fallback) {
    double v = 0;
    const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    // from_chars also reads "inf" and "nan", which are turned into the fallback here.
    return r.ec == std::errc{} && std::isfinite(v) ? v : fallback;
}

std::string Profile(const std::string& section, const std::string& key, const std::string& file) {
    return win::GetPrivateProfileString(section, key, "", 256, file);
}

} // namespace

FrameStore& Frame_Store(int projector) {
    if (projector < 0 || projector >= kProjectors) throw std::out_of_range("projector");
    return Stores()[static_cast<size_t>(projector)];
}

// Replaces the whole store, so paths, settings and an open show file go along with the frames.
void Clear_Frame_Store(int projector, double frames_per_second) {
    FrameStore& s = Frame_Store(projector);
    s = FrameStore{};
    s.frames_per_second = frames_per_second;
}

// Writes 8 bytes of header, then for each point a flag byte and only the fields that changed since
// the point before. Bit 0 stands for x, bit 1 for y and bits 2 to 7 for the six channels. If only
// x changes, to 200, the point takes three bytes: 01 00 C8. Returns 1 when the room runs out; the
// record is then still valid, with the points written so far.
int Encode_Frame_Record(const NetPoint* points, uint32_t count, uint8_t* out, size_t capacity, size_t& length) {
    length = 0;
    if (capacity < 8) return 1;
    size_t at = 8;
    uint32_t written = 0;
    int result = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const NetPoint& p = points[i];
        const uint16_t channels[6] = {p.red, p.green, p.blue, p.intensity, p.user1, p.user2};
        // The first point has no predecessor and so carries all its fields.
        uint8_t flag = 0xFF;
        if (i > 0) {
            const NetPoint& q = points[i - 1];
            const uint16_t before[6] = {q.red, q.green, q.blue, q.intensity, q.user1, q.user2};
            flag = 0;
            if (p.x != q.x) flag |= 0x01;
            if (p.y != q.y) flag |= 0x02;
            // Only the high bytes are compared because only they are stored: a step from 0x1234 to
            // 0x12FF counts as no change.
            for (int c = 0; c < 6; ++c)
                if ((channels[c] >> 8) != (before[c] >> 8)) flag |= static_cast<uint8_t>(0x04 << c);
        }
        size_t need = 1 + ((flag & 1) ? 2 : 0) + ((flag & 2) ? 2 : 0);
        for (int c = 0; c < 6; ++c) need += (flag >> (2 + c)) & 1;
        // The first point needs 11 bytes: a room of 10 must not let it run past the end.
        if (capacity - at < 10 || capacity - at < need) {
            result = 1;
            break;
        }
        out[at++] = flag;
        if (flag & 1) {
            out[at++] = static_cast<uint8_t>(p.x >> 8);
            out[at++] = static_cast<uint8_t>(p.x);
        }
        if (flag & 2) {
            out[at++] = static_cast<uint8_t>(p.y >> 8);
            out[at++] = static_cast<uint8_t>(p.y);
        }
        for (int c = 0; c < 6; ++c)
            if (flag & (0x04 << c)) out[at++] = static_cast<uint8_t>(channels[c] >> 8);
        ++written;
    }
    // The header comes last, since the number of points that fitted is known only now. The rate
    // stays 0, which the timing code treats as the default rate.
    Put32(out, written);
    Put32(out + 4, 0);
    length = at;
    return result;
}

// Reverses Encode_Frame_Record, checking the remaining length before each read. Returns 1 when the
// record ends too early; `count` then tells how many points were completed.
int Decode_Record_Bytes(const uint8_t* record, size_t length, NetPoint* out, uint32_t capacity, uint32_t& count,
                        uint32_t& scan_rate) {
    count = 0;
    scan_rate = 0;
    if (length < 8) return 1;
    const uint32_t n = Get32(record);
    scan_rate = Get32(record + 4);
    NetPoint prev{};
    size_t at = 8;
    // More points than the caller has room for is not an error; the rest are left unread.
    const uint32_t wanted = std::min(n, capacity);
    for (uint32_t i = 0; i < wanted; ++i) {
        if (at >= length) return 1;
        const uint8_t flag = record[at++];
        // A field without its flag keeps the value of the previous point, or 0 in the first one.
        NetPoint p = prev;
        if (flag & 1) {
            if (length - at < 2) return 1;
            p.x = static_cast<uint16_t>(record[at] << 8 | record[at + 1]);
            at += 2;
        }
        if (flag & 2) {
            if (length - at < 2) return 1;
            p.y = static_cast<uint16_t>(record[at] << 8 | record[at + 1]);
            at += 2;
        }
        uint16_t* channels[6] = {&p.red, &p.green, &p.blue, &p.intensity, &p.user1, &p.user2};
        // A stored byte becomes the high byte of the channel: 0x12 is read back as 0x1200.
        for (int c = 0; c < 6; ++c) {
            if (!(flag & (0x04 << c))) continue;
            if (at >= length) return 1;
            *channels[c] = static_cast<uint16_t>(record[at++] * 256);
        }
        p.spare0 = p.spare1 = 0;
        out[i] = p;
        prev = p;
        count = i + 1;
    }
    return 0;
}

// A bad projector, a full store or a record outside 8 to kFrameRecordBytes bytes is ignored
// without notice.
void Append_Memory_Frame(int projector, const uint8_t* record, size_t length) {
    if (projector < 0 || projector >= kProjectors) return;
    FrameStore& s = Frame_Store(projector);
    if (s.frame_count >= kMaxFrames || length < 8 || length > kFrameRecordBytes) return;
    s.records.emplace_back(record, record + length);
    // Only a placeholder to keep the arrays parallel. The time pushed next is 0 as well, until
    // Compute_Frame_Times sets it.
    s.offsets.push_back(0);
    s.times.push_back(kInMemoryBit);
    ++s.frame_count;
}

int Decode_Frame_Record(int projector, uint32_t frame, NetPoint* out, uint32_t capacity, uint32_t& count,
                        uint32_t& scan_rate) {
    count = 0;
    scan_rate = 0;
    FrameStore& s = Frame_Store(projector);
    if (frame >= s.frame_count) return 1;
    int result = 0;
    if (s.times[frame] & kInMemoryBit) {
        const std::vector<uint8_t>& r = s.records[frame];
        result = Decode_Record_Bytes(r.data(), r.size(), out, capacity, count, scan_rate);
    } else {
        if (!s.file) return 1;
        const uint32_t end = frame + 1 < s.frame_count ? s.offsets[frame + 1] : s.index_offset;
        std::vector<uint8_t> r(end - s.offsets[frame]); // checked at loading: 8 .. 50,000 bytes
        if (!Read_At(s.file.get(), s.offsets[frame], r.data(), r.size())) return 1;
        result = Decode_Record_Bytes(r.data(), r.size(), out, capacity, count, scan_rate);
    }
    // A scan speed set for the projector takes precedence over the rate in the record.
    if (s.scan_speed > 0) scan_rate = s.scan_speed;
    // A frame is delivered whole or not at all, so the points decoded before an error are not
    // counted.
    if (result != 0) count = 0;
    return result;
}

// Entry i names the first frame that starts at or after 100 * i ms. Times 0, 250 and 400 give the
// entries 0, 1, 1, 2, 2 and a last_index of 4.
void Build_Time_Index(int projector) {
    FrameStore& s = Frame_Store(projector);
    s.index.clear();
    uint64_t i = 0;
    for (uint32_t j = 0; j < s.frame_count && i < kMaxIndexEntries; ++j) {
        const int64_t d = static_cast<int64_t>(s.times[j] & kTimeMask) - static_cast<int64_t>(100 * i);
        // This frame starts before the next open step and gets no entry: after one at 250 ms, step
        // 3 is open and a frame at 280 ms is passed over.
        if (d < 0) continue;
        const uint64_t upto = std::min<uint64_t>(i + static_cast<uint64_t>(d) / 100, kMaxIndexEntries - 1);
        for (; i <= upto; ++i) s.index.push_back(j);
    }
    s.last_index = i > 0 ? static_cast<uint32_t>(i - 1) : 0;
}

// For stores with their frames in memory: it reads the point counts from `records` and sets
// kInMemoryBit on each time.
int Compute_Frame_Times(int projector, double frames_per_second) {
    FrameStore& s = Frame_Store(projector);
    auto rate_of = [&](uint32_t j, uint32_t& points) {
        const std::vector<uint8_t>& r = s.records[j];
        points = r.size() >= 8 ? Get32(r.data()) : 0;
        const uint32_t own = r.size() >= 8 ? Get32(r.data() + 4) : 0;
        return s.scan_speed > 0 ? s.scan_speed : own;
    };
    double sum = 0;
    for (uint32_t j = 0; j < s.frame_count; ++j) {
        // At 0 frames per second a frame starts when the ones before it have been scanned;
        // otherwise they are evenly spaced, so frame 3 at 25 per second starts at 120 ms.
        double t = frames_per_second == 0 ? sum : j * 1000.0 / frames_per_second;
        // The upper limit keeps a long show from running into kInMemoryBit.
        t = std::clamp(std::trunc(t), 0.0, static_cast<double>(kTimeMask));
        s.times[j] = static_cast<uint32_t>(t) | kInMemoryBit;
        uint32_t points = 0;
        const uint32_t rate = rate_of(j, points);
        // Summed as a double, so fractions of a millisecond do not get lost from frame to frame.
        sum += points * 1000.0 / (rate ? rate : kDefaultScanRate);
    }
    Build_Time_Index(projector);
    s.total_length = 0;
    if (s.frame_count) {
        uint32_t points = 0;
        const uint32_t rate = rate_of(s.frame_count - 1, points);
        s.total_length = Clamp32(uint64_t{Scan_Time(points, rate)} + (s.times[s.frame_count - 1] & kTimeMask));
    }
    return 0;
}

// Puts the directory of the show file before a relative path and returns true only if it did:
// "a.wav" with "shows/x.ini" becomes "shows/a.wav". Paths with a leading slash or a drive letter
// stay as they are.
bool Make_Path_Absolute(std::string& path, const std::string& show_file) {
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    if (path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':') return false;
    const size_t slash = show_file.find_last_of("/\\");
    if (slash == std::string::npos) return false;
    path = show_file.substr(0, slash + 1) + path;
    return true;
}

void Load_Frame_File(int projector, const FrameStoreMessage& say) {
    FrameStore& s = Frame_Store(projector);
    if (s.frame_file.empty()) return;
    s.in_memory = false;
    const std::string ext = Upper_Extension(s.frame_file);
    if (ext == ".ILD" || ext == ".ILDA") {
        Read_Ilda_File(projector, s.frame_file, nullptr, 1, [&](const std::string& text) { say(text, ""); });
        if (s.frame_count > 0) {
            s.in_memory = true;
            // Has to be set before Compute_Frame_Times, which works with this speed.
            if (s.scan_speed == 0) s.scan_speed = kDefaultScanRate;
            Compute_Frame_Times(projector, s.frames_per_second);
        }
        return;
    }
    s.last_index = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(vb::NativePath(s.frame_file).c_str(), "rb"));
    if (!file) {
        say(kCantOpen, kErrorCaption);
        return;
    }
    if (ext == ".TVF") {
        if (!Load_Single_Frame(s, file.get())) say(kDamaged, kErrorCaption);
        return;
    }
    const int result = Load_Frame_Show(s, file.get());
    if (result == 2) say(kDamaged, kErrorCaption);
    if (result != 0) return;
    Build_Time_Index(projector);
    // The file stays open because Decode_Frame_Record reads each frame from it. On the earlier
    // returns the local pointer closes it.
    s.file = std::move(file);
}

// Only sets up the stores; frames are read when Load_Frame_File is called for a projector. All
// stores are cleared first, even for an empty path.
ShowFile Read_Show_File(const std::string& path, double fps) {
    for (int q = 0; q < kProjectors; ++q) Clear_Frame_Store(q, fps);
    ShowFile show;
    if (path.empty()) return show;
    const std::string ext = Upper_Extension(path);
    if (ext == ".TVS" || ext == ".ILD" || ext == ".ILDA" || ext == ".TVF") {
        Frame_Store(0).frame_file = path;
        return show;
    }
    if (ext != ".INI") return show;
    show.audio_display = Profile("Show", "Audio_File", path);
    // audio_display keeps the text as the show file has it, while audio_file is made absolute for
    // opening.
    show.audio_file = show.audio_display;
    Make_Path_Absolute(show.audio_file, path);
    show.projectors = std::clamp(Parse_Int(Profile("Show", "Number_Of_Projectors", path), 1), 1, kProjectors);
    const int show_offset = Parse_Int(Profile("Show", "Offset", path), 0);
    char name[48];
    for (int d = 1; d <= kProjectors; ++d) {
        std::snprintf(name, sizeof name, "Physical_Device_%02d_controlled_by", d);
        (void)Profile("Show", name, path); // accepted, no effect on playback
    }
    for (int q = 0; q < show.projectors; ++q) {
        std::snprintf(name, sizeof name, "Projector_%02d", q + 1);
        FrameStore& s = Frame_Store(q);
        s.display_name = Profile(name, "Frame_File", path);
        s.frame_file = s.display_name;
        Make_Path_Absolute(s.frame_file, path);
        // The offsets are added in 64 bits and then limited, so two large values cannot overflow
        // an int.
        if (const std::optional<int> own = Parse_Int(Profile(name, "Offset", path)))
            s.offset_ms = static_cast<int>(std::clamp<int64_t>(int64_t{*own} + show_offset, INT32_MIN, INT32_MAX));
        const int speed = Parse_Int(Profile(name, "Scan_Speed", path), 0);
        if (speed > 0) s.scan_speed = static_cast<uint32_t>(speed);
        // The fallback of -1 marks a missing value, because 0 is a valid setting: it makes
        // Compute_Frame_Times follow the scan times.
        const double fps_value = Parse_Double(Profile(name, "Frames_Per_Second", path), -1);
        if (fps_value >= 0) s.frames_per_second = fps_value;
        for (const char* geo : {"geo_swap_xy", "geo_size_x", "geo_size_y"}) (void)Profile(name, geo, path);
    }
    if (show.audio_display.empty()) show.audio_display = show.audio_file;
    for (int q = 0; q < show.projectors; ++q) {
        FrameStore& s = Frame_Store(q);
        if (s.display_name.empty()) s.display_name = s.frame_file;
    }
    return show;
}

} // namespace zellforn
