// The main window's tool buttons: the options lock in front of "Optionen", the switches, the
// window buttons and the window's keys.
#include "EditingTestSupport.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/frmBlack.h"
#include "editor/live/frmLive.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/options/OptionsLock.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Input.h"
#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace {

class WindowButtons : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        LoadShippedTexts();
        OptionenPasswort = kKeinOptionenPasswort;
    }
    void TearDown() override {
        OptionenPasswort = kKeinOptionenPasswort;
        frmHaupt.Besetzt = false;
        EditingTest::TearDown();
    }
    static std::string T(int n) { return MessageTable(Sprache, n); }
    // Raises error 5 in the first window event pass in which `bedingung` holds.
    void FehlerWenn(std::function<bool()> bedingung) {
        harness.AtDoEvents(1, [this, bedingung] {
            if (bedingung()) vb::Raise(vb::ErrInvalidCall);
            FehlerWenn(bedingung);
        });
    }
};

TEST_F(WindowButtons, OptionsOpenBehindTheLockOnTheReleaseTheRightButtonAtTheOutputPage) {
    struct Fall {
        const char* name;
        bool passwort;
        const char* antwort;  // nullptr: no question expected
        int knopf;
        bool offen;
        int seite;            // -1: not looked at
    };
    const Fall faelle[] = {
        {"no password, left button", false, nullptr, rt::vbLeftButton, true, -1},
        {"no password, right button", false, nullptr, rt::vbRightButton, true, 7},
        {"wrong password", true, "geheim", rt::vbRightButton, false, -1},
        {"right password, right button", true, "Geheim", rt::vbRightButton, true, 7},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        formOptionen.Unload();
        rt::Dialogs::ResetResponder();
        OptionenPasswort = f.passwort ? OptionenPasswortDigest("Geheim") : kKeinOptionenPasswort;
        if (f.antwort) rt::Dialogs::respond(rt::Answer::Text(f.antwort), "Enter password");
        if (f.passwort && !f.offen) rt::Dialogs::respond(rt::vbOK, "meep...");
        ASSERT_TRUE(rt::input::MouseUp(frmHaupt.Command2, f.knopf, 0, 10, 10));
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(rt::Dialogs::Shown().size(), f.passwort ? (f.offen ? 1u : 2u) : 0u);
        EXPECT_EQ(formOptionen.IsLoaded() && formOptionen.Visible(), f.offen);
        if (f.seite >= 0) {
            EXPECT_EQ(formOptionen.SichtbareSeite(), f.seite);
        }
    }
}

TEST_F(WindowButtons, FiguresOnTopLiftsTheIconWindowAndStoresTheChoice) {
    frmIcons.Show();
    for (const auto& [wert, gespeichert, oben] : {std::tuple{rt::vbChecked, "10000", true}, std::tuple{rt::vbUnchecked, "0", false}}) {
        frmHaupt.FigurenOnTop.SetValue(wert);
        EXPECT_EQ(win::GetPrivateProfileString("FigurenOnTop", "figurenOnTop", "<none>", 200, IniDatei), gespeichert);
        EXPECT_EQ(frmIcons.Topmost(), oben);
    }
}

TEST_F(WindowButtons, FrameRepeatWritesTheInverseUnlessTheFigureIsBeingShown) {
    Figures(1).Params(395) = 7;
    struct Fall {
        bool besetzt;
        int wert;
        double p395;
    };
    for (const Fall& f : {Fall{false, rt::vbChecked, 0}, Fall{false, rt::vbUnchecked, 1}, Fall{true, rt::vbChecked, 1}}) {
        frmHaupt.Besetzt = f.besetzt;
        frmHaupt.CheckFrameRepeat.SetValue(f.wert);
        EXPECT_EQ(Figures(1).Params(395), f.p395) << f.besetzt << f.wert;
    }
    EXPECT_TRUE(frmHaupt.CheckFrameRepeat.Visible());
}

TEST_F(WindowButtons, DmxSelectsTheCurrentMacroOnlyWhenTheListHasIt) {
    // As the start-up leaves it: shown once (which builds its sliders), minimised, hidden.
    frmDMX.Show();
    for (const auto& [eintraege, auswahl] : {std::pair{5, -1}, std::pair{6, 5}}) {
        SCOPED_TRACE(eintraege);
        frmDMX.Hide();
        frmDMX.SetWindowState(rt::vbMinimized);
        AktuellesMakro = 5;
        frmDMX.lstDMXMakro.Clear();
        for (int i = 0; i < eintraege; ++i) frmDMX.lstDMXMakro.AddItem("Makro" + std::to_string(i));
        frmHaupt.cmdDMX.SetValue(rt::vbChecked);
        EXPECT_TRUE(frmDMX.Visible());
        EXPECT_EQ(frmDMX.WindowState(), rt::vbNormal);
        EXPECT_EQ(frmDMX.lstDMXMakro.ListIndex(), auswahl);
        EXPECT_EQ(frmHaupt.cmdDMX.Value(), rt::vbUnchecked);
        EXPECT_FALSE(frmHaupt.cmdDMXBesetzt);
    }
}

