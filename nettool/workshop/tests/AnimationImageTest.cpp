// The animation image checked against the layout tables: header words, palette and settings
// block, animation and frame tables, the four point codings; reading a setup image back and
// refusing damaged ones; C source; and writing the flash of a sectored emulated interface.
#include "nettool/driver/DataSetStorage.h"
#include "nettool/driver/DeviceRequests.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/EmulatedLink.h"
#include "nettool/workshop/AnimationImage.h"
#include "nettool/workshop/IldaPalettes.h"

#include <gtest/gtest.h>

#include <memory>

using namespace zellforn;

namespace {

// Reads low byte first. The checked at() throws on an image that came out too short, so the test
// fails there instead of reading past the end.
uint32_t U16(const std::vector<uint8_t>& b, size_t at) { return b.at(at) | (b.at(at + 1) << 8); }
uint32_t U32(const std::vector<uint8_t>& b, size_t at) { return U16(b, at) | (U16(b, at + 2) << 16); }

// Puts each 8-bit colour into the high byte of its 16-bit field, so 255 becomes 65280 and still
// fits.
NetPoint Pt(uint16_t x, uint16_t y, uint8_t r, uint8_t g, uint8_t b) {
    NetPoint p;
    p.x = x;
    p.y = y;
    p.red = static_cast<uint16_t>(r * 256);
    p.green = static_cast<uint16_t>(g * 256);
    p.blue = static_cast<uint16_t>(b * 256);
    return p;
}

// Slot `slot` with `frames` frames of `points` points each.
void Fill(int slot, int frames, int points, uint32_t kpps = 10, uint16_t flags = 0) {
    AnimationSlot& s = AnimationSlots[slot];
    // Starts from an empty slot, because the points below are appended and a second Fill of the
    // same slot would otherwise add to the old ones.
    s = AnimationSlot{};
    s.frame_count = static_cast<uint32_t>(frames);
    s.scan_speed = kpps;
    s.time_per_frame = 20;
    s.flags = flags;
    for (int f = 0; f < frames; ++f) {
        s.frames[f].point_count = static_cast<uint32_t>(points);
        // The coordinates carry a non-zero low nibble, so a coding that drops it shows. Red tells
        // the points of a frame apart and blue the frames: point 2 of frame 1 has x 0x3234, y
        // 0xFECC, red 12 and blue 31.
        for (int i = 0; i < points; ++i)
            s.frames[f].points.push_back(Pt(static_cast<uint16_t>(0x1234 + i * 0x1000), static_cast<uint16_t>(0xFEDC - f * 16),
                                            static_cast<uint8_t>(10 + i), 20, static_cast<uint8_t>(30 + f)));
        s.total_points += static_cast<uint32_t>(points);
    }
}

// The slots and the ID list are globals, so they are reset on both sides of a test to keep one
// test's animations out of the next.
class AnimationImage : public ::testing::Test {
protected:
    void SetUp() override { Reset_Animations(); }
    void TearDown() override { Reset_Animations(); }
    // Three animations: ID 1 slot 5 (2 frames of 3 points), ID 2 slot 0 (1 frame of 1 point,
    // PingPong, 8/8 bit), ID 3 slot 9 (1 frame of 2 points).
    void Three() {
        Fill(5, 2, 3);
        // Flags 13: bit 0 is the playback mode and bits 2 and 3 hold point coding 3.
        Fill(0, 1, 1, 60, 1 | (3 << 2));
        Fill(9, 1, 2, 1);
        AnimationIds[0] = 5;
        AnimationIds[1] = 0;
        AnimationIds[2] = 9;
    }
};

// Checks the sections in file order, each offset following from the sizes before it: the 18-byte
// header, 768 palette bytes up to 786, and 110 settings bytes up to 896, where the animation table
// starts.
TEST_F(AnimationImage, AFullImageFollowsTheLayout) {
    Three();
    std::vector<uint8_t> img;
    const size_t length = Build_Animation_Image(img, -1);
    ASSERT_EQ(length, img.size());
    EXPECT_EQ(U32(img, 0), 0x12340001u);
    EXPECT_EQ(U32(img, 4), 18u);
    EXPECT_EQ(U32(img, 8), 786u);
    EXPECT_EQ(U32(img, 12), 896u);
    EXPECT_EQ(U16(img, 16), 3u);
    for (int i = 0; i < 256; ++i) {
        const PaletteColour c = Standard_Ilda_Palette()[static_cast<size_t>(i)];
        ASSERT_EQ(img[18 + 3 * i], c.r);
        ASSERT_EQ(img[19 + 3 * i], c.g);
        ASSERT_EQ(img[20 + 3 * i], c.b);
    }
    const std::vector<uint8_t> settings = {4, 0, 8, 0, 50, 0, 250, 0, 0, 0, 0xf4, 0, 0xc8};
    EXPECT_TRUE(std::equal(settings.begin(), settings.end(), img.begin() + 786));
    // The last two bytes of the settings block, directly before the animation table.
    EXPECT_EQ(img[786 + 109], 0x20);
    EXPECT_EQ(img[786 + 108], 0xa8);

    // Animation entries at 896: DMX, frames, period, time, flags, frame-table offset.
    const size_t frameTable = 896 + 3 * 14, points = frameTable + 4 * 6;
    struct Entry {
        uint32_t dmx, frames, period, time, flags, table;
    };
    // The entries stand in ID order, not slot order. The period is 28000 divided by the scan speed
    // and cut to a whole number, so 60 gives 466. Each table offset skips 6 bytes per frame of the
    // animations before it: two frames make 12, a third makes 18.
    const Entry entries[] = {{0, 2, 2800, 20, 0, frameTable}, {85, 1, 466, 20, 13, frameTable + 12}, {170, 1, 28000, 20, 0, frameTable + 18}};
    for (int i = 0; i < 3; ++i) {
        const size_t e = 896 + 14 * static_cast<size_t>(i);
        EXPECT_EQ(U16(img, e), entries[i].dmx) << i;
        EXPECT_EQ(U16(img, e + 2), entries[i].frames) << i;
        EXPECT_EQ(U16(img, e + 4), entries[i].period) << i;
        EXPECT_EQ(U16(img, e + 6), entries[i].time) << i;
        EXPECT_EQ(U16(img, e + 8), entries[i].flags) << i;
        EXPECT_EQ(U32(img, e + 10), entries[i].table) << i;
    }
    // Building also stores the DMX value in the slot: slot 0 is second in the ID list and gets 85,
    // slot 9 is third and gets 170.
    EXPECT_EQ(AnimationSlots[0].dmx_value, 85);
    EXPECT_EQ(AnimationSlots[9].dmx_value, 170);
    // Frame entries: point counts and offsets; points 6, 6, 3 (8/8 bit) and 6 bytes each.
    const uint32_t counts[] = {3, 3, 1, 2};
    // Running sums of the point bytes: 3 points of 6 bytes make 18, the next frame ends at 36, and
    // the single 3-byte point ends at 39.
    const uint32_t offsets[] = {0, 18, 36, 39};
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(U16(img, frameTable + 6 * f), counts[f]) << f;
        EXPECT_EQ(U32(img, frameTable + 6 * f + 2), points + offsets[f]) << f;
    }
    EXPECT_EQ(length, points + 18 + 18 + 3 + 12);
    // First point, mode 0: X12 = 0x123, Y12 = 0xFED.
    const std::vector<uint8_t> first = {0x23, 0xED, 0x01 + 0x0F * 16, 10, 20, 30};
    EXPECT_TRUE(std::equal(first.begin(), first.end(), img.begin() + static_cast<long>(points)));
    // The 8/8-bit point: X12 / 16, Y12 / 16, palette index.
    EXPECT_EQ(img[points + 36], 0x12);
    EXPECT_EQ(img[points + 37], 0xFE);
    EXPECT_EQ(img[points + 38], Nearest_Palette_Colour(10, 20, 30));
}

