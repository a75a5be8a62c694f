// Macro playback on the DMX window: the crossfade on the virtual clock, the step timer's run
// modes, the output button, the macro selection (key label, settings on the controls), the
// playback settings and the DMX monitor's bars.
#include "editor/dmx/tests/DmxFixture.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace dmxtest;

// ---- crossfade ----------------------------------------------------------------------------

struct BlendFall {
    const char* name;
    int von, nach, teile;
    double master;
    int flag;
    std::vector<int> gesendet;  // channel 1 after each sub-step
};

TEST_F(DmxPlayback, CrossfadeSendsTheFlooredSubStepsAndLandsOnTheTarget) {
    std::vector<int> stillstand(19, 100);
    stillstand.push_back(110);
    std::vector<int> fallend;
    for (int v = 99; v >= 81; --v) fallend.push_back(v);
    fallend.push_back(90);
    const BlendFall faelle[] = {
        {"0 to 255 in 10", 0, 255, 10, 1, 255, {25, 50, 75, 100, 125, 150, 175, 200, 225, 255}},
        {"255 to 0 in 10", 255, 0, 10, 1, 255, {229, 203, 177, 151, 125, 99, 73, 47, 21, 0}},
        {"rising by 0.5 stalls", 100, 110, 20, 1, 255, stillstand},
        {"falling by 0.5 undershoots", 100, 90, 20, 1, 255, fallend},
        {"master-flagged 200 at 0.5 fades to 100", 0, 200, 4, 0.5, 255, {25, 50, 75, 100}},
        {"unflagged 200 at 0.5 fades to 200", 0, 200, 4, 0.5, 0, {50, 100, 150, 200}},
    };
    for (const BlendFall& f : faelle) {
        SCOPED_TRACE(f.name);
        DmxMaster = f.master;
        DmxIstWerte(1) = static_cast<uint8_t>(f.von);
        DmxOut(1) = static_cast<uint8_t>(f.von);
        DmxMacro& m = Makro(4, 1, {f.nach});
        m.Schritte(0).Flag(1) = static_cast<uint8_t>(f.flag);
        m.Einstellungen(3) = f.teile;
        m.Einstellungen(4) = 10;
        Waehle(4);
        EXPECT_EQ(DmxUeberblendRest, f.teile);
        EXPECT_EQ(DmxOut(1), f.von);  // the first sub-step follows one tick later
        std::vector<int> gesendet;
        for (int rest = f.teile - 1; rest >= 0; --rest) {
            ASSERT_TRUE(harness.RunUntil([&] { return DmxUeberblendRest <= rest; }, 30)) << rest;
            gesendet.push_back(DmxOut(1));
        }
        EXPECT_EQ(gesendet, f.gesendet);
        EXPECT_FALSE(frmDMX.tmrDmxUeberblendTimer.Enabled());
        Waehle(0);  // the next case selects position 4 anew
    }
}

TEST_F(DmxPlayback, CrossfadeTimingAndTheCasesWithoutATimer) {
    // One sub-step of 10 ms: the target goes out 10 ms after the step output, not before.
    DmxMacro& m = Makro(4, 1, {200});
    m.Einstellungen(3) = 1;
    m.Einstellungen(4) = 10;
    Waehle(4);
    harness.RunFor(8);
    EXPECT_EQ(DmxOut(1), 0);
    ASSERT_TRUE(harness.RunUntil([] { return DmxOut(1) == 200; }, 5));
    EXPECT_EQ(DmxUeberblendRest, 0);

    // No tick time and 4 sub-steps: a quarter of the way at once, and there it stays.
    DmxIstWerte(1) = 0;
    Makro(5, 1, {200}).Einstellungen(3) = 4;
    Waehle(5);
    EXPECT_EQ(DmxOut(1), 50);
    EXPECT_EQ(DmxUeberblendRest, 3);
    harness.RunFor(100);
    EXPECT_EQ(DmxOut(1), 50);

    // A sub-step count of 0 (only a file holds one) counts as 1: the target at once.
    DmxIstWerte(1) = 0;
    Makro(4, 1, {120}).Einstellungen(3) = 0;
    DmxMakros(4).Einstellungen(4) = 0;
    Waehle(4);
    EXPECT_EQ(DmxOut(1), 120);
    EXPECT_EQ(frmDMX.scrDMXEffect(0).Value(), 1);
    EXPECT_EQ(DmxMakros(4).Einstellungen(3), 1);  // the slider showed 1 and stored it
    EXPECT_EQ(DmxReglerSperre, 0);
}

