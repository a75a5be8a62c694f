// Bitmap tracing, the vector side and the window: contour walks on edge pictures drawn pixel
// by pixel, the point clean-up, the hand-over into the working figure, the settings, a whole
// run on a loaded picture, and runs that are interrupted.
#include "TraceTestSupport.h"

#include "editor/core/Globals.h"
#include "editor/core/frmFortschritt.h"
#include "editor/generators/QDB_Import_Export.h"
#include "editor/library/FigureSavedState.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>

namespace tracetest {
namespace {

using TraceContour = TraceTest;

TEST_F(TraceContour, AnIsolatedPixelIsErasedAndDropped) {
    Kanten(10, 10, {{4, 6}});
    KonturVerfolgen(Arbeitsbild1, TracePunkte);
    EXPECT_EQ(Punkte(TracePunkte), (std::vector<Pt>{{0, 0, true}}));
    EXPECT_EQ(KonturPunkte.size(), 2u) << "the pixel and its closing copy";
    EXPECT_EQ(KantenUebrig(), 0);
}

TEST_F(TraceContour, AnOpenLineIsTracedFromItsFarEnd) {
    Kanten(12, 10, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}});
    KonturVerfolgen(Arbeitsbild1, TracePunkte);
    EXPECT_EQ(Punkte(TracePunkte), (std::vector<Pt>{{0, 0, true}, {7, 5, true}, {5, 5, false}, {3, 5, false}}));
    // Colours from the captured picture at each pixel.
    EXPECT_EQ(TracePunkte[3].R, 3);
    EXPECT_EQ(TracePunkte[3].G, 5);
    EXPECT_EQ(TracePunkte[3].B, 9);
    EXPECT_EQ(MaxKoordinate, 7);
    EXPECT_EQ(KantenUebrig(), 0);
    EXPECT_EQ(frmBitmapTrace.Caption(), " Aktuelle Punktzahl = 3    Aktuelle Trace Zahl = 5");
}

// A traced point's colour on a shape's rim: a red shape whose rim a smooth drawing faded
// towards black. A rim pixel at half the shape's brightness or more keeps its own colour; a
// fainter one, mostly background, takes the brightest within one picture pixel around it.
TEST_F(TraceContour, AFaintRimPixelTakesTheColourOfTheShapeBesideIt) {
    struct Fall {
        uint8_t rand;         // the rim pixel's red
        int abstand;          // area pixels from it to the shape
        double bildpixel;     // area pixels per picture pixel
        BildPixel erwartet;
    };
    const Fall faelle[] = {
        {200, 1, 1, {200, 0, 0}}, {128, 1, 1, {128, 0, 0}}, {127, 1, 1, {255, 0, 0}},
        {12, 1, 1, {255, 0, 0}},  {12, 2, 1, {12, 0, 0}},   {12, 3, 2.3, {255, 0, 0}},
        {0, 1, 1, {255, 0, 0}},   {12, 4, 2.3, {12, 0, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.rand) + " at " + std::to_string(f.abstand) + ", " + std::to_string(f.bildpixel));
        Arbeitsbild2.Dimensionieren(20, 20);
        Arbeitsbild2(5, 5) = BildPixel{f.rand, 0, 0};
        Arbeitsbild2(5 + f.abstand, 5 + f.abstand) = BildPixel{255, 0, 0};
        BildpixelGroesse = f.bildpixel;
        EXPECT_EQ(KonturFarbe(5, 5), f.erwartet);
    }
    EXPECT_EQ(KonturFarbe(-1, 5), BildPixel{}) << "outside the picture";
}

TEST_F(TraceContour, TheCountsInTheCaptionAreInTheSessionsLanguage) {
    Sprache = 1;
    Kanten(12, 10, {{3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}});
    KonturVerfolgen(Arbeitsbild1, TracePunkte);
    EXPECT_EQ(frmBitmapTrace.Caption(), " Current point count = 3    Current trace count = 5");
}

TEST_F(TraceContour, AClosedRingStartsBlackAtTheScanPixelAndDoesNotClose) {
    const std::vector<std::pair<int, int>> ring = {{4, 4}, {5, 4}, {6, 4}, {6, 5}, {6, 6}, {5, 6}, {4, 6}, {4, 5}};
    Kanten(10, 10, ring);
    KonturVerfolgen(Arbeitsbild1, TracePunkte);
    ASSERT_GE(TracePunkte.size(), 4u);
    EXPECT_EQ(Punkte(TracePunkte)[1], (Pt{4, 4, true}));
    const Pt letzter = Punkte(TracePunkte).back();
    EXPECT_FALSE(letzter.x == 4 && letzter.y == 4) << "no segment back to the first point";
    EXPECT_LE(std::abs(letzter.x - 4), 1);
    EXPECT_LE(std::abs(letzter.y - 4), 1) << "it ends next to it";
    for (size_t i = 2; i < TracePunkte.size(); ++i) EXPECT_FALSE(Punkte(TracePunkte)[i].schwarz);
    EXPECT_EQ(KantenUebrig(), 0);
}

