// The tools that mark and change points (hand, rotation, split, magnifier, point zoom,
// eraser, point type): gestures on the canvas with the grid at 0.01 (whole canvas units),
// checked as the frame's rows, the marks, the view and the pixels they leave.
#include "editor/canvas/tests/CanvasTestSupport.h"

#include "editor/canvas/DrawingTools.h"
#include "editor/canvas/PointSelection.h"
#include "editor/editing/Undo.h"
#include "editor/shell/Startup.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/vb/Numbers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace canvastest;

// One point of a frame in plain ints. The defaulted comparison lets a whole frame be checked with
// one EXPECT_EQ, and the friend PrintTo is what gtest picks up to print the rows when they differ.
struct Reihe {
    int x, y, farbe, status;
    bool operator==(const Reihe&) const = default;
    friend void PrintTo(const Reihe& r, std::ostream* os) {
        *os << "(" << r.x << ", " << r.y << ", " << r.farbe << ", " << r.status << ")";
    }
};
using Reihen = std::vector<Reihe>;

constexpr int L = rt::vbLeftButton, R = rt::vbRightButton;
// Key masks as separate bits, passed as the shift argument of the mouse events.
constexpr int kShift = 1, kStrg = 2, kAlt = 4;
constexpr int32_t kGelb = 0x00FFFF;  // RGB(255, 255, 0)

// Fixture for the tool tests: it puts the shared globals and form fields into a known state, then
// offers helpers to build a frame, perform gestures on the canvas and read the frame back.
class MarkingTools : public CanvasTest {
protected:
    // The base class sets up first. The values after it live in globals and in the form, so
    // whatever one test leaves there would otherwise reach the next.
    void SetUp() override {
        CanvasTest::SetUp();
        RasterWert = 0.01f;
        RasterFarbeLaeuft = false;
        EndpunktcheckFaellig = false;
        frmHaupt.Farbe = 6;
        frmHaupt.AuswahlAufheben = false;
        frmHaupt.StatusChangeType = 0;
        PunkteZoomX = PunkteZoomY = true;
        frmHaupt.optLupe.SetBackColor(rt::vbButtonFace);
        frmHaupt.optHand.SetValue(true);
        formOptionen.checkPruefeFigurenPfadEnde.SetValue(rt::vbUnchecked);
        AnhaengenGesteBeginnen();
    }
    // Undoes what outlives a test, before the base class takes the rest down.
    void TearDown() override {
        // A test that stops in the middle of a drag may leave the canvas in another draw mode.
        frmHaupt.picFigur.SetDrawMode(rt::vbCopyPen);
        EndpunktcheckFaellig = false;
        PunkteZoomX = PunkteZoomY = true;
        // The rotation test ends on its comma case, and later tests expect the point in their
        // numbers.
        vb::SetDecimalSeparator('.');
        CanvasTest::TearDown();
    }

    // Frame 0 of figure 1 on the edited track: element 0 at (0, 0), then these points, all
    // of colour 5 with Status 0 unless given.
    static void Rahmen(const Reihen& punkte) {
        // Points count from 1, so n rows need the bounds 0 to n; an empty list leaves element 0
        // alone. Coordinates must fit 16 bits and Status a byte, since the casts below would
        // silently change larger values.
        auto& p = Figures(1).Frames(0).Punkte;
        p.ReDim(0, static_cast<long>(punkte.size()));
        p(0) = LaserPoint{0, 0, 0, 0};
        for (std::size_t i = 0; i < punkte.size(); ++i)
            p(static_cast<long>(i) + 1) = LaserPoint{static_cast<int16_t>(punkte[i].x), static_cast<int16_t>(punkte[i].y),
                                                     punkte[i].farbe, static_cast<uint8_t>(punkte[i].status)};
        // The tools work on the frame the edited track shows, so the track has to point at the
        // frame just built.
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 0;
    }
    // Starts at 1 to leave out element 0, so row i of the result is point i + 1 of the frame.
    static Reihen Zeilen() {
        Reihen z;
        const auto& p = Figures(1).Frames(0).Punkte;
        for (long i = 1; i <= p.UBound(); ++i) z.push_back({p(i).X, p(i).Y, p(i).Farbe, p(i).Status});
        return z;
    }
    // ASSERT_TRUE leaves only this helper, not the calling test: an event that is not accepted is
    // reported as a failure, but the rest of the gesture still runs.
    static void Druck(int b, float x, float y, int shift = 0) {
        ASSERT_TRUE(rt::input::MouseDown(Leinwand(), b, shift, x, y));
    }
    static void Zug(float x, float y, int shift = 0) { ASSERT_TRUE(rt::input::MouseMove(Leinwand(), shift, x, y)); }
    static void Los(int b, float x, float y, int shift = 0) {
        ASSERT_TRUE(rt::input::MouseUp(Leinwand(), b, shift, x, y));
    }
    // Press and release at the same place with no move between them; several tools treat this
    // differently from a drag.
    static void Klick(int b, float x, float y, int shift = 0) {
        Druck(b, x, y, shift);
        Los(b, x, y, shift);
    }
    // A drag with one stop halfway. shiftLos gives the keys held at the release; -1 means the same
    // keys as during the drag, because 0 already stands for no key.
    static void Ziehen(int b, float x0, float y0, float x1, float y1, int shift = 0, int shiftLos = -1) {
        Druck(b, x0, y0, shift);
        Zug((x0 + x1) / 2, (y0 + y1) / 2, shift);
        Zug(x1, y1, shift);
        Los(b, x1, y1, shiftLos < 0 ? shift : shiftLos);
    }
    // Choosing a tool runs the button's own code, which can write an undo snapshot. Tests that
    // count snapshots therefore take their starting value after this call.
    static void Werkzeug(rt::OptionButton& knopf) { knopf.SetValue(true); }
    static void Hintergrund() { frmHaupt.optHintergrundbildAendern(1).SetValue(true); }
    // Sets the view in the globals and on the canvas together, as the two have to agree. The y
    // axis points up, so oben is the larger y value.
    static void Ansicht(double links, double oben, double rechts, double unten) {
        FigurScaleXmin = links, FigurScaleYmax = oben, FigurScaleXmax = rechts, FigurScaleYmin = unten;
        Leinwand().Scale(links, oben, rechts, unten);
    }
    static std::string Info() { return frmHaupt.frmHauptInfo.Caption(); }
};

