// The colour chase: its index table and turning, the result frames, the refusals, the frame
// equalisation in both modes, and the window around a run.
#include "editor/import/ColourChase.h"
#include "editor/import/frmFarbenDurchschieben.h"
#include "editor/import/tests/ColourToolsTestSupport.h"

#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace colourtest;

// Narrows to the field widths of LaserPoint: x and y must lie in -32768 … 32767 and the status in
// 0 … 255, or the value changes silently.
LaserPoint P(int x, int y, int32_t farbe, int status = 0) {
    return LaserPoint{static_cast<int16_t>(x), static_cast<int16_t>(y), farbe, static_cast<uint8_t>(status)};
}

// Frame 0's colours turned by f list positions over the listed points `liste`.
std::vector<int32_t> Gedreht(const std::vector<int32_t>& farben, const std::vector<int>& liste, int f, bool ansteigend) {
    // The copy keeps the colours of unlisted points. The loop reads from farben and not from r, so
    // a colour already replaced is never passed on.
    std::vector<int32_t> r = farben;
    const int L = static_cast<int>(liste.size());
    for (int i = 0; i < L; ++i) {
        // Rising takes the colour f places earlier, falling the one f places later. The added L is
        // needed because the remainder of a negative number is negative: with L = 4, i = 0, f = 1,
        // -1 % 4 is -1, plus 4 gives 3, the last point.
        const int von = ansteigend ? ((i - f) % L + L) % L : (i + f) % L;
        r[static_cast<std::size_t>(liste[static_cast<std::size_t>(i)])] = farben[static_cast<std::size_t>(liste[static_cast<std::size_t>(von)])];
    }
    return r;
}

// Tests build the source in figure 1, set the switches, announce an expected box with Erwarte,
// click, and then compare. A run writes its result into figure 0 and puts that figure on the
// edited track, so a test that runs repeatedly must select figure 1 again.
class ColourChaseTest : public ColourToolsTest {
protected:
    void SetUp() override {
        ColourToolsTest::SetUp();
        // A working figure the tests recognise.
        Figures(0) = FigurAus({{P(7, 7, kWeiss, 5)}});
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 0;
    }
    // The window is shown first, because loading it puts the switches at their defaults; they are
    // set to the wanted values after that.
    void Schalter(bool ansteigend, bool blanking, bool alleFrames) {
        FrmFarbenDurchschieben& w = frmFarbenDurchschieben;
        w.Show();
        w.checkAnsteigendePunktzahl.SetValue(ansteigend ? rt::vbChecked : rt::vbUnchecked);
        w.optAuchBlanking.SetValue(blanking ? rt::vbChecked : rt::vbUnchecked);
        w.optAlleFrames.SetValue(alleFrames ? rt::vbChecked : rt::vbUnchecked);
    }
    // A failed ASSERT leaves only this helper, so the calling test goes on to its own checks.
    static void Ausfuehren() { ASSERT_TRUE(rt::input::Click(frmFarbenDurchschieben.cmdAusfuehren)); }
    // X, Y and status of every point of result frame f are those of source frame q.
    static void OrteWie(long f, const Figure& quelle, long q) {
        // Colours are left out because the chase turns them. The size check must come before the
        // loop, which indexes both lists by the length of the first.
        const auto a = Punkte(Figures(0), f), b = Punkte(quelle, q);
        ASSERT_EQ(a.size(), b.size()) << "frame " << f;
        for (std::size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].X, b[i].X) << "frame " << f << " point " << i;
            EXPECT_EQ(a[i].Y, b[i].Y) << "frame " << f << " point " << i;
            EXPECT_EQ(a[i].Status, b[i].Status) << "frame " << f << " point " << i;
        }
    }
    // The end of a finished run: the result on the edited track, the main windows enabled,
    // the chase window hidden.
    static void LaufBeendet() {
        EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
        EXPECT_TRUE(frmHaupt.Enabled());
        EXPECT_FALSE(frmFarbenDurchschieben.Visible());
        EXPECT_FALSE(frmFarbenDurchschieben.LaufAktiv());
        EXPECT_TRUE(frmFarbenDurchschieben.cmdAusfuehren.Enabled());
    }
};

// ---- the chase ------------------------------------------------------------------------------