TEST_F(TraceContour, WalksThroughJunctionsAndTailsEnd) {
    // A ring on a tail, and a walk that passes the pixel (3, 5) twice before it returns to
    // its scan pixel: five steps over four pixels.
    std::vector<std::pair<int, int>> schwanz = {{6, 2}, {6, 3}, {6, 4}, {6, 5}};
    for (int x = 4; x <= 8; ++x)
        for (int y = 6; y <= 10; ++y)
            if (x == 4 || x == 8 || y == 6 || y == 10) schwanz.push_back({x, y});
    struct Fall {
        const char* name;
        std::vector<std::pair<int, int>> pixel;
        Pt start;
    };
    const Fall faelle[] = {{"ring on a tail", schwanz, {6, 2, true}},
                           {"junction passed twice", {{2, 4}, {3, 5}, {4, 5}, {4, 6}}, {2, 4, true}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ResetBitmapTrace();
        Kanten(12, 13, f.pixel);
        // A walk that never ends is stopped here rather than hanging the test.
        harness.AtDoEvents(100000, [] { AbbruchAngefordert = true; });
        EXPECT_NO_THROW(KonturVerfolgen(Arbeitsbild1, TracePunkte));
        AbbruchAngefordert = false;
        ASSERT_GE(TracePunkte.size(), 2u);
        EXPECT_EQ(Punkte(TracePunkte)[1], f.start) << "the locating walk came back to its scan pixel";
        EXPECT_EQ(KantenUebrig(), 0);
    }
}

TEST_F(TraceContour, SimplificationKeepsCornersBeyondTheTolerance) {
    // An L of pixels: with no tolerance the corner stays, with a wide one the line is straight.
    TraceListe l;
    for (int x = 0; x <= 6; ++x) l.push_back({static_cast<int16_t>(x), 0, 1, 1, 1, 2});
    for (int y = 1; y <= 6; ++y) l.push_back({6, static_cast<int16_t>(y), 1, 1, 1, 2});
    TraceListe genau, grob;
    StreckeVereinfachen(genau, l, 0, static_cast<int32_t>(l.size()) - 1);
    frmBitmapTrace.SollMaxDist = 10.0;
    StreckeVereinfachen(grob, l, 0, static_cast<int32_t>(l.size()) - 1);
    EXPECT_EQ(Punkte(grob), (std::vector<Pt>{{6, 6, false}}));
    const std::vector<Pt> g = Punkte(genau);
    EXPECT_TRUE(std::find(g.begin(), g.end(), Pt{6, 0, false}) != g.end());
    EXPECT_EQ(g.back(), (Pt{6, 6, false}));
    TraceListe nichts;
    StreckeVereinfachen(nichts, {l[0], l[1], l[0]}, 0, 2);
    EXPECT_TRUE(nichts.empty()) << "start and end on one pixel";
    EXPECT_THROW(StreckeVereinfachen(nichts, l, 0, 99), vb::VbError);
}

// ---- clean-up ---------------------------------------------------------------------------------

TracePunkt P(int x, int y, uint8_t r = 200) { return {static_cast<int16_t>(x), static_cast<int16_t>(y), r, 0, 0, 2}; }

// How often (x, y) is in the list.
long Anzahl(const TraceListe& l, int x, int y) {
    return std::count_if(l.begin(), l.end(), [&](const TracePunkt& p) { return p.X == x && p.Y == y; });
}

TEST_F(TraceContour, RepeatsGoAndFirstPointIsArtThree) {
    Flaeche(600, 600);
    TraceListe q = {P(0, 0, 0), P(1, 1), P(1, 1), P(2, 2), P(3, 3)}, h;
    PunkteNachbearbeiten(q, h);
    EXPECT_EQ(Punkte(q), (std::vector<Pt>{{0, 0, true}, {1, 1, false}, {2, 2, false}, {3, 3, false}}));
    std::vector<int> arten;
    for (const TracePunkt& p : q) arten.push_back(p.Art);
    EXPECT_EQ(arten, (std::vector<int>{3, 2, 2, 2}));
    EXPECT_EQ(Punkte(h), Punkte(q)) << "the scratch list keeps a copy";
}

TEST_F(TraceContour, CornersAreRepeatedByHowSharpTheTurnIs) {
    Flaeche(600, 600);
    // From (0, 0) to the corner at (1000, 1000), then on by (dx, dy): bearings a1 and a2.
    struct Fall {
        int ax, ay, bx, by; // the two legs
        float schaerfe;
        long kopien;
    };
    const Fall faelle[] = {
        {1000, 0, 1000, 0, 1.0f, 1},    // 90, 90
        {1000, 0, 0, -1000, 1.0f, 6},   // 90, 180
        {-70, 800, 70, 800, 1.0f, 8},   // 355, 5
        {-364, -1000, 1763, 10000, 1.0f, 1}, // 200, 10
        {1000, 0, 577, -1000, 0.7f, 3}, // 90, 150
        {1000, 0, 0, -1000, 0.7f, 4},   // 90, 180
        {-70, 800, 70, 800, 0.7f, 5},   // 355, 5
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.bx) + "," + std::to_string(f.by) + " at " + std::to_string(f.schaerfe));
        EckSchaerfe = f.schaerfe;
        const int ex = 1000 + f.ax, ey = 1000 + f.ay;
        TraceListe q = {P(1000, 1000), P(ex, ey), P(ex + f.bx, ey + f.by)}, h;
        PunkteNachbearbeiten(q, h);
        EXPECT_EQ(Anzahl(q, ex, ey), f.kopien);
    }
}

