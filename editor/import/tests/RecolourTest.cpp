// The recolouring window: which points take the editor's colour, its swatches and options, and
// what it leaves alone (undo store, canvas).
#include "editor/import/frmFarbenDurchschieben.h"
#include "editor/import/frmHSVRotation.h"
#include "editor/import/frmUmfaerben.h"
#include "editor/import/tests/ColourToolsTestSupport.h"

#include "editor/options/formOptionen.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace colourtest;

// Opens the recolouring window on a figure of two equal frames, chooses options, applies, and
// compares the colour numbers point by point. On opening, the window takes its state from the
// marked points: the last mark decides which single colour can be replaced. Apply then writes the
// editor's colour into the matching points and unloads the window. Figure, track, marks and
// frmHaupt.Farbe are global, so they are set before the window opens. The last test checks the
// layout of three tool windows instead.
class RecolourTest : public ColourToolsTest {
protected:
    // Colour numbers of frames 0 and 1 of figure 1: blanked, visible, a number with a black
    // entry, visible, another colour, blanked.
    const std::vector<int32_t> farben{0, 5, kSchwarzeNummer, 5, 9, 0};

    void SetUp() override {
        ColourToolsTest::SetUp();
        FigurSetzen();
    }
    void FigurSetzen() {
        std::vector<LaserPoint> frame;
        for (std::size_t i = 0; i < farben.size(); ++i)
            frame.push_back(LaserPoint{static_cast<int16_t>(i * 3000), static_cast<int16_t>(-1000 * static_cast<int>(i)), farben[i],
                                       static_cast<uint8_t>(i)});
        // Both frames start alike, so a change in one frame alone stands out against the other.
        Figures(1) = FigurAus({frame, frame});
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 0;
        frmHaupt.Farbe = 18.5;  // stored as 18 (half to even)
    }
    static void Oeffnen() {
        // Unloading first makes Show load the window anew, with its options taken from the current
        // marks.
        frmUmfaerben.Unload();
        frmUmfaerben.Show();
    }
};

TEST_F(RecolourTest, PointsTakeTheEditorsColourByOption) {
    struct Fall {
        const char* was;
        std::vector<int16_t> markiert;
        bool alleFrames;
        bool nurFarbeWaehlbar;  // the marked point's option enabled and chosen
        // Colour 0 takes the new colour only when it is the marked one. With marks {4, 1} the
        // colours are 9 and then 5, so points 1 and 3 change to 18. Where farben stands as the
        // expected value, the frame must be untouched.
        std::vector<int32_t> frame0, frame1;
    } faelle[] = {
        {"no marked point: every point of colour 1 or more", {}, false, false, {0, 18, 18, 18, 18, 0}, farben},
        {"the last marked point has colour 0: every blanked point", {1, 0}, false, true, {18, 5, kSchwarzeNummer, 5, 9, 18}, farben},
        {"two marked colours: the last one's", {4, 1}, false, true, {0, 18, kSchwarzeNummer, 18, 9, 0}, farben},
        {"all frames", {}, true, false, {0, 18, 18, 18, 18, 0}, {0, 18, 18, 18, 18, 0}},
        {"all frames, the marked point's colour", {4}, true, true, {0, 5, kSchwarzeNummer, 5, 18, 0},
         {0, 5, kSchwarzeNummer, 5, 18, 0}},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.was);
        FigurSetzen();
        Markieren(fall.markiert);
        Oeffnen();
        FrmUmfaerben& w = frmUmfaerben;
        // Without a marked point there is no source colour to offer: the option is disabled, its
        // swatch hidden, and the option for all colours chosen.
        EXPECT_EQ(w.OptAlleFarben(1).Enabled(), fall.nurFarbeWaehlbar);
        EXPECT_EQ(w.OptAlleFarben(1).Value(), fall.nurFarbeWaehlbar);
        EXPECT_EQ(w.OptAlleFarben(0).Value(), !fall.nurFarbeWaehlbar);
        EXPECT_EQ(w.picQuellFarbe.Visible(), fall.nurFarbeWaehlbar);
        EXPECT_TRUE(w.optAlleFrames(0).Value()) << "the shown frame is the default";
        if (fall.alleFrames) {
            ASSERT_TRUE(rt::input::Click(w.optAlleFrames(1)));
        }
        ASSERT_TRUE(rt::input::Click(w.cmdAnwenden));
        EXPECT_FALSE(w.IsLoaded()) << "Apply closes the window";
        EXPECT_EQ(Farben(Figures(1), 0), fall.frame0);
        EXPECT_EQ(Farben(Figures(1), 1), fall.frame1);
        for (long f = 0; f <= 1; ++f)
            for (long i = 0; i <= Figures(1).Frames(f).Punkte.UBound(); ++i) {
                const LaserPoint& p = Figures(1).Frames(f).Punkte(i);
                // Position and Status are recomputed from the index as FigurSetzen built them;
                // only the colour may differ.
                EXPECT_EQ(p.X, i * 3000);
                EXPECT_EQ(p.Y, -1000 * i);
                EXPECT_EQ(p.Status, i);
            }
    }
}

