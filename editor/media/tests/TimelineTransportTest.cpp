// The timeline transport: start roads, stop with merge and clean-up, rewind, record, the
// position display and the playlist chaining. Virtual clock, DAC stand-ins, scripted media.
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/frmBlack.h"
#include "editor/media/LasershowStartModul.h"
#include "editor/media/MediaData.h"
#include "editor/media/frmBeatCounter.h"
#include "editor/media/frmVideoFenster.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/tests/PlayLoopTestSupport.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowParts.h"
#include "platform/diag/DebugLog.h"
#include "platform/diag/Pending.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "editor/core/ShowData.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/DateTime.h"
#include "editor/text/frmZeichensatz.h"
#include "editor/media/CountDown.h"
#include "editor/live/frmLive.h"
#include "editor/live/KeyHandlers.h"
#include "editor/live/LiveKeys.h"
#include "editor/library/frmTestbild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using dac::Family;
using LasershowStartModul::StartWeg;
using playbacktest::kAn;
using playbacktest::kAus;

constexpr const char* kDmxAus = "DMX aus (Test)";
constexpr const char* kDmxAn = "DMX an (Test)";

class TimelineTransport : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        for (auto [n, t] : std::initializer_list<std::pair<int, const char*>>{
                 {443, kDmxAus}, {444, kDmxAn}, {306, "Zeitleiste"}, {903, "-Events"}, {1259, "Hinweis 1"},
                 {1260, "Hinweis 2"}, {1234, "Wieder zeigen?"}})
            MessageTable.Set(Sprache, n, t);
        TransportZuruecksetzen();
        frmDMX.cmdPlay.SetCaption(kDmxAus);
        frmDMX.lstDMXMakro.Clear();
        for (const char* m : {"Aus", "LaserAn", "LaserAus", "Makro 3"}) frmDMX.lstDMXMakro.AddItem(m);
        frmDMX.lstDMXMakro.SetListIndex(3);
        media().AddMedia("show.avi", {0, 640, 480});
        media().SetDurationSeconds(180);
    }
    void TearDown() override {
        playbacktest::PlayLoopTest::Stoppen();
        TransportZuruecksetzen();
        PlayLoopTest::TearDown();
    }
    // n titles: list lines with their playlist entries behind them, as a load leaves them.
    static void Titel(int n) {
        PlaylistEntries.ReDim(-1, n - 1);
        for (long i = 0; i < n; ++i) PlaylistEntries(i).PPS.fill(10000);
        for (int i = 0; i < n; ++i) frmPlayList.lstPlayList.AddItem("Titel " + std::to_string(i));
    }
    static void TransportZuruecksetzen() {
        ResetPlaylistData();
        PlaylistTitelStart = false;
        LiveFensterMeldungVerstecken = false;
        ZeitMausStart = 0;
        LoopAnfang = 0;
        RasterAufnahme = false;
        TurboModus = false;
        TimelineAufnahmeAktiv = false;
        AufnahmeEvents.ReDim(0, 0);
        SoundName = "show.wav";
        // The show's envelope is built already (one column), so redraws read no media.
        WavePeaks.ReDim(0, 1);
        FrmSequenzer& f = frmSequenzer;
        f.AutoLoop = false;
        f.picTime_MouseIstDown = false;
        f.picTime_DruckZeit = 0;
        f.VertrauensbruchZaehler = 0;
        f.Speed = 1;
        f.SequenzStartTime = 1000;
        f.mnuLaserAutomatik.SetChecked(true);
        f.checkTimelineAufnahme.SetValue(rt::vbUnchecked);
        for (rt::Timer* t : {&f.tmrBlack, &f.tmrPlaylist, &f.tmrZeitAktualisieren}) t->SetEnabled(false);
        frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
        frmPlayList.GestarteteTitel.clear();
    }
    static media::ScriptedPlayer& media() { return playbacktest::GeskriptetesMedium(); }
    static bool Spielt() { return media().IsPlaying(); }
    static bool EnthaeltLog(const std::string& teil) {
        const auto& log = media().Log();
        return std::any_of(log.begin(), log.end(), [&](const std::string& z) { return z.find(teil) != std::string::npos; });
    }
    static SequenceEvent Ev(double start, int16_t spur = 5) {
        SequenceEvent e;
        e.StartZeit = start;
        e.Spur = spur;
        e.Art = 143;
        e.Taste = 65;
        return e;
    }
    static void Folge(std::initializer_list<double> starts) {
        Sequence.ReDim(0, static_cast<long>(starts.size()) - 1);
        long i = 0;
        for (double s : starts) Sequence(i++) = Ev(s);
    }
    static std::vector<double> Starts() {
        std::vector<double> v;
        for (long i = 0; i <= Sequence.UBound(); ++i) v.push_back(Sequence(i).StartZeit);
        return v;
    }
};

// ---- start -----------------------------------------------------------------------------------

TEST_F(TimelineTransport, PlayWithLaserAutomaticPreparesStartsMediaAndArmsTheLaserStart) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    for (long t = 0; t <= 47; ++t) {
        Tracks(t).Figur = 1;
        TrackShowparts(t).Nr = 2;
        TrackShowparts(t).Start = 99;
        ShowpartPosition(t) = 7;
    }
    Folge({0, 1000, 2000, 3000});
    PlaySchnellstart = true;
    LoopAnfang = 2500;
    LetzterSequenzIndex = 42;
    frmSequenzer.Speed = 1.25;
    media().ClearLog();
    frmSequenzer.Play_Click();

    EXPECT_TRUE(TimelineSpielt);
    EXPECT_FALSE(frmHaupt.Simulation) << "a real device on output 0: no simulation";
    for (long t : {0L, 23L, 47L}) {
        EXPECT_EQ(Tracks(t).Figur, -1);
        EXPECT_EQ(TrackShowparts(t).Nr, -1);
        EXPECT_EQ(TrackShowparts(t).Start, 0);
        EXPECT_EQ(ShowpartPosition(t), 0);
    }
    EXPECT_TRUE(EnthaeltLog("Seek 2500000000")) << "sought to LoopAnfang / 1000 s";
    EXPECT_EQ(LetzterSequenzIndex, 2) << "a start after 0 keeps the search's index: the last event before it";
    EXPECT_DOUBLE_EQ(media().Rate(), 1.25);
    EXPECT_TRUE(Spielt());
    EXPECT_TRUE(frmSequenzer.tmrZeitAktualisieren.Enabled());
    EXPECT_FALSE(frmSequenzer.tmrBlack.Enabled()) << "the Play road never arms the black screen";
    EXPECT_EQ(frmSequenzer.tmrBlack.Interval(), 100);
    EXPECT_EQ(frmDMX.cmdPlay.Caption(), kDmxAn);
    EXPECT_EQ(frmDMX.lstDMXMakro.ListIndex(), 1) << "the laser-on macro";
    EXPECT_EQ(frmHaupt.tmrLaserausgabeStart.Interval(), 50);
    EXPECT_TRUE(frmHaupt.tmrLaserausgabeStart.Enabled());
    EXPECT_TRUE(Beschriftet(kAus)) << "output switches on from the timer, not inside the click";

    bool anBei300 = false;
    harness.At(300, [&] {
        anBei300 = Beschriftet(kAn);
        frmSequenzer.Anhalten__Click();
    });
    harness.RunFor(600);
    EXPECT_TRUE(anBei300) << "the laser-start tick switched output on";
    EXPECT_TRUE(Beschriftet(kAus)) << "the stop switched it off again";
    EXPECT_FALSE(TimelineSpielt);
}

TEST_F(TimelineTransport, StartRoadsByDeviceOutputStateAutomaticAndMedia) {
    struct Fall {
        const char* name;
        bool echtesGeraet, ausgabeLaeuft, automatik;
        const char* medien;
        bool simulation, timer, dmxAn, videoSichtbar;
        int makro;
    };
    const Fall faelle[] = {
        {"no real device: simulation first", false, false, true, "show.wav", true, true, true, false, 1},
        {"output already on: no timer, entry 1 still", true, true, true, "show.wav", false, false, false, false, 1},
        {"automatic off: media only", true, false, false, "show.wav", false, false, false, false, 3},
        {"capital .WAV is audio", true, false, false, "SHOW.WAV", false, false, false, false, 3},
        {"a video name holding mp3 is audio", true, false, false, "mp3clip.avi", false, false, false, false, 3},
        {".avi full screen", true, false, false, "show.avi", false, false, false, true, 3},
    };
    const long geraet = Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TransportZuruecksetzen();
        frmHaupt.Simulation = false;
        OutputDevice(0) = static_cast<int16_t>(f.echtesGeraet ? geraet : 0);
        frmHaupt.DimensionierenA();
        const char* ausgabe = f.ausgabeLaeuft ? kAn : kAus;
        for (rt::ButtonBase* b : std::initializer_list<rt::ButtonBase*>{&frmHaupt.cmdPlay, &frmHaupt.cmdStop,
                                                                       &frmLive.cmdPlay, &frmLive.cmdStop})
            b->SetCaption(ausgabe);
        frmDMX.cmdPlay.SetCaption(kDmxAus);
        frmDMX.lstDMXMakro.SetListIndex(3);
        frmSequenzer.mnuLaserAutomatik.SetChecked(f.automatik);
        SoundName = f.medien;
        if (f.videoSichtbar) ShowMedienPlayer.DS_OpenFile("show.avi", 0, 0, 0, 0, 0);
        frmVideoFenster.SetVisible(true);
        frmSequenzer.Play_Click();
        EXPECT_TRUE(Spielt());
        EXPECT_EQ(frmHaupt.Simulation, f.simulation);
        EXPECT_EQ(frmHaupt.tmrLaserausgabeStart.Enabled(), f.timer);
        EXPECT_EQ(frmDMX.cmdPlay.Caption(), f.dmxAn ? kDmxAn : kDmxAus);
        EXPECT_EQ(frmDMX.lstDMXMakro.ListIndex(), f.makro);
        EXPECT_EQ(frmVideoFenster.Visible(), f.videoSichtbar);
        EXPECT_EQ(media().FullScreen(), f.videoSichtbar);
        // Back to stopped without the stop's own effects on the captions.
        frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
        media().SetFullScreen(false);
        ShowMedienPlayer.DS_Stop();
        if (f.videoSichtbar) ShowMedienPlayer.DS_OpenFile("show.wav", 0, 0, 0, 0, 0);
        for (rt::ButtonBase* b : std::initializer_list<rt::ButtonBase*>{&frmHaupt.cmdPlay, &frmHaupt.cmdStop,
                                                                       &frmLive.cmdPlay, &frmLive.cmdStop})
            b->SetCaption(kAus);
    }
}

TEST_F(TimelineTransport, GridTappingStartZeroAndUnknownCallers) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    frmSequenzer.checkTimelineAufnahme.SetValue(rt::vbChecked);
    RasterAufnahme = true;
    frmSequenzer.Play_Click();
    EXPECT_TRUE(Spielt()) << "the media plays while the grid is tapped";
    EXPECT_FALSE(TimelineSpielt);
    EXPECT_FALSE(TimelineAufnahmeAktiv);
    ShowMedienPlayer.DS_Stop();

    RasterAufnahme = false;
    LoopAnfang = 0;
    LetzterSequenzIndex = 17;
    frmSequenzer.Play_Click();
    EXPECT_EQ(LetzterSequenzIndex, 0) << "a start at 0 dispatches from element 1";
    EXPECT_TRUE(TimelineAufnahmeAktiv) << "the ticked hidden box arms recording";
    ShowMedienPlayer.DS_Stop();
    TimelineSpielt = false;

    for (const char* name : {"play_Click", "PlayHQ_click", "Rec_Click"}) {
        SCOPED_TRACE(name);
        frmSequenzer.tmrBlack.SetInterval(1000);
        EXPECT_EQ(LasershowStartModul::WegAusName(name), StartWeg::Andere);
        LasershowStartModul::LasershowStarten(name);
        EXPECT_EQ(frmSequenzer.tmrBlack.Interval(), 100) << "steps 1 and 2 only";
        EXPECT_FALSE(TimelineSpielt);
        EXPECT_FALSE(Spielt());
    }
}