TEST_F(TraceContour, LongSegmentsAreSubdividedByTheAreasStep) {
    struct Fall {
        int16_t interpolation;
        int laenge;
        std::vector<Pt> erwartet;
    };
    const Fall faelle[] = {
        {600, 40, {{0, 0, true}, {13, 0, false}, {27, 0, false}, {40, 0, false}}}, // step 11
        {600, 24, {{0, 0, true}, {12, 0, false}, {24, 0, false}}},
        {700, 24, {{0, 0, true}, {24, 0, false}}}, // step 13
        {600, 11, {{0, 0, true}, {11, 0, false}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.interpolation) + " " + std::to_string(f.laenge));
        Flaeche(600, 600);
        LinienInterpolation = f.interpolation;
        TraceListe q = {P(0, 0, 0), P(f.laenge, 0)}, h;
        PunkteNachbearbeiten(q, h);
        EXPECT_EQ(Punkte(q), f.erwartet);
        EXPECT_EQ(q.front().Art, 3);
        for (size_t i = 1; i < q.size(); ++i) EXPECT_EQ(q[i].Art, 2);
    }
}

// ---- hand-over --------------------------------------------------------------------------------

class TraceHandOver : public TraceTest {
protected:
    // "Use as figure" over a working figure as saved, which it replaces without a question
    // (the question is the matter of the commands' common tests).
    static void Uebernehmen() {
        FigurStand::Merken(0);
        frmBitmapTrace.cmdUebernehmen_Click();
    }
    void SetUp() override {
        TraceTest::SetUp();
        frmHaupt.Load();
    }
    // The working figure's frame 0 as (X, Y) pairs.
    static std::vector<std::pair<int, int>> Figur0() {
        std::vector<std::pair<int, int>> v;
        const auto& punkte = Figures(0).Frames(0).Punkte;
        for (long i = punkte.LBound(); i <= punkte.UBound(); ++i) v.push_back({punkte(i).X, punkte(i).Y});
        return v;
    }
};

TEST_F(TraceHandOver, PixelsMapIntoTheCanvasBySize) {
    struct Fall {
        int groesse;
        std::vector<int> erwartet; // pixels 0, 1, 300, 599
    };
    for (const Fall& f : {Fall{80, {-26214, -26126, 44, 26214}}, Fall{100, {-32767, -32658, 55, 32767}}}) {
        SCOPED_TRACE(f.groesse);
        TracePunkte = {P(0, 0, 0), P(1, 300), P(300, 599, 0), P(599, 1)};
        MaxKoordinate = 599;
        frmBitmapTrace.scrGroesse.SetValue(f.groesse);
        Uebernehmen();
        const auto figur = Figur0();
        ASSERT_EQ(figur.size(), 5u) << "the New command's point, then every traced point";
        const int e0 = f.erwartet[0], e1 = f.erwartet[1], e300 = f.erwartet[2], e599 = f.erwartet[3];
        EXPECT_EQ(figur, (std::vector<std::pair<int, int>>{{0, 0}, {e0, e0}, {e1, e300}, {e300, e599}, {e599, e1}}));
        const auto& punkte = Figures(0).Frames(0).Punkte;
        for (long i = 1; i <= 4; ++i) EXPECT_EQ(punkte(i).Status, 2);
        EXPECT_EQ(punkte(1).Farbe, 0) << "the first is black";
        EXPECT_EQ(punkte(2).Farbe, Modul_Global::FarbNummerAusRGB(200, 0, 0));
        EXPECT_EQ(Figures(0).Frames.UBound(), 0);
        EXPECT_EQ(frmBitmapTrace.Caption(), "Bitmap Trace");
        EXPECT_EQ(frmBitmapTrace.WindowState(), rt::vbNormal);
    }
}

TEST_F(TraceHandOver, NothingTracedRenewsTheFigureAndAppendsNothing) {
    const bool nein = false, ja = true;
    for (int i = 0; i < 5; ++i) QDB_Import_Export::PunktAnhaengen(100, 100, 255, 2, nein, ja);
    ASSERT_EQ(Figures(0).Frames.UBound(), 2);
    TracePunkte = {P(0, 0, 0)};
    MaxKoordinate = 0;
    frmBitmapTrace.SetCaption("vorher");
    Uebernehmen();
    EXPECT_EQ(Figur0().size(), 1u);
    EXPECT_EQ(Figures(0).Frames.UBound(), 0);
    EXPECT_EQ(frmBitmapTrace.Caption(), "vorher");
}