// ---- the pick square -------------------------------------------------------------------------

TEST_F(MarkingTools, PickSquareFollowsTheViewAndRoundsItsCorners) {
    // innen is the last whole coordinate strictly inside the square around (0, 0) and aussen the
    // rounded edge itself. The half-size is a fiftieth of the view's width: 65535 / 50 = 1310.7,
    // whose edge rounds to 1311, so 1310 is inside and 1311 is not.
    struct Fall {
        const char* was;
        int ansicht;  // 0 full, 1 6553.5 wide and high, 2 after the magnifier's drag
        int innen, aussen;
    };
    const Fall faelle[] = {
        {"full view: half-size 1310.7", 0, 1310, 1311},
        {"a view 6553.5 wide and high: 131.07", 1, 130, 131},
        {"after the magnifier's (-1000, -1000)-(1000, 1000): 40", 2, 39, 40},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The case before may have left a smaller view, so each one starts again from the full
        // canvas, in the globals and on the canvas.
        GanzeLeinwandZeigen();
        Leinwand().Scale(-32768, 32767, 32767, -32768);
        if (f.ansicht == 1) Ansicht(-3276.75, 3276.75, 3276.75, -3276.75);
        // The real gesture sets the view here. A zoom that succeeds switches to the hand tool,
        // which is why the eraser is chosen only further down.
        if (f.ansicht == 2) {
            Werkzeug(frmHaupt.optLupe);
            Ziehen(L, -1000, -1000, 1000, 1000);
        }
        const int a = f.innen, b = f.aussen;
        // One point just inside and one exactly on the edge for each of the four sides, so an
        // error on a single side shows up.
        Rahmen({{a, 0, 5, 0}, {b, 0, 5, 0}, {-a, 0, 5, 0}, {-b, 0, 5, 0}, {0, a, 5, 0}, {0, b, 5, 0}, {0, -a, 5, 0}, {0, -b, 5, 0}});
        frmHaupt.FangquadratSetzen(0, 0);
        EXPECT_EQ(frmHaupt.MarkierungStartX, -b);
        EXPECT_EQ(frmHaupt.MarkierungZielY, b);
        // The eraser removes what lies strictly inside.
        Werkzeug(frmHaupt.optRadier);
        // The click goes through the eraser's own path and must arrive at the same square. The
        // four points on the edge survive.
        Klick(L, 0, 0);
        EXPECT_EQ(Zeilen(), (Reihen{{b, 0, 5, 0}, {-b, 0, 5, 0}, {0, b, 5, 0}, {0, -b, 5, 0}}));
    }
    // Halves go to the even neighbour: 0.5 + 1310.7 = 1311.2, 2.5 - 1310.7 = -1308.2.
    GanzeLeinwandZeigen();
    // The pointer is not rounded before the half-size is applied: 0.5 - 1310.7 = -1310.2 gives
    // -1310, while rounding 0.5 to 0 first would give -1311.
    frmHaupt.FangquadratSetzen(0.5, 2.5);
    EXPECT_EQ(frmHaupt.MarkierungStartX, -1310);
    EXPECT_EQ(frmHaupt.MarkierungStartY, -1308);
    EXPECT_EQ(frmHaupt.MarkierungZielX, 1311);
    EXPECT_EQ(frmHaupt.MarkierungZielY, 1313);
}