TEST_F(DmxPlayback, ANewStepDuringACrossfadeStartsFromTheValuesLastSent) {
    DmxMacro& m = Makro(4, 2, {100, 0});
    m.Einstellungen(3) = 10;
    m.Einstellungen(4) = 10;
    Waehle(4);
    ASSERT_TRUE(harness.RunUntil([] { return DmxUeberblendRest <= 5; }, 100));
    EXPECT_EQ(DmxOut(1), 50);
    frmDMX.scrStep.SetValue(1);  // step 1 (value 0) from 50: increments of -5
    EXPECT_EQ(AktuellerSchritt, 1);
    EXPECT_EQ(DmxUeberblendRest, 10);
    ASSERT_TRUE(harness.RunUntil([] { return DmxUeberblendRest <= 9; }, 30));
    EXPECT_EQ(DmxOut(1), 45);
    ASSERT_TRUE(harness.RunUntil([] { return DmxUeberblendRest <= 0; }, 200));
    EXPECT_EQ(DmxOut(1), 0);
}

// ---- step timer ---------------------------------------------------------------------------

struct LaufFall {
    const char* name;
    long schritte;
    int modus, halt;
    std::vector<int> positionen;  // the step after the selection, then after each tick
    bool timerAmEnde;
};

TEST_F(DmxPlayback, StepTimerRunModes) {
    const LaufFall faelle[] = {
        {"forward repeats", 3, 0, 0, {0, 1, 2, 0, 1}, true},
        {"forward stops on the last step", 3, 0, 1, {0, 1, 2, 2, 2}, false},
        {"backward starts at the end and repeats", 3, 1, 0, {2, 1, 0, 2, 1}, true},
        {"backward stops on the first step", 3, 1, 1, {2, 1, 0, 0}, false},
        {"ping-pong does not repeat the turning step", 4, 2, 0, {0, 1, 2, 3, 2, 1, 0, 1, 2}, true},
        {"ping-pong over two steps", 2, 2, 0, {0, 1, 0, 1, 0}, true},
        {"ping-pong stops after one pass forward and back", 2, 2, 1, {0, 1, 0, 0, 0}, false},
        {"an unknown run mode stays", 3, 7, 0, {2, 2, 2}, true},
    };
    Starten();
    for (const LaufFall& f : faelle) {
        SCOPED_TRACE(f.name);
        DmxMacro& m = Makro(4, f.schritte);
        m.Einstellungen(1) = 500;
        m.Einstellungen(2) = f.modus;
        m.Einstellungen(5) = f.halt;
        Waehle(0);
        Waehle(4);
        EXPECT_EQ(frmDMX.tmrStepTimer.Interval(), 500);
        EXPECT_TRUE(frmDMX.tmrStepTimer.Enabled());
        std::vector<int> positionen{AktuellerSchritt};
        for (std::size_t i = 1; i < f.positionen.size(); ++i) {
            frmDMX.tmrStepTimer_Timer();
            positionen.push_back(AktuellerSchritt);
            // Every step that becomes current is output.
            EXPECT_EQ(DmxOut(1), 10 * AktuellerSchritt);
        }
        EXPECT_EQ(positionen, f.positionen);
        EXPECT_EQ(frmDMX.tmrStepTimer.Enabled(), f.timerAmEnde);
    }
}