TEST_F(TraceHandOver, TheSettingsInForceAreTheOnesTheSlidersShowAndCaptionsFollowTheLanguage) {
    // Values the previous window left behind: a fresh load puts the shown ones in force.
    frmBitmapTrace.scrGenauigkeit.SetValue(150);
    EckSchaerfe = 9.0f;
    LinienInterpolation = 42;
    frmBitmapTrace.Unload();
    frmBitmapTrace.Load();
    struct Regler {
        rt::HScrollBar& bar;
        int start, anders;
        std::function<double()> inKraft;
        double startWert, andersWert;
    };
    FrmBitmapTrace& f = frmBitmapTrace;
    const Regler regler[] = {
        {f.scrGenauigkeit, 10, 50, [&] { return f.SollMaxDist.value_or(-1); }, 1.0, 5.0},
        {f.scrEckSchaerfe, 70, 500, [] { return EckSchaerfe; }, 0.7f, 5.0},
        {f.scrInterpolation, 700, 100, [] { return LinienInterpolation; }, 700, 100},
        {f.scrGroesse, 80, 20, [&] { return f.scrGroesse.Value(); }, 80, 20},
    };
    for (const Regler& r : regler) {
        SCOPED_TRACE(r.bar.Name());
        EXPECT_EQ(r.bar.Value(), r.start);
        EXPECT_DOUBLE_EQ(r.inKraft(), r.startWert) << "in force before the slider moves";
        r.bar.SetValue(r.anders);
        EXPECT_DOUBLE_EQ(r.inKraft(), r.andersWert);
        r.bar.SetValue(r.start);
    }
    EXPECT_EQ(f.SollMaxDist.value_or(-1), 1.0);
    EXPECT_FLOAT_EQ(EckSchaerfe, 0.7f);
    EXPECT_EQ(LinienInterpolation, 700);
    EXPECT_EQ(f.txtEckSchaerfe.Text(), "70");
    EXPECT_EQ(f.txtInterpolation.Text(), "700");
    EXPECT_EQ(f.txtGroesse.Text(), "80");
    EXPECT_EQ(f.scrGenauigkeit.Min(), 200) << "reversed";
    EXPECT_EQ(f.scrInterpolation.Min(), 3500) << "reversed";

    Sprache = 1;
    for (int n = 770; n <= 778; ++n) MessageTable.Set(1, n, "en" + std::to_string(n));
    f.Beschriften();
    const std::vector<std::string> soll = {"en770", "en771", "en772", "en773", "en774", "en775", "en776", "en777", "en778"};
    EXPECT_EQ((std::vector<std::string>{f.Caption(), f.cmdOpenPicture.Caption(), f.cmdKontur.Caption(),
                                        f.cmdUebernehmen.Caption(), f.fraOptionen.Caption(), f.lbl.Caption(),
                                        f.Label1.Caption(), f.Label2.Caption(), f.Label3.Caption()}),
              soll);
    TracePunkte = {P(0, 0, 0), P(5, 5)};
    MaxKoordinate = 5;
    Uebernehmen();
    EXPECT_EQ(f.Caption(), "Bitmap Trace");
}

// ---- whole runs -------------------------------------------------------------------------------

class TraceRun : public TraceHandOver {
protected:
    // A loaded BMP: a white square in the middle of a black picture.
    void WeissesQuadratLaden() {
        gfx::Image bild(100, 100, 0);
        for (int y = 30; y < 70; ++y)
            for (int x = 30; x < 70; ++x) bild.Set(x, y, 0xFFFFFF);
        bild.SaveBmp(Pfad("quadrat.bmp"));
        rt::Dialogs::respond(rt::Answer::File(Pfad("quadrat.bmp")), Text(194));
        frmBitmapTrace.cmdOpenPicture_Click();
    }
    // The progress bar's step of 15 (0 when hidden).
    static int Fortschritt() {
        FrmFortschritt& f = frmFortschritt;
        if (!f.Visible() || f.BalkenRechtsPixel < 0) return 0;
        for (int n = 1; n <= 15; ++n)
            if (f.ToPixelX(n / 15.0 * f.ScaleWidth()) == f.BalkenRechtsPixel) return n;
        return -1;
    }
};

// Counts the pixels of a picture by colour: black, white and other.
std::array<long, 3> Farben(const gfx::Image& b) {
    std::array<long, 3> n{};
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) ++n[b.At(x, y) == 0 ? 0 : b.At(x, y) == 0xFFFFFF ? 1 : 2];
    return n;
}

TEST_F(TraceRun, AWhiteSquareShowsEveryStageAndEndsWithItsOutline) {
    WeissesQuadratLaden();
    const int s = static_cast<int>(frmBitmapTrace.PicQuelle.ScaleWidth());
    const gfx::Image geladen = frmBitmapTrace.PicQuelle.ScreenImage();
    // Each stage picture as painted, with the progress step at that moment.
    struct Stufe {
        std::array<long, 3> farben;
        int fortschritt;
        gfx::Pixel mitte;
    };
    std::vector<Stufe> stufen;
    rt::PictureBox& z = frmBitmapTrace.picZwischenbild;
    z.SetOnChanged([&] {
        const gfx::Image& b = z.ScreenImage();
        const auto farben = Farben(b);
        if (farben[0] == static_cast<long>(b.Width()) * b.Height()) return; // cleared
        const Stufe neu{farben, Fortschritt(), b.At(s / 2, s / 2)};
        if (!stufen.empty() && stufen.back().farben == neu.farben && stufen.back().mitte == neu.mitte) return;
        stufen.push_back(neu);
    });
    // The progress step whenever the result previews change.
    std::vector<int> vorschau;
    rt::PictureBox& pp = frmBitmapTrace.PicPunkte;
    pp.SetOnChanged([&] {
        pp.ScreenImage();
        if (vorschau.empty() || vorschau.back() != Fortschritt()) vorschau.push_back(Fortschritt());
    });
    frmBitmapTrace.cmdKontur_Click();
    z.SetOnChanged({});
    pp.SetOnChanged({});
    EXPECT_EQ(vorschau, (std::vector<int>{6, 8, 9})) << "the result drawn after steps 6, 8 and 9";

    // Captured, grey, black and white, edges; then what the walks left: each walked pixel
    // keeps its green (a walk clears red and blue only), none is left white.
    ASSERT_EQ(stufen.size(), 5u);
    const long quadrat = stufen[0].farben[1];
    EXPECT_NEAR(quadrat, static_cast<double>(s) * s * 0.16, s * 4.0);
    EXPECT_EQ(stufen[0].fortschritt, 1);
    EXPECT_EQ(stufen[1].mitte, 0xF8F8F8u) << "grey 248";
    EXPECT_EQ(stufen[1].fortschritt, 2);
    EXPECT_EQ(stufen[2].farben[1], quadrat);
    EXPECT_EQ(stufen[2].fortschritt, 3);
    EXPECT_EQ(stufen[3].mitte, 0u);
    EXPECT_EQ(stufen[3].fortschritt, 5);
    const long rand = stufen[3].farben[1];
    EXPECT_NEAR(rand, 4.0 * std::sqrt(static_cast<double>(quadrat)), 8) << "the square's ring";
    EXPECT_EQ(stufen[4].farben[1], 0);
    EXPECT_EQ(stufen[4].farben[2], rand);
    EXPECT_EQ(stufen[4].fortschritt, 6);
    EXPECT_FALSE(frmFortschritt.Visible()) << "closed";

    // One contour: the black start point, the jump and the outline's corners.
    ASSERT_GE(TracePunkte.size(), 5u);
    EXPECT_EQ(TracePunkte.front().Art, 3);
    EXPECT_NEAR(MaxKoordinate, s * 0.7, 3);
    EXPECT_EQ(frmBitmapTrace.Caption(), " Aktuelle Punktzahl = " + std::to_string(TracePunkte.size() - 1) +
                                            "    Aktuelle Trace Zahl = " + std::to_string(KonturPunkte.size() - 1));
    EXPECT_TRUE(frmBitmapTrace.cmdUebernehmen.Enabled());
    EXPECT_FALSE(frmBitmapTrace.DibBereit);
    EXPECT_FALSE(DibAngelegt());
    EXPECT_FALSE(frmBitmapTrace.picZwischenbild.Visible());
    EXPECT_TRUE(frmBitmapTrace.PicQuelle.ScreenImage() == geladen) << "the picture area shows the picture again";
    const auto punkte = Farben(frmBitmapTrace.PicPunkte.ScreenImage());
    const auto linien = Farben(frmBitmapTrace.picErgebniss.ScreenImage());
    EXPECT_GT(punkte[1], 10) << "white points";
    EXPECT_GT(linien[1], punkte[1]) << "white lines between them";
    EXPECT_GT(linien[2], 0) << "the grey jump";

    Uebernehmen();
    EXPECT_EQ(Figures(0).Frames(0).Punkte.UBound(), static_cast<long>(TracePunkte.size()));
}

