// The frame clipboard: copy, cut, insert and add of whole frames, and the paste controls.
#include "EditingTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Each test sets a frame range in two globals, runs one or more of frmHaupt's clipboard commands,
// then reads the figure and FrameZwischenablage back as lists of markers. The commands get their
// range, clipboard and current frame from that shared state, so these must be set before the call.
class FrameClipboard : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // Frame k holds k + 1 points, its point 1 has X = 1000 + k and its element 0 has X = -(k +
        // 1). Frame 2 thus has three points, marker 1002 and -3 in element 0, so a misplaced or
        // cut-off frame shows.
        Figures(1) = MarkierteFigur(6);
    }
    // Both ends are inclusive: (2, 2) is one frame. Nothing is checked here, which lets a test set
    // an invalid range.
    static void Bereich(long a, long b) {
        FrameBereichA = a;
        FrameBereichB = b;
    }
    // Per clipboard frame: point 1's X, or 0 for a frame without points.
    static std::vector<int> Ablage() {
        std::vector<int> m;
        for (long k = 0; k <= FrameZwischenablage.UBound(); ++k) {
            const auto& p = FrameZwischenablage(k).Punkte;
            m.push_back(p.UBound() >= 1 ? p(1).X : 0);
        }
        return m;
    }
    // Points count from 1 and element 0 is a spare, so the upper bound is the number of points.
    static long Punktzahl(int figur, long frame) { return Figures(figur).Frames(frame).Punkte.UBound(); }
};

