// The editor's New: the working figure on the edited track, cut to one frame without points.
#include "EditingTestSupport.h"

#include "editor/library/FigureSavedState.h"
#include "editor/playback/EffectState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs the New command and checks what it leaves behind: figure 0 with one frame and no points,
// the editing state at rest, figure 1 as it was and a single undo snapshot. SetUp fills figure 0
// with 200 marked frames, so there is something to lose and something for undo to bring back. The
// command is started by checking its button or by calling its click handler. A click during a
// running New, the drawn canvas and the background mode have tests of their own.
class NewFigure : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        formOptionen.checkWriteUndos.SetValue(rt::vbChecked);
        // The offset 2000 tells figure 0 from figure 1: point 1 of frame 199 has X = 1199 + 2000 =
        // 3199.
        Figures(0) = MarkierteFigur(200, 2000);
        // Parameter 398 starts at 0 so that the 1 written by New can be seen; 400 holds a value
        // that has to survive.
        Figures(0).Params(398) = 0;
        Figures(0).Params(400) = 7;
        frmHaupt.optHintergrundbildAendern(0).SetValue(true);
    }
};

TEST_F(NewFigure, EmptiesTheWorkingFigureAndLeavesTheLibraryFigure) {
    FrmHaupt& h = frmHaupt;
    const std::vector<int> bibliothek = Marken(1);
    // What New resets is first moved off its resting value: frame, frame bar, marks, button
    // colour, frame position and Bezier counter. Otherwise the checks below would pass without a
    // reset.
    Tracks(EditorSpur).Frame = 3;
    h.scrFrame.SetValue(3);
    Markieren({1, 2});
    h.optHand.SetBackColor(255);
    SpurFramePosition(EditorSpur) = 2.5;
    h.BezierCounter = 2;

    h.cmdNeu.SetValue(rt::vbChecked);

    EXPECT_EQ(Marken(1), bibliothek) << "the library figure stays";
    EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
    EXPECT_EQ(Tracks(EditorSpur).Frame, 0);
    const Figure& w = Figures(0);
    ASSERT_EQ(w.Frames.UBound(), 0);
    EXPECT_EQ(w.Frames(0).Punkte.UBound(), 0);
    EXPECT_EQ(w.Frames(0).Punkte(0).X, -2001) << "element 0 keeps its values";
    EXPECT_EQ(w.Params(398), 1.0);
    EXPECT_EQ(w.Params(400), 7) << "other parameters stay";
    EXPECT_EQ(h.scrFrame.Value(), 0);
    EXPECT_EQ(h.scrFrame.Max(), 0);
    EXPECT_EQ(Markiert(), std::vector<int>{});
    EXPECT_EQ(h.optHand.BackColor(), rt::vbWhite);
    EXPECT_EQ(SpurFramePosition(EditorSpur), 0);
    EXPECT_EQ(h.BezierCounter, 0);
    EXPECT_FALSE(EditierenAktiv);
    EXPECT_EQ(h.cmdNeu.Value(), rt::vbUnchecked);
    EXPECT_TRUE(h.cmdNeu.Enabled());

    // Exactly one snapshot, taken of figure 0 before it was emptied: undo brings it back.
    ASSERT_EQ(Schnappschuesse().size(), 1u);
    h.cmdUndo_Click();
    EXPECT_EQ(Figures(0).Frames.UBound(), 199);
    EXPECT_EQ(Figures(0).Frames(199).Punkte(1).X, 1199 + 2000);
}

