// The network tool's ILDA reader on files built from the format's byte layout: coordinates,
// the 12-byte header search, palettes and true-colour tables, blanking, the 32-frame slot,
// and damaged or hostile files that must stop cleanly with the frames read before.
#include "IldaFixture.h"
#include "nettool/workshop/IldaPalettes.h"
#include "nettool/workshop/NetIldaReader.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WholeFiles.h"

#include <gtest/gtest.h>

using namespace zellforn;
using namespace ildatest;

namespace {

// Writes small ILDA files to a temporary folder, runs Read_Ilda_File on them and checks the frames
// in the slot together with the messages it sent. Read does this for nearly all tests and replaces
// the slot and the message list on each call, so results have to be checked before the next file
// is read. Expected colours come from Level for values written in the file and from Entry for
// those looked up in the standard palette. Two last checks cover files that can't be opened and
// the big-endian number reader on its own.
class NetIldaReader : public ::testing::Test {
protected:
    // Reads `file` into a fresh slot; the messages go to said.
    AnimationSlot& Read(const IldaBytes& file, int load_mode = 0) {
        const std::string path = folder_.WriteFile("f" + std::to_string(++files_) + ".ild", file.bytes);
        slot_ = AnimationSlot{};
        said.clear();
        Read_Ilda_File(0, path, &slot_, load_mode, [this](const std::string& s) { said.push_back(s); });
        return slot_;
    }
    static std::array<uint16_t, 3> Rgb(const NetPoint& p) { return {p.red, p.green, p.blue}; }
    // Widens 8-bit colours to the 16 bits of a NetPoint by putting them in the high byte, so 255
    // becomes 65280 and not 65535.
    static std::array<uint16_t, 3> Level(int r, int g, int b) {
        return {static_cast<uint16_t>(r * 256), static_cast<uint16_t>(g * 256), static_cast<uint16_t>(b * 256)};
    }
    static std::array<uint16_t, 3> Entry(int i) {
        const PaletteColour c = Standard_Ilda_Palette()[static_cast<size_t>(i)];
        return Level(c.r, c.g, c.b);
    }

    testing_support::TempFolder folder_{"zellforn-ilda"};
    int files_ = 0;
    AnimationSlot slot_;
    std::vector<std::string> said;
};

// X is shifted up by 32768 and Y becomes 32767 - y, which covers the full range without overflow:
// y = 32767 gives 0 and y = -32768 gives 65535. The origin lands on 32768, 32767, one apart
// because of the flip.
TEST_F(NetIldaReader, CoordinatesBecomeOffsetBinaryWithYDownwards) {
    struct Case {
        int16_t x, y;
        uint16_t nx, ny;
    };
    const Case cases[] = {{-32768, 32767, 0, 0}, {32767, -32768, 65535, 65535}, {0, 0, 32768, 32767}, {-1, 1, 32767, 32766}};
    IldaBytes f;
    std::vector<Pt> pts;
    for (const Case& c : cases) pts.push_back(Pt{c.x, c.y, 0, 0, 255, 255, 255});
    f.Frame(5, pts);
    AnimationSlot& s = Read(f);
    ASSERT_EQ(s.frame_count, 1u);
    ASSERT_EQ(s.frames[0].point_count, 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.frames[0].points[i].x, cases[i].nx) << i;
        EXPECT_EQ(s.frames[0].points[i].y, cases[i].ny) << i;
        EXPECT_EQ(s.frames[0].points[i].intensity, 0);
        EXPECT_EQ(s.frames[0].points[i].user1, 0);
    }
    EXPECT_TRUE(said.empty());
}

TEST_F(NetIldaReader, HeadersAreSearchedOnlyOnTheTwelveByteGrid) {
    IldaBytes onGrid;
    // Twelve filler bytes are exactly one search step, so the header stands where the reader looks
    // next. With 5 it lies between the places at 0 and 12 and is missed, and the file ends with no
    // frames and no message.
    onGrid.Raw(std::string(12, 'x'));
    onGrid.Frame(1, Points(3));
    EXPECT_EQ(Read(onGrid).frame_count, 1u);

    IldaBytes offGrid;
    offGrid.Raw(std::string(5, 'x'));
    offGrid.Frame(1, Points(3));
    EXPECT_EQ(Read(offGrid).frame_count, 0u);
    EXPECT_TRUE(said.empty());
}