TEST_F(ColourChaseTest, FourListedPointsTurnOnePositionPerFrame) {
    // Four listed points give four frames; a fifth would repeat frame 0. Rising moves each colour
    // to the next point, so frame 1 starts with c4; falling starts it with c2.
    const int32_t c1 = kRot, c2 = kGruen, c3 = kBlau, c4 = kWeiss;
    struct Fall {
        bool ansteigend;
        std::vector<std::vector<int32_t>> frames;
    } faelle[] = {
        {true, {{c1, c2, c3, c4}, {c4, c1, c2, c3}, {c3, c4, c1, c2}, {c2, c3, c4, c1}}},
        {false, {{c1, c2, c3, c4}, {c2, c3, c4, c1}, {c3, c4, c1, c2}, {c4, c1, c2, c3}}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.ansteigend ? "rising" : "falling");
        // The four different status values make a status that moved along with its colour show up.
        Figures(1) = FigurAus({{P(0, 0, c1, 1), P(100, 10, c2, 2), P(200, 20, c3, 4), P(300, 30, c4, 8)}});
        const Figure quelle = Figures(1);
        // The pass before left figure 0 on the track, and a run from there would be refused.
        Tracks(EditorSpur).Figur = 1;
        Schalter(fall.ansteigend, false, false);
        Ausfuehren();
        ASSERT_EQ(Figures(0).Frames.UBound(), 3);
        for (long f = 0; f <= 3; ++f) {
            EXPECT_EQ(Farben(Figures(0), f), fall.frames[static_cast<std::size_t>(f)]) << "frame " << f;
            OrteWie(f, quelle, 0);
        }
        EXPECT_TRUE(Gleich(Figures(1), quelle)) << "a one-frame run leaves the source alone";
        LaufBeendet();
    }
}

TEST_F(ColourChaseTest, OneFrameListsTheVisiblePointsAndBlankedOnesKeepTheirColours) {
    // Points 1, 4 and 6 are blanked; 4 has a colour number above 0 whose entry is black.
    const std::vector<int32_t> farben{kRot, 0, kGruen, kBlau, kSchwarzeNummer, kWeiss, 0, kGelb};
    std::vector<LaserPoint> frame;
    // Positions and statuses vary from point to point, so that OrteWie notices points that changed
    // places.
    for (int i = 0; i < 8; ++i) frame.push_back(P(i * 50, -i * 30, farben[static_cast<std::size_t>(i)], i % 3));
    Figures(1) = FigurAus({frame});
    const Figure quelle = Figures(1);
    Schalter(true, false, false);
    Ausfuehren();
    ASSERT_EQ(Figures(0).Frames.UBound(), 4) << "five visible points: five frames";
    for (int f = 0; f <= 4; ++f) {
        // The list holds the points whose table entry is not black. In frame 1, point 0 gets the
        // yellow of point 7, point 2 the red of point 0, point 3 the green of point 2. Points 1, 4
        // and 6 keep 0, 77 and 0.
        EXPECT_EQ(Farben(Figures(0), f), Gedreht(farben, {0, 2, 3, 5, 7}, f, true)) << "frame " << f;
        OrteWie(f, quelle, 0);
    }
    LaufBeendet();
}

TEST_F(ColourChaseTest, IncludingBlankedPointsListsEveryPoint) {
    const std::vector<int32_t> farben{kRot, 0, kGruen};
    // With blanked points included, black travels like a colour: falling, frame 1 reads black,
    // green, red. All three points count, hence three frames.
    Figures(1) = FigurAus({{P(0, 0, kRot), P(10, 0, 0), P(20, 0, kGruen)}});
    Schalter(false, true, false);
    Ausfuehren();
    ASSERT_EQ(Figures(0).Frames.UBound(), 2);
    for (int f = 0; f <= 2; ++f) {
        EXPECT_EQ(Farben(Figures(0), f), Gedreht(farben, {0, 1, 2}, f, false)) << "frame " << f;
    }
}

TEST_F(ColourChaseTest, OneListedPointGivesOneFrame) {
    // Only the blue point is listed. Turning a list of one gives the same colour back, so the
    // result equals the source.
    Figures(1) = FigurAus({{P(0, 0, 0), P(10, 5, kBlau, 3), P(20, 0, kSchwarzeNummer)}});
    const Figure quelle = Figures(1);
    Schalter(true, false, false);
    Ausfuehren();
    EXPECT_TRUE(Gleich(Figures(0), quelle));
    LaufBeendet();
}