// With an ID position instead of -1 the image holds that one animation. The palette and settings
// sections shrink to nothing, so all three section offsets are 18, and the frame table follows the
// single entry at 18 + 14 = 32.
TEST_F(AnimationImage, ASingleAnimationImageHasNoPaletteNorSettings) {
    Three();
    std::vector<uint8_t> img;
    Build_Animation_Image(img, 1);
    EXPECT_EQ(U32(img, 4), 18u);
    EXPECT_EQ(U32(img, 8), 18u);
    EXPECT_EQ(U32(img, 12), 18u);
    EXPECT_EQ(U16(img, 16), 1u);
    // The DMX value is still the one of position 1 in the whole list of three, although the image
    // holds a single animation.
    EXPECT_EQ(U16(img, 18), 85u);
    EXPECT_EQ(U16(img, 18 + 8), 0u) << "no flags in a single image";
    EXPECT_EQ(U32(img, 18 + 10), 32u);
    EXPECT_EQ(U16(img, 32), 1u);
    EXPECT_EQ(U32(img, 34), 38u);
    ASSERT_EQ(img.size(), 38u + 6) << "mode 0 points whatever the animation's mode";
    // Red at byte 3 shows the 6-byte coding; the slot's own coding 3 would take three bytes and
    // hold a palette index in place of the colours.
    EXPECT_EQ(img[38 + 3], 10);
    // Position 3 is past the three IDs in the list, which yields a length of 0.
    EXPECT_EQ(Build_Animation_Image(img, 3), 0u);
}

