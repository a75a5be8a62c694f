// The laser buttons as a user sees them: all four carry the play caption, so while output
// runs the stop button lies over Play and is the one button seen at that place, in the main
// window as in the live window; a click on what is seen there stops output.
#include "editor/playback/tests/PlayLoopTestSupport.h"

#include <gtest/gtest.h>

namespace {

using playbacktest::kAn;
using playbacktest::kAus;

class LaserButtons : public playbacktest::PlayLoopTest {
protected:
    // The buttons of the pair a user can see: shown, and not lying under a later one of the
    // pair (a control declared later stacks above an earlier one).
    static std::vector<rt::CheckBox*> Gesehen(rt::CheckBox& play, rt::CheckBox& stop) {
        const auto deckt = [](const rt::Control& oben, const rt::Control& unten) {
            return oben.Left() <= unten.Left() && oben.Top() <= unten.Top() &&
                   oben.Left() + oben.Width() >= unten.Left() + unten.Width() &&
                   oben.Top() + oben.Height() >= unten.Top() + unten.Height();
        };
        std::vector<rt::CheckBox*> gesehen;
        if (play.Visible() && !(stop.Visible() && deckt(stop, play))) gesehen.push_back(&play);
        if (stop.Visible()) gesehen.push_back(&stop);
        return gesehen;
    }
};

TEST_F(LaserButtons, WhileOutputRunsOneButtonReadsTheRunningCaptionAndAClickOnItStops) {
    struct Fenster {
        rt::Form& form;
        rt::CheckBox& play;
        rt::CheckBox& stop;
    };
    const Fenster fenster[] = {{frmHaupt, frmHaupt.cmdPlay, frmHaupt.cmdStop}, {frmLive, frmLive.cmdPlay, frmLive.cmdStop}};
    Geraet(dac::Family::Tivra, DeviceKind::Tivra, {0});
    for (const Fenster& f : fenster) {
        SCOPED_TRACE(f.form.Name());
        f.form.Show();
        ResetLiveTrackEvents();
        Tracks(0).Figur = 1;
        std::vector<std::string> laufend;
        bool an = false, nachgeholfen = false;
        harness.At(300, [&] {
            an = Beschriftet(kAn);
            const auto gesehen = Gesehen(f.play, f.stop);
            for (rt::CheckBox* b : gesehen) laufend.push_back(b->Caption());
            // What the user clicks is what is seen there.
            if (gesehen.size() == 1) rt::input::Click(*gesehen.front());
        });
        // A stop the test makes when the click above did not stop.
        harness.At(900, [&] {
            if (!Beschriftet(kAn)) return;
            nachgeholfen = true;
            rt::input::Click(frmHaupt.cmdStop);
        });
        // The play loop runs inside the Play click until output is off.
        rt::input::Click(frmHaupt.cmdPlay);
        harness.RunFor(1000);
        ASSERT_TRUE(an);
        EXPECT_EQ(laufend, std::vector<std::string>{kAn});
        EXPECT_FALSE(nachgeholfen) << "the button seen stopped output";
        // Stopped: Play alone again, reading the stopped caption.
        const auto danach = Gesehen(f.play, f.stop);
        ASSERT_EQ(danach.size(), 1u);
        EXPECT_EQ(danach.front(), &f.play);
        EXPECT_EQ(f.play.Caption(), kAus);
    }
}

// The start-up dimensions the tracks from -1: Play loads the effects of tracks 0 to 47 only,
// without an error box for the row the per-track arrays do not hold.
TEST_F(LaserButtons, PlayWithTheTracksAsTheStartUpDimensionsThemShowsNoError) {
    SpurAnzahl = 912;
    Modul_Global::SpurenDimensionieren();
    ASSERT_EQ(Tracks.LBound(), -1);
    Geraet(dac::Family::Tivra, DeviceKind::Tivra, {0});
    Tracks(0).Figur = 1;
    bool an = false;
    harness.At(300, [&] {
        an = Beschriftet(kAn);
        rt::input::Click(frmHaupt.cmdStop);
    });
    rt::input::Click(frmHaupt.cmdPlay);
    harness.RunFor(500);
    EXPECT_TRUE(an);
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_TRUE(rt::Dialogs::Shown().empty()) << rt::Dialogs::Shown().front().text;
}

} // namespace
