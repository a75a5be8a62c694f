// The palette view, the colour selection and its display, the favourite swatches, and the
// paint, pipette and text tools on the canvas.
#include "editor/canvas/tests/CanvasTestSupport.h"

#include "editor/canvas/PointSelection.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Winkelfunktionen.h"
#include "editor/library/ColourTables.h"
#include "editor/options/formOptionen.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Input.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

namespace {

class ColourTools : public canvastest::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        FrmHaupt& h = frmHaupt;
        h.Standard_QDL_Palette_erstellen();
        // 20 pixels per palette unit, so one cell's fill, frame and cross can be told apart.
        h.picPalette.Move(0, 0, 23 * 20 * 15, 23 * 20 * 15);
        h.picPalette.SetAutoRedraw(true);
        for (int i = 0; i <= 2; ++i) h.OptFarbAchse(i).SetValue(i == 0);
        RasterFarbeLaeuft = false;
        h.PaletteKlickFertig = false;
    }
    void TearDown() override {
        RasterFarbeLaeuft = false;
        frmZeichensatz.TextWirdErstellt = false;
        Merkerlaufschrift = false;
        CanvasTest::TearDown();
    }
    static void Achse(int a) {
        for (int i = 0; i <= 2; ++i) frmHaupt.OptFarbAchse(i).SetValue(i == a);
    }
    static int32_t PalettenPixel(double x, double y) { return frmHaupt.picPalette.Point(x, y); }
    static int32_t Standard(int r, int g, int b) { return gfx::RGB(r * 17, g * 17, b * 17); }
    static std::string Anzeige(const std::string& zahl) { return MessageTable(Sprache, 639) + " = " + zahl; }
    static std::string DateiText() {
        std::ifstream f(IniDatei, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
};

TEST_F(ColourTools, APaletteClickSelectsTheCellUnderThePointer) {
    FrmHaupt& h = frmHaupt;
    struct Fall {
        int achse, schicht;
        double x, y;
        double farbe;
    };
    for (const Fall& f : {Fall{1, 15, 10.2, 7.9, 757}, Fall{0, 0, -0.5, 16.4, 15}, Fall{2, 9, 2.5, 2.5, 9}}) {
        SCOPED_TRACE(f.farbe);
        Achse(f.achse);
        h.scrFarbe3.SetValue(f.schicht);
        h.FarbeSelektieren(-1, f.x, f.y);
        EXPECT_EQ(h.Farbe, f.farbe);
        EXPECT_EQ(h.txtFarbNr(1).Text(), Anzeige(vb::CStr(f.farbe)));
        const long n = static_cast<long>(f.farbe);
        const int32_t hinten = gfx::RGB(vb::CInt(Farbtabelle(n, 0)), vb::CInt(Farbtabelle(n, 1)), vb::CInt(Farbtabelle(n, 2)));
        EXPECT_EQ(h.txtFarbNr(1).BackColor(), hinten);
        EXPECT_EQ(h.txtFarbNr(1).ForeColor(), 0xFFFFFF - hinten);
    }
    // A number only selects: the palette keeps its picture.
    const int32_t vorher = PalettenPixel(5.5, 5.5);
    h.FarbeSelektieren(4095);
    EXPECT_EQ(h.Farbe, 4095);
    EXPECT_EQ(h.txtFarbNr(1).Text(), Anzeige("4095"));
    EXPECT_EQ(PalettenPixel(5.5, 5.5), vorher);

    // While the raster colouring runs the display stays (axis 2, slice 9: cell (7, 4)).
    RasterFarbeLaeuft = true;
    h.FarbeSelektieren(-1, 10.2, 7.9);
    EXPECT_EQ(h.Farbe, 256 * 7 + 16 * 4 + 9);
    EXPECT_EQ(h.txtFarbNr(1).Text(), Anzeige("4095"));
}

TEST_F(ColourTools, MarkingANumberMovesTheSliderAndMarksItsCell) {
    FrmHaupt& h = frmHaupt;
    Achse(1);
    h.scrFarbe3.SetValue(0);
    h.FarbNummerMarkieren(1234.0);  // r 4, g 13, b 2
    EXPECT_EQ(h.scrFarbe3.Value(), 13);
    EXPECT_EQ(h.Farbe, 1234);
    EXPECT_EQ(h.txtFarbNr(1).Text(), Anzeige("1234"));
    // Column 2, row 4 of slice 13: fill, dark grey frame, complementary cross.
    const double d = 13 / 3.0, u = 2 + d, v = 4 + d;
    const int32_t fuellung = Standard(4, 13, 2);
    EXPECT_EQ(PalettenPixel(u + 0.2, v + 0.5), fuellung);
    EXPECT_EQ(PalettenPixel(u + 0.5, v + 0.5), 0xFFFFFF - fuellung);
    EXPECT_EQ(PalettenPixel(u + 0.25, v + 0.25), 0xFFFFFF - fuellung);
    EXPECT_EQ(PalettenPixel(u + 0.75, v + 0.25), 0xFFFFFF - fuellung);
    EXPECT_EQ(PalettenPixel(u, v + 0.5), 0x464646);
    // An unmarked neighbour has no cross.
    EXPECT_EQ(PalettenPixel(u + 1.5, v + 0.5), Standard(4, 13, 3));

    // A second number on the same slice: no redraw between, both markers stay.
    h.FarbNummerMarkieren(4 * 256 + 13 * 16 + 9);
    EXPECT_EQ(PalettenPixel(u + 0.5, v + 0.5), 0xFFFFFF - fuellung);
    EXPECT_EQ(PalettenPixel(9 + d + 0.5, v + 0.5), 0xFFFFFF - Standard(4, 13, 9));

    // Moving the slider redraws without a marker.
    h.scrFarbe3.SetValue(12);
    h.scrFarbe3.SetValue(13);
    EXPECT_EQ(PalettenPixel(u + 0.5, v + 0.5), fuellung);

    // -1: slice 0, cell (0, 0), colour 0.
    h.FarbNummerMarkieren(-1.0);
    EXPECT_EQ(h.scrFarbe3.Value(), 0);
    EXPECT_EQ(h.Farbe, 0);
    EXPECT_EQ(PalettenPixel(0.5, 0.5), 0xFFFFFF);

    // The empty text does nothing; a swatch's text is a number.
    h.FarbNummerMarkieren(std::string());
    EXPECT_EQ(h.Farbe, 0);
    h.FarbNummerMarkieren(std::string("1234"));
    EXPECT_EQ(h.Farbe, 1234);
    EXPECT_EQ(h.scrFarbe3.Value(), 13);

    // Beyond the cube: selected and shown, the slider stays, no error box.
    h.FarbNummerMarkieren(4200.0);
    EXPECT_EQ(h.Farbe, 4200);
    EXPECT_EQ(h.scrFarbe3.Value(), 13);
    EXPECT_EQ(h.txtFarbNr(1).Text(), Anzeige("4200"));
}

TEST_F(ColourTools, AReleaseDuringThePressDropsTheTokenOnlyAfterTheColourIsSelected) {
    FrmHaupt& h = frmHaupt;
    h.Pic_Lieblingsfarbe(21).SetTag("0");
    h.Farbe = 5;
    Achse(1);
    h.scrFarbe3.SetValue(15);
    double beimAbwurf = -1;
    h.Pic_Lieblingsfarbe.DragDrop = [&](int i, rt::Control& q, float x, float y) {
        beimAbwurf = h.Farbe;
        h.Pic_Lieblingsfarbe_DragDrop(i, q, x, y);
    };
    // The release comes in the press's first event loop, over swatch 21.
    harness.AtDoEvents(1, [&] {
        rt::input::MouseMove(h.Pic_Lieblingsfarbe(21), 0, 1, 1);
        h.picPalette_MouseUp(1, 0, 10.2f, 7.9f);
    });
    h.picPalette_MouseDown(1, 0, 10.2f, 7.9f);
    EXPECT_EQ(beimAbwurf, 757);
    EXPECT_EQ(h.Pic_Lieblingsfarbe(21).Tag(), "757");
    EXPECT_FALSE(h.PaletteKlickFertig);
    EXPECT_FALSE(h.PaletteLoslassenWartet);
}

TEST_F(ColourTools, ThePaletteViewIsMirroredAndStacked) {
    FrmHaupt& h = frmHaupt;
    // Axis 2 slice 15: the front slice at offset 5; the right edge is column 0 (red 0).
    h.Palette_Darstellen(2, 15);
    EXPECT_EQ(PalettenPixel(0 + 5 + 0.5, 15 + 5 + 0.5), Standard(0, 15, 15));
    EXPECT_EQ(PalettenPixel(15 + 5 + 0.5, 0 + 5 + 0.5), Standard(15, 0, 15));
    EXPECT_LT(h.picPalette.ToPixelX(15 + 5 + 0.5), h.picPalette.ToPixelX(0 + 5 + 0.5));
    // Slice 14 peeks out above the front slice.
    EXPECT_EQ(PalettenPixel(0.5 + 14 / 3.0, 14 / 3.0 + 0.1), Standard(0, 0, 14));
    // Axis 0 slice 0: the top right cell is black.
    h.Palette_Darstellen(0, 0);
    EXPECT_EQ(PalettenPixel(0.5, 0.5), 0);
    EXPECT_GT(h.picPalette.ToPixelX(0.5), h.picPalette.ToPixelX(15.5));
    // No axis checked: the click handler draws nothing.
    h.picPalette.Cls();
    for (int i = 0; i <= 2; ++i) h.OptFarbAchse(i).SetValue(false);
    int index = 7;
    h.OptFarbAchse_Click(index);
    EXPECT_EQ(index, 7);
    EXPECT_NE(PalettenPixel(0.5, 0.5), 0);
}

// The view as every cell drawn in turn, back slice first, each with its fill and frame: the
// picture the view must show pixel for pixel, however it gets there. Cell `ohne` (slice,
// column, row as 256 s + 16 u + v) is not drawn; `bis` (>= 0) stops before that cell.
static gfx::Image VolleAnsicht(int achse, int hell, bool sichtbar, long ohne = -1, long bis = -1) {
    FrmHaupt& h = frmHaupt;
    h.picPalette.Scale(22, -1, -1, 22);
    h.picPalette.Cls();
    h.picPalette.SetBackColor(
        INI_Schreiben_Lesen::IniGetLong("Skinn", "Skinn.FensterHintergrund.RGBWert", gfx::RGB(80, 80, 80)));
    for (long s = 0; s <= hell; ++s)
        for (long u = 0; u <= 15; ++u)
            for (long v = 0; v <= 15; ++v) {
                const long zelle = 256 * s + 16 * u + v;
                if (zelle == bis) return sichtbar ? h.picPalette.ScreenImage() : h.picPalette.Image();
                if (zelle == ohne) continue;
                const long nr = achse == 0 ? 256 * s + 16 * u + v : achse == 1 ? 256 * v + 16 * s + u : 256 * u + 16 * v + s;
                const int32_t farbe = gfx::RGB(vb::CInt(Farbtabelle(nr, 0)), vb::CInt(Farbtabelle(nr, 1)),
                                               vb::CInt(Farbtabelle(nr, 2)));
                const double d = s / 3.0;
                h.picPalette.Line(u + d, v + d, u + 1 + d, v + 1 + d, farbe, gfx::Box::BF);
                h.picPalette.Line(u + d, v + d, u + 1 + d, v + 1 + d, gfx::RGB(70, 70, 70), gfx::Box::B);
            }
    return sichtbar ? h.picPalette.ScreenImage() : h.picPalette.Image();
}

static long AndereBildpunkte(const gfx::Image& a, const gfx::Image& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return -1;
    long n = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) n += a.At(x, y) != b.At(x, y);
    return n;
}