TEST_F(TimelineTransport, PlayHQRewindsThenDelaysBlackScreenAndMedia) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    frmSequenzer.checkTimelineAufnahme.SetValue(rt::vbChecked);
    LoopAnfang = 9000;
    // Show mode's first step, on every call, is TurboModus.
    const auto dunkel = [] { return TurboModus; };
    struct Blick {
        double ms;
        bool black, dunkel, spielt;
    };
    std::vector<Blick> blicke;
    const double t0 = harness.NowMs();
    for (double ms : {450.0, 560.0, 650.0, 950.0})
        harness.At(ms, [&, ms] { blicke.push_back({ms, frmSequenzer.tmrBlack.Enabled(), dunkel(), Spielt()}); });
    frmSequenzer.PlayHQ_Click();
    const double dauer = harness.NowMs() - t0;
    ASSERT_EQ(blicke.size(), 4u);
    EXPECT_FALSE(blicke[0].black) << "not armed before half the delay";
    EXPECT_TRUE(blicke[1].black) << "armed after half the delay";
    EXPECT_TRUE(blicke[2].dunkel) << "its tick 100 ms later switches show mode on";
    EXPECT_FALSE(blicke[2].black) << "one tick only";
    EXPECT_FALSE(blicke[3].spielt);
    EXPECT_GE(dauer, 1000);
    EXPECT_LT(dauer, 1100);
    EXPECT_TRUE(Spielt());
    EXPECT_TRUE(EnthaeltLog("Seek 0")) << "rewound first";
    EXPECT_EQ(LoopAnfang, 0);
    EXPECT_FALSE(TimelineAufnahmeAktiv) << "a high-quality start never records";
    EXPECT_EQ(frmSequenzer.checkTimelineAufnahme.Value(), rt::vbUnchecked);
    EXPECT_TRUE(frmSequenzer.tmrPlaylist.Enabled()) << "the rewind armed the playlist chaining";
}

// ---- stop ------------------------------------------------------------------------------------

TEST_F(TimelineTransport, StopMergesRecordingAndCleansTheList) {
    struct Fall {
        const char* name;
        bool aufnahme;
        std::vector<double> vorher, aufgenommen, erwartet;
        bool undo;
    };
    const std::vector<double> mitNullen{0, 0, 0, 1000, 2000, -10, 3000};
    const Fall faelle[] = {
        // Sorted in; the clean-up then removes the recorded 0 that the sort put at element 2.
        {"recording with three events: merged, sorted, cleaned", true, {0, 0, 1000, 2000, 3000}, {2500, 0, 1500},
         {0, 0, 1000, 1500, 2000, 2500, 3000}, true},
        {"empty recording: no snapshot, merge or clean-up", true, mitNullen, {}, mitNullen, false},
        {"no recording: elements 2 and 5 at 0 and -10 go, 0 and 1 stay", false, mitNullen, {}, {0, 0, 1000, 2000, 3000}, false},
    };
    ShowLaenge = 180000;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Sequence.ReDim(0, static_cast<long>(f.vorher.size()) - 1);
        for (size_t i = 0; i < f.vorher.size(); ++i) Sequence(static_cast<long>(i)) = Ev(f.vorher[i]);
        AufnahmeEvents.ReDim(0, static_cast<long>(f.aufgenommen.size()));
        for (size_t i = 0; i < f.aufgenommen.size(); ++i) AufnahmeEvents(static_cast<long>(i) + 1) = Ev(f.aufgenommen[i]);
        TimelineSpielt = true;
        TimelineAufnahmeAktiv = f.aufnahme;
        frmSequenzer.checkTimelineAufnahme.SetValue(f.aufnahme ? rt::vbChecked : rt::vbUnchecked);
        const long undoVorher = UndoSequenzZaehler;
        frmSequenzer.WiedergabeAnhalten(false);
        EXPECT_EQ(Starts(), f.erwartet);
        EXPECT_EQ(UndoSequenzZaehler > undoVorher, f.undo);
        if (f.undo) {
            EXPECT_TRUE(Modul_Global::DateiExistiert(UndoSequenzDatei(UndoSequenzZaehler)));
        }
        if (f.undo) {
            EXPECT_GT(Sequence(3).EndZeit, Sequence(3).StartZeit) << "end times derived";
        }
        EXPECT_EQ(AufnahmeEvents.UBound(), 0);
        EXPECT_FALSE(TimelineSpielt);
        EXPECT_FALSE(TimelineAufnahmeAktiv);
        EXPECT_EQ(frmSequenzer.checkTimelineAufnahme.Value(), rt::vbUnchecked);
        EXPECT_EQ(frmDMX.lstDMXMakro.ListIndex(), 2) << "the laser-off macro on every stop";
        EXPECT_TRUE(frmSequenzer.Play.Enabled() && frmSequenzer.Rec.Enabled() && frmSequenzer.Prev.Enabled() &&
                    frmSequenzer.Anhalten_.Enabled());
        EXPECT_EQ(frmSequenzer.Caption(), "Zeitleiste-Events = " + std::to_string(Sequence.UBound()));
    }
}

// Every stop empties the tracks. With output off afterwards the editor shows the entry its
// figure list selects again (the canvas redrawn, its information naming that figure) instead
// of an empty canvas under a selected figure: after a figure dropped on the figure lane, a
// rewind, and a show played to the media's end (whose stop switched output off and selected
// the working figure). With output left running the tracks stay empty, as the stop leaves the
// live output; switching it off then selects the working figure, as it always does.
TEST_F(TimelineTransport, AfterAStopWithOutputOffTheCanvasShowsTheFigureTheListSelects) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    Figur(2, 3);
    frmHaupt.lstFiguren.AddItem("Figur 2");
    EintragsArt.ReDimPreserve(EintragsArt.LBound(), 2);
    KeyFigur(65) = 2;
    struct Fall {
        const char* name;
        std::function<void()> weg;
        int16_t figur;  // the figure the edited track shows afterwards
    };
    const std::vector<Fall> faelle = {
        {"a figure dropped on the figure lane while nothing plays",
         [] {
             frmSequenzer.AusgabeNeuMalen();
             frmSequenzer.lblFTaste.SetTag("2");
             frmSequenzer.picSpur_DragDrop(frmSequenzer.lblFTaste, 500, frmSequenzer.SpurHoehe / 2);
             ASSERT_EQ(Sequence(Sequence.UBound()).Spur, 1) << "dropped on track 0's figure lane";
         },
         2},
        {"the rewind while nothing plays", [] { frmSequenzer.Prev_Click(); }, 2},
        {"a show played to the media's end",
         [this] {
             ShowLaenge = 2000;
             media().SetDurationSeconds(2);
             media().SetPositionSeconds(0);
             media().FollowClock(true);
             frmSequenzer.Play_Click();
             harness.RunFor(3500);
             media().FollowClock(false);
             ASSERT_FALSE(TimelineSpielt);
         },
         0},
        {"the stop without the laser automatic while output runs",
         [this] {
             frmSequenzer.mnuLaserAutomatik.SetChecked(false);
             bool leer = false;
             harness.At(200, [&] {
                 frmSequenzer.Anhalten__Click();
                 leer = Laeuft() && Tracks(EditorSpur).Figur == -1;
                 Stoppen();
             });
             frmHaupt.LaserAnAus();
             EXPECT_TRUE(leer) << "the live output goes on with the tracks empty";
         },
         0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TransportZuruecksetzen();
        Sequence.ReDim(0, 1);
        // Chosen in the list (a click on another entry first, so that this one is a change).
        frmHaupt.lstFiguren.SetListIndex(1);
        frmHaupt.lstFiguren.SetListIndex(2);
        ASSERT_EQ(Tracks(EditorSpur).Figur, 2);
        frmHaupt.frmHauptInfo.SetCaption("");
        frmHaupt.picFigur.PSet(30000, 30000, 0x00FF00);
        f.weg();
        ASSERT_TRUE(Beschriftet(kAus));
        const int16_t liste = static_cast<int16_t>(frmHaupt.lstFiguren.ListIndex());
        EXPECT_EQ(liste, f.figur);
        EXPECT_EQ(Tracks(EditorSpur).Figur, liste) << "the edited track shows the list's entry";
        EXPECT_EQ(frmHaupt.frmHauptInfo.Caption().rfind("  " + MessageTable(Sprache, 802) + ": " + std::to_string(liste) + "\n", 0),
                  0u)
            << frmHaupt.frmHauptInfo.Caption();
        EXPECT_NE(frmHaupt.picFigur.Point(30000, 30000), 0x00FF00) << "the canvas was drawn again";
    }
}

TEST_F(TimelineTransport, PauseKeepsThePositionAndAutomaticOffLeavesOutputRunning) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    frmSequenzer.Play_Click();
    bool an = false, anNachPause = false, gesucht = false, aus = false;
    std::string dmxNachPause, dmxAmEnde;
    int makro = -1;
    harness.At(300, [&] {
        an = Beschriftet(kAn);
        playbacktest::MedienPosition(12.5);
        frmSequenzer.mnuLaserAutomatik.SetChecked(false);
        frmSequenzer.WiedergabeAnhalten(true);
        anNachPause = Beschriftet(kAn);
        dmxNachPause = frmDMX.cmdPlay.Caption();
        makro = frmDMX.lstDMXMakro.ListIndex();
        EXPECT_EQ(LoopAnfang, 12500);
        EXPECT_FALSE(Spielt());
        EXPECT_FALSE(frmSequenzer.tmrZeitAktualisieren.Enabled());
        // The next start seeks to the pause position.
        media().ClearLog();
        frmSequenzer.Play_Click();
        gesucht = EnthaeltLog("Seek 12500000000");
    });
    harness.At(500, [&] {
        frmSequenzer.mnuLaserAutomatik.SetChecked(true);
        frmSequenzer.Anhalten__Click();
        aus = Beschriftet(kAus);
        dmxAmEnde = frmDMX.cmdPlay.Caption();
    });
    harness.RunFor(800);
    EXPECT_TRUE(an);
    EXPECT_TRUE(anNachPause) << "without the automatic the output runs on in live mode";
    EXPECT_EQ(dmxNachPause, kDmxAn);
    EXPECT_EQ(makro, 2) << "the laser-off macro is selected all the same";
    EXPECT_TRUE(gesucht);
    EXPECT_TRUE(aus);
    EXPECT_EQ(dmxAmEnde, kDmxAus) << "the automatic switches DMX output off too";
}

TEST_F(TimelineTransport, LoopEndRestartsWithAutoLoopAndRecordsAgain) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    // The record button's hints are due: the restart of a recording pass asks nothing (an
    // unanswered box fails the test), they came before the take's first pass.
    frmLive.Show();
    struct Fall {
        const char* name;
        bool autoLoop, aufnahme;
    };
    for (const Fall& f : {Fall{"auto-loop, recording", true, true}, Fall{"auto-loop, no recording", true, false},
                          Fall{"no auto-loop", false, true}}) {
        SCOPED_TRACE(f.name);
        LoopAnfang = 4000;
        LoopEnde = 100000;  // far ahead: the test plays the loop end itself
        frmSequenzer.LoopAnfangEndeBekannt = true;
        frmSequenzer.checkAutoLoop.SetEnabled(true);
        frmSequenzer.checkAutoLoop.SetValue(f.autoLoop ? rt::vbChecked : rt::vbUnchecked);
        EXPECT_EQ(frmSequenzer.AutoLoop, f.autoLoop);
        frmSequenzer.checkTimelineAufnahme.SetValue(f.aufnahme ? rt::vbChecked : rt::vbUnchecked);
        frmSequenzer.Play_Click();
        EXPECT_EQ(TimelineAufnahmeAktiv, f.aufnahme);
        bool an = false, restart = true, spielt = false, nimmtAuf = false, timer = false, gesucht = false, wiederAn = false;
        // The play loop reaches the loop end: it sets Restart and calls the stop from its pass.
        harness.At(300, [&] {
            an = Beschriftet(kAn);
            media().ClearLog();
            frmSequenzer.Restart = true;
            frmSequenzer.Anhalten__Click();
            restart = frmSequenzer.Restart;
            spielt = TimelineSpielt;
            nimmtAuf = TimelineAufnahmeAktiv;
            timer = frmHaupt.tmrLaserausgabeStart.Enabled();
            gesucht = EnthaeltLog("Seek 4000000000");
        });
        harness.At(700, [&] {
            wiederAn = Beschriftet(kAn);
            frmSequenzer.LoopAnfangEndeBekannt = false;
            frmSequenzer.Anhalten__Click();
        });
        harness.RunFor(1000);
        EXPECT_TRUE(an);
        EXPECT_FALSE(restart);
        EXPECT_EQ(spielt, f.autoLoop);
        EXPECT_EQ(nimmtAuf, f.autoLoop && f.aufnahme) << "the next pass records again";
        EXPECT_EQ(timer, f.autoLoop) << "the new loop starts from the timer after the stop";
        EXPECT_EQ(gesucht, f.autoLoop) << "restarted at the loop start";
        EXPECT_EQ(wiederAn, f.autoLoop);
        ASSERT_TRUE(Beschriftet(kAus));
    }
    frmLive.Hide();
}