TEST_F(DmxPlayback, TheStepTimerTicksOnTheClockOnlyWhileOutputRuns) {
    Makro(4, 3).Einstellungen(1) = 100;
    Waehle(4);
    EXPECT_FALSE(frmDMX.tmrStepTimer.Enabled());  // stopped: selection outputs, nothing steps
    EXPECT_EQ(Schreibzugriffe(), 1);
    Starten();
    EXPECT_EQ(frmDMX.cmdPlay.Caption(), kLaeuft);
    EXPECT_EQ(frmDMX.cmdPlay.Value(), rt::vbUnchecked);  // the button shows released
    ASSERT_TRUE(frmDMX.tmrStepTimer.Enabled());
    harness.RunFor(90);
    EXPECT_EQ(AktuellerSchritt, 0);
    ASSERT_TRUE(harness.RunUntil([] { return AktuellerSchritt == 1; }, 20));
    ASSERT_TRUE(harness.RunUntil([] { return AktuellerSchritt == 2; }, 110));

    // Stopping leaves the timer on; its next tick plays the off macro (every routed channel 0).
    frmDMX.cmdPlay.SetValue(rt::vbChecked);
    EXPECT_EQ(frmDMX.cmdPlay.Caption(), kGestoppt);
    EXPECT_TRUE(frmDMX.tmrStepTimer.Enabled());
    EXPECT_EQ(DmxOut(1), 20);
    ASSERT_TRUE(harness.RunUntil([] { return AktuellesMakro == 3; }, 110));
    EXPECT_FALSE(frmDMX.tmrStepTimer.Enabled());
    EXPECT_EQ(frmDMX.lstDMXMakro.ListIndex(), 3);
    EXPECT_EQ(DmxOut(1), 0);

    // A one-step macro never steps; step time 0 never ticks.
    Starten();
    Makro(5, 1, {77});
    Waehle(5);
    EXPECT_FALSE(frmDMX.tmrStepTimer.Enabled());
    EXPECT_EQ(frmDMX.scrStep.Max(), 0);
    EXPECT_EQ(DmxOut(1), 77);
    Makro(4, 3).Einstellungen(1) = 0;
    Waehle(4);
    EXPECT_TRUE(frmDMX.tmrStepTimer.Enabled());
    harness.RunFor(1000);
    EXPECT_EQ(AktuellerSchritt, 0);
}

TEST_F(DmxPlayback, ReArmingMovesToTheStartPositionAndOutputsOnlyOnAChange) {
    DmxMacro& m = Makro(4, 5);
    Waehle(4);
    ASSERT_EQ(AktuellerSchritt, 0);
    int vorher = Schreibzugriffe();
    frmDMX.StepTimerEinstellen();  // forward, already at the first step
    EXPECT_EQ(Schreibzugriffe(), vorher);

    frmDMX.optFrameLauf(1).SetValue(true);  // backward: to the last step, which is output
    EXPECT_EQ(m.Einstellungen(2), 1);
    EXPECT_EQ(AktuellerSchritt, 4);
    EXPECT_EQ(DmxOut(1), 40);
    vorher = Schreibzugriffe();
    frmDMX.StepTimerEinstellen();
    EXPECT_EQ(Schreibzugriffe(), vorher);

    frmDMX.optFrameLauf(2).SetValue(true);  // ping-pong starts at the first step
    EXPECT_EQ(AktuellerSchritt, 0);
    frmDMX.CheckFrameRepeat.SetValue(rt::vbUnchecked);
    EXPECT_EQ(m.Einstellungen(5), 1);

    // Selecting a macro shows its settings on the controls.
    DmxMacro& b = Makro(5, 2);
    b.Einstellungen(2) = 1;
    b.Einstellungen(5) = 0;
    b.Einstellungen(3) = 7;
    b.Einstellungen(4) = 250;
    Waehle(5);
    EXPECT_TRUE(frmDMX.optFrameLauf(1).Value());
    EXPECT_EQ(frmDMX.CheckFrameRepeat.Value(), rt::vbChecked);
    EXPECT_EQ(frmDMX.scrDMXEffect(0).Value(), 7);
    EXPECT_EQ(frmDMX.txtDMXEffect(0).Text(), "7");
    EXPECT_EQ(frmDMX.scrDMXEffect(1).Value(), 250);
    EXPECT_EQ(frmDMX.txtDMXEffect(1).Text(), "250");
    EXPECT_EQ(AktuellerSchritt, 1);
    EXPECT_EQ(frmDMX.scrStep.Max(), 1);
    // Dragging the thumb outputs the step that is current; the release makes the new one current.
    frmDMX.scrStep.UserTrack(0);
    EXPECT_EQ(AktuellerSchritt, 1);
    frmDMX.scrStep.UserTrackEnd();
    EXPECT_EQ(AktuellerSchritt, 0);
}

TEST_F(DmxPlayback, AFailingTickShowsItsBoxRetryGoesOnCancelEndsTheProgram) {
    // A list without the off macro's position: the stopped tick cannot select it.
    Starten();
    Makro(4, 3).Einstellungen(1) = 100;
    Waehle(4);
    frmDMX.cmdPlay.SetValue(rt::vbChecked);
    ASSERT_EQ(frmDMX.cmdPlay.Caption(), kGestoppt);
    frmDMX.lstDMXMakro.Clear();
    for (const char* e : {"*0*", "*on*", "*off*"}) frmDMX.lstDMXMakro.AddItem(e);
    rt::Dialogs::respond(rt::vbRetry, " in form DMX, tmrStepTimer_Timer");
    frmDMX.tmrStepTimer_Timer();
    EXPECT_FALSE(frmDMX.tmrStepTimer.Enabled());
    EXPECT_EQ(AktuellesMakro, 4);
    rt::Dialogs::respond(rt::vbCancel, " in form DMX, tmrStepTimer_Timer");
    EXPECT_THROW(frmDMX.tmrStepTimer_Timer(), rt::ProgramEnded);
}

