// The live window's laser buttons: "Laser An" switches output on and stays active with the
// play loop running inside it until "Laser Aus" switches it off.
#include "editor/playback/tests/PlayLoopTestSupport.h"

#include <gtest/gtest.h>

namespace {

using dac::Family;
using playbacktest::kAn;
using playbacktest::kAus;

class LiveLaserButtons : public playbacktest::PlayLoopTest {};

TEST_F(LiveLaserButtons, LaserAnRunsTheLoopNestedUntilLaserAus) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    dac::sim::ClearCalls();
    Tracks(0).Figur = 1;
    frmLive.Show();
    bool an = false, besetzt = false, ausSichtbar = false;
    harness.At(300, [&] {
        an = Beschriftet(kAn) && LaserAn;
        besetzt = frmLive.cmdPlayBesetzt;
        ausSichtbar = frmLive.cmdStop.Visible() && frmHaupt.cmdStop.Visible();
        // A second "Laser An" while the first still runs does nothing.
        frmLive.cmdPlay_Click();
        rt::input::Click(frmLive.cmdStop);
    });
    rt::input::Click(frmLive.cmdPlay);
    EXPECT_TRUE(an) << "output ran inside the click";
    EXPECT_TRUE(besetzt);
    EXPECT_TRUE(ausSichtbar) << "Laser Aus lay over Laser An";
    EXPECT_GT(dac::sim::State(Family::Tivra, 0).framesWritten, 0);
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_FALSE(LaserAn);
    EXPECT_FALSE(frmLive.cmdPlayBesetzt);
    EXPECT_FALSE(frmLive.cmdStopBesetzt);
    EXPECT_FALSE(frmLive.cmdStop.Visible());
    EXPECT_FALSE(frmHaupt.cmdStop.Visible());
    EXPECT_EQ(frmLive.cmdPlay.Value(), rt::vbUnchecked);
    EXPECT_EQ(frmLive.ActiveControl(), &frmLive.PicTaste(32));
}

} // namespace
