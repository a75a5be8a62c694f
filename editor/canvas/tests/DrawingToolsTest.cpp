// The point, freehand, line and polyline tools: gestures on the canvas, as a user makes them,
// checked as the (X, Y, colour, status) rows they leave in the edited frame, and as the pixels
// of their rubber lines and of the background picture.
#include "editor/canvas/tests/CanvasTestSupport.h"

#include "editor/canvas/DrawingTools.h"
#include "editor/canvas/PolygonPoints.h"
#include "editor/import/Bezier.h"

#include "editor/shell/Startup.h"
#include "editor/text/SignFontFiles.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace canvastest;

struct Zeile {
    int x, y, farbe, status;
    bool operator==(const Zeile&) const = default;
    friend void PrintTo(const Zeile& z, std::ostream* os) {
        *os << "(" << z.x << ", " << z.y << ", " << z.farbe << ", " << z.status << ")";
    }
};
using Zeilen = std::vector<Zeile>;

constexpr int L = rt::vbLeftButton, R = rt::vbRightButton, M = rt::vbMiddleButton;
// frmHaupt.Farbe 6.5 gives colour number 6 (halves to even), which the palette shows thus.
constexpr int F = 6;
constexpr int32_t kVorschau = gfx::RGB(0, 128, 255);
constexpr int32_t kSprung = gfx::RGB(50, 50, 50);

class DrawingTools : public CanvasTest {
protected:
    void SetUp() override {
        CanvasTest::SetUp();
        FrmHaupt& h = frmHaupt;
        RasterWert = 0;  // unsnapped unless a case sets a grid
        h.Farbe = 6.5;
        Farbtabelle(6, 0) = 0, Farbtabelle(6, 1) = 128, Farbtabelle(6, 2) = 255;
        h.optHand.SetValue(true);
        h.EinzelbeamPunktzahl = 3;
        h.FreihandDistanzwert = 300;
        h.FreihantPunktstyle = 0;
        h.Erwarte_2ten_Click = false;
        h.PolyLineErsterPunkt = true;
        h.PolyLineAltX = h.PolyLineAltY = 0;
        EndpunktcheckFaellig = false;
        RasterFarbeLaeuft = false;
        // The path-end check has its own tests: here it asks nothing.
        formOptionen.checkPruefeFigurenPfadEnde.SetValue(rt::vbUnchecked);
        // Frame 0 of figure 1 empty.
        Figures(1).Frames(0).Punkte.ReDim(0, 0);
        AnhaengenGesteBeginnen();  // no gesture of an earlier test goes on
    }
    void TearDown() override {
        frmHaupt.picFigur.SetDrawMode(rt::vbCopyPen);
        EndpunktcheckFaellig = false;
        CanvasTest::TearDown();
    }

    static Zeilen Rahmen(int frame = 0) {
        Zeilen z;
        const auto& p = Figures(1).Frames(frame).Punkte;
        for (long i = 1; i <= p.UBound(); ++i) z.push_back({p(i).X, p(i).Y, p(i).Farbe, p(i).Status});
        return z;
    }
    static void Werkzeug(rt::OptionButton& knopf) { knopf.SetValue(true); }
    static void Druck(int b, float x, float y) { ASSERT_TRUE(rt::input::MouseDown(Leinwand(), b, 0, x, y)); }
    static void Zug(float x, float y) { ASSERT_TRUE(rt::input::MouseMove(Leinwand(), 0, x, y)); }
    static void Los(int b, float x, float y) { ASSERT_TRUE(rt::input::MouseUp(Leinwand(), b, 0, x, y)); }
    static void Klick(int b, float x, float y) {
        Druck(b, x, y);
        Los(b, x, y);
    }
    static gfx::Image Bildschirm() { return Leinwand().ScreenImage(); }
    static gfx::Pixel Bei(const gfx::Image& bild, double x, double y) {
        return bild.At(Leinwand().ToPixelX(x), Leinwand().ToPixelY(y));
    }
};

TEST_F(DrawingTools, PointToolDropsOneDotPerRelease) {
    struct Fall {
        const char* was;
        int16_t sichtbar;
        int button;
        float raster, x, y;
        int32_t frame;  // on the edited track before the click
        int sollX, sollY;
        int32_t frameDanach;
    };
    const Fall faelle[] = {
        {"3 visible points", 3, L, 0, 1000.5f, -2000.5f, 0, 1000, -2000, 0},
        {"none visible", 0, L, 0, 1000, -2000, 0, 1000, -2000, 0},
        {"a negative count: none visible", -5, L, 0, 1000, -2000, 0, 1000, -2000, 0},
        {"the right button", 3, R, 0, 1000, -2000, 0, 1000, -2000, 0},
        {"the middle button", 3, M, 0, 1000, -2000, 0, 1000, -2000, 0},
        {"on the nearest grid point", 3, L, 1, 149, -150, 0, 100, -100, 0},
        {"a frame beyond the figure: its last frame", 3, L, 0, 10, 20, 9, 10, 20, 4},
    };
    Werkzeug(frmHaupt.optPunkt);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const int last = f.frameDanach;
        Figures(1).Frames(last).Punkte.ReDim(0, 1);
        Figures(1).Frames(last).Punkte(1) = LaserPoint{5, 5, 5, 0};
        Tracks(EditorSpur).Frame = f.frame;
        RasterWert = f.raster;
        frmHaupt.EinzelbeamPunktzahl = f.sichtbar;
        Klick(f.button, f.x, f.y);
        Zeilen soll{{5, 5, 5, 0}, {f.sollX, f.sollY, 0, 2}, {f.sollX, f.sollY, 0, 2}};
        for (int i = 0; i < f.sichtbar; ++i) soll.push_back({f.sollX, f.sollY, F, 3});
        soll.insert(soll.end(), 2, Zeile{f.sollX, f.sollY, 0, 2});
        EXPECT_EQ(Rahmen(last), soll);
        EXPECT_EQ(Tracks(EditorSpur).Frame, f.frameDanach);
    }
    // Background editing adds nothing.
    Tracks(EditorSpur).Frame = 0;
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    frmHaupt.optHintergrundbildAendern(1).SetValue(true);
    Klick(L, 100, 100);
    EXPECT_EQ(Rahmen(), Zeilen{});
}