TEST_F(ColourTools, ThePaletteViewShowsEveryCellAsDrawnOneByOne) {
    FrmHaupt& h = frmHaupt;
    // A table of mixed colours, so that any cell drawn wrongly or left out where it shows
    // changes pixels.
    unsigned zufall = 12345;
    for (long nr = 0; nr <= kFarbtabelleObergrenze; ++nr)
        for (long c = 0; c <= 2; ++c) {
            zufall = zufall * 1103515245u + 12345u;
            Farbtabelle(nr, c) = (zufall >> 16) % 256;
        }
    struct Fall {
        int achse, hell;
        int breite, hoehe; // twips
        bool autoRedraw;
        int stift, mode, stil;
    };
    std::vector<Fall> faelle = {
        {0, 15, 23 * 20 * 15, 23 * 20 * 15, true, 1, gfx::vbCopyPen, 0},
        {1, 15, 23 * 20 * 15, 23 * 20 * 15, true, 3, gfx::vbCopyPen, 0},
        {0, 15, 2000, 2000, true, 4, gfx::vbCopyPen, gfx::vbInsideSolid},
        {0, 15, 1260, 1260, true, 1, gfx::vbXorPen, 0}, // combining pens show what lies beneath
        {2, 15, 1260, 1260, false, 1, gfx::vbCopyPen, gfx::vbDot},
        {1, 15, 2535, 2535, true, 1, gfx::vbCopyPen, 0},
    };
    // Every number of slices at the window's own size (cells of 3 to 4 pixels, where the third
    // of a cell between slices rounds to one pixel or two) and at two uneven ones.
    for (int hell = 0; hell <= 15; ++hell) {
        faelle.push_back({hell % 3, hell, 1260, 1260, true, 1, gfx::vbCopyPen, 0});
        faelle.push_back({(hell + 1) % 3, hell, 1000, 1700, hell % 2 == 0, 1, gfx::vbCopyPen, 0});
        faelle.push_back({(hell + 2) % 3, hell, 1337, 1211, true, 1, gfx::vbCopyPen, 0});
    }
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "axis " << f.achse << " slice " << f.hell << " size " << f.breite << "x"
                                        << f.hoehe << " pen " << f.stift << "/" << f.mode << "/" << f.stil);
        h.picPalette.Move(0, 0, f.breite, f.hoehe);
        h.picPalette.SetAutoRedraw(f.autoRedraw);
        h.picPalette.SetDrawWidth(f.stift);
        h.picPalette.SetDrawMode(f.mode);
        h.picPalette.SetDrawStyle(f.stil);
        const gfx::Image soll = VolleAnsicht(f.achse, f.hell, !f.autoRedraw);
        h.picPalette.Cls();
        h.Palette_Darstellen(static_cast<uint8_t>(f.achse), static_cast<uint8_t>(f.hell));
        const gfx::Image ist = f.autoRedraw ? h.picPalette.Image() : h.picPalette.ScreenImage();
        EXPECT_EQ(AndereBildpunkte(ist, soll), 0);
    }
    h.picPalette.SetDrawWidth(1);
    h.picPalette.SetDrawMode(gfx::vbCopyPen);
    h.picPalette.SetDrawStyle(0);
}