// Covers the conversions one by one, then encodes the same point in each of the four codings.
TEST_F(AnimationImage, PointCodingsPeriodsAndNearestColours) {
    EXPECT_EQ(Point_Period(10), 2800);
    EXPECT_EQ(Point_Period(60), 466);
    EXPECT_EQ(Point_Period(0), 28000) << "no division by zero";
    // The inverse division: 28000 / 2800 is 10. A period of 0 yields speed 1 instead of dividing
    // by it.
    EXPECT_EQ(Scan_Speed_Of_Period(2800), 10u);
    EXPECT_EQ(Scan_Speed_Of_Period(0), 1u);
    EXPECT_EQ(Nearest_Palette_Colour(255, 0, 0), 2);
    // No exact palette entry is needed; this near-red still lands on index 2, which the palette
    // codings below rely on.
    EXPECT_EQ(Nearest_Palette_Colour(254, 1, 0), 2);
    EXPECT_EQ(Nearest_Palette_Colour(0, 0, 0), 0);
    EXPECT_EQ(Nearest_Palette_Colour(128, 0, 0), 140);
    EXPECT_EQ(Nearest_Palette_Colour(255, 255, 255), 1);

    struct Case {
        uint16_t mode;
        std::vector<uint8_t> bytes;
    };
    // The modes combine 12-bit or 8-bit coordinates with three colour bytes or one palette index,
    // for 6, 5, 4 and 3 bytes. X 0xFFFF and Y 0x8000 become 0xFFF and 0x800, packed as FF 00 8F,
    // or simply FF 80 in the 8-bit modes.
    const Case cases[] = {{0, {0xFF, 0x00, 0x8F, 254, 1, 0}}, {1, {0xFF, 0x80, 254, 1, 0}},
                          {2, {0xFF, 0x00, 0x8F, 2}},       {3, {0xFF, 0x80, 2}}};
    for (const Case& c : cases) {
        Reset_Animations();
        AnimationSlot& s = AnimationSlots[0];
        s.frame_count = 1;
        s.scan_speed = 10;
        s.flags = static_cast<uint16_t>(c.mode << 2);
        s.frames[0].point_count = 1;
        s.frames[0].points = {Pt(0xFFFF, 0x8000, 254, 1, 0)};
        AnimationIds[0] = 0;
        std::vector<uint8_t> img;
        Build_Animation_Image(img, -1);
        // Points come last in the image, so with one frame of one point the tail is exactly that
        // point.
        EXPECT_EQ(std::vector<uint8_t>(img.end() - static_cast<long>(c.bytes.size()), img.end()), c.bytes) << c.mode;
        EXPECT_EQ(img.size(), 896u + 14 + 6 + c.bytes.size()) << c.mode;
    }
}

