// The beat automation on the virtual clock with a scripted spectrum and a fixed random draw:
// tempo intervals, the beat routine, taps, the spectrum triggers and the link, and .aut files.
#include "MediaTestSupport.h"

#include "editor/core/ShowData.h"
#include "editor/media/frmAutomatik.h"
#include "editor/media/modVbVis10.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/OutputClock.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Input.h"
#include "platform/media/ScriptedSpectrum.h"
#include "platform/win/AtomicFile.h"

#include <filesystem>

#include <algorithm>
#include <set>

namespace {

constexpr int kWeiss = FrmAutomatik::kLampeWeiss, kRot = FrmAutomatik::kLampeRot, kGruen = FrmAutomatik::kLampeGruen;

class BeatAutomation : public mediatest::MediaTest {
protected:
    void SetUp() override {
        mediatest::MediaTest::SetUp();
        ResetShowData();
        ResetEffectState();
        TurboModus = false;
        auto quelle = std::make_unique<media::ScriptedSpectrum>();
        spektrum = quelle.get();
        modVbVis10::QuelleSetzen(std::move(quelle));
        frmAutomatik.MindestlautstaerkeErreicht = false;
        Liste(5);
        Zufall(0.99);  // n - 2: figure 3 of five entries
        frmAutomatik.Show();  // its load runs the reset; input needs it visible
    }
    void TearDown() override {
        frmAutomatik.ZufallSaeen(97);
        modVbVis10::QuelleSetzen(nullptr);
        TurboModus = false;
        mediatest::MediaTest::TearDown();
    }
    // A figure list of n entries whose figures 1 .. n - 1 have three frames each.
    static void Liste(int n) {
        frmHaupt.lstFiguren.Clear();
        for (int k = 0; k < n; ++k) frmHaupt.lstFiguren.AddItem("Figur " + std::to_string(k));
        if (Figures.UBound() < n) Figures.ReDimPreserve(Figures.LBound(), n);
        for (int k = 1; k < n; ++k) {
            Figure f = LeereFigur();
            f.Frames.ReDim(0, 2);
            for (int j = 0; j <= 2; ++j) f.Frames(j).Punkte.ReDim(0, 0);
            Figures(k) = std::move(f);
        }
    }
    static void Zufall(double r) {
        frmAutomatik.Rnd = [r] { return r; };
    }
    // Sets the clock to `ms` on the stopwatch's scale (the per-read step comes on top of it).
    void UhrAuf(double ms) { harness.Clock().Advance(static_cast<int64_t>(ms * 1e6) - harness.Clock().Peek()); }
    // A tap read at exactly the clock's time: no per-read step while it reads the stopwatch
    // (else the steps leave 500.00001 ms, which Int floors to 119); the first pass of events
    // (a wait inside the tap) brings the step back so waits end.
    void Tippen(int i) {
        harness.Clock().SetStep(0);
        harness.AtDoEvents(1, [this] { harness.Clock().SetStep(10'000); });
        rt::input::Click(frmAutomatik.cmdBPM_Detektor(i));
        harness.Clock().SetStep(10'000);
    }
    // Every channel's start button caption.
    static void Beschriftung(int i, const std::string& c) { frmAutomatik.cmdRandom(i).SetCaption(c); }

    media::ScriptedSpectrum* spektrum = nullptr;
};

// ---- intervals and the beat routine -----------------------------------------------------------

TEST_F(BeatAutomation, TempoGivesTheIntervalRoundedHalfToEven) {
    const std::pair<int, int> tabelle[] = {{64, 938}, {192, 312}, {320, 188}, {500, 120}, {1, 60000}, {140, 429}};
    for (auto [bpm, ms] : tabelle) {
        SCOPED_TRACE(bpm);
        EXPECT_EQ(FrmAutomatik::BeatIntervall(bpm), ms);
        frmAutomatik.scrBPM(1).SetValue(bpm);  // the slider handler: text and interval
        EXPECT_EQ(frmAutomatik.txtBPM(1).Text(), std::to_string(bpm));
        EXPECT_EQ(frmAutomatik.tmrRandom(1).Interval(), ms);
        EXPECT_FALSE(frmAutomatik.tmrRandom(1).Enabled());  // moving the slider starts nothing
    }
}

TEST_F(BeatAutomation, TheFigureDrawNeverPicksTheLastEntryAndMayBlank) {
    struct Fall {
        int n;
        double r;
        int f;
    } faelle[] = {{0, 0, -1}, {0, 0.999, -1}, {1, 0, -1}, {1, 0.999, -1}, {2, 0, -1}, {2, 0.49, -1},
                  {2, 0.5, 0},  {2, 0.999, 0},  {10, 0, -1}, {10, 0.15, 0}, {10, 0.9999, 8}};
    for (const Fall& c : faelle) EXPECT_EQ(FrmAutomatik::ZufallsFigur(c.n, c.r), c.f) << c.n << " " << c.r;

    // The seeded source through the beat routine: with two entries only -1 and 0 ever come.
    Liste(2);
    frmAutomatik.ZufallSaeen(7);
    std::set<int> gesehen;
    for (int k = 0; k < 60; ++k) {
        frmAutomatik.tmrRandom_Timer(0);
        gesehen.insert(Tracks(0).Figur);
    }
    EXPECT_EQ(gesehen, (std::set<int>{-1, 0}));
    Liste(1);
    for (int k = 0; k < 10; ++k) {
        frmAutomatik.tmrRandom_Timer(0);
        EXPECT_EQ(Tracks(0).Figur, -1);
    }
}

TEST_F(BeatAutomation, AStartedChannelBeatsAfterOneIntervalAndStopBlanksAtOnce) {
    Tracks(0).Figur = 1;
    AusgabeStartZeit = 100;
    rt::input::Click(frmAutomatik.cmdRandom(0));
    EXPECT_EQ(frmAutomatik.cmdRandom(0).Caption(), "Stop");
    EXPECT_EQ(frmAutomatik.tmrRandom(0).Interval(), 429);
    EXPECT_TRUE(frmAutomatik.tmrRandom(0).Enabled());
    harness.RunFor(420);
    EXPECT_EQ(Tracks(0).Figur, 1);  // not at the click
    harness.RunFor(15);
    EXPECT_EQ(Tracks(0).Figur, 3);
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 2);  // the figure's last frame
    EXPECT_TRUE(frmAutomatik.tmrRandom(0).Enabled());  // on again after the beat

    // Moving the slider of a running channel changes its interval without stopping it.
    frmAutomatik.scrBPM(0).SetValue(64);
    EXPECT_EQ(frmAutomatik.tmrRandom(0).Interval(), 938);
    EXPECT_TRUE(frmAutomatik.tmrRandom(0).Enabled());

    rt::input::Click(frmAutomatik.cmdRandom(0));
    EXPECT_EQ(frmAutomatik.cmdRandom(0).Caption(), "Start");
    EXPECT_EQ(Tracks(0).Figur, -1);
    EXPECT_FALSE(frmAutomatik.tmrRandom(0).Enabled());
    harness.RunFor(2000);
    EXPECT_EQ(Tracks(0).Figur, -1);
}

TEST_F(BeatAutomation, TurboChangesTheTrackWithoutRedrawingTheCanvas) {
    for (bool turbo : {true, false}) {
        SCOPED_TRACE(turbo);
        TurboModus = turbo;
        Tracks(1).Figur = 0;
        frmHaupt.picFigur.PSet(-30000, 30000, 0x123456);  // a mark on the screen layer
        // The start time is the stopwatch's last reading, taken without a new one.
        Stoppuhr.Halt();
        const double zuletzt = Stoppuhr.RunTime();
        AusgabeStartZeit = 250;
        frmAutomatik.tmrRandom_Timer(1);
        EXPECT_EQ(Tracks(1).Figur, 3);
        EXPECT_DOUBLE_EQ(Tracks(1).StartZeit, zuletzt - 250);
        EXPECT_EQ(frmHaupt.picFigur.Point(-30000, 30000) == 0x123456, turbo);
    }
}

TEST_F(BeatAutomation, TheResetSetsEveryChannelBackButKeepsCaptionsAndTracks) {
    Beschriftung(4, "Stop");
    frmAutomatik.tmrRandom(4).SetEnabled(true);
    frmAutomatik.scrBPM(4).SetValue(90);
    frmAutomatik.txtBPM(4).SetBackColor(kRot);
    frmAutomatik.GemesseneBPM[4] = 95;
    frmAutomatik.VorigeKlickZeit[4] = 1234;
    frmAutomatik.SpektrumMittelwert[4] = 17;
    frmAutomatik.MindestlautstaerkeErreicht = true;
    Tracks(4).Figur = 2;
    rt::input::Click(frmAutomatik.cmdZurücksetzen);
    EXPECT_EQ(frmAutomatik.cmdRandom(4).Caption(), "Stop");  // armed, timer off
    EXPECT_FALSE(frmAutomatik.tmrRandom(4).Enabled());
    EXPECT_EQ(frmAutomatik.scrBPM(4).Value(), 140);
    EXPECT_EQ(frmAutomatik.txtBPM(4).Text(), "140");
    EXPECT_EQ(frmAutomatik.tmrRandom(4).Interval(), 429);
    EXPECT_EQ(frmAutomatik.txtBPM(4).BackColor(), kWeiss);
    EXPECT_EQ(frmAutomatik.GemesseneBPM[4], 0);
    EXPECT_EQ(frmAutomatik.VorigeKlickZeit[4], 0);
    EXPECT_EQ(frmAutomatik.SpektrumMittelwert[4], 10500);
    EXPECT_TRUE(frmAutomatik.MindestlautstaerkeErreicht);
    EXPECT_EQ(Tracks(4).Figur, 2);
    EXPECT_FALSE(frmAutomatik.ZuruecksetzenLaeuft);
}

// ---- taps ---------------------------------------------------------------------------------------

TEST_F(BeatAutomation, TapsSeedThenSetTheTempoAndDampTheNextOnes) {
    vb::SetDecimalSeparator(',');
    UhrAuf(1000);
    Tippen(0);
    UhrAuf(1500);
    Tippen(0);
    EXPECT_EQ(frmAutomatik.GemesseneBPM[0], 120);  // seeded
    EXPECT_EQ(frmAutomatik.scrBPM(0).Value(), 140);
    EXPECT_EQ(frmAutomatik.cmdBPM_Detektor(0).Caption(), "KLICK BEAT");
    UhrAuf(2000);
    Tippen(0);
    EXPECT_EQ(frmAutomatik.scrBPM(0).Value(), 120);
    EXPECT_EQ(frmAutomatik.tmrRandom(0).Interval(), 500);
    EXPECT_EQ(frmAutomatik.txtBPM(0).BackColor(), kRot);
    EXPECT_FALSE(frmAutomatik.tmrRandom(0).Enabled());  // idle: the timer is not switched on

    // b = 150: (3 × 120 + 150) / 4 with damping 15; an armed channel starts beating.
    Beschriftung(0, "Stop");
    UhrAuf(2400);
    Tippen(0);
    EXPECT_DOUBLE_EQ(frmAutomatik.GemesseneBPM[0], 127.5);
    EXPECT_EQ(frmAutomatik.scrBPM(0).Value(), 128);
    EXPECT_EQ(frmAutomatik.txtBPM(0).Text(), "128");
    EXPECT_EQ(frmAutomatik.tmrRandom(0).Interval(), 469);
    EXPECT_TRUE(frmAutomatik.tmrRandom(0).Enabled());
    EXPECT_EQ(frmAutomatik.Caption(), "0 Real BPM = 127,5");

    // Twice the tempo replaces the estimate (b / estimate = 2).
    frmAutomatik.GemesseneBPM[0] = 120;
    UhrAuf(2650);
    Tippen(0);
    EXPECT_EQ(frmAutomatik.GemesseneBPM[0], 240);
    EXPECT_EQ(frmAutomatik.scrBPM(0).Value(), 240);
    // An estimate of 500 or more is stored but moves nothing.
    UhrAuf(2750);
    Tippen(0);
    EXPECT_EQ(frmAutomatik.GemesseneBPM[0], 600);
    EXPECT_EQ(frmAutomatik.scrBPM(0).Value(), 240);
}

TEST_F(BeatAutomation, ARightClickResetsOnlyItsOwnChannel) {
    for (int i : {0, 1}) {
        frmAutomatik.GemesseneBPM[i] = 120;
        frmAutomatik.VorigeKlickZeit[i] = 900;
        frmAutomatik.KlickZeit[i] = 1400;
    }
    frmAutomatik.scrBPM(0).SetValue(120);
    frmAutomatik.cmdBPM_Detektor_MouseDown(0, rt::vbLeftButton, 0, 0, 0);  // left: nothing
    EXPECT_EQ(frmAutomatik.GemesseneBPM[0], 120);
    rt::input::MouseDown(frmAutomatik.cmdBPM_Detektor(0), rt::vbRightButton, 0, 10, 10);
    EXPECT_EQ(frmAutomatik.cmdBPM_Detektor(0).Caption(), "Reset");
    EXPECT_EQ(frmAutomatik.GemesseneBPM[0], 0);
    EXPECT_EQ(frmAutomatik.VorigeKlickZeit[0], 0);
    EXPECT_EQ(frmAutomatik.KlickZeit[0], 0);
    EXPECT_EQ(frmAutomatik.scrBPM(0).Value(), 120);
    EXPECT_EQ(frmAutomatik.GemesseneBPM[1], 120);
    EXPECT_EQ(frmAutomatik.VorigeKlickZeit[1], 900);
    EXPECT_EQ(frmAutomatik.cmdBPM_Detektor(1).Caption(), MessageTable(Sprache, 719));
}

// ---- spectrum ------------------------------------------------------------------------------------

TEST_F(BeatAutomation, BandLevelsAndMeans) {
    EXPECT_EQ(FrmAutomatik::BandPegel(0, 2550), 3347);
    EXPECT_EQ(FrmAutomatik::BandPegel(4, 2550), 10500);  // capped
    EXPECT_EQ(FrmAutomatik::BandPegel(5, 2550), 10500);
    EXPECT_EQ(FrmAutomatik::BandPegel(3, 0), 0);
    EXPECT_EQ(FrmAutomatik::NeuerMittelwert(10500, 3000, 15, 50), 7239);
    EXPECT_EQ(FrmAutomatik::NeuerMittelwert(4321, 3000, 10, 160), 4321);  // w + 1 = 0

    // 100 values of 255 on spectrum 1, only indices 60 to 99 set: the seventh sum, not evaluated.
    std::vector<std::uint8_t> v(100, 0);
    for (int j = 60; j < 100; ++j) v[j] = 255;
    spektrum->Set(0, v);
    spektrum->Set(1, v);
    frmAutomatik.SetSpectrum(1);
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(frmAutomatik.SpektrumMittelwert[k], 5934) << k;  // level 0
    for (int k = 6; k <= 11; ++k) EXPECT_EQ(frmAutomatik.SpektrumMittelwert[k], 10500) << k;  // spectrum 0 untouched
    // Band 0 takes indices 0 to 9.
    std::fill(v.begin(), v.end(), 0);
    for (int j = 0; j < 10; ++j) v[j] = 255;
    spektrum->Set(0, v);
    frmAutomatik.SpektrumMittelwert[6] = 10500;
    frmAutomatik.SetSpectrum(0);
    EXPECT_EQ(frmAutomatik.SpektrumMittelwert[6], (10500 * 13 / 10 + 3347) * 10 / 23);
    EXPECT_EQ(frmAutomatik.SpektrumMittelwert[7], 10500 * 13 / 23);
}

TEST_F(BeatAutomation, RightAfterEnableNoBandFires) {
    for (int i = 0; i < 12; ++i) Beschriftung(i, "Stop");
    for (int i = 0; i < 12; ++i) Tracks(i).Figur = 0;
    spektrum->Fill(100, 255);
    rt::input::Click(frmAutomatik.Start);
    EXPECT_EQ(frmAutomatik.Start.Caption(), "Disable");
    EXPECT_TRUE(frmAutomatik.tmrVB_Link.Enabled());
    EXPECT_EQ(frmAutomatik.txtBPM(3).Text(), "");
    EXPECT_EQ(frmAutomatik.txtBPM(3).BackColor(), kGruen);
    frmAutomatik.tmrVB_Link_Timer();
    for (int i = 0; i < 12; ++i) {
        EXPECT_NE(frmAutomatik.txtBPM(i).BackColor(), kRot) << i;
        EXPECT_FALSE(frmAutomatik.tmrRandom(i).Enabled()) << i;
    }
    EXPECT_EQ(spektrum->reads, 2);
}

TEST_F(BeatAutomation, ABeatFiresOnlyArmedChannelsAndQuietBandsGoDark) {
    Beschriftung(0, "Stop");  // armed; channel 1 idle
    for (int i = 0; i < 12; ++i) Tracks(i).Figur = 1;
    frmAutomatik.scrMinimum(0).SetValue(1);
    frmAutomatik.scrMinimum(1).SetValue(1);
    frmAutomatik.SpektrumMittelwert[0] = 0;
    frmAutomatik.SpektrumMittelwert[1] = 0;
    std::vector<std::uint8_t> v(100, 0);
    for (int j = 0; j < 20; ++j) v[j] = 255;  // bands 0 and 1
    spektrum->Set(0, std::vector<std::uint8_t>(100, 0));
    spektrum->Set(1, v);
    frmAutomatik.SetSpectrum(1);

    EXPECT_EQ(Tracks(0).Figur, 3);  // fired
    EXPECT_EQ(frmAutomatik.SpektrumMittelwert[0], 3347);
    EXPECT_EQ(frmAutomatik.txtBPM(0).BackColor(), kRot);
    // Its timer is on from now on, but at interval 0 (never moved since the load): peaks only.
    EXPECT_TRUE(frmAutomatik.tmrRandom(0).Enabled());
    EXPECT_EQ(frmAutomatik.tmrRandom(0).Interval(), 0);
    EXPECT_EQ(Tracks(1).Figur, 1);  // idle: mean follows the level, nothing fires
    EXPECT_EQ(frmAutomatik.SpektrumMittelwert[1], 5259);
    EXPECT_EQ(frmAutomatik.txtBPM(1).BackColor(), kWeiss);
    // Bands 2 and 3 decayed to 5934, below their minimums 7000 and 8000: dark though idle.
    EXPECT_EQ(Tracks(2).Figur, -1);
    EXPECT_EQ(Tracks(3).Figur, -1);
    EXPECT_EQ(Tracks(4).Figur, 1);  // 5934 above 3000
    EXPECT_EQ(frmAutomatik.txtBPM(4).BackColor(), kGruen);  // no beat: the lamp waits
    EXPECT_TRUE(frmAutomatik.MindestlautstaerkeErreicht);   // set again by bands after the beat

    // The live layer: an armed channel's mean in red, its level in green.
    EXPECT_EQ(frmAutomatik.picErgebniss.Point(1000, 0.5), 0x0000FF);
    EXPECT_EQ(frmAutomatik.picErgebniss.Point(3352, 0.5), 0x00FF00);
    EXPECT_NE(frmAutomatik.picErgebniss.Point(1000, 1.5), 0x0000FF);  // idle channel: no bar
}

TEST_F(BeatAutomation, AfterItsFirstSpectrumBeatAnArmedChannelBeatsAtItsLastInterval) {
    frmAutomatik.scrBPM(0).SetValue(120);  // interval 500, the channel still idle
    Beschriftung(0, "Stop");               // armed: caption "Stop", timer off
    frmAutomatik.scrMinimum(0).SetValue(1);
    frmAutomatik.SpektrumMittelwert[0] = 0;
    std::vector<std::uint8_t> v(100, 0);
    for (int j = 0; j < 10; ++j) v[j] = 255;
    spektrum->Set(0, v);
    spektrum->Set(1, v);
    frmAutomatik.SetSpectrum(1);
    EXPECT_EQ(Tracks(0).Figur, 3);
    ASSERT_TRUE(frmAutomatik.tmrRandom(0).Enabled());
    EXPECT_EQ(frmAutomatik.tmrRandom(0).Interval(), 500);
    Zufall(0);  // the next beat blanks
    harness.RunFor(480);
    EXPECT_EQ(Tracks(0).Figur, 3);
    harness.RunFor(40);
    EXPECT_EQ(Tracks(0).Figur, -1);
}

TEST_F(BeatAutomation, TheSharedFlagLetsAChannelBelowItsMinimumFire) {
    Beschriftung(1, "Stop");
    Tracks(1).Figur = 1;
    frmAutomatik.scrMinimum(0).SetValue(1000);
    frmAutomatik.SpektrumMittelwert[0] = 5000;  // band 0 quiet but above its minimum: sets the flag
    frmAutomatik.scrMinimum(1).SetValue(10500);
    frmAutomatik.SpektrumMittelwert[1] = 0;
    std::vector<std::uint8_t> v(100, 0);
    for (int j = 10; j < 20; ++j) v[j] = 255;  // band 1 only
    spektrum->Set(0, v);
    spektrum->Set(1, v);
    frmAutomatik.SetSpectrum(1);
    EXPECT_EQ(Tracks(1).Figur, 3);  // blanked, then the fired figure
    EXPECT_EQ(frmAutomatik.txtBPM(1).BackColor(), kRot);

    // Without the flag the same jump only turns the lamp red.
    frmAutomatik.MindestlautstaerkeErreicht = false;
    frmAutomatik.SpektrumMittelwert[0] = 0;
    frmAutomatik.scrMinimum(0).SetValue(10500);
    frmAutomatik.SpektrumMittelwert[1] = 0;
    Tracks(1).Figur = 1;
    frmAutomatik.SetSpectrum(1);
    EXPECT_EQ(Tracks(1).Figur, -1);
}

TEST_F(BeatAutomation, ATickWithoutValuesCountsAsSilence) {
    spektrum->SetFailing(true);
    frmAutomatik.SetSpectrum(0);
    EXPECT_EQ(frmAutomatik.SpektrumMittelwert[6], 10500 * 13 / 23);
    frmAutomatik.ZuruecksetzenLaeuft = true;  // the reset runs: nothing is evaluated
    frmAutomatik.SetSpectrum(0);
    EXPECT_EQ(frmAutomatik.SpektrumMittelwert[6], 10500 * 13 / 23);
    frmAutomatik.ZuruecksetzenLaeuft = false;
}

TEST_F(BeatAutomation, WithoutASourceEnableFailsAndDisableIdlesEveryChannel) {
    spektrum->SetInstallable(false);
    rt::Dialogs::respond(rt::vbOK, Text(607));
    rt::Dialogs::respond(rt::vbOK, Text(188));
    rt::input::Click(frmAutomatik.Start);
    EXPECT_EQ(frmAutomatik.Start.Caption(), "Enable");
    EXPECT_FALSE(frmAutomatik.Start.Enabled());
    EXPECT_FALSE(frmAutomatik.tmrVB_Link.Enabled());

    // A source again (the button works once the window loads again): on, then off.
    frmAutomatik.Start.SetEnabled(true);
    spektrum->SetInstallable(true);
    Beschriftung(2, "Stop");
    Tracks(2).Figur = 2;
    rt::input::Click(frmAutomatik.Start);
    ASSERT_EQ(frmAutomatik.Start.Caption(), "Disable");
    rt::input::Click(frmAutomatik.Start);
    EXPECT_EQ(frmAutomatik.Start.Caption(), "Enable");
    EXPECT_FALSE(frmAutomatik.tmrVB_Link.Enabled());
    EXPECT_EQ(spektrum->stops, 2);  // the failed link and the switch-off stop listening
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(frmAutomatik.cmdRandom(i).Caption(), "Start");
        EXPECT_EQ(frmAutomatik.txtBPM(i).BackColor(), kGruen);
    }
    EXPECT_EQ(Tracks(2).Figur, 2);  // kept
}

TEST_F(BeatAutomation, ThresholdMarksAppearOnlyOnceASliderMoves) {
    EXPECT_NE(frmAutomatik.picErgebniss.Point(1205, 0.5), 0xFF00FF);
    frmAutomatik.scrEmpfindlichkeit(0).SetValue(1300);
    EXPECT_EQ(frmAutomatik.picErgebniss.Point(1305, 0.5), 0xFF00FF);  // sensitivity, magenta
    EXPECT_EQ(frmAutomatik.picErgebniss.Point(1005, 0.5), 0xFFFF00);  // minimum, cyan
    EXPECT_EQ(frmAutomatik.picErgebniss.Point(9005, 6.5), 0xFFFF00);  // every channel's row
    // The live layer's clearing keeps them.
    frmAutomatik.SetSpectrum(0);
    EXPECT_EQ(frmAutomatik.picErgebniss.Point(1305, 0.5), 0xFF00FF);
    frmAutomatik.scrIntervall(0).SetValue(80);
    EXPECT_EQ(frmAutomatik.tmrVB_Link.Interval(), 80);
}

// ---- window and settings files -------------------------------------------------------------

TEST_F(BeatAutomation, TheWindowIsCaptionedFromTheTexts) {
    EXPECT_EQ(frmAutomatik.cmdRandom(11).Caption(), Text(718));
    EXPECT_EQ(frmAutomatik.fraSeite(3).Caption(), Text(717));
    EXPECT_EQ(frmAutomatik.Label5.Caption(), Text(727));
    EXPECT_EQ(frmAutomatik.cmdLaden.Caption(), Text(729));
    EXPECT_EQ(frmAutomatik.Start.Caption(), "Enable");
    EXPECT_TRUE(frmAutomatik.cmdRandom(1).Enabled());
    EXPECT_FALSE(frmAutomatik.cmdRandom(2).Enabled());
    EXPECT_EQ(frmAutomatik.scrEmpfindlichkeit(9).Value(), 3500);
    EXPECT_EQ(frmAutomatik.scrMinimum(9).Value(), 10000);
    EXPECT_EQ(frmAutomatik.tmrVB_Link.Interval(), 150);
    for (int n : {188, 194, 607, 714, 715, 716, 720, 721, 722, 724, 725, 726, 728, 850})
        EXPECT_FALSE(Text(n).empty()) << n;
}

TEST_F(BeatAutomation, TheLoadIsLoggedAndChecksTheSourceQuietlyWhileHidden) {
    frmAutomatik.Unload();
    spektrum->SetInstallable(false);
    spektrum->installs = 0;
    rt::Load(frmAutomatik);  // hidden: no box about the missing source
    EXPECT_EQ(spektrum->installs, 1);
    EXPECT_EQ(frmAutomatik.SpektrumMittelwert[5], 10500);  // the reset ran
    const auto zeilen = DebugLogLines();
    auto hat = [&](const std::string& text) {
        return std::any_of(zeilen.begin(), zeilen.end(), [&](const std::string& z) { return z.ends_with(text); });
    };
    EXPECT_TRUE(hat(std::string(19, ' ') + "frmAutomatik " + std::string(61, '*') + "frm_Load Aufgerufen"));
    EXPECT_TRUE(hat(std::string(19, ' ') + "frmAutomatik  " + std::string(61, '-') + " frm_Load Ausgefuehrt"));
}

TEST_F(BeatAutomation, SettingsFilesRoundTripAndReadTolerantly) {
    const std::string ordner = DocumentsDir() + "/Automatik/";
    std::filesystem::create_directories(ordner);
    const std::string datei = ordner + "Party.aut";
    Beschriftung(0, "Stop");
    Beschriftung(7, "Stop");
    for (int i = 0; i < 12; ++i) {
        frmAutomatik.scrEmpfindlichkeit(i).SetValue(1000 + 100 * i);
        frmAutomatik.scrMinimum(i).SetValue(50 + i);
    }
    frmAutomatik.scrDaempfung.SetValue(33);
    frmAutomatik.scrIntervall(0).SetValue(77);
    frmAutomatik.scrBPM(0).SetValue(99);
    rt::Dialogs::respond(rt::Answer::File(datei), Text(194));
    rt::input::Click(frmAutomatik.cmdSpeichern);
    const auto zeilen = editortest::ReadLines(datei);
    ASSERT_EQ(zeilen.size(), 39u);
    EXPECT_EQ(editortest::ReadFile(datei).substr(0, 18), "Version 01\r\nStop\r\n");
    EXPECT_EQ(zeilen[2], "1000");
    EXPECT_EQ(zeilen[3], "50");
    EXPECT_EQ(zeilen[4], "Start");
    EXPECT_EQ(zeilen[37], "33");
    EXPECT_EQ(zeilen[38], "77");
    EXPECT_EQ(StartPfad(4), ordner);

    // Everything else back, then the file restores it all but the tempo.
    Beschriftung(0, "Start");
    Beschriftung(7, "Start");
    for (int i = 0; i < 12; ++i) frmAutomatik.scrMinimum(i).SetValue(5000);
    frmAutomatik.scrEmpfindlichkeit(11).SetValue(9000);
    frmAutomatik.scrDaempfung.SetValue(15);
    frmAutomatik.scrIntervall(0).SetValue(50);
    frmAutomatik.scrBPM(0).SetValue(140);
    frmAutomatik.AutomaticSettings_Laden(datei);
    EXPECT_EQ(frmAutomatik.cmdRandom(0).Caption(), "Stop");
    EXPECT_EQ(frmAutomatik.cmdRandom(7).Caption(), "Stop");
    EXPECT_EQ(frmAutomatik.cmdRandom(3).Caption(), "Start");
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(frmAutomatik.scrEmpfindlichkeit(i).Value(), 1000 + 100 * i);
        EXPECT_EQ(frmAutomatik.scrMinimum(i).Value(), 50 + i);
        EXPECT_FALSE(frmAutomatik.tmrRandom(i).Enabled());  // "Stop" arms, starts no timer
    }
    EXPECT_EQ(frmAutomatik.scrDaempfung.Value(), 33);
    EXPECT_EQ(frmAutomatik.scrIntervall(0).Value(), 77);
    EXPECT_EQ(frmAutomatik.tmrVB_Link.Interval(), 77);
    EXPECT_EQ(frmAutomatik.scrBPM(0).Value(), 140);

    // Any first line; blanks around numbers; a line out of range or no number leaves its
    // slider and the next line is still the next slider's; a short file leaves the rest.
    std::string text = "irgendwas\r\nStop\r\n  2500 \r\n12000\r\nStart\r\nkeine Zahl\r\n777\r\nStop\r\n";
    editortest::WriteFile(datei, text);
    frmAutomatik.AutomaticSettings_Laden(datei);
    EXPECT_EQ(frmAutomatik.scrEmpfindlichkeit(0).Value(), 2500);
    EXPECT_EQ(frmAutomatik.scrMinimum(0).Value(), 50);
    EXPECT_EQ(frmAutomatik.cmdRandom(1).Caption(), "Start");
    EXPECT_EQ(frmAutomatik.scrEmpfindlichkeit(1).Value(), 1100);
    EXPECT_EQ(frmAutomatik.scrMinimum(1).Value(), 777);
    EXPECT_EQ(frmAutomatik.cmdRandom(2).Caption(), "Stop");
    EXPECT_EQ(frmAutomatik.scrEmpfindlichkeit(2).Value(), 1200);
    EXPECT_EQ(frmAutomatik.scrDaempfung.Value(), 33);
    // A missing file changes nothing and says nothing.
    frmAutomatik.AutomaticSettings_Laden(ordner + "fehlt.aut");
    EXPECT_EQ(frmAutomatik.scrEmpfindlichkeit(0).Value(), 2500);
}

TEST_F(BeatAutomation, SavingRefusesUmlautsAndKeepsTheOldFileWhenTheWriteFails) {
    const std::string ordner = DocumentsDir() + "/";
    const std::string umlaut = ordner + "T\xe4nze.aut";
    const std::string datei = ordner + "Taenze.aut";
    editortest::WriteFile(datei, "alt");
    rt::Dialogs::respond(rt::Answer::File(umlaut), Text(194));
    rt::Dialogs::respond(rt::vbOK, Text(813));
    editortest::SaveDialogAnswer(datei, Text(194));
    {
        win::ScopedAtomicWriteFailure fehler(win::AtomicWriteStep::Write);
        rt::Dialogs::respond(rt::vbOK, "Taenze.aut");
        rt::input::Click(frmAutomatik.cmdSpeichern);
    }
    const auto& gezeigt = rt::Dialogs::Shown();
    ASSERT_GE(gezeigt.size(), 3u);
    EXPECT_EQ(gezeigt[2].defaultText, umlaut);  // the refused name offered again
    EXPECT_EQ(editortest::ReadFile(datei), "alt");
    EXPECT_FALSE(std::filesystem::exists(umlaut));
    // A cancelled dialog writes nothing.
    rt::Dialogs::respond(rt::Answer::Cancel(), Text(194));
    rt::input::Click(frmAutomatik.cmdSpeichern);
    EXPECT_EQ(editortest::ReadFile(datei), "alt");
}

} // namespace