// ---- show mode's turbo -----------------------------------------------------------------------

// Show mode, entered by the black-screen button or by a high-quality start, with the black
// window or without it (its option off), is left in each of the ways a user has: the turbo it
// set is off afterwards and the "Turbo" box unticked, so the editor follows a click in the
// figure list, a move of the frame bar and a click on a test picture again. Switching output
// off under a standing black window leaves show mode whole: window, ticked box and turbo.
TEST_F(TimelineTransport, EveryWayOutOfShowModeEndsItsTurboAndTheEditorFollowsClicksAgain) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    // Figure 2 with three frames behind a third list entry; the mouse-cross test picture -4.
    Figur(2, 3);
    frmHaupt.lstFiguren.AddItem("Figur 2");
    FigurenUntergrenze = -4;
    Figures.ReDimPreserve(FigurenUntergrenze, Figures.UBound());
    for (int f = -4; f <= -2; ++f) Figures(f) = LeereFigur();
    for (rt::CheckBox* o : {&formOptionen.CheckFrameBufferKontrolle, &formOptionen.checkAutoMonitorStandBy,
                            &formOptionen.checkMausKeyboardAus})
        o->SetValue(rt::vbUnchecked);
    struct Weg {
        const char* name;
        bool hq;       // a high-quality start; else Play and then the black-screen button
        bool fenster;  // the option that shows the black window
    };
    struct Ausweg {
        const char* name;
        bool nurMitFenster;
        bool endetMitFenster;  // ends show mode also while the black window stands
        std::function<void()> gehen;
    };
    const Weg wege[] = {
        {"black-screen button with the black window", false, true},
        {"black-screen button without the black window", false, false},
        {"PlayHQ with the black window", true, true},
        {"PlayHQ without the black window", true, false},
    };
    const std::vector<Ausweg> auswege = {
        {"the timeline's stop button", false, true, [] { frmSequenzer.Anhalten__Click(); }},
        {"the timeline's stop button without the laser automatic", false, true,
         [] {
             frmSequenzer.mnuLaserAutomatik.SetChecked(false);
             frmSequenzer.Anhalten__Click();
         }},
        {"the main window's Stop", false, false, [] { frmHaupt.cmdStop_Click(); }},
        {"Esc", false, true, [] { Modul_Global::TasteGedrueckt(27, 0); }},
        {"Pause", false, true, [] { Modul_Global::TasteGedrueckt(19, 0); }},
        {"a right click on the black window", true, true,
         [] { rt::input::MouseDown(frmBlack, rt::vbRightButton, 0, 10, 10); }},
    };
    for (const Weg& w : wege) {
        for (const Ausweg& a : auswege) {
            if (a.nurMitFenster && !w.fenster) continue;
            SCOPED_TRACE(testing::Message() << w.name << ", left by " << a.name);
            TransportZuruecksetzen();
            frmHaupt.checkTurbo.SetValue(rt::vbUnchecked);
            formOptionen.checkAutoMonitorSchwarz.SetValue(w.fenster ? rt::vbChecked : rt::vbUnchecked);
            media().SetPositionSeconds(0);
            bool imShowModus = false, schwarz = false, schwarzDanach = true, turboDanach = true, angehaktDanach = true;
            bool listeZeigt = false, balkenZeigt = false, testbildZeigt = false;
            if (w.hq)
                frmSequenzer.PlayHQ_Click();
            else
                frmSequenzer.Play_Click();
            harness.At(300, [&] {
                if (!w.hq) frmHaupt.cmdBlack_Click();
                imShowModus = TurboModus && Beschriftet(kAn);
                schwarz = frmBlack.IsLoaded() && frmBlack.Visible();
                a.gehen();
                schwarzDanach = frmBlack.IsLoaded() && frmBlack.Visible();
                turboDanach = TurboModus;
                angehaktDanach = frmHaupt.checkTurbo.Value() != rt::vbUnchecked;

                // A click on a test picture redraws the canvas with it (a mark any redraw
                // clears). The frame bar stands at 0 already, so the picture's single frame
                // moves it not, which would redraw on its own.
                frmHaupt.scrFrame.SetValue(0);
                frmHaupt.picFigur.PSet(30000, 30000, 0x00FF00);
                frmTestbild.picTestbild_Click(4);
                testbildZeigt = Tracks(EditorSpur).Figur == -4 && frmHaupt.picFigur.Point(30000, 30000) != 0x00FF00;
                // A click in the figure list shows the figure's frame information.
                frmHaupt.lstFiguren.SetListIndex(1);
                frmHaupt.frmHauptInfo.SetCaption("");
                frmHaupt.lstFiguren.SetListIndex(2);
                listeZeigt = Tracks(EditorSpur).Figur == 2 &&
                             frmHaupt.frmHauptInfo.Caption().find("Framecount:3") != std::string::npos;
                // Moving the frame bar shows the new frame's information.
                Tracks(EditorSpur).Figur = 2;
                frmHaupt.scrFrame.SetMax(2);
                frmHaupt.frmHauptInfo.SetCaption("");
                frmHaupt.scrFrame.SetValue(2);
                balkenZeigt = Tracks(EditorSpur).Frame == 2 &&
                              frmHaupt.frmHauptInfo.Caption().find(MessageTable(Sprache, 803) + ": 2") != std::string::npos;
                // Output still running (the stop without the automatic) ends here.
                Stoppen();
            });
            harness.RunFor(600);
            if (TimelineSpielt) frmSequenzer.Anhalten__Click();
            Modul_Global::MonitorWiederEinschalten();

            ASSERT_TRUE(imShowModus) << "show mode was on while the show played";
            EXPECT_EQ(schwarz, w.fenster);
            if (w.fenster && !a.endetMitFenster) {
                EXPECT_TRUE(schwarzDanach && turboDanach && angehaktDanach) << "show mode stands on";
                continue;
            }
            EXPECT_FALSE(schwarzDanach);
            EXPECT_FALSE(turboDanach);
            EXPECT_FALSE(angehaktDanach);
            EXPECT_TRUE(listeZeigt);
            EXPECT_TRUE(balkenZeigt);
            EXPECT_TRUE(testbildZeigt);
        }
    }
}

// A turbo the user chose with the "Turbo" box stays through the ways out that are not show
// mode's own exit, since the box still says so; show mode's own exit unticks it, as it always has.
TEST_F(TimelineTransport, TheUsersTurboBoxKeepsTheTurboThroughAStopButNotThroughEsc) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    formOptionen.checkAutoMonitorSchwarz.SetValue(rt::vbChecked);
    for (rt::CheckBox* o : {&formOptionen.CheckFrameBufferKontrolle, &formOptionen.checkAutoMonitorStandBy,
                            &formOptionen.checkMausKeyboardAus})
        o->SetValue(rt::vbUnchecked);
    struct Fall {
        const char* name;
        std::function<void()> gehen;
        bool turbo;
    };
    const std::vector<Fall> faelle = {
        {"the timeline's stop button", [] { frmSequenzer.Anhalten__Click(); }, true},
        {"the main window's Stop", [] { frmHaupt.cmdStop_Click(); }, true},
        {"Esc", [] { Modul_Global::TasteGedrueckt(27, 0); }, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TransportZuruecksetzen();
        frmHaupt.checkTurbo.SetValue(rt::vbChecked);
        ASSERT_TRUE(TurboModus);
        bool turbo = !f.turbo, angehakt = !f.turbo;
        frmSequenzer.PlayHQ_Click();
        harness.At(300, [&] {
            f.gehen();
            turbo = TurboModus;
            angehakt = frmHaupt.checkTurbo.Value() == rt::vbChecked;
            Stoppen();
        });
        harness.RunFor(600);
        if (TimelineSpielt) frmSequenzer.Anhalten__Click();
        Modul_Global::MonitorWiederEinschalten();
        EXPECT_EQ(turbo, f.turbo);
        EXPECT_EQ(angehakt, f.turbo);
    }
    frmHaupt.checkTurbo.SetValue(rt::vbUnchecked);
}

// ---- recording: merged whatever ends it -------------------------------------------------------

// Keys recorded on lane 1 through the global key handler while the timeline plays from Rec:
// whatever ends the recording (a stop of any kind, the media's or the loop's end, a new start,
// tapping a time grid, the recording switch), the presses are in the event list at the media
// times they were pressed at, once the row's final stop has run when the ending left the show
// playing.
TEST_F(TimelineTransport, RecordedKeysAreMergedWhateverEndsTheRecording) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    struct Fall {
        const char* name;
        std::function<void()> ende;  // at 1200 ms, after the two presses
    };
    const std::vector<Fall> faelle = {
        {"the stop button", [] { frmSequenzer.Anhalten__Click(); }},
        {"the media's end", [] { media().SetPositionSeconds(2); }},
        {"the loop end",
         [] {
             LoopEnde = 1300;
             frmSequenzer.LoopAnfangEndeBekannt = true;
         }},
        {"Esc", [] { Modul_Global::TasteGedrueckt(27, 2); }},
        {"Pause", [] { Modul_Global::TasteGedrueckt(19, 2); }},
        {"Home (rewind)", [] { Modul_Global::TasteGedrueckt(36, 2); }},
        {"a press on the time ruler",
         [] {
             frmSequenzer.picTime_MouseDown(rt::vbLeftButton, 0, 500, 0);
             frmSequenzer.picTime_MouseUp(rt::vbLeftButton, 0, 500, 0);
         }},
        {"PlayHQ", [] { frmSequenzer.PlayHQ_Click(); }},
        {"the recording switch turned off while playing", [] { frmSequenzer.checkTimelineAufnahme.SetValue(rt::vbUnchecked); }},
        {"tapping a time grid begins and ends",
         [] {
             rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 183));
             frmSequenzer.EventsBearbeiten(5, 0, 0);
             frmSequenzer.RasterAufnahmeBeenden();
             // Tapping played the media with output on; nothing of the timeline stops it.
             Stoppen();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TransportZuruecksetzen();
        frmSequenzer.LoopAnfangEndeBekannt = false;
        ShowLaenge = 2000;
        Sequence.ReDim(0, 0);
        for (long k = RecordSpuren.LBound(); k <= RecordSpuren.UBound(); ++k) RecordSpuren(k) = false;
        RecordSpuren(1) = true;
        KeyFigur(65) = 1;
        media().SetDurationSeconds(2);
        media().SetPositionSeconds(0);
        media().FollowClock(true);
        frmSequenzer.Rec_Click();
        ASSERT_TRUE(TimelineAufnahmeAktiv);
        std::vector<double> gedrueckt;
        for (double ms : {400.0, 900.0}) {
            harness.At(ms, [&] {
                gedrueckt.push_back(ShowMedienPlayer.DS_GetPosition() * 1000);
                Modul_Global::TasteGedrueckt(65, 2);
            });
            harness.At(ms + 100, [] { Modul_Global::TasteLosgelassen(65, 2); });
        }
        harness.At(1200, f.ende);
        harness.RunFor(3000);
        if (TimelineSpielt) frmSequenzer.Anhalten__Click();
        media().FollowClock(false);
        std::vector<double> presses;
        for (long i = 1; i <= Sequence.UBound(); ++i)
            if (Sequence(i).Spur == 1 && Sequence(i).Art == 143 && Sequence(i).Taste == 65) presses.push_back(Sequence(i).StartZeit);
        // Each press at the media time read when it was pressed (the clock moves on every read).
        EXPECT_EQ(presses.size(), gedrueckt.size());
        for (std::size_t k = 0; k < std::min(presses.size(), gedrueckt.size()); ++k) EXPECT_NEAR(presses[k], gedrueckt[k], 1.0);
        EXPECT_EQ(AufnahmeEvents.UBound(), 0) << "nothing left waiting";
        EXPECT_FALSE(TimelineAufnahmeAktiv);
    }
}

