// The background picture and the raster colouring: loading and removing the picture, points
// recoloured from it, and rasters of new points laid over the marked rectangle.
#include "EditingTestSupport.h"

#include "editor/canvas/CanvasView.h"
#include "editor/editing/RasterColour.h"
#include "editor/generators/frmRasterSelect.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// Two colours of the picture, as VB colour values (&HBBGGRR), and their colour numbers.
// Neither is a mark's colour (red 255, green 65280).
constexpr int32_t kRot = 0x0000C8, kBlau = 0xC80000;
constexpr int32_t kRotNummer = 11 * 256, kBlauNummer = 11;

struct RasterPunkt {
    int x, y, farbe, status;
    bool operator==(const RasterPunkt&) const = default;
};
RasterPunkt Als(const LaserPoint& p) { return {p.X, p.Y, p.Farbe, p.Status}; }
std::ostream& operator<<(std::ostream& os, const RasterPunkt& p) {
    return os << "(" << p.x << ", " << p.y << ", colour " << p.farbe << ", status " << p.status << ")";
}

class RasterColour : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        for (int n : {67, 194, 740, 814, 905, 906, 907, 1878, 1880}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
        RasterWert = 1;
        RasterFarbeLaeuft = false;
        frmHaupt.Bild = false;
        // Every sampled canvas unit lies well inside one picture column: one unit a pixel or less.
        frmHaupt.picFigur.Scale(-100, 150, 500, -50);
        // The edited figure: one frame without points; the working figure holds one marker.
        Figures(1) = LeereFigur();
        Figures(1).Frames.ReDim(0, 0);
        Figures(1).Frames(0).Punkte.ReDim(0, 0);
        Figures(0) = LeereFigur();
        Figures(0).Frames.ReDim(0, 0);
        Figures(0).Frames(0).Punkte.ReDim(0, 1);
        Figures(0).Frames(0).Punkte(1) = LaserPoint{-7, -7, 9, 1};
    }
    void TearDown() override {
        if (frmRasterSelect.IsLoaded()) frmRasterSelect.Unload();
        EditingTest::TearDown();
    }

    // A picture of `breite` one-pixel columns in the given colours, one after the other, loaded
    // with the load button.
    void BildLaden(int breite, const std::vector<int32_t>& farben) {
        gfx::Image bild(breite, 2);
        for (int x = 0; x < breite; ++x)
            for (int y = 0; y < 2; ++y) bild.Set(x, y, gfx::ToPixel(farben[static_cast<std::size_t>(x) % farben.size()]));
        const std::string pfad = Path("bild.bmp");
        bild.SaveBmp(pfad);
        rt::Dialogs::respond(rt::Answer::File(pfad), "M194");
        frmHaupt.cmdBild_Click();
        ASSERT_TRUE(rt::Dialogs::AllAnswered());
        ASSERT_TRUE(frmHaupt.Bild);
    }

    // Answers every showing of the style chooser: `stil` selected (-1: none), then OK.
    void WahlBeantworten(int stil) {
        harness.AtDoEvents(1, [this, stil] {
            if (frmRasterSelect.IsLoaded() && frmRasterSelect.IsModal() && frmRasterSelect.Visible()) {
                ++wahlGezeigt;
                stilVorher.push_back(-1);
                for (int i = 0; i <= 2; ++i)
                    if (frmRasterSelect.optRasterStyle(i).Value()) stilVorher.back() = i;
                if (stil >= 0) frmRasterSelect.optRasterStyle(stil).SetValue(true);
                rt::input::Click(frmRasterSelect.cmdOK);
            }
            if (!wahlEnde) WahlBeantworten(stil);
        });
    }
    void RasterFarbe() {
        wahlEnde = false;
        frmHaupt.cmdRasterFarbe_Click();
        wahlEnde = true;
        rt::DoEvents();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_FALSE(RasterFarbeLaeuft);
    }

    static std::vector<RasterPunkt> Arbeitspunkte(long ab = 2) {
        std::vector<RasterPunkt> v;
        const auto& p = Figures(0).Frames(0).Punkte;
        for (long i = ab; i <= p.UBound(); ++i) v.push_back({p(i).X, p(i).Y, p(i).Farbe, p(i).Status});
        return v;
    }
    static int Gezeigt(const std::string& text) {
        int n = 0;
        for (const auto& d : rt::Dialogs::Shown()) n += d.text == text;
        return n;
    }

    int wahlGezeigt = 0;
    std::vector<int> stilVorher;
    bool wahlEnde = true;
};

