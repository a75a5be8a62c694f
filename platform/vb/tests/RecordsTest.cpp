/*
 * Checks how records are turned into bytes and back, in memory and through numbered files. A
 * record type lists its fields once in a Fields template, and that one list drives writing,
 * reading and the minimum size, so its order is the byte order. Expected bytes are written out by
 * hand, which catches an error that writer and reader share and a plain round trip would miss.
 * Later tests cover the Binary and Random layouts, counts that the data cannot back up, and data
 * that ends too early.
 */
#include "VbTestSupport.h"

#include "platform/testing/FigureRecord.h"
#include "platform/vb/Files.h"
#include "platform/vb/Records.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using vbtest::ErrorOf;

// Takes ints because values such as 0xFF would be a narrowing error in a list of signed chars.
// Building a std::string byte by byte also keeps embedded zeros, which a C string would end at.
std::string Hex(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

// Holds the scalar kinds, a string and a dynamic array in one record. A change to the field order
// in Fields changes the layout and has to be matched in kSampleBytes.
struct Sample {
    int16_t I = 0;
    int32_t L = 0;
    float S = 0;
    double D = 0;
    uint8_t B = 0;
    bool F = false;
    std::string Name;
    vb::VBArray<int16_t> Values;
    template <class A>
    void Fields(A& a) {
        a(I)(L)(S)(D)(B)(F)(Name)(Values);
    }
};

// The values make mistakes visible: negative numbers show the sign handling, 256 shows the byte
// order within an element, and a lower bound of -1 shows that the bound itself is stored.
Sample MakeSample() {
    Sample s;
    s.I = -2;
    s.L = 100000;
    s.S = 1.5f;
    s.D = -0.25;
    s.B = 200;
    s.F = true;
    s.Name = "Laser";
    s.Values.ReDim(-1, 1);
    s.Values(-1) = 1;
    s.Values(0) = -1;
    s.Values(1) = 256;
    return s;
}

// Numbers have their low byte first and no padding lies between fields: 100000 is 0x000186A0 and
// is stored as A0 86 01 00. The whole record takes 44 bytes.
const std::string kSampleBytes = Hex({
    0xFE, 0xFF,                                      // Integer -2
    0xA0, 0x86, 0x01, 0x00,                          // Long 100000
    0x00, 0x00, 0xC0, 0x3F,                          // Single 1.5
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xD0, 0xBF,  // Double -0.25
    0xC8,                                            // Byte 200
    0xFF, 0xFF,                                      // Boolean True
    0x05, 0x00, 'L', 'a', 's', 'e', 'r',             // String with its length
    0x01, 0x00,                                      // array: 1 dimension
    0x03, 0x00, 0x00, 0x00,                          //   3 elements
    0xFF, 0xFF, 0xFF, 0xFF,                          //   lower bound -1
    0x01, 0x00, 0xFF, 0xFF, 0x00, 0x01,              //   1, -1, 256
});

void ExpectSample(const Sample& s) {
    EXPECT_EQ(s.I, -2);
    EXPECT_EQ(s.L, 100000);
    EXPECT_EQ(s.S, 1.5f);
    EXPECT_EQ(s.D, -0.25);
    EXPECT_EQ(s.B, 200);
    EXPECT_TRUE(s.F);
    EXPECT_EQ(s.Name, "Laser");
    // A failed ASSERT leaves this helper at once, so the bounds and elements of an array without
    // dimensions are not touched; the calling test goes on.
    ASSERT_TRUE(s.Values.IsDimensioned());
    EXPECT_EQ(s.Values.LBound(), -1);
    EXPECT_EQ(s.Values.UBound(), 1);
    EXPECT_EQ(s.Values(-1), 1);
    EXPECT_EQ(s.Values(0), -1);
    EXPECT_EQ(s.Values(1), 256);
}

using RecordFile = vbtest::TempFolder;

TEST_F(RecordFile, RecordRoundTripMatchesTheHandWrittenBytes) {
    const Sample out = MakeSample();
    EXPECT_EQ(vb::ToBytes(out), kSampleBytes);

    int nr = vb::FreeFile();
    vb::Open(nr, Path("sample.bin"), vb::OpenMode::Binary);
    vb::Put(nr, out);
    vb::Put(nr, out);  // two records one after the other
    EXPECT_EQ(vb::LOF(nr), static_cast<int64_t>(2 * kSampleBytes.size()));
    vb::Close(nr);
    EXPECT_EQ(Slurp("sample.bin"), kSampleBytes + kSampleBytes);

    vb::Open(nr, Path("sample.bin"), vb::OpenMode::Binary, vb::OpenAccess::Read);
    Sample in;
    // File positions count from 1, so with 44-byte records the second one starts at 45.
    vb::Get(nr, static_cast<int64_t>(kSampleBytes.size()) + 1, in);  // the second record
    ExpectSample(in);
    // Reading exactly up to the last byte does not yet count as end of file here.
    EXPECT_FALSE(vb::Eof(nr));
    Sample first;
    vb::Get(nr, 1, first);
    ExpectSample(first);
    // Seek reports the position of the next access, which after the first record is again 45.
    EXPECT_EQ(vb::Seek(nr), static_cast<int64_t>(kSampleBytes.size()) + 1);
    vb::Close(nr);
}

// Encodes `value`, compares with `expected`, decodes it again and re-encodes.
template <class T>
void CheckEncoding(const T& value, const std::string& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(vb::ToBytes(value), expected);
    T back{};
    // The return value is the number of bytes consumed, so this also proves that the reader stops
    // exactly at the end of the value.
    EXPECT_EQ(vb::FromBytes(expected, back), expected.size());
    // Comparing the bytes again avoids the need for an equality operator on each T.
    EXPECT_EQ(vb::ToBytes(back), expected);
}

// The underlying type fixes the stored size at four bytes.
enum class Kind : int32_t { A = 7 };

TEST(RecordLayout, EachFieldKindHasTheLanguagesLayout) {
    CheckEncoding(false, Hex({0, 0}), "Boolean False");
    // Currency is stored as an integer scaled by 10000: 1.5 becomes 15000, which is 0x3A98.
    CheckEncoding(vb::Currency::FromDouble(1.5), Hex({0x98, 0x3A, 0, 0, 0, 0, 0, 0}), "Currency");
    CheckEncoding(Kind::A, Hex({7, 0, 0, 0}), "enum as Long");
    CheckEncoding(std::string(), Hex({0, 0}), "empty string");
    // An assigned fixed string is padded with blanks, but one never assigned holds zero bytes; the
    // two must not be mixed up.
    CheckEncoding(vb::FixedString<4>("ab"), std::string("ab  "), "fixed string padded with blanks");
    CheckEncoding(vb::FixedString<3>(), std::string(3, '\0'), "fixed string never assigned");
    CheckEncoding(vb::FixedString<2>("abc"), std::string("ab"), "fixed string cut");
    // An array without dimensions writes only a dimension count of 0. One dimensioned as 0 to -1
    // has a dimension with no elements, so it still writes a full descriptor.
    CheckEncoding(vb::VBArray<int32_t>(), Hex({0, 0}), "undimensioned array");
    CheckEncoding(vb::VBArray<int32_t>(0, -1), Hex({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}), "empty array");

    // The bounds are part of the type, so only the elements are stored.
    vb::VBFixedArray<uint8_t, 1, 3> fixed;
    fixed(1) = 1, fixed(2) = 2, fixed(3) = 3;
    CheckEncoding(fixed, Hex({1, 2, 3}), "fixed array without descriptor");

    // The first index runs fastest: the elements are stored as (1,0), (2,0), (1,1), (2,1),
    // numbered 1 to 4 here.
    vb::VBArray2<uint8_t> grid(1, 2, 0, 1);
    grid(1, 0) = 1, grid(2, 0) = 2, grid(1, 1) = 3, grid(2, 1) = 4;
    CheckEncoding(grid,
                  Hex({2, 0, /*dim 1*/ 2, 0, 0, 0, 1, 0, 0, 0, /*dim 2*/ 2, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}),
                  "2-D array: dimensions in declaration order, elements column-major");

    // An empty later dimension empties the whole array: the non-empty first one must not be
    // taken as a promise of data beyond the end.
    CheckEncoding(vb::VBArray2<uint8_t>(0, 1, 0, -1),
                  Hex({2, 0, /*dim 1*/ 2, 0, 0, 0, 0, 0, 0, 0, /*dim 2*/ 0, 0, 0, 0, 0, 0, 0, 0}),
                  "2-D array with an empty second dimension, last in the data");

    // From 65535 on, the two-byte length holds FF FF as a marker and the real length follows in
    // four bytes: 70000 is 0x00011170.
    std::string longText(70000, 'x');
    CheckEncoding(longText, Hex({0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}) + longText, "string of 65535 or more");

    bool flag = false;
    vb::FromBytes(Hex({0x01, 0x80}), flag);
    EXPECT_TRUE(flag);  // any non-zero Boolean reads as True
}

// Nested arrays of records, as the figure files store them.
using Point = testing_support::RecordPoint;
using Figure = testing_support::RecordFigure;

TEST(RecordLayout, NestedArraysOfRecordsCarryTheirOwnDescriptors) {
    // Each nested array writes its own descriptor just before its elements. The fixed strings at
    // the end have no length: "ab" is padded to three characters and "toolong" is cut to four.
    Figure f;
    f.Frames.ReDim(0);
    f.Frames(0).Points.ReDim(0);
    f.Frames(0).Points(0) = Point{-1, 2, 0x030201, 8};
    f.Parameters.ReDim(1);
    f.Parameters(1) = 1.0;
    f.Tag = "ab";
    f.Note = "toolong";
    const std::string expected = Hex({1, 0, 1, 0, 0, 0, 0, 0, 0, 0,   // frames: 1 element from 0
                                      1, 0, 1, 0, 0, 0, 0, 0, 0, 0,   // points of frame 0
                                      0xFF, 0xFF, 2, 0, 1, 2, 3, 0, 8,  // the point
                                      1, 0, 2, 0, 0, 0, 0, 0, 0, 0,   // parameters
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}) +
                                 "ab " + "tool";
    EXPECT_EQ(vb::ToBytes(f), expected);
    Figure back;
    vb::FromBytes(expected, back);
    EXPECT_EQ(back.Frames(0).Points(0).Farbe, 0x030201);
    EXPECT_EQ(back.Parameters(1), 1.0);
    EXPECT_EQ(back.Note, "tool");
    // The smallest encoding has both arrays without dimensions, two bytes each, plus the fixed
    // strings at full length.
    EXPECT_EQ(vb::MinSize<Figure>(), 2u + 2u + 3u + 4u);
}

TEST(RecordLayout, TopLevelStringsAndArraysDependOnTheFileMode) {
    std::string text = "abc";
    vb::VBArray<int16_t> values(1, 2);
    values(1) = 1, values(2) = 2;
    // In Binary a string or array passed on its own is written as bare contents. In Random the
    // string gets its length and the array its descriptor, as they would inside a record.
    const struct {
        vb::Layout layout;
        std::string text, values;
    } cases[] = {
        {vb::Layout::Binary, "abc", Hex({1, 0, 2, 0})},
        {vb::Layout::Random, Hex({3, 0}) + "abc", Hex({1, 0, 2, 0, 0, 0, 1, 0, 0, 0, 1, 0, 2, 0})},
    };
    for (const auto& c : cases) {
        std::string out;
        vb::RecordWriter w(out);
        w.TopLevel(text, c.layout);
        EXPECT_EQ(out, c.text);
        // The writer appends to this string, so it is emptied to let each comparison see one value
        // only.
        out.clear();
        w.TopLevel(values, c.layout);
        EXPECT_EQ(out, c.values);
        out.clear();
        w.TopLevel("abc", c.layout);  // a literal as a string
        EXPECT_EQ(out, c.text);
    }
    // Binary Get: a string reads as many bytes as it holds, an array fills its bounds.
    std::string two = "..";
    vb::VBArray<int16_t> three(5, 7);
    const std::string data = Hex({'h', 'i', 9, 0, 8, 0, 7, 0});
    vb::RecordReader r(data, vb::ReadMode::Strict);
    r.TopLevel(two, vb::Layout::Binary);
    r.TopLevel(three, vb::Layout::Binary);
    EXPECT_EQ(two, "hi");
    EXPECT_EQ(three.LBound(), 5);
    EXPECT_EQ(three(5), 9);
    EXPECT_EQ(three(7), 7);
}

// Counts default constructions, which shows whether a reader created elements before it had
// checked the count.
struct Counted {
    static inline int constructed = 0;
    int16_t v = 0;
    Counted() { ++constructed; }
    template <class A>
    void Fields(A& a) {
        a(v);
    }
};

struct Hostile {
    const char* what;
    std::string bytes;
    int kind;  // 0 VBArray<Counted>, 1 VBArray<int16_t>, 2 VBArray2<double>, 3 string, 4 VBArray<std::string>
};

TEST(RecordLayout, HostileCountsRaiseError62WithoutAllocating) {
    // Each count is impossible for the bytes that follow. 100 strings need at least 200 bytes for
    // their lengths, but only 4 remain; a lower bound of 0x7FFFFFFF with two elements would put
    // the upper bound past the Long range.
    const Hostile cases[] = {
        {"huge element count", Hex({1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0}), 0},
        {"more dimensions than declared", Hex({3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}), 1},
        {"fewer dimensions than declared", Hex({1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0}), 2},
        {"2-D counts whose product overflows",
         Hex({2, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0}), 2},
        {"upper bound beyond the Long range", Hex({1, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 2, 0}), 1},
        {"string longer than the data", Hex({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}), 3},
        {"strings need at least their length each", Hex({1, 0, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), 4},
    };
    vb::MinSize<Counted>();  // its one probe object is made here, not during the reads
    // Both modes must raise 62: Language mode tolerates data that ends early, but not a count the
    // data cannot hold.
    for (vb::ReadMode mode : {vb::ReadMode::Language, vb::ReadMode::Strict}) {
        for (const Hostile& c : cases) {
            SCOPED_TRACE(c.what);
            Counted::constructed = 0;
            vb::VBArray<Counted> counted;
            vb::VBArray<int16_t> ints;
            vb::VBArray2<double> grid;
            vb::VBArray<std::string> texts;
            std::string s;
            int error = ErrorOf([&] {
                switch (c.kind) {
                case 0: vb::FromBytes(c.bytes, counted, mode); break;
                case 1: vb::FromBytes(c.bytes, ints, mode); break;
                case 2: vb::FromBytes(c.bytes, grid, mode); break;
                case 3: vb::FromBytes(c.bytes, s, mode); break;
                case 4: vb::FromBytes(c.bytes, texts, mode); break;
                }
            });
            EXPECT_EQ(error, 62);
            EXPECT_EQ(Counted::constructed, 0);
            // The arrays are new for each case, so this shows that a rejected descriptor leaves
            // the destination without dimensions.
            EXPECT_FALSE(counted.IsDimensioned() || ints.IsDimensioned() || grid.IsDimensioned());
        }
    }
}

TEST(RecordLayout, ReadingPastTheEndGivesZerosOrError62ByMode) {
    const std::string cut = kSampleBytes.substr(0, 8);  // I, L and half of S
    // Starts with non-zero values, so the zeros and the empty string checked below can only come
    // from the read.
    Sample s = MakeSample();
    vb::RecordReader lenient(cut, vb::ReadMode::Language);
    lenient(s);
    // Position keeps counting past the 8 available bytes, up to the 25 that the record takes when
    // its missing fields read as zero.
    EXPECT_TRUE(lenient.PastEnd());
    // I L S D B F, a string count of 0 and an array with 0 dimensions
    EXPECT_EQ(lenient.Position(), 2u + 4 + 4 + 8 + 1 + 2 + 2 + 2);
    EXPECT_EQ(s.I, -2);
    EXPECT_EQ(s.L, 100000);
    EXPECT_EQ(s.D, 0.0);
    EXPECT_FALSE(s.F);
    EXPECT_EQ(s.Name, "");
    EXPECT_FALSE(s.Values.IsDimensioned());

    // Strict mode turns the same short data into an error instead of filling in zeros.
    Sample strict;
    EXPECT_EQ(ErrorOf([&] { vb::FromBytes(cut, strict, vb::ReadMode::Strict); }), 62);
}

} // namespace
