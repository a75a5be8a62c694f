// Picture strings: the header and pixel bytes of the picture box's bitmap, drawing a string
// back (exactly, and no more than both hold), and the show-part icon window.
#include "ShowTestSupport.h"

#include "editor/library/frmIcons.h"
#include "editor/options/formOptionen.h"
#include "editor/shows/Bitmap2String.h"
#include "editor/shows/ShowParts.h"
#include "editor/shows/frmShowpartIcon.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/gfx/Image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using PictureStrings = showtest::ShowTest;

constexpr int32_t kRot = gfx::RGB(255, 0, 0);
constexpr int32_t kWeiss = gfx::RGB(255, 255, 255);

// A borderless box of w × h pixels with a white back colour, keeping what is drawn.
rt::PictureBox& Feld(int w, int h) {
    rt::PictureBox& p = frmShowpartIcon.picShowpartIcon;
    p.SetBorderStyle(0);
    p.Move(0, 0, w * 15.0, h * 15.0);
    p.SetAutoRedraw(true);
    p.SetBackColor(kWeiss);
    p.SetScaleMode(gfx::vbPixels);
    return p;
}

std::string Kopf(int32_t hoehe, int32_t breite, int16_t bpp) {
    std::string s(10, '\0');
    std::memcpy(s.data(), &hoehe, 4);
    std::memcpy(s.data() + 4, &breite, 4);
    std::memcpy(s.data() + 8, &bpp, 2);
    return s;
}

// The header, the size, and every pixel's bytes B, G, R, 0 at its place, rows from the top.
TEST_F(PictureStrings, HeaderAndPixelBytesFollowTheLayout) {
    struct Fall {
        int w, h;
        std::size_t laenge;
        std::string anfang;
    };
    const Fall faelle[] = {
        {41, 41, 6734, std::string("\x29\x00\x00\x00\x29\x00\x00\x00\x04\x00", 10)},
        {3, 2, 34, std::string("\x02\x00\x00\x00\x03\x00\x00\x00\x04\x00", 10)},
        {500, 500, 1000010, std::string("\xF4\x01\x00\x00\xF4\x01\x00\x00\x04\x00", 10)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.w);
        rt::PictureBox& p = Feld(f.w, f.h);
        p.Cls();
        p.PSet(1, 0, gfx::RGB(10, 20, 30));
        p.PSet(f.w - 1, f.h - 1, gfx::RGB(200, 100, 50));
        const std::string s = Bitmap2String::Bitmap2String(p);
        ASSERT_EQ(s.size(), f.laenge);
        EXPECT_EQ(s.substr(0, 10), f.anfang);
        EXPECT_EQ(s.substr(10 + 4, 4), std::string("\x1E\x14\x0A\x00", 4)) << "pixel (1, 0)";
        EXPECT_EQ(s.substr(s.size() - 4), std::string("\x32\x64\xC8\x00", 4)) << "the last pixel";
        EXPECT_EQ(s.substr(10, 4), std::string("\xFF\xFF\xFF\x00", 4)) << "the back colour";
    }
}

// A picture drawn, stored, cleared and drawn back is the same picture, pixel for pixel.
TEST_F(PictureStrings, DrawnBackPixelExact) {
    rt::PictureBox& p = Feld(41, 41);
    p.Cls();
    for (int i = 0; i < 41; ++i) p.PSet(i, (i * 7) % 41, gfx::RGB(i * 6, 255 - i * 6, (i * 37) % 256));
    p.Line(3, 3, 20, 30, kRot, gfx::Box::BF);
    const gfx::Image vorher = p.Image();
    std::string s = Bitmap2String::Bitmap2String(p);
    p.SetBackColor(gfx::RGB(0, 0, 255));
    p.Cls();
    ASSERT_FALSE(p.Image() == vorher);
    p.SetBackColor(kWeiss);
    Bitmap2String::String2Bitmap(s, p);
    EXPECT_TRUE(p.Image() == vorher);
    EXPECT_EQ(p.PixelWidth(), 41);
}

// Strings that hold fewer or more bytes than the box: only what both hold is copied, the rest
// of the box shows its back colour; a broken header copies nothing.
TEST_F(PictureStrings, CopiesOnlyWhatStringAndBoxBothHold) {
    struct Fall {
        const char* name;
        std::string bild;
        int rotePixel;  // red pixels from the top left, the rest back colour
    };
    auto rot = [](std::size_t pixel) {
        std::string s;
        for (std::size_t i = 0; i < pixel; ++i) s += std::string("\x00\x00\xFF\x00", 4);
        return s;
    };
    const Fall faelle[] = {
        {"short pixel part", Kopf(41, 41, 4) + rot(25), 25},
        {"header larger than box and string", Kopf(100, 100, 4) + rot(2000), 1681},
        {"header smaller than string", Kopf(2, 3, 4) + rot(40), 6},
        {"negative width", Kopf(41, -41, 4) + rot(40), 0},
        {"no header", std::string("\x29\x00", 2), 0},
        {"empty", std::string(), 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rt::PictureBox& p = Feld(41, 41);
        p.Line(0, 0, 40, 40, gfx::RGB(0, 255, 0), gfx::Box::BF);
        std::string bild = f.bild;
        Bitmap2String::String2Bitmap(bild, p);
        int rote = 0, weisse = 0;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < 41; ++x) {
                const gfx::Pixel px = p.Image().At(x, y);
                if (px == gfx::ToPixel(kRot)) {
                    ++rote;
                    EXPECT_LT(y * 41 + x, f.rotePixel);
                } else if (px == gfx::ToPixel(kWeiss)) {
                    ++weisse;
                }
            }
        EXPECT_EQ(rote, f.rotePixel);
        EXPECT_EQ(rote + weisse, 41 * 41);
    }
}