TEST_F(ColourChaseTest, AllFramesRepeatTheSourceUntilColoursAndFramesLoopTogether) {
    // N is the least common multiple of the L listed points and the F source frames, the first
    // frame number at which both cycles are back at their start. For L = 4 and F = 6 that is 12,
    // not 24.
    struct Fall {
        int L, F, N;
    } faelle[] = {{3, 4, 12}, {6, 6, 6}, {4, 6, 12}};
    for (const Fall& fall : faelle) {
        SCOPED_TRACE("L=" + std::to_string(fall.L) + " F=" + std::to_string(fall.F));
        // Every source frame lists L points; X marks frame and point.
        std::vector<std::vector<LaserPoint>> frames;
        const int32_t palette[] = {kRot, kGruen, kBlau, kWeiss, kGelb, 3};
        for (int f = 0; f < fall.F; ++f) {
            std::vector<LaserPoint> fr;
            // The source colours shift with the frame number in the direction opposite to the
            // rising chase, so a result that merely kept each source frame's own colours would
            // fail.
            for (int i = 0; i < fall.L; ++i) fr.push_back(P(100 * f + i, i, palette[(i + f) % 6], f % 4));
            frames.push_back(fr);
        }
        Figures(1) = FigurAus(frames);
        const Figure quelle = Figures(1);
        Tracks(EditorSpur).Figur = 1;
        Schalter(true, false, true);
        Ausfuehren();
        ASSERT_EQ(Figures(0).Frames.UBound(), fall.N - 1);
        std::vector<int> liste;
        for (int i = 0; i < fall.L; ++i) liste.push_back(i);
        const std::vector<int32_t> start = Farben(quelle, 0);
        for (int f = 0; f < fall.N; ++f) {
            // Positions repeat after F frames while the colours repeat after L. With L = 4 and F =
            // 6, frame 11 has the positions of source frame 5 and colours turned by 11 mod 4 = 3.
            OrteWie(f, quelle, f % fall.F);
            // Every frame shows frame 0's colours turned by its number.
            EXPECT_EQ(Farben(Figures(0), f), Gedreht(start, liste, f, true)) << "frame " << f;
        }
        EXPECT_TRUE(Gleich(Figures(1), quelle)) << "equal counts: nothing inserted";
        LaufBeendet();
    }
}

TEST_F(ColourChaseTest, RunsWithoutAListedPointOrWithTooManyFramesChangeNothing) {
    auto punkte = [](int n, int32_t farbe) {
        std::vector<LaserPoint> p;
        for (int i = 0; i < n; ++i) p.push_back(P(i % 300, i / 300, farbe));
        return p;
    };
    // Each case names the text of the box that refuses it. In the first, the second frame has
    // visible points, but they do not help because only the shown frame 0 counts.
    struct Fall {
        const char* was;
        std::vector<std::vector<LaserPoint>> frames;
        bool blanking, alleFrames;
        int text;
    } faelle[] = {
        {"one frame without a visible point", {punkte(3, 0), punkte(2, kRot)}, false, false, 1975},
        {"no visible point in any frame", {punkte(3, 0), {P(0, 0, kSchwarzeNummer)}}, false, true, 1975},
        {"L = 1009, F = 2: a prime above 997", {punkte(1009, kRot), punkte(3, kRot)}, true, true, 1888},
        {"L = 2, F = 1009", {}, true, true, 1888},
        {"L = 181, F = 191: 34571 frames", {}, true, true, 1976},
    };
    // The long frame lists are filled in here. One frame of two points among 1009 sets L to 2; one
    // of 181 blanked points among 191 sets L to 181, since blanked points are counted, and 181 ·
    // 191 = 34571.
    faelle[3].frames.assign(1009, punkte(1, kRot));
    faelle[3].frames[0] = punkte(2, kRot);
    faelle[4].frames.assign(191, punkte(1, kRot));
    faelle[4].frames[5] = punkte(181, 0);
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Figures(1) = FigurAus(fall.frames);
        // Both figures are copied before the click. Several cases have frames of unequal length,
        // so an unchanged source also shows that the refusal comes before any point is inserted.
        const Figure quelle = Figures(1), arbeit = Figures(0);
        Tracks(EditorSpur).Figur = 1;
        Schalter(true, fall.blanking, fall.alleFrames);
        // The answer must be in place before the click, because the box appears during the run.
        Erwarte(fall.text);
        Ausfuehren();
        EXPECT_TRUE(Gleich(Figures(1), quelle));
        EXPECT_TRUE(Gleich(Figures(0), arbeit));
        EXPECT_EQ(Tracks(EditorSpur).Figur, 1);
        EXPECT_TRUE(frmFarbenDurchschieben.Visible());
        EXPECT_TRUE(frmHaupt.Enabled());
    }
}

