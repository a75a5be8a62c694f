// The line-stretch tool: the segment and the whole-frame animations point by point (statuses
// included), the frame counts of the run command, the point-count equalising, the all-frames
// choice of source frames, what a run leaves behind, the refused runs and the window.
#include "LineStretchTestSupport.h"

#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/effects/frmEffekts.h"
#include "editor/generators/QDB_Import_Export.h"
#include "editor/playback/EffectState.h"
#include "platform/forms/Dialogs.h"

#include <cmath>
#include <ostream>

// Stands in the global namespace, outside the anonymous one below, so that GoogleTest finds it
// through its argument and prints readable points when a comparison fails. The status is cast
// because a byte would be streamed as a character.
void PrintTo(const LaserPoint& p, std::ostream* os) {
    *os << "(" << p.X << ", " << p.Y << ") Farbe " << p.Farbe << " Status " << int(p.Status);
}

namespace {

using generatorstest::LineStretchTest;
using LineStretch = LineStretchTest;
using Liste = std::vector<LaserPoint>;

constexpr int32_t a = LineStretchTest::kA, b = LineStretchTest::kB, c = LineStretchTest::kC;

LaserPoint P(int16_t x, int16_t y, int32_t farbe, uint8_t status) { return LaserPoint{x, y, farbe, status}; }

// ---- segment method -------------------------------------------------------------------------

// The source of the worked example: 0 (0, 0) colour 0, 1 (0, 0) colour 0, 2 (100, 0) a,
// 3 (100, 100) b; every point has a status of its own, the placeholder too.
void SegmentQuelle() {
    // Four different statuses let the expected lists show which source point each written point
    // took its status from; the placeholder at index 0 is walked by this method too, hence the 4
    // in the lists.
    LineStretchTest::Quelle(0, {P(0, 0, 0, 4), P(0, 0, 0, 1), P(100, 0, a, 2), P(100, 100, b, 8)});
}

// With division 4, frame 1 of a call has covered a quarter of each coloured segment: 25 of 100.
// Ascending or descending, the moving point has the colour of the segment's higher-numbered point
// and the status of the point it heads for. Line-in blanks the rest of the segment, line-out
// blanks the part already covered.
TEST_F(LineStretch, SegmentMethodGrowsEverySegmentAsTheWorkedExampleLists) {
    SegmentQuelle();
    struct Fall {
        const char* wie;
        bool in0, in1, out0;
        long frame;  // frame 1 of line-in, LineOutStartFrame + 1 of line-out
        Liste erwartet;
    } faelle[] = {
        {"line-in ascending", true, false, false, 1,
         {P(0, 0, 0, 4), P(0, 0, 0, 1), P(25, 0, a, 2), P(100, 0, 0, 2), P(100, 25, b, 8), P(100, 100, 0, 8)}},
        {"line-in descending", false, true, false, 1,
         {P(100, 100, b, 8), P(100, 75, b, 2), P(100, 0, 0, 2), P(75, 0, a, 1), P(0, 0, 0, 1), P(0, 0, 0, 4)}},
        {"line-out ascending", false, false, true, 2,
         {P(0, 0, 0, 4), P(0, 0, 0, 1), P(25, 0, 0, 2), P(100, 0, a, 2), P(100, 25, 0, 8), P(100, 100, b, 8)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        Laufen(0, "4", f.in0, f.in1, f.out0, false);
        if (f.out0) {
            // Without line-in nothing fills frame 0, and line-out starts behind it: steps 0 … 4
            // land in frames 1 … 5, so the figure has 6 frames and step 1 is frame 2.
            EXPECT_EQ(frmLineStrech.LineOutStartFrame, 1);
            EXPECT_EQ(Frames(), 6);
        } else {
            // The segment method counts both ends, so division 4 gives steps 0 … 4.
            EXPECT_EQ(Frames(), 5);
        }
        EXPECT_EQ(Punkte(f.frame), f.erwartet);
        // 1 + m + g points in every frame the call wrote (m = 3, g = 2 coloured segments).
        for (long n = f.out0 ? 1 : 0; n < Frames(); ++n) EXPECT_EQ(Punkte(n).size(), 6u) << "frame " << n;
        // A successful run hides the window, so it is shown again for the next case.
        frmLineStrech.Show();
    }
}

TEST_F(LineStretch, RunCommandFrameCountsFollowTheBoxes) {
    SegmentQuelle();
    // The default settings: only "LineIn ascending", "50".
    ASSERT_TRUE(rt::input::Click(frmLineStrech.cmdAusfuehren(0)));
    ASSERT_EQ(Frames(), 51);
    std::vector<Liste> vor;
    // Keeps the ascending line-in frames as the reference for the cases below, since each later
    // run replaces the working figure.
    for (long n = 0; n <= 50; ++n) vor.push_back(Punkte(n));
    Liste ab;

    // A line-in or line-out at division 50 gives 51 frames. The way back doubles the total (102,
    // or 2 for the lone empty frame), and line-out alone adds the unused frame 0 (52). The
    // descending case must stay ahead of the one with both boxes, which compares with the frames
    // it collects.
    struct Fall {
        const char* wie;
        bool in0, in1, out0, out1, zurueck;
        long frames;
    } faelle[] = {
        {"forward and back", true, false, false, false, true, 102},
        {"only line-out", false, false, true, true, false, 52},
        {"no box", false, false, false, false, false, 1},
        {"no box, back", false, false, false, false, true, 2},
        {"only descending line-in", false, true, false, false, false, 51},
        {"both line-in boxes", true, true, false, false, false, 51},
    };
    // Filled by the case with only the descending box and read by the one after it, so it has to
    // live outside the loop.
    std::vector<Liste> absteigend;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        frmLineStrech.Show();
        Laufen(0, "50", f.in0, f.in1, f.out0, f.out1, f.zurueck);
        ASSERT_EQ(Frames(), f.frames);
        if (f.zurueck && f.in0) {
            // Frames 0 … 50, then 50 … 0.
            for (long n = 0; n <= 50; ++n) {
                EXPECT_EQ(Punkte(n), vor[n]);
                // The way back repeats the turning frame: frame 51 equals frame 50, and frame 101
                // equals frame 0.
                EXPECT_EQ(Punkte(101 - n), vor[n]);
            }
        } else if (f.out0) {
            // Frame 0 stays empty because line-out begins at frame 1.
            EXPECT_TRUE(Punkte(0).empty());
            // Each line-out frame: the ascending call's 6 points, then the descending call's.
            for (long n = 1; n <= 51; ++n) EXPECT_EQ(Punkte(n).size(), 12u);
            EXPECT_EQ(Punkte(1).front(), P(0, 0, 0, 4)) << "a line-out walk starts blanked";
        } else if (f.in1 && !f.in0) {
            for (long n = 0; n <= 50; ++n) absteigend.push_back(Punkte(n));
        } else if (f.in1 && f.in0) {
            // Both line-in directions write into the same 51 frames instead of following one
            // another, so each frame holds the ascending points and then the descending ones.
            for (long n = 0; n <= 50; ++n) {
                Liste beide = vor[n];
                beide.insert(beide.end(), absteigend[n].begin(), absteigend[n].end());
                EXPECT_EQ(Punkte(n), beide) << "frame " << n;
            }
        } else {
            // With no box ticked the frames still exist, but without points.
            for (long n = 0; n < Frames(); ++n) EXPECT_TRUE(Punkte(n).empty());
        }
    }
}

// ---- whole-frame method ---------------------------------------------------------------------

// The worked example: 1 (0, 0) a, 2 (100, 0) b, 3 (100, 100) c with statuses 1, 2, 3.
void GanzQuelle() { LineStretchTest::Quelle(0, {P(0, 0, 0, 0), P(0, 0, a, 1), P(100, 0, b, 2), P(100, 100, c, 3)}); }

// The path is 200 long and division 5 gives 4 steps of 50, so frame k is cut at distance 50 · k;
// at k = 3 that is 150, the point (100, 50). Each frame holds the three source points plus the cut
// point, which has the status of the point it heads for. The placeholder is not written here,
// unlike in the segment method.
TEST_F(LineStretch, WholeFrameMethodDrawsThePathUpAndAwayAsTheWorkedExampleLists) {
    GanzQuelle();
    Laufen(1, "5", true, false, false, false);
    ASSERT_EQ(Frames(), 5);
    const Liste linein[] = {
        {P(0, 0, a, 1), P(0, 0, b, 2), P(100, 0, 0, 2), P(100, 100, 0, 3)},
        {P(0, 0, a, 1), P(50, 0, b, 2), P(100, 0, 0, 2), P(100, 100, 0, 3)},
        {P(0, 0, a, 1), P(100, 0, b, 2), P(100, 0, 0, 2), P(100, 100, 0, 3)},
        {P(0, 0, a, 1), P(100, 0, b, 2), P(100, 50, c, 3), P(100, 100, 0, 3)},
        {P(0, 0, a, 1), P(100, 0, b, 2), P(100, 100, c, 3), P(100, 100, 0, 3)},
    };
    for (long k = 0; k <= 4; ++k) EXPECT_EQ(Punkte(k), linein[k]) << "line-in k = " << k;

    frmLineStrech.Show();
    Laufen(1, "5", false, false, true, false);
    ASSERT_EQ(frmLineStrech.LineOutStartFrame, 1);
    ASSERT_EQ(Frames(), 6);
    EXPECT_TRUE(Punkte(0).empty());
    // Line-out blanks the path up to the cut and leaves the rest lit. At step 0 the cut lies on
    // the first point, so both pieces are still fully lit.
    EXPECT_EQ(Punkte(1), (Liste{P(0, 0, 0, 1), P(0, 0, 0, 2), P(100, 0, b, 2), P(100, 100, c, 3)}));
    // At the last step the cut has reached the end: the blanked cut point and the lit end point
    // coincide, which leaves a lit piece of length zero.
    EXPECT_EQ(Punkte(5), (Liste{P(0, 0, 0, 1), P(100, 0, 0, 2), P(100, 100, 0, 3), P(100, 100, c, 3)}));

    // Descending, the cut point on the piece from 3 to 2 takes the colour of point 3.
    frmLineStrech.Show();
    Laufen(1, "5", false, true, false, false);
    EXPECT_EQ(Punkte(1), (Liste{P(100, 100, c, 3), P(100, 50, c, 2), P(100, 0, 0, 2), P(0, 0, 0, 1)}));
}

TEST_F(LineStretch, WholeFrameStepsFrameCountsAndShortPaths) {
    struct Fall {
        const char* wie;
        Liste quelle;  // after the placeholder
        const char* V;
        bool out;
        long frames;
        long frame;  // the frame checked
        Liste erwartet;
    } faelle[] = {
        // Step 10000 \ 149 = 67: the last frame ends at 9983, the rest stays blanked.
        {"long line", {P(0, 0, a, 1), P(10000, 0, a, 2)}, "150", false, 150, 149,
         {P(0, 0, a, 1), P(9983, 0, a, 2), P(10000, 0, 0, 2)}},
        {"fraction rounds half to even", {P(0, 0, a, 1), P(10000, 0, a, 2)}, "150.5", false, 151, 150, {}},
        // Lr 100 below Tr 149: step 0, every frame is frame 0.
        {"short line", {P(0, 0, a, 1), P(100, 0, a, 2)}, "150", false, 150, 149,
         {P(0, 0, a, 1), P(0, 0, a, 2), P(100, 0, 0, 2)}},
        {"one point, line-in", {P(7, 9, a, 5)}, "5", false, 5, 4, {P(7, 9, a, 5)}},
        {"one point, line-out", {P(7, 9, a, 5)}, "5", true, 6, 5, {P(7, 9, 0, 5)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        // The case lists leave out index 0, so the placeholder is put in front before the points
        // are copied.
        Liste quelle{P(0, 0, 0, 0)};
        quelle.insert(quelle.end(), f.quelle.begin(), f.quelle.end());
        vb::VBArray<LaserPoint>& p = Figures(1).Frames(0).Punkte;
        p.ReDim(0, static_cast<long>(quelle.size()) - 1);
        for (std::size_t i = 0; i < quelle.size(); ++i) p(static_cast<long>(i)) = quelle[i];
        frmLineStrech.Show();
        Laufen(1, f.V, !f.out, false, f.out, false);
        ASSERT_EQ(Frames(), f.frames);
        // An empty expected list means that only the frame count is checked for this case.
        if (!f.erwartet.empty()) {
            EXPECT_EQ(Punkte(f.frame), f.erwartet);
        }
        if (std::string(f.wie) == "short line") {
            for (long k = 1; k < Frames(); ++k) EXPECT_EQ(Punkte(k), Punkte(0));
        }
    }
}

// ---- equalising and the all-frames choice ---------------------------------------------------

TEST_F(LineStretch, EqualisingHalvesTheLongestSegmentsUntilEveryFrameHasTheMost) {
    // In the first case the segment of 20 is halved first (new point at 20), then three segments
    // of 10 tie and the lowest is halved (new point at 5). A new point takes colour and status
    // from the end of its segment. The middle of (0, 0) and (7, 9) is (3.5, 4.5), which rounds
    // half to even to (4, 4).
    struct Fall {
        const char* wie;
        Liste frame0;  // with its placeholder
        long M;
        Liste erwartet;  // after the placeholder
    } faelle[] = {
        {"longest first, ties keep the lowest", {P(0, 0, 0, 0), P(0, 0, a, 1), P(10, 0, b, 2), P(30, 0, c, 3)}, 5,
         {P(0, 0, a, 1), P(5, 0, b, 2), P(10, 0, b, 2), P(20, 0, c, 3), P(30, 0, c, 3)}},
        {"one point: between placeholder and point", {P(0, 0, 0, 0), P(7, 9, a, 5)}, 2, {P(4, 4, a, 5), P(7, 9, a, 5)}},
        {"placeholder only: halfway to the origin", {P(10, -6, b, 7)}, 1, {P(5, -3, 0, 0)}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wie);
        // Starts from an empty figure so that no frame of the case before takes part in finding
        // the largest point count.
        Figures(1) = LeereFigur();
        LineStretchTest::Quelle(0, f.frame0);
        // The second frame has the placeholder and M points, which makes M the count that frame 0
        // must grow to.
        Liste voll(static_cast<std::size_t>(f.M) + 1, P(1, 1, a, 0));
        LineStretchTest::Quelle(1, voll);
        FrmLineStrech::PunktzahlAngleichen(1);
        const vb::VBArray<LaserPoint>& p = Figures(1).Frames(0).Punkte;
        EXPECT_EQ(Liste(p.begin() + 1, p.end()), f.erwartet);
        EXPECT_EQ(p(0), f.frame0.front()) << "the placeholder stays";
        EXPECT_EQ(Figures(1).Frames(1).Punkte.UBound(), f.M);
    }
}

// The source frame is the step scaled to the last source frame, 9, and rounded down. Frame 9 is
// therefore reached only at the very last step: step 49 of 50 gives 441 / 50, which is 8.
TEST_F(LineStretch, AllFramesOptionTakesTheSourceFrameInStep) {
    // Ten source frames, each one point at X = 1000 + its frame number.
    for (long f = 0; f <= 9; ++f) LineStretchTest::Quelle(f, {P(0, 0, 0, 0), P(static_cast<int16_t>(1000 + f), 0, a, 1)});
    frmLineStrech.optFramelauf.SetValue(rt::vbChecked);

    Laufen(0, "50", true, false, false, false);
    ASSERT_EQ(Frames(), 51);
    // The last point is the end of the segment, whose X does not depend on how far the line has
    // grown, so it tells which source frame was used.
    for (long n = 0; n <= 50; ++n)
        EXPECT_EQ(Punkte(n).back().X, 1000 + (9 * n) / 50) << "segment step " << n;
    EXPECT_EQ(Punkte(5).back().X, 1000);
    EXPECT_EQ(Punkte(49).back().X, 1008);

    frmLineStrech.Show();
    Laufen(1, "150", true, false, false, false);
    ASSERT_EQ(Frames(), 150);
    for (long k = 0; k <= 149; ++k) {
        ASSERT_EQ(Punkte(k).size(), 1u);
        // Around the first change, 9 · 16 / 149 is still below 1 and 9 · 17 / 149 is just above
        // it; the checks below pin both sides.
        EXPECT_EQ(Punkte(k)[0].X, 1000 + static_cast<long>(std::floor(9.0 * k / 149))) << "frame " << k;
    }
    EXPECT_EQ(Punkte(16)[0].X, 1000);
    EXPECT_EQ(Punkte(17)[0].X, 1001);
    EXPECT_EQ(Punkte(148)[0].X, 1008);
}

// ---- after a run, refused runs, a click during a run ----------------------------------------

TEST_F(LineStretch, AfterARunTheEditorShowsTheWorkingFigure) {
    SegmentQuelle();
    ASSERT_TRUE(TrackEffects.IsDimensioned());
    // A value other than 0, so that the check after the run can tell a reset from a channel that
    // was never set.
    TrackEffects(0, 1) = 55;
    ASSERT_TRUE(rt::input::Click(frmLineStrech.cmdAusfuehren(0)));
    // The window is only hidden: it stays loaded and keeps its controls for the next Show.
    EXPECT_FALSE(frmLineStrech.Visible());
    EXPECT_TRUE(frmLineStrech.IsLoaded());
    // Figure 0 is the working figure the run wrote; its 51 frames give the frame bar a maximum of
    // 50.
    EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 50);
    EXPECT_EQ(TrackEffects(0, 1), 0) << "effect channels reset";
    EXPECT_EQ(rt::Dialogs::Shown().size(), 0u);
}

// The working figure's frames as point lists.
std::vector<Liste> Arbeitsfigur() {
    std::vector<Liste> alle;
    for (long f = 0; f <= Figures(0).Frames.UBound(); ++f) {
        const vb::VBArray<LaserPoint>& p = Figures(0).Frames(f).Punkte;
        alle.emplace_back(p.begin(), p.end());
    }
    return alle;
}

TEST_F(LineStretch, RefusedRunsShowWhyAndChangeNothing) {
    SegmentQuelle();
    // The highest frame number allowed is 32767. Line-in with division 20000 fills frames 0 …
    // 20000 and line-out would follow from 20001 to 40001. 16384 gives 16385 frames, doubled
    // 32770, and the whole-frame division 32769 ends at frame 32768. "1e400" is beyond the range
    // of a double and is reported as too many frames.
    struct Fall {
        int Index;
        const char* teilung;
        bool out, zurueck, ohneFigur;
        int text;
    } faelle[] = {
        {0, "0", false, false, false, 1871},
        {0, "", false, false, false, 1871},
        {0, "2.5", false, false, false, 1871},
        {0, "40000", false, false, false, 1871},
        {1, "1", false, false, false, 1872},
        {1, "0.5", false, false, false, 1872},
        {1, "1e400", false, false, false, 1873},
        {0, "20000", true, false, false, 1873},  // line-out ends at frame 40001
        {0, "16384", false, true, false, 1873},  // the backward copy ends at 32769
        {1, "32769", false, false, false, 1873},
        {0, "50", false, false, true, 1968},
        {1, "150", false, false, true, 1968},
    };
    // Something in the working figure to keep.
    QDB_Import_Export::PunktAnhaengen(1, 2, 255, 2, false, true);
    const std::vector<Liste> vorher = Arbeitsfigur();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.teilung) + " " + std::to_string(f.text));
        // Set anew for each case, because -1 stands for no source figure and would otherwise carry
        // over.
        QuellFigur = f.ohneFigur ? -1 : 1;
        rt::Dialogs::respond(rt::vbOK, T(f.text));
        Laufen(f.Index, f.teilung, true, false, f.out, false, f.zurueck);
        EXPECT_EQ(Arbeitsfigur(), vorher);
        EXPECT_TRUE(frmLineStrech.Visible());
        EXPECT_FALSE(frmLineStrech.LaeuftGerade);
    }
    // One message per case: a refused run neither stays silent nor reports twice.
    EXPECT_EQ(rt::Dialogs::Shown().size(), std::size(faelle));

