// The marked points: marking with the rectangle, moving, rotating, trimming, clearing and
// "Select all Points".
#include "editor/editing/tests/EditingTestSupport.h"

#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds points in one frame of a figure and checks how the list of marked point numbers changes
// and what moving and rotating do to the coordinates. The form's marking fields serve as the
// selection box, as the drag for moving, and as centre and direction for rotating, so each test
// sets them just before the call that reads them. The back colour of the hand button is the
// indicator of whether anything is marked, and it is checked together with the list.
LaserPoint P(int x, int y) { return LaserPoint{static_cast<int16_t>(x), static_cast<int16_t>(y), 5, 3}; }

class PointSelection : public editingtest::EditingTest {
protected:
    // The edited frame becomes frame 1 of figure 1 with exactly these points.
    static void Punkte(const std::vector<LaserPoint>& punkte) {
        Tracks(EditorSpur).Frame = 1;
        auto& p = Figures(1).Frames(1).Punkte;
        // Points count from 1 and slot 0 stays unused: two points give bounds 0 to 2, and an empty
        // vector gives an upper bound of 0, a frame without points.
        p.ReDim(0, static_cast<long>(punkte.size()));
        for (std::size_t i = 0; i < punkte.size(); ++i) p(static_cast<long>(i) + 1) = punkte[i];
    }
    static LaserPoint Punkt(long i) { return Figures(1).Frames(1).Punkte(i); }
    // The start and target corners are stored as given, unsorted, because moving and rotating need
    // the sign of the drag.
    static void Rechteck(int x1, int y1, int x2, int y2) {
        frmHaupt.MarkierungStartX = x1, frmHaupt.MarkierungStartY = y1;
        frmHaupt.MarkierungZielX = x2, frmHaupt.MarkierungZielY = y2;
    }
    static int32_t Anzeige() { return frmHaupt.optHand.BackColor(); }
};

TEST_F(PointSelection, MarkingTakesPointsStrictlyInsideAndAddsOrReplacesByShift) {
    //          1         2           3         4          5          6
    Punkte({P(0, 0), P(100, 0), P(50, 50), P(100, 100), P(50, 100), P(60, 40)});
    struct Fall {
        const char* was;
        std::vector<int16_t> vorher;
        int x1, y1, x2, y2, shift;
        std::vector<int> danach;
        int32_t anzeige;
    };
    // With the box (0,0) to (100,100), points 1, 2, 4 and 5 lie on its edge and drop out, leaving
    // 3 and 6. In the last case points 3 and 5 have X = 50, but no X lies strictly between 50 and
    // 50, so Shift 0 just empties the list.
    const Fall faelle[] = {
        {"edges are outside", {}, 0, 0, 100, 100, 0, {3, 6}, kMarkiertFarbe},
        {"either corner may be the smaller", {}, 100, 100, 0, 0, 1, {3, 6}, kMarkiertFarbe},
        {"Shift 0 replaces", {1, 2}, 40, 30, 70, 60, 0, {3, 6}, kMarkiertFarbe},
        {"Shift 2 adds, a point already marked again", {3}, 40, 30, 70, 60, 2, {3, 3, 6}, kMarkiertFarbe},
        {"Shift 4 adds too", {5}, 55, 30, 70, 60, 4, {5, 6}, kMarkiertFarbe},
        {"equal start and target X mark nothing", {1}, 50, -10, 50, 200, 0, {}, kUnmarkiertFarbe},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Markieren(f.vorher);
        // The indicator starts out matching the earlier list, so the cases that change between
        // empty and filled must really recolour it.
        frmHaupt.optHand.SetBackColor(f.vorher.empty() ? kUnmarkiertFarbe : kMarkiertFarbe);
        Rechteck(f.x1, f.y1, f.x2, f.y2);
        frmHaupt.PunkteMarkieren(f.shift);
        EXPECT_EQ(Markiert(), f.danach);
        EXPECT_EQ(Anzeige(), f.anzeige);
    }
}