// ---- the hand tool ---------------------------------------------------------------------------

// 1 a lone point; 2 and 3 close together; 4 inside the drag (0, 0)-(4000, 4000); 5 on its
// right edge; 6 far away.
const Reihen kHandRahmen = {{0, 0, 5, 0},    {10000, 10000, 5, 0}, {10500, 10000, 5, 0},
                            {3000, 3000, 5, 0}, {4000, 2000, 5, 0}, {-20000, -20000, 5, 0}};

TEST_F(MarkingTools, HandToolMarksByClickAndDrag) {
    // vorher holds the point numbers marked before the gesture, danach those expected after it, in
    // list order, and knopf the colour the hand button must then have.
    struct Fall {
        const char* was;
        std::vector<int16_t> vorher;
        float x0, y0, x1, y1;
        int shift;
        std::vector<int> danach;
        int32_t knopf;
    };
    // In the second case the square around 10200 reaches from 8889 to 11511 and holds points 2 and
    // 3, so the click is ambiguous and marks neither. In the first drag point 4 at (3000, 3000)
    // lies inside, while point 5 at x = 4000 lies on the edge and stays out.
    const Fall faelle[] = {
        {"a click on a lone point keeps it", {}, 0, 0, 0, 0, 0, {1}, kMarkiertFarbe},
        {"a click on two points keeps none", {6}, 10200, 10000, 10200, 10000, 0, {}, kUnmarkiertFarbe},
        {"a click on empty canvas keeps none", {6}, -10000, 10000, -10000, 10000, 0, {}, kUnmarkiertFarbe},
        {"a drag from a lone point adds the rectangle's, edges not", {}, 0, 0, 4000, 4000, 0, {1, 4}, kMarkiertFarbe},
        {"a drag from empty canvas replaces", {6}, 2000, -2000, 4000, 4000, 0, {4}, kMarkiertFarbe},
        {"Ctrl adds a clicked point", {6}, 0, 0, 0, 0, kStrg, {6, 1}, kMarkiertFarbe},
        {"Ctrl on a marked point lists it once", {1, 6}, 0, 0, 0, 0, kStrg, {1, 6}, kMarkiertFarbe},
        {"a lone mark inside the drag is not listed again", {4}, 2000, -2000, 4000, 4000, kStrg, {4}, kMarkiertFarbe},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Rahmen(kHandRahmen);
        Markieren(f.vorher);
        // Equal x values mean a click, so a drag in this table has to change x; a purely vertical
        // one would be run as a click.
        if (f.x0 == f.x1)
            Klick(L, f.x0, f.y0, f.shift);
        else
            Ziehen(L, f.x0, f.y0, f.x1, f.y1, f.shift);
        // The order is compared too: a point added with Ctrl goes to the end of the list, as in
        // {6, 1}.
        EXPECT_EQ(Markiert(), f.danach);
        EXPECT_EQ(frmHaupt.optHand.BackColor(), f.knopf);
        EXPECT_EQ(Zeilen(), kHandRahmen) << "marking moves nothing";
    }
}