// A header with zero points closes an animation but doesn't end the reading, so files joined end
// to end come in as one. The empty section itself is not counted as a frame.
TEST_F(NetIldaReader, AClosingHeaderMidFileIsPassedOver) {
    IldaBytes f;
    f.Frame(1, Points(2));
    f.Close();
    f.Frame(0, Points(3));
    f.Close();
    AnimationSlot& s = Read(f);
    ASSERT_EQ(s.frame_count, 2u);
    EXPECT_EQ(s.frames[1].point_count, 3u);
}

TEST_F(NetIldaReader, APaletteSectionReplacesOnlyItsEntries) {
    IldaBytes f;
    // 64 colours cover entries 0 to 63. The points use both ends of that range and entry 64, which
    // must still come from the standard palette.
    f.Palette(std::vector<std::array<uint8_t, 3>>(64, {1, 2, 3}));
    std::vector<Pt> pts = Points(3);
    pts[0].colour = 0;
    pts[1].colour = 63;
    pts[2].colour = 64;
    f.Frame(1, pts);
    AnimationSlot& s = Read(f);
    ASSERT_EQ(s.frame_count, 1u);
    EXPECT_EQ(Rgb(s.frames[0].points[0]), Level(1, 2, 3));
    EXPECT_EQ(Rgb(s.frames[0].points[1]), Level(1, 2, 3));
    EXPECT_EQ(Rgb(s.frames[0].points[2]), Entry(64));

    // A palette of 256 colours cannot be stated: the message, and the frames before stay.
    IldaBytes big;
    big.Frame(1, Points(2));
    big.Palette(std::vector<std::array<uint8_t, 3>>(256, {9, 9, 9}));
    big.Frame(1, Points(2));
    // Reading ends at the bad palette, so the frame after it is not taken. A palette with a single
    // colour is refused with the same message further down.
    EXPECT_EQ(Read(big).frame_count, 1u);
    EXPECT_EQ(said, std::vector<std::string>{"ILDA color palette: illegal number of colors!"});
    IldaBytes one;
    one.Palette({{9, 9, 9}});
    Read(one);
    EXPECT_EQ(said, std::vector<std::string>{"ILDA color palette: illegal number of colors!"});
}

TEST_F(NetIldaReader, ATrueColourTableColoursTheNextFrameOfItsSize) {
    IldaBytes f;
    f.TrueColours({{10, 20, 30}, {40, 50, 60}});
    f.Frame(1, Points(2, 1));
    f.Frame(1, Points(2, 1)); // the table is used up: palette colours again
    AnimationSlot& s = Read(f);
    ASSERT_EQ(s.frame_count, 2u);
    EXPECT_EQ(Rgb(s.frames[0].points[0]), Level(10, 20, 30));
    EXPECT_EQ(Rgb(s.frames[0].points[1]), Level(40, 50, 60));
    EXPECT_EQ(Rgb(s.frames[1].points[0]), Entry(1));

    IldaBytes other;
    other.Frame(1, Points(1));
    // The table has two colours and the next frame three points. The reader stops there instead of
    // colouring part of the frame, so the last frame isn't reached either.
    other.TrueColours({{10, 20, 30}, {40, 50, 60}});
    other.Frame(1, Points(3));
    other.Frame(1, Points(3));
    EXPECT_EQ(Read(other).frame_count, 1u);
    EXPECT_EQ(said, std::vector<std::string>{"Different number of points in RGB- and data-frame!"});
}

// The frame behind the unknown section is well formed but must not be picked up: without knowing
// the format, the reader can't tell how long the section is.
TEST_F(NetIldaReader, AnUnknownFormatStopsAndKeepsTheFramesBefore) {
    IldaBytes f;
    f.Frame(5, {Pt{0, 0, 0, 0, 1, 2, 3}});
    f.Header(4, 1);
    f.Raw(std::string(10, '\0'));
    f.Frame(5, {Pt{}});
    AnimationSlot& s = Read(f);
    EXPECT_EQ(s.frame_count, 1u);
    EXPECT_EQ(Rgb(s.frames[0].points[0]), Level(1, 2, 3));
    EXPECT_EQ(said, std::vector<std::string>{"ILDA file: unknown format code!"});
}

