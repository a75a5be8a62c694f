// The info tool with "switch laser automatically" ticked: a press arms the laser start and
// the DMX play state, plays the event under the pointer on its track with the preview, and the
// release switches output off again. Runs the real output switching on a simulated DAC.
#include "editor/dmx/frmDMX.h"
#include "editor/dmx/tests/DmxTestState.h"
#include "editor/media/MediaData.h"
#include "editor/playback/tests/PlayLoopTestSupport.h"
#include "editor/sequencer/Lanes.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/shows/ShowGlobals.h"

#include "platform/dac/Tivra.h"

#include <gtest/gtest.h>

namespace {

using dac::Family;
using playbacktest::kAn;
using playbacktest::kAus;
namespace in = rt::input;

constexpr const char* kDmxAus = "DMX aus (Test)";
constexpr const char* kDmxAn = "DMX an (Test)";

class InfoToolOutput : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        MessageTable.Set(Sprache, 443, kDmxAus);
        MessageTable.Set(Sprache, 444, kDmxAn);
        dmxtest::DmxGrundzustand();  // reads the device table again: before the device scan
        Geraet(Family::Tivra, DeviceKind::Tivra, {0, 1});
        dac::sim::ClearCalls();
        DmxMacro& m = DmxMakros(AktuellesMakro);
        m.Schritte.ReDim(0, 3);
        m.Einstellungen(1) = 500;
        frmDMX.cmdPlay.SetCaption(kDmxAus);

        SpurenProAusgabe = 57;
        ShowLaenge = 20000;
        SoundName = "show.mp3";
        WavePeaks.ReDim(0, 1);
        playbacktest::MedienDauer(60);
        ResetTimelineData();
        frmSequenzer.Load();
        frmSequenzer.Show();
        frmSequenzer.mnuAnsichtReset_Click();
        frmSequenzer.opt_Info.SetValue(true);
        frmSequenzer.mnuLaserAutomatik.SetChecked(true);
        AngezeigteAusgabe = 1;  // output B: display index 1 is lane 58, track 3's figure lane
        // A press of key slot 40, which plays figure 1.
        KeyFigur(40) = 1;
        EintragsArt.ReDim(0, 1);
        EintragsArt(1) = 0;  // a figure
        Sequence.ReDim(0, 1);
        Sequence(1).StartZeit = 5000;
        Sequence(1).Spur = 58;
        Sequence(1).Art = 143;
        Sequence(1).Taste = 40;
        Sequence(1).Wert = 1;
        frmSequenzer.Sequenz_EventOffTime_Ermitteln();
        ResetLiveTrackEvents();
    }
    void TearDown() override {
        Stoppen();
        frmDMX.tmrStepTimer.SetEnabled(false);
        ResetTimelineData();
        frmSequenzer.ScaleXmin.reset();
        frmSequenzer.ScaleXmax.reset();
        frmSequenzer.ScaleYmin.reset();
        frmSequenzer.ScaleYmax.reset();
        frmSequenzer.SpurHoehe = 0;
        frmSequenzer.PicSpurMouseIstDown = false;
        frmSequenzer.PicSpur_MausWait = 0;
        frmSequenzer.MausZaehler = 0;
        frmSequenzer.InfoLaserstartGestellt = false;
        AngezeigteAusgabe = 0;
        SpurenProAusgabe = 1;
        Sequence.ReDim(0, 0);
        PlayLoopTest::TearDown();
    }
    float Zeile0() const { return static_cast<float>(0.5 * frmSequenzer.SpurHoehe); }
    // Pixels of the preview's screen layer that differ from its back colour.
    static int VorschauPixel() {
        const gfx::Image& bild = frmSequenzer.PicPreview.ScreenImage();
        const gfx::Pixel hinten = gfx::ToPixel(frmSequenzer.PicPreview.BackColor());
        int n = 0;
        for (int y = 0; y < bild.Height(); ++y)
            for (int x = 0; x < bild.Width(); ++x) n += !(bild.At(x, y) == hinten);
        return n;
    }
};

TEST_F(InfoToolOutput, APressSwitchesOutputOnAndPlaysTheFigureTheReleaseSwitchesItOff) {
    ASSERT_TRUE(in::MouseDown(frmSequenzer.picSpur, rt::vbLeftButton, 0, 5000, Zeile0()));
    EXPECT_EQ(frmDMX.cmdPlay.Caption(), kDmxAn);
    EXPECT_TRUE(frmDMX.tmrStepTimer.Enabled()) << "the DMX macro's step timer runs";
    EXPECT_EQ(frmDMX.tmrStepTimer.Interval(), 500);
    frmDMX.tmrStepTimer.SetEnabled(false);  // the macro here has no channel data to step through
    EXPECT_TRUE(frmHaupt.tmrLaserausgabeStart.Enabled());
    EXPECT_TRUE(Beschriftet(kAus)) << "output starts only when the timer fires";
    EXPECT_EQ(Tracks(3).Figur, 1) << "the figure is on track 3 at once";
    EXPECT_GT(VorschauPixel(), 0) << "the preview shows the figure";
    EXPECT_NE(frmSequenzer.txtInfo.Text().find("Figur 1"), std::string::npos) << frmSequenzer.txtInfo.Text();
    EXPECT_FALSE(VorschauAktiv);

    bool ausBei40 = false, anBei400 = false;
    harness.At(40, [&] { ausBei40 = Beschriftet(kAus); });
    harness.At(400, [&] {
        anBei400 = Laeuft() && Tracks(3).Figur == 1;
        in::MouseUp(frmSequenzer.picSpur, rt::vbLeftButton, 0, 5000, Zeile0());
    });
    harness.RunFor(1000);
    EXPECT_TRUE(ausBei40);
    EXPECT_TRUE(anBei400) << "the laser start fired 50 ms after the press";
    EXPECT_GT(dac::sim::State(Family::Tivra, 0).framesWritten, 0) << "frames reached the device";
    EXPECT_TRUE(Beschriftet(kAus)) << "the release switched output off";
    EXPECT_EQ(frmDMX.cmdPlay.Caption(), kDmxAus);
    EXPECT_FALSE(LaserAnAusLaeuft);
}

TEST_F(InfoToolOutput, AReleaseBeforeTheLaserStartLeavesOutputOff) {
    ASSERT_TRUE(in::MouseDown(frmSequenzer.picSpur, rt::vbLeftButton, 0, 5000, Zeile0()));
    frmDMX.tmrStepTimer.SetEnabled(false);
    harness.At(20, [&] { in::MouseUp(frmSequenzer.picSpur, rt::vbLeftButton, 0, 5000, Zeile0()); });
    harness.RunFor(500);
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_FALSE(frmHaupt.tmrLaserausgabeStart.Enabled());
    EXPECT_EQ(dac::sim::State(Family::Tivra, 0).framesWritten, 0);
}

TEST_F(InfoToolOutput, APressWhileOutputRunsStartsNothingButTheReleaseStopsIt) {
    frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
    bool an = false;
    harness.At(300, [&] {
        an = Laeuft();
        in::MouseDown(frmSequenzer.picSpur, rt::vbLeftButton, 0, 5000, Zeile0());
        an = an && !frmHaupt.tmrLaserausgabeStart.Enabled() && frmDMX.cmdPlay.Caption() == kDmxAus;
        in::MouseUp(frmSequenzer.picSpur, rt::vbLeftButton, 0, 5000, Zeile0());
    });
    harness.RunFor(1000);
    EXPECT_TRUE(an) << "running output: the press arms nothing";
    EXPECT_TRUE(Beschriftet(kAus)) << "the release stops output that ran before the press";
}

} // namespace