TEST_F(MarkingTools, HandToolRightDragMovesOrCopies) {
    struct Fall {
        const char* was;
        std::vector<int16_t> vorher;
        float x0, y0;
        int shiftLos;
        Reihen erwartet;  // the frame after a drag by (100, 200)
        std::vector<int> danach;
        int schnappschuesse;
    };
    // The rows count from 0, so row 0 is point 1 and row 3 is point 4. The copies go to the end of
    // the frame as points 7 and 8, and the originals stay where they were.
    Reihen einzeln = kHandRahmen, beide = kHandRahmen, kopie = kHandRahmen;
    einzeln[0] = {100, 200, 5, 0};
    beide[0] = {100, 200, 5, 0}, beide[3] = {3100, 3200, 5, 0};
    kopie.push_back({100, 200, 5, 0});
    kopie.push_back({3100, 3200, 5, 0});
    // The press at (-10000, 10000) has no point in its square, so it leaves the marks as they are.
    // The snapshot depends on there being something to move, not on a change: the Shift and Alt
    // cases write one although the frame stays the same.
    const Fall faelle[] = {
        {"an unmarked point moves alone and ends unmarked", {}, 0, 0, 0, einzeln, {}, 1},
        {"marked points all move and stay marked", {1, 4}, -10000, 10000, 0, beide, {1, 4}, 1},
        {"Ctrl at the release appends a moved, marked copy", {1, 4}, -10000, 10000, kStrg, kopie, {7, 8}, 2},
        {"Shift moves nothing", {1, 4}, -10000, 10000, kShift, kHandRahmen, {1, 4}, 1},
        {"Alt moves nothing", {1, 4}, -10000, 10000, kAlt, kHandRahmen, {1, 4}, 1},
        {"nothing under the pointer: nothing moves, no snapshot", {}, -10000, 10000, 0, kHandRahmen, {}, 0},
        {"Ctrl with nothing to copy pastes no older clipboard", {}, -10000, 10000, kStrg, kHandRahmen, {}, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // An older clipboard that must not come back.
        FrameZwischenablage.ReDim(0, 0);
        // No point of the frame lies at (-7, -7), so a paste of this old content would show up as
        // an extra row.
        FrameZwischenablage(0).Punkte.ReDim(0, 1);
        FrameZwischenablage(0).Punkte(1) = LaserPoint{-7, -7, 5, 0};
        Rahmen(kHandRahmen);
        Markieren(f.vorher);
        const int32_t vorher = UndoFigurZaehler;
        // No key is held at the press or during the move; the key at the release alone decides
        // between move, copy and nothing.
        Ziehen(R, f.x0, f.y0, f.x0 + 100, f.y0 + 200, 0, f.shiftLos);
        EXPECT_EQ(Zeilen(), f.erwartet);
        EXPECT_EQ(Markiert(), f.danach);
        EXPECT_EQ(UndoFigurZaehler - vorher, f.schnappschuesse);
        EXPECT_FALSE(frmHaupt.AuswahlAufheben);
    }
}

// Each coordinate is limited on its own. Point 1 would reach (34000, -34000) and stops at (32767,
// -32768), while point 2 moves the full distance to (-30000, 30000). The distance between marked
// points can therefore change at the edge.
TEST_F(MarkingTools, HandToolMovesStopAtTheCanvasEdges) {
    Rahmen({{32000, -32000, 5, 0}, {-32000, 32000, 5, 0}});
    Markieren({1, 2});
    Ziehen(R, 0, 0, 2000, -2000);
    EXPECT_EQ(Zeilen(), (Reihen{{32767, -32768, 5, 0}, {-30000, 30000, 5, 0}}));
}

TEST_F(MarkingTools, HandToolInvertedRectangleIsGoneAtTheNextMove) {
    Rahmen({{-20000, -20000, 5, 0}});
    // The frame is painted before the reference pixel is read, so a later difference comes from
    // the rectangle alone.
    frmHaupt.BildMalen(EditorSpur, false);
    // (15000, 15000) lies inside the first rectangle but outside the second, and (5000, 5000)
    // inside both. The only point of the frame is far from either.
    const int32_t vorher = Pixel(15000, 15000);
    Druck(L, 0, 0);
    Zug(20000, 20000);
    EXPECT_NE(Pixel(15000, 15000), vorher) << "inside the rectangle, inverted";
    Zug(10000, 10000);
    EXPECT_EQ(Pixel(15000, 15000), vorher) << "the next move redraws first";
    EXPECT_NE(Pixel(5000, 5000), vorher);
    Los(L, 10000, 10000);
    EXPECT_EQ(Pixel(5000, 5000), vorher);
    EXPECT_EQ(frmHaupt.picFigur.DrawMode(), rt::vbCopyPen);
}

TEST_F(MarkingTools, HandAndRotationDoNothingInBackgroundEditing) {
    Rahmen(kHandRahmen);
    Hintergrund();
    Markieren({1});
    // The right drag and the click that follow must add nothing; the one snapshot counted below
    // belongs to choosing the rotation tool.
    int32_t vorher = UndoFigurZaehler;
    Ziehen(R, 0, 0, 500, 500);
    Klick(L, 3000, 3000);
    Werkzeug(frmHaupt.optDrehen);  // the tool button's own snapshot
    EXPECT_EQ(UndoFigurZaehler, vorher + 1);
    // Counted afresh, so that the rotation drag is checked without the button's snapshot.
    vorher = UndoFigurZaehler;
    Ziehen(L, 0, 0, 0, 1000);
    EXPECT_EQ(Zeilen(), kHandRahmen);
    EXPECT_EQ(Markiert(), (std::vector<int>{1}));
    EXPECT_EQ(UndoFigurZaehler, vorher);
}

// ---- rotation --------------------------------------------------------------------------------

TEST_F(MarkingTools, RotationShowsTheAngleAndTurnsTheMarkedPoints) {
    // The press at (cx, cy) is the pivot and (zx, zy) the place of the release. The angle runs
    // counterclockwise from the direction to the right.
    struct Fall {
        const char* was;
        float cx, cy, zx, zy;
        char trenner;
        std::string winkel;
        Reihe punkt;  // (1000, 0) afterwards
    };
    // The fourth case traced: from (100, -500) to (300, 500) is (200, 1000), an angle of 78.69
    // degrees. The point lies at (900, 500) from the pivot and turns to about (-313.8, 980.6),
    // which gives (-214, 481) once the pivot is added and the result rounded.
    const Fall faelle[] = {
        {"to the right: 0", 0, 0, 1000, 0, '.', "0", {1000, 0, 5, 0}},
        {"upwards: 90, a quarter turn", 0, 0, 0, 1000, '.', "90", {0, 1000, 5, 0}},
        {"down left: 225", 0, 0, -1000, -1000, '.', "225", {-707, -707, 5, 0}},
        {"off the origin", 100, -500, 300, 500, '.', "78.69007", {-214, 481, 5, 0}},
        {"a comma locale", 100, -500, 300, 500, ',', "78,69007", {-214, 481, 5, 0}},
    };
    Werkzeug(frmHaupt.optDrehen);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        vb::SetDecimalSeparator(f.trenner);
        // A position outside the canvas, so that nothing kept from the previous case can equal the
        // new pointer position.
        frmHaupt.AltPicFigurX = frmHaupt.AltPicFigurY = -99999;
        Rahmen({{1000, 0, 5, 0}});
        Markieren({1});
        Druck(L, f.cx, f.cy);
        Zug(f.zx, f.zy);
        EXPECT_EQ(Info(), "   Drehwinkel :" + f.winkel);
        Los(L, f.zx, f.zy);
        EXPECT_EQ(Zeilen(), Reihen{f.punkt});
        EXPECT_EQ(Markiert(), (std::vector<int>{1})) << "the marks stay";
    }
}