TEST_F(ColourTools, ARedrawOfTheSameCellsOnAnUntouchedPictureDrawsNothingNew) {
    FrmHaupt& h = frmHaupt;
    h.picPalette.Move(0, 0, 1260, 1260);
    h.picPalette.SetAutoRedraw(true);
    auto zeichnet = [&](int achse, int hell) {
        h.picPalette.SetDrawLog(true);
        h.Palette_Darstellen(static_cast<uint8_t>(achse), static_cast<uint8_t>(hell));
        const bool gezeichnet = !h.picPalette.DrawLog().empty();
        h.picPalette.SetDrawLog(false);
        return gezeichnet;
    };
    // The view drawn in full (on the same picture, which counts as drawing on it).
    auto volleAnsicht = [&](int achse, int hell) { return VolleAnsicht(achse, hell, false); };
    EXPECT_TRUE(zeichnet(0, 15));
    EXPECT_FALSE(zeichnet(0, 15));
    EXPECT_FALSE(zeichnet(0, 15));
    gfx::Image ist = h.picPalette.Image();
    EXPECT_EQ(AndereBildpunkte(ist, volleAnsicht(0, 15)), 0);
    // Anything that changes the view's outcome or its pixels draws it again, whole.
    struct Aenderung {
        const char* was;
        std::function<void()> tun;
        int achse = 0, hell = 15;
    };
    const Aenderung aenderungen[] = {
        {"a mark on the picture", [&] { h.picPalette.PSet(3.5, 3.5, gfx::vbRed); }},
        {"a cell's colour", [&] { Farbtabelle(17, 1) = 3; }},
        {"another axis", [] {}, 1},
        {"fewer slices", [] {}, 1, 7},
        {"a wider pen", [&] { h.picPalette.SetDrawWidth(2); }, 1, 7},
        {"another size", [&] { h.picPalette.Move(0, 0, 1500, 1400); }, 1, 7},
        {"a Cls", [&] { h.picPalette.Cls(); }, 1, 7},
    };
    for (const Aenderung& a : aenderungen) {
        SCOPED_TRACE(a.was);
        h.Palette_Darstellen(0, 15);
        a.tun();
        EXPECT_TRUE(zeichnet(a.achse, a.hell));
        EXPECT_FALSE(zeichnet(a.achse, a.hell));
        ist = h.picPalette.Image();
        EXPECT_EQ(AndereBildpunkte(ist, volleAnsicht(a.achse, a.hell)), 0);
    }
    h.picPalette.SetDrawWidth(1);
    // A table with a bad value is drawn cell by cell every time (each bad cell reports).
    Farbtabelle(5, 0) = 1e6;
    rt::Dialogs::respond(rt::vbRetry, "");
    EXPECT_TRUE(zeichnet(0, 0));
    rt::Dialogs::respond(rt::vbRetry, "");
    EXPECT_TRUE(zeichnet(0, 0));
}