// ---- a timeline show under a live set ------------------------------------------------------------

// The road of a live set that ended by itself: output runs from the live window, an Enter reaches
// the global key handler from the main window (a Return left over from a file dialog, say) and
// starts the timeline show. The log names the Enter and the start under running output; the live
// window's caption says that the show plays, with its position and length; the show plays to the
// end of its music, and the stop there switches the set's output off with a box that says so.
TEST_F(TimelineTransport, AShowStartedUnderALiveSetShowsItselfAndItsEndSwitchingOutputOffSaysSo) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    for (auto [n, t] : std::initializer_list<std::pair<int, const char*>>{
             {935, "Live-Steuerung"}, {1400, "Zeitleisten-Show l\xE4uft"}, {1401, "Musik zu Ende, Ausgabe aus"}})
        MessageTable.Set(Sprache, n, t);
    std::vector<std::string> log;
    const auto vorher = diag::SetLogSink([&](const std::string& z) { log.push_back(z); });
    const auto imLog = [&](const std::string& teil) {
        return std::any_of(log.begin(), log.end(), [&](const std::string& z) { return z.find(teil) != std::string::npos; });
    };
    ShowLaenge = 0;  // no show loaded: the media is the placeholder's
    media().SetDurationSeconds(2);
    media().SetPositionSeconds(0);
    media().FollowClock(true);
    frmLive.Show();
    Tracks(0).Figur = 1;
    const std::string titel = "Live-Steuerung - Zeitleisten-Show l\xE4uft: ";
    std::string titelBeimStart, titelNach1s;
    bool spieltNach1s = false;
    double startMs = 0;
    harness.At(300, [&] {
        startMs = harness.NowMs();
        Modul_Global::TasteGedrueckt(13, 0);  // Enter in the main window
        titelBeimStart = frmLive.Caption();
    });
    harness.At(1400, [&] {
        titelNach1s = frmLive.Caption();
        spieltNach1s = TimelineSpielt && Laeuft();
    });
    rt::Dialogs::respond(rt::vbOK, "Musik zu Ende, Ausgabe aus");
    rt::input::Click(frmLive.cmdPlay);  // the live set: the play loop runs inside until output goes off
    const double endeMs = harness.NowMs() - startMs;
    diag::SetLogSink(vorher);
    media().FollowClock(false);

    EXPECT_TRUE(imLog("Enter key: the timeline's Play")) << "what started the show";
    EXPECT_TRUE(imLog("Timeline show started while laser output runs"));
    EXPECT_EQ(titelBeimStart, titel + "0min. 0sec. / 0min. 2sec.") << "the live window shows the show at once";
    EXPECT_EQ(titelNach1s, titel + "0min. 1sec. / 0min. 2sec.") << "and its time as it plays";
    EXPECT_TRUE(spieltNach1s) << "the show plays under the running output";
    EXPECT_GE(endeMs, 1900) << "the set ends with the music, not at the show's first pass";
    EXPECT_LT(endeMs, 2600);
    EXPECT_TRUE(Beschriftet(kAus)) << "the show's stop switched the set's output off";
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << "the box said so";
    EXPECT_TRUE(imLog("Laser output switched off by the timeline show's stop at the end of its music"));
    EXPECT_EQ(frmLive.Caption(), "Live-Steuerung") << "the show's mark is gone with it";
    EXPECT_FALSE(TimelineSpielt);
    frmLive.Hide();
}

// A show started with output off switches output on and off itself: its end says nothing more.
TEST_F(TimelineTransport, AShowThatSwitchedOutputOnEndsWithoutTheLiveSetsBox) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    media().SetDurationSeconds(1);
    media().SetPositionSeconds(0);
    media().FollowClock(true);
    frmLive.Show();
    frmSequenzer.Play_Click();
    harness.RunUntil([] { return !TimelineSpielt && Beschriftet(kAus) && !frmHaupt.tmrLaserausgabeStart.Enabled(); }, 3000);
    media().FollowClock(false);
    EXPECT_FALSE(TimelineSpielt);
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_FALSE(LasershowStartModul::ZeitleisteUnterLaufenderAusgabe);
    frmLive.Hide();
}

// ---- rewind, record --------------------------------------------------------------------------

TEST_F(TimelineTransport, RewindSetsTheEffectsOfTracks0To11AndArmsThePlaylist) {
    for (long t = 0; t <= 12; ++t)
        for (long k = 0; k <= 16; ++k) {
            EffektFaktoren(t, k) = 7;
            EffektStartWerte(t, k) = 7;
        }
    frmSequenzer.LoopAnfangEndeBekannt = true;
    frmSequenzer.checkAutoLoop.SetEnabled(true);
    frmSequenzer.checkAutoLoop.SetValue(rt::vbChecked);
    LoopAnfang = 5000;
    ZeitMausStart = 5000;
    frmSequenzer.Prev_Click();
    for (long t : {0L, 11L}) {
        SCOPED_TRACE(t);
        for (long k : {0, 2, 3, 4, 5, 6, 7, 8, 11, 12}) {
            EXPECT_EQ(EffektFaktoren(t, k), 0.01) << k;
        }
        for (long k : {1, 9, 10, 14, 15, 16}) {
            EXPECT_EQ(EffektFaktoren(t, k), 0.005) << k;
        }
        EXPECT_EQ(EffektFaktoren(t, 13), 1.0);
        for (long k : {4, 5}) {
            EXPECT_EQ(EffektStartWerte(t, k), 0.1) << k;
        }
        for (long k : {2, 3}) {
            EXPECT_EQ(EffektStartWerte(t, k), 1.0) << k;
        }
        for (long k : {1, 14, 15, 16}) {
            EXPECT_EQ(EffektStartWerte(t, k), 0) << k;
        }
        for (long k : {0, 6, 13}) {
            EXPECT_EQ(EffektStartWerte(t, k), 7) << "not in the table: " << k;
        }
    }
    EXPECT_EQ(EffektFaktoren(12, 0), 7) << "track 12 is not touched";
    EXPECT_EQ(LoopAnfang, 0);
    EXPECT_EQ(ZeitMausStart, 0);
    EXPECT_FALSE(frmSequenzer.LoopAnfangEndeBekannt);
    EXPECT_FALSE(frmSequenzer.AutoLoop);
    EXPECT_EQ(frmSequenzer.checkAutoLoop.Value(), rt::vbUnchecked);
    EXPECT_FALSE(frmSequenzer.checkAutoLoop.Enabled());
    EXPECT_TRUE(frmSequenzer.tmrPlaylist.Enabled());
    EXPECT_EQ(frmSequenzer.tmrPlaylist.Interval(), 2000);

    PlaylistTitelStart = true;
    frmSequenzer.Prev_Click();
    EXPECT_FALSE(frmSequenzer.tmrPlaylist.Enabled()) << "a playlist title start disarms the chaining";
}

// The first recording of a session, as an operator meets it: a new show (fewer than ten events,
// so the play loop starts the timeline once more) with MP3 music whose waveform strip cannot
// be drawn, the live window open, every box answered after 2.5 s of thought. No box stands
// while the music runs, and keys pressed 1.5, 4 and 8.7 s after the last answer land at the
// music times they were pressed at, which are those 1.5, 4 and 8.7 s.
TEST_F(TimelineTransport, TheFirstRecordingOfASessionLandsKeysAtTheirMusicTimes) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    MessageTable.Set(Sprache, 1267, "Nur WAV-Wellenform");
    ShowOrdner = Root() + "/erste-aufnahme/";
    std::filesystem::create_directories(ShowOrdner);
    IniQuellDatei = ShowOrdner + "test.ini";
    SoundName = "Song.mp3";
    SoundTyp = "mp3";
    WavePeaks.ReDim(0, 0);
    Folge({0, 0});
    FrmSequenzer& f = frmSequenzer;
    f.Show();
    f.ScaleXmin = 0;
    f.ScaleXmax = 60000;
    frmLive.Show();
    for (long k = RecordSpuren.LBound(); k <= RecordSpuren.UBound(); ++k) RecordSpuren(k) = false;
    RecordSpuren(1) = true;
    KeyFigur(65) = 1;
    media().SetDurationSeconds(60);
    media().SetPositionSeconds(0);
    media().FollowClock(true);

    struct Bediener : rt::MessageBoxOnlyProvider {
        rt::Harness* h = nullptr;
        std::vector<std::string> waehrendMusik;  // boxes shown while the music ran
        int boxen = 0;
        int runde = 0;
        double letzteAntwort = 0;
        std::vector<double> nachAntwort, musikzeit;  // per press: since the last answer, music ms
        int MsgBox(const rt::MsgBoxRequest& r) override {
            ++boxen;
            if (ShowMedienPlayer.DS_Playing && media().IsPlaying()) waehrendMusik.push_back(r.prompt);
            h->Clock().AdvanceMs(2500);
            letzteAntwort = h->NowMs();
            // The keys follow the last box: every answer puts them off again.
            const int diese = ++runde;
            for (double nach : {1500.0, 4000.0, 8700.0})
                h->At(nach, [this, diese] {
                    if (diese != runde) return;
                    nachAntwort.push_back(h->NowMs() - letzteAntwort);
                    musikzeit.push_back(ShowMedienPlayer.DS_GetPosition() * 1000);
                    Modul_Global::TasteGedrueckt(65, 2);
                    Modul_Global::TasteLosgelassen(65, 2);
                });
            return (r.buttons & 7) == rt::vbYesNo ? rt::vbYes : rt::vbOK;
        }
    } bediener;
    bediener.h = &harness;
    rt::DialogProvider* vorher = rt::Dialogs::Provider();
    rt::Dialogs::SetProvider(&bediener);
    f.Rec_Click();
    harness.RunFor(40000);
    rt::Dialogs::SetProvider(vorher);
    if (TimelineSpielt) f.Anhalten__Click();
    media().FollowClock(false);
    frmLive.Hide();

    EXPECT_GE(bediener.boxen, 3) << "the record button's hints came";
    EXPECT_TRUE(bediener.waehrendMusik.empty()) << "a box while the music ran: " << bediener.waehrendMusik.front();
    std::vector<double> gelandet;
    for (long i = 1; i <= Sequence.UBound(); ++i)
        if (Sequence(i).Spur == 1 && Sequence(i).Art == 143 && Sequence(i).Taste == 65) gelandet.push_back(Sequence(i).StartZeit);
    ASSERT_EQ(gelandet.size(), 3u);
    ASSERT_EQ(bediener.musikzeit.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(gelandet[k], bediener.musikzeit[k], 1.0) << "at the music time of the press";
        // The laser start (50 ms timer, 100 ms wait) and the loop's restart of the timeline lie
        // between the answer and the music's start.
        EXPECT_NEAR(bediener.musikzeit[k], bediener.nachAntwort[k], 250.0)
            << "the music starts once the last box is answered";
    }
}