TEST_F(ColourChaseTest, TheWorkingFigureOnTheEditedTrackIsRefused) {
    Figures(1) = FigurAus({{P(0, 0, kRot), P(10, 0, kGruen)}});
    Schalter(true, false, false);
    // Figure 0 receives the result and so cannot be the source as well. The switch happens after
    // Show, which means the check has to be made when the run starts.
    Tracks(EditorSpur).Figur = 0;  // switched to the working figure while the window was open
    const Figure arbeit = Figures(0);
    Erwarte(1043);
    Ausfuehren();
    EXPECT_TRUE(Gleich(Figures(0), arbeit));
    EXPECT_TRUE(frmFarbenDurchschieben.Visible());
}

// ---- equalisation -----------------------------------------------------------------------------

TEST_F(ColourChaseTest, VisibleModeSplitsTheLongestVisibleSegmentOfTheShortFrame) {
    const int32_t A = kRot, B = kGruen, C = kBlau;
    const std::vector<LaserPoint> frame0{P(0, 0, A), P(10, 0, A), P(20, 0, B), P(30, 0, B), P(40, 0, C)};
    // Frame 1 needs two more points to reach five. Its segments measure 1000 and 400, so the first
    // gives 500; of the equal halves the lower one gives 250. A new point takes the colour and
    // status of the segment's end point, here B and 1.
    Figures(1) = FigurAus({frame0, {P(0, 0, A, 0), P(1000, 0, B, 1), P(1000, 400, C, 2)}});
    Schalter(true, false, true);
    Ausfuehren();
    // (0,0)-(1000,0) is split first; then its two halves tie and the lower one is split.
    const std::vector<LaserPoint> erwartet{P(0, 0, A, 0), P(250, 0, B, 1), P(500, 0, B, 1), P(1000, 0, B, 1),
                                          P(1000, 400, C, 2)};
    EXPECT_EQ(Punkte(Figures(1), 1), erwartet) << "the source keeps the new points";
    EXPECT_EQ(Punkte(Figures(1), 0), frame0);
    ASSERT_EQ(Figures(0).Frames.UBound(), 9) << "L = 5, F = 2: ten frames";
    // Compared with the source as it stands after the run, since the inserted points belong to the
    // result too.
    for (long f = 0; f <= 9; ++f) OrteWie(f, Figures(1), f % 2);
    LaufBeendet();
}

TEST_F(ColourChaseTest, AShortFrameWithoutASplittableSegmentEndsTheRunWith1037) {
    const int32_t A = kRot, B = kGruen;
    // Frame 0 has five visible points and sets the target. Frame 2 has no two visible points in a
    // row, so it offers no segment to split, but this is found only after frame 1 has been filled.
    Figures(1) = FigurAus({
        {P(0, 0, A), P(10, 0, A), P(20, 0, B), P(30, 0, B), P(40, 0, A)},
        {P(0, 0, A), P(100, 0, B), P(200, 0, A)},                       // filled up first
        {P(0, 0, 0), P(100, 0, A), P(200, 0, 0), P(300, 0, B)},          // visible only after blanked
    });
    const Figure arbeit = Figures(0);
    Schalter(true, false, true);
    Erwarte(1037);
    Ausfuehren();
    EXPECT_TRUE(Gleich(Figures(0), arbeit)) << "the working figure is untouched";
    // There is no rollback: a run that stops here leaves the source figure changed, with frame 1
    // at five points.
    EXPECT_EQ(Figures(1).Frames(1).Punkte.UBound(), 4) << "the points inserted so far stay";
    EXPECT_EQ(Figures(1).Frames(2).Punkte.UBound(), 3);
    EXPECT_EQ(Tracks(EditorSpur).Figur, 1) << "figure 0 is not selected";
    EXPECT_TRUE(frmFarbenDurchschieben.Visible());
    EXPECT_TRUE(frmHaupt.Enabled());
    EXPECT_TRUE(frmFarbenDurchschieben.cmdAusfuehren.Enabled()) << "the window can run again";
}