TEST_F(RasterColour, ALineRasterSamplesRowsFromTheBottomEdgeUp) {
    // Columns of 65534 / 437 units: X 0 and 300 lie in red columns, 100 and 200 in a blue one.
    BildLaden(437, {kRot, kBlau});
    frmHaupt.MarkierungStartX = 300;
    frmHaupt.MarkierungZielX = 0;
    frmHaupt.MarkierungStartY = 100;
    frmHaupt.MarkierungZielY = 0;
    // The marks, seen while the raster runs: where a red or a green dot appeared.
    std::set<std::pair<int, int>> rot, gruen;
    std::function<void()> beobachten = [&] {
        for (int y : {0, 50, 100})
            for (int x : {0, 100, 200, 300, 400}) {
                const int32_t c = frmHaupt.picFigur.Point(x, y);
                if (c == 255) rot.insert({x, y});
                if (c == 65280) gruen.insert({x, y});
            }
        if (!wahlEnde) harness.AtDoEvents(1, beobachten);
    };
    harness.AtDoEvents(1, beobachten);
    WahlBeantworten(0);
    RasterFarbe();

    std::vector<RasterPunkt> erwartet;
    std::set<std::pair<int, int>> rotErwartet, gruenErwartet;
    for (int y : {0, 50, 100}) {
        erwartet.insert(erwartet.end(), {{0, y, 0, 3}, {0, y, 0, 3}});
        int vorige = 0;
        for (auto [x, farbe] : {std::pair{0, kRotNummer}, {100, kBlauNummer}, {200, kBlauNummer}, {300, kRotNummer}}) {
            erwartet.insert(erwartet.end(), {{x, y, vorige, 0}, {x, y, farbe, 0}});
            vorige = farbe;
            rotErwartet.insert({x, y});
        }
        erwartet.insert(erwartet.end(), {{400, y, vorige, 3}, {400, y, 0, 3}});
        gruenErwartet.insert({400, y});
    }
    EXPECT_EQ(Arbeitspunkte(), erwartet);
    EXPECT_EQ((Arbeitspunkte(1)[0]), (RasterPunkt{-7, -7, 9, 1})) << "appended behind the last point";
    EXPECT_EQ(rot, rotErwartet);
    EXPECT_EQ(gruen, gruenErwartet);
    EXPECT_EQ(Figures(1).Frames(0).Punkte.UBound(), 0) << "the edited frame stays empty";
    EXPECT_EQ((std::vector<int>{frmHaupt.MarkierungStartX, frmHaupt.MarkierungStartY, frmHaupt.MarkierungZielX,
                                frmHaupt.MarkierungZielY}),
              (std::vector<int>{0, 0, 300, 100}))
        << "the rectangle stays ordered";
    EXPECT_EQ(wahlGezeigt, 1);
}

TEST_F(RasterColour, ASpiralWindsOutFromTheCentre) {
    frmHaupt.MarkierungStartX = -400;
    frmHaupt.MarkierungZielX = 400;
    frmHaupt.MarkierungStartY = -400;
    frmHaupt.MarkierungZielY = 400;
    WahlBeantworten(1);
    RasterFarbe();
    const std::vector<RasterPunkt> p = Arbeitspunkte();
    ASSERT_GE(p.size(), 8u);
    const std::pair<int, int> erste[] = {{61, 0}, {0, -117}, {-173, 0}, {-27, 223}};
    for (std::size_t k = 0; k < 4; ++k)
        for (std::size_t j : {2 * k, 2 * k + 1}) {
            EXPECT_EQ(std::pair(p[j].x, p[j].y), erste[k]) << "point " << j;
            EXPECT_EQ(p[j].status, 0);
        }
    // Each sample: the previous sample's colour, then its own; the first starts from 0.
    EXPECT_EQ(p[0].farbe, 0);
    for (std::size_t j = 2; j < p.size(); j += 2) EXPECT_EQ(p[j].farbe, p[j - 1].farbe) << j;
    // It ends at the first sample whose radius reaches 400, the mean half size.
    auto radius = [](const RasterPunkt& q) { return std::hypot(q.x, q.y); };
    EXPECT_GE(radius(p.back()), 399);
    EXPECT_LT(radius(p[p.size() - 3]), 400.5);
}