TEST_F(PointSelection, MovingMovesEachEntryAndStopsAtTheCoordinateRange) {
    Punkte({P(10, 10), P(32760, -32760), P(-5, 7)});
    // Point 1 marked twice (two marking passes) moves twice.
    Rechteck(0, 0, 20, 20);
    frmHaupt.PunkteMarkieren(0);
    frmHaupt.PunkteMarkieren(2);
    ASSERT_EQ(Markiert(), (std::vector<int>{1, 1}));
    Markieren({1, 1, 2});
    // Only the difference of the corners counts, here (10, 0): point 1 goes from 10 to 30 in two
    // steps, and point 2 would reach 32770 but stops at 32767.
    Rechteck(100, 100, 110, 100);
    frmHaupt.MarkiertePunkteVerschieben();
    EXPECT_EQ(Punkt(1), P(30, 10));
    EXPECT_EQ(Punkt(2), P(32767, -32760));
    EXPECT_EQ(Punkt(3), P(-5, 7));
    Markieren({2});
    // The difference is (20, -20): Y would be -32780 and stops at -32768, while X is already at
    // its upper end and stays there.
    Rechteck(0, 0, 20, -20);
    frmHaupt.MarkiertePunkteVerschieben();
    EXPECT_EQ(Punkt(2), P(32767, -32768));

    // An entry beyond the frame is reported; OK goes on with the next entry.
    Markieren({9, 3});
    Rechteck(0, 0, 1, 1);
    rt::Dialogs::respond(rt::vbOK, "Fehler #  9 wurde ausgeloest in Sub MarkiertePunkteVerschieben frmHaupt von");
    frmHaupt.MarkiertePunkteVerschieben();
    EXPECT_EQ(Punkt(3), P(-4, 8));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(PointSelection, RotatingTurnsByTheDragsDirectionAndRoundsHalvesToEven) {
    struct Fall {
        const char* was;
        int cx, cy, zx, zy;
        LaserPoint vorher, nachher;
    };
    // The start corner is the centre and only the direction to the target matters, not the length.
    // For the 60 degree cases the drag is (10864, 18817); a point 5 to the right of the centre
    // lands at 10000 + 2.5 and 4.33, stored as (10002, 4).
    const Fall faelle[] = {
        {"a drag along +Y turns by 90 degrees", 0, 0, 0, 500, P(1000, 0), P(0, 1000)},
        {"a drag along +X turns by nothing", 0, 0, 500, 0, P(1000, 0), P(1000, 0)},
        {"a drag along -X turns by 180 degrees", 0, 0, -1, 0, P(300, 400), P(-300, -400)},
        {"the centre stays", 7, 7, 0, 500, P(7, 7), P(7, 7)},
        // The drag points at 60 degrees; 10002.5 and 10003.5 round to the even neighbour.
        {"x = 10002.5 stores 10002", 10000, 0, 20864, 18817, P(10005, 0), P(10002, 4)},
        {"x = 10003.5 stores 10004", 10000, 0, 20864, 18817, P(10007, 0), P(10004, 6)},
        {"results beyond the range stop at its end", -30000, 0, -30000, -1, P(30000, 0), P(-30000, -32768)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case sets its point afresh, otherwise the rotations would add up.
        Punkte({f.vorher});
        Markieren({1});
        Rechteck(f.cx, f.cy, f.zx, f.zy);
        frmHaupt.MarkiertePunkteDrehen();
        EXPECT_EQ(Punkt(1), f.nachher);
    }
}

TEST_F(PointSelection, SelectAllKeepsALoneMarkFirstAndRunsOncePerClick) {
    // Two points sit at the ends of the 16-bit range, where a box drawn exactly to the limits
    // would miss them, since its edges do not count as inside.
    Punkte({P(1, 1), P(-32768, 32767), P(32767, -32768)});
    struct Fall {
        std::vector<int16_t> vorher;
        std::vector<int> danach;
    };
    // A second run would turn (3, 1, 2, 3) into (1, 2, 3): one click, one run.
    for (const Fall& f : {Fall{{3}, {3, 1, 2, 3}}, Fall{{3, 1}, {1, 2, 3}}, Fall{{}, {1, 2, 3}}}) {
        Markieren(f.vorher);
        // Another tool is chosen first, so that the switch to the hand tool can be seen.
        frmHaupt.optPunkt.SetValue(true);
        frmHaupt.optHand.SetBackColor(kUnmarkiertFarbe);
        rt::input::Click(frmHaupt.cmdSelectAll);
        EXPECT_EQ(Markiert(), f.danach);
        EXPECT_EQ(Anzeige(), kMarkiertFarbe);
        EXPECT_EQ(frmHaupt.cmdSelectAll.Value(), rt::vbUnchecked);
        EXPECT_TRUE(frmHaupt.optHand.Value()) << "the hand tool is chosen";
    }
    // The box reaches 100 beyond the range on these sides: -32768 - 100 and 32767 + 100.
    EXPECT_EQ(frmHaupt.MarkierungStartX, -32868);
    EXPECT_EQ(frmHaupt.MarkierungZielY, 32867);

    // The Edit menu's entry marks the same, leaving box and tool alone.
    Markieren({2});
    frmHaupt.optPunkt.SetValue(true);
    rt::input::ChooseMenu(frmHaupt.mnuAllesMarkieren);
    EXPECT_EQ(Markiert(), (std::vector<int>{2, 1, 2, 3}));
    EXPECT_TRUE(frmHaupt.optPunkt.Value());

    // An empty frame marks nothing and leaves the indicator white.
    Punkte({});
    rt::input::Click(frmHaupt.cmdSelectAll);
    EXPECT_EQ(Markiert(), std::vector<int>{});
    EXPECT_EQ(Anzeige(), kUnmarkiertFarbe);
}

TEST_F(PointSelection, TheFrameBarTrimsMarksBeyondTheNewFramesLastPoint) {
    // Frame 3 gets 10 points, frame 1 four; the list names points of both.
    Figures(1).Frames(3).Punkte.ReDim(0, 10);
    Figures(1).Frames(1).Punkte.ReDim(0, 4);
    // All seven entries are valid in frame 3, so it is the later step to frame 1 that makes 9, 5
    // and 10 invalid. The rest keep their order and the repeated 4.
    frmHaupt.scrFrame.SetValue(3);
    Markieren({9, 2, 5, 4, 10, 1, 4});
    frmHaupt.optHand.SetBackColor(kMarkiertFarbe);
    frmHaupt.scrFrame.SetValue(1);
    EXPECT_EQ(Markiert(), (std::vector<int>{2, 4, 1, 4}));
    EXPECT_EQ(Anzeige(), kMarkiertFarbe);
    // Nothing left: white; an empty list only turns it white.
    Markieren({5});
    frmHaupt.optHand.SetBackColor(kMarkiertFarbe);
    Modul_Global::MarkiertePunkteBereinigen();
    EXPECT_EQ(Markiert(), std::vector<int>{});
    EXPECT_EQ(Anzeige(), kUnmarkiertFarbe);
    frmHaupt.optHand.SetBackColor(kMarkiertFarbe);
    Modul_Global::MarkiertePunkteBereinigen();
    EXPECT_EQ(Anzeige(), kUnmarkiertFarbe);
    // Clearing: one element holding 0, white.
    Markieren({1, 2});
    frmHaupt.optHand.SetBackColor(kMarkiertFarbe);
    Modul_Global::MarkierungAufheben();
    EXPECT_EQ(MarkiertePunkte.UBound(), 0);
    EXPECT_EQ(MarkiertePunkte(0), 0);
    EXPECT_EQ(Anzeige(), kUnmarkiertFarbe);
}

} // namespace
