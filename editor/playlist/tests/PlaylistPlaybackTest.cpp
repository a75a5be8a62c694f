// Playing the playlist through the timeline: Play, Stop, Next, Previous, the double click,
// the chaining after a show's end, the wait question, a missing show and the path rules.
// Virtual clock, DAC stand-ins with the laser automatic, scripted show media, shows in a folder
// of the test's own.
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/MessageTexts.h"
#include "editor/live/InputRouting.h"
#include "editor/live/MIDISetupForm.h"
#include "editor/live/MidiMessages.h"
#include "editor/live/frmMidi.h"
#include "editor/playback/tests/PlayLoopTestSupport.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/playlist/PlaylistFile.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowInfo.h"
#include "editor/shows/Sequence.h"
#include "editor/media/LasershowStartModul.h"
#include "editor/shows/ShowParts.h"
#include "editor/shows/frmShowInfo.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FileLists.h"
#include "platform/midi/TestMidi.h"
#include "platform/testing/WholeFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using dac::Family;

// A tenth of a second of silence as 8 kHz 16-bit mono PCM, from the RIFF layout.
std::string StilleWav() {
    const auto le = [](std::uint32_t v, int n) {
        std::string b;
        for (int i = 0; i < n; ++i) b += static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    const std::uint32_t daten = 1600;
    return "RIFF" + le(36 + daten, 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(8000, 4) + le(16000, 4) + le(2, 2) +
           le(16, 2) + "data" + le(daten, 4) + std::string(daten, '\0');
}

class PlaylistPlayback : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        LoadShippedTexts();
        // The play loop's captions as the fixture set them (the shipped texts replaced them).
        MessageTable.Set(Sprache, 61, playbacktest::kAus);
        MessageTable.Set(Sprache, 62, playbacktest::kAn);
        ResetPlaylistData();
        rt::SetDriveTable({});
        PlaylistTitelStart = false;
        PlayListPfadPrefix.clear();
        FrmSequenzer& f = frmSequenzer;
        f.SequenzStartTime = 1000;
        f.Speed = 1;
        f.mnuLaserAutomatik.SetChecked(true);
        f.mnuPlayListAbspielen.SetChecked(false);
        for (rt::Timer* t : {&f.tmrBlack, &f.tmrPlaylist, &f.tmrZeitAktualisieren}) t->SetEnabled(false);
        frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
        Geraet(Family::Tivra, DeviceKind::Tivra, {0});
        frmPlayList.Load();
        frmPlayList.checkAutoNextShow.SetEnabled(true);
        frmPlayList.checkAutoLoop.SetEnabled(true);
        frmPlayList.checkKlickShowstart.SetEnabled(true);
        frmPlayList.checkAutoNextShow.SetValue(rt::vbChecked);
        frmPlayList.checkAutoLoop.SetValue(rt::vbUnchecked);
        frmPlayList.checkKlickShowstart.SetValue(rt::vbUnchecked);
        frmPlayList.checkPlayOnlySelected.SetValue(rt::vbUnchecked);
        frmPlayList.cmdPlay.SetVisible(true);
        frmPlayList.cmdAnhalten.SetVisible(false);
        frmPlayList.GestarteteTitel.clear();
        playbacktest::GeskriptetesMedium().FollowClock(true);
        Shows = Root() + "/Shows/";
    }
    void TearDown() override {
        frmPlayList.checkAutoNextShow.SetEnabled(true);
        frmPlayList.checkAutoLoop.SetEnabled(true);
        frmPlayList.checkKlickShowstart.SetEnabled(true);
        frmPlayList.Unload();
        Stoppen();
        ResetPlaylistData();
        PlaylistTitelStart = false;
        PlayListPfadPrefix.clear();
        rt::SetDriveTable({});
        frmSequenzer.mnuPlayListAbspielen.SetChecked(false);
        PlayLoopTest::TearDown();
    }

    // A show file `ordner` + `name`.shw with its music (by default "show.wav") beside it, 3 s
    // long. Music that is no WAV file gets a few bytes only: the scripted player plays it.
    void Show(const std::string& ordner, const std::string& name, const std::string& musik = "show.wav") {
        std::filesystem::create_directories(ordner);
        std::string text;
        for (const std::string z : {"Belmora Korvandale Show  DateiVersion 3.0", "", "Test", musik.c_str(), "0,04", "0.02", "", "True",
                                    "PlayIldaWirdNichtMehrBenutzt", "KorvandaleV7 7.1", "2026-01-01", "12:00:00"})
            text += z + "\r\n";
        testing_support::WriteFile(ordner + name + ".shw", text);
        testing_support::WriteFile(ordner + musik, musik == "show.wav" ? StilleWav() : std::string("ID3"));
        playbacktest::GeskriptetesMedium().AddMedia(ordner + musik, {3'000'000'000, 0, 0});
    }
    // The playlist: one entry per stored path, lines named after the paths.
    static void Liste(const std::vector<std::string>& pfade) {
        PlaylistEntries.ReDim(-1, static_cast<long>(pfade.size()) - 1);
        for (std::size_t i = 0; i < pfade.size(); ++i) {
            PlaylistEntry& e = PlaylistEntries(static_cast<long>(i));
            e.ShowPfad = pfade[i];
            e.ShowDatei = pfade[i];
            e.PPS.fill(10000);
        }
        frmPlayList.ListeNeuAufbauen();
    }
    // Shows run inside the calls that start them (the play loop runs in their waits), so the
    // course is sampled every 50 ms from now on: each start with its show and time, each end.
    void Beobachten(double bisMs) {
        for (double ms = 50; ms <= bisMs; ms += 50)
            harness.At(ms, [this] {
                const bool s = Spielt();
                if (s && !spielteZuletzt_) starts_.push_back({harness.NowMs(), ShowDateiName});
                if (!s && spielteZuletzt_) enden_.push_back(harness.NowMs());
                spielteZuletzt_ = s;
            });
    }
    // Records every start as it happens, shows nested in the calls that start them included,
    // checked every 5 ms of virtual time (a wait or a play loop in between hands events on):
    // each call of Titel_Abspielen, and each show started, that is the first "Play" the music
    // receives after it was opened, with the show loaded. The play loop starts the music once
    // more from 0 at once; the show runs from that last "Play". `beimStart` runs after each
    // recorded start.
    void Mitschreiben(double bisMs, std::function<void()> beimStart = {}) {
        plays_ = Aufrufe("Play");
        opens_ = Aufrufe("Open");
        titel_ = frmPlayList.GestarteteTitel.size();
        const double ende = harness.NowMs() + bisMs;
        tick_ = [this, ende, beimStart] {
            const std::size_t n = Aufrufe("Play"), o = Aufrufe("Open");
            if (n > plays_) {
                plays_ = n;
                if (o > opens_) {
                    opens_ = o;
                    showStarts_.push_back({harness.NowMs(), harness.NowMs(), ShowDateiName});
                    if (beimStart) beimStart();
                } else if (!showStarts_.empty()) {
                    showStarts_.back().letztesPlay = harness.NowMs();
                }
            }
            const std::size_t t = frmPlayList.GestarteteTitel.size();
            if (t > titel_) titelAufrufe_.push_back(harness.NowMs());
            titel_ = t;
            if (harness.NowMs() < ende) harness.At(5, tick_);
        };
        harness.At(5, tick_);
    }
    static std::size_t Aufrufe(const std::string& art) {
        std::size_t n = 0;
        for (const std::string& z : playbacktest::GeskriptetesMedium().Log()) n += z.rfind(art, 0) == 0;
        return n;
    }
    std::vector<std::string> ShowsGestartet() const {
        std::vector<std::string> out;
        for (const ShowStart& z : showStarts_) out.push_back(z.show);
        return out;
    }
    std::vector<std::string> Gestartet() const {
        std::vector<std::string> out;
        for (const auto& z : starts_) out.push_back(z.second);
        return out;
    }
    static bool Leerlauf() {
        return frmPlayList.cmdPlay.Visible() && !frmPlayList.cmdAnhalten.Visible() &&
               !frmSequenzer.mnuPlayListAbspielen.Checked() && frmPlayList.cmdPlay.Enabled() &&
               frmPlayList.cmdAnhalten.Enabled() && frmPlayList.cmdNext.Enabled() && frmPlayList.cmdPrev.Enabled();
    }
    static bool Spielt() { return playbacktest::GeskriptetesMedium().IsPlaying(); }
    std::vector<std::string> Boxes() const {
        std::vector<std::string> out;
        for (const auto& d : rt::Dialogs::Shown())
            if (d.kind == rt::DialogRecord::Kind::MsgBox) out.push_back(d.text);
        return out;
    }
    static std::string T(int n) { return MessageTable(Sprache, n); }

    std::string Shows;
    std::vector<std::pair<double, std::string>> starts_;
    std::vector<double> enden_;
    bool spielteZuletzt_ = false;
    struct ShowStart {
        double erstesPlay, letztesPlay;
        std::string show;
    };
    std::vector<ShowStart> showStarts_;
    std::vector<double> titelAufrufe_;
    std::size_t plays_ = 0, opens_ = 0, titel_ = 0;
    std::function<void()> tick_;
};

constexpr const char* kPrefixFrage =
    "A playlist path prefix is defined, but the showpath is also using a prefix. Should the show path prefix be removed automatically?";
constexpr const char* kWarteFrage = "Please klick OK to start next show, Cancel will stop playlist";

// Play with no line: Stop shown, the mark unticked, nothing loaded; Stop brings Play back.
// "Play only Selected" without a mark at or after the line: idle again, nothing loaded.
TEST_F(PlaylistPlayback, PlayWithoutLineOrMarkLoadsNothing) {
    Show(Shows, "A");
    Liste({Shows + "A.shw", Shows + "A.shw"});
    ShowDateiName = "vorher";
    frmPlayList.cmdPlay.Click();
    EXPECT_FALSE(frmPlayList.cmdPlay.Visible());
    EXPECT_TRUE(frmPlayList.cmdAnhalten.Visible());
    EXPECT_FALSE(frmSequenzer.mnuPlayListAbspielen.Checked());
    EXPECT_EQ(ShowDateiName, "vorher");
    frmPlayList.cmdAnhalten.Click();
    EXPECT_TRUE(Leerlauf());

    frmPlayList.lstPlayList.SetListIndex(1);
    frmPlayList.lstPlayList.SetSelected(1, false);
    frmPlayList.SuchergebnisMarkieren(0);
    frmPlayList.checkPlayOnlySelected.SetValue(rt::vbChecked);
    frmPlayList.cmdPlay.Click();
    EXPECT_TRUE(Leerlauf());
    EXPECT_EQ(ShowDateiName, "vorher");
    EXPECT_FALSE(Spielt());
}

// A double click plays its line once: at its end the playlist stops despite Auto Next and
// Auto Loop, and the three boxes are enabled again. One arriving while the selection
// handler runs plays after it.
TEST_F(PlaylistPlayback, DoubleClickPlaysOnce) {
    for (const char* n : {"A", "B"}) Show(Shows, n);
    Liste({Shows + "A.shw", Shows + "B.shw"});
    frmPlayList.checkAutoLoop.SetValue(rt::vbChecked);
    frmPlayList.lstPlayList.SetListIndex(1);
    bool gesperrt = false;
    harness.At(2500, [&] {
        gesperrt = !frmPlayList.checkAutoNextShow.Enabled() && !frmPlayList.checkAutoLoop.Enabled() &&
                   !frmPlayList.checkKlickShowstart.Enabled();
    });
    Beobachten(12000);
    frmPlayList.lstPlayList_DblClick();
    harness.RunFor(12000);
    EXPECT_TRUE(gesperrt) << "a single-show run";
    EXPECT_EQ(Gestartet(), std::vector<std::string>{"B"});
    EXPECT_TRUE(Leerlauf());
    for (rt::CheckBox* b : {&frmPlayList.checkAutoNextShow, &frmPlayList.checkAutoLoop, &frmPlayList.checkKlickShowstart})
        EXPECT_TRUE(b->Enabled());

    // Held back while the selection handler runs, played when it is done.
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    frmPlayList.lstPlaylistUpdate = true;
    frmPlayList.lstPlayList_DblClick();
    EXPECT_FALSE(Spielt());
    EXPECT_TRUE(frmPlayList.DoppelklickWartet);
    frmPlayList.lstPlaylistUpdate = false;
    frmPlayList.lstPlayList.SetListIndex(0);
    EXPECT_FALSE(frmPlayList.DoppelklickWartet);
    EXPECT_TRUE(Spielt());
    EXPECT_EQ(ShowDateiName, "A");
    EXPECT_EQ(frmPlayList.GestarteteTitel, (std::vector<int16_t>{1, 0}));
    frmPlayList.cmdAnhalten.Click();
}

// Next on the last and Previous on the first line do nothing; idle, both only move the
// selection; playing, they play the line they reach.
TEST_F(PlaylistPlayback, NextAndPreviousMoveTheSelection) {
    for (const char* n : {"A", "B", "C"}) Show(Shows, n);
    Liste({Shows + "A.shw", Shows + "B.shw", Shows + "C.shw"});
    rt::ListBox& l = frmPlayList.lstPlayList;
    // The shows keep playing (no laser automatic, so no play loop ends them).
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    struct Schritt {
        const char* name;
        int von;
        bool next;
        int nach;
    };
    for (const Schritt& s : {Schritt{"next from none", -1, true, 0}, Schritt{"next", 1, true, 2}, Schritt{"next on the last", 2, true, 2},
                             Schritt{"prev", 2, false, 1}, Schritt{"prev on the first", 0, false, 0}, Schritt{"prev from none", -1, false, -1}}) {
        SCOPED_TRACE(s.name);
        l.SetListIndex(s.von);
        (s.next ? frmPlayList.cmdNext : frmPlayList.cmdPrev).Click();
        EXPECT_EQ(l.ListIndex(), s.nach);
        EXPECT_FALSE(Spielt());
    }
    EXPECT_TRUE(frmPlayList.GestarteteTitel.empty());

    l.SetListIndex(0);
    frmPlayList.cmdPlay.Click();
    frmPlayList.cmdNext.Click();
    EXPECT_EQ(ShowDateiName, "B");
    frmPlayList.cmdPrev.Click();
    EXPECT_EQ(ShowDateiName, "A");
    EXPECT_TRUE(Spielt());
    EXPECT_EQ(frmPlayList.GestarteteTitel, (std::vector<int16_t>{0, 1, 0}));
}

// "Wait before start next show" asks before every show, the first too; Cancel stops. A missing
// show: the loader's message, Play shown, the buttons enabled, the mark unticked.
TEST_F(PlaylistPlayback, WaitQuestionAndMissingShow) {
    for (const char* n : {"A", "B"}) Show(Shows, n);
    Liste({Shows + "A.shw", Shows + "B.shw", Shows + "Fehlt.shw"});
    frmPlayList.checkKlickShowstart.SetValue(rt::vbChecked);
    frmPlayList.lstPlayList.SetListIndex(0);
    rt::Dialogs::respond(rt::vbOK, kWarteFrage);
    rt::Dialogs::respond(rt::vbCancel, kWarteFrage);
    Beobachten(15000);
    frmPlayList.cmdPlay.Click();
    harness.RunFor(15000);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Gestartet(), std::vector<std::string>{"A"});
    EXPECT_EQ(ShowDateiName, "B") << "loaded, not started";
    EXPECT_TRUE(Leerlauf());
    EXPECT_FALSE(PlaylistTitelStart);

    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    frmPlayList.checkKlickShowstart.SetValue(rt::vbUnchecked);
    rt::Dialogs::ResetResponder();
    frmPlayList.lstPlayList.SetListIndex(2);
    rt::Dialogs::respond(rt::vbOK, "Fehlt.shw " + T(1039));
    frmPlayList.cmdPlay.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(Spielt());
    EXPECT_TRUE(Leerlauf());
    for (rt::Control* k : std::initializer_list<rt::Control*>{&frmPlayList.cmdUpdDown(0), &frmPlayList.cmdLoeschen, &frmPlayList.cmdAdd})
        EXPECT_TRUE(k->Enabled());
}

// Three entries chained end to end: with Auto Next each show's end starts the next title 2 s
// later, after the third Play shows again; with Auto Loop the first follows the third; with
// "Play only Selected" and the marks removed during a show, playback ends at its end.
TEST_F(PlaylistPlayback, ChainingEndToEnd) {
    for (const char* n : {"A", "B", "C"}) Show(Shows, n);
    Liste({Shows + "A.shw", Shows + "B.shw", Shows + "C.shw"});
    const double showMs = 3000, kettenMs = 2000;
    const auto neuBeginnen = [this] {
        frmPlayList.cmdAnhalten.Click();
        harness.RunFor(3000);
        showStarts_.clear();
        titelAufrufe_.clear();
        frmPlayList.GestarteteTitel.clear();
    };

    {
        SCOPED_TRACE("Auto Next");
        frmPlayList.lstPlayList.SetListIndex(0);
        Mitschreiben(30000);
        frmPlayList.cmdPlay.Click();
        harness.RunFor(30000);
        EXPECT_EQ(ShowsGestartet(), (std::vector<std::string>{"A", "B", "C"}));
        EXPECT_EQ(frmPlayList.GestarteteTitel, (std::vector<int16_t>{0, 1, 2}));
        ASSERT_EQ(titelAufrufe_.size(), 3u);
        ASSERT_EQ(showStarts_.size(), 3u);
        // Each title is asked for 2 s after the show before it ended.
        for (std::size_t k = 0; k + 1 < showStarts_.size(); ++k)
            EXPECT_NEAR(titelAufrufe_[k + 1] - (showStarts_[k].letztesPlay + showMs), kettenMs, 20) << k;
        EXPECT_TRUE(Leerlauf());
        EXPECT_FALSE(Spielt());
    }
    neuBeginnen();
    {
        SCOPED_TRACE("Auto Loop");
        frmPlayList.checkAutoLoop.SetValue(rt::vbChecked);
        frmPlayList.lstPlayList.SetListIndex(1);
        // Stopped by hand as the fourth show starts; the laser output, still on, goes off after.
        Mitschreiben(40000, [this] {
            if (showStarts_.size() != 4) return;
            frmPlayList.cmdAnhalten.Click();
            harness.At(500, [] { Stoppen(); });
        });
        frmPlayList.cmdPlay.Click();
        harness.RunFor(40000);
        EXPECT_EQ(ShowsGestartet(), (std::vector<std::string>{"B", "C", "A", "B"}));
        EXPECT_EQ(frmPlayList.GestarteteTitel, (std::vector<int16_t>{1, 2, 0, 1}));
        EXPECT_TRUE(Leerlauf());
        frmPlayList.checkAutoLoop.SetValue(rt::vbUnchecked);
    }
    neuBeginnen();
    {
        SCOPED_TRACE("Play only Selected, marks removed");
        frmPlayList.checkPlayOnlySelected.SetValue(rt::vbChecked);
        rt::ListBox& l = frmPlayList.lstPlayList;
        l.SetListIndex(0);
        for (int i = 0; i <= 2; ++i) l.SetSelected(i, false);
        frmPlayList.SuchergebnisMarkieren(0);
        frmPlayList.SuchergebnisMarkieren(2);
        ASSERT_EQ(l.ListIndex(), 0);
        ASSERT_TRUE(l.Selected(0) && !l.Selected(1) && l.Selected(2));
        Mitschreiben(20000, [] {
            for (int i = 0; i <= 2; ++i) frmPlayList.lstPlayList.SetSelected(i, false);
        });
        frmPlayList.cmdPlay.Click();
        harness.RunFor(20000);
        EXPECT_EQ(ShowsGestartet(), std::vector<std::string>{"A"});
        EXPECT_EQ(frmPlayList.GestarteteTitel, std::vector<int16_t>{0});
        EXPECT_TRUE(Leerlauf());
    }
}

// A playlist named as the file to load at start-up: loaded, its first entry selected and played.
TEST_F(PlaylistPlayback, AutoLoadedPlaylistPlaysItsFirstEntry) {
    for (const char* n : {"A", "B"}) Show(Shows, n);
    Liste({Shows + "B.shw", Shows + "A.shw"});
    const std::string datei = Root() + "/Auto.pll";
    testing_support::WriteFile(datei, PlaylistDateiBytes(PlaylistEntries));
    ResetPlaylistData();
    frmPlayList.ListeNeuAufbauen();
    INI_Schreiben_Lesen::IniWriteString("AutoFileLoad", "Show_Playlist_LiveShow", datei, IniQuellDatei);
    // The show keeps playing (no laser automatic, so no play loop ends it).
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    frmHaupt.tmrFileAutoload_Timer();
    EXPECT_EQ(frmPlayList.lstPlayList.ListCount(), 2);
    EXPECT_EQ(frmPlayList.lstPlayList.ListIndex(), 0);
    EXPECT_EQ(frmPlayList.GestarteteTitel, std::vector<int16_t>{0});
    EXPECT_EQ(ShowDateiName, "B");
    EXPECT_TRUE(Spielt());
    EXPECT_TRUE(frmPlayList.cmdAnhalten.Visible());
    frmPlayList.cmdAnhalten.Click();
}

// Notes on the MIDI program channel (2), fed through the in-process port, drive the playlist:
// 41 plays the selected line, 40 the next, 38 the previous, 45 line 3, 36 stops; note 60 names
// a line a list of five lacks and does nothing.
TEST_F(PlaylistPlayback, MidiProgramNotesPlayTheList) {
    for (const char* n : {"A", "B", "C", "D", "E"}) Show(Shows, n);
    Liste({Shows + "A.shw", Shows + "B.shw", Shows + "C.shw", Shows + "D.shw", Shows + "E.shw"});
    // The shows keep playing (no laser automatic, so no play loop ends them).
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    ResetInputRouting();
    ResetMidiMessages();
    MidiInZuordnung.LiveKanal = 1;
    MidiInZuordnung.ProgrammKanal = 2;
    MidiInZuordnung.TimelineKanal = 3;
    midi::TestBackend ports;
    ports.inputs = {"Keys"};
    midi::SetBackend(&ports);
    struct Aufraeumen {
        ~Aufraeumen() {
            frmMidi.MIDIInput1.Reset();
            midi::SetBackend(nullptr);
            MidiInName = MidiOutName = "";
            ResetInputRouting();
            ResetMidiMessages();
        }
    } aufraeumen;
    MidiInName = "Keys";
    MidiOutName = "Not Enabled";
    MIDISetupForm.Load();
    for (int i = 0; i < MIDISetupForm.ComboMidiIn.ListCount(); ++i)
        if (MIDISetupForm.ComboMidiIn.List(i) == "Keys") MIDISetupForm.ComboMidiIn.SetListIndex(i);
    MIDISetupForm.cmdOK_Click();
    frmPlayList.lstPlayList.SetListIndex(0);

    struct Schritt {
        uint8_t note;
        const char* show;  // loaded after the note
        int zeile;
        bool spielt;
        std::vector<int16_t> titel;
    };
    const Schritt schritte[] = {
        {41, "A", 0, true, {0}},          {40, "B", 1, true, {0, 1}},       {38, "A", 0, true, {0, 1, 0}},
        {45, "D", 3, true, {0, 1, 0, 3}}, {36, "D", 3, false, {0, 1, 0, 3}}, {60, "D", 3, false, {0, 1, 0, 3}},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(static_cast<int>(s.note));
        ASSERT_TRUE(ports.Feed("Keys", {0x91, s.note, 100}));
        rt::DoEvents();
        EXPECT_EQ(ShowDateiName, s.show);
        EXPECT_EQ(frmPlayList.lstPlayList.ListIndex(), s.zeile);
        EXPECT_EQ(Spielt(), s.spielt);
        EXPECT_EQ(frmPlayList.GestarteteTitel, s.titel);
    }
    EXPECT_TRUE(Leerlauf());
}

// The stored path and the prefix: a separator doubled by the join goes, a bare name loads from
// the prefix folder, a path from a drive or the root asks: Yes rewrites every entry (element -1
// too), shows 1184 and plays; No loads it as stored.
TEST_F(PlaylistPlayback, PathsAndThePrefix) {
    Show(Shows + "Set1/", "A");
    Show(Shows, "Bare");
    rt::SetDriveTable({{"d:", Root()}});
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    const std::string p = Shows;
    // The music as the show names it from a folder written with backslashes.
    playbacktest::GeskriptetesMedium().AddMedia(Root() + "/Shows\\Set1\\show.wav", {3'000'000'000, 0, 0});
    struct Fall {
        const char* name;
        std::string prefix, pfad;
        int antwort;  // to the prefix question; 0: not asked
        std::string ordner, gespeichert;
        bool spielt;
    };
    const Fall faelle[] = {
        {"bare name", p, "Bare.shw", 0, p, "Bare.shw", true},
        {"from the root, No", p, p + "Set1/A.shw", rt::vbNo, p + "Set1/", p + "Set1/A.shw", true},
        {"from the root, Yes", p, p + "Set1/A.shw", rt::vbYes, p + "Set1/", "Set1/A.shw", true},
        // The prefix's closing "\" and the path's opening one meet: one of them goes.
        {"stored with separators of its own", Root() + "/Shows\\", "\\Set1\\A.shw", 0, Root() + "/Shows\\Set1\\",
         "\\Set1\\A.shw", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rt::Dialogs::ResetResponder();
        frmPlayList.cmdAnhalten.Click();
        PlayListPfadPrefix = f.prefix;
        Liste({f.pfad});
        PlaylistEntries(-1).ShowPfad = f.pfad;
        frmPlayList.lstPlayList.SetListIndex(0);
        if (f.antwort) rt::Dialogs::respond(f.antwort, kPrefixFrage);
        if (f.antwort == rt::vbYes) rt::Dialogs::respond(rt::vbOK, T(1184));
        if (!f.spielt) rt::Dialogs::respond(rt::vbOK, T(1039));
        ShowDateiName.clear();
        frmPlayList.cmdPlay.Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_EQ(ShowOrdner, f.ordner);
        EXPECT_EQ(Spielt(), f.spielt);
        EXPECT_EQ(PlaylistEntries(0).ShowPfad, f.gespeichert);
        EXPECT_EQ(PlaylistEntries(-1).ShowPfad, f.gespeichert);
        EXPECT_EQ(Boxes().size(), static_cast<std::size_t>((f.antwort != 0) + (f.antwort == rt::vbYes) + !f.spielt));
    }
}

// A prefix typed without its closing separator is a folder all the same: adding stores the
// path inside it (a folder whose name only begins like it lies outside), and playing asks no
// prefix question; an entry stored that way by an older run, with the separator at its
// front, plays from the prefix folder too. Yes to the question for a path that does not hold
// the prefix loads it as stored instead of asking again and again.
TEST_F(PlaylistPlayback, APrefixWithoutItsClosingSeparator) {
    Show(Shows + "Set1/", "A");
    Show(Shows, "B");
    Show(Root() + "/ShowsAlt/", "C");
    Show(Root() + "/Anderswo/", "D");
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    formOptionen.Load();
    PlayListPfadPrefix = Root() + "/Shows";
    for (std::string pfad : {Shows + "Set1/A.shw", Shows + "B.shw"}) EXPECT_TRUE(frmPlayList.AddShow2Playlist(pfad));
    rt::Dialogs::respond(rt::vbOK, "A playList prefix ist defined");
    std::string daneben = Root() + "/ShowsAlt/C.shw";
    EXPECT_FALSE(frmPlayList.AddShow2Playlist(daneben));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    ASSERT_EQ(PlaylistEntries.UBound(), 1);
    EXPECT_EQ(PlaylistEntries(0).ShowPfad, "Set1/A.shw");
    EXPECT_EQ(PlaylistEntries(1).ShowPfad, "B.shw");

    struct Fall {
        const char* name;
        std::string gespeichert;
        int antwort;  // to the prefix question; 0: not asked
        std::string ordner;
    };
    const Fall faelle[] = {
        {"inside the prefix folder", "Set1/A.shw", 0, Shows + "Set1/"},
        {"directly in it", "B.shw", 0, Shows},
        {"stored with the separator in front", "/Set1/A.shw", 0, Shows + "Set1/"},
        {"from the root outside the prefix, Yes", Root() + "/Anderswo/D.shw", rt::vbYes, Root() + "/Anderswo/"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rt::Dialogs::ResetResponder();
        frmPlayList.cmdAnhalten.Click();
        PlayListPfadPrefix = Root() + "/Shows";
        Liste({f.gespeichert});
        frmPlayList.lstPlayList.SetListIndex(0);
        if (f.antwort) rt::Dialogs::respond(f.antwort, kPrefixFrage);
        ShowDateiName.clear();
        frmPlayList.cmdPlay.Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_EQ(ShowOrdner, f.ordner);
        EXPECT_TRUE(Spielt());
        EXPECT_EQ(PlaylistEntries(0).ShowPfad, f.gespeichert);
        EXPECT_EQ(Boxes().size(), f.antwort ? 1u : 0u) << "asked once at most, and no 1184 when nothing was cut";
    }
    frmPlayList.cmdAnhalten.Click();
}

// Drive letters stand for the drive table's folders, in an entry and in the prefix (also one
// typed without its closing separator); a show file chosen below the drive's folder is stored
// inside the prefix. A letter the table lacks fails the load with the folder's name.
TEST_F(PlaylistPlayback, DriveLettersMapThroughTheDriveTable) {
    Show(Shows + "Set1/", "A");
    rt::SetDriveTable({{"/", "/"}, {"d:", Root()}});
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    formOptionen.Load();
    // The player gets the music by its file-system name, whatever separators the folder has.
    const auto zuletztGeoeffnet = [] {
        std::string datei;
        for (const std::string& z : playbacktest::GeskriptetesMedium().Log())
            if (z.rfind("Open ", 0) == 0) datei = z.substr(5);
        return datei;
    };

    PlayListPfadPrefix = "D:\\Shows\\";
    std::string gewaehlt = Shows + "Set1/A.shw";
    ASSERT_TRUE(frmPlayList.AddShow2Playlist(gewaehlt));
    EXPECT_EQ(PlaylistEntries(0).ShowPfad, "Set1/A.shw");

    struct Fall {
        const char* name;
        std::string prefix, pfad, ordner;
        bool spielt;
    };
    const Fall faelle[] = {
        {"an entry on a drive", "", "d:\\Shows\\Set1\\A.shw", Root() + "\\Shows\\Set1\\", true},
        {"a prefix on a drive", "d:\\Shows\\", "Set1\\A.shw", Root() + "\\Shows\\Set1\\", true},
        {"a prefix on a drive without its separator", "D:\\Shows", "Set1\\A.shw", Root() + "\\Shows\\Set1\\", true},
        {"the entry added above", "D:\\Shows\\", "Set1/A.shw", Root() + "\\Shows\\Set1/", true},
        {"a letter the table lacks", "", "e:\\Shows\\Set1\\A.shw", "e:\\Shows\\Set1\\", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rt::Dialogs::ResetResponder();
        frmPlayList.cmdAnhalten.Click();
        PlayListPfadPrefix = f.prefix;
        Liste({f.pfad});
        frmPlayList.lstPlayList.SetListIndex(0);
        if (!f.spielt) rt::Dialogs::respond(rt::vbOK, f.ordner + " Path not found");
        frmPlayList.cmdPlay.Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_EQ(ShowOrdner, f.ordner);
        EXPECT_EQ(Spielt(), f.spielt);
        if (f.spielt) {
            EXPECT_EQ(ShowDateiName, "A");
            EXPECT_EQ(zuletztGeoeffnet(), Shows + "Set1/show.wav");
        } else {
            EXPECT_TRUE(Leerlauf());
        }
        EXPECT_EQ(PlaylistEntries(0).ShowPfad, f.pfad) << "the stored path stays as it is";
    }
    frmPlayList.cmdAnhalten.Click();
}

// A path that holds the prefix only further inside keeps it: Yes to the prefix question cuts
// nothing there (cut from the middle, the rest would name another folder), shows no 1184 and
// loads the path as stored.
TEST_F(PlaylistPlayback, APrefixInsideAPathIsNotCut) {
    const std::string anderswo = Root() + "/Alt" + Shows;
    Show(anderswo + "Set1/", "A");
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    PlayListPfadPrefix = Shows;
    Liste({anderswo + "Set1/A.shw"});
    PlaylistEntries(-1).ShowPfad = anderswo + "Set1/A.shw";
    frmPlayList.lstPlayList.SetListIndex(0);
    rt::Dialogs::respond(rt::vbYes, kPrefixFrage);
    frmPlayList.cmdPlay.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(PlaylistEntries(0).ShowPfad, anderswo + "Set1/A.shw");
    EXPECT_EQ(PlaylistEntries(-1).ShowPfad, anderswo + "Set1/A.shw");
    EXPECT_EQ(ShowOrdner, anderswo + "Set1/");
    EXPECT_TRUE(Spielt());
    EXPECT_EQ(Boxes().size(), 1u) << "the question only";
    frmPlayList.cmdAnhalten.Click();
}

// A title replaces the show's events: edited events are offered for saving first, as every
// other show load does, while the old show is still the current one. Save writes them into the
// old show's file and plays; Don't save plays; Cancel plays nothing, keeps the events and
// leaves the playlist idle.
TEST_F(PlaylistPlayback, ATitleAsksBeforeUnsavedEventsGo) {
    Show(Shows, "Neu");
    Show(Root() + "/Alt/", "Alt");
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    // The show as loaded, then edited: one event more than its file holds.
    const auto bearbeitet = [] {
        SequenceLeeren();
        SequenceGespeichertMerken();
        Sequence.ReDimPreserve(0, 2);
        Sequence(2).StartZeit = 1234;
        Sequence(2).Spur = 1;
        Sequence(2).Art = 143;
        Sequence(2).Taste = 65;
        Sequence(2).Wert = 1;
        ASSERT_TRUE(SequenceGeaendert());
    };
    struct Fall {
        const char* name;
        int antwort;
        bool spielt;
        bool gespeichert;
    };
    const Fall faelle[] = {
        {"Save", rt::vbYes, true, true},
        {"Don't save", rt::vbNo, true, false},
        {"Cancel", rt::vbCancel, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rt::Dialogs::ResetResponder();
        frmPlayList.cmdAnhalten.Click();
        std::filesystem::remove(Root() + "/Alt/Alt.seq");
        ShowOrdner = Root() + "/Alt/";
        ShowDateiName = "Alt";
        bearbeitet();
        Liste({Shows + "Neu.shw"});
        frmPlayList.lstPlayList.SetListIndex(0);
        rt::Dialogs::respond(f.antwort, T(1361));
        frmPlayList.cmdPlay.Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        EXPECT_EQ(Spielt(), f.spielt);
        EXPECT_EQ(ShowDateiName, f.spielt ? "Neu" : "Alt");
        EXPECT_EQ(std::filesystem::exists(Root() + "/Alt/Alt.seq"), f.gespeichert) << "the old show's own file";
        if (!f.spielt) {
            EXPECT_TRUE(SequenceGeaendert()) << "the edit is still there";
            EXPECT_EQ(Sequence.UBound(), 2);
            EXPECT_TRUE(Leerlauf());
            EXPECT_FALSE(PlaylistTitelStart);
        }
        frmPlayList.cmdAnhalten.Click();
        Stoppen();
    }
    // During a live set (output on, no timeline show) the questions come before anything is
    // stopped: Cancel at the unsaved events leaves the output running, though the live set's
    // question was answered with Switch output off.
    frmSequenzer.mnuLaserAutomatik.SetChecked(true);
    rt::Dialogs::ResetResponder();
    bearbeitet();
    Liste({Shows + "Neu.shw"});
    frmPlayList.lstPlayList.SetListIndex(0);
    bool vorher = false, nachher = false;
    harness.At(200, [&] {
        vorher = Laeuft();
        rt::Dialogs::respond(rt::vbOK, T(1432));
        rt::Dialogs::respond(rt::vbCancel, T(1361));
        frmPlayList.cmdPlay.Click();
        nachher = Laeuft();
        Stoppen();
    });
    frmHaupt.LaserAnAus();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_TRUE(vorher);
    EXPECT_TRUE(nachher) << "the live set's output is left as it was";
    EXPECT_FALSE(Spielt());
    EXPECT_TRUE(Leerlauf());
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);

    // A show loaded as it stands asks nothing. (The save above wrote the old show's file from
    // what the options window held, which was never that show's: it is written anew.)
    rt::Dialogs::ResetResponder();
    SequenceGespeichertMerken();
    Show(Root() + "/Alt/", "Alt");
    Liste({Shows + "Neu.shw", Root() + "/Alt/Alt.shw"});
    frmPlayList.lstPlayList.SetListIndex(1);
    frmPlayList.cmdPlay.Click();
    EXPECT_TRUE(Spielt());
    EXPECT_EQ(ShowDateiName, "Alt");
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    frmPlayList.cmdAnhalten.Click();
}

// A title while a live set runs, with nothing unsaved, asks before it ends the set: Cancel
// leaves the set playing and the playlist idle (and a take recorded under the set recording);
// Switch output off ends the set before the title's show loads, and that show then runs the
// output as its own (its end reports no set).
TEST_F(PlaylistPlayback, ATitleDuringALiveSetAsksBeforeItEndsTheSet) {
    Show(Shows, "Neu");
    struct Fall {
        const char* name;
        int antwort;
        bool spielt;
        bool aufnahme; // a take records under the set when the title is asked for
    };
    for (const Fall& f : {Fall{"Cancel", rt::vbCancel, false, false}, Fall{"Switch output off", rt::vbOK, true, false},
                          Fall{"Cancel while a take records", rt::vbCancel, false, true},
                          Fall{"Switch output off while a take records", rt::vbOK, true, true}}) {
        SCOPED_TRACE(f.name);
        rt::Dialogs::ResetResponder();
        SequenceLeeren();
        SequenceGespeichertMerken();
        Liste({Shows + "Neu.shw"});
        frmPlayList.lstPlayList.SetListIndex(0);
        bool vorher = false, danach = false, spielt = false, unterSet = true, nimmtAuf = false;
        int16_t figur = -5;
        harness.At(200, [&] {
            vorher = Laeuft();
            if (f.aufnahme) {
                frmSequenzer.Rec_Click();
                ASSERT_TRUE(TimelineAufnahmeAktiv);
                ASSERT_TRUE(LasershowStartModul::ZeitleisteUnterLaufenderAusgabe);
            }
            Tracks(0).Figur = 1; // the set plays a figure
            rt::Dialogs::respond(f.antwort, T(1432));
            const std::size_t geoeffnet = Aufrufe("Open");
            frmPlayList.cmdPlay.Click();
            nimmtAuf = TimelineAufnahmeAktiv;
            danach = Laeuft();
            spielt = Aufrufe("Open") > geoeffnet && Spielt(); // the title's music opened and plays
            unterSet = LasershowStartModul::ZeitleisteUnterLaufenderAusgabe;
            figur = Tracks(0).Figur;
            frmPlayList.cmdAnhalten.Click();
            Stoppen();
        });
        frmHaupt.LaserAnAus();
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        ASSERT_TRUE(vorher);
        EXPECT_EQ(spielt, f.spielt);
        if (!f.spielt) {
            EXPECT_TRUE(danach) << "the set's output runs on";
            EXPECT_EQ(figur, 1) << "and plays its figure";
            EXPECT_EQ(nimmtAuf, f.aufnahme) << "the take records on";
            EXPECT_TRUE(Leerlauf());
            EXPECT_FALSE(PlaylistTitelStart);
        } else {
            EXPECT_EQ(ShowDateiName, "Neu");
            EXPECT_FALSE(unterSet) << "the title's show started with output off";
        }
    }
}

// A title whose music is no WAV file: the waveform strip cannot be drawn, and its notice
// comes as the main window's info line, not as a box that would hold the show's start (and
// stand over the running music) at every title.
TEST_F(PlaylistPlayback, TheWaveformNoticeIsNoBoxAtATitlesStart) {
    Show(Shows, "Mp3", "lied.mp3");
    frmSequenzer.Show();
    Liste({Shows + "Mp3.shw"});
    frmPlayList.lstPlayList.SetListIndex(0);
    frmPlayList.cmdPlay.Click();
    EXPECT_TRUE(Spielt());
    harness.RunFor(500);
    EXPECT_EQ(SoundTyp, "mp3");
    EXPECT_TRUE(Boxes().empty()) << Boxes().front();
    EXPECT_EQ(frmHaupt.frmHauptInfo.Caption(), T(1267));
    frmPlayList.cmdAnhalten.Click();
    Stoppen();
    // Outside playback the strip's hint is the box it was.
    rt::Dialogs::respond(rt::vbOK, T(1267));
    rt::Dialogs::respond(rt::vbYes, T(1234));
    frmSequenzer.WaveNeuZeichnen();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
}

// Each show's information sheet is read when it starts, but its window does not come up over
// the playlist (and its Stop) at every show.
TEST_F(PlaylistPlayback, TheShowSheetDoesNotComeUpOverThePlaylist) {
    for (const char* n : {"A", "B"}) {
        Show(Shows, n);
        ShowInfo blatt;
        ShowInfoLeeren(blatt);
        blatt.Lasershow.Showname = std::string("Blatt ") + n;
        testing_support::WriteFile(Shows + n + ".info", ShowInfoBytes(blatt));
    }
    Liste({Shows + "A.shw", Shows + "B.shw"});
    frmSequenzer.mnuAutomatischZeigen.SetChecked(true);
    frmPlayList.Show();
    std::vector<bool> offen;
    std::vector<std::string> blaetter;
    Mitschreiben(20000, [&] {
        offen.push_back(frmShowInfo.IsLoaded() && frmShowInfo.IsShown());
        blaetter.push_back(ShowInfos.Lasershow.Showname);
    });
    frmPlayList.lstPlayList.SetListIndex(0);
    frmPlayList.cmdPlay.Click();
    harness.RunFor(20000);
    EXPECT_EQ(ShowsGestartet(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(offen, (std::vector<bool>{false, false}));
    EXPECT_EQ(blaetter, (std::vector<std::string>{"Blatt A", "Blatt B"}));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// The path rules one by one.
TEST(PlaylistPfad, SplitJoinAndAsk) {
    struct Fall {
        std::string pfad, ordner, name;
    };
    for (const Fall& f : {Fall{"\\Set1\\A.shw", "\\Set1\\", "A"}, Fall{"/x/y/B.shw", "/x/y/", "B"}, Fall{"Bare.SHW", "", "Bare"},
                          Fall{"Bare", "", "Bare"}, Fall{"d:\\ab", "d:\\", ""}}) {
        const playlistpfad::ShowOrt o = playlistpfad::Zerlegen(f.pfad);
        EXPECT_EQ(o.Ordner, f.ordner) << f.pfad;
        EXPECT_EQ(o.Name, f.name) << f.pfad;
    }
    EXPECT_EQ(playlistpfad::MitPrefix("c:\\Shows\\", "\\Set1\\"), "c:\\Shows\\Set1\\");
    EXPECT_EQ(playlistpfad::MitPrefix("/srv/shows/", "/a//b/"), "/srv/shows/a//b/") << "only the first doubling";
    EXPECT_EQ(playlistpfad::MitPrefix("", "Set1\\"), "Set1\\");
    for (auto [ordner, prefix, frage] : std::initializer_list<std::tuple<const char*, const char*, bool>>{
             {"d:\\x\\", "p", true}, {"D:/x/", "p", true}, {"/srv/", "p", true}, {"\\x\\", "p", false}, {"d:\\x\\", "", false}, {"", "p", false}})
        EXPECT_EQ(playlistpfad::BrauchtPrefixFrage(ordner, prefix), frage) << ordner << " | " << prefix;
}

} // namespace