// A minimised live window comes back maximised after a 200 ms wait; "Anim." sets the options'
// box of the same meaning.
TEST_F(WindowButtons, TheLiveWindowComesBackMaximisedAndAnimFollowsIntoTheOptions) {
    frmLive.Show();
    frmLive.SetWindowState(rt::vbMinimized);
    const double start = harness.NowMs();
    frmHaupt.cmdLiveFenster.SetValue(rt::vbChecked);
    EXPECT_TRUE(frmLive.Visible());
    EXPECT_EQ(frmLive.WindowState(), rt::vbMaximized);
    EXPECT_GE(harness.NowMs() - start, 200);
    EXPECT_EQ(frmHaupt.cmdLiveFenster.Value(), rt::vbUnchecked);
    EXPECT_FALSE(frmHaupt.cmdLiveFensterBesetzt);
    for (int wert : {rt::vbChecked, rt::vbUnchecked, rt::vbChecked}) {
        frmHaupt.checkZeigeAktuellenFrameInFigureditor2.SetValue(wert);
        EXPECT_EQ(formOptionen.checkZeigeAktuellenFrameInFigureditor.Value(), wert);
    }
}

// While output runs the text button stops it, opens the text window and arms the 50 ms
// laser-start timer (whose tick switches output on again); with output off it only opens the
// window.
TEST_F(WindowButtons, TheTextButtonPausesRunningOutputAroundTheTextWindow) {
    for (const bool lief : {false, true}) {
        SCOPED_TRACE(lief ? "output on" : "output off");
        frmZeichensatz.Unload();
        frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
        const std::string vorher = T(lief ? 62 : 61);
        for (rt::CheckBox* k : {&frmHaupt.cmdPlay, &frmHaupt.cmdStop, &frmLive.cmdPlay, &frmLive.cmdStop}) k->SetCaption(vorher);
        frmHaupt.cmdText_Click();
        for (rt::CheckBox* k : {&frmHaupt.cmdPlay, &frmHaupt.cmdStop, &frmLive.cmdPlay, &frmLive.cmdStop})
            EXPECT_EQ(k->Caption(), T(61)) << k->Name();
        EXPECT_TRUE(frmZeichensatz.Visible());
        EXPECT_EQ(frmHaupt.tmrLaserausgabeStart.Enabled(), lief);
        EXPECT_EQ(frmHaupt.tmrLaserausgabeStart.Interval(), 50);
    }
    // Its tick comes 50 ms after the click (what the tick does belongs to the output switch).
    const double start = harness.NowMs();
    double tick = -1;
    const auto alt = frmHaupt.tmrLaserausgabeStart.OnTimer;
    frmHaupt.tmrLaserausgabeStart.OnTimer = [&] {
        tick = harness.NowMs() - start;
        frmHaupt.tmrLaserausgabeStart.SetEnabled(false);
    };
    harness.RunFor(200);
    frmHaupt.tmrLaserausgabeStart.OnTimer = alt;
    EXPECT_GE(tick, 40);
    EXPECT_LE(tick, 55);
}

// Without media the first click gives the show "No.mp3" and its length and leaves the window
// hidden; the second shows it. A WAV show has no speed buttons.
TEST_F(WindowButtons, TheSequencerButtonOpensTheSilentMediaFirst) {
    const std::string gebaut = editortest::BuiltProgramFolder() + "/No.mp3";
    ASSERT_TRUE(std::filesystem::exists(gebaut)) << "build the silent_media target";
    std::filesystem::copy_file(gebaut, ProgramFolder() + "/No.mp3");
    ShowMedienPlayer.Erstellen();
    SoundName.clear();
    frmSequenzer.Load();
    frmSequenzer.Hide();
    SoundName.clear();
    ShowLaenge = 0;
    WavePeaks.ReDim(0, 10);
    frmHaupt.Command4.SetValue(rt::vbChecked);
    EXPECT_EQ(SoundName, kKeineMedienDatei);
    EXPECT_EQ(SoundTyp, "mp3");
    EXPECT_NEAR(ShowLaenge, 600000, 1000);
    EXPECT_EQ(WavePeaks.UBound(), 0);
    EXPECT_FALSE(frmSequenzer.Visible());
    EXPECT_EQ(frmHaupt.Command4.Value(), rt::vbUnchecked);
    for (int i : {0, 1}) frmSequenzer.cmdSpeed(i).SetVisible(true);
    frmHaupt.Command4.SetValue(rt::vbChecked);
    EXPECT_TRUE(frmSequenzer.Visible());
    EXPECT_TRUE(frmSequenzer.cmdSpeed(0).Visible() && frmSequenzer.cmdSpeed(1).Visible()) << "an MP3 keeps its speeds";

    frmSequenzer.Hide();
    SoundName = "Lied.wav";
    SoundTyp = "wav";
    frmHaupt.Command4.SetValue(rt::vbChecked);
    EXPECT_TRUE(frmSequenzer.Visible());
    EXPECT_FALSE(frmSequenzer.cmdSpeed(0).Visible());
    EXPECT_FALSE(frmSequenzer.cmdSpeed(1).Visible());
    EXPECT_FALSE(frmHaupt.Command4Besetzt);
}