TEST_F(MarkingTools, RotationWithoutMarksOrWithoutMoveTurnsNothing) {
    LoadShippedTexts();
    // With an empty text the comparison with the dialog below would prove nothing.
    ASSERT_FALSE(MessageTable(Sprache, 784).empty());
    Werkzeug(frmHaupt.optDrehen);
    Rahmen({{1000, 0, 5, 0}});
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 784));
    Ziehen(L, 0, 0, 0, 1000);
    EXPECT_EQ(Zeilen(), (Reihen{{1000, 0, 5, 0}}));
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_EQ(rt::Dialogs::Shown()[0].buttons, rt::vbOKOnly);
    // A click after an earlier drag: no angle of its own, nothing turns.
    Markieren({1});
    // The drag before this one had an angle of 90 degrees. Were it still in force, the click would
    // turn the point to (0, 1000). The count of dialogs stays at one because a point is marked
    // this time.
    Klick(L, 0, 0);
    EXPECT_EQ(Zeilen(), (Reihen{{1000, 0, 5, 0}}));
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);
}

// ---- split -----------------------------------------------------------------------------------

TEST_F(MarkingTools, SplitInsertsBeforeEachMarkedPointFromTwoOn) {
    // Points 1 to 8 at (i * 3000, 0), Status i: one pick square holds one point.
    Reihen acht;
    // The points are 3000 apart and the pick square is about 2621 wide. The different Status
    // values show which point a new one took its Status from.
    for (int i = 1; i <= 8; ++i) acht.push_back({i * 3000, 0, 5, i});
    // Builds the expected frame. A new point sits at the release position with the current drawing
    // colour 6 and the Status of the point it precedes. The numbers refer to the frame before the
    // split, so inserting before point 3 must not shift the place meant by 7.
    auto mit = [&](std::vector<std::pair<int, int>> davor) {  // (before point i, its Status)
        Reihen r;
        for (int i = 1; i <= 8; ++i) {
            for (auto [vor, status] : davor)
                if (vor == i) r.push_back({100, 200, 6, status});
            r.push_back(acht[static_cast<std::size_t>(i - 1)]);
        }
        return r;
    };
    struct Fall {
        const char* was;
        std::vector<int16_t> marken;
        int button;
        Reihen erwartet;
    };
    // Point 1 has no segment leading to it, so there is nothing to split. Mark 12 lies past the
    // eight points and must not keep mark 5 from being handled.
    const Fall faelle[] = {
        {"point 4", {4}, L, mit({{4, 4}})},
        {"points 3 and 7", {3, 7}, L, mit({{3, 3}, {7, 7}})},
        {"in either order", {7, 3}, L, mit({{3, 3}, {7, 7}})},
        {"point 1 gets none", {1}, L, acht},
        {"a right release splits too", {4}, R, mit({{4, 4}})},
        {"a mark beyond the frame is passed over", {12, 5}, L, mit({{5, 5}})},
    };
    Werkzeug(frmHaupt.optTeilen);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Rahmen(acht);
        Markieren(f.marken);
        // The press is far from the row, so it changes no marks; only the release position matters
        // for the new points.
        Ziehen(f.button, -20000, 20000, 100, 200);
        EXPECT_EQ(Zeilen(), f.erwartet);
        // After an insertion the old numbers would name other points: with one put in before point
        // 3, the former point 7 is point 8.
        EXPECT_TRUE(Markiert().empty());
    }
    // With nothing marked the press marks the point under it.
    Rahmen(acht);
    // Point 4 lies at 12000, where the press picks it up. The release at (100.4, 199.6) is rounded
    // to (100, 200).
    Ziehen(L, 12000, 0, 100.4f, 199.6f);
    EXPECT_EQ(Zeilen(), mit({{4, 4}}));
}