TEST_F(RecolourTest, SwatchesShowTheLastLitMarkedColourAndTheTarget) {
    Markieren({3, 4, 0});  // colours 5, 9, then 0: the picture keeps 9, the number is 0
    Oeffnen();
    FrmUmfaerben& w = frmUmfaerben;
    EXPECT_EQ(w.AlteFarbe, 0);
    // Both shades fit the number's hex digits times 17: 9 gives blue 9 * 17 = 153, and 18 = 1 * 16
    // + 2 gives green 17 and blue 34.
    EXPECT_EQ(w.picQuellFarbe.BackColor(), rt::RGB(0, 0, 9 * 17));
    EXPECT_EQ(w.picZielFarbe.BackColor(), rt::RGB(0, 17, 2 * 17)) << "colour 18";
    EXPECT_EQ(w.Caption(), MessageTable(Sprache, 753));
    EXPECT_EQ(w.Label2.Caption(), MessageTable(Sprache, 761));
    ASSERT_TRUE(rt::input::Click(w.cmdAbbrechen));
    EXPECT_FALSE(w.IsLoaded());
    EXPECT_EQ(Farben(Figures(1), 0), farben) << "Cancel changes nothing";
}

TEST_F(RecolourTest, ApplyTakesOneUndoStepAndDoesNotRedraw) {
    // The snapshot expected below depends on this option being on.
    formOptionen.checkWriteUndos.SetValue(rt::vbChecked);
    frmHaupt.BildMalen(EditorSpur, false);
    const gfx::Image vorher = frmHaupt.picFigur.ScreenImage();
    // Read from the figure before the change; this local hides the fixture's member of the same
    // name.
    const std::vector<int32_t> farben = Farben(Figures(1), 0);
    ASSERT_TRUE(Schnappschuesse().empty());
    // Out of sight, so that no activation of the main window (which redraws its canvas) follows
    // when the recolour window closes: what is looked at is the apply itself.
    frmHaupt.Hide();
    Oeffnen();
    ASSERT_TRUE(rt::input::Click(frmUmfaerben.cmdAnwenden));
    EXPECT_EQ(Farben(Figures(1), 0), (std::vector<int32_t>{0, 18, 18, 18, 18, 0}));
    EXPECT_EQ(Schnappschuesse(), std::vector<std::string>{"UndoFigur1.000"});
    EXPECT_TRUE(frmHaupt.picFigur.ScreenImage() == vorher) << "the new colours wait for the next redraw";
    frmHaupt.cmdUndo_Click();
    EXPECT_EQ(Farben(Figures(1), 0), farben) << "one Undo gives the colours back";
}

TEST_F(RecolourTest, EveryColourToolWindowHoldsItsControls) {
    for (rt::Form* w : std::initializer_list<rt::Form*>{&frmUmfaerben, &frmFarbenDurchschieben, &frmHSVRotation}) {
        SCOPED_TRACE(w->Name());
        w->Show();
        for (rt::Component* k : w->Components()) {
            // For a component that is not a control the cast gives null, and it has no bounds to
            // check.
            auto* c = dynamic_cast<rt::Control*>(k);
            if (!c) continue;
            SCOPED_TRACE(c->Name());
            const rt::Control* rahmen = c->Container();
            // Left and Top count from the container: a control in a frame is measured against that
            // frame, one placed directly on the form against the form's inner area.
            const double breite = rahmen ? rahmen->Width() : w->ScaleWidth();
            const double hoehe = rahmen ? rahmen->Height() : w->ScaleHeight();
            EXPECT_LE(c->Left() + c->Width(), breite);
            EXPECT_LE(c->Top() + c->Height(), hoehe);
        }
        w->Unload();
    }
}

} // namespace