TEST_F(FrameClipboard, CopyTakesWholeFramesAndLeavesTheFigure) {
    Bereich(2, 2);
    frmHaupt.FramesKopieren();
    EXPECT_EQ(Ablage(), (std::vector<int>{1002}));
    EXPECT_EQ(FrameZwischenablage(0).Punkte(0).X, -3) << "element 0 is copied with the frame";
    EXPECT_EQ(FrameZwischenablage(0).Punkte.UBound(), 3);

    // A second copy replaces the first; the copy shares nothing with the figure.
    Bereich(0, 5);
    frmHaupt.FramesKopieren();
    EXPECT_EQ(Ablage(), (std::vector<int>{1000, 1001, 1002, 1003, 1004, 1005}));
    // Changing the figure after the copy shows that the clipboard has point arrays of its own.
    Figures(1).Frames(3).Punkte(1).X = 7;
    EXPECT_EQ(FrameZwischenablage(3).Punkte(1).X, 1003);
    EXPECT_EQ(Marken(1), (std::vector<int>{1000, 1001, 1002, 7, 1004, 1005}));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(FrameClipboard, CutInTheMiddleMovesLaterFramesDownUnchanged) {
    // Four frames, 0 to 3, remain after the cut, so the current frame 4 ends up one past the end.
    Tracks(EditorSpur).Frame = 4;
    Bereich(2, 3);
    frmHaupt.FramesKopieren();
    frmHaupt.FramesLoeschen();
    EXPECT_EQ(Marken(1), (std::vector<int>{1000, 1001, 1004, 1005}));
    EXPECT_EQ(Punktzahl(1, 2), 5);
    EXPECT_EQ(Punktzahl(1, 3), 6);
    EXPECT_EQ(Figures(1).Frames(3).Punkte(0).X, -6);
    EXPECT_EQ(Ablage(), (std::vector<int>{1002, 1003}));
    EXPECT_EQ(Tracks(EditorSpur).Frame, 4) << "the bar refresh of the caller brings it back";
}

TEST_F(FrameClipboard, CutOfEveryFrameLeavesOneEmptyFrame) {
    Bereich(0, 5);
    frmHaupt.FramesKopieren();
    frmHaupt.FramesLoeschen();
    // A figure keeps at least one frame, so cutting all six leaves frame 0 without points.
    ASSERT_EQ(Figures(1).Frames.UBound(), 0);
    EXPECT_EQ(Punktzahl(1, 0), 0);
    EXPECT_EQ(Ablage().size(), 6u);
}

TEST_F(FrameClipboard, InsertPutsTheClipboardAtTheCurrentFrame) {
    Bereich(1, 2);
    frmHaupt.FramesKopieren();
    struct Fall {
        int32_t c;
        std::vector<int> marken;
    };
    // The frame that was current moves behind the inserted ones: at 5, marker 1005 goes from index
    // 5 to 7.
    for (const Fall& fall : {Fall{0, {1001, 1002, 1000, 1001, 1002, 1003, 1004, 1005}},
                             Fall{5, {1000, 1001, 1002, 1003, 1004, 1001, 1002, 1005}}}) {
        // A fresh figure for each case, since the insert before it lengthened the old one.
        Figures(1) = MarkierteFigur(6);
        Tracks(EditorSpur).Frame = fall.c;
        frmHaupt.Frames_Einfuegen();
        EXPECT_EQ(Marken(1), fall.marken) << "at frame " << fall.c;
        EXPECT_EQ(Punktzahl(1, fall.c + 1), 3) << "frame 2's three points";
        EXPECT_EQ(Tracks(EditorSpur).Frame, fall.c);
    }
    // The clipboard keeps its frames; the same ones go in again.
    EXPECT_EQ(Ablage(), (std::vector<int>{1001, 1002}));
}

TEST_F(FrameClipboard, TheEmptyClipboardInsertsOneEmptyFrame) {
    ResetShowData();
    Figures.ReDimPreserve(Figures.LBound(), 1);
    Figures(1) = MarkierteFigur(3);
    Tracks(EditorSpur).Figur = 1;
    Tracks(EditorSpur).Frame = 1;
    EXPECT_FALSE(FrmHaupt::ZwischenablageBelegt());
    frmHaupt.Frames_Einfuegen();
    EXPECT_EQ(Marken(1), (std::vector<int>{1000, 0, 1001, 1002}));
}

TEST_F(FrameClipboard, AddAppendsThePointsAndGrowsTheFigureNearItsEnd) {
    Bereich(0, 2);
    frmHaupt.FramesKopieren();
    // Three clipboard frames from frame 4 on need frames 4, 5 and 6. The figure ends at 5, so it
    // grows by one.
    Tracks(EditorSpur).Frame = 4;
    frmHaupt.FramesDazuAddieren();
    ASSERT_EQ(Figures(1).Frames.UBound(), 6);
    // Frame 4 kept its 5 points and got frame 0's one; frame 5 its 6 and frame 1's two.
    const auto& f4 = Figures(1).Frames(4).Punkte;
    ASSERT_EQ(f4.UBound(), 6);
    EXPECT_EQ(f4(1).X, 1004);
    EXPECT_EQ(f4(6), (LaserPoint{1000, 1, 5, 0}));
    const auto& f5 = Figures(1).Frames(5).Punkte;
    ASSERT_EQ(f5.UBound(), 8);
    EXPECT_EQ(f5(7).X, 1001);
    EXPECT_EQ(f5(8).X, 2);
    // The new frame holds only clipboard frame 2's points.
    const auto& f6 = Figures(1).Frames(6).Punkte;
    ASSERT_EQ(f6.UBound(), 3);
    EXPECT_EQ(f6(1).X, 1002);
    EXPECT_EQ(f6(0), LaserPoint{}) << "element 0 of a clipboard frame is never copied";
    EXPECT_EQ(Marken(1).front(), 1000);
    EXPECT_EQ(Punktzahl(1, 0), 1);
}

TEST_F(FrameClipboard, TheClipboardSurvivesAChangeOfFigure) {
    Bereich(3, 4);
    frmHaupt.FramesKopieren();
    // The target is figure 2, whose markers start at 1500, so pasted frames can be told from its
    // own.
    Tracks(EditorSpur).Figur = 2;
    Tracks(EditorSpur).Frame = 1;
    frmHaupt.Frames_Einfuegen();
    EXPECT_EQ(Marken(2), (std::vector<int>{1500, 1003, 1004, 1501, 1502}));
    EXPECT_EQ(Marken(1).size(), 6u);
}

TEST_F(FrameClipboard, PasteControlsFollowTheClipboard) {
    FrmHaupt& h = frmHaupt;
    struct Fall {
        long a, b;
        bool belegt;
    };
    // One frame with a point, or two frames: something; one frame without points: nothing.
    for (const Fall& fall : {Fall{0, 0, true}, Fall{2, 3, true}}) {
        Bereich(fall.a, fall.b);
        h.FramesKopieren();
        h.EinfuegenFreigeben();
        EXPECT_EQ(h.cmdDo(0).Enabled(), fall.belegt);
        EXPECT_EQ(h.mnuFramesEinfuegen.Enabled(), fall.belegt);
        EXPECT_EQ(h.mnuFramesDazuAddieren.Enabled(), fall.belegt);
    }
    // A single frame without points counts as an empty clipboard.
    FrameZwischenablage.ReDim(0, 0);
    FrameZwischenablage(0).Punkte.ReDim(0, 0);
    h.EinfuegenFreigeben();
    EXPECT_FALSE(h.cmdDo(0).Enabled());
    EXPECT_FALSE(h.mnuFramesEinfuegen.Enabled());
    EXPECT_FALSE(h.mnuFramesDazuAddieren.Enabled());
}

TEST_F(FrameClipboard, ARangeOutsideTheFigureChangesNothing) {
    Bereich(1, 2);
    frmHaupt.FramesKopieren();
    // An end past the last frame 5, a start behind the end, and a negative start.
    for (auto [a, b] : {std::pair{4L, 6L}, std::pair{3L, 2L}, std::pair{-1L, 0L}}) {
        Bereich(a, b);
        // The answer is queued before the call that raises the message. Copy and delete each
        // report every bad range, six messages in all.
        rt::Dialogs::respond(rt::vbOK, " wurde ausgeloest in Sub frmhaupt sub FramesKopieren von ");
        frmHaupt.FramesKopieren();
        rt::Dialogs::respond(rt::vbOK, " wurde ausgeloest in Sub frmhaupt sub FramesLoeschen von ");
        frmHaupt.FramesLoeschen();
    }
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    // The failed copies leave the earlier valid clipboard in place.
    EXPECT_EQ(Ablage(), (std::vector<int>{1001, 1002}));
    EXPECT_EQ(Marken(1).size(), 6u);
}

} // namespace