// Keys of the main window go to the global handler as from any window but the timeline: the
// right arrow pages the figure list.
TEST_F(WindowButtons, AKeyDownReachesTheGlobalHandlerWithShiftZero) {
    frmHaupt.lstFiguren.SetListIndex(0);
    int taste = 39;
    frmHaupt.Form_KeyDown(taste, 2);
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 1);
    taste = 39;
    frmHaupt.Form_KeyUp(taste, 2);
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 1);
}

TEST_F(WindowButtons, AButtonComesBackUntickedAndUsableAfterAnError) {
    // Each button's handler meets a run-time error on its way: the DMX window's focus target
    // cannot take the focus, or an event its waits deliver raises one.
    struct Fall {
        const char* name;
        rt::CheckBox& knopf;
        bool& besetzt;
        std::function<void()> vorbereiten;
    };
    const Fall faelle[] = {
        {"DMX", frmHaupt.cmdDMX, frmHaupt.cmdDMXBesetzt,
         [] {
             frmDMX.Show();
             frmDMX.cmdHide.SetEnabled(false);
         }},
        {"Live", frmHaupt.cmdLiveFenster, frmHaupt.cmdLiveFensterBesetzt,
         [&] {
             frmLive.Show();
             frmLive.SetWindowState(rt::vbMinimized);
             // In the 200 ms wait after the window came back maximised (its own resize, which
             // also lets events run, has its own trap).
             auto seit = std::make_shared<double>(-1);
             FehlerWenn([this, seit] {
                 if (frmLive.WindowState() != rt::vbMaximized) return false;
                 if (*seit < 0) *seit = harness.NowMs();
                 return harness.NowMs() - *seit > 50;
             });
         }},
        {"Black Screen", frmHaupt.cmdBlack, frmHaupt.cmdBlackBesetzt,
         [&] {
             frmHaupt.Simulation = false;
             formOptionen.checkAutoMonitorSchwarz.SetValue(rt::vbChecked);
             FehlerWenn([] { return frmHaupt.checkTurbo.Value() == rt::vbChecked; });
         }},
        {"Optionen", frmHaupt.Command2, frmHaupt.Command2Besetzt, [&] { FehlerWenn([] { return true; }); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorbereiten();
        EXPECT_THROW(f.knopf.SetValue(rt::vbChecked), vb::VbError);
        EXPECT_EQ(f.knopf.Value(), rt::vbUnchecked);
        EXPECT_FALSE(f.besetzt);
    }
    frmDMX.cmdHide.SetEnabled(true);
    if (frmBlack.IsLoaded()) frmBlack.Unload();
    formOptionen.checkAutoMonitorSchwarz.SetValue(rt::vbUnchecked);
    frmHaupt.checkTurbo.SetValue(rt::vbUnchecked);
    TurboModus = false;
    // No guard stayed up: the next click does the button's work.
    frmDMX.Hide();
    frmHaupt.cmdDMX.SetValue(rt::vbChecked);
    EXPECT_TRUE(frmDMX.Visible());
    EXPECT_EQ(frmHaupt.cmdDMX.Value(), rt::vbUnchecked);
}

TEST_F(WindowButtons, TheClipTestRefusesAnAnswerThatIsNoWholeSixteenBitNumber) {
    // Frame 2 of figure 1 holds (1002,1) (2,2) (3,3).
    Tracks(EditorSpur).Frame = 2;
    for (const char* falsch : {"", "abc", "1.5", "40000", "-32769"}) {
        SCOPED_TRACE(falsch);
        rt::Dialogs::respond(rt::Answer::Text("0"), "links unten x1");
        rt::Dialogs::respond(rt::Answer::Text(falsch), "liks unten y1");
        rt::Dialogs::respond(rt::vbOK, T(1894));
        frmHaupt.Command3_Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(Figures(1).Frames(2).Punkte.UBound(), 3) << "nothing clipped";
    }
    const char* ecken[4][2] = {{"links unten x1", "-10000"}, {"liks unten y1", "-10000"}, {"rechts oben x2", "10000"}, {"rechts oben y2", "10000"}};
    for (const auto& e : ecken) rt::Dialogs::respond(rt::Answer::Text(e[1]), e[0]);
    frmHaupt.Command3_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(rt::Dialogs::Shown()[rt::Dialogs::Shown().size() - 4 + i].defaultText, ecken[i][1]);
    EXPECT_EQ(Figures(1).Frames(2).Punkte.UBound(), 3);
    // A field left of every point keeps none of them.
    const char* links[4] = {"-30000", "-30000", "-20000", "30000"};
    for (int i = 0; i < 4; ++i) rt::Dialogs::respond(rt::Answer::Text(links[i]), ecken[i][0]);
    frmHaupt.Command3_Click();
    EXPECT_LT(Figures(1).Frames(2).Punkte.UBound(), 3);
}

} // namespace