// Bit 6 of the status byte, 0x40, blanks a point. 0x80 and 0xBF have that bit clear, so those
// points keep their colour. Mode 0 looks colour bytes up in the standard palette and mode 1 in the
// short one, where entry 1 is 255, 16, 0. In mode 7 they come out black, while the format 5 frame,
// which carries its own colours, is the same in the three modes.
TEST_F(NetIldaReader, BlankedPointsAreBlackInEveryFormatAndLoadMode) {
    IldaBytes f;
    f.Frame(5, {Pt{0, 0, 0x40, 0, 255, 255, 255}, Pt{0, 0, 0x80, 0, 255, 255, 255}});
    f.Frame(0, {Pt{0, 0, 0x40, 1}, Pt{0, 0, 0xBF, 1}});
    f.Frame(1, {Pt{0, 0, 0x40, 0}, Pt{0, 0, 0, 64}});
    for (int mode : {0, 1, 7}) {
        AnimationSlot& s = Read(f, mode);
        ASSERT_EQ(s.frame_count, 3u);
        for (int fr = 0; fr < 3; ++fr) EXPECT_EQ(Rgb(s.frames[fr].points[0]), Level(0, 0, 0)) << mode << "/" << fr;
        EXPECT_EQ(Rgb(s.frames[0].points[1]), Level(255, 255, 255)) << "bit 7 alone does not blank";
        EXPECT_EQ(Rgb(s.frames[1].points[1]), mode == 0 ? Entry(1) : mode == 1 ? Level(255, 16, 0) : Level(0, 0, 0));
        // Load mode 1 knows 64 colours: colour byte 64 is black there.
        EXPECT_EQ(Rgb(s.frames[2].points[1]), mode == 0 ? Entry(64) : Level(0, 0, 0)) << mode;
    }
}

TEST_F(NetIldaReader, ASlotKeepsThirtyTwoFramesAndSaysSo) {
    IldaBytes f;
    for (int i = 0; i < 40; ++i) f.Frame(1, Points(i % 5 + 1));
    AnimationSlot& s = Read(f);
    EXPECT_EQ(s.frame_count, 32u);
    // Frame 31 has 31 % 5 + 1 = 2 points, while the file's last frame has 5. So the slot keeps the
    // first 32 frames, and later ones don't overwrite its last place.
    EXPECT_EQ(s.frames[31].point_count, 31u % 5 + 1);
    EXPECT_EQ(said, std::vector<std::string>{"Too many frames in file!"});
    // Exactly 32 frames fill the slot without the message; it is due only when a further frame
    // follows.
    IldaBytes exact;
    for (int i = 0; i < 32; ++i) exact.Frame(1, Points(1));
    EXPECT_EQ(Read(exact).frame_count, 32u);
    EXPECT_TRUE(said.empty());
}

