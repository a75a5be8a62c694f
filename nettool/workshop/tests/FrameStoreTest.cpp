// The show player's frame stores: the frame record's bytes against its layout, the bounds of
// the coder and decoder, the 100 ms index, ILDA frame times, and .TVS/.TVF/show files built
// byte by byte, including damaged ones that must load nothing and say so.
#include "FrameShowBytes.h"
#include "IldaFixture.h"
#include "nettool/workshop/FrameStore.h"
#include "nettool/workshop/NetIldaReader.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WholeFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace zellforn;
using frameshowtest::Le32;

namespace {

// Checks the frame stores that hold one projector's frames each, reached through Frame_Store(q).
// Frames get into a store by two routes: Append_Memory_Frame adds coded records directly, while
// Read_Show_File followed by Load_Frame_File fills it from files that the tests write to a
// temporary folder. What comes back out is read with Decode_Frame_Record or straight from the
// store's fields. The stores outlive a single test, so the fixture reads a show before and after
// each one to start from empty stores. Expected bytes are laid out by hand or by the record
// helper, so a mistake made equally in coder and decoder would still show.
NetPoint Pt(uint16_t x, uint16_t y, uint16_t r = 0, uint16_t g = 0, uint16_t b = 0, uint16_t i = 0, uint16_t u1 = 0,
            uint16_t u2 = 0) {
    return NetPoint{x, y, r, g, b, i, u1, u2, 0, 0};
}

// A frame show: header (version 2 has 8 more bytes), the records, the index.
struct TvsFile {
    std::string bytes;
    // Position of the index's count word, which is also the end of the last record. The offsets
    // start 4 bytes after it and the times follow the offsets, so with two records the second
    // offset sits at index_offset + 8.
    uint32_t index_offset = 0;
    std::vector<uint32_t> offsets;

    // Offsets count from the start of the file, not from the end of the header. A one-point record
    // takes 8 + 11 = 19 bytes, so two of them in version 1 start at 12 and 31 and the index at 50;
    // in version 2 these become 20, 39 and 58.
    TvsFile(uint32_t version, const std::vector<std::string>& records, const std::vector<uint32_t>& times) {
        const size_t header = version == 2 ? 20 : 12;
        std::string body;
        for (const std::string& r : records) {
            offsets.push_back(static_cast<uint32_t>(header + body.size()));
            body += r;
        }
        index_offset = static_cast<uint32_t>(header + body.size());
        // Three words make up the 12 bytes of the version 1 header, so the zero padding is empty
        // there and 8 bytes long in version 2. The good files in these tests carry this first
        // word, so the loader has to accept it.
        bytes = Le32(0xDEADBEEF) + Le32(version) + Le32(index_offset) + std::string(header - 12, '\0') + body;
        bytes += Le32(static_cast<uint32_t>(records.size()));
        for (uint32_t o : offsets) bytes += Le32(o);
        for (uint32_t t : times) bytes += Le32(t);
    }
    // Overwrites four bytes in place, so whatever lies behind them keeps its position. The fields
    // offsets and index_offset are left alone and go on describing the undamaged layout, which the
    // damage cases use to compute their patches. `at` must lie at least four bytes before the end,
    // or the string grows.
    void Patch32(size_t at, uint32_t v) { bytes.replace(at, 4, Le32(v)); }
};

// Tests reach the stores by projector number and choose their own, but loading a show touches the
// low numbers, so no test may count on frames left by another.
class FrameStoreTest : public ::testing::Test {
protected:
    // Append_Memory_Frame adds behind whatever a store already holds. A test that expects its
    // first record to be frame 0 therefore needs the stores emptied beforehand.
    void SetUp() override { Read_Show_File("", 25); }
    void TearDown() override { Read_Show_File("", 25); }