TEST_F(ColourTools, APaletteViewBoxShowsThePictureDrawnSoFar) {
    FrmHaupt& h = frmHaupt;
    h.picPalette.Move(0, 0, 1260, 1260);
    // Slice 6, column 5, row 7 on the red axis: a cell the next slice covers; its red is
    // beyond an integer, so its colour raises error 6 and the box appears.
    const long zelle = 256 * 6 + 16 * 5 + 7;
    Farbtabelle(zelle, 0) = 1e6;
    const gfx::Image bisDahin = VolleAnsicht(0, 15, false, -1, zelle);
    const gfx::Image ganz = VolleAnsicht(0, 15, false, zelle);

    struct Zuschauer : rt::MessageBoxOnlyProvider {
        std::vector<gfx::Image> bilder;
        int MsgBox(const rt::MsgBoxRequest&) override {
            bilder.push_back(frmHaupt.picPalette.Image());
            return rt::vbRetry;
        }
    } zuschauer;
    rt::DialogProvider* vorher = rt::Dialogs::Provider();
    rt::Dialogs::SetProvider(&zuschauer);
    h.picPalette.Cls();
    h.Palette_Darstellen(0, 15);
    rt::Dialogs::SetProvider(vorher);
    ASSERT_EQ(zuschauer.bilder.size(), 1u);
    EXPECT_EQ(AndereBildpunkte(zuschauer.bilder[0], bisDahin), 0);
    EXPECT_EQ(AndereBildpunkte(h.picPalette.Image(), ganz), 0);
}