TEST_F(ColourChaseTest, AllPointsModeFillsEveryFrameToTheLargestCount) {
    // Steps of 10, 20, 30 and so on make the longest segment unambiguous, and the alternating
    // colours mix blanked and visible points.
    auto reihe = [](int n, int x0) {
        std::vector<LaserPoint> p;
        // Growing steps, so the longest segment is the last one.
        int x = x0;
        for (int i = 0; i < n; ++i) {
            p.push_back(P(x, 0, i % 2 ? kRot : 0, i % 3));
            x += 10 * (i + 1);
        }
        return p;
    };
    // Midpoints round halves to the even number. The one-point frame 101,-7 first gets 50.5,-3.5
    // as 50,-4 behind it; splitting that segment gives 75.5,-5.5 as 76,-6. Segment 1, between the
    // first two points, is split only when there is no other; otherwise the longest of the later
    // segments is taken.
    struct Fall {
        const char* was;
        std::vector<std::vector<LaserPoint>> vorher;
        std::vector<std::vector<LaserPoint>> nachher;  // empty: frame count only
        std::vector<int> punktzahlen;
    } faelle[] = {
        {"10, 12, 12", {reihe(10, 0), reihe(12, 5), reihe(12, 9)}, {}, {12, 12, 12}},
        {"12, 10, 10", {reihe(12, 0), reihe(10, 5), reihe(10, 9)}, {}, {12, 12, 12}},
        {"a two-point frame splits segment 1",
         {{P(0, 0, kRot, 1), P(100, 0, kGruen, 2)}, reihe(3, 0)},
         {{P(0, 0, kRot, 1), P(50, 0, kGruen, 2), P(100, 0, kGruen, 2)}, reihe(3, 0)},
         {3, 3}},
        {"a one-point frame first gets half its point, blanked",
         {{P(101, -7, kRot, 3)}, reihe(3, 0)},
         {{P(101, -7, kRot, 3), P(76, -6, 0, 0), P(50, -4, 0, 0)}, reihe(3, 0)},
         {3, 3}},
        {"a split blanked jump stays blanked",
         {{P(0, 0, kRot), P(10, 0, kRot), P(1010, 0, 0, 2), P(1020, 0, kRot)}, reihe(5, 0)},
         {{P(0, 0, kRot), P(10, 0, kRot), P(510, 0, 0, 2), P(1010, 0, 0, 2), P(1020, 0, kRot)}, reihe(5, 0)},
         {5, 5}},
        {"segment 1 is not measured, however long",
         {{P(0, 0, kRot), P(1000, 0, 0, 2), P(1010, 0, kRot)}, reihe(4, 0)},
         {{P(0, 0, kRot), P(1000, 0, 0, 2), P(1005, 0, kRot), P(1010, 0, kRot)}, reihe(4, 0)},
         {4, 4}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        Figure f = FigurAus(fall.vorher);
        Farbdurchlauf::Schritte schritt;
        // Called directly, without the window, so the cases test the equalisation alone.
        Farbdurchlauf::AllePunkteAngleichen(f, schritt);
        for (std::size_t k = 0; k < fall.vorher.size(); ++k) {
            const auto punkte = Punkte(f, static_cast<long>(k));
            EXPECT_EQ(static_cast<int>(punkte.size()), fall.punktzahlen[k]) << "frame " << k;
            if (!fall.nachher.empty()) {
                EXPECT_EQ(punkte, fall.nachher[k]) << "frame " << k;
            }
            if (fall.vorher[k].size() == punkte.size()) {
                EXPECT_EQ(punkte, fall.vorher[k]) << "a full frame stays";
            }
            // Every old point is still there, in its order.
            std::size_t j = 0;
            // One pass suffices: j moves on when the next old point turns up, and it reaches the
            // old count only if the old points are all present in their old order.
            for (const LaserPoint& p : punkte)
                if (j < fall.vorher[k].size() && p == fall.vorher[k][j]) ++j;
            EXPECT_EQ(j, fall.vorher[k].size()) << "frame " << k;
        }
    }
}

TEST_F(ColourChaseTest, AllFramesWithBlankedPointsUseTheShownFramesList) {
    Figures(1) = FigurAus({{P(0, 0, kRot), P(300, 0, 0)}, {P(0, 0, kGruen), P(30, 0, kBlau), P(60, 0, 0)}});
    // Although frame 1 is shown, the expected colours come from frame 0. With blanked points
    // included, the list is 0, 1, 2 for either frame once both have three points.
    Tracks(EditorSpur).Frame = 1;
    Schalter(true, true, true);
    Ausfuehren();
    ASSERT_EQ(Figures(1).Frames(0).Punkte.UBound(), 2) << "frame 0 got a point";
    // L = 3, F = 2: six frames; every frame turns frame 0's three colours.
    ASSERT_EQ(Figures(0).Frames.UBound(), 5);
    // Read after the run, because frame 0 had only two points before; the inserted one is blanked
    // like the end of its segment, giving red, black, black.
    const std::vector<int32_t> start = Farben(Figures(1), 0);
    for (int f = 0; f <= 5; ++f) {
        EXPECT_EQ(Farben(Figures(0), f), Gedreht(start, {0, 1, 2}, f, true)) << "frame " << f;
    }
}

// ---- the window ---------------------------------------------------------------------------

TEST_F(ColourChaseTest, CloseHidesAndKeepsTheSwitchesTheTitleBarUnloadsToTheDefaults) {
    FrmFarbenDurchschieben& w = frmFarbenDurchschieben;
    Figures(1) = FigurAus({{P(0, 0, kRot), P(10, 0, kGruen)}});
    // The first two switches are set against their defaults, so the checks below can tell kept
    // values from freshly loaded ones.
    Schalter(false, true, false);
    Ausfuehren();
    EXPECT_FALSE(w.Visible());
    w.Show();
    EXPECT_EQ(w.checkAnsteigendePunktzahl.Value(), rt::vbUnchecked);
    EXPECT_EQ(w.optAuchBlanking.Value(), rt::vbChecked);
    ASSERT_TRUE(rt::input::Click(w.cmdSchliessen));
    EXPECT_FALSE(w.Visible());
    EXPECT_TRUE(w.IsLoaded());
    w.Show();
    EXPECT_EQ(w.optAuchBlanking.Value(), rt::vbChecked) << "hidden, not unloaded";
    // Closing by the title bar unloads the form, so the next Show loads it anew and the switches
    // return to their defaults. The Close button only hides it.
    ASSERT_TRUE(rt::input::CloseForm(w));
    EXPECT_FALSE(w.IsLoaded());
    w.Show();
    EXPECT_EQ(w.checkAnsteigendePunktzahl.Value(), rt::vbChecked);
    EXPECT_EQ(w.optAuchBlanking.Value(), rt::vbUnchecked);
    EXPECT_EQ(w.optAlleFrames.Value(), rt::vbUnchecked);
    EXPECT_EQ(w.Caption(), MessageTable(Sprache, 1072));
    EXPECT_EQ(w.cmdAusfuehren.Caption(), MessageTable(Sprache, 773));
}

TEST_F(ColourChaseTest, CancelInTheErrorBoxEndsTheRunWithTheMainWindowsEnabled) {
    // Half of the segment from -32768 to 32767 rounds to 32768: too long for the measure.
    Figures(1) = FigurAus({{P(0, 0, kRot), P(10, 0, kRot), P(20, 0, kRot)},
                           {P(-32768, 0, kRot), P(32767, 0, kGruen)}});
    // Frame 1 has two points against three, so the run has to measure its only segment and meets
    // the overflow.
    Schalter(true, false, true);
    rt::Dialogs::respond(rt::vbCancel,
                         "Fehler #  6 wurde ausgeloest in SFenster frmFarbenDurchschieben, Modul cmdAusfrühren_Click"_cp);
    Ausfuehren();
    // Must hold before the next line, as back() on an empty list is undefined.
    ASSERT_FALSE(rt::Dialogs::Shown().empty());
    // The low three bits hold the kind of buttons; the mask removes the icon and other flags.
    EXPECT_EQ(rt::Dialogs::Shown().back().buttons & 7, rt::vbRetryCancel);
    // Cancel leaves the same state as a finished run: figure 0 is on the edited track and the
    // window is hidden.
    LaufBeendet();
}

TEST_F(ColourChaseTest, RetryInTheErrorBoxSkipsTheFailedMeasureAndGoesOn) {
    Figures(1) = FigurAus({{P(0, 0, kRot), P(10, 0, kRot), P(20, 0, kRot)},
                           {P(-32768, 0, kRot), P(32767, 0, kGruen)}});
    Schalter(true, false, true);
    // The answers are queued in the order in which the boxes appear, first the error and then the
    // refusal.
    rt::Dialogs::respond(rt::vbRetry, "Fehler #  6");
    // The skipped measure leaves no segment above 0 to split: the run ends with 1037.
    Erwarte(1037);
    Ausfuehren();
    // Still two points: nothing was inserted after the skipped measure. Unlike after Cancel, the
    // window stays open.
    EXPECT_EQ(Figures(1).Frames(1).Punkte.UBound(), 1);
    EXPECT_TRUE(frmFarbenDurchschieben.Visible());
    EXPECT_TRUE(frmHaupt.Enabled());
}

} // namespace