    // Loads `path` as a show (no audio) and its projectors' frame files.
    ShowFile Load(const std::string& path) {
        // Cleared per load, so that a test can compare said with the messages of the latest load
        // alone.
        said.clear();
        // The show must be read first: it sets the projector count and each store's file name, and
        // Load_Frame_File is given only the projector number. The 25 is the frame rate for
        // projectors that state none, which gives frames 40 ms apart.
        ShowFile show = Read_Show_File(path, 25);
        for (int q = 0; q < show.projectors; ++q)
            Load_Frame_File(q, [this](const std::string& t, const std::string& c) { said.push_back(c + ": " + t); });
        // The callback receives the text before the caption; they are joined the other way round,
        // as in "Error: Couldn't open frame file!".
        return show;
    }
    // Gives the decoder room for `capacity` points and then shrinks the vector to the number it
    // reports. The check is an EXPECT because gtest's ASSERT macros can't be used in a function
    // that returns a value; after a failure the caller still gets a vector, of whatever length n
    // says.
    std::vector<NetPoint> Decode(int q, uint32_t j, uint32_t& rate, uint32_t capacity = kPlaybackPoints) {
        std::vector<NetPoint> out(capacity);
        uint32_t n = 0;
        EXPECT_EQ(Decode_Frame_Record(q, j, out.data(), capacity, n, rate), 0);
        out.resize(n);
        return out;
    }
    // `a` is the decoded side and `b` the source. Records carry only the high byte of colours,
    // intensity and user values, so the source is masked: 0xAB7F has to come back as 0xAB00. X and
    // Y keep their full 16 bits. The spare fields are not in the record and must decode as zero.
    static void ExpectSame(const std::vector<NetPoint>& a, const std::vector<NetPoint>& b) {
        // Stops before the loop could index past the shorter vector. It ends only this helper; the
        // calling test runs on.
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].x, b[i].x) << i;
            EXPECT_EQ(a[i].y, b[i].y) << i;
            EXPECT_EQ(a[i].red, b[i].red & 0xFF00) << i;
            EXPECT_EQ(a[i].green, b[i].green & 0xFF00) << i;
            EXPECT_EQ(a[i].blue, b[i].blue & 0xFF00) << i;
            EXPECT_EQ(a[i].intensity, b[i].intensity & 0xFF00) << i;
            EXPECT_EQ(a[i].user1, b[i].user1 & 0xFF00) << i;
            EXPECT_EQ(a[i].user2, b[i].user2 & 0xFF00) << i;
            EXPECT_EQ(a[i].spare0, 0) << i;
            EXPECT_EQ(a[i].spare1, 0) << i;
        }
    }
    // Appends one small frame per time and then overwrites the time that the append gave it. Calls
    // add to the store, so a test uses a projector number once.
    void SetTimes(int q, const std::vector<uint32_t>& times) {
        FrameStore& s = Frame_Store(q);
        for (uint32_t t : times) {
            const std::string r = frameshowtest::Record({Pt(1, 2)}, 0);
            Append_Memory_Frame(q, reinterpret_cast<const uint8_t*>(r.data()), r.size());
            // The flag bit shares the word with the time. It has to stay set, because these
            // records exist only in memory and have no file behind them.
            s.times.back() = t | kInMemoryBit;
        }
    }

    testing_support::TempFolder folder_{"zellforn-frames"};
    std::vector<std::string> said;
};

// The flag byte has one bit per field in the order X, Y, red, green, blue, intensity, user 1, user
// 2, starting at bit 0. The last point changes X, blue, intensity and both user values, so bits 0,
// 4, 5, 6 and 7 give 0xF1. The head's words are little-endian, but coordinates are stored high
// byte first. The four points take 11, 3, 2 and 7 bytes, 31 with the head.
TEST_F(FrameStoreTest, RecordBytesFollowTheLayout) {
    const std::vector<NetPoint> pts = {Pt(0x1234, 0x5678, 0xAB00, 0, 0, 0x0100, 0, 0xFFFF),
                                       Pt(0x1234, 0x5679, 0xAB00, 0, 0, 0x0100, 0, 0xFFFF),
                                       Pt(0x1234, 0x5679, 0xAB7F, 0xCD00, 0, 0x0100, 0, 0xFFFF),
                                       Pt(0x0001, 0x5679, 0xAB7F, 0xCD00, 0x0200, 0x0000, 0x0300, 0x0000)};
    uint8_t out[64];
    size_t length = 0;
    ASSERT_EQ(Encode_Frame_Record(pts.data(), 4, out, sizeof out, length), 0);
    const std::vector<uint8_t> expected = {4,    0,    0,    0,    0,    0,    0,    0,    // count, rate
                                           0xFF, 0x12, 0x34, 0x56, 0x78, 0xAB, 0,    0,    0x01, 0, 0xFF,
                                           0x02, 0x56, 0x79,                                 // only Y changed
                                           0x08, 0xCD,                                       // green; red's low byte is not coded
                                           0xF1, 0x00, 0x01, 0x02, 0x00, 0x03, 0x00};        // x, blue, intensity, user 1, user 2
    EXPECT_EQ(std::vector<uint8_t>(out, out + length), expected);
}