// ---- selection ----------------------------------------------------------------------------

TEST_F(DmxPlayback, TheKeyLabelNamesTheFirstKeyOfTheMacro) {
    struct {
        long slot;
        std::string label;
    } const faelle[] = {
        {300, "Key = 2+F1"},
        {65, "Key = A"},
        {250, "Key = " + std::string(1, '\xFA')},
    };
    FTastenBank = 2;
    frmIcons.SetCaption("unchanged");
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.slot);
        for (long s = 0; s <= 3000; ++s) KeyMakro(s) = 0;
        KeyMakro(f.slot) = 5;
        KeyMakro(2900) = 5;  // a later slot of the same macro is not shown
        Waehle(4);
        Waehle(5);
        EXPECT_EQ(frmDMX.lblKey.Caption(), f.label);
        EXPECT_EQ(frmIcons.Caption(), "F-2| B.dmx");
    }
    frmIcons.SetCaption("unchanged");
    Waehle(4);
    EXPECT_EQ(frmDMX.lblKey.Caption(), "");
    EXPECT_EQ(frmIcons.Caption(), "unchanged");
}

// ---- playback settings --------------------------------------------------------------------

TEST_F(DmxPlayback, CrossfadeBoxesAreClampedAndMoveTheirSliders) {
    Waehle(4);
    struct {
        int box;
        const char* getippt;
        const char* danach;
        int regler;
    } const faelle[] = {
        {0, "0", "1", 1},        {1, "-5", "0", 0},      {0, "5000", "3000", 3000}, {1, "5000", "3000", 3000},
        {0, "25", "25", 25},     {1, "40", "40", 40},    {1, "abc", "40", 40},      {0, "", "1", 1},
        {1, "", "0", 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::to_string(f.box) + " " + f.getippt);
        frmDMX.txtDMXEffect(f.box).SetText(f.getippt);
        frmDMX.txtDMXEffect_KeyUp(f.box);
        EXPECT_EQ(frmDMX.txtDMXEffect(f.box).Text(), f.danach);
        EXPECT_EQ(frmDMX.scrDMXEffect(f.box).Value(), f.regler);
        EXPECT_EQ(DmxMakros(4).Einstellungen(f.box == 0 ? 3 : 4), f.regler);
    }
}

// Keys typed into a crossfade box, as the user types them: a key that makes the text no
// number is refused (the box keeps its value), and after a value the box clamps or refuses the
// caret stays where the user was typing, so the next key goes on from there.
TEST_F(DmxPlayback, AKeyTheCrossfadeBoxRefusesLeavesTheBoxAsTheUserTypesOn) {
    frmDMX.Show();
    Waehle(4);
    struct {
        const char* name;
        int box;
        const char* vorher;
        long caret;
        std::vector<int> tasten;  // virtual key codes: digits, letters, Backspace 8
        const char* danach;
        long caretDanach;
        int regler;
    } const faelle[] = {
        {"a letter is refused", 1, "10", 2, {'A'}, "10", 2, 10},
        {"the next digit goes behind the value", 1, "10", 2, {'A', '5'}, "105", 3, 105},
        {"a letter in the middle", 1, "10", 1, {'X', '5'}, "150", 2, 150},
        {"a clamped value keeps the caret at its end", 1, "300", 3, {'1', '2'}, "3000", 4, 3000},
        {"emptied, the lowest value, then retyped", 1, "5", 1, {8, '7'}, "7", 1, 7},
        {"emptied box 0 shows 1 and types on behind it", 0, "1", 1, {8, '7'}, "17", 2, 17},
        {"a digit at the start", 1, "10", 0, {'7'}, "710", 1, 710},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        rt::TextBox& box = frmDMX.txtDMXEffect(f.box);
        frmDMX.scrDMXEffect(f.box).SetValue(std::stoi(f.vorher));
        box.SetText(f.vorher);
        box.SetFocus();
        box.SetSelStart(f.caret);
        for (int taste : f.tasten) ASSERT_TRUE(rt::input::Key(frmDMX, taste));
        EXPECT_EQ(box.Text(), f.danach);
        EXPECT_EQ(box.SelStart(), f.caretDanach);
        EXPECT_EQ(box.SelLength(), 0);
        EXPECT_EQ(frmDMX.scrDMXEffect(f.box).Value(), f.regler);
        EXPECT_EQ(DmxMakros(4).Einstellungen(f.box == 0 ? 3 : 4), f.regler);
    }
}