// A shape lands where it lies in the picture, in the previews and in the figure: a centred
// logo (a white disc with a black square hole) round the centre, a square in the picture's
// upper left in the canvas's upper left. The picture area spans 90 % of the previews and the
// size setting's 80 % of the canvas.
TEST_F(TraceRun, ShapesLandWhereTheyLieInThePicture) {
    struct Fall {
        const char* was;
        std::function<bool(int, int)> weiss;  // picture pixel (x, y from the top) white
        double links, rechts, oben, unten;    // the white region's outline, in picture halves -1 .. 1
    };
    const Fall faelle[] = {
        {"a centred logo",
         [](int x, int y) {
             const double dx = x - 99.5, dy = y - 99.5;
             return dx * dx + dy * dy <= 60.0 * 60 && !(std::abs(dx) <= 20 && std::abs(dy) <= 20);
         },
         -0.6, 0.6, 0.6, -0.6},
        {"a square in the upper left", [](int x, int y) { return x >= 20 && x < 60 && y >= 20 && y < 60; }, -0.8, -0.4, 0.8, 0.4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        gfx::Image bild(200, 200, 0);
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x)
                if (f.weiss(x, y)) bild.Set(x, y, 0xFFFFFF);
        bild.SaveBmp(Pfad("form.bmp"));
        rt::Dialogs::respond(rt::Answer::File(Pfad("form.bmp")), Text(194));
        frmBitmapTrace.cmdOpenPicture_Click();
        frmBitmapTrace.cmdKontur_Click();
        ASSERT_GT(MaxKoordinate, 0);

        // The previews: the lit points' pixels, against the box's own pixels.
        rt::PictureBox& vorschau = frmBitmapTrace.PicPunkte;
        const gfx::Image& pixel = vorschau.ScreenImage();
        int pl = pixel.Width(), pr = -1, po = pixel.Height(), pu = -1;
        for (int y = 0; y < pixel.Height(); ++y)
            for (int x = 0; x < pixel.Width(); ++x)
                if (pixel.At(x, y) == 0xFFFFFF) pl = std::min(pl, x), pr = std::max(pr, x), po = std::min(po, y), pu = std::max(pu, y);
        ASSERT_GE(pr, 0) << "lit points in the preview";
        auto vx = [&](double h) { return vorschau.ToPixelX(0.9 * 32767 * h); };
        auto vy = [&](double h) { return vorschau.ToPixelY(0.9 * 32767 * h); };
        const int tol = std::max(3, pixel.Width() / 40);
        EXPECT_NEAR(pl, vx(f.links), tol);
        EXPECT_NEAR(pr, vx(f.rechts), tol);
        EXPECT_NEAR(po, vy(f.oben), tol);
        EXPECT_NEAR(pu, vy(f.unten), tol);

        // The figure: the lit points' extent in canvas units.
        Uebernehmen();
        const auto& p = Figures(0).Frames(0).Punkte;
        int xl = 32767, xr = -32768, yo = -32768, yu = 32767;
        for (long i = p.LBound(); i <= p.UBound(); ++i) {
            if (p(i).Farbe == 0) continue;
            xl = std::min<int>(xl, p(i).X), xr = std::max<int>(xr, p(i).X);
            yu = std::min<int>(yu, p(i).Y), yo = std::max<int>(yo, p(i).Y);
        }
        ASSERT_LE(xl, xr) << "lit points in the figure";
        const double g = 0.8 * 32767, toleranz = 0.03 * 32767;
        EXPECT_NEAR(xl, g * f.links, toleranz);
        EXPECT_NEAR(xr, g * f.rechts, toleranz);
        EXPECT_NEAR(yo, g * f.oben, toleranz);
        EXPECT_NEAR(yu, g * f.unten, toleranz);
    }
}