TEST_F(ColourTools, FavouritesTakeDropsAndComeBackFromTheSettingsFile) {
    FrmHaupt& h = frmHaupt;
    h.Farbe = 1792;
    h.Pic_Lieblingsfarbe_DragDrop(21, h.picSelect, 0, 0);
    EXPECT_EQ(h.Pic_Lieblingsfarbe(21).Tag(), "1792");
    EXPECT_EQ(h.Pic_Lieblingsfarbe(21).BackColor(), gfx::RGB(119, 0, 0));
    const std::string datei = DateiText();
    EXPECT_NE(datei.find("frmhaupt.Pic_Lieblingsfarbe(21).tag=17920000"), std::string::npos) << datei;
    for (int i = 0; i <= 23; ++i)
        EXPECT_NE(datei.find("frmhaupt.Pic_Lieblingsfarbe(" + std::to_string(i) + ").tag="), std::string::npos) << i;

    // A redraw reloads every swatch from the file.
    INI_Schreiben_Lesen::IniWriteSingle("Allgemein", "frmhaupt.Pic_Lieblingsfarbe(3).tag", 3840);
    h.Pic_Lieblingsfarbe(21).SetTag("0");
    h.Palette_Darstellen(0, 15);
    EXPECT_EQ(h.Pic_Lieblingsfarbe(21).Tag(), "1792");
    EXPECT_EQ(h.Pic_Lieblingsfarbe(3).Tag(), "3840");
    EXPECT_EQ(h.Pic_Lieblingsfarbe(3).BackColor(), gfx::RGB(255, 0, 0));

    // A stored number beyond the table: the redraw's box (Retry goes on); the swatch takes the
    // number and keeps its colour.
    INI_Schreiben_Lesen::IniWriteSingle("Allgemein", "frmhaupt.Pic_Lieblingsfarbe(5).tag", 5000);
    h.Pic_Lieblingsfarbe(5).SetBackColor(gfx::RGB(1, 2, 3));
    rt::Dialogs::respond(rt::vbRetry, " in frmHaupt, Palette Darstellen");
    h.Palette_Darstellen(0, 15);
    EXPECT_EQ(h.Pic_Lieblingsfarbe(5).Tag(), "5000");
    EXPECT_EQ(h.Pic_Lieblingsfarbe(5).BackColor(), gfx::RGB(1, 2, 3));
    EXPECT_EQ(h.Pic_Lieblingsfarbe(21).Tag(), "1792");

    // A click selects the swatch's colour and moves the slider to it.
    h.Pic_Lieblingsfarbe_Click(3);
    EXPECT_EQ(h.Farbe, 3840);
    EXPECT_EQ(h.scrFarbe3.Value(), 15);
    // A tag that is no number leaves the selection.
    h.Pic_Lieblingsfarbe(4).SetTag("");
    h.Pic_Lieblingsfarbe_Click(4);
    EXPECT_EQ(h.Farbe, 3840);
}