    // The largest run that fits: frames 0 … 16383 and back, 32768 frames.
    QuellFigur = 1;
    // One less than the refused 16384: 16384 frames forward and as many back end exactly at frame
    // 32767.
    Laufen(0, "16383", true, false, false, false, true);
    EXPECT_EQ(Frames(), 32768);
    EXPECT_EQ(rt::Dialogs::Shown().size(), std::size(faelle));
}

TEST_F(LineStretch, ARunThatFailsOnTheWayPutsTheFiguresBack) {
    // 16383 blanked points: each direction appends 16384 points to a frame, two directions
    // one more than a frame can hold.
    vb::VBArray<LaserPoint>& p = Figures(1).Frames(0).Punkte;
    // Index 0 is the placeholder. Blanked points add no growing point, so a direction writes 1 +
    // 16383 points and the second direction brings the frame to 32768.
    p.ReDim(0, 16383);
    for (long i = 1; i <= 16383; ++i) p(i) = P(static_cast<int16_t>(i), 0, 0, 0);
    Quelle(1, {P(0, 0, 0, 0), P(5, 5, a, 0)});  // one more frame: equalising grows it
    frmLineStrech.optFramelauf.SetValue(rt::vbChecked);
    const std::vector<Liste> vorher = Arbeitsfigur();
    rt::Dialogs::respond(rt::vbOK, T(1874));
    // The division itself is valid, so the run passes the checks at the start and fails only while
    // points are being appended, after the source has been equalised.
    Laufen(0, "1", true, true, false, false);
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_EQ(Arbeitsfigur(), vorher);
    // Equalising had raised this frame from 1 point to 16383, so its old size shows that the
    // source figure was restored as well as the working figure.
    EXPECT_EQ(Figures(1).Frames(1).Punkte.UBound(), 1) << "the equalised source is put back too";
    EXPECT_FALSE(frmLineStrech.LaeuftGerade);
    EXPECT_TRUE(frmLineStrech.Visible());
}