// A picture that is not square is fitted between black bars; a bright picture then meets
// them along its whole edge. Only the picture's own contour (a black square in the middle)
// is traced, not the two lines where it meets the bars (nor the black row below the area).
TEST_F(TraceRun, TheBarsAroundAPictureThatIsNotSquareAreNotTraced) {
    struct Fall {
        int w, h;
    };
    for (const Fall f : {Fall{200, 100}, Fall{100, 200}, Fall{120, 120}}) {
        SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h));
        gfx::Image bild(f.w, f.h, 0xFFFFFF);
        const int qx0 = f.w / 2 - 20, qy0 = f.h / 2 - 15;  // the square: 40 x 30 picture pixels
        for (int y = qy0; y < qy0 + 30; ++y)
            for (int x = qx0; x < qx0 + 40; ++x) bild.Set(x, y, 0);
        bild.SaveBmp(Pfad("hell.bmp"));
        rt::Dialogs::respond(rt::Answer::File(Pfad("hell.bmp")), Text(194));
        frmBitmapTrace.cmdOpenPicture_Click();
        ASSERT_TRUE(frmBitmapTrace.GemalteFlaeche);
        const BildRechteck b = *frmBitmapTrace.GemalteFlaeche;
        const double s = static_cast<double>(b.Rechts - b.Links) / f.w;  // area pixels per picture pixel
        const int hoehe = static_cast<int>(frmBitmapTrace.PicQuelle.ScaleHeight());
        // The square in trace coordinates (rows up from the black row below the area).
        const double links = b.Links + qx0 * s, rechts = b.Links + (qx0 + 40) * s;
        const double oben = b.Oben + qy0 * s, unten = b.Oben + (qy0 + 30) * s;
        const double zeileOben = hoehe - oben, zeileUnten = hoehe - unten;

        frmBitmapTrace.cmdKontur_Click();
        int kontur = 0;
        for (std::size_t i = 1; i < TracePunkte.size(); ++i) {
            const TracePunkt& p = TracePunkte[i];
            if (p.R == 0 && p.G == 0 && p.B == 0) continue;  // a jump
            ++kontur;
            EXPECT_TRUE(p.X >= links - 3 && p.X <= rechts + 3 && p.Y <= zeileOben + 3 && p.Y >= zeileUnten - 3)
                << "(" << p.X << "," << p.Y << ") lies off the square " << links << ".." << rechts << " x "
                << zeileUnten << ".." << zeileOben;
        }
        EXPECT_GT(kontur, 8) << "the square's outline";
    }
}

// A dark ring drawn smoothly on white and saved as a JPEG, the way a drawing program leaves a
// circle: the compression's halo pixels near the ring fall below the mean, which lies close to
// white. The trace gives the ring's two edges as two closed contours all round, not arcs torn
// apart at every speck with a jump to each speck's own contour.
TEST_F(TraceRun, ACircleInAJpegTracesAsItsTwoClosedEdges) {
    constexpr int kSeite = 300;
    gfx::Image bild(kSeite, kSeite, 0xFFFFFF);
    for (int y = 0; y < kSeite; ++y)
        for (int x = 0; x < kSeite; ++x) {
            // Coverage of the ring 96 .. 104 around the centre, from 4 x 4 samples per pixel.
            int innen = 0;
            for (int j = 0; j < 4; ++j)
                for (int i = 0; i < 4; ++i) {
                    const double d = std::hypot(x + (i + 0.5) / 4 - kSeite / 2.0, y + (j + 0.5) / 4 - kSeite / 2.0);
                    innen += d >= 96 && d <= 104;
                }
            const auto v = static_cast<uint32_t>(255 - innen * 255 / 16);
            bild.Set(x, y, v * 0x010101u);
        }
    editortest::WriteFile(Pfad("kreis.jpg"), [&] {
        const std::vector<uint8_t> b = JpegBytes(bild, 75);
        return std::string(b.begin(), b.end());
    }());
    rt::Dialogs::respond(rt::Answer::File(Pfad("kreis.jpg")), Text(194));
    frmBitmapTrace.cmdOpenPicture_Click();
    frmBitmapTrace.cmdKontur_Click();

    // The lit runs between jumps, with the 10-degree sectors round the area's centre they touch.
    const double mitte = frmBitmapTrace.PicQuelle.ScaleWidth() / 2;
    struct Lauf {
        size_t punkte = 0;
        std::set<int> sektoren;
    };
    std::vector<Lauf> laeufe;
    bool dunkel = true;
    for (size_t i = 1; i < TracePunkte.size(); ++i) {
        const TracePunkt& p = TracePunkte[i];
        if (p.R == 0 && p.G == 0 && p.B == 0) {
            dunkel = true;
            continue;
        }
        if (dunkel) laeufe.emplace_back();
        dunkel = false;
        laeufe.back().punkte++;
        const double winkel = std::atan2(p.Y - mitte, p.X - mitte) * 180 / M_PI + 180;
        laeufe.back().sektoren.insert(static_cast<int>(winkel / 10) % 36);
    }
    std::sort(laeufe.begin(), laeufe.end(), [](const Lauf& a, const Lauf& b) { return a.punkte > b.punkte; });
    ASSERT_GE(laeufe.size(), 2u);
    EXPECT_EQ(laeufe[0].sektoren.size(), 36u) << "the outer edge closes";
    EXPECT_EQ(laeufe[1].sektoren.size(), 36u) << "the inner edge closes";
    EXPECT_LE(laeufe.size(), 4u) << "at most a pixel the walks left here and there besides";
}