TEST_F(FrameStoreTest, RecordsRoundTripAndASharedXIsCodedOnce) {
    std::vector<NetPoint> pts;
    // The casts wrap on purpose where a product passes 65535, as i * 1000 does from i = 66, so the
    // values jump about. Y reaches at most 299 * 211 = 63089 and changes at each point, while X
    // stays at 40000.
    for (uint16_t i = 0; i < 300; ++i)
        pts.push_back(Pt(40000, static_cast<uint16_t>(i * 211), static_cast<uint16_t>(i * 97), static_cast<uint16_t>(i * 513),
                         static_cast<uint16_t>(65535 - i), static_cast<uint16_t>(i % 3 ? 0 : 0xFF00), 0x1200,
                         static_cast<uint16_t>(i * 1000)));
    std::vector<uint8_t> rec(kFrameRecordBytes);
    size_t length = 0;
    ASSERT_EQ(Encode_Frame_Record(pts.data(), 300, rec.data(), rec.size(), length), 0);
    // Walk the flags: bit 0 (X) only in the first point.
    size_t at = 8;
    for (int i = 0; i < 300; ++i) {
        const uint8_t flag = rec[at];
        if (i == 0) {
            EXPECT_EQ(flag, 0xFF);
        } else {
            EXPECT_EQ(flag & 1, 0) << i;
        }
        // A coordinate that is present takes two bytes, the other fields one. The step must follow
        // the flag exactly, since a single miscounted byte would make the next flag be read from
        // the middle of a point.
        at += 1 + ((flag & 1) ? 2 : 0) + ((flag & 2) ? 2 : 0);
        for (int c = 2; c < 8; ++c) at += (flag >> c) & 1;
    }
    // Landing exactly on the length shows that the coder reported what it wrote, with no bytes
    // left over.
    EXPECT_EQ(at, length);
    Append_Memory_Frame(2, rec.data(), length);
    // Starts at a value the record doesn't hold, so the zero checked below must have been written
    // by the decoder.
    uint32_t rate = 99;
    ExpectSame(Decode(2, 0, rate), pts);
    EXPECT_EQ(rate, 0u);
    // More points than the caller's room are cut, not written past it.
    std::vector<NetPoint> small(11);
    uint32_t n = 0;
    EXPECT_EQ(Decode_Frame_Record(2, 0, small.data(), 10, n, rate), 0);
    EXPECT_EQ(n, 10u);
    EXPECT_EQ(small[10].x, NetPoint{}.x);
}

// The second and later points differ only in X, so they take a flag and two bytes. With room for
// 28, head and first point use 19 and leave 9, too few to go on, so one point is kept. With 29
// there are 10 left and a second point fits. With 166 the coder stops after 47 points, when 9
// bytes are left.
TEST_F(FrameStoreTest, TheCoderNeverWritesPastItsRoom) {
    std::vector<NetPoint> pts;
    for (uint16_t i = 0; i < 50; ++i) pts.push_back(Pt(static_cast<uint16_t>(i), 7, 0x100));
    struct Case {
        size_t capacity;
        int result;
        uint32_t points;
    };
    // Past the head a first point takes 11 bytes, the others 3; the coder also stops when fewer
    // than 10 bytes are left.
    const Case cases[] = {{0, 1, 0}, {7, 1, 0}, {8, 0 /*no points asked*/, 0}, {18, 1, 0}, {19, 1, 1},
                          {28, 1, 1}, {29, 1, 2}, {8 + 11 + 49 * 3, 1, 47}, {1000, 0, 50}};
    for (const Case& c : cases) {
        // The 16 extra bytes are filled with a pattern, so a write beyond the capacity handed to
        // the coder shows up as a changed byte.
        std::vector<uint8_t> buf(c.capacity + 16, 0xEE);
        size_t length = 0;
        const uint32_t count = c.capacity == 8 ? 0 : 50;
        EXPECT_EQ(Encode_Frame_Record(pts.data(), count, buf.data(), c.capacity, length), c.result) << c.capacity;
        EXPECT_LE(length, c.capacity);
        for (size_t i = c.capacity; i < buf.size(); ++i) ASSERT_EQ(buf[i], 0xEE) << c.capacity;
        // Below 8 bytes not even the head fits, so there is no record to read back.
        if (c.capacity < 8) continue;
        std::vector<NetPoint> back(50);
        uint32_t n = 0, rate = 0;
        // A record that was cut for lack of room must still be valid. Its head has to state the
        // points actually written, because a count of 50 with fewer points behind it would be
        // refused by the decoder.
        EXPECT_EQ(Decode_Record_Bytes(buf.data(), length, back.data(), 50, n, rate), 0) << c.capacity;
        EXPECT_EQ(n, c.points) << c.capacity;
    }
}