TEST_F(ColourTools, ThePipetteTakesTheBrightestPointUnderThePointer) {
    FrmHaupt& h = frmHaupt;
    auto& p = Figures(1).Frames(0).Punkte;
    p.ReDim(0, 3);
    p(0) = LaserPoint{-30000, 10000, 0, 0};
    Tracks(EditorSpur).Figur = 1;
    Tracks(EditorSpur).Frame = 0;
    h.optPipette.SetValue(true);
    struct Fall {
        int32_t erste, zweite;
        double erwartet;
    };
    // 2039 is brighter than red; red and green have equal sums: the lower index wins.
    for (const Fall& f : {Fall{3840, 2039, 2039}, Fall{3840, 240, 3840}, Fall{240, 3840, 240}}) {
        SCOPED_TRACE(f.erwartet);
        p(1) = LaserPoint{1000, 1000, f.erste, 0};
        p(2) = LaserPoint{1100, 1000, f.zweite, 0};
        p(3) = LaserPoint{20000, 20000, 4095, 0};
        h.Farbe = 1;
        h.picFigur_MouseDown(1, 0, 1050, 1000);
        h.picFigur_MouseUp(1, 0, 1050, 1000);
        EXPECT_EQ(h.Farbe, f.erwartet);
        EXPECT_EQ(MarkiertePunkte(0), 0);
    }
    // Nothing under the pointer: unchanged.
    h.Farbe = 77;
    h.picFigur_MouseDown(1, 0, -10000, -10000);
    EXPECT_EQ(h.Farbe, 77);
}

TEST_F(ColourTools, PaintGivesTheSelectedColourLeftToLitPointsRightToAll) {
    FrmHaupt& h = frmHaupt;
    FixturFrame();  // point 3 at (20000, 20000) is blanked
    // The right button's path-end check would ask about the last point.
    formOptionen.checkPruefeFigurenPfadEnde.SetValue(rt::vbUnchecked);
    auto& p = Figures(1).Frames(0).Punkte;
    h.opt_Farbe.SetValue(true);
    h.Farbe = 3840;
    h.picFigur_MouseDown(1, 0, 20000, 20000);
    h.picFigur_MouseUp(1, 0, 20000, 20000);
    EXPECT_EQ(p(3).Farbe, 0);
    EXPECT_FALSE(h.AlsoBlank);
    h.picFigur_MouseDown(1, 0, 0, 20000);
    h.picFigur_MouseUp(1, 0, 0, 20000);
    EXPECT_EQ(p(2).Farbe, 3840);
    h.picFigur_MouseDown(2, 0, 20000, 20000);
    h.picFigur_MouseUp(2, 0, 20000, 20000);
    EXPECT_EQ(p(3).Farbe, 3840);
    EXPECT_TRUE(h.AlsoBlank);
    EXPECT_FALSE(h.FarbeAuto);
    EXPECT_EQ(MarkiertePunkte(0), 0);
    // Colour 0 with the right button blanks.
    h.Farbe = 0;
    h.picFigur_MouseDown(2, 0, -20000, 20000);
    h.picFigur_MouseUp(2, 0, -20000, 20000);
    EXPECT_EQ(p(1).Farbe, 0);
    EXPECT_EQ(p(2).Farbe, 3840);
}

TEST_F(ColourTools, TheTextToolWritesTheDraggedFieldAndBuildsTheTextOnce) {
    FrmHaupt& h = frmHaupt;
    FixturFrame();
    h.optText.SetValue(true);
    Merkerlaufschrift = true;
    Figures(1).Params(400) = 100;
    frmZeichensatz.TextWirdErstellt = true;  // records the call, builds nothing
    frmZeichensatz.TextAuftraege.clear();
    const long vorher = Figures(1).Frames(0).Punkte.UBound();
    h.picFigur_MouseDown(1, 0, 1000, -2000);
    h.picFigur_MouseMove(1, 0, -3000, 500);
    rt::Dialogs::respond(rt::Answer::Text("Hallo"));
    h.picFigur_MouseUp(1, 0, -3000, 500);
    EXPECT_EQ(frmZeichensatz.txtFenster(0).Text(), "-3000");
    EXPECT_EQ(frmZeichensatz.txtFenster(1).Text(), "-2000");
    EXPECT_EQ(frmZeichensatz.txtFenster(2).Text(), "1000");
    EXPECT_EQ(frmZeichensatz.txtFenster(3).Text(), "500");
    EXPECT_TRUE(frmZeichensatz.optLaufschrift(0).Value());
    ASSERT_EQ(frmZeichensatz.TextAuftraege.size(), 1u);
    EXPECT_EQ(frmZeichensatz.TextAuftraege[0],
              (FrmZeichensatz::TextAuftrag{"Hallo", "-3000", "500", ""}));
    EXPECT_TRUE(EndpunktcheckFaellig);

    // An empty answer adds nothing.
    frmZeichensatz.TextAuftraege.clear();
    Merkerlaufschrift = false;
    h.picFigur_MouseDown(1, 0, 0, 0);
    rt::Dialogs::respond(rt::Answer::Cancel());
    h.picFigur_MouseUp(1, 0, 0, 0);
    EXPECT_TRUE(frmZeichensatz.TextAuftraege.empty());
    EXPECT_TRUE(frmZeichensatz.optLaufschrift(1).Value());
    EXPECT_EQ(Figures(1).Frames(0).Punkte.UBound(), vorher);
}

} // namespace