// Smoothly drawn white shapes on black (each pixel lit by how much of it the shape covers, as
// a drawing program leaves them), traced at the settings the window opens with and handed
// over: every outline is one lit run that goes all round and closes, lit in the shape's
// colour (not blanked nor dimmed where the rim is faint), and the figure has a point count a
// scanner plays, though the picture is enlarged into the area (its pixels blocks of it).
TEST_F(TraceRun, SmoothShapesGiveOneClosedLitRunPerOutlineWithAPlayablePointCount) {
    struct Fall {
        const char* was;
        std::function<bool(double, double)> innen;  // picture point (x, y from the top) in the shape
        size_t umrisse;
        long hoechstens;  // points in the figure
    };
    const auto ring = [](double x, double y) {
        const double d = std::hypot(x - 200, y - 200);
        return d >= 116 && d <= 124;  // radius 120, stroke 8
    };
    const Fall faelle[] = {
        {"a ring", ring, 2, 400},
        {"a filled disc", [](double x, double y) { return std::hypot(x - 200, y - 200) <= 120; }, 1, 350},
        {"a square", [](double x, double y) { return x >= 100 && x <= 300 && y >= 100 && y <= 300; }, 1, 200},
        {"two blobs",
         [](double x, double y) { return std::hypot(x - 110, y - 200) <= 60 || std::hypot(x - 290, y - 200) <= 60; }, 2,
         300},
    };
    rt::Screen.SetSizePx(1600, 1000);  // the window maximised on it enlarges the picture 2.3 times
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        gfx::Image bild(400, 400, 0);
        for (int y = 0; y < 400; ++y)
            for (int x = 0; x < 400; ++x) {
                int n = 0;
                for (int j = 0; j < 8; ++j)
                    for (int i = 0; i < 8; ++i) n += f.innen(x + (i + 0.5) / 8, y + (j + 0.5) / 8);
                bild.Set(x, y, static_cast<uint32_t>(n * 255 / 64) * 0x010101u);
            }
        bild.SaveBmp(Pfad("form.bmp"));
        frmBitmapTrace.Unload();
        rt::Dialogs::respond(rt::Answer::File(Pfad("form.bmp")), Text(194));
        frmBitmapTrace.cmdOpenPicture_Click();
        ASSERT_GT(frmBitmapTrace.FlaechenpixelProBildpixel(), 1.5) << "enlarged into the area";
        frmBitmapTrace.cmdKontur_Click();
        Uebernehmen();

        // The lit runs of the figure, each with the blank point it starts from.
        const auto& p = Figures(0).Frames(0).Punkte;
        struct Lauf {
            long von, bis;  // the blank start, the last lit point
        };
        std::vector<Lauf> laeufe;
        long matt = 0;  // lit at under half of the shape's white
        for (long i = p.LBound() + 1; i <= p.UBound(); ++i) {
            if (p(i).Farbe == 0) continue;
            if (p(i - 1).Farbe == 0) laeufe.push_back({i - 1, i});
            laeufe.back().bis = i;
            const long farbe = static_cast<long>(p(i).Farbe);
            matt += std::min({farbe / 256, farbe / 16 % 16, farbe % 16}) < 7;
        }
        EXPECT_EQ(laeufe.size(), f.umrisse) << "lit runs";
        EXPECT_EQ(matt, 0) << "points lit dimly";
        EXPECT_GE(p.UBound(), 20);
        EXPECT_LE(p.UBound(), f.hoechstens) << "points";
        if (laeufe.size() != f.umrisse) continue;
        // One area pixel in canvas units (the size setting's 80 % of the canvas, either side).
        const double pixel = 0.8 * 32767 / ((frmBitmapTrace.PicQuelle.ScaleWidth() - 1) / 2);
        for (const Lauf& l : laeufe) {
            double mx = 0, my = 0;
            for (long i = l.von + 1; i <= l.bis; ++i) mx += p(i).X, my += p(i).Y;
            mx /= static_cast<double>(l.bis - l.von);
            my /= static_cast<double>(l.bis - l.von);
            std::set<int> sektoren;
            for (long i = l.von + 1; i <= l.bis; ++i)
                sektoren.insert(static_cast<int>((std::atan2(p(i).Y - my, p(i).X - mx) * 180 / M_PI + 180) / 20) % 18);
            EXPECT_EQ(sektoren.size(), 18u) << "the run from point " << l.von << " goes all round";
            EXPECT_LE(std::hypot(p(l.bis).X - p(l.von).X, p(l.bis).Y - p(l.von).Y), 3 * pixel)
                << "the run from point " << l.von << " ends where it began";
        }
    }
}