// Rec while the show plays records from where the show is: no hint box comes over the running
// music (keys pressed meanwhile would be lost), and the show is not started again from its
// start position; the next key lands at its music time.
TEST_F(TimelineTransport, RecWhileTheShowPlaysRecordsFromWhereItIs) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    frmLive.Show(); // its hints are due: an unanswered box fails the test
    for (long k = RecordSpuren.LBound(); k <= RecordSpuren.UBound(); ++k) RecordSpuren(k) = false;
    RecordSpuren(1) = true;
    Folge({0, 0});
    media().SetPositionSeconds(0);
    media().FollowClock(true);
    frmSequenzer.Play_Click();
    double vorher = 0, nachher = 0;
    bool nimmtAuf = false, gesucht = true;
    harness.At(5000, [&] {
        media().ClearLog();
        vorher = ShowMedienPlayer.DS_GetPosition() * 1000;
        frmSequenzer.Rec_Click();
        nimmtAuf = TimelineAufnahmeAktiv;
        nachher = ShowMedienPlayer.DS_GetPosition() * 1000;
        gesucht = EnthaeltLog("Seek");
        Modul_Global::TasteGedrueckt(65, 2);
        Modul_Global::TasteLosgelassen(65, 2);
    });
    harness.At(5500, [] { frmSequenzer.Anhalten__Click(); });
    harness.RunFor(6000);
    media().FollowClock(false);
    frmLive.Hide();
    EXPECT_TRUE(nimmtAuf);
    EXPECT_FALSE(gesucht) << "the show was started again";
    EXPECT_GT(vorher, 4000);
    EXPECT_NEAR(nachher, vorher, 100);
    std::vector<double> gelandet;
    for (long i = 2; i <= Sequence.UBound(); ++i)
        if (Sequence(i).Spur == 1 && Sequence(i).Taste == 65) gelandet.push_back(Sequence(i).StartZeit);
    ASSERT_EQ(gelandet.size(), 1u) << "the key landed in the timeline";
    EXPECT_NEAR(gelandet[0], vorher, 100) << "at the music time of the press";
}

TEST_F(TimelineTransport, RecWithTheLiveWindowOpenAsksUntilToldNo) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    frmLive.Show();
    rt::Dialogs::respond(rt::vbOK, "Hinweis 1");
    rt::Dialogs::respond(rt::vbOK, "Hinweis 2");
    rt::Dialogs::respond(rt::vbNo, "Wieder zeigen?");
    frmSequenzer.Rec_Click();
    EXPECT_TRUE(LiveFensterMeldungVerstecken);
    EXPECT_TRUE(TimelineAufnahmeAktiv);
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetSingle("Verstecke_LiveFensterMessage", "NochmalAnzeigen", 0, IniQuellDatei), -1)
        << "stored for the next program start";
    frmSequenzer.Anhalten__Click();
    frmSequenzer.Rec_Click();  // no box: an unanswered one would fail the test
    EXPECT_TRUE(TimelineAufnahmeAktiv);
    frmSequenzer.Anhalten__Click();
    frmLive.Hide();
}

// ---- the position display -------------------------------------------------------------------

TEST_F(TimelineTransport, PositionDisplayCaptionCursorsAndCountDownLabels) {
    ShowLaenge = 180000;
    Folge({0, 100, 200});
    playbacktest::MedienPosition(61.5);
    FrmSequenzer& f = frmSequenzer;
    f.Show();
    frmBlack.Show();
    frmBlack.frameCountDown.SetVisible(true);
    const std::string erwartet = "Zeitleiste-Events = 2            Position = 1min. 2sec.           Still To Play = 1min. 58sec.";
    f.tmrZeitAktualisieren_Timer();
    EXPECT_EQ(f.Caption(), erwartet);
    EXPECT_EQ(frmBlack.lblPosition.Caption(), "Position: 1min. 2sec.");
    EXPECT_EQ(frmBlack.lblRest.Caption(), "Still To Play: 1min. 58sec.");

    // A mark on each picture's screen layer shows whether the tick cleared it.
    const auto marke = [](rt::PictureBox& p) {
        const double x = p.ScaleLeft() + p.ScaleWidth() / 4, y = p.ScaleTop() + p.ScaleHeight() / 2;
        p.PSet(x, y, gfx::RGB(255, 0, 255));
        return std::pair{x, y};
    };
    const auto steht = [](rt::PictureBox& p, std::pair<double, double> m) { return p.Point(m.first, m.second) == gfx::RGB(255, 0, 255); };
    struct Fall {
        const char* name;
        bool turbo, aufnahme, zeitGeloescht, spurGeloescht, caption;
    };
    // A show plays under the open live window: its caption tells the same second.
    TimelineSpielt = true;
    frmLive.Show();
    for (const Fall& c : {Fall{"turbo: no cursor, the caption keeps the clock", true, false, true, true, true},
                          Fall{"recording keeps the strokes", false, true, true, false, true}}) {
        SCOPED_TRACE(c.name);
        TurboModus = c.turbo;
        TimelineAufnahmeAktiv = c.aufnahme;
        f.SetCaption("vorher");
        frmLive.SetCaption("vorher");
        frmBlack.lblPosition.SetCaption("");
        const auto mt = marke(f.picTime), ms = marke(f.picSpur);
        f.tmrZeitAktualisieren_Timer();
        EXPECT_EQ(!steht(f.picTime, mt), c.zeitGeloescht);
        EXPECT_EQ(!steht(f.picSpur, ms), c.spurGeloescht);
        EXPECT_EQ(f.Caption() == erwartet, c.caption);
        EXPECT_NE(frmLive.Caption().find(": 1min. 2sec. / "), std::string::npos) << frmLive.Caption();
        EXPECT_EQ(frmBlack.lblPosition.Caption(), "Position: 1min. 2sec.") << "the black window's labels always";
    }
    frmLive.Hide();
    TimelineSpielt = false;
    // The ruler's redraw gives it the view's time range, so the cursor sits at the position.
    TurboModus = false;
    f.ScaleXmin = 1;
    f.ScaleXmax = 120001;
    f.WaveNeuZeichnen();
    EXPECT_EQ(f.picTime.Point(61500, 0), 16711680);
    EXPECT_NE(f.picTime.Point(30000, 0), 16711680);
    // A hidden count-down frame keeps its labels.
    frmBlack.frameCountDown.SetVisible(false);
    frmBlack.lblPosition.SetCaption("x");
    f.tmrZeitAktualisieren_Timer();
    EXPECT_EQ(frmBlack.lblPosition.Caption(), "x");
    frmBlack.Hide();
}

// ---- playlist chaining -----------------------------------------------------------------------

TEST_F(TimelineTransport, PlaylistChainingPicksTheNextTitle) {
    frmPlayList.Load();
    rt::ListBox& l = frmPlayList.lstPlayList;
    struct Fall {
        const char* name;
        int titel;
        bool autoLoop, nurMarkierte;
        std::vector<int> marken;
        int naechster;  // -1: the playlist ends
    };
    const Fall faelle[] = {
        {"0 -> 1", 0, false, false, {}, 1},
        {"1 -> 2", 1, false, false, {}, 2},
        {"after the last without auto loop: end", 2, false, false, {}, -1},
        {"after the last with auto loop: 0", 2, true, false, {}, 0},
        {"marks 0 and 2 of 4, after 2: 0", 2, true, true, {0, 2}, 0},
        {"mark 0 alone, after 0: 0 again", 0, true, true, {0}, 0},
        {"mark 0 alone, after 0, no auto loop: end", 0, false, true, {0}, -1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        l.Clear();
        const int n = f.marken.empty() ? 3 : 4;
        Titel(n);
        for (int m : f.marken) l.SetSelected(m, true);
        l.SetListIndex(f.titel);
        frmPlayList.checkAutoNextShow.SetValue(rt::vbChecked);
        frmPlayList.checkAutoLoop.SetEnabled(true);
        frmPlayList.checkAutoLoop.SetValue(f.autoLoop ? rt::vbChecked : rt::vbUnchecked);
        frmPlayList.checkPlayOnlySelected.SetValue(f.nurMarkierte ? rt::vbChecked : rt::vbUnchecked);
        frmSequenzer.mnuPlayListAbspielen.SetChecked(true);
        frmPlayList.GestarteteTitel.clear();
        // The chaining runs from the rewind's timer, 2 s later.
        frmSequenzer.Prev_Click();
        harness.RunFor(1900);
        EXPECT_TRUE(frmPlayList.GestarteteTitel.empty());
        harness.RunFor(200);
        EXPECT_FALSE(frmSequenzer.tmrPlaylist.Enabled());
        if (f.naechster >= 0) {
            EXPECT_EQ(frmPlayList.GestarteteTitel, std::vector<int16_t>{static_cast<int16_t>(f.naechster)});
            EXPECT_EQ(l.ListIndex(), f.naechster);
            EXPECT_TRUE(frmSequenzer.mnuPlayListAbspielen.Checked());
        } else {
            EXPECT_TRUE(frmPlayList.GestarteteTitel.empty());
            EXPECT_FALSE(frmSequenzer.mnuPlayListAbspielen.Checked());
            EXPECT_TRUE(frmPlayList.cmdPlay.Visible());
            EXPECT_FALSE(frmPlayList.cmdAnhalten.Visible());
        }
    }

    // "Auto Loop" disabled (a double-clicked title): the playlist stops.
    frmPlayList.checkAutoLoop.SetEnabled(false);
    frmSequenzer.mnuPlayListAbspielen.SetChecked(true);
    frmPlayList.GestarteteTitel.clear();
    frmSequenzer.Playlist_naechsterTitel();
    EXPECT_FALSE(frmSequenzer.mnuPlayListAbspielen.Checked());
    EXPECT_TRUE(frmPlayList.GestarteteTitel.empty());
    EXPECT_TRUE(frmPlayList.checkAutoLoop.Enabled()) << "the playlist's stop enables its switches again";

    // No playlist playing: the chaining changes nothing.
    l.SetListIndex(0);
    frmSequenzer.Playlist_naechsterTitel();
    EXPECT_TRUE(frmPlayList.GestarteteTitel.empty());
    EXPECT_EQ(l.ListIndex(), 0);
}

TEST_F(TimelineTransport, PlaylistMenuStartsTheChosenTitle) {
    frmPlayList.Load();
    rt::ListBox& l = frmPlayList.lstPlayList;
    l.Clear();
    Titel(4);

    // No title chosen: stays unticked, Play stays.
    frmSequenzer.mnuPlayListAbspielen.SetChecked(false);
    frmSequenzer.mnuPlayListAbspielen_Click();
    EXPECT_FALSE(frmSequenzer.mnuPlayListAbspielen.Checked());
    EXPECT_TRUE(frmPlayList.cmdPlay.Visible());
    EXPECT_TRUE(frmPlayList.GestarteteTitel.empty());

    // "Play only Selected" from title 1: the first mark from there on.
    l.SetListIndex(1);
    l.SetSelected(3, true);
    frmPlayList.checkPlayOnlySelected.SetValue(rt::vbChecked);
    frmSequenzer.mnuPlayListAbspielen_Click();
    EXPECT_TRUE(frmSequenzer.mnuPlayListAbspielen.Checked());
    EXPECT_FALSE(frmPlayList.cmdPlay.Visible());
    EXPECT_TRUE(frmPlayList.cmdAnhalten.Visible());
    EXPECT_EQ(frmPlayList.GestarteteTitel, std::vector<int16_t>{3});

    // Unticking stops playlist playing.
    frmSequenzer.mnuPlayListAbspielen_Click();
    EXPECT_FALSE(frmSequenzer.mnuPlayListAbspielen.Checked());
    EXPECT_TRUE(frmPlayList.cmdPlay.Visible());
    EXPECT_FALSE(frmPlayList.cmdAnhalten.Visible());
}

// ---- transport settings and show-start menus --------------------------------------------------

// The rate moves in hundredths between 0.2 and 2.0 (a step at the limit is refused); the right
// button puts it back to 1; the caption shows the rate and the next start keeps it.
TEST_F(TimelineTransport, SpeedButtonsStepTheRateWithinItsLimits) {
    frmSequenzer.Show();
    ShowMedienPlayer.DS_OpenFile("show.avi", 0, 0, 0, 0, 0);
    // Hidden by design; shown where the media takes a rate.
    EXPECT_FALSE(frmSequenzer.cmdSpeed(0).Visible());
    for (int i : {0, 1}) frmSequenzer.cmdSpeed(i).SetVisible(true);
    struct Fall {
        double vorher;
        int knopf;
        double nachher;
    } faelle[] = {{1.99, 0, 2.0}, {2.0, 0, 2.0}, {1.0, 0, 1.01}, {0.21, 1, 0.2}, {0.2, 1, 0.2}, {1.0, 1, 0.99}};
    for (const Fall& c : faelle) {
        SCOPED_TRACE(testing::Message() << c.vorher << " button " << c.knopf);
        ShowMedienPlayer.DS_SetRate(c.vorher);
        rt::input::Click(frmSequenzer.cmdSpeed(c.knopf));
        EXPECT_EQ(ShowMedienPlayer.DS_GetRate(), c.nachher);
        EXPECT_EQ(frmSequenzer.Speed, c.nachher);
        EXPECT_EQ(frmSequenzer.Caption(), MessageTable(Sprache, 306) + "Rate: " + vb::CStr(c.nachher));
    }
    rt::input::Click(frmSequenzer.cmdSpeed(0));
    rt::input::MouseDown(frmSequenzer.cmdSpeed(1), rt::vbRightButton, 0, 10, 10);
    EXPECT_EQ(ShowMedienPlayer.DS_GetRate(), 1);
    EXPECT_EQ(frmSequenzer.Speed, 1);
    EXPECT_EQ(frmSequenzer.Caption(), MessageTable(Sprache, 306) + "Rate: 1");
}

// The start delay: below 250 (Cancel too) is 250 with text 184 and the caption kept; otherwise
// the caption ends with the seconds in the system's decimal format.
TEST_F(TimelineTransport, TheStartDelayIsAtLeast250AndNamedInSeconds) {
    FrmSequenzer& f = frmSequenzer;
    f.Show();
    f.mnuShowStart.SetCaption("vorher");
    for (auto [antwort, abbrechen] : {std::pair{"100", false}, std::pair{"", true}}) {
        SCOPED_TRACE(antwort);
        f.SequenzStartTime = 1000;
        rt::Dialogs::respond(abbrechen ? rt::Answer::Cancel() : rt::Answer::Text(antwort), MessageTable(Sprache, 189));
        rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 184));
        rt::input::MouseDown(f.PlayHQ, rt::vbRightButton, 0, 10, 10);
        EXPECT_EQ(f.SequenzStartTime, 250);
        EXPECT_EQ(f.mnuShowStart.Caption(), "vorher");
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
    }
    for (char komma : {'.', ','}) {
        vb::SetDecimalSeparator(komma);
        rt::Dialogs::respond(rt::Answer::Text("1500"), MessageTable(Sprache, 189));
        f.mnuStartverzoegerung_Click();
        EXPECT_EQ(f.SequenzStartTime, 1500);
        const std::string c = f.mnuShowStart.Caption();
        EXPECT_EQ(c, MessageTable(Sprache, 191) + MessageTable(Sprache, 863) + " = 1" + std::string(1, komma) + "5s");
    }
    vb::SetDecimalSeparator('.');
    // The left button asks nothing.
    rt::input::MouseDown(f.PlayHQ, rt::vbLeftButton, 0, 10, 10);
    rt::input::MouseUp(f.PlayHQ, rt::vbLeftButton, 0, 10, 10);
}