TEST_F(DmxPlayback, TheStepTimePromptTakesEitherSeparator) {
    Makro(4, 3).Einstellungen(1) = 1500;
    Waehle(4);
    Starten();
    for (const char sep : {'.', ','}) {
        vb::SetDecimalSeparator(sep);
        Dezimaltrennzeichen = std::string(1, sep);
        for (const char* antwort : {"2,5", "2.5"}) {
            SCOPED_TRACE(std::string(1, sep) + " " + antwort);
            DmxMakros(4).Einstellungen(1) = 1500;
            rt::Dialogs::respond(rt::Answer::Text(antwort), "Seconds per step");
            frmDMX.cmdStepTimer.SetValue(rt::vbChecked);
            EXPECT_EQ(rt::Dialogs::Shown().back().defaultText, sep == '.' ? "1.5" : "1,5");
            EXPECT_EQ(DmxMakros(4).Einstellungen(1), 2500);
            EXPECT_EQ(frmDMX.tmrStepTimer.Interval(), 2500);
            EXPECT_TRUE(frmDMX.tmrStepTimer.Enabled());
        }
    }
    vb::SetDecimalSeparator('.');
    Dezimaltrennzeichen = ".";
    // Cancelled: 0, and stepping stops (re-armed with interval 0, which never ticks).
    rt::Dialogs::respond(rt::Answer::Cancel());
    frmDMX.mnuSekundenProSchritt.Click();
    EXPECT_EQ(DmxMakros(4).Einstellungen(1), 0);
    EXPECT_EQ(frmDMX.tmrStepTimer.Interval(), 0);
    const int schritt = AktuellerSchritt;
    harness.RunFor(5000);
    EXPECT_EQ(AktuellerSchritt, schritt);
    // Not a number: the procedure's box; after Retry it counts as 0.
    DmxMakros(4).Einstellungen(1) = 800;
    rt::Dialogs::respond(rt::Answer::Text("soon"));
    rt::Dialogs::respond(rt::vbRetry, "in form DMX, cmdStepTimer_Click");
    frmDMX.cmdStepTimer_Click();
    EXPECT_EQ(DmxMakros(4).Einstellungen(1), 0);
    // A step time the window timer cannot take: the macro keeps it, the timer takes its most.
    rt::Dialogs::respond(rt::Answer::Text("100"));
    frmDMX.cmdStepTimer_Click();
    EXPECT_EQ(DmxMakros(4).Einstellungen(1), 100000);
    EXPECT_EQ(frmDMX.tmrStepTimer.Interval(), 65535);
}

// ---- monitor ------------------------------------------------------------------------------