// The load and the run maximise the window, the hand-over sets it back to normal: the
// picture area then fits the smaller window again, the picture painted into it anew, and the
// next run traces it there.
TEST_F(TraceRun, ThePictureAreaFitsTheWindowAsItIsAfterTheHandOver) {
    WeissesQuadratLaden();
    FrmBitmapTrace& f = frmBitmapTrace;
    const auto passt = [&f] {
        const double seite = 0.95 * std::min(f.ScaleWidth() - f.PicQuelle.Left(), f.ScaleHeight() - f.PicQuelle.Top());
        EXPECT_NEAR(f.PicQuelle.Width(), seite, 1);
        EXPECT_EQ(f.PicQuelle.Width(), f.PicQuelle.Height());
        EXPECT_LE(f.PicQuelle.Left() + f.PicQuelle.Width(), f.ScaleWidth());
        EXPECT_LE(f.PicQuelle.Top() + f.PicQuelle.Height(), f.ScaleHeight());
        // The white square in the middle of the area, its sides at 30 % and 70 %.
        const gfx::Image& b = f.PicQuelle.ScreenImage();
        const int n = b.Width();
        EXPECT_EQ(b.At(n / 2, n / 2), 0xFFFFFFu);
        EXPECT_EQ(b.At(n / 4, n / 2), 0u);
        EXPECT_EQ(b.At(3 * n / 4, n / 2), 0u);
    };
    EXPECT_EQ(f.WindowState(), rt::vbMaximized);
    passt();
    f.cmdKontur_Click();
    const double maximiert = f.PicQuelle.Width();
    Uebernehmen();
    ASSERT_EQ(f.WindowState(), rt::vbNormal);
    passt();
    EXPECT_LT(f.PicQuelle.Width(), maximiert);
    EXPECT_EQ(f.picZwischenbild.Width(), f.PicQuelle.Width());
    // The figure handed over before the window shrank keeps the square where it lay.
    const auto& p = Figures(0).Frames(0).Punkte;
    int xl = 32767, xr = -32768;
    for (long i = p.LBound(); i <= p.UBound(); ++i)
        if (p(i).Farbe != 0) xl = std::min<int>(xl, p(i).X), xr = std::max<int>(xr, p(i).X);
    EXPECT_NEAR(xl, -0.8 * 0.4 * 32767, 0.03 * 32767);
    EXPECT_NEAR(xr, 0.8 * 0.4 * 32767, 0.03 * 32767);

    f.cmdKontur_Click();
    EXPECT_EQ(f.WindowState(), rt::vbMaximized);
    passt();
    EXPECT_NEAR(MaxKoordinate, f.PicQuelle.ScaleWidth() * 0.7, 3);
}

TEST_F(TraceRun, ASecondClickDuringARunIsIgnored) {
    WeissesQuadratLaden();
    bool innen = false;
    harness.AtDoEvents(40, [&] {
        frmBitmapTrace.cmdKontur_Click();
        innen = frmBitmapTrace.LaeuftGerade() && DibAngelegt();
    });
    frmBitmapTrace.cmdKontur_Click();
    EXPECT_TRUE(innen) << "the outer run and its capture went on";
    EXPECT_FALSE(DibAngelegt());
    EXPECT_GE(TracePunkte.size(), 5u);
}

TEST_F(TraceRun, ClosingTheWindowDuringARunStopsItAndReleasesTheCapture) {
    WeissesQuadratLaden();
    // Closed at the first event pass once the trace has found points (its capture made): a
    // fixed count of passes would also count those of windows the run loads on its way.
    bool geschlossen = false;
    std::function<void()> schliessen = [&] {
        if (!TracePunkte.empty() && DibAngelegt()) {
            geschlossen = frmBitmapTrace.Unload();
        } else if (frmBitmapTrace.LaeuftGerade()) {
            harness.AtDoEvents(1, schliessen);
        }
    };
    harness.AtDoEvents(1, schliessen);
    frmBitmapTrace.cmdKontur_Click();
    EXPECT_TRUE(geschlossen) << "closed during the run";
    EXPECT_FALSE(frmBitmapTrace.IsLoaded());
    EXPECT_FALSE(frmBitmapTrace.LaeuftGerade());
    EXPECT_FALSE(frmBitmapTrace.DibBereit);
    EXPECT_FALSE(DibAngelegt());
    EXPECT_FALSE(frmFortschritt.Visible());
    EXPECT_FALSE(AbbruchAngefordert);
}

TEST_F(TraceRun, CancelInTheErrorBoxKeepsTheCaptureForTheNextRun) {
    // One pixel wide: the grey step has no last column to divide by.
    Flaeche(1, 20);
    rt::Dialogs::respond(rt::vbCancel, "wurde ausgeloest in Sub MakeBlend frmBitmapTrace von");
    frmBitmapTrace.cmdKontur_Click();
    EXPECT_EQ(frmBitmapTrace.Antwort, rt::vbCancel);
    EXPECT_TRUE(frmBitmapTrace.DibBereit);
    EXPECT_TRUE(DibAngelegt());
    EXPECT_TRUE(frmBitmapTrace.cmdUebernehmen.Enabled());

    // The next run works on the bytes captured before (black), writes them back, releases.
    rt::PictureBox& q = frmBitmapTrace.PicQuelle;
    q.SetAutoRedraw(true);
    q.Line(0, 0, 1, 20, gfx::vbWhite, gfx::Box::BF);
    q.SetAutoRedraw(false);
    rt::Dialogs::respond(rt::vbOK, "Fehler #  11");
    frmBitmapTrace.cmdKontur_Click();
    EXPECT_FALSE(frmBitmapTrace.DibBereit);
    EXPECT_FALSE(DibAngelegt());
    EXPECT_EQ(q.ScreenImage().At(0, 5), 0u) << "the earlier capture, written back";
}

} // namespace
} // namespace tracetest