// The laser automatic writes its tick (-10000 / 0); the automatic show start captions the four
// laser buttons with text 61 and runs the high-quality start.
TEST_F(TimelineTransport, LaserAutomaticAndTheAutomaticShowStart) {
    FrmSequenzer& f = frmSequenzer;
    f.mnuLaserAutomatik.SetChecked(true);
    f.mnuLaserAutomatik_Click();
    EXPECT_FALSE(f.mnuLaserAutomatik.Checked());
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("Allgemein", "frmsequenzer.mnuLaserAutomatik.Checked", "x"), "0");
    f.mnuLaserAutomatik_Click();
    EXPECT_TRUE(f.mnuLaserAutomatik.Checked());
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("Allgemein", "frmsequenzer.mnuLaserAutomatik.Checked", "x"), "-10000");

    for (rt::CheckBox* k : {&frmHaupt.cmdPlay, &frmHaupt.cmdStop, &frmLive.cmdPlay, &frmLive.cmdStop}) k->SetCaption("x");
    f.Show();
    f.mnuShowStart_Click();
    for (rt::CheckBox* k : {&frmHaupt.cmdPlay, &frmHaupt.cmdStop, &frmLive.cmdPlay, &frmLive.cmdStop})
        EXPECT_EQ(k->Caption(), MessageTable(Sprache, 61));
    EXPECT_TRUE(TimelineSpielt) << "PlayHQ started the show";
    EXPECT_TRUE(frmHaupt.tmrLaserausgabeStart.Enabled()) << "the laser automatic armed the laser start";
}

// The count-down to a clock time: sides 0 and 2 show the count-down figure on their first
// track, other first tracks none, the tracks between untouched; the laser start is armed and
// the font list set. An answer that is no time changes nothing.
TEST_F(TimelineTransport, TheCountDownPreparesTheFirstTracksOfEachSide) {
    for (long t = 0; t <= 47; ++t) {
        Tracks(t).Figur = 7;
        Tracks(t).Frame = 4;
    }
    for (int s = 0; s <= 15; ++s) CountDownAusgabe(s) = s == 0 || s == 2;
    frmZeichensatz.List1.Clear();
    for (const char* n : {"A", "B", "C"}) frmZeichensatz.List1.AddItem(n);
    SchriftartIndex = 2;
    CountDownLaeuft = false;
    CountDownZielZeit = 0;

    rt::Dialogs::respond(rt::Answer::Text("25:99"), MessageTable(Sprache, 585));
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1977));
    frmSequenzer.mnuStart_Click();
    EXPECT_FALSE(CountDownLaeuft);
    EXPECT_EQ(CountDownZielZeit, 0);
    EXPECT_EQ(Tracks(0).Figur, 7);
    EXPECT_FALSE(frmHaupt.tmrLaserausgabeStart.Enabled());

    rt::Dialogs::respond(rt::Answer::Text("21:30"), MessageTable(Sprache, 585));
    frmSequenzer.mnuStart_Click();
    EXPECT_TRUE(CountDownLaeuft);
    EXPECT_DOUBLE_EQ(CountDownZielZeit, vb::TimeSerial(21, 30, 0));
    EXPECT_TRUE(frmHaupt.tmrLaserausgabeStart.Enabled());
    EXPECT_EQ(frmZeichensatz.List1.ListIndex(), 2);
    for (long t = 0; t <= 47; ++t) {
        SCOPED_TRACE(t);
        if (t % 3 != 0) {
            EXPECT_EQ(Tracks(t).Figur, 7);
            EXPECT_EQ(Tracks(t).Frame, 4);
        } else {
            EXPECT_EQ(Tracks(t).Figur, t == 0 || t == 6 ? -3 : -1);
            EXPECT_EQ(Tracks(t).Frame, 0);
        }
    }
    CountDownLaeuft = false;
    frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
    for (int s = 0; s <= 15; ++s) CountDownAusgabe(s) = false;
}

// ---- the video window ------------------------------------------------------------------------

// Whether the picture reads `text`: printed the same on a fresh copy gives the same pixels.
static bool VideoTextIst(const std::string& text) {
    rt::PictureBox& p = frmVideoFenster.picTarget;
    const gfx::Image vorher = p.ScreenImage();
    p.Cls();
    p.Print(text);
    const gfx::Image& soll = p.ScreenImage();
    if (vorher.Width() != soll.Width() || vorher.Height() != soll.Height()) return false;
    for (int y = 0; y < soll.Height(); ++y)
        for (int x = 0; x < soll.Width(); ++x)
            if (vorher.Row(y)[x] != soll.Row(y)[x]) return false;
    return true;
}

// Stored 0: frameless and "Fenster ohne Rahmen"; no key keeps the frame; a reloaded window
// applies the setting again; two clicks store "0" then "10000"; a resize stretches the video;
// the menu shows and unloads the window.
TEST_F(TimelineTransport, TheVideoWindowsFrameFollowsItsStoredSetting) {
    namespace in = rt::input;
    LoadShippedTexts();  // the surface prints one of two texts
    FrmVideoFenster& v = frmVideoFenster;
    if (v.IsLoaded()) rt::Unload(v);
    IniQuellDatei = Root() + "/video.ini";
    VideoRahmen = 1;
    VideoFensterGeladen = false;

    v.Show();
    EXPECT_TRUE(v.HatRahmen()) << "no key: the frame stays";
    EXPECT_EQ(VideoRahmen, 1);
    EXPECT_EQ(v.Caption(), MessageTable(Sprache, 895));
    EXPECT_FALSE(VideoTextIst(MessageTable(Sprache, 1883)));
    rt::Unload(v);

    INI_Schreiben_Lesen::IniWriteSingle("VideoFenster", "BorderStyle", 0, IniQuellDatei);
    v.Show();
    EXPECT_FALSE(v.HatRahmen());
    EXPECT_EQ(VideoRahmen, 0);
    EXPECT_TRUE(VideoFensterGeladen);
    EXPECT_TRUE(VideoTextIst(MessageTable(Sprache, 1883)));
    rt::Unload(v);
    v.Show();
    EXPECT_FALSE(v.HatRahmen()) << "a reloaded window applies the setting again";
    EXPECT_EQ(VideoRahmen, 0);

    in::Click(v.picTarget);
    EXPECT_TRUE(v.HatRahmen());
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("VideoFenster", "BorderStyle", "x", IniQuellDatei), "10000");
    EXPECT_TRUE(VideoTextIst(MessageTable(Sprache, 1882)));
    frmSequenzer.mnuVideoFensterrahmen_Click();
    EXPECT_FALSE(v.HatRahmen());
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("VideoFenster", "BorderStyle", "x", IniQuellDatei), "0");

    ShowMedienPlayer.DS_OpenFile("show.avi", 0, 0, 0, 0, v.picTarget.hWnd());
    v.Move(v.Left(), v.Top(), 9000, 6000);
    EXPECT_EQ(v.picTarget.Width(), 9000);
    EXPECT_EQ(v.picTarget.Height(), 6000);
    const media::VideoRect r = media().GetVideoRect();
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.width, static_cast<int>(v.picTarget.ScaleWidth()));
    EXPECT_EQ(r.height, static_cast<int>(v.picTarget.ScaleHeight()));
    EXPECT_GT(r.width, 0);

    frmSequenzer.mnuVideoFensterAnzeigen_Click();
    EXPECT_FALSE(v.IsLoaded());
    frmSequenzer.mnuVideoFensterAnzeigen_Click();
    EXPECT_TRUE(v.IsLoaded());
    EXPECT_TRUE(v.Visible());
    rt::Unload(v);
    VideoRahmen = 1;
    VideoFensterGeladen = false;
}

// ---- the beat counter ---------------------------------------------------------------------

class BeatCounter : public TimelineTransport {
protected:
    void SetUp() override {
        TimelineTransport::SetUp();
        b.Show();
    }
    void TearDown() override {
        if (b.IsLoaded()) rt::Unload(b);
        if (frmVideoFenster.IsLoaded()) rt::Unload(frmVideoFenster);
        TimelineTransport::TearDown();
    }
    // Lets `ms` pass and makes the previous tap (or reset) exactly `ms` before the next
    // reading: the lamp's waits end a little after their time, and every reading of the
    // counter moves on by a small step.
    void Nach(double /*von*/, double ms) {
        harness.RunFor(ms);
        Stoppuhr.Halt();
        const double r1 = Stoppuhr.RunTime();
        Stoppuhr.Halt();
        const double r2 = Stoppuhr.RunTime();
        b.LetzterSchlag = r2 + (r2 - r1) - ms;
    }
    FrmBeatCounter& b = frmBeatCounter;
};