// The whole record is 8 + 2 * 11 = 30 bytes. The cuts fall before and inside the head, right after
// it with two points still promised, inside the first point, and one byte before the end.
TEST_F(FrameStoreTest, ADamagedRecordDecodesNoPointsAndReadsNothingPastIt) {
    const std::string full = frameshowtest::Record({Pt(1, 2, 0x300), Pt(3, 4)}, 100);
    for (size_t cut : {size_t{0}, size_t{7}, size_t{8}, size_t{12}, full.size() - 1}) {
        // Copied into a vector of exactly the cut length, so that reading too far leaves the
        // allocation and a memory checker can catch it.
        std::vector<uint8_t> rec(full.begin(), full.begin() + static_cast<long>(cut));
        std::vector<NetPoint> out(2);
        uint32_t n = 0, rate = 0;
        EXPECT_EQ(Decode_Record_Bytes(rec.data(), rec.size(), out.data(), 2, n, rate), 1) << cut;
    }
    // A record claiming more points than it holds, through the store.
    std::string lying = full;
    lying.replace(0, 4, Le32(1000000));
    Append_Memory_Frame(1, reinterpret_cast<const uint8_t*>(lying.data()), lying.size());
    std::vector<NetPoint> out(kPlaybackPoints);
    // Set to 7 so that the zero below proves the decoder resets the count on failure, and callers
    // don't use points left from an earlier frame.
    uint32_t n = 7, rate = 0;
    EXPECT_EQ(Decode_Frame_Record(1, 0, out.data(), kPlaybackPoints, n, rate), 1);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(Decode_Frame_Record(1, 1, out.data(), kPlaybackPoints, n, rate), 1); // no such frame
}

TEST_F(FrameStoreTest, AppendingKeepsTheStoresLimits) {
    const std::string r = frameshowtest::Record({Pt(1, 2)}, 0);
    const auto* p = reinterpret_cast<const uint8_t*>(r.data());
    // The five appends over the limit must be dropped without disturbing the frames already
    // stored. An appended frame starts with time 0, so its time word is just the flag bit.
    for (uint32_t i = 0; i < kMaxFrames + 5; ++i) Append_Memory_Frame(4, p, r.size());
    EXPECT_EQ(Frame_Store(4).frame_count, kMaxFrames);
    EXPECT_EQ(Frame_Store(4).records.size(), kMaxFrames);
    EXPECT_EQ(Frame_Store(4).times.back(), kInMemoryBit);
    // One byte over the largest record, and below it 7 bytes, one short of a record's head. Both
    // are refused, and store 5 stays empty.
    std::vector<uint8_t> huge(kFrameRecordBytes + 1);
    Append_Memory_Frame(5, huge.data(), huge.size());
    Append_Memory_Frame(5, p, 7);
    Append_Memory_Frame(16, p, r.size()); // no such projector: ignored
    Append_Memory_Frame(-1, p, r.size());
    EXPECT_EQ(Frame_Store(5).frame_count, 0u);
}