TEST_F(NetIldaReader, BuiltInPalettes) {
    const auto& p = Standard_Ilda_Palette();
    struct Case {
        int index;
        PaletteColour c;
    };
    // The picked entries are mostly the first and last of the palette's runs, where an error of
    // one in an index or a step would show.
    const Case cases[] = {{0, {0, 0, 0}},        {7, {255, 0, 255}},      {8, {255, 128, 128}},   {19, {255, 255, 128}},
                          {30, {128, 255, 128}}, {41, {128, 255, 255}},   {52, {128, 128, 255}},  {63, {255, 128, 255}},
                          {73, {255, 128, 140}}, {74, {255, 0, 0}},       {75, {255, 23, 0}},     {139, {255, 0, 23}},
                          {140, {128, 0, 0}},    {141, {128, 12, 0}},     {205, {128, 0, 12}},    {206, {255, 192, 192}},
                          {231, {255, 255, 255}}, {232, {245, 245, 245}}, {233, {235, 235, 235}}, {244, {117, 117, 117}},
                          {254, {11, 11, 11}},   {255, {0, 0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(p[static_cast<size_t>(c.index)], c.c) << c.index;
    const uint8_t greys[24] = {245, 235, 224, 213, 203, 192, 181, 171, 160, 149, 139, 128,
                               117, 107, 96,  85,  75,  64,  53,  43,  32,  21,  11,  0};
    // The greys fall in 24 even steps from entry 232 to black at 255: 256 * (23 - k) / 24, rounded
    // to nearest. For k = 1 that is 234.67, hence 235.
    for (int k = 0; k < 24; ++k) EXPECT_EQ(p[static_cast<size_t>(232 + k)], (PaletteColour{greys[k], greys[k], greys[k]})) << k;
    const auto& q = Short_Ilda_Palette();
    EXPECT_EQ(q[0], (PaletteColour{255, 0, 0}));
    EXPECT_EQ(q[35], (PaletteColour{10, 96, 255}));
    EXPECT_EQ(q[63], (PaletteColour{255, 32, 32}));
}

// The limits follow from the record sizes: format 0 takes 8 bytes per point and format 1 takes 6.
// So 6251 points need 50,008 bytes and are refused, while 8333 need 49,998 and still fit. A frame
// that is merely cut short ends the reading without a message.
TEST_F(NetIldaReader, DamagedFilesStopCleanlyWithTheFramesBefore) {
    struct Case {
        const char* what;
        IldaBytes file;
        uint32_t frames;
        std::vector<std::string> said;
    };
    std::vector<Case> cases;
    {
        Case c{"a frame larger than the work buffer", {}, 1, {"ILDA file: frame too large, reading stopped!"}};
        c.file.Frame(1, Points(2));
        c.file.Header(0, 6251); // 50,008 bytes of points
        c.file.Raw(std::string(50008, '\0'));
        cases.push_back(std::move(c));
    }
    {
        Case c{"the largest frame that fits", {}, 2, {}};
        c.file.Frame(1, Points(2));
        c.file.Frame(1, Points(8333));
        cases.push_back(std::move(c));
    }
    {
        Case c{"a frame cut short", {}, 1, {}};
        c.file.Frame(1, Points(2));
        c.file.Frame(1, Points(10));
        c.file.bytes.resize(c.file.bytes.size() - 7);
        cases.push_back(std::move(c));
    }
    {
        Case c{"a header cut short", {}, 1, {}};
        c.file.Frame(1, Points(2));
        c.file.Raw("ILDA\0\0\0\1name");
        c.file.Raw(std::string(3, 'x'));
        cases.push_back(std::move(c));
    }
    {
        Case c{"a colour table longer than the buffer", {}, 1, {"ILDA file: damaged color table, reading stopped!"}};
        c.file.Frame(1, Points(2));
        // The length is given explicitly because a string made from the literal alone would end at
        // its first zero byte.
        c.file.Raw(std::string("ILDA\0\0\0\3", 8));
        c.file.Be32(60000);
        c.file.Raw(std::string(60000, '\0'));
        cases.push_back(std::move(c));
    }
    {
        Case c{"a colour count beyond its section", {}, 0, {"ILDA file: damaged color table, reading stopped!"}};
        c.file.Raw(std::string("ILDA\0\0\0\3", 8));
        // The length covers the 4-byte colour count as well, so 7 leaves 3 bytes, room for one
        // colour and not the two that are claimed.
        c.file.Be32(7);
        c.file.Be32(2); // two colours need 6 bytes, 3 follow
        c.file.Raw("abc");
        cases.push_back(std::move(c));
    }
    {
        Case c{"a colour table shorter than its count", {}, 0, {"ILDA file: damaged color table, reading stopped!"}};
        c.file.Raw(std::string("ILDA\0\0\0\3", 8));
        // Two bytes can't even hold the colour count. Taking 4 from this length in unsigned
        // arithmetic would wrap to a huge size, so it has to be checked first.
        c.file.Be32(2);
        c.file.Raw("ab");
        cases.push_back(std::move(c));
    }
    for (const Case& c : cases) {
        // Read must run before said is compared, as it clears the list and fills it anew.
        EXPECT_EQ(Read(c.file).frame_count, c.frames) << c.what;
        EXPECT_EQ(said, c.said) << c.what;
    }
}

TEST_F(NetIldaReader, AFileThatCannotBeOpenedLeavesTheSlotEmpty) {
    IldaBytes f;
    f.Frame(1, Points(2));
    Read(f);
    ASSERT_EQ(slot_.frame_count, 1u);
    // The slot still holds a frame from the read above, so the zero shows that a failed open
    // empties it. No message callback is passed here, and the reader must manage without one.
    Read_Ilda_File(0, folder_.Path("missing.ild"), &slot_, 0, {});
    EXPECT_EQ(slot_.frame_count, 0u);
    // Set by hand, so that the zero afterwards can only come from the reader.
    slot_.frame_count = 3;
    Read_Ilda_File(0, "", &slot_, 0, {});
    EXPECT_EQ(slot_.frame_count, 0u);
}

// The pointer is passed by reference and moves on by the width read: 1 + 2 + 4 = 7 bytes, the
// whole array. The value starts afresh on each call, so the second read gives 0x3456 and not
// 0x123456.
TEST(NetIldaBigEndian, ReadsEachWidthAndMovesOn) {
    const uint8_t bytes[] = {0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE};
    const uint8_t* c = bytes;
    uint32_t v = 0;
    EXPECT_EQ(Read_Big_Endian(c, v, 1), 0);
    EXPECT_EQ(v, 0x12u);
    Read_Big_Endian(c, v, 2);
    EXPECT_EQ(v, 0x3456u);
    Read_Big_Endian(c, v, 4);
    EXPECT_EQ(v, 0x789ABCDEu);
    EXPECT_EQ(c, bytes + 7);
}

} // namespace