// Reading fills the slots by position in the image: the animation built from slot 5 comes back in
// slot 0, slot 0's in slot 1 and slot 9's in slot 2.
TEST_F(AnimationImage, ASetupImageReadsBackIntoTheSlots) {
    Three();
    std::vector<uint8_t> img;
    Build_Animation_Image(img, -1);
    const auto ids = AnimationIds;
    Reset_Animations();
    // Put back after the reset, so that the check below can tell an untouched list from one the
    // reader rewrote.
    AnimationIds = ids;
    AnimationSlots[3].frame_count = 2; // beyond the image's three animations: kept
    ASSERT_EQ(Read_Animation_Image(img.data(), img.size()), 0);
    EXPECT_EQ(AnimationIds, ids) << "the ID list stays as it was";
    const AnimationSlot& a = AnimationSlots[0];
    EXPECT_EQ(a.frame_count, 2u);
    EXPECT_EQ(a.scan_speed, 10u);
    EXPECT_EQ(a.time_per_frame, 20u);
    EXPECT_EQ(a.total_points, 6u);
    // The 12-bit coding lost the low nibble, so 0x1234 returns as 0x1230.
    EXPECT_EQ(a.frames[0].points[0].x, 0x1230);
    EXPECT_EQ(a.frames[0].points[0].y, 0xFED0);
    EXPECT_EQ(a.frames[0].points[0].red, 10 * 256);
    EXPECT_EQ(a.frames[1].points[2].blue, 31 * 256);
    const AnimationSlot& b = AnimationSlots[1];
    EXPECT_EQ(b.dmx_value, 85);
    // Derived from the stored period: 28000 / 466 is 60.08, cut to 60, so the rounding on the way
    // out does no harm here.
    EXPECT_EQ(b.scan_speed, 60u);
    EXPECT_EQ(b.flags, 1 | (3 << 2));
    EXPECT_EQ(b.frames[0].points[0].x, 0x1200) << "8/8-bit points come back at their coarse step";
    // The coding kept just an index, so the colour returned is the palette's and not the original
    // 10.
    EXPECT_EQ(b.frames[0].points[0].red, Standard_Ilda_Palette()[Nearest_Palette_Colour(10, 20, 30)].r * 256);
    EXPECT_EQ(AnimationSlots[2].scan_speed, 1u);
    EXPECT_EQ(AnimationSlots[3].frame_count, 2u);
    // Slot 3 adds nothing, since its frame count was set without a point total.
    EXPECT_EQ(AnimationTotalPoints, 6u + 1 + 2);
}

// The reader has to check the whole image before it stores anything. Each damaged copy must give 1
// and leave the slots as they were.
TEST_F(AnimationImage, ADamagedSetupImageChangesNothing) {
    Three();
    std::vector<uint8_t> good;
    Build_Animation_Image(good, -1);
    Reset_Animations();
    // A marker: 7 points occur nowhere in the image, so a slot 0 overwritten before the refusal is
    // noticed. Slot 1 stays empty for the same reason.
    Fill(0, 1, 7);
    auto damaged = [&](const char* what, std::vector<uint8_t> img) {
        EXPECT_EQ(Read_Animation_Image(img.data(), img.size()), 1) << what;
        EXPECT_EQ(AnimationSlots[0].frames[0].point_count, 7u) << what;
        EXPECT_EQ(AnimationSlots[1].frame_count, 0u) << what;
    };
    damaged("cut in the points", std::vector<uint8_t>(good.begin(), good.end() - 1));
    damaged("cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 10));
    // Takes the image by value, so each case damages a fresh copy and the good one stays intact.
    auto set16 = [](std::vector<uint8_t> b, size_t at, uint32_t v) {
        b[at] = static_cast<uint8_t>(v);
        b[at + 1] = static_cast<uint8_t>(v >> 8);
        return b;
    };
    damaged("65 animations", set16(good, 16, 65));
    // Changes the low word of the animation table's offset from 896 to 65520, while the image ends
    // at 1013.
    damaged("a table beyond the end", set16(good, 12, 0xFFF0));
    damaged("33 frames", set16(good, 896 + 2, 33));
    // Bytes 10 to 13 of an animation entry are its frame-table offset; the low word is patched
    // here.
    damaged("a frame table beyond the end", set16(good, 896 + 10, 0xFFFF));
    // 896 + 42 is the first frame entry, whose count comes first. 9000 points of 6 bytes would
    // need 54000 bytes.
    damaged("a point count beyond the end", set16(good, 896 + 42, 9000));
    damaged("another magic", set16(good, 0, 0));
    // An empty vector may hand over a null pointer, so the length has to be checked before the
    // first read.
    damaged("empty", {});
}

// The image of ID position 0 is 80 bytes: header 18, entry 14, two frame entries 12, and two
// frames of 18 bytes each.
TEST_F(AnimationImage, TheFirstFrameOfAnSdImage) {
    Three();
    std::vector<uint8_t> img;
    Build_Animation_Image(img, 0);
    std::vector<NetPoint> pts;
    ASSERT_TRUE(First_Image_Frame(img.data(), img.size(), pts));
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1].x, 0x2230);
    EXPECT_EQ(pts[1].green, 20 * 256);
    // Leaves 62 bytes, exactly the end of the first frame at 44 + 18. One byte less, in the next
    // check, cuts its last point.
    EXPECT_TRUE(First_Image_Frame(img.data(), img.size() - 18, pts)) << "the second frame is not needed";
    EXPECT_FALSE(First_Image_Frame(img.data(), img.size() - 19, pts));
    // 20 bytes hold the header but break off inside the animation entry.
    EXPECT_FALSE(First_Image_Frame(img.data(), 20, pts));
    // Byte 28 is the low byte of the animation entry's frame-table offset at 18 + 10, so 32 turns
    // into 255, beyond the 80 bytes.
    img[28] = 0xFF; // the frame entry's offset far outside
    EXPECT_FALSE(First_Image_Frame(img.data(), img.size(), pts));
}