// Entry k holds the first frame whose time is at least 100 * k ms. For the first list, 100 ms
// leads to frame 3 at 120 ms and 200 ms to frame 5. In the second, 100 and 200 ms both lead to
// frame 1 at 250 ms, and 300 and 400 ms to frame 3. The last time sets the length: 400 / 100 + 1 =
// 5 entries.
TEST_F(FrameStoreTest, TheIndexFindsTheFirstFrameAtOrAfterEachTenthSecond) {
    SetTimes(0, {0, 40, 80, 120, 160, 200});
    Build_Time_Index(0);
    EXPECT_EQ(Frame_Store(0).index, (std::vector<uint32_t>{0, 3, 5}));
    EXPECT_EQ(Frame_Store(0).last_index, 2u);

    SetTimes(1, {30, 250, 260, 400});
    Build_Time_Index(1);
    EXPECT_EQ(Frame_Store(1).index, (std::vector<uint32_t>{0, 1, 1, 3, 3}));
    EXPECT_EQ(Frame_Store(1).last_index, 4u);

    // A last entry of 0 is also what an index with one entry would have, so code must look at the
    // index itself to tell an empty store.
    Build_Time_Index(2); // no frames: no entry, last entry 0
    EXPECT_TRUE(Frame_Store(2).index.empty());
    EXPECT_EQ(Frame_Store(2).last_index, 0u);

    SetTimes(3, {0, kTimeMask}); // a time far out: the index stops at its limit
    Build_Time_Index(3);
    EXPECT_EQ(Frame_Store(3).index.size(), kMaxIndexEntries);
    EXPECT_EQ(Frame_Store(3).last_index, kMaxIndexEntries - 1);
}

TEST_F(FrameStoreTest, IldaFramesGetTimesFromTheFrameRateOrTheirScanTime) {
    ildatest::IldaBytes f;
    // The frames have 500, 500 and 1000 points; the different last one shows which frame's scan
    // time goes into the total length.
    for (int i = 0; i < 3; ++i) f.Frame(1, ildatest::Points(i == 2 ? 1000 : 500));
    f.Close();
    const std::string ild = folder_.WriteFile("show.ild", f.bytes);

    const std::string ini = folder_.WriteFile(
        "a.ini", "[Show]\r\nNumber_Of_Projectors=2\r\n[Projector_01]\r\nFrame_File=show.ild\r\n"
                 "[Projector_02]\r\nFrame_File=show.ild\r\nFrames_Per_Second=0\r\n");
    // Both projectors read the same file. The first falls back to 25 frames per second, so its
    // frames stand 40 ms apart. The second states a rate of 0, which makes a frame last as long as
    // its scan: 500 points at 5000 per second are 100 ms.
    Load(ini);
    const FrameStore& a = Frame_Store(0);
    ASSERT_EQ(a.frame_count, 3u);
    EXPECT_TRUE(a.in_memory);
    EXPECT_EQ(a.scan_speed, kDefaultScanRate);
    EXPECT_EQ(a.times, (std::vector<uint32_t>{kInMemoryBit | 0, kInMemoryBit | 40, kInMemoryBit | 80}));
    EXPECT_EQ(a.total_length, 80u + 200u); // the last frame: 1000 points at 5000 per second
    const FrameStore& b = Frame_Store(1);
    EXPECT_EQ(b.times, (std::vector<uint32_t>{kInMemoryBit | 0, kInMemoryBit | 100, kInMemoryBit | 200}));
    EXPECT_EQ(b.index, (std::vector<uint32_t>{0, 1, 2}));
    uint32_t rate = 0;
    EXPECT_EQ(Decode(1, 2, rate).size(), 1000u);
    EXPECT_EQ(rate, kDefaultScanRate);
    EXPECT_TRUE(said.empty());

    // A fractional rate truncates towards zero.
    Compute_Frame_Times(0, 30);
    EXPECT_EQ(a.times[1] & kTimeMask, 33u);
    EXPECT_EQ(a.times[2] & kTimeMask, 66u);
}