TEST_F(DrawingTools, FreehandStrokesByStyleDistanceAndTime) {
    FrmHaupt& h = frmHaupt;
    Werkzeug(h.optFreihand1);
    // A click: dark, lit, lit, dark, with the status of each point style.
    struct Stil {
        uint8_t stil;
        int hell, dunkel;
    };
    for (const Stil& s : {Stil{0, 3, 3}, Stil{1, 0, 0}, Stil{2, 4, 0}}) {
        SCOPED_TRACE(s.stil);
        Figures(1).Frames(0).Punkte.ReDim(0, 0);
        h.FreihantPunktstyle = s.stil;
        EndpunktcheckFaellig = false;
        Klick(L, 700, -800);
        EXPECT_EQ(Rahmen(), (Zeilen{{700, -800, 0, s.dunkel}, {700, -800, F, s.hell}, {700, -800, F, s.hell},
                                    {700, -800, 0, s.dunkel}}));
        EXPECT_TRUE(EndpunktcheckFaellig) << "the release asks for the path-end check";
        EXPECT_EQ(h.MarkierungStartX, 700);
        EXPECT_EQ(h.MarkierungStartY, -800);
    }
    h.FreihantPunktstyle = 0;

    // The left button: a point once the distance from the last point passes 10 x 300.
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    Druck(L, 0, 0);
    Zug(3000, 0);
    Zug(0, -3000);
    EXPECT_EQ(Rahmen().size(), 2u) << "3000 is not more than 3000";
    Zug(3001, 0);
    Zug(3001, 2000);
    Zug(3001, 6002);
    Los(L, 3001, 6002);
    EXPECT_EQ(Rahmen(), (Zeilen{{0, 0, 0, 3}, {0, 0, F, 3}, {3001, 0, F, 3}, {3001, 6002, F, 3}, {3001, 6002, F, 3},
                                {3001, 6002, 0, 3}}));

    // The right button: at most one point per 300 ms, and only when the mouse moves.
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    Druck(R, 0, 0);
    // Moves every 110 ms: points at 330, 660 and 990 ms.
    for (int schritt = 1; schritt <= 10; ++schritt) {
        harness.Clock().AdvanceMs(110);
        Zug(static_cast<float>(schritt), 0);
    }
    harness.Clock().AdvanceMs(5000);  // the mouse rests
    Zug(10, 0);                       // the same place: no move reaches the tool
    const Zeilen rechts = Rahmen();
    EXPECT_EQ(rechts, (Zeilen{{0, 0, 0, 3}, {0, 0, F, 3}, {3, 0, F, 3}, {6, 0, F, 3}, {9, 0, F, 3}}));
    Zug(11, 0);
    EXPECT_EQ(Rahmen().size(), rechts.size() + 1) << "the first move after the rest";
    Los(R, 11, 0);

    // Both buttons held, or the middle one: the presses and releases add their points, the
    // moves nothing.
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    Druck(L, 0, 0);
    Druck(R, 0, 0);
    const std::size_t gedrueckt = Rahmen().size();
    EXPECT_EQ(gedrueckt, 4u);
    for (int schritt = 1; schritt <= 5; ++schritt) {
        harness.Clock().AdvanceMs(400);
        Zug(5000.0f * schritt, 0);
    }
    EXPECT_EQ(Rahmen().size(), gedrueckt);
    Los(R, 25000, 0);
    Los(L, 25000, 0);
    Druck(M, 0, 0);
    harness.Clock().AdvanceMs(400);
    Zug(9000, 9000);
    EXPECT_EQ(Rahmen().size(), gedrueckt + 4 + 2);
    Los(M, 9000, 9000);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(DrawingTools, LineByDragAndByTwoClicks) {
    FrmHaupt& h = frmHaupt;
    RasterWert = 1;
    Werkzeug(h.optLinie);
    Druck(L, 100, 200);
    Zug(300, 400);
    Los(L, 500, 600);
    EXPECT_EQ(Rahmen(), (Zeilen{{100, 200, 0, 3}, {100, 200, F, 3}, {500, 600, F, 3}, {500, 600, 0, 3}}));

    // Click at A, move without a button, click at B.
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    Klick(L, -1000, -1000);
    EXPECT_TRUE(h.Erwarte_2ten_Click);
    EXPECT_EQ(Rahmen(), (Zeilen{{-1000, -1000, 0, 3}, {-1000, -1000, F, 3}}));
    Zug(2000, 0);
    EXPECT_GT(Zaehle(500, -500, 1, kVorschau), 0) << "the rubber line runs from A";
    Druck(L, 2000, 1000);
    EXPECT_EQ(Rahmen().size(), 2u) << "the second press adds nothing";
    EXPECT_EQ(h.MarkierungStartX, -1000) << "and keeps the start";
    Los(L, 2000, 1000);
    EXPECT_FALSE(h.Erwarte_2ten_Click);
    EXPECT_EQ(Rahmen(), (Zeilen{{-1000, -1000, 0, 3}, {-1000, -1000, F, 3}, {2000, 1000, F, 3}, {2000, 1000, 0, 3}}));

    // Two clicks on one spot: a line of length 0. Without a grid value the pointer carries
    // fractions: a click is still a click.
    for (float raster : {1.0f, 0.0f}) {
        SCOPED_TRACE(raster);
        RasterWert = raster;
        Figures(1).Frames(0).Punkte.ReDim(0, 0);
        Klick(L, 300.3f, 299.6f);
        EXPECT_TRUE(h.Erwarte_2ten_Click);
        Klick(L, 300.3f, 299.6f);
        EXPECT_EQ(Rahmen(), (Zeilen{{300, 300, 0, 3}, {300, 300, F, 3}, {300, 300, F, 3}, {300, 300, 0, 3}}));
        EXPECT_FALSE(h.Erwarte_2ten_Click);
    }
    RasterWert = 1;

    // A right release (its press adds nothing) away from the start: the end pair, lit from the
    // frame's last point; on the start it waits, and the frame's last point becomes a corner.
    Figures(1).Frames(0).Punkte.ReDim(0, 1);
    Figures(1).Frames(0).Punkte(1) = LaserPoint{-50, -50, 0, 2};
    Klick(R, 700, 800);
    EXPECT_EQ(Rahmen(), (Zeilen{{-50, -50, 0, 2}, {700, 800, F, 3}, {700, 800, 0, 3}}));
    Figures(1).Frames(0).Punkte(2).Status = 2;
    Figures(1).Frames(0).Punkte(3).Status = 2;
    Los(R, 300, 300);
    EXPECT_TRUE(h.Erwarte_2ten_Click);
    EXPECT_EQ(Rahmen(), (Zeilen{{-50, -50, 0, 2}, {700, 800, F, 2}, {700, 800, 0, 3}}));
    // The waiting survives a change of tool.
    Werkzeug(h.optPunkt);
    Werkzeug(h.optLinie);
    EXPECT_TRUE(h.Erwarte_2ten_Click);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(DrawingTools, PolylineByButtonAndFrame) {
    FrmHaupt& h = frmHaupt;
    Werkzeug(h.optPolyLine);
    Klick(L, 0, 0);
    Druck(L, 5000, 5000);  // the press plays no part
    Los(L, 1000, 0);
    Klick(L, 1000, 1000);
    EXPECT_EQ(Rahmen(), (Zeilen{{0, 0, 0, 2}, {0, 0, F, 3}, {1000, 0, F, 3}, {1000, 1000, F, 3}}));
    EXPECT_TRUE(EndpunktcheckFaellig);
    // A right click jumps dark, a left one goes on from there; the middle one as the left.
    Klick(R, 2000, 500);
    Klick(L, 3000, 500);
    Klick(M, 3000, 900);
    EXPECT_EQ(Rahmen(), (Zeilen{{0, 0, 0, 2}, {0, 0, F, 3}, {1000, 0, F, 3}, {1000, 1000, F, 3}, {2000, 500, 0, 2},
                                {3000, 500, F, 3}, {3000, 900, F, 3}}));

    // Into an empty frame the right and the middle button only jump dark.
    for (int b : {R, M}) {
        SCOPED_TRACE(b);
        Figures(1).Frames(0).Punkte.ReDim(0, 0);
        Klick(b, -700, 300);
        Klick(L, -700, 900);
        EXPECT_EQ(Rahmen(), (Zeilen{{-700, 300, 0, 2}, {-700, 900, F, 3}}));
    }

    // While the frame is empty a drag draws no rubber line.
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    h.BildMalen(EditorSpur, false);
    const gfx::Image leer = Bildschirm();
    Druck(L, 0, 0);
    Zug(20000, 20000);
    EXPECT_EQ(Bildschirm(), leer);
    Los(L, 20000, 20000);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// The first release after the polyline tool was chosen begins a new line train, as into an
// empty frame: it jumps from the last shape's end dark. Later releases continue the train.
TEST_F(DrawingTools, APolylineChosenAgainBeginsANewTrainDark) {
    FrmHaupt& h = frmHaupt;
    const Zeile ende{-5000, -5000, 0, 2}, linie{-5000, -5000, F, 3};
    struct Fall {
        const char* was;
        int erster;  // the button of the first release
        Zeilen neu;  // what the first two releases (the second with the left button) append
    };
    const Fall faelle[] = {
        {"left: dark, then lit at once", L, {{1000, 0, 0, 2}, {1000, 0, F, 3}, {2000, 0, F, 3}}},
        {"right: only the dark jump", R, {{1000, 0, 0, 2}, {2000, 0, F, 3}}},
        {"middle: only the dark jump", M, {{1000, 0, 0, 2}, {2000, 0, F, 3}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The last shape ends lit (the line tool's end) or dark.
        for (const Zeile& letzter : {linie, ende}) {
            auto& p = Figures(1).Frames(0).Punkte;
            p.ReDim(0, 1);
            p(1) = LaserPoint{static_cast<int16_t>(letzter.x), static_cast<int16_t>(letzter.y), letzter.farbe,
                              static_cast<uint8_t>(letzter.status)};
            Werkzeug(h.optLinie);
            ASSERT_TRUE(rt::input::Click(h.optPolyLine));
            Klick(f.erster, 1000, 0);
            Klick(L, 2000, 0);
            Zeilen soll{letzter};
            soll.insert(soll.end(), f.neu.begin(), f.neu.end());
            EXPECT_EQ(Rahmen(), soll);
        }
    }
    // Clicking the chosen tool's button again begins another train.
    ASSERT_TRUE(rt::input::Click(h.optPolyLine));
    Klick(L, 3000, 0);
    const Zeilen z = Rahmen();
    ASSERT_GE(z.size(), 2u);
    EXPECT_EQ(z[z.size() - 2], (Zeile{3000, 0, 0, 2}));
    EXPECT_EQ(z.back(), (Zeile{3000, 0, F, 3}));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(DrawingTools, BackgroundLinesAndPolylineChain) {
    FrmHaupt& h = frmHaupt;
    h.imgFigur.SetPicture(gfx::Image(64, 64, 0xFFFFFF));
    h.Bild = true;
    h.optHintergrundbildAendern(1).SetValue(true);
    // Pixels of colour c in the background picture, in the 5 x 5 pixels around (x, y).
    auto hinten = [](double x, double y, int32_t c) {
        const gfx::Image& bild = frmHaupt.imgFigur.Picture();
        int n = 0;
        for (int j = -2; j <= 2; ++j)
            for (int i = -2; i <= 2; ++i) {
                const int px = Leinwand().ToPixelX(x) + i, py = Leinwand().ToPixelY(y) + j;
                if (bild.Contains(px, py) && gfx::FromPixel(bild.At(px, py)) == c) ++n;
            }
        return n;
    };
    const int32_t weiss = gfx::vbWhite, schwarz = gfx::vbBlack;

    // The line tool: the press stores the start, the release paints the line.
    Werkzeug(h.optLinie);
    Druck(L, -20000, 20000);
    EXPECT_EQ(hinten(-10000, 20000, weiss), 25);
    Los(L, 0, 20000);
    EXPECT_GE(hinten(-10000, 20000, kVorschau), 5) << "a line two pixels wide";
    EXPECT_FALSE(h.Erwarte_2ten_Click) << "background editing never waits";

    // The polyline: the first click only records its place; left paints in the preview
    // colour, right in black, middle nothing (but becomes the next start).
    Werkzeug(h.optPolyLine);
    EXPECT_TRUE(h.PolyLineErsterPunkt) << "set again when the tool is chosen";
    Klick(L, -20000, -20000);
    EXPECT_FALSE(h.PolyLineErsterPunkt);
    Klick(L, 0, -20000);
    Klick(R, 20000, -20000);
    Klick(M, 20000, 0);
    Klick(L, 20000, 20000);
    EXPECT_GE(hinten(-10000, -20000, kVorschau), 5);
    EXPECT_GE(hinten(10000, -20000, schwarz), 5);
    EXPECT_EQ(hinten(20000, -10000, weiss), 25);
    EXPECT_GE(hinten(20000, 10000, kVorschau), 5);
    EXPECT_EQ(hinten(-20000, -10000, weiss), 25) << "the first click painted nothing";
    EXPECT_EQ(h.PolyLineAltX, 20000);
    EXPECT_EQ(h.PolyLineAltY, 20000);
    EXPECT_EQ(Rahmen(), Zeilen{}) << "no points in background editing";
    EXPECT_FALSE(EndpunktcheckFaellig);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(DrawingTools, RubberLinesFollowThePointer) {
    FrmHaupt& h = frmHaupt;
    h.KreiseAn = false;
    struct Fall {
        const char* was;
        rt::OptionButton* werkzeug;
        int button;
        int32_t farbe;
        bool neu = false;  // polyline: the first release since the tool was chosen is to come
    };
    const Fall faelle[] = {
        {"line", &h.optLinie, L, kVorschau},
        {"polyline, left button", &h.optPolyLine, L, kVorschau},
        {"polyline, right button: the jump grey", &h.optPolyLine, R, kSprung},
        {"polyline, a new train: the jump grey", &h.optPolyLine, L, kSprung, true},
    };
    const std::pair<float, float> start{-20000, -10000}, zeiger[] = {{10000, 5000}, {-5000, 15000}};
    for (int modus : {rt::vbCopyPen, rt::vbXorPen}) {
        for (const Fall& f : faelle) {
            SCOPED_TRACE(std::string(f.was) + (modus == rt::vbXorPen ? ", XOR" : ""));
            // The polyline's rubber line starts at the frame's last point, the line's at the press.
            auto& p = Figures(1).Frames(0).Punkte;
            p.ReDim(0, 0);
            if (f.werkzeug == &h.optPolyLine) {
                p.ReDim(0, 1);
                p(1) = LaserPoint{-20000, -10000, 0, 2};
            }
            Werkzeug(*f.werkzeug);
            h.PolyLineErsterPunkt = f.neu;
            h.picFigur.SetDrawMode(modus);
            Druck(f.button, start.first, f.werkzeug == &h.optLinie ? start.second : 30000);
            for (const auto& [x, y] : zeiger) {
                Zug(x, y);
                const gfx::Image bild = Bildschirm();
                // The same as a redraw plus one line from the start to the pointer.
                h.BildMalen(EditorSpur, false);
                const gfx::Image ohne = Bildschirm();
                h.picFigur.Line(start.first, start.second, x, y, f.farbe);
                EXPECT_EQ(bild, Bildschirm());
                // The pointer's own pixel is not set; the one at the start is, in the colour.
                EXPECT_EQ(Bei(bild, x, y), Bei(ohne, x, y));
                const gfx::Pixel stift = gfx::ToPixel(f.farbe);
                EXPECT_EQ(Bei(bild, start.first, start.second),
                          modus == rt::vbXorPen ? (Bei(ohne, start.first, start.second) ^ stift) : stift);
                // Every other changed pixel is the line's, in the colour (or inverted by it).
                int geaendert = 0;
                for (int j = 0; j < bild.Height(); ++j)
                    for (int i = 0; i < bild.Width(); ++i)
                        if (bild.At(i, j) != ohne.At(i, j)) {
                            ++geaendert;
                            EXPECT_EQ(bild.At(i, j), modus == rt::vbXorPen ? ohne.At(i, j) ^ stift : stift);
                        }
                const int dx = std::abs(Leinwand().ToPixelX(x) - Leinwand().ToPixelX(start.first));
                const int dy = std::abs(Leinwand().ToPixelY(y) - Leinwand().ToPixelY(start.second));
                // (A start pixel the redraw gave the same colour does not change.)
                const int schonDa = modus == rt::vbCopyPen && Bei(ohne, start.first, start.second) == stift ? 1 : 0;
                EXPECT_EQ(geaendert + schonDa, std::max(dx, dy)) << "one line, the previous move's gone";
            }
            Los(f.button, zeiger[1].first, zeiger[1].second);
        }
    }
}

TEST_F(DrawingTools, AFullFrameRefusesWholeGroupsOnceAGesture) {
    FrmHaupt& h = frmHaupt;
    auto& p = Figures(1).Frames(0).Punkte;
    auto fuellen = [&](long ub) {
        p.ReDim(0, ub);
        p(ub) = LaserPoint{1, 1, 5, 0};
    };
    // The dot needs 7 places, 6 are left: nothing, one message.
    Werkzeug(h.optPunkt);
    fuellen(32761);
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Klick(L, 100, 100);
    EXPECT_EQ(p.UBound(), 32761);
    // A frame from a file with more points than a count holds keeps every one.
    fuellen(40000);
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Klick(R, 100, 100);
    EXPECT_EQ(p.UBound(), 40000);
    EXPECT_EQ(p(40000), (LaserPoint{1, 1, 5, 0}));

    // Freehand into a full frame: one message for the whole stroke.
    Werkzeug(h.optFreihand1);
    fuellen(32767);
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Druck(L, 0, 0);
    for (int k = 1; k <= 5; ++k) Zug(4000.0f * k, 0);
    Los(L, 20000, 0);
    EXPECT_EQ(p.UBound(), 32767);
    EXPECT_EQ(rt::Dialogs::Shown().size(), 3u);

    // The line: the start pair fits exactly, the end pair no more.
    Werkzeug(h.optLinie);
    fuellen(32765);
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Druck(L, 0, 0);
    Los(L, 900, 900);
    EXPECT_EQ(p.UBound(), 32767);
    EXPECT_EQ(p(32767), (LaserPoint{0, 0, F, 3}));

    // The polyline: its new train takes the last two places, then the next click is refused.
    Werkzeug(h.optPolyLine);
    fuellen(32765);
    Klick(L, 500, 500);
    EXPECT_EQ(p(32766), (LaserPoint{500, 500, 0, 2}));
    EXPECT_EQ(p(32767), (LaserPoint{500, 500, F, 3}));
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Klick(L, 600, 600);
    EXPECT_EQ(p.UBound(), 32767);
    EXPECT_EQ(rt::Dialogs::Shown().size(), 5u);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // A new train that finds one place left is refused whole and stays to come.
    Werkzeug(h.optLinie);
    Werkzeug(h.optPolyLine);
    fuellen(32766);
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Klick(L, 700, 700);
    EXPECT_EQ(p.UBound(), 32766);
    EXPECT_TRUE(h.PolyLineErsterPunkt);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(DrawingTools, OneUndoTakesBackEveryLineSinceTheToolWasChosen) {
    FrmHaupt& h = frmHaupt;
    const Zeilen vorher = Rahmen();
    const std::size_t dateien = Schnappschuesse().size();
    ASSERT_TRUE(rt::input::Click(h.optLinie));
    EXPECT_EQ(Schnappschuesse().size(), dateien + 1);
    Druck(L, 100, 200);
    Los(L, 500, 600);
    Druck(L, -100, -200);
    Los(L, -500, -600);
    EXPECT_EQ(Rahmen().size(), vorher.size() + 8);
    EXPECT_EQ(Schnappschuesse().size(), dateien + 1) << "drawing writes no snapshot";
    ASSERT_TRUE(rt::input::Click(h.cmdUndo));
    EXPECT_EQ(Rahmen(), vorher);
}

// Lines drawn with one tool, rectangles with the next, then a text built over them in the text
// window: one Undo gives back exactly the drawn figure (not the state before the last tool),
// also when the text is morphed, and Redo the text.
TEST_F(DrawingTools, ATextBuiltOverTheDrawnFigureIsOneUndoStep) {
    FrmHaupt& h = frmHaupt;
    const std::string ordner = Root() + "/zeichen";
    std::filesystem::create_directories(ordner);
    for (char c : {'A', 'B'})
        std::ofstream(ordner + "/" + std::to_string(c) + ".sgn")
            << Zeichensatzdateien::GlyphText({1000, {{0, 0, true}, {1000, 2000, true}}});
    for (int i = 0; i <= 2; ++i) formOptionen.txtPfadBuchstaben(i).SetText(ordner);
    MessageTable.Set(Sprache, 337, "M337");
    // Output is off (the text button compares the Play caption with text 62).
    MessageTable.Set(Sprache, 62, "M62");
    using Frames = std::vector<Zeilen>;
    auto figur0 = [] {
        Frames f;
        for (long k = 0; k <= Figures(0).Frames.UBound(); ++k) {
            Zeilen z;
            const auto& p = Figures(0).Frames(k).Punkte;
            for (long i = 1; i <= p.UBound(); ++i) z.push_back({p(i).X, p(i).Y, p(i).Farbe, p(i).Status});
            f.push_back(z);
        }
        return f;
    };
    for (const int morph : {rt::vbNo, rt::vbYes}) {
        SCOPED_TRACE(morph == rt::vbYes ? "morphed" : "not morphed");
        // The working figure on the edited track, empty.
        Figures(0) = LeereFigur();
        Figures(0).Frames(0).Punkte.ReDim(0, 0);
        Tracks(EditorSpur).Figur = 0;
        Tracks(EditorSpur).Frame = 0;
        ASSERT_TRUE(rt::input::Click(h.optLinie));
        Druck(L, -20000, 20000);
        Los(L, -10000, 10000);
        Druck(L, -20000, -10000);
        Los(L, -10000, -20000);
        ASSERT_TRUE(rt::input::Click(h.optRechteck));
        Druck(L, 10000, 20000);
        Los(L, 20000, 10000);
        Druck(L, 10000, -10000);
        Los(L, 20000, -20000);
        const Frames gezeichnet = figur0();
        ASSERT_EQ(gezeichnet.size(), 1u);
        ASSERT_GE(gezeichnet[0].size(), 16u) << "two lines and two rectangles";
        const std::size_t dateien = Schnappschuesse().size();

        ASSERT_TRUE(rt::input::Click(h.cmdText));
        ASSERT_TRUE(frmZeichensatz.Visible());
        ASSERT_TRUE(rt::input::ClickItem(frmZeichensatz.List1, 0));
        ASSERT_EQ(frmZeichensatz.List1.List(frmZeichensatz.List1.ListIndex()).rfind("@@ QD Font", 0), 0u);
        frmZeichensatz.txtEingabe.SetText("");
        ASSERT_TRUE(rt::input::TypeText(frmZeichensatz.txtEingabe, "AB"));
        rt::Dialogs::respond(morph, "M337");
        ASSERT_TRUE(rt::input::Click(frmZeichensatz.cmdErstellen));
        ASSERT_TRUE(rt::Dialogs::AllAnswered());
        ASSERT_FALSE(frmZeichensatz.IsLoaded()) << "the build closes the window";
        const Frames text = figur0();
        ASSERT_EQ(text.size(), morph == rt::vbYes ? 43u : 3u);
        EXPECT_EQ(Schnappschuesse().size(), dateien + 1) << "the build is one snapshot, the morph adds none";

        ASSERT_TRUE(rt::input::Click(h.cmdUndo));
        EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
        EXPECT_EQ(figur0(), gezeichnet) << "every stroke back";
        ASSERT_TRUE(rt::input::Click(h.cmdRedo));
        EXPECT_EQ(figur0(), text);
    }
}

} // namespace

// ---- the rectangle, polygon, ellipse and Bezier tools ----

TEST_F(DrawingTools, RectangleWalksFromThePressCornerAndClosesThere) {
    FrmHaupt& h = frmHaupt;
    Werkzeug(h.optRechteck);
    auto umriss = [](int x0, int y0, int x1, int y1) {
        return Zeilen{{x0, y0, 0, 2}, {x0, y0, F, 3}, {x1, y0, F, 3}, {x1, y1, F, 3},
                      {x0, y1, F, 3}, {x0, y0, F, 2}, {x0, y0, 0, 2}};
    };
    Druck(L, -1000, 500);
    Zug(500, 0);
    Los(L, 2000, -300);
    EXPECT_EQ(Rahmen(), umriss(-1000, 500, 2000, -300));
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    Druck(L, 2000, -300);
    Los(L, -1000, 500);
    EXPECT_EQ(Rahmen(), umriss(2000, -300, -1000, 500)) << "the reverse drag";
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    Klick(L, 700, -800);
    EXPECT_EQ(Rahmen(), umriss(700, -800, 700, -800)) << "a click: seven rows on one spot";

    // A release without a press takes the corner another tool's press left; right adds nothing.
    Werkzeug(h.optElipse);
    Druck(L, 300.4f, 400.6f);
    Werkzeug(h.optRechteck);
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    Los(L, 900, 900);
    EXPECT_EQ(Rahmen(), umriss(300, 401, 900, 900));
    Klick(R, 5000, 5000);
    Druck(R, 5000, 5000);
    Zug(6000, 6000);
    Los(R, 6000, 6000);
    EXPECT_EQ(Rahmen().size(), 7u);
    EXPECT_EQ(h.StartX, 300);

    // The rubber box is white in frame editing.
    h.BildMalen(EditorSpur, false);
    Druck(L, -20000, -20000);
    Zug(20000, 20000);
    EXPECT_EQ(gfx::FromPixel(Bei(Bildschirm(), 0, -20000)), gfx::vbWhite);
    EXPECT_EQ(gfx::FromPixel(Bei(Bildschirm(), 20000, 0)), gfx::vbWhite);
    EXPECT_NE(gfx::FromPixel(Bei(Bildschirm(), 0, 0)), gfx::vbWhite);
    Los(L, 20000, 20000);

    // Background editing: the outline two pixels wide in the current colour, no points.
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    h.imgFigur.SetPicture(gfx::Image(64, 64, 0xFFFFFF));
    h.Bild = true;
    h.optHintergrundbildAendern(1).SetValue(true);
    Druck(L, -20000, -20000);
    Los(L, 20000, 20000);
    const gfx::Image& bild = h.imgFigur.Picture();
    auto breite = [&](double x, double y, bool waagrecht) {
        int n = 0;
        for (int k = -3; k <= 3; ++k) {
            const int px = Leinwand().ToPixelX(x) + (waagrecht ? 0 : k), py = Leinwand().ToPixelY(y) + (waagrecht ? k : 0);
            n += gfx::FromPixel(bild.At(px, py)) == kVorschau;
        }
        return n;
    };
    EXPECT_EQ(breite(0, -20000, true), 2);
    EXPECT_EQ(breite(0, 20000, true), 2);
    EXPECT_EQ(breite(-20000, 0, false), 2);
    EXPECT_EQ(breite(20000, 0, false), 2);
    EXPECT_EQ(gfx::FromPixel(bild.At(Leinwand().ToPixelX(0), Leinwand().ToPixelY(0))), gfx::vbWhite);
    EXPECT_EQ(Rahmen(), Zeilen{});
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(DrawingTools, PolygonAsksForTheOverlapAndAppendsTheOutline) {
    FrmHaupt& h = frmHaupt;
    for (int n : {143, 1958}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
    Werkzeug(h.cmdVieleck);
    h.Eckzahl = 6;
    rt::Dialogs::respond(rt::Answer::Text("0"), "M143");
    Druck(L, 0, 0);
    Zug(500, 0);
    Los(L, 1000, 0);
    EXPECT_EQ(Rahmen(), (Zeilen{{1000, 0, 0, 2}, {1000, 0, F, 3}, {500, 866, F, 3}, {-500, 866, F, 3},
                                {-1000, 0, F, 3}, {-500, -866, F, 3}, {500, -866, F, 3}, {1000, 0, F, 3},
                                {1000, 0, 0, 2}}));
    ASSERT_FALSE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(rt::Dialogs::Shown().back().defaultText, "6") << "the corner count is offered";

    // The answers on 4 corners, as the visible rows they give (nothing abandons the whole).
    h.Eckzahl = 4;
    struct Fall {
        const char* antwort;
        std::size_t sichtbar;  // 0: nothing appended
        Zeile letzte;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"2", 7, {-1000, 0, F, 3}, nullptr},     {"4", 9, {1000, 0, F, 3}, nullptr},
        {"", 5, {1000, 0, F, 3}, nullptr},       {"2.7", 7, {-1000, 0, F, 3}, nullptr},
        {"-1", 0, {}, nullptr},                  {"2016", 0, {}, "M1958"},
        {"2015", 2020, {0, -1000, F, 3}, nullptr}, {"abc", 5, {1000, 0, F, 3}, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.antwort);
        Figures(1).Frames(0).Punkte.ReDim(0, 0);
        rt::Dialogs::respond(rt::Answer::Text(f.antwort), "M143");
        if (f.meldung) rt::Dialogs::respond(rt::vbOK, f.meldung);
        Druck(L, 0, 0);
        Los(L, 1000, 0);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        const Zeilen z = Rahmen();
        if (f.sichtbar == 0) {
            EXPECT_EQ(z, Zeilen{});
            continue;
        }
        ASSERT_EQ(z.size(), f.sichtbar + 2);
        EXPECT_EQ(z.front(), (Zeile{1000, 0, 0, 2}));
        EXPECT_EQ(z[z.size() - 2], f.letzte);
        EXPECT_EQ(z.back(), (Zeile{f.letzte.x, f.letzte.y, 0, 2})) << "the dark end on a computed corner";
    }

    // Coordinates past the canvas are limited before they are stored.
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    rt::Dialogs::respond(rt::Answer::Text("0"), "M143");
    Druck(L, 30000, 0);
    Los(L, -30000, 0);
    const Zeilen z = Rahmen();
    ASSERT_EQ(z.size(), 7u);
    EXPECT_EQ((Zeilen{z[2], z[3], z[4]}), (Zeilen{{30000, -32768, F, 3}, {32767, 0, F, 3}, {30000, 32767, F, 3}}));

    // The preview inverts the outline's pixels; the next move draws it anew from a clean canvas.
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    h.BildMalen(EditorSpur, false);
    const gfx::Image leer = Bildschirm();
    h.ueberlappZahl = 5;  // an earlier answer lasts until the pointer moves
    Druck(L, 0, 0);
    Zug(20000, 0);
    const gfx::Image erst = Bildschirm();
    int invertiert = 0;
    for (int j = 0; j < leer.Height(); ++j)
        for (int i = 0; i < leer.Width(); ++i)
            if (erst.At(i, j) != leer.At(i, j)) {
                ++invertiert;
                EXPECT_EQ(gfx::FromPixel(erst.At(i, j)), ~gfx::FromPixel(leer.At(i, j)) & 0xFFFFFF);
            }
    EXPECT_GT(invertiert, 20);
    // Changed pixels around an edge's midpoint (a corner pixel is inverted by each line through it).
    auto anders = [&](const gfx::Image& bild, double x, double y) {
        int n = 0;
        for (int j = -1; j <= 1; ++j)
            for (int i = -1; i <= 1; ++i) {
                const int px = Leinwand().ToPixelX(x) + i, py = Leinwand().ToPixelY(y) + j;
                n += bild.At(px, py) != leer.At(px, py);
            }
        return n;
    };
    EXPECT_GT(anders(erst, 10000, 10000), 0);  // the square of 4 corners
    Zug(10000, 0);
    EXPECT_EQ(anders(Bildschirm(), 10000, 10000), 0) << "the first outline is gone";
    EXPECT_GT(anders(Bildschirm(), 5000, 5000), 0);
    EXPECT_EQ(h.picFigur.DrawMode(), rt::vbCopyPen);
    EXPECT_EQ(h.ueberlappZahl, 0);
    // Right and middle buttons add nothing.
    Los(R, 10000, 0);
    Klick(M, 0, 0);
    EXPECT_EQ(Rahmen(), Zeilen{});

    // Background editing paints the outline without asking.
    h.imgFigur.SetPicture(gfx::Image(64, 64, 0xFFFFFF));
    h.Bild = true;
    h.optHintergrundbildAendern(1).SetValue(true);
    const std::size_t gefragt = rt::Dialogs::Shown().size();
    Druck(L, 0, 0);
    Los(L, 20000, 0);
    EXPECT_EQ(rt::Dialogs::Shown().size(), gefragt);
    const gfx::Image& bild = h.imgFigur.Picture();
    EXPECT_EQ(gfx::FromPixel(bild.At(Leinwand().ToPixelX(20000) - 1, Leinwand().ToPixelY(0))), kVorschau);
    EXPECT_EQ(Rahmen(), Zeilen{});
}

TEST_F(DrawingTools, EllipseStepsByItsSizeAndLightsTwoTurns) {
    FrmHaupt& h = frmHaupt;
    Werkzeug(h.optElipse);
    struct Fall {
        const char* was;
        float x0, y0, x1, y1;
        double vorschub;
        std::size_t zeilen;
    };
    const Fall faelle[] = {
        {"a click: every 30 degrees", 0, 0, 0, 0, 15, 31},
        {"radius 10000: every 7 degrees", 0, 0, 10000, 10000, 15, 129},
        {"across the canvas: the formula's 0 becomes 1", -32768, 0, 32767, 0, 7, 901},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Figures(1).Frames(0).Punkte.ReDim(0, 0);
        h.EllipsenVorschub = f.vorschub;
        Druck(L, f.x0, f.y0);
        Los(L, f.x1, f.y1);
        const Zeilen z = Rahmen();
        ASSERT_EQ(z.size(), f.zeilen);
        EXPECT_EQ(z.front(), (Zeile{static_cast<int>(f.x0 - std::abs(f.x1 - f.x0)) < -32768
                                        ? -32768
                                        : static_cast<int>(f.x0 - std::abs(f.x1 - f.x0)),
                                    static_cast<int>(f.y0), 0, 0}))
            << "starts dark at -180 degrees";
        if (f.y1 == f.y0)
            for (const Zeile& r : z) {
                EXPECT_EQ(r.y, static_cast<int>(f.y0)) << "b = 0 keeps every Y";
            }
    }
    // The click's 31 angles -180, -150, …, 720: dark below -90 and above 630, status 0 in the
    // outer eighth turns.
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    h.EllipsenVorschub = 15;
    Klick(L, 100, 200);
    const Zeilen z = Rahmen();
    ASSERT_EQ(z.size(), 31u);
    for (std::size_t k = 0; k < z.size(); ++k) {
        SCOPED_TRACE(-180 + 30 * static_cast<int>(k));
        const bool dunkel = k <= 2 || k >= 28, aussen = k <= 1 || k >= 29;
        EXPECT_EQ(z[k], (Zeile{100, 200, dunkel ? 0 : F, aussen ? 0 : 4}));
    }
    // A centre near the edge: points leaving the canvas are limited.
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    Druck(L, 20000, 0);
    Los(L, -20000, 0);
    const Zeilen rand = Rahmen();
    EXPECT_EQ(std::max_element(rand.begin(), rand.end(), [](const Zeile& a, const Zeile& b) { return a.x < b.x; })->x,
              32767);
    EXPECT_EQ(rand.front().x, -20000);
    // A right release in frame editing appends around the last left press's centre.
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    Klick(R, 20000, 0);
    EXPECT_EQ(Rahmen().size(), 31u);
    EXPECT_EQ(Rahmen()[5], (Zeile{20000, 0, F, 4}));

    // Background editing: a right release paints nothing, a left one the outline.
    h.imgFigur.SetPicture(gfx::Image(64, 64, 0xFFFFFF));
    h.Bild = true;
    h.optHintergrundbildAendern(1).SetValue(true);
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    Druck(L, 0, 0);
    const gfx::Image vorher = h.imgFigur.Picture();
    Los(R, 20000, 10000);
    EXPECT_EQ(h.imgFigur.Picture(), vorher);
    Druck(L, 0, 0);
    Los(L, 20000, 10000);
    const gfx::Image& bild = h.imgFigur.Picture();
    EXPECT_EQ(gfx::FromPixel(bild.At(Leinwand().ToPixelX(20000), Leinwand().ToPixelY(0))), kVorschau);
    EXPECT_EQ(gfx::FromPixel(bild.At(Leinwand().ToPixelX(0), Leinwand().ToPixelY(0))), gfx::vbWhite);
    EXPECT_EQ(Rahmen(), Zeilen{});
}

TEST_F(DrawingTools, BezierCurvesByTwoGesturesOrContinuingThePath) {
    FrmHaupt& h = frmHaupt;
    BezierFestePunktzahl = true;
    BezierPunktzahl = 5;
    BezierKontrollpunkte = 4;
    BezierAnLetztenPunkt = false;
    BezierTangente = false;
    h.BezierCounter = 0;
    Werkzeug(h.optBezier);
    const Zeilen bogen{{0, 0, F, 0}, {156, 562, F, 0}, {500, 750, F, 0}, {844, 562, F, 0}, {1000, 0, F, 0}};

    // Start and its tangent, end and its tangent.
    Druck(L, 0, 0);
    Zug(0, 1000);
    Los(L, 0, 1000);
    Druck(L, 1000, 0);
    Zug(1000, 1000);
    EXPECT_EQ(Rahmen(), Zeilen{}) << "nothing before the last release";
    EXPECT_EQ(gfx::FromPixel(Bei(Bildschirm(), 500, 750)), gfx::vbWhite) << "the previewed curve";
    EndpunktcheckFaellig = true;
    Los(L, 1000, 1000);
    Zeilen soll{{0, 0, 0, 2}};
    soll.insert(soll.end(), bogen.begin(), bogen.end());
    EXPECT_EQ(Rahmen(), soll);
    EXPECT_FALSE(EndpunktcheckFaellig) << "the path-end check ran at once";
    EXPECT_EQ(h.BezierCounter, 0);

    // Three points continuing from the last point: one gesture, no dark start, check deferred.
    BezierKontrollpunkte = 3;
    BezierAnLetztenPunkt = true;
    Figures(1).Frames(0).Punkte.ReDim(0, 1);
    Figures(1).Frames(0).Punkte(1) = LaserPoint{-1000, 0, 5, 0};
    Druck(L, 1000, 0);
    Zug(0, 1000);
    Los(L, 0, 1000);
    EXPECT_EQ(Rahmen(), (Zeilen{{-1000, 0, 5, 0}, {-1000, 0, F, 0}, {-406, 562, F, 0}, {0, 750, F, 0},
                                {406, 562, F, 0}, {1000, 0, F, 0}}));
    EXPECT_TRUE(EndpunktcheckFaellig);
    EndpunktcheckFaellig = false;

    // A double click's extra release at counter 2: the commit reuses the previous end point and
    // second control point.
    BezierKontrollpunkte = 4;
    BezierAnLetztenPunkt = false;
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    h.BezierX2 = 1000, h.BezierY2 = 1000, h.BezierX3 = 1000, h.BezierY3 = 0;
    Druck(L, -2000, 0);
    Los(L, -2000, 1000);
    Los(L, -2000, 1000);
    EXPECT_EQ(h.BezierCounter, 3);
    Druck(L, 5000, 5000);
    Los(L, 5000, 5000);
    const Zeilen doppel = Rahmen();
    ASSERT_EQ(doppel.size(), 6u);
    EXPECT_EQ(doppel.front(), (Zeile{-2000, 0, 0, 2}));
    EXPECT_EQ(doppel.back(), (Zeile{1000, 0, F, 0}));

    // Density mode: a straight 100-unit curve still gets 3 points.
    BezierFestePunktzahl = false;
    BezierPunktzahl = 50;
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    Klick(L, 0, 0);
    Klick(L, 100, 0);
    EXPECT_EQ(Rahmen(), (Zeilen{{0, 0, 0, 2}, {0, 0, F, 0}, {50, 0, F, 0}, {100, 0, F, 0}}));

    // With the automatic tangent the drags draw nothing, yet the curve commits.
    BezierTangente = true;
    BezierFestePunktzahl = true;
    BezierPunktzahl = 5;
    Figures(1).Frames(0).Punkte.ReDim(0, 0);
    h.BildMalen(EditorSpur, false);
    const gfx::Image leer = Bildschirm();
    Druck(L, -20000, 0);
    Zug(-20000, 20000);
    Los(L, -20000, 20000);
    Druck(L, 20000, 0);
    Zug(20000, 20000);
    EXPECT_EQ(Bildschirm(), leer);
    Los(L, 20000, 20000);
    EXPECT_EQ(Rahmen().size(), 6u);
    EXPECT_EQ(Rahmen().back(), (Zeile{20000, 0, F, 0}));
    BezierTangente = false;

    // Right buttons change nothing; a half-done curve survives a change of tool; New abandons it.
    Klick(L, 300, 300);
    Klick(R, 400, 400);
    EXPECT_EQ(h.BezierCounter, 2);
    Werkzeug(h.optLinie);
    Werkzeug(h.optBezier);
    EXPECT_EQ(h.BezierCounter, 2);
    h.cmdNeu_Click();
    EXPECT_EQ(h.BezierCounter, 0);
    Druck(L, 700, 800);
    EXPECT_EQ(h.BezierX0, 700);
    EXPECT_EQ(h.BezierCounter, 1);
    Los(L, 700, 800);
    ResetBezier();
}

TEST_F(DrawingTools, AFullFrameRefusesWholeShapesOnceAGesture) {
    FrmHaupt& h = frmHaupt;
    MessageTable.Set(Sprache, 143, "M143");
    auto& p = Figures(1).Frames(0).Punkte;
    auto fuellen = [&](long ub) {
        p.ReDim(0, ub);
        p(ub) = LaserPoint{1, 1, 5, 0};
    };
    // Rectangle: 7 points, 6 places left.
    Werkzeug(h.optRechteck);
    fuellen(32761);
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Druck(L, 0, 0);
    Los(L, 500, 500);
    EXPECT_EQ(p.UBound(), 32761);
    // Ellipse: 31 points, 30 places left; exactly enough then fits.
    Werkzeug(h.optElipse);
    h.EllipsenVorschub = 15;
    fuellen(32737);
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Klick(L, 0, 0);
    EXPECT_EQ(p.UBound(), 32737);
    fuellen(32736);
    Klick(L, 0, 0);
    EXPECT_EQ(p.UBound(), 32767);
    // Polygon: 9 points after the answer, 8 places left.
    Werkzeug(h.cmdVieleck);
    h.Eckzahl = 6;
    fuellen(32759);
    rt::Dialogs::respond(rt::Answer::Text("0"), "M143");
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Druck(L, 0, 0);
    Los(L, 1000, 0);
    EXPECT_EQ(p.UBound(), 32759);
    // Bezier: the dark start and 5 points, 5 places left; no path-end check for a refused curve.
    BezierFestePunktzahl = true;
    BezierPunktzahl = 5;
    BezierKontrollpunkte = 4;
    BezierAnLetztenPunkt = false;
    h.BezierCounter = 0;
    Werkzeug(h.optBezier);
    fuellen(32762);
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Klick(L, 0, 0);
    EndpunktcheckFaellig = true;
    Klick(L, 1000, 0);
    EXPECT_EQ(p.UBound(), 32762);
    EXPECT_TRUE(EndpunktcheckFaellig);
    EXPECT_EQ(h.BezierCounter, 0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(rt::Dialogs::Shown().size(), 5u) << "one message a gesture, and the polygon's question";
    ResetBezier();
}