// The pointer at (0, 10000) is joined to point 1 and to point 2. Each probe is the middle of a
// possible segment: (-10000, 5000) from point 1, (0, -5000) from point 2 and (10000, 5000) towards
// point 3, where no line may appear.
TEST_F(MarkingTools, SplitPreviewsTheTwoNewSegments) {
    Werkzeug(frmHaupt.optTeilen);
    Rahmen({{-20000, 0, 5, 0}, {0, -20000, 5, 0}, {20000, 0, 5, 0}});
    Markieren({2});
    Druck(L, 0, 20000);
    Zug(0, 10000);
    const int32_t weiss = gfx::RGB(255, 255, 255);
    EXPECT_GT(Zaehle(-10000, 5000, 1, weiss), 0) << "from point 1";
    EXPECT_GT(Zaehle(0, -5000, 1, weiss), 0) << "from point 2";
    EXPECT_EQ(Zaehle(10000, 5000, 1, weiss), 0) << "none to point 3";
    Los(L, 0, 10000);
}

TEST_F(MarkingTools, SplitPastThe16BitLimitIsRefusedWhole) {
    auto& p = Figures(1).Frames(0).Punkte;
    Rahmen({});
    // 32766 points leave room for one more. Two marks would make 32768, past the limit of 32767,
    // so neither is inserted rather than only the first.
    p.ReDim(0, 32766);
    for (long i = 1; i <= 32766; ++i) p(i) = LaserPoint{static_cast<int16_t>(i - 16000), 0, 5, 0};
    Markieren({10, 20});
    Werkzeug(frmHaupt.optTeilen);
    rt::Dialogs::respond(rt::vbOK, "M1952");
    Ziehen(L, 0, 20000, 0, 10000);
    EXPECT_EQ(p.UBound(), 32766);
    // Point 10 still has its own x, 10 - 16000 = -15990. The marks are dropped although the split
    // was refused.
    EXPECT_EQ(p(10).X, -15990);
    EXPECT_TRUE(Markiert().empty());
    // One more fits.
    Markieren({10});
    Ziehen(L, 0, 20000, 0, 10000);
    EXPECT_EQ(p.UBound(), 32767);
    EXPECT_EQ(p(10).Y, 10000);
}

// ---- magnifier and point zoom ----------------------------------------------------------------

TEST_F(MarkingTools, MagnifierShowsTheDraggedRectangle) {
    struct Fall {
        const char* was;
        float x0, y0, x1, y1;
        double links, oben, rechts, unten;
        bool gezoomt;
    };
    // The direction of the drag does not matter, as the corners are put in order. A rectangle
    // without width or height would give a view of no extent, so the old view, the button colour
    // and the chosen tool stay.
    const Fall faelle[] = {
        {"bottom left to top right", -1000, -1000, 1000, 1000, -1000, 1000, 1000, -1000, true},
        {"top right to bottom left", 1000, 1000, -1000, -1000, -1000, 1000, 1000, -1000, true},
        {"a click keeps the view", 500, 500, 500, 500, -32768, 32767, 32767, -32768, false},
        {"no height keeps the view", -1000, 500, 1000, 500, -32768, 32767, 32767, -32768, false},
    };
    Rahmen({{0, 0, 5, 0}});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        GanzeLeinwandZeigen();
        Leinwand().Scale(-32768, 32767, 32767, -32768);
        frmHaupt.optLupe.SetBackColor(rt::vbButtonFace);
        Werkzeug(frmHaupt.optLupe);
        Ziehen(L, f.x0, f.y0, f.x1, f.y1);
        EXPECT_EQ(FigurScaleXmin, f.links);
        EXPECT_EQ(FigurScaleYmax, f.oben);
        EXPECT_EQ(FigurScaleXmax, f.rechts);
        EXPECT_EQ(FigurScaleYmin, f.unten);
        EXPECT_EQ(frmHaupt.optLupe.BackColor(), f.gezoomt ? kGelb : rt::vbButtonFace);
        // After a zoom the hand tool is active again; after a refused one the magnifier stays
        // chosen.
        EXPECT_EQ(frmHaupt.optHand.Value(), f.gezoomt);
        EXPECT_EQ(Leinwand().ScaleLeft(), f.gezoomt ? f.links : -32768);
    }
    // Without the grid: the low edges are rounded, the high edges keep the release's fraction.
    RasterWert = 0;
    GanzeLeinwandZeigen();
    Werkzeug(frmHaupt.optLupe);
    Ziehen(L, 100, 300, 300.5f, 99.5f);
    EXPECT_EQ(FigurScaleXmin, 100);
    EXPECT_EQ(FigurScaleXmax, 300.5);
    EXPECT_EQ(FigurScaleYmin, 100) << "99.5 to the even 100";
    EXPECT_EQ(FigurScaleYmax, 300);
}