// ---- the show-part icon window -----------------------------------------------------------------

class ShowpartIcon : public showtest::ShowTest {
protected:
    void SetUp() override {
        showtest::ShowTest::SetUp();
        ResetShowparts();
        Showparts.ReDimPreserve(-1, 1);
        Showparts(1) = LeererShowpart();
        TrackShowparts.ReDim(-1, 47);
        EditorSpur = 0;
        TrackShowparts(0).Nr = 1;
        frmShowpartIcon.Load();
    }
    void TearDown() override {
        ResetShowparts();
        showtest::ShowTest::TearDown();
    }
};

// Its design and captions; "OK" with no picture loaded stores what the area holds, not "".
TEST_F(ShowpartIcon, OkStoresTheAreaEvenWithoutAPicture) {
    EXPECT_EQ(frmShowpartIcon.cmdOkay.Caption(), Text(900));
    EXPECT_EQ(frmShowpartIcon.cmdBildLaden.Caption(), Text(902));
    EXPECT_EQ(frmShowpartIcon.Caption(), Text(901));
    rt::PictureBox& p = frmShowpartIcon.picShowpartIcon;
    EXPECT_EQ(p.PixelWidth(), 41);
    EXPECT_EQ(p.PixelHeight(), 41);
    p.Cls();
    frmShowpartIcon.cmdOkay_Click();
    EXPECT_FALSE(frmShowpartIcon.IsLoaded());
    ASSERT_EQ(Showparts(1).Icon.size(), 6734u);
    EXPECT_EQ(Showparts(1).Icon.substr(0, 10), Kopf(41, 41, 4));
    EXPECT_TRUE(Showparts(0).Icon.empty());
}

// A picture file is drawn over the whole area; a cancelled choice or a file that is no
// picture leaves the area alone.
TEST_F(ShowpartIcon, LoadedPictureFillsTheAreaAndBadChoicesChangeNothing) {
    const std::string bmp = Ordner + "icon.bmp";
    gfx::Image(8, 8, gfx::ToPixel(kRot)).SaveBmp(bmp);
    editortest::WriteFile(Ordner + "kein.bmp", "not a picture");
    rt::PictureBox& p = frmShowpartIcon.picShowpartIcon;
    p.Cls();
    const gfx::Image leer = p.Image();
    for (rt::Answer a : {rt::Answer::Cancel(), rt::Answer::File(Ordner + "kein.bmp")}) {
        rt::Dialogs::respond(a, Text(194));
        frmShowpartIcon.cmdBildLaden_Click();
        EXPECT_TRUE(p.Image() == leer);
    }
    StartPfad(6) = Ordner;
    rt::Dialogs::respond(rt::Answer::File(bmp), Text(194));
    frmShowpartIcon.cmdBildLaden_Click();
    EXPECT_EQ(StartPfad(6), Ordner) << "the start folder is not changed";
    for (int y : {0, 20, 40})
        for (int x : {0, 20, 40}) EXPECT_EQ(p.Image().At(x, y), gfx::ToPixel(kRot)) << x << "," << y;
    frmShowpartIcon.cmdOkay_Click();
    EXPECT_EQ(Showparts(1).Icon.substr(10, 4), std::string("\x00\x00\xFF\x00", 4));
}

} // namespace

namespace {

// Opened modally from the icon window's entry, a click on "OK" stores the icon and closes
// the window, which ends the modal wait.
TEST_F(ShowpartIcon, OkClickedInTheModalWindowStoresAndCloses) {
    frmHaupt.lstDir.SetPath(Ordner);
    bool offen = false;
    std::size_t pixel = 0;
    harness.At(50, [&] {
        offen = frmShowpartIcon.IsShown();
        // The icon window sized the area like its icons.
        const rt::PictureBox& p = frmShowpartIcon.picShowpartIcon;
        pixel = static_cast<std::size_t>(p.PixelWidth() * p.PixelHeight());
        rt::input::Click(frmShowpartIcon.cmdOkay);
    });
    frmIcons.mnuEditShowpartIcon_Click();
    EXPECT_TRUE(offen);
    EXPECT_FALSE(frmShowpartIcon.IsLoaded());
    EXPECT_GT(pixel, 0u);
    EXPECT_EQ(Showparts(TrackShowparts(EditorSpur).Nr).Icon.size(), 10u + 4u * pixel);
}

} // namespace