TEST_F(FrameStoreTest, AFrameShowLoadsItsIndexAndRecords) {
    const std::vector<NetPoint> f0 = {Pt(1, 2, 0x1100), Pt(3, 4, 0x2200, 0x3300)};
    const std::vector<NetPoint> f1 = {Pt(500, 600, 0, 0, 0xFF00, 0xFF00, 0x100, 0x200)};
    std::vector<NetPoint> f2(1000, Pt(9, 9));
    for (uint32_t version : {1u, 2u}) {
        // The third record's scan time, not the 40 ms spacing, ends the show. With the last frame
        // at 80 ms, below the first tenth of a second, the index has a single entry.
        TvsFile tvs(version, {frameshowtest::Record(f0, 10000), frameshowtest::Record(f1, 20000), frameshowtest::Record(f2, 4000)}, {0, 40, 80});
        const std::string path = folder_.WriteFile("v" + std::to_string(version) + ".TVS", tvs.bytes);
        Load(path);
        const FrameStore& s = Frame_Store(0);
        ASSERT_EQ(s.frame_count, 3u) << version;
        EXPECT_FALSE(s.in_memory);
        EXPECT_EQ(s.offsets, tvs.offsets);
        EXPECT_EQ(s.times, (std::vector<uint32_t>{0, 40, 80}));
        EXPECT_EQ(s.index, (std::vector<uint32_t>{0}));
        EXPECT_EQ(s.total_length, 80u + 250u); // 1000 points at 4000 per second
        uint32_t rate = 0;
        ExpectSame(Decode(0, 0, rate), f0);
        EXPECT_EQ(rate, 10000u);
        ExpectSame(Decode(0, 1, rate), f1);
        EXPECT_EQ(rate, 20000u);
        ExpectSame(Decode(0, 2, rate), f2);
        // Before this the decoder returned the rate stored in the record, 20000 for frame 1. A
        // scan speed set in the store wins over it without a reload.
        Frame_Store(0).scan_speed = 12345; // a projector's scan speed replaces the records' rates
        Decode(0, 1, rate);
        EXPECT_EQ(rate, 12345u);
        EXPECT_TRUE(said.empty());
    }
}

TEST_F(FrameStoreTest, DamagedFrameShowsLoadNothingAndSaySo) {
    // Records of 19 and 30 bytes start at 12 and 31, the index at 61, and the file ends at 81. The
    // cases patch byte 4 for the version, 8 for the index position, idx for the count, and idx + 4
    // and idx + 8 for the offsets.
    const TvsFile good(1, {frameshowtest::Record({Pt(1, 2)}, 1000), frameshowtest::Record({Pt(3, 4), Pt(5, 6)}, 1000)}, {0, 40});
    const uint32_t idx = good.index_offset;
    struct Case {
        const char* what;
        std::function<void(TvsFile&)> damage;
        // False for the unsupported versions, which load nothing without a message; the other
        // damage is reported once.
        bool message;
    };
    // Some values aim at 32-bit overflow. With a count of 0xFFFFFFFF, the index end 61 + 4 + 8 *
    // count would wrap to 57 and seem to lie inside the file. An offset of 0xFFFFFFF0 plus a
    // record head wraps in the same way, so the loader's bounds must hold for such values too.
    const Case cases[] = {
        {"version 3", [](TvsFile& t) { t.Patch32(4, 3); }, false},
        {"version 0", [](TvsFile& t) { t.Patch32(4, 0); }, false},
        {"index past the end", [](TvsFile& t) { t.Patch32(8, static_cast<uint32_t>(t.bytes.size())); }, true},
        {"index inside the header", [](TvsFile& t) { t.Patch32(8, 4); }, true},
        {"count past the end", [&](TvsFile& t) { t.Patch32(idx, 3); }, true},
        {"count over the limit", [&](TvsFile& t) { t.Patch32(idx, kMaxFrames + 1); }, true},
        {"huge count", [&](TvsFile& t) { t.Patch32(idx, 0xFFFFFFFF); }, true},
        {"offset past the index", [&](TvsFile& t) { t.Patch32(idx + 8, idx + 100); }, true},
        {"offset past the end", [&](TvsFile& t) { t.Patch32(idx + 8, 0xFFFFFFF0); }, true},
        {"offset inside the header", [&](TvsFile& t) { t.Patch32(idx + 4, 2); }, true},
        {"offsets falling", [&](TvsFile& t) { t.Patch32(idx + 8, t.offsets[0] - 1); }, true},
        {"record shorter than its head", [&](TvsFile& t) { t.Patch32(idx + 8, t.offsets[0] + 4); }, true},
        {"cut inside the index", [](TvsFile& t) { t.bytes.resize(t.bytes.size() - 1); }, true},
        {"cut inside the header", [](TvsFile& t) { t.bytes.resize(10); }, true},
        {"empty file", [](TvsFile& t) { t.bytes.clear(); }, true},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one damage doesn't carry over into the next.
        TvsFile t = good;
        c.damage(t);
        Load(folder_.WriteFile("bad.TVS", t.bytes));
        const FrameStore& s = Frame_Store(0);
        EXPECT_EQ(s.frame_count, 0u) << c.what;
        // A refused file must leave no partly filled lists, since the other code pairs times,
        // offsets and index by frame number.
        EXPECT_TRUE(s.times.empty() && s.offsets.empty() && s.index.empty()) << c.what;
        EXPECT_EQ(s.total_length, 0u) << c.what;
        EXPECT_EQ(said.size(), c.message ? 1u : 0u) << c.what;
        uint32_t n = 0, rate = 0;
        NetPoint out[4];
        EXPECT_EQ(Decode_Frame_Record(0, 0, out, 4, n, rate), 1) << c.what;
    }
    // A record over 50,000 bytes.
    TvsFile big(1, {frameshowtest::Record(std::vector<NetPoint>(5000, Pt(1, 1)), 1000)}, {0});
    Load(folder_.WriteFile("big.TVS", big.bytes));
    EXPECT_EQ(Frame_Store(0).frame_count, 0u);
    EXPECT_EQ(said, (std::vector<std::string>{"Error: Frame file is damaged, no frames loaded!"}));
    // The undamaged file still loads.
    Load(folder_.WriteFile("good.TVS", good.bytes));
    EXPECT_EQ(Frame_Store(0).frame_count, 2u);
}