TEST_F(RasterColour, TheChooserDecidesWhichRasterAnEmptyFrameGets) {
    frmHaupt.MarkierungZielX = 300;
    frmHaupt.MarkierungZielY = 100;
    struct Fall {
        int stil;                 // chosen before OK, -1 none
        int vorher;               // selected when shown
        std::size_t neuePunkte;   // appended; a spiral over this rectangle takes two samples
        int text814;
    };
    // First showing with nothing selected; then the choice stays selected from one use to
    // the next; the third style builds nothing.
    for (const Fall& f : {Fall{-1, -1, 0, 1}, Fall{1, -1, 4, 0}, Fall{-1, 1, 4, 0}, Fall{2, 1, 0, 1}, Fall{0, 2, 36, 0}}) {
        const std::size_t vorher = Arbeitspunkte().size();
        rt::Dialogs::ResetResponder();
        stilVorher.clear();
        if (f.text814) rt::Dialogs::respond(rt::vbOK, "M814");
        WahlBeantworten(f.stil);
        RasterFarbe();
        ASSERT_EQ(stilVorher.size(), 1u) << f.stil;
        EXPECT_EQ(stilVorher[0], f.vorher) << f.stil;
        EXPECT_EQ(Gezeigt("M814"), f.text814) << f.stil;
        EXPECT_EQ(Arbeitspunkte().size() - vorher, f.neuePunkte) << f.stil;
        EXPECT_FALSE(frmRasterSelect.Visible());
    }
}

TEST_F(RasterColour, RecolouringFollowsTheAnswersAboutFramesAndBlankedPoints) {
    BildLaden(1, {0x00FFFF10});  // RGB (16, 255, 255)
    struct Fall {
        const char* name;
        int frames, aktuell;
        bool leererFrame0;
        int a740, a67;                 // answers, 0: not asked
        std::vector<int> gefaerbt;     // frames whose points were recoloured
        bool geblankteGefaerbt;
        int text67;
    };
    const Fall faelle[] = {
        {"one frame", 1, 0, false, 0, 0, {0}, false, 0},
        {"current only, keep blanked", 3, 1, false, rt::vbNo, rt::vbYes, {1}, false, 1},
        {"current only, colour blanked", 3, 1, false, rt::vbNo, rt::vbNo, {1}, true, 1},
        {"all frames", 3, 2, false, rt::vbYes, rt::vbNo, {0, 1, 2}, true, 1},
        {"all frames, frame 0 empty", 3, 2, true, rt::vbYes, 0, {1, 2}, false, 0},
    };
    for (const Fall& f : faelle) {
        rt::Dialogs::ResetResponder();
        Figures(1) = LeereFigur();
        Figures(1).Frames.ReDim(0, f.frames - 1);
        for (int fr = 0; fr < f.frames; ++fr) {
            auto& p = Figures(1).Frames(fr).Punkte;
            if (fr == 0 && f.leererFrame0) {
                p.ReDim(0, 0);
                continue;
            }
            p.ReDim(0, 4);
            p(1) = LaserPoint{10, 10, 5, 2};
            p(2) = LaserPoint{20, 20, 0, 1};      // blanked
            p(3) = LaserPoint{30, 30, 7, 3};
            p(4) = LaserPoint{30000, 30, 7, 0};   // beyond the zoomed canvas
        }
        Tracks(EditorSpur).Frame = f.aktuell;
        if (f.a740) rt::Dialogs::respond(f.a740, "M740");
        if (f.a67) rt::Dialogs::respond(f.a67, "M67");
        if (f.leererFrame0) {
            frmHaupt.MarkierungZielX = 0;
            frmHaupt.MarkierungZielY = 0;
            rt::Dialogs::respond(rt::vbOK, "M814");
        }
        WahlBeantworten(-1);
        RasterFarbe();
        EXPECT_EQ(Gezeigt("M67"), f.text67) << f.name;
        EXPECT_EQ(Tracks(EditorSpur).Frame, f.aktuell) << f.name << ": the starting frame stays current";
        for (int fr = 0; fr < f.frames; ++fr) {
            if (fr == 0 && f.leererFrame0) continue;
            const auto& p = Figures(1).Frames(fr).Punkte;
            const bool gefaerbt = std::find(f.gefaerbt.begin(), f.gefaerbt.end(), fr) != f.gefaerbt.end();
            EXPECT_EQ(Als(p(1)), (RasterPunkt{10, 10, 5, 2})) << f.name << " frame " << fr << ": point 1 keeps its colour";
            EXPECT_EQ(Als(p(2)), (RasterPunkt{20, 20, gefaerbt && f.geblankteGefaerbt ? 255 : 0, 1})) << f.name << " " << fr;
            EXPECT_EQ(Als(p(3)), (RasterPunkt{30, 30, gefaerbt ? 255 : 7, 3})) << f.name << " " << fr;
            EXPECT_EQ(Als(p(4)), (RasterPunkt{30000, 30, gefaerbt ? 4095 : 7, 0})) << f.name << " " << fr << ": outside reads white";
        }
    }
}