namespace {

class ColourGradient : public canvastest::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        frmHaupt.Standard_QDL_Palette_erstellen();
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 0;
        Figures(1).Frames.ReDim(0, 0);
        MarkiertePunkte.ReDim(0, 0);
        MarkiertePunkte(0) = 0;
    }
    static void Frame(int32_t frame, std::vector<LaserPoint> p) {
        auto& punkte = Figures(1).Frames(frame).Punkte;
        punkte.ReDim(0, static_cast<long>(p.size()));
        punkte(0) = LaserPoint{};
        for (std::size_t i = 0; i < p.size(); ++i) punkte(static_cast<long>(i) + 1) = p[i];
    }
    static std::vector<LaserPoint> Punkte(int32_t frame = 0) {
        std::vector<LaserPoint> v;
        const auto& punkte = Figures(1).Frames(frame).Punkte;
        for (long i = 1; i <= punkte.UBound(); ++i) v.push_back(punkte(i));
        return v;
    }
    // The menu command with the typed distance, then the answers to the boxes that follow.
    static void Menue(const std::string& abstand, std::vector<rt::Answer> danach = {}) {
        rt::Dialogs::respond(rt::Answer::Text(abstand));
        for (const rt::Answer& a : danach) rt::Dialogs::respond(a);
        frmHaupt.mnhFarbverlauf_Click();
    }
};

TEST_F(ColourGradient, LongSegmentsGetPointsWithColoursBetweenTheEnds) {
    const LaserPoint rot{0, 0, 3840, 1}, blau{1000, 0, 15, 2};
    struct Fall {
        std::string abstand;
        std::vector<LaserPoint> ergebnis;
    };
    const std::vector<LaserPoint> halbiert{rot, {500, 0, 1799, 4}, {1000, 0, 15, 4}, blau};
    for (const Fall& f : {Fall{"500", halbiert}, Fall{"700", {rot, blau}}, Fall{"400", halbiert}}) {
        SCOPED_TRACE(f.abstand);
        Frame(0, {rot, blau});
        Menue(f.abstand);
        EXPECT_TRUE(Punkte() == f.ergebnis);
    }
    // Distance 0: the error box (OK goes on), nothing inserted.
    Frame(0, {rot, blau});
    Menue("0", {rt::Answer::Button(rt::vbOK)});
    EXPECT_TRUE(Punkte() == (std::vector<LaserPoint>{rot, blau}));
    // Beyond a 16-bit distance on one frame: the error box before anything changes.
    Menue("40000", {rt::Answer::Button(rt::vbOK)});
    EXPECT_TRUE(Punkte() == (std::vector<LaserPoint>{rot, blau}));
    // Cancel in the input box: nothing.
    rt::Dialogs::respond(rt::Answer::Cancel());
    frmHaupt.mnhFarbverlauf_Click();
    EXPECT_TRUE(Punkte() == (std::vector<LaserPoint>{rot, blau}));
}

TEST_F(ColourGradient, WithMarksOnlySegmentsBetweenTwoMarkedPointsAndTheMarksComeBack) {
    const LaserPoint a{0, 0, 3840, 0}, b{1000, 0, 15, 0}, c{2000, 0, 3840, 0};
    Frame(0, {a, b, c});
    MarkiertePunkte.ReDim(0, 2);
    MarkiertePunkte(0) = 2;
    MarkiertePunkte(1) = 1;
    MarkiertePunkte(2) = 2;
    Menue("500");
    const auto p = Punkte();
    ASSERT_EQ(p.size(), 5u);
    EXPECT_TRUE(p[1] == (LaserPoint{500, 0, 1799, 4}));
    EXPECT_TRUE(p[3] == b);
    EXPECT_TRUE(p[4] == c);  // the unmarked segment got nothing
    EXPECT_EQ(MarkiertePunkte(0), 2);
    EXPECT_EQ(MarkiertePunkte(1), 1);
    EXPECT_EQ(MarkiertePunkte(2), 2);
}