// The file has three words (the second is the point count, the third the scan rate) and then ten
// 16-bit words per point, low byte first, unlike the coordinates in a record. Loading turns the
// points into a coded record, so the low colour bytes are lost: 0x1234 reads back as 0x1200.
TEST_F(FrameStoreTest, ASingleFrameFileBecomesOneFrameInMemory) {
    const std::vector<NetPoint> pts = {Pt(100, 200, 0x1234, 0x5600), Pt(300, 400, 0, 0, 0xAB00)};
    std::string tvf = Le32(1) + Le32(2) + Le32(15000);
    for (const NetPoint& p : pts)
        for (uint16_t w : {p.x, p.y, p.red, p.green, p.blue, p.intensity, p.user1, p.user2, p.spare0, p.spare1}) {
            tvf += static_cast<char>(w & 0xFF);
            tvf += static_cast<char>(w >> 8);
        }
    Load(folder_.WriteFile("one.TVF", tvf));
    const FrameStore& s = Frame_Store(0);
    ASSERT_EQ(s.frame_count, 1u);
    EXPECT_EQ(s.times, (std::vector<uint32_t>{kInMemoryBit}));
    EXPECT_EQ(s.index, (std::vector<uint32_t>{0}));
    uint32_t rate = 0;
    ExpectSame(Decode(0, 0, rate), pts);
    EXPECT_EQ(rate, 15000u);

    // More points claimed than the file holds: nothing, and the message.
    Load(folder_.WriteFile("short.TVF", tvf.substr(0, tvf.size() - 1)));
    EXPECT_EQ(Frame_Store(0).frame_count, 0u);
    EXPECT_EQ(said.size(), 1u);
}

// The path is changed in place and the result tells whether it was. A drive, a leading backslash
// or a leading slash counts as absolute; otherwise the show file's folder, up to its last
// separator, goes in front. An empty path stays empty instead of becoming the folder.
TEST_F(FrameStoreTest, PathsWithoutADriveLieBesideTheShowFile) {
    struct Case {
        const char* path;
        const char* show;
        const char* result;
        bool changed;
    };
    const Case cases[] = {{"sub\\a.TVS", "C:\\shows\\s.ini", "C:\\shows\\sub\\a.TVS", true},
                          {"D:\\x\\a.TVS", "C:\\shows\\s.ini", "D:\\x\\a.TVS", false},
                          {"\\x\\a.TVS", "C:\\shows\\s.ini", "\\x\\a.TVS", false},
                          {"/tmp/a.TVS", "/home/s.ini", "/tmp/a.TVS", false},
                          {"a.TVS", "/home/u/s.ini", "/home/u/a.TVS", true},
                          {"", "/home/u/s.ini", "", false}};
    for (const Case& c : cases) {
        std::string p = c.path;
        EXPECT_EQ(Make_Path_Absolute(p, c.show), c.changed) << c.path;
        EXPECT_EQ(p, c.result) << c.path;
    }
}