TEST_F(RasterColour, PixelColoursBecomeNumbersOfTheColourCube) {
    struct Fall {
        int32_t bgr;
        int nummer;
    };
    for (const Fall& f : {Fall{0x00FFFF10, 255}, Fall{0x00000011, 256}, Fall{0x00101010, 0}, Fall{0x00FFFFFF, 4095},
                          Fall{0x00224488, 8 * 256 + 4 * 16 + 2}}) {
        BildLaden(1, {f.bgr});
        Figures(1).Frames(0).Punkte.ReDim(0, 2);
        Figures(1).Frames(0).Punkte(2) = LaserPoint{0, 0, 1, 0};
        frmHaupt.cmdRasterFarbe_Click();
        EXPECT_EQ(Figures(1).Frames(0).Punkte(2).Farbe, f.nummer) << std::hex << f.bgr;
    }
}

TEST_F(RasterColour, ALineRasterStoppedFromOutsideEndsTheWholeCommand) {
    // Two empty frames, both to be worked on; the flag drops while the first row starts.
    Figures(1).Frames.ReDim(0, 1);
    for (long f = 0; f <= 1; ++f) Figures(1).Frames(f).Punkte.ReDim(0, 0);
    Tracks(EditorSpur).Frame = 1;
    frmHaupt.MarkierungZielX = 300;
    frmHaupt.MarkierungZielY = 100;
    rt::Dialogs::respond(rt::vbYes, "M740");
    harness.AtDoEvents(1, [this] {
        // Once the chooser is answered, the next pass of the event loop is the raster's.
        auto stoppen = [this](auto&& selbst) -> void {
            if (frmRasterSelect.IsLoaded() && !frmRasterSelect.Visible() && wahlGezeigt > 0) {
                harness.AtDoEvents(1, [] { RasterFarbeLaeuft = false; });
                return;
            }
            harness.AtDoEvents(1, [selbst] { selbst(selbst); });
        };
        stoppen(stoppen);
    });
    WahlBeantworten(0);
    RasterFarbe();
    EXPECT_EQ(wahlGezeigt, 1) << "no further frame";
    EXPECT_EQ(Arbeitspunkte().size(), 4u) << "the row start and the first sample";
    EXPECT_EQ(Tracks(EditorSpur).Frame, 1);
}

