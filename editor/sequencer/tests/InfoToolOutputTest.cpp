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


// The laser start can fall due while a press is still being handled (its own pauses take
// time). The press's release may never reach the lanes (the simulation window opening over
// them takes it), so output runs on. The next press on another event must still play that event
// and show it in the preview, a move with the button held audition what it passes, and the
// release switch output off.
TEST_F(InfoToolOutput, APressWhileOutputRunsFromALostReleasePlaysAndShowsItsEvent) {
    Figur(2, 1);
    frmHaupt.lstFiguren.AddItem("Figur 2");
    EintragsArt.ReDimPreserve(0, 2);
    EintragsArt(2) = 0;
    KeyFigur(41) = 2;
    Sequence.ReDimPreserve(0, 2);
    Sequence(2) = Sequence(1);
    Sequence(2).StartZeit = 9000;
    Sequence(2).Taste = 41;
    frmSequenzer.Sequenz_EventOffTime_Ermitteln();
    // Each of the press's own pauses lets more than the laser start's 50 ms pass (the press
    // takes about 0.5 s of the clock); what follows is scheduled from before it.
    for (std::uint64_t n = 1; n <= 8; ++n) harness.AtDoEvents(n, [this] { harness.Clock().AdvanceMs(60); });
    bool lief = false, zweiterDruck = false, zweiteBewegung = false;
    std::string textNachDruck;
    int pixelNachDruck = 0;
    harness.At(800, [&] {
        lief = Laeuft() && frmSequenzer.PicSpurMouseIstDown;
        in::MouseDown(frmSequenzer.picSpur, rt::vbLeftButton, 0, 9000, Zeile0());
        textNachDruck = frmSequenzer.txtInfo.Text();
        pixelNachDruck = VorschauPixel();
        zweiterDruck = Tracks(3).Figur == 2;
    });
    harness.At(900, [&] {
        in::MouseMove(frmSequenzer.picSpur, 0, 5000, Zeile0());
        zweiteBewegung = Tracks(3).Figur == 1 && frmSequenzer.txtInfo.Text().find("Figur 1") != std::string::npos;
    });
    harness.At(1000, [&] { in::MouseUp(frmSequenzer.picSpur, rt::vbLeftButton, 0, 5000, Zeile0()); });
    ASSERT_TRUE(in::MouseDown(frmSequenzer.picSpur, rt::vbLeftButton, 0, 5000, Zeile0()));
    frmDMX.tmrStepTimer.SetEnabled(false);
    harness.RunFor(1500);
    EXPECT_TRUE(lief) << "output ran, the first release lost";
    EXPECT_TRUE(zweiterDruck) << "the second press played its event on track 3";
    EXPECT_NE(textNachDruck.find("Figur 2"), std::string::npos) << textNachDruck;
    EXPECT_GT(pixelNachDruck, 0) << "the preview shows the second figure";
    EXPECT_TRUE(zweiteBewegung) << "a move with the button held plays what it passes";
    EXPECT_TRUE(Beschriftet(kAus)) << "the second release switched output off";
    EXPECT_EQ(frmSequenzer.PicSpur_MausWait, 0);
}

} // namespace