// A reset, then taps 500 and 490 ms apart: 120 BPM with no deviation, then the mean 495 ms,
// 121.2 BPM and a deviation of 1.01 (green); 600 ms against a mean of 500 after one tap: 550
// and -9.1, a red bar upwards.
TEST_F(BeatCounter, TapsGiveTheMeanTheTempoAndTheDeviation) {
    b.PicBeat_MouseDown(rt::vbRightButton, 0, 0, 0);
    const double reset = b.LetzterSchlag;
    Nach(reset, 500);
    b.PicBeat_MouseDown(rt::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(b.lblBeattime.Caption(), "120");
    EXPECT_NEAR(b.LetzteAbweichung, 0, 1e-9);
    Nach(b.LetzterSchlag, 490);
    int k = 32;
    b.Form_KeyDown(k, 0);
    EXPECT_NEAR(b.MittlereSchlagZeit, 495, 1e-9);
    EXPECT_EQ(b.lblBeattime.Caption(), "121.212121212121");
    EXPECT_NEAR(b.LetzteAbweichung, 1.0101, 1e-4);
    EXPECT_EQ(b.Caption(), "BeatCounter, 2 Beats");
    EXPECT_EQ(b.PicBeat.BackColor(), 0) << "the lamp is dark again";
    for (double y : {-100.0, -5.0, 5.0}) EXPECT_NE(b.picAbweichung.Point(0.5, y), gfx::RGB(255, 0, 0)) << y;

    // A fresh count: one tap at 500 ms, then 600 ms.
    b.Form_MouseDown(rt::vbRightButton, 0, 0, 0);
    Nach(b.LetzterSchlag, 500);
    b.Form_MouseDown(rt::vbLeftButton, 0, 0, 0);
    Nach(b.LetzterSchlag, 600);
    b.Form_MouseDown(rt::vbLeftButton, 0, 0, 0);
    EXPECT_NEAR(b.MittlereSchlagZeit, 550, 1e-9);
    EXPECT_NEAR(b.LetzteAbweichung, -9.0909, 1e-4);
    EXPECT_EQ(b.picAbweichung.Point(0.5, -5), gfx::RGB(255, 0, 0)) << "red, upwards";
    EXPECT_NE(b.picAbweichung.Point(0.5, 5), gfx::RGB(255, 0, 0));
    EXPECT_NE(b.picAbweichung.Point(0.5, -50), gfx::RGB(255, 0, 0)) << "9.1, not 50";
}

// Any key but space (modifiers too) resets; the middle button does nothing.
TEST_F(BeatCounter, AnyOtherKeyResets) {
    for (int taste : {65, 16, 27}) {
        SCOPED_TRACE(taste);
        b.Form_MouseDown(rt::vbLeftButton, 0, 0, 0);
        harness.RunFor(300);
        b.Form_MouseDown(rt::vbLeftButton, 0, 0, 0);
        b.Form_MouseDown(rt::vbMiddleButton, 0, 0, 0);
        ASSERT_GT(b.SchlagAnzahl, 0);
        int k = taste;
        b.Form_KeyDown(k, 0);
        EXPECT_EQ(b.SchlagAnzahl, 0);
        EXPECT_EQ(b.MittlereSchlagZeit, 0);
    }
    EXPECT_TRUE(b.KeyPreview());
}

// Play: music unloads the video window, a video shows it full screen; both play at the
// sequencer's speed. Stop stops. A reopened window is captioned again.
TEST_F(BeatCounter, PlayShowsOrUnloadsTheVideoWindowAndStopStops) {
    ShowMedienPlayer.DS_OpenFile("show.avi", 0, 0, 0, 0, 0);
    frmSequenzer.Speed = 1.5;
    SoundName = "Lied.MP3";
    frmVideoFenster.Show();
    rt::input::Click(b.cmdPlaySong);
    EXPECT_FALSE(frmVideoFenster.IsLoaded());
    EXPECT_TRUE(Spielt());
    EXPECT_EQ(ShowMedienPlayer.DS_GetRate(), 1.5);
    rt::input::Click(b.cmdStopSong);
    EXPECT_FALSE(Spielt());

    SoundName = "show.avi";
    rt::input::Click(b.cmdPlaySong);
    EXPECT_TRUE(frmVideoFenster.Visible());
    EXPECT_TRUE(media().FullScreen());
    EXPECT_TRUE(Spielt());
    rt::input::Click(b.cmdStopSong);

    rt::Unload(b);
    b.Show();
    EXPECT_EQ(b.cmdPlaySong.Caption(), MessageTable(Sprache, 730));
    EXPECT_EQ(b.Label1.Caption(), MessageTable(Sprache, 732));
    EXPECT_EQ(b.Caption(), "BeatCounter");
}

// ---- the time ruler's mouse -----------------------------------------------------------------

class TimeRulerMouse : public TimelineTransport {
protected:
    void SetUp() override {
        TimelineTransport::SetUp();
        Folge({0, 100, 200});
        f.Show();
        // A ruler showing 0 … 120000 ms.
        f.ScaleXmin = 0;
        f.ScaleXmax = 120000;
        f.WaveNeuZeichnen();
    }
    void TearDown() override {
        ShowLadenAktiv = false;
        f.checkAutoLoop.SetValue(rt::vbUnchecked);
        f.checkAutoLoop.SetEnabled(false);
        TimelineTransport::TearDown();
    }
    // A loop 10000 … 20000 set and ticked.
    void Schleife() {
        LoopAnfang = 10000;
        LoopEnde = 20000;
        f.LoopAnfangEndeBekannt = true;
        f.checkAutoLoop.SetEnabled(true);
        f.checkAutoLoop.SetValue(rt::vbChecked);
        ASSERT_TRUE(f.AutoLoop);
    }
    // Press, hold for `ms` of virtual time, drag through the middle and release.
    void Ziehen(int b, float von, float bis, double ms) {
        namespace in = rt::input;
        ASSERT_TRUE(in::MouseDown(f.picTime, b, 0, von, 0));
        harness.RunFor(ms);
        in::MouseMove(f.picTime, 0, (von + bis) / 2, 0);
        in::MouseUp(f.picTime, b, 0, bis, 0);
    }
    static double Medienzeit() { return ShowMedienPlayer.DS_GetPosition(); }
    // The ruler's persistent image at (x, y), without the overlay.
    int32_t Dauerhaft(double x, double y) {
        f.picTime.SetAutoRedraw(true);
        const int32_t c = f.picTime.Point(x, y);
        f.picTime.SetAutoRedraw(false);
        return c;
    }
    // Any pixel of the fore colour in the box (x1, y1) - (x2, y2), stepping by pixels.
    bool FarbeIm(double x1, double y1, double x2, double y2, int32_t farbe) {
        const double dx = std::abs(f.picTime.ScaleX(1, rt::vbPixels)), dy = std::abs(f.picTime.ScaleY(1, rt::vbPixels));
        for (double x = x1; x <= x2; x += dx)
            for (double y = y1; y <= y2; y += dy)
                if (f.picTime.Point(x, y) == farbe) return true;
        return false;
    }
    // Columns of the envelope: (time, min, max) after element 0.
    static void Huelle(std::initializer_list<WavePeak> spalten) {
        WavePeaks.ReDim(0, static_cast<long>(spalten.size()));
        long i = 1;
        for (const WavePeak& w : spalten) WavePeaks(i++) = w;
    }
    static constexpr int32_t kVorn = 0x00FF00, kHinten = 0x202020, kRot = 255;
    FrmSequenzer& f = frmSequenzer;
};

// A left click stops playback, seeks and draws the press line; the release makes the click
// point the start position and clears the loop and its check box.
TEST_F(TimeRulerMouse, LeftClickStopsSeeksAndClearsTheLoop) {
    Schleife();
    TimelineSpielt = true;
    ASSERT_TRUE(rt::input::MouseDown(f.picTime, rt::vbLeftButton, 0, 60000, 0));
    EXPECT_FALSE(TimelineSpielt);
    EXPECT_EQ(Medienzeit(), 60);
    EXPECT_EQ(f.picTime.Point(60000, 0), 16711680) << "the blue press line";
    EXPECT_TRUE(f.picTime_MouseIstDown);
    rt::input::MouseUp(f.picTime, rt::vbLeftButton, 0, 60000, 0);
    EXPECT_FALSE(f.picTime_MouseIstDown);
    EXPECT_EQ(LoopAnfang, 60000);
    EXPECT_FALSE(f.LoopAnfangEndeBekannt);
    EXPECT_FALSE(f.AutoLoop);
    EXPECT_FALSE(f.checkAutoLoop.Enabled());
    EXPECT_EQ(f.checkAutoLoop.Value(), rt::vbUnchecked);
}

// Held 500 ms or longer over more than 0.7 % of the view, a drag sets the loop (either way);
// otherwise it counts as a click; released within 500 ms the start position is the release
// point. The media stays where the press sought it.
TEST_F(TimeRulerMouse, DragSetsTheLoopWhenLongAndWideEnough) {
    struct Fall {
        const char* name;
        float von, bis;
        double halten;
        bool schleife;
        double anfang, ende;
    } faelle[] = {
        {"right to left, 2 s", 70000, 50000, 2000, true, 50000, 70000},
        {"left to right, 500 ms", 50000, 70000, 500, true, 50000, 70000},
        {"500 ms of show time (0.42 %)", 60000, 60500, 2000, false, 60000, 60500},
        {"released within 500 ms", 60000, 80000, 300, false, 80000, 80000},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        f.LoopAnfangEndeBekannt = !c.schleife;
        f.checkAutoLoop.SetEnabled(!c.schleife);
        Ziehen(rt::vbLeftButton, c.von, c.bis, c.halten);
        EXPECT_EQ(f.LoopAnfangEndeBekannt, c.schleife);
        EXPECT_EQ(f.checkAutoLoop.Enabled(), c.schleife);
        EXPECT_EQ(f.checkAutoLoop.Value(), rt::vbUnchecked) << "the tick is left as it was";
        EXPECT_EQ(LoopAnfang, c.anfang);
        EXPECT_EQ(LoopEnde, c.ende);
        EXPECT_EQ(Medienzeit(), c.von / 1000);
    }
}

// While a left drag is held: the caption names the time under the pointer (61.5 s: minute 1,
// second 2) and the dragged range is outlined in yellow. Moves without a press draw nothing.
TEST_F(TimeRulerMouse, DragShowsTheRangeAndTheTimeInTheCaption) {
    namespace in = rt::input;
    f.SetCaption("vorher");
    in::MouseMove(f.picTime, 0, 30000, 0);
    EXPECT_EQ(f.Caption(), "vorher");
    ASSERT_TRUE(in::MouseDown(f.picTime, rt::vbLeftButton, 0, 40000, 0));
    in::MouseMove(f.picTime, 0, 61500, 0);
    EXPECT_EQ(f.Caption(), "Zeitleiste-Events = 2" + std::string(12, ' ') + "1min. 2sec." + std::string(14, ' ') + "= 61500 ms");
    EXPECT_EQ(f.picTime.Point(40000, 0), 65535);
    EXPECT_EQ(f.picTime.Point(61500, 0), 65535);
    EXPECT_NE(f.picTime.Point(80000, 0), 65535);
    in::MouseUp(f.picTime, rt::vbLeftButton, 0, 61500, 0);
}

// A right click stops, seeks and moves the start position; a set loop stays set and now starts
// there. A press beyond the media's end seeks to its end. While a show loads nothing happens.
TEST_F(TimeRulerMouse, RightClickPressBeyondTheEndAndShowLoading) {
    namespace in = rt::input;
    Schleife();
    TimelineSpielt = true;
    in::MouseDown(f.picTime, rt::vbRightButton, 0, 15000, 0);
    in::MouseUp(f.picTime, rt::vbRightButton, 0, 15000, 0);
    EXPECT_FALSE(TimelineSpielt);
    EXPECT_EQ(Medienzeit(), 15);
    EXPECT_EQ(LoopAnfang, 15000);
    EXPECT_EQ(LoopEnde, 20000);
    EXPECT_TRUE(f.LoopAnfangEndeBekannt);
    EXPECT_TRUE(f.AutoLoop);

    in::MouseDown(f.picTime, rt::vbLeftButton, 0, 200000, 0);
    EXPECT_EQ(Medienzeit(), 180) << "the player keeps within the media";
    EXPECT_EQ(LoopAnfang, 200000);
    in::MouseUp(f.picTime, rt::vbLeftButton, 0, 200000, 0);

    ShowLadenAktiv = true;
    TimelineSpielt = true;
    in::MouseDown(f.picTime, rt::vbLeftButton, 0, 30000, 0);
    in::MouseUp(f.picTime, rt::vbLeftButton, 0, 30000, 0);
    EXPECT_TRUE(TimelineSpielt);
    EXPECT_EQ(LoopAnfang, 200000);
    EXPECT_FALSE(f.picTime_MouseIstDown);
}

// The envelope of the visible range only: WaveMin/WaveMax from the columns whose time lies in
// [ScaleXmin, ScaleXmax) (±256 when none), each column a filled box from the previous
// column's time; columns outside the view draw nothing and widen nothing.
TEST_F(TimeRulerMouse, PaintWaveDrawsTheVisibleColumnsOnly) {
    f.picTime.SetForeColor(kVorn);
    f.picTime.SetBackColor(kHinten);
    Huelle({{-300, 200, 1000}, {-100, 900, 2000}, {-5000, 5000, 2500}, {-7000, 7000, 3000}});
    f.ScaleXmin = 0;
    f.ScaleXmax = 2500;
    f.Paint_Wave();
    EXPECT_EQ(WaveMin, -300);
    EXPECT_EQ(WaveMax, 900);
    EXPECT_DOUBLE_EQ(f.picTime.ScaleTop(), -330);
    EXPECT_DOUBLE_EQ(f.picTime.ScaleTop() + f.picTime.ScaleHeight(), 990);
    struct Punkt {
        double x, y;
        int32_t farbe;
    } punkte[] = {
        {500, 0, kVorn},    {500, -250, kVorn},  {500, 300, kHinten}, // column 1: 0 .. 1000, -300 .. 200
        {1500, 800, kVorn}, {1500, -200, kHinten},                     // column 2: 1000 .. 2000, -100 .. 900
        {2300, 0, kHinten},                                            // the column at 2500 is not drawn
    };
    for (const Punkt& p : punkte) EXPECT_EQ(Dauerhaft(p.x, p.y), p.farbe) << p.x << ", " << p.y;

    // No column in view: the default extent.
    f.ScaleXmin = 4000;
    f.ScaleXmax = 8000;
    f.Paint_Wave();
    EXPECT_EQ(WaveMin, -256);
    EXPECT_EQ(WaveMax, 256);
}

// The press/drag sequences seen in pixels: a click leaves a red start line and " >>"; a held
// drag a red box; a cursor is cleared by the next move while the waveform and the marks stay.
TEST_F(TimeRulerMouse, ClicksAndDragsLeaveTheirMarksOnTheWaveform) {
    namespace in = rt::input;
    f.picTime.SetForeColor(kVorn);
    f.picTime.SetBackColor(kHinten);
    Huelle({{-1000, 1000, 10000}, {-1000, 1000, 20000}, {-1000, 1000, 30000}});
    f.WaveNeuZeichnen();
    ASSERT_EQ(WaveMin, -1000);

    in::MouseDown(f.picTime, rt::vbLeftButton, 0, 60000, 0);
    in::MouseUp(f.picTime, rt::vbLeftButton, 0, 60000, 0);
    EXPECT_EQ(Dauerhaft(60000, 500), kRot);
    EXPECT_EQ(Dauerhaft(15000, 500), kVorn) << "the waveform";
    const double w = f.picTime.TextWidth(" >>"), h = f.picTime.TextHeight(" >>");
    f.picTime.SetAutoRedraw(true);
    EXPECT_TRUE(FarbeIm(60000, 2, 60000 + w, 2 + h, kVorn)) << "the text \" >>\"";
    f.picTime.SetAutoRedraw(false);

    Ziehen(rt::vbLeftButton, 70000, 50000, 2000);
    for (double x : {50000.0, 70000.0}) EXPECT_EQ(Dauerhaft(x, 500), kRot) << x;
    EXPECT_EQ(Dauerhaft(60000, WaveMin), kRot) << "the box's top";
    EXPECT_EQ(Dauerhaft(60000, 500), kHinten) << "an outline; the old start line is gone";
    f.picTime.SetAutoRedraw(true);
    EXPECT_FALSE(FarbeIm(70000, 2, 70000 + w, 2 + h, kVorn)) << "no \" >>\" with a loop";
    f.picTime.SetAutoRedraw(false);

    // A cursor (a move without a button while the ruler counts as pressed, as the hand tool
    // sends it): gone with the next move, the image kept.
    f.picTime_MouseDown(rt::vbRightButton, 0, 90000, 0);
    f.picTime_MouseMove(0, 0, 100000, 0);
    EXPECT_EQ(f.picTime.Point(100000, 500), kVorn);
    f.picTime_MouseMove(0, 0, 110000, 0);
    EXPECT_EQ(f.picTime.Point(100000, 500), kHinten);
    EXPECT_EQ(f.picTime.Point(110000, 500), kVorn);
    EXPECT_EQ(f.picTime.Point(15000, 500), kVorn);
    EXPECT_EQ(f.picTime.Point(50000, 500), kRot);
    f.picTime_MouseUp(rt::vbRightButton, 0, 90000, 0);
    EXPECT_EQ(f.picTime.Point(110000, 500), kHinten);
}

// Without peaks and without media the ruler shows only the start line (and its " >>").
TEST_F(TimeRulerMouse, NoPeaksNoMediaShowsOnlyTheStartLine) {
    f.picTime.SetForeColor(kVorn);
    f.picTime.SetBackColor(kHinten);
    WavePeaks.ReDim(0, 0);
    SoundName.clear();
    LoopAnfang = 40000;
    f.LoopAnfangEndeBekannt = false;
    const std::size_t boxen = rt::Dialogs::Shown().size();
    f.WaveNeuZeichnen();
    EXPECT_EQ(rt::Dialogs::Shown().size(), boxen) << "nothing is built";
    EXPECT_EQ(WaveMin, -256);
    EXPECT_EQ(WaveMax, 256);
    f.picTime.SetAutoRedraw(true);
    EXPECT_TRUE(FarbeIm(40000, -256, 40000, 256, kRot));
    const double w = f.picTime.TextWidth(" >>"), h = f.picTime.TextHeight(" >>");
    EXPECT_FALSE(FarbeIm(0, -256, 39000, 256, kVorn));
    EXPECT_FALSE(FarbeIm(41000 + w, -256, 119000, 256, kVorn));
    EXPECT_TRUE(FarbeIm(40000, 2, 40000 + w, 2 + h, kVorn));
    f.picTime.SetAutoRedraw(false);
}

} // namespace