// A move without a button stores the pointer position in the start corner and sets the wheel mode
// back to 0.
TEST_F(MarkingTools, HoveringHandsThePointerToTheWheel) {
    for (rt::OptionButton* knopf : {&frmHaupt.optLupe, &frmHaupt.OptPunkteZoom}) {
        Werkzeug(*knopf);
        MausRadModus = 2;
        Zug(1234, -567);
        EXPECT_EQ(frmHaupt.MarkierungStartX, 1234);
        EXPECT_EQ(frmHaupt.MarkierungStartY, -567);
        EXPECT_EQ(MausRadModus, 0);
        // Moves the pointer away, so the second tool has to record (1234, -567) itself instead of
        // passing on the first tool's values.
        Zug(0, 0);
    }
}

TEST_F(MarkingTools, PointZoomScalesSoTheRectangleFillsTheCanvas) {
    struct Fall {
        const char* was;
        bool x, y;
        float x0, y0, x1, y1;
        std::vector<int16_t> marken;
        Reihen vorher, nachher;
    };
    // In the first case the half-width 1000 is stretched to 32767. 500 comes to 16383.5 and loses
    // its fraction, and 2000 would land beyond the canvas and stops at 32767. In the third case
    // the centre is 200: x is only shifted, 250 - 200 = 50, while y at 50 of a half-height of 100
    // becomes 16383.
    const Fall faelle[] = {
        {"nothing marked: all points", true, true, -1000, -1000, 1000, 1000, {},
         {{1000, 500, 5, 0}, {-1000, 0, 5, 0}, {2000, 0, 5, 0}},
         {{32767, 16383, 5, 0}, {-32767, 0, 5, 0}, {32767, 0, 5, 0}}},
        {"dragged the other way", true, true, 1000, 1000, -1000, -1000, {}, {{1000, 500, 5, 0}}, {{32767, 16383, 5, 0}}},
        {"x off: only shifted by the centre", false, true, 100, 100, 300, 300, {}, {{250, 250, 5, 3}}, {{50, 16383, 5, 3}}},
        {"both off: shifted by the centre", false, false, 100, 100, 300, 300, {}, {{250, 250, 5, 0}}, {{50, 50, 5, 0}}},
        {"marked points alone", true, true, -1000, -1000, 1000, 1000, {2},
         {{1000, 500, 5, 0}, {-1000, 0, 5, 0}}, {{1000, 500, 5, 0}, {-32767, 0, 5, 0}}},
    };
    Werkzeug(frmHaupt.OptPunkteZoom);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        PunkteZoomX = f.x, PunkteZoomY = f.y;
        Rahmen(f.vorher);
        Markieren(f.marken);
        Ziehen(L, f.x0, f.y0, f.x1, f.y1);
        EXPECT_EQ(Zeilen(), f.nachher);
        EXPECT_EQ(Markiert().size(), f.marken.size()) << "the marks stay";
    }
}

// The release has the same y as the press, so the rectangle has no height and no scale can be
// derived from it. The rubber band still being on the canvas proves that no redraw took place.
TEST_F(MarkingTools, PointZoomOnThePressLineChangesAndRedrawsNothing) {
    Werkzeug(frmHaupt.OptPunkteZoom);
    Rahmen({{1000, 500, 5, 0}});
    Druck(L, 0, 0);
    Zug(20000, 0);
    const int32_t weiss = gfx::RGB(255, 255, 255);
    ASSERT_EQ(Pixel(10000, 0), weiss) << "the rubber band";
    Los(L, 20000, 0);
    EXPECT_EQ(Zeilen(), (Reihen{{1000, 500, 5, 0}}));
    EXPECT_EQ(Pixel(10000, 0), weiss) << "no redraw";
    // The gesture must still be closed properly, with its counter back at 0.
    EXPECT_EQ(frmHaupt.PicFigur_MausZaehler, 0);
}

// ---- eraser and point type -------------------------------------------------------------------