TEST_F(DmxPlayback, TheMonitorShowsTheOutputFrameAsBarsEvenWithoutADevice) {
    DmxAusgabeGeraet = 0;
    Makro(4, 1, {255}).Schritte(0).Wert(3) = 128;
    Waehle(4);
    EXPECT_EQ(DmxOut(1), 0);  // neither a device nor a visible monitor: nothing happens
    // A monitor nobody opened is not created: a new window would bring the minimised DMX
    // window back on screen at start-up.
    EXPECT_FALSE(frmDMXcontrol.IsLoaded());

    frmDMX.cmdDMCcontrol.SetValue(rt::vbChecked);
    ASSERT_TRUE(frmDMXcontrol.Visible());
    EXPECT_EQ(frmDMX.cmdDMCcontrol.Value(), rt::vbUnchecked);
    Waehle(4);
    EXPECT_EQ(DmxOut(1), 255);
    EXPECT_EQ(DmxOut(3), 128);
    EXPECT_EQ(DmxIstWerte(1), 255);  // without a device the drawn frame is the current value
    EXPECT_EQ(DmxIstWerte(3), 128);

    const double w = frmDMXcontrol.ScaleWidth(), h = frmDMXcontrol.ScaleHeight();
    const int32_t gruen = gfx::RGB(0, 255, 0), schwarz = gfx::RGB(0, 0, 0);
    auto band = [&](int t, double hoehe) { return frmDMXcontrol.Point(w / 512 * (t + 0.5), h - h * hoehe); };
    EXPECT_EQ(band(1, 0.9), gruen);    // 255: nearly the full height
    EXPECT_EQ(band(3, 0.4), gruen);    // 128: half the height
    EXPECT_EQ(band(3, 0.6), schwarz);
    EXPECT_EQ(band(2, 0.1), schwarz);  // 0: no bar
    EXPECT_EQ(band(5, 0.1), schwarz);  // beyond DmxKanalzahl: nothing drawn
    // The two caption lines: green above red.
    int ersteGruen = -1, ersteRot = -1;
    for (int y = 0; y < frmDMXcontrol.ClientHeightPx() / 2; ++y)
        for (int x = 20; x < frmDMXcontrol.ClientWidthPx() / 2; ++x) {  // right of the bars
            const int32_t c = frmDMXcontrol.Point(x * 15.0, y * 15.0);
            if (c == gruen && ersteGruen < 0) ersteGruen = y;
            if (c == gfx::RGB(255, 0, 0) && ersteRot < 0) ersteRot = y;
        }
    EXPECT_GE(ersteGruen, 0);
    EXPECT_GT(ersteRot, ersteGruen);

    // Closed by the user, the next frame does nothing again.
    ASSERT_TRUE(frmDMXcontrol.Unload());
    Makro(5, 1, {9});
    Waehle(5);
    EXPECT_EQ(DmxOut(1), 255);
}

TEST_F(DmxPlayback, TheMonitorComesBackAtItsSavedPlaceUnlessTheSettingsWereReset) {
    IniQuellDatei = Root() + "/placement.ini";
    // The settings readers log every read; the log goes into the test's own folder.
    std::filesystem::create_directories(TempDir());
    TempPfad = TempDir() + "/";
    OpenDebugLog();
    frmDMX.cmdDMCcontrol.SetValue(rt::vbChecked);
    ASSERT_TRUE(frmDMXcontrol.Visible());
    EXPECT_EQ(frmDMXcontrol.Caption(), "DMX Controlle");
    EXPECT_FALSE(frmDMXcontrol.ShowInTaskbar());
    frmDMXcontrol.Move(1200, 2400);
    ASSERT_TRUE(frmDMXcontrol.Unload());  // the user closes it
    frmDMX.cmdDMCcontrol.SetValue(rt::vbChecked);
    ASSERT_TRUE(frmDMXcontrol.Visible());
    EXPECT_EQ(frmDMXcontrol.Left(), 1200);
    EXPECT_EQ(frmDMXcontrol.Top(), 2400);

    frmDMXcontrol.Move(3000, 3000);
    frmHaupt.IniFileReset = true;
    ASSERT_TRUE(frmDMXcontrol.Unload());
    frmHaupt.IniFileReset = false;
    frmDMX.cmdDMCcontrol.SetValue(rt::vbChecked);
    EXPECT_EQ(frmDMXcontrol.Left(), 1200);
}

TEST_F(DmxPlayback, TheShippedLanguageFilesHoldThePlaybackTexts) {
    const std::string folder = editortest::BuiltProgramFolder();
    ASSERT_TRUE(Modul_Global::DateiExistiert(folder + "/1_Language.bin")) << "build the language_files target";
    LoadShippedTexts();
    for (int n : {407, 408, 409, 410, 411, 412, 413, 414, 415, 416, 417, 418, 419, 420, 422, 423, 424, 425, 426, 435, 436, 437, 447, 470, 1881, 427, 428, 429, 430, 431, 432, 440, 441, 442, 443, 444, 445, 449, 583})
        for (int lang : {0, 1}) EXPECT_NE(MessageTable(lang, n), "") << "text " << n << " language " << lang;
    // Text 431 heads the step-range panel; the repeat box keeps its design word.
    frmDMX.Frame5.SetCaption("");
    frmDMX.BeschrifteDMX();
    EXPECT_EQ(frmDMX.Frame5.Caption(), MessageTable(Sprache, 431));
    EXPECT_EQ(frmDMX.CheckFrameRepeat.Caption(), "Loop");
    // The output button's caption is its state: the two texts must differ.
    for (int lang : {0, 1}) EXPECT_NE(MessageTable(lang, 443), MessageTable(lang, 444));
}

} // namespace