TEST_F(RasterColour, RasterPositionsAndGridValueAreKeptInRange) {
    // "Select all Points" leaves the rectangle beyond the coordinate range: clamped positions.
    RasterWert = 500;
    frmHaupt.MarkierungStartX = -32868;
    frmHaupt.MarkierungZielX = 32867;
    frmHaupt.MarkierungStartY = -32868;
    frmHaupt.MarkierungZielY = 32867;
    WahlBeantworten(0);
    RasterFarbe();
    std::vector<RasterPunkt> p = Arbeitspunkte();
    // Rows every 25000 from -32868: three rows; samples every 50000: two, then the row end.
    ASSERT_EQ(p.size(), 3u * 8u);
    const int zeilen[] = {-32768, -7868, 17132};
    for (int z = 0; z < 3; ++z) {
        const std::vector<int> xs = {p[z * 8].x, p[z * 8 + 2].x, p[z * 8 + 4].x, p[z * 8 + 6].x};
        EXPECT_EQ(xs, (std::vector<int>{-32768, -32768, 17132, 32767})) << z;
        EXPECT_EQ(p[z * 8].y, zeilen[z]);
    }

    // A grid value of 0 would never advance: a message, nothing appended.
    RasterWert = 0;
    const std::size_t vorher = Figures(0).Frames(0).Punkte.UBound();
    rt::Dialogs::respond(rt::vbOK, "M1878");
    WahlBeantworten(0);
    RasterFarbe();
    EXPECT_EQ(static_cast<std::size_t>(Figures(0).Frames(0).Punkte.UBound()), vorher);
}

TEST_F(RasterColour, AFullWorkingFrameEndsTheRasterWithAMessage) {
    Figures(0).Frames(0).Punkte.ReDim(0, 32760);
    frmHaupt.MarkierungZielX = 300;
    frmHaupt.MarkierungZielY = 100;
    rt::Dialogs::respond(rt::vbOK, "M1880");
    WahlBeantworten(0);
    RasterFarbe();
    EXPECT_EQ(Figures(0).Frames(0).Punkte.UBound(), 32766) << "three pairs fitted";
}

TEST_F(RasterColour, LoadingCancellingAndRemovingThePicture) {
    BildLaden(1, {kRot});
    EXPECT_TRUE(frmHaupt.mnuHintergrundbildAktievSchalten.Checked());
    EXPECT_FALSE(frmHaupt.mnuHintergrundUnsichtbar.Checked());
    EXPECT_EQ(frmHaupt.picFigur.ScreenImage().At(3, 3), gfx::ToPixel(kRot)) << "shown under the figure";
    EXPECT_FALSE(frmHaupt.PicFigur_Sperren);

    // Cancelled: not shown any more, but still held.
    rt::Dialogs::respond(rt::Answer::Cancel(), "M194");
    frmHaupt.cmdBild_Click();
    EXPECT_FALSE(frmHaupt.Bild);
    EXPECT_FALSE(frmHaupt.PicFigur_Sperren);
    EXPECT_NE(frmHaupt.picFigur.ScreenImage().At(3, 3), gfx::ToPixel(kRot));
    EXPECT_EQ(frmHaupt.imgFigur.Picture().At(0, 0), gfx::ToPixel(kRot));
    frmHaupt.Bild = true;  // "Hintergrundbild sichtbar"
    frmHaupt.BildMalen(EditorSpur, false);
    EXPECT_EQ(frmHaupt.picFigur.ScreenImage().At(3, 3), gfx::ToPixel(kRot));

    // A file that is no picture: the box, the picture held before stays.
    const std::string kaputt = Path("kaputt.bmp");
    editortest::WriteFile(kaputt, "BM not really");
    rt::Dialogs::respond(rt::Answer::File(kaputt), "M194");
    rt::Dialogs::respond(rt::vbOK, "481");
    frmHaupt.cmdBild_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(frmHaupt.imgFigur.Picture().At(0, 0), gfx::ToPixel(kRot));

    // Removed: the held picture becomes the blank canvas.
    frmHaupt.cmdBildLoeschen_Click();
    EXPECT_FALSE(frmHaupt.Bild);
    const gfx::Image& bild = frmHaupt.imgFigur.Picture();
    ASSERT_FALSE(bild.Empty());
    EXPECT_EQ(bild.At(0, 0), gfx::ToPixel(frmHaupt.picFigur.BackColor()));
    EXPECT_EQ(bild.At(bild.Width() - 1, bild.Height() - 1), gfx::ToPixel(frmHaupt.picFigur.BackColor()));
}