// Tapping a time grid however it was started (from rest, during a recording, or with Rec
// pressed while tapping) and ended with Esc leaves the hidden recording switch off: a later
// File, New show while a live set runs (output switched on by hand, a figure on a track) asks
// first: Cancel leaves the set playing and the show and its events as they were, and opens no
// media dialog; Switch output off ends the output before the media dialog opens, so no caption
// says output runs while the new show's folder has taken the set's figures and key list (the
// live show itself, its name among it, stays).
TEST_F(TimelineTransport, ANewShowDuringALiveSetAsksBeforeItEndsTheSet) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    MessageTable.Set(Sprache, 1432, "Live-Set spielt (Test)");
    MessageTable.Set(Sprache, 1434, "Neue Show beendet es (Test)");
    const std::string musik = Root() + "/musik/song.mp3";
    std::filesystem::create_directories(Root() + "/musik");
    editortest::WriteFile(musik, "ID3");
    media().AddMedia(musik, {60'000'000'000, 0, 0});
    struct Bediener : rt::MessageBoxOnlyProvider {
        int antwort = rt::vbCancel;
        std::string datei;
        int fragen = 0, dateiDialoge = 0;
        bool ausgabeBeimDialog = true;
        int MsgBox(const rt::MsgBoxRequest& r) override {
            if (r.prompt.find("Live-Set spielt (Test)") == std::string::npos) return rt::vbOK;
            ++fragen;
            EXPECT_NE(r.prompt.find("Neue Show beendet es (Test)"), std::string::npos) << r.prompt;
            EXPECT_EQ(r.buttons & 7, rt::vbOKCancel);
            return antwort;
        }
        std::optional<rt::FileDialogResult> FileDialog(const rt::FileDialogRequest&) override {
            ++dateiDialoge;
            ausgabeBeimDialog = Laeuft();
            return rt::FileDialogResult{datei};
        }
    };
    for (int antwort : {rt::vbCancel, rt::vbOK}) {
        SCOPED_TRACE(antwort == rt::vbOK ? "Switch output off" : "Cancel");
        Folge({0, 100, 200});
        SequenceGespeichertMerken();
        ShowOrdner = Root() + "/alt/";
        ShowDateiName = "Alt";
        LiveKeys.Name = "Set";
        frmSequenzer.Show();
        Bediener bediener;
        bediener.antwort = antwort;
        bediener.datei = musik;
        rt::DialogProvider* vorher = rt::Dialogs::Provider();
        rt::Dialogs::SetProvider(&bediener);
        bool imSet = false, danach = true;
        int16_t figur = -5;
        harness.At(200, [&] {
            imSet = frmHaupt.LiveSetLaeuft();
            Tracks(0).Figur = 1;
            rt::input::ChooseMenu(frmSequenzer.mnuNeueShow);
            danach = Laeuft();
            figur = Tracks(0).Figur;
            Stoppen();
        });
        frmHaupt.LaserAnAus();
        rt::Dialogs::SetProvider(vorher);
        ASSERT_TRUE(imSet);
        EXPECT_EQ(bediener.fragen, 1);
        if (antwort == rt::vbCancel) {
            EXPECT_EQ(bediener.dateiDialoge, 0);
            EXPECT_TRUE(danach) << "the set's output runs on";
            EXPECT_EQ(figur, 1) << "and plays its figure";
            EXPECT_EQ(Sequence.UBound(), 2);
            EXPECT_EQ(ShowDateiName, "Alt");
        } else {
            EXPECT_EQ(bediener.dateiDialoge, 1);
            EXPECT_FALSE(bediener.ausgabeBeimDialog) << "output is off before the new show is chosen";
            EXPECT_FALSE(danach);
            EXPECT_TRUE(Beschriftet(kAus)) << "no caption says output runs";
            EXPECT_EQ(ShowOrdner, Root() + "/musik/");
        }
        EXPECT_EQ(LiveKeys.Name, "Set") << "the live show keeps its name either way";
    }
    frmSequenzer.Hide();
}

// plain Play does not record.
TEST_F(TimelineTransport, AfterGridTappingAPlainPlayDoesNotRecord) {
    Geraet(Family::Tivra, DeviceKind::Tivra, {0});
    const auto tippen = [] {
        rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 183));
        frmSequenzer.EventsBearbeiten(5, 0, 0);
    };
    struct Fall {
        const char* name;
        std::function<void()> anfang;
    };
    const std::vector<Fall> faelle = {
        {"from rest", tippen},
        {"during a recording", [&] {
             frmSequenzer.Rec_Click();
             tippen();
         }},
        {"Rec pressed while tapping", [&] {
             tippen();
             frmSequenzer.Rec_Click();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TransportZuruecksetzen();
        frmSequenzer.mnuLaserAutomatik.SetChecked(false);
        f.anfang();
        ASSERT_TRUE(RasterAufnahme);
        EXPECT_FALSE(TimelineAufnahmeAktiv) << "tapping records nothing";
        Modul_Global::TasteGedrueckt(65, 2);
        Modul_Global::TasteGedrueckt(27, 2);
        Modul_Global::TasteLosgelassen(27, 2);
        EXPECT_FALSE(RasterAufnahme);
        EXPECT_FALSE(Spielt());
        EXPECT_EQ(frmSequenzer.checkTimelineAufnahme.Value(), rt::vbUnchecked);
        frmSequenzer.Play_Click();
        EXPECT_TRUE(TimelineSpielt);
        EXPECT_FALSE(TimelineAufnahmeAktiv) << "a plain Play after tapping";
        frmSequenzer.Anhalten__Click();
    }
}