// The text holds the 6-byte coding whatever the size of the frame. Point (16, 32) becomes 1 and 2
// after the low nibble is dropped, hence 0x01,0x02,0x00 before its colours.
TEST_F(AnimationImage, CSourceOfAFrame) {
    AnimationFrame f;
    f.point_count = 3;
    f.points = {Pt(0, 0, 1, 2, 3), Pt(16, 32, 4, 5, 6), Pt(0xFFFF, 0xFFFF, 7, 8, 9)};
    EXPECT_EQ(Frame_C_Source(f),
              "const unsigned char Laser_Frame[18] = {\r\n"
              "0x00,0x00,0x00,0x01,0x02,0x03,0x01,0x02,0x00,0x04,0x05,0x06,0xFF,0xFF,0xFF,0x07,0x08,0x09};\r\n");

    f.point_count = 33;
    f.points.assign(33, Pt(0, 0, 0xAB, 0xAB, 0xAB));
    const std::string text = Frame_C_Source(f);
    EXPECT_EQ(text.substr(0, 41), "const unsigned char Laser_Frame[198] = {\r");
    std::vector<size_t> breaks;
    size_t bytes = 0;
    // Starts at 40, the line break right after the opening brace, and notes how many bytes were
    // written before each break. With 32 bytes to a line, 198 bytes fill six lines and leave 6 for
    // a seventh.
    for (size_t i = 40; i < text.size(); ++i) {
        if (text.compare(i, 2, "0x") == 0) ++bytes;
        if (text.compare(i, 2, "\r\n") == 0) breaks.push_back(bytes);
    }
    EXPECT_EQ(breaks, (std::vector<size_t>{0, 32, 64, 96, 128, 160, 192, 198}));
    EXPECT_NE(text.find("0x00,\r\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("0xAB};\r\n")) << "no comma after the last byte";

    f.point_count = 6000;
    // 5,333 points of 6 bytes make 31,998, the size expected in the declaration; the remaining
    // points are left out.
    f.points.assign(6000, NetPoint{});
    EXPECT_TRUE(Frame_C_Source(f).starts_with("const unsigned char Laser_Frame[31998] = {")) << "5,333 points at most";
    EXPECT_EQ(Sd_Card_File_Name(0), "000");
    EXPECT_EQ(Sd_Card_File_Name(11), "011");
}

// Writing into a sectored emulated interface.
class AnimationFlash : public AnimationImage {
protected:
    static constexpr int32_t kSlot = 0;
    void TearDown() override {
        // The slot loses its handle before the link stops, and the animations are reset last. The
        // link may be null, as a test can end it itself.
        HandleTable[kSlot] = kNoDevice;
        Rebuild_Slot_Handles();
        if (link_) link_->Stop();
        AnimationImage::TearDown();
    }
    void Start(uint8_t layout, uint16_t state = 1) {
        Set_Protocol_Constants(Default_Protocol_Constants());
        emu::EmulatorConfig c;
        c.flash_layout = layout;
        c.long_info_reply = layout == 2;
        c.operating_state = state;
        link_ = std::make_unique<emu::EmulatedLink>(c, kSlot);
        ASSERT_TRUE(link_->Start());
        // The device information is read before the slot gets its handle, and the data set after
        // it, so that the record is filled when a test begins.
        ASSERT_EQ(link_->Run([] { return Read_Device_Info(kSlot, 0); }), 0);
        link_->record().link_ok = 1;
        HandleTable[kSlot] = 1;
        Rebuild_Slot_Handles();
        link_->Run([this] { return Read_Data_Set(kSlot, link_->record().NVMY_Data.data()); });
        // Forgets the requests made while connecting, so that the tests see just those of their
        // own write.
        link_->device().ClearRequests();
    }
    std::vector<uint8_t> Flash() {
        std::vector<uint8_t> bytes(kAnimationFlashArea);
        EXPECT_TRUE(link_->device().ReadMemory(kAnimationFlashAddress, bytes.data(), bytes.size()));
        return bytes;
    }
    int Write(const std::vector<uint8_t>& img) {
        return link_->Run([&] { return Write_Animations_To_Device(kSlot, img.data(), img.size()); });
    }
    std::unique_ptr<emu::EmulatedLink> link_;
};

// Runs once per operating state, because the write sends control records in state 2 and none in
// state 1.
TEST_F(AnimationFlash, TheImageLiesBetweenTheTwoDataSetCopies) {
    for (uint16_t state : {1, 2}) {
        SCOPED_TRACE(state);
        Start(2, state);
        NetDevice& d = link_->record();
        // At least one of the two low status bits must be set; a write is refused without them, as
        // the next test shows with 0x10.
        ASSERT_NE(d.data_set_status & 3, 0);
        const auto dataSet = d.NVMY_Data;
        Three();
        std::vector<uint8_t> img;
        Build_Animation_Image(img, -1);
        // An arbitrary mode set beforehand, to show that the write puts back what it found.
        d.connection_mode = 3;
        EXPECT_EQ(Write(img), 0);
        EXPECT_EQ(d.connection_mode, 3) << "restored";
        const std::vector<uint8_t> flash = Flash();
        EXPECT_TRUE(std::equal(dataSet.begin(), dataSet.end(), flash.begin()));
        EXPECT_TRUE(std::equal(dataSet.begin(), dataSet.end(), flash.begin() + 0x5F800));
        EXPECT_TRUE(std::equal(img.begin(), img.end(), flash.begin() + 2048));
        // Counts bytes that are not 0xFF between the image's end and the second data set copy at
        // 0x5F800; a stray write there would show.
        size_t other = 0;
        for (size_t i = 2048 + img.size(); i < 0x5F800; ++i) other += flash[i] != 0xFF;
        EXPECT_EQ(other, 0u);
        EXPECT_EQ(Check_Data_Set(flash.data()), 0);
        const auto records = link_->device().ControlRecords();
        if (state == 1) {
            EXPECT_TRUE(records.empty());
        } else {
            ASSERT_EQ(records.size(), 2u);
            EXPECT_EQ(records[0].set_values[3], 1);
            EXPECT_EQ(records[1].set_values[3], 0xFFFF);
            ControlRecord only;
            only.set_values[3] = 1;
            EXPECT_EQ(records[0], only) << "every other field 0";
        }
        EXPECT_TRUE(link_->device().FlashLocked());
        link_->Stop();
        // Destroyed here because the assignment in Start builds the new link before it would
        // release the old one, and both would use the same slot.
        link_.reset();
    }
}

// Each case breaks one condition and leaves the others good. The refusal has to come before any
// flash request or control record goes out.
TEST_F(AnimationFlash, RefusedWritesTouchNothing) {
    Start(2);
    NetDevice& d = link_->record();
    Three();
    std::vector<uint8_t> img;
    Build_Animation_Image(img, -1);
    const std::vector<uint8_t> before = Flash();
    struct Case {
        const char* what;
        uint8_t layout;
        uint16_t status;
        size_t length;
    };
    const Case cases[] = {{"no valid data set", 2, 0x10, img.size()},
                          {"the paged flash", 1, 0x1F, img.size()},
                          {"too large", 2, 0x1F, kAnimationFlashImageRoom + 1}};
    for (const Case& c : cases) {
        d.flash_layout = c.layout;
        d.data_set_status = c.status;
        std::vector<uint8_t> bytes = img;
        // Keeps the real image and pads with 0x55 in the case that needs one byte more than there
        // is room for.
        bytes.resize(c.length, 0x55);
        EXPECT_FALSE(Animation_Write_Refusal(kSlot, c.length).empty()) << c.what;
        EXPECT_EQ(Write(bytes), 1) << c.what;
        EXPECT_TRUE(link_->device().FlashRequests().empty()) << c.what;
        EXPECT_TRUE(link_->device().ControlRecords().empty()) << c.what;
    }
    EXPECT_EQ(Flash(), before);
    d.flash_layout = 2;
    d.data_set_status = 0x1F;
    // The other side of the limit: an image that fills the room exactly is accepted.
    EXPECT_TRUE(Animation_Write_Refusal(kSlot, kAnimationFlashImageRoom).empty());
}

} // namespace