TEST_F(RasterColour, APictureThatFailsToLoadLeavesTheBackgroundAndItsMarks) {
    // Before the failed load: a picture shown (marked "sichtbar"), or held but hidden (marked
    // "unsichtbar").
    struct Fall {
        const char* name;
        bool bild;
    };
    const std::string kaputt = Path("kaputt.jpg");
    editortest::WriteFile(kaputt, std::string("\xFF\xD8 no picture after all"));
    for (const Fall& f : {Fall{"shown", true}, Fall{"hidden", false}}) {
        SCOPED_TRACE(f.name);
        BildLaden(1, {kRot});
        if (!f.bild) {
            // A cancelled load takes the picture off the canvas and keeps holding it.
            rt::Dialogs::respond(rt::Answer::Cancel(), "M194");
            frmHaupt.cmdBild_Click();
        }
        frmHaupt.mnuHintergrundbildAktievSchalten.SetChecked(f.bild);
        frmHaupt.mnuHintergrundUnsichtbar.SetChecked(!f.bild);
        const gfx::Pixel vorher = frmHaupt.picFigur.ScreenImage().At(3, 3);
        ASSERT_EQ(vorher == gfx::ToPixel(kRot), f.bild);

        rt::Dialogs::respond(rt::Answer::File(kaputt), "M194");
        rt::Dialogs::respond(rt::vbOK, "481");
        frmHaupt.cmdBild_Click();

        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(frmHaupt.Bild, f.bild);
        EXPECT_EQ(frmHaupt.mnuHintergrundbildAktievSchalten.Checked(), f.bild);
        EXPECT_EQ(frmHaupt.mnuHintergrundUnsichtbar.Checked(), !f.bild);
        EXPECT_EQ(frmHaupt.imgFigur.Picture().At(0, 0), gfx::ToPixel(kRot));
        EXPECT_EQ(frmHaupt.picFigur.ScreenImage().At(3, 3), vorher);
        EXPECT_FALSE(frmHaupt.PicFigur_Sperren);
    }
}

TEST_F(RasterColour, TheButtonsAndMenuEntriesRunTheCommands) {
    rt::Dialogs::respond(rt::Answer::Cancel(), "M194");
    frmHaupt.Bild = true;
    frmHaupt.mnuLoadImage.Click();
    EXPECT_FALSE(frmHaupt.Bild);
    frmHaupt.Bild = true;
    frmHaupt.mnuClearImage.Click();
    EXPECT_FALSE(frmHaupt.Bild);
    Figures(1).Frames(0).Punkte.ReDim(0, 2);
    Figures(1).Frames(0).Punkte(2) = LaserPoint{0, 0, 1, 0};
    // Without a picture every sample reads the canvas's back colour.
    const auto leer = static_cast<uint32_t>(frmHaupt.picFigur.BackColor());
    const auto leerNummer = static_cast<int32_t>(Modul_Global::FarbNummerAusRGB(leer & 0xFF, (leer >> 8) & 0xFF, leer >> 16));
    ASSERT_NE(leerNummer, 4095);
    frmHaupt.mnuRasterFarbe.Click();
    EXPECT_EQ(Figures(1).Frames(0).Punkte(2).Farbe, leerNummer);
    Figures(1).Frames(0).Punkte(2).Farbe = 4095;
    ASSERT_TRUE(rt::input::Click(frmHaupt.cmdRasterFarbe));
    EXPECT_EQ(Figures(1).Frames(0).Punkte(2).Farbe, leerNummer);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

} // namespace