// The show's Offset of 100 is added only where a projector has an Offset of its own: 50 becomes
// 150 and -30 becomes 70, but projector 2 without one stays at 0. A scan speed that is no number
// becomes 0. Names for display stay as written in the file.
TEST_F(FrameStoreTest, ShowFilesGiveOffsetsAndFramesBesideThem) {
    const TvsFile tvs(1, {frameshowtest::Record({Pt(1, 2)}, 1000), frameshowtest::Record({Pt(3, 4)}, 1000)}, {0, 40});
    testing_support::WriteFile(folder_.Path("sub/a.TVS"), tvs.bytes);
    const std::string ini = folder_.WriteFile(
        "show.ini", "[Show]\r\nAudio_File=music.wav\r\nNumber_Of_Projectors=3\r\nOffset=100\r\n"
                    "Physical_Device_01_controlled_by=2\r\n"
                    "[Projector_01]\r\nFrame_File=sub\\a.TVS\r\nOffset=50\r\nScan_Speed=20000\r\nFrames_Per_Second=12.5\r\n"
                    "[Projector_02]\r\nFrame_File=sub\\a.TVS\r\nScan_Speed=fast\r\n"
                    "[Projector_03]\r\nFrame_File=missing.TVS\r\nOffset=-30\r\n");
    const ShowFile show = Load(ini);
    EXPECT_EQ(show.projectors, 3);
    EXPECT_EQ(show.audio_display, "music.wav");
    EXPECT_EQ(show.audio_file, folder_.Path("music.wav"));
    EXPECT_EQ(Frame_Store(0).offset_ms, 150);
    EXPECT_EQ(Frame_Store(1).offset_ms, 0);
    EXPECT_EQ(Frame_Store(2).offset_ms, 70);
    EXPECT_EQ(Frame_Store(0).scan_speed, 20000u);
    EXPECT_EQ(Frame_Store(1).scan_speed, 0u);
    EXPECT_DOUBLE_EQ(Frame_Store(0).frames_per_second, 12.5);
    EXPECT_DOUBLE_EQ(Frame_Store(1).frames_per_second, 25);
    EXPECT_EQ(Frame_Store(0).display_name, "sub\\a.TVS");
    // The join doesn't convert the backslash from the show file. The frames load all the same, so
    // opening a file has to accept it as a separator.
    EXPECT_EQ(Frame_Store(0).frame_file, folder_.String() + "/sub\\a.TVS");
    EXPECT_EQ(Frame_Store(0).frame_count, 2u);
    EXPECT_EQ(Frame_Store(1).frame_count, 2u);
    EXPECT_EQ(Frame_Store(2).frame_count, 0u);
    // Only the third projector's file is missing. Its error must not keep the other two from
    // loading.
    EXPECT_EQ(said, (std::vector<std::string>{"Error: Couldn't open frame file!"}));

    // Projector counts outside 1..16 are taken into it.
    for (auto [text, want] : {std::pair{"0", 1}, std::pair{"40", 16}, std::pair{"x", 1}, std::pair{"-3", 1}}) {
        const std::string p = folder_.WriteFile(std::string("n") + text + ".ini",
                                                std::string("[Show]\r\nNumber_Of_Projectors=") + text + "\r\n");
        EXPECT_EQ(Read_Show_File(p, 25).projectors, want) << text;
    }
}

// The second file has the same bytes under another extension, so the name alone decides whether it
// is loaded. Such a file is passed over without a message and still gives a show with one
// projector.
TEST_F(FrameStoreTest, OtherExtensionsLoadNothingAndANewShowClearsTheOld) {
    const TvsFile tvs(1, {frameshowtest::Record({Pt(1, 2)}, 1000)}, {0});
    Load(folder_.WriteFile("a.TVS", tvs.bytes));
    ASSERT_EQ(Frame_Store(0).frame_count, 1u);
    const ShowFile show = Load(folder_.WriteFile("a.txt", tvs.bytes));
    EXPECT_EQ(show.projectors, 1);
    EXPECT_TRUE(Frame_Store(0).frame_file.empty());
    EXPECT_EQ(Frame_Store(0).frame_count, 0u);
    EXPECT_EQ(Frame_Store(0).total_length, 0u);
    // The file opened for the first show must be let go when the next one is read, not just the
    // frame lists emptied.
    EXPECT_FALSE(Frame_Store(0).file);
    EXPECT_TRUE(said.empty());
}

} // namespace