TEST_F(MarkingTools, EraserRemovesWhatItsSquarePasses) {
    // Ten points from x = -15000 to 12000, with their index as Status to tell them apart, and an
    // eleventh well away from the row.
    Reihen zeile;
    for (int i = 0; i < 10; ++i) zeile.push_back({i * 3000 - 15000, 0, 5, i});
    zeile.push_back({0, 20000, 5, 0});
    Werkzeug(frmHaupt.optRadier);
    Rahmen(zeile);
    Klick(L, -12000, 0);
    Reihen ohne = zeile;
    ohne.erase(ohne.begin() + 1);
    EXPECT_EQ(Zeilen(), ohne) << "a press removes the point, the order kept";
    EXPECT_TRUE(EndpunktcheckFaellig) << "set by the release";

    // A drag along the row wipes the points between; a mark elsewhere is dropped, its point kept.
    EndpunktcheckFaellig = false;
    Rahmen(zeile);
    Markieren({11});
    const int32_t vorher = UndoFigurZaehler;
    Druck(L, -6000, 0);
    // Steps of 1000 are smaller than the square, so the squares overlap and no point between them
    // is missed. The outermost squares end at about -7311 and 7311, short of the points at -9000
    // and 9000.
    for (float x = -5000; x <= 6000; x += 1000) Zug(x, 0);
    // The end point check becomes due at the release, not while the drag is still removing points.
    EXPECT_FALSE(EndpunktcheckFaellig);
    Los(L, 6000, 0);
    Reihen rest;
    for (const Reihe& r : zeile)
        if (r.y != 0 || r.x < -6000 || r.x > 6000) rest.push_back(r);
    EXPECT_EQ(Zeilen(), rest);
    // Removing points renumbers those behind them, so mark 11 would no longer name its point.
    EXPECT_TRUE(Markiert().empty());
    EXPECT_TRUE(EndpunktcheckFaellig);
    EXPECT_EQ(UndoFigurZaehler, vorher) << "erasing writes no snapshot";
}

TEST_F(MarkingTools, EraserPaintsBlackSquaresIntoTheBackground) {
    Rahmen({{0, 0, 5, 0}});
    frmHaupt.Bild = true;
    const int w = Leinwand().PixelWidth(), hoehe = Leinwand().PixelHeight();
    // The picture has the canvas's size in pixels, so canvas pixel positions can be used directly
    // to read it. It starts white to make the erased squares stand out.
    frmHaupt.imgFigur.SetPicture(gfx::Image(w, hoehe, gfx::ToPixel(gfx::RGB(255, 255, 255))));
    Werkzeug(frmHaupt.optRadier);
    Hintergrund();
    Druck(L, -20000, 20000);
    Zug(0, 20000);
    Zug(5000, 20000);
    Los(L, 20000, -20000);
    const gfx::Image& bild = frmHaupt.imgFigur.Picture();
    auto schwarz = [&](double x, double y) {
        return gfx::FromPixel(bild.At(Leinwand().ToPixelX(x), Leinwand().ToPixelY(y))) == 0;
    };
    // The press blackens the pick square, about 1311 to each side: 1000 away is black, 1800 away
    // is not. A move uses a fixed square of 500 to each side, so 300 away is black and 900 away is
    // not.
    EXPECT_TRUE(schwarz(-20000 + 1000, 20000 - 1000)) << "the press: the pick square";
    EXPECT_FALSE(schwarz(-20000 + 1800, 20000));
    EXPECT_TRUE(schwarz(5000 + 300, 20000 - 300)) << "a move: 1000 by 1000";
    EXPECT_FALSE(schwarz(5000 + 900, 20000));
    // No move went to this place, so the release has to erase by itself. The white pixel at
    // (10000, 0) shows that the way there is not filled.
    EXPECT_TRUE(schwarz(20000, -20000)) << "the release";
    EXPECT_FALSE(schwarz(10000, 0));
    EXPECT_EQ(Zeilen(), (Reihen{{0, 0, 5, 0}})) << "no point removed";
}

TEST_F(MarkingTools, PointTypeToolGivesThePassedPointsTheChosenType) {
    Werkzeug(frmHaupt.optStatus);
    // The chosen type replaces the old Status instead of being combined with it: 8 becomes 4, not
    // 12. Mark 4 is set to show that the tool changes the points it passes and not the marked
    // ones.
    frmHaupt.StatusChangeType = 4;
    Rahmen({{0, 0, 5, 8}, {5000, 0, 5, 3}, {10000, 0, 5, 1}, {0, 20000, 5, 2}});
    Markieren({4});
    Klick(L, 0, 0);
    EXPECT_EQ(Zeilen(), (Reihen{{0, 0, 5, 4}, {5000, 0, 5, 3}, {10000, 0, 5, 1}, {0, 20000, 5, 2}}))
        << "a text point's whole byte replaced";
    frmHaupt.StatusChangeType = 5;
    // The press at 4000 covers about 2689 to 5311 and reaches the point at 5000; the end at 11000
    // covers about 9689 to 12311 and reaches the one at 10000. The point at 0 is outside both and
    // keeps type 4.
    Ziehen(L, 4000, 0, 11000, 0);
    EXPECT_EQ(Zeilen(), (Reihen{{0, 0, 5, 4}, {5000, 0, 5, 5}, {10000, 0, 5, 5}, {0, 20000, 5, 2}}));
    EXPECT_TRUE(Markiert().empty());
    // In background editing nothing changes.
    Hintergrund();
    frmHaupt.StatusChangeType = 3;
    Klick(L, 0, 20000);
    EXPECT_EQ(Zeilen().back(), (Reihe{0, 20000, 5, 2}));
}

} // namespace