TEST_F(LineStretch, ClicksDuringAWholeFrameRunChangeNothing) {
    GanzQuelle();
    Laufen(1, "5", true, false, false, false);
    // The result of an undisturbed run, to compare with the one that is clicked into.
    const std::vector<Liste> ohne = Arbeitsfigur();

    frmLineStrech.Show();
    int geklickt = 0;
    // The clicks are made from inside the run, while it lets events through; both run buttons are
    // tried, the segment one too.
    harness.AtDoEvents(2, [&] {
        for (int i = 0; i <= 1; ++i)
            if (rt::input::Click(frmLineStrech.cmdAusfuehren(i))) ++geklickt;
    });
    Laufen(1, "5", true, false, false, false);
    // Shows that the clicks really arrived during the run; without this the comparison below could
    // pass with nothing clicked.
    EXPECT_EQ(geklickt, 2);
    EXPECT_EQ(Arbeitsfigur(), ohne);
    EXPECT_FALSE(frmLineStrech.LaeuftGerade);
}

// ---- the window -----------------------------------------------------------------------------

TEST_F(LineStretch, WindowLoadsWithItsFigureAndFrameAndRelabels) {
    FrmLineStrech& w = frmLineStrech;
    EXPECT_EQ(w.lblAktiveFigur.Caption(), T(733) + "1" + T(734) + "0");
    EXPECT_EQ(w.txtTeilung(0).Text(), "50");
    EXPECT_EQ(w.txtTeilung(1).Text(), "150");
    EXPECT_EQ(w.CheckLineIn(0).Value(), rt::vbChecked);
    EXPECT_EQ(w.optFramelauf.Value(), rt::vbUnchecked);

    for (int sprache : {0, 1}) {
        Sprache = sprache;
        // Relabels the window while it stays loaded, so the captions must follow the language
        // without a new load.
        Modul_Global::BeschrifteAlles();
        const std::pair<std::string, int> beschriftet[] = {
            {w.Caption(), 111},
            {w.Frame1.Caption(), 735},
            {w.Frame2.Caption(), 736},
            {w.cmdAusfuehren(0).Caption(), 737},
            {w.cmdAusfuehren(1).Caption(), 737},
            {w.lblHinweis.Caption(), 738},
            {w.checkZurueck.Caption(), 739},
            {w.optFramelauf.Caption(), 740},
            {w.CheckLineIn(0).Caption(), 741},
            {w.CheckLineIn(1).Caption(), 742},
            {w.checkLineOut(0).Caption(), 743},
            {w.checkLineOut(1).Caption(), 744},
        };
        for (const auto& [caption, nummer] : beschriftet) EXPECT_EQ(caption, T(nummer)) << nummer;
    }
    // Makes sure the two languages differ in a checked text; otherwise the loop above would also
    // pass with captions that never changed.
    EXPECT_NE(MessageTable(0, 737), MessageTable(1, 737));

    // While placements are restored the load ends after the captions.
    rt::Unload(w);
    Sprache = 0;
    FensterpositionAktiv = true;
    rt::Load(w);
    // Cleared before the checks, since the flag is global and would change how windows load in
    // later tests.
    FensterpositionAktiv = false;
    EXPECT_EQ(w.Frame1.Caption(), T(735));
    // Still the designed caption: the figure and frame text is set after the point where this load
    // ends.
    EXPECT_EQ(w.lblAktiveFigur.Caption(), "Label1");
}