TEST_F(NewFigure, ASecondNewWhileTheFirstLetsEventsRunDoesNothing) {
    FrmHaupt& h = frmHaupt;
    int gesehen = 0;
    // The callback runs inside the first New, when that lets events through, and clicks again from
    // there.
    harness.AtDoEvents(1, [&] {
        ++gesehen;
        EXPECT_FALSE(h.cmdNeu.Enabled()) << "the button is off while New runs";
        h.cmdNeu_Click();
    });
    h.cmdNeu_Click();
    // Shows that the callback ran at all; without it the checks inside would be skipped unnoticed.
    EXPECT_EQ(gesehen, 1);
    EXPECT_EQ(Schnappschuesse().size(), 1u);
    EXPECT_TRUE(h.cmdNeu.Enabled());
    // With snapshots off, none is written.
    formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
    // The count stays at the one snapshot from before.
    h.cmdNeu_Click();
    EXPECT_EQ(Schnappschuesse().size(), 1u);
}

// Whatever the track showed, the canvas and the frame information afterwards show the emptied
// working figure alone: nothing of the figure drawn before stays on the canvas.
TEST_F(NewFigure, TheCanvasShowsTheEmptiedFigureAndNothingOfTheOneBefore) {
    FrmHaupt& h = frmHaupt;
    const int32_t rot = 16 * 16 * 15;  // the colour cube's red
    auto rotePunkte = [] {
        Figure f = LeereFigur();
        auto& p = f.Frames(0).Punkte;
        p.ReDim(0, 40);
        // A diagonal of 40 points that stays within 16 bits: X runs from -28500 to 30000, Y from
        // -26600 to 28000.
        for (int16_t k = 1; k <= 40; ++k) p(k) = LaserPoint{static_cast<int16_t>(k * 1500 - 30000), static_cast<int16_t>(k * 1400 - 28000), rot, 0};
        return f;
    };
    // Counts the pixels of exactly this red on the canvas, so anything left of the old figure
    // shows as a number above 0.
    auto roteBildpunkte = [&] {
        const gfx::Image& bild = h.picFigur.ScreenImage();
        int n = 0;
        for (int y = 0; y < bild.Height(); ++y)
            for (int x = 0; x < bild.Width(); ++x) n += gfx::FromPixel(bild.At(x, y)) == gfx::RGB(255, 0, 0);
        return n;
    };
    for (const int16_t figur : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(figur == 0 ? "the working figure on the track" : "a library figure on the track");
        Figures(0) = rotePunkte();
        Figures(1) = rotePunkte();
        // As saved: nothing to ask about.
        FigurStand::Merken(0);
        h.lstFiguren.SetListIndex(figur);
        Tracks(EditorSpur).Figur = figur;
        Tracks(EditorSpur).Frame = 0;
        h.BildMalen(EditorSpur, false);
        // The old figure must really be on the canvas first, or finding no red after New would
        // prove nothing.
        ASSERT_GT(roteBildpunkte(), 100);

        h.cmdNeu_Click();

        EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
        EXPECT_EQ(roteBildpunkte(), 0);
        EXPECT_NE(h.frmHauptInfo.Caption().find("   M864 :0\n"), std::string::npos) << h.frmHauptInfo.Caption();
    }
}

TEST_F(NewFigure, InBackgroundModeTheBackgroundPictureTurnsBlack) {
    FrmHaupt& h = frmHaupt;
    // A white picture to begin with, so that every pixel has to change.
    h.imgFigur.SetPicture(gfx::Image(64, 48, gfx::ToPixel(0xFFFFFF)));
    h.optHintergrundbildAendern(1).SetValue(true);
    h.cmdNeu_Click();
    const gfx::Image& bild = h.imgFigur.Picture();
    // An empty picture has no pixels to count and would pass the loop below, so it is ruled out
    // first.
    ASSERT_FALSE(bild.Empty());
    int hell = 0;
    for (int y = 0; y < bild.Height(); ++y)
        for (int x = 0; x < bild.Width(); ++x) hell += gfx::FromPixel(bild.At(x, y)) != 0;
    EXPECT_EQ(hell, 0);
    EXPECT_EQ(Figures(0).Frames.UBound(), 0) << "and the working figure is emptied too";
    // The form is global, so background mode is switched off again after the test.
    h.optHintergrundbildAendern(0).SetValue(true);
}

} // namespace