TEST_F(ColourGradient, AllFramesOnRequest) {
    const LaserPoint rot{0, 0, 3840, 0}, blau{1000, 0, 15, 0};
    Figures(1).Frames.ReDim(0, 1);
    Frame(0, {rot, blau});
    Frame(1, {rot, blau});
    Menue("500", {rt::Answer::Button(rt::vbYes)});
    EXPECT_EQ(Punkte(0).size(), 4u);
    EXPECT_EQ(Punkte(1).size(), 4u);
    // No: the current frame alone.
    Frame(0, {rot, blau});
    Frame(1, {rot, blau});
    Tracks(EditorSpur).Frame = 1;
    Menue("500", {rt::Answer::Button(rt::vbNo)});
    EXPECT_EQ(Punkte(0).size(), 2u);
    EXPECT_EQ(Punkte(1).size(), 4u);

    // The question in the session's language.
    LoadShippedTexts();
    for (const auto& [sprache, frage] : {std::pair{0, "Farbverlauf in allen Frames einf\xFCgen?"},
                                         std::pair{1, "Insert the colour gradient in all frames?"}}) {
        Sprache = sprache;
        rt::Dialogs::respond(rt::Answer::Text("500"));
        rt::Dialogs::respond(rt::vbNo, frage);
        frmHaupt.mnhFarbverlauf_Click();
    }
}

} // namespace

namespace {

class ColourRing : public canvastest::CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        frmHaupt.Standard_QDL_Palette_erstellen();
        frmHaupt.DateinameFarbpalette = "";
        frmHaupt.picFarbwahl.Move(0, 0, 4500, 4500);
        frmHaupt.scrHelligkeit.SetValue(1000);
    }
    void MitFremdtabelle() {
        std::filesystem::copy_file(editortest::BuiltProgramFolder() + "/" + kFremdFarbtabelleDatei,
                                   ProgramFolder() + "/" + kFremdFarbtabelleDatei);
    }
};

TEST_F(ColourRing, APickTakesThePixelScaledByTheBrightness) {
    FrmHaupt& h = frmHaupt;
    MitFremdtabelle();
    h.PicFarbwahl_Ausmalen(0);
    EXPECT_EQ(Farbtabelle(0, 0), 255);  // the foreign table until the caller restores its own
    h.Farbwahl(1, 0, 61, 1749);
    EXPECT_EQ(h.Farbe, 3840);
    // The slider repeats the pick where it was.
    h.scrHelligkeit.SetValue(500);
    EXPECT_EQ(h.Farbe, 1792);
    h.scrHelligkeit.SetValue(0);
    EXPECT_EQ(h.Farbe, 0);
    h.scrHelligkeit.SetValue(1000);
    // The inner circle shows the window background RGB(80, 80, 80).
    h.Farbwahl(1, 0, 0, 0);
    EXPECT_EQ(h.Farbe, 1092);
    // A right click paints again and loads the user's palette: with none, the standard table.
    h.Farbwahl(2, 0, 0, 0);
    EXPECT_EQ(Farbtabelle(0, 0), 0);
    EXPECT_EQ(Farbtabelle(3840, 0), 255);
    EXPECT_EQ(h.picFarbwahl.Point(61, 1749), gfx::RGB(255, 0, 0));
    // Other buttons do nothing.
    h.Farbwahl(0, 0, 61, 1749);
    h.Farbwahl(4, 0, 61, 1749);
    EXPECT_EQ(h.Farbe, 1092);
}

TEST_F(ColourRing, WithoutTheFileTheRingShowsTheCurrentTablesFirstRows) {
    FrmHaupt& h = frmHaupt;
    h.PicFarbwahl_Ausmalen(0);
    // Sector 15 (blue level 15) lies near the positive x axis, sector 0 (black) near +y.
    const double a = Winkelfunktionen::GradInRad(5.625 * 15 + 2.8);
    EXPECT_EQ(h.picFarbwahl.Point(std::sin(a) * 1750, std::cos(a) * 1750), gfx::RGB(0, 0, 255));
    EXPECT_EQ(h.picFarbwahl.Point(61, 1749), 0);
    EXPECT_EQ(h.picFarbwahl.Point(0, 0), gfx::RGB(80, 80, 80));
}

} // namespace