TEST_F(LineStretch, LoadLogsItsTwoLinesAndGivesTheControlsTheDesignedClientArea) {
    // The window is already loaded by the set-up, so it is unloaded first; otherwise Show would
    // not run the load again and write its lines to the log started here.
    ASSERT_TRUE(frmLineStrech.Unload());
    StartCoreServices();
    frmLineStrech.Show();
    EXPECT_EQ(frmLineStrech.ScaleWidth(), 9675);
    EXPECT_EQ(frmLineStrech.ScaleHeight(), 5715);
    const std::vector<std::string> log = DebugLogLines();
    int gefunden = 0;
    for (const std::string& z : log) {
        // Only the end of a log line is compared, so whatever stands before the text does not
        // matter. The two texts differ in their spacing as well as in the filler character.
        if (z.ends_with("frmLineStrech " + std::string(61, '*') + "frm_Load Aufgerufen")) ++gefunden;
        if (z.ends_with("frmLineStrech  " + std::string(61, '-') + " frm_Load Ausgefuehrt")) ++gefunden;
    }
    EXPECT_EQ(gefunden, 2);
}

TEST_F(LineStretch, MenuEntryShowsTheTool) {
    // Hidden first, so that only the menu entry can make it visible again.
    frmLineStrech.Hide();
    frmHaupt.Show();
    ASSERT_TRUE(rt::input::ChooseMenu(frmHaupt.mnuStrechLine));
    EXPECT_TRUE(frmLineStrech.Visible());
}

} // namespace
