// Show mode and the black monitor window: what entering and leaving do for each set of
// options, the ways out of the dark screen, the readiness strip, the speedometer scale and the
// strip's layout. The monitor power and the input lock are recorded.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/effects/frmBlack.h"
#include "editor/library/frmIcons.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Input.h"
#include "platform/win/DisplayPower.h"
#include "platform/win/InputLock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Takes the place of the real monitor power control: it notes each requested state in order and
// reports success, so no test switches a monitor.
class PowerRecorder final : public win::DisplayPower {
public:
    std::vector<win::MonitorPower> steps;
    bool Set(win::MonitorPower state) override {
        steps.push_back(state);
        return true;
    }
    // An empty result means there is no pointer position to report.
    std::optional<std::pair<int, int>> Pointer() override { return std::nullopt; }
};

// Fixture that puts recorders in place of monitor power and input lock and starts each test
// outside show mode, with simulation off and the strip's cursor at 0.
class ShowMode : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        rt::Screen.SetSizePx(1280, 1024);
        // Both recorders are members of the fixture and are handed over by address. They must be
        // in place before a test enters show mode.
        win::SetDisplayPower(&power);
        win::SetInputLock(&lock);
        TurboModus = false;
        frmHaupt.Simulation = false;
        frmBlack.Position = 0;
    }
    void TearDown() override {
        // The recorders are signed off while they still exist; otherwise the program would keep
        // pointers to destroyed members. The base class cleans up last.
        win::SetInputLock(nullptr);
        win::SetDisplayPower(nullptr);
        TurboModus = false;
        frmHaupt.Simulation = false;
        EditorTest::TearDown();
    }
    // Sets the four options in the order black window, readiness strip, power-save, input lock.
    // Show mode reads them from the options form, so call this before entering.
    static void Optionen(bool schwarz, bool puffer, bool standby, bool sperre) {
        const auto v = [](bool on) { return on ? rt::vbChecked : rt::vbUnchecked; };
        formOptionen.checkAutoMonitorSchwarz.SetValue(v(schwarz));
        formOptionen.CheckFrameBufferKontrolle.SetValue(v(puffer));
        formOptionen.checkAutoMonitorStandBy.SetValue(v(standby));
        formOptionen.checkMausKeyboardAus.SetValue(v(sperre));
    }
    // The figure window stands on top as the user asked.
    static void FigurenObenauf() {
        frmIcons.Show();
        FigurenFensterHandle = frmIcons.hWnd();
        // Both the user's wish (FigurenOnTop) and the actual state (Topmost) are set. Entering
        // show mode takes away the second, and leaving restores it according to the first.
        frmHaupt.FigurenOnTop.SetValue(rt::vbChecked);
        frmIcons.SetTopmost(true);
    }
    PowerRecorder power;
    win::RecordingInputLock lock;
};

// Each case runs a full round, entering and then leaving. The checks after leaving are the same
// for every row, whatever was switched on before.
TEST_F(ShowMode, EnteringFollowsTheOptionsAndLeavingUndoesEverything) {
    struct Fall {
        // The first six fields are the input: simulation, the four options and the argument of
        // MonitorDunkelSchalten. The last four are the expected result: window shown, strip shown,
        // monitor off, input locked.
        bool simuliert, schwarz, puffer, standby, sperre, eingabeSperren;
        bool fenster, strip, aus, gesperrt;
    };
    // The lock depends on power-save as well: the third row has the lock option and the caller's
    // leave but no power-save, and stays unlocked. Only the last row, with everything on, locks.
    const Fall faelle[] = {
        // simulating or "Monitor Dunkel" off: only TurboModus
        {true, true, true, true, true, true, false, false, false, false},
        {false, false, true, true, true, true, false, false, false, false},
        // the window, the strip as its option says, no power-save
        {false, true, true, false, true, true, true, true, false, false},
        {false, true, false, false, false, false, true, false, false, false},
        // power-save; the lock needs its option and the caller's leave
        {false, true, false, true, false, true, true, false, true, false},
        {false, true, true, true, true, false, true, true, true, false},
        {false, true, true, true, true, true, true, true, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "simuliert " << f.simuliert << " schwarz " << f.schwarz << " puffer "
                                        << f.puffer << " standby " << f.standby << " sperre " << f.sperre
                                        << " EingabeSperren " << f.eingabeSperren);
        FigurenObenauf();
        frmHaupt.Simulation = f.simuliert;
        Optionen(f.schwarz, f.puffer, f.standby, f.sperre);
        // The recorders still hold the steps of the previous case, at least its final power-on, so
        // they are emptied before entering.
        power.steps.clear();
        lock.calls.clear();

        Modul_Global::MonitorDunkelSchalten(f.eingabeSperren);
        EXPECT_TRUE(TurboModus);
        // IsLoaded is asked first, so Visible is read only from a window that is loaded.
        EXPECT_EQ(frmBlack.IsLoaded() && frmBlack.Visible(), f.fenster);
        EXPECT_EQ(frmHaupt.checkTurbo.Value() == rt::vbChecked, f.fenster);
        EXPECT_EQ(frmBlack.IsLoaded() && frmBlack.picKontrolle.Visible(), f.strip);
        // The whole list is compared: exactly one Off where power-save applies, and otherwise no
        // step at all.
        EXPECT_EQ(power.steps, f.aus ? std::vector<win::MonitorPower>{win::MonitorPower::Off}
                                     : std::vector<win::MonitorPower>{});
        EXPECT_EQ(lock.LockedWindow() != 0, f.gesperrt);
        if (f.fenster) {
            EXPECT_TRUE(frmBlack.Topmost());
            EXPECT_FALSE(frmIcons.Topmost()) << "the figure window gives up the top";
            EXPECT_EQ(BlackFensterHandle, frmBlack.hWnd());
            EXPECT_EQ(frmBlack.WindowState(), rt::vbMaximized);
        }
        if (f.gesperrt) {
            EXPECT_EQ(lock.LockedWindow(), frmBlack.hWnd());
        }

        Modul_Global::MonitorWiederEinschalten();
        EXPECT_FALSE(TurboModus);
        EXPECT_FALSE(frmBlack.Visible());
        EXPECT_FALSE(frmBlack.picKontrolle.Visible());
        EXPECT_EQ(frmHaupt.checkTurbo.Value(), rt::vbUnchecked);
        EXPECT_EQ(power.steps.back(), win::MonitorPower::On) << "powered on even when never off";
        EXPECT_EQ(lock.LockedWindow(), 0);
        EXPECT_TRUE(frmIcons.Topmost()) << "FigurenOnTop puts the figure window back on top";
        frmHaupt.Simulation = false;
    }
}

// The lock is taken with the option on and has to be gone after leaving with the option off, so
// the release may not depend on the option alone.
TEST_F(ShowMode, UnlockFollowsTheOptionButHidingTheWindowEndsTheGrabAnyway) {
    Optionen(true, false, true, true);
    Modul_Global::MonitorDunkelSchalten(true);
    ASSERT_EQ(lock.LockedWindow(), frmBlack.hWnd());
    // The option was switched off meanwhile: no unlock call of its own, yet the window hides.
    formOptionen.checkMausKeyboardAus.SetValue(rt::vbUnchecked);
    Modul_Global::MonitorWiederEinschalten();
    EXPECT_EQ(lock.LockedWindow(), 0);
    // The recorder notes a lock as the window's handle and an unlock as 0, so this list means one
    // lock followed by one release.
    EXPECT_EQ(lock.calls, (std::vector<std::int64_t>{frmBlack.hWnd(), 0})) << "one unlock, by the hide";
}

TEST_F(ShowMode, LeavingNeverEnteredAndEnteringOrLeavingTwiceAreHarmless) {
    Optionen(true, true, true, true);
    Modul_Global::MonitorWiederEinschalten();
    // Leaving sends the power-on without asking whether show mode was ever entered.
    EXPECT_EQ(power.steps, std::vector<win::MonitorPower>{win::MonitorPower::On});
    EXPECT_FALSE(TurboModus);
    Modul_Global::MonitorDunkelSchalten(true);
    // The second entry must not disturb the first: window and lock stay as they are, and one leave
    // is then enough to end both.
    Modul_Global::MonitorDunkelSchalten(true);
    EXPECT_TRUE(frmBlack.Visible());
    EXPECT_EQ(lock.LockedWindow(), frmBlack.hWnd());
    Modul_Global::MonitorWiederEinschalten();
    Modul_Global::MonitorWiederEinschalten();
    EXPECT_FALSE(frmBlack.Visible());
    EXPECT_FALSE(TurboModus);
    EXPECT_EQ(lock.LockedWindow(), 0);
}

TEST_F(ShowMode, ARightClickOnAnyOfTheFourSurfacesEndsShowModeOtherButtonsDoNothing) {
    Optionen(true, true, false, false);
    for (int flaeche = 0; flaeche < 4; ++flaeche) {
        SCOPED_TRACE(flaeche);
        // The right click at the end of each round leaves show mode, so every surface needs a
        // fresh entry.
        Modul_Global::MonitorDunkelSchalten(false);
        frmBlack.frameCountDown.SetVisible(true);
        rt::Object* ziele[] = {&frmBlack, &frmBlack.frmspeed, &frmBlack.frameCountDown, &frmBlack.picKontrolle};
        // The left button comes first, while the window is still up; after the right click there
        // would be nothing left to observe.
        rt::input::MouseDown(*ziele[flaeche], rt::vbLeftButton, 0, 10, 10);
        EXPECT_TRUE(frmBlack.Visible()) << "the left button does nothing";
        rt::input::MouseDown(*ziele[flaeche], rt::vbRightButton, 0, 10, 10);
        EXPECT_FALSE(frmBlack.Visible());
        EXPECT_FALSE(TurboModus);
    }
}

TEST_F(ShowMode, WhileLockedALetterKeyPlaysNothingUnlockedItPlays) {
    // Power-save is switched on too, because the lock is not taken without it.
    Optionen(true, false, true, true);
    Modul_Global::MonitorDunkelSchalten(true);
    ASSERT_NE(lock.LockedWindow(), 0);
    // Set to 0 so that any other value afterwards proves that the key reached the global handler.
    TastenMerker = 0;
    rt::input::KeyDown(frmBlack, 'A');
    EXPECT_EQ(TastenMerker, 0) << "locked: the letter is held back";
    rt::input::KeyUp(frmBlack, 'A');
    // The lock is released directly rather than by leaving show mode, so the same window gets the
    // same key and only the lock differs.
    lock.Unlock();
    rt::input::KeyDown(frmBlack, 'A');
    EXPECT_NE(TastenMerker, 0) << "unlocked: the key goes to the global handler and plays";
    rt::input::KeyUp(frmBlack, 'A');
}

// The black window previews its keys: Escape leaves show mode whichever of its pictures has
// the focus (the readiness strip takes it when it is shown), and every other key reaches the
// global handler once.
TEST_F(ShowMode, EscapeLeavesWhicheverPictureHasTheFocusAndAKeyPlaysOnce) {
    LoadShippedTexts();
    struct Fall {
        const char* was;
        bool streifen; // the readiness strip shown
        rt::Control* fokus;
    };
    const Fall faelle[] = {
        {"the readiness strip has the focus", true, &frmBlack.picKontrolle},
        {"the speedometer has the focus", false, &frmBlack.frmspeed},
        {"nothing has the focus", false, nullptr},
    };
    // The array is enlarged only if it is too short, so that index 2 and the other timeline tracks
    // are valid.
    if (RecordSpuren.UBound() < kLetzteTimelineSpur) RecordSpuren.ReDim(0, kLetzteTimelineSpur);
    RecordSpuren(2) = true;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Optionen(true, f.streifen, false, false);
        // The speedometer is hidden except in its own case. In the last case the strip is hidden
        // as well, so no picture holds the focus and ActiveControl is null.
        frmBlack.frmspeed.SetVisible(f.fokus == &frmBlack.frmspeed);
        // Simulation must still be off at this point, because entering while simulating sets
        // TurboModus but shows no window.
        Modul_Global::MonitorDunkelSchalten(false);
        // Output to the simulation from here on: the timeline's stop then opens no devices.
        frmHaupt.Simulation = true;
        ASSERT_TRUE(frmBlack.Visible());
        if (f.fokus) {
            ASSERT_TRUE(rt::input::Focus(*f.fokus));
        }
        EXPECT_EQ(frmBlack.ActiveControl(), f.fokus);
        TasteLoesenIgnorieren = true; // every press plays
        ResetLiveTrackEvents();
        rt::input::Key(frmBlack, 'A');
        long gespielt = 0;
        // The comparison adds 1 for each event of track 2 with this key, so a press handled by
        // both the window and a picture would count as 2.
        for (const auto& e : Modul_Global::SpurEventsEmpfangen()) gespielt += e.Spur == 2 && e.Taste == 'A';
        EXPECT_EQ(gespielt, 1) << "one press, one trigger";
        // 27 is the key code of Escape.
        rt::input::Key(frmBlack, 27);
        EXPECT_FALSE(frmBlack.Visible()) << "Escape is a way out";
        frmHaupt.Simulation = false;
    }
    // These are globals that would outlive the test, so they are put back for the tests that
    // follow.
    RecordSpuren(2) = false;
    TasteLoesenIgnorieren = false;
    ResetLiveTrackEvents();
}

TEST_F(ShowMode, EscapeAndADoubleClickLeaveShowModeEvenWhileLocked) {
    LoadShippedTexts();
    Optionen(true, false, true, true);
    Modul_Global::MonitorDunkelSchalten(true);
    // Output to the simulation from here on: the timeline's stop then opens no devices.
    frmHaupt.Simulation = true;
    rt::input::KeyDown(frmBlack, 27);
    EXPECT_FALSE(frmBlack.Visible()) << "Escape passes the lock";
    EXPECT_EQ(lock.LockedWindow(), 0);

    FigurenObenauf();
    // Simulation goes off again for the second entry, which otherwise would show no window, and on
    // again before the double click.
    frmHaupt.Simulation = false;
    Modul_Global::MonitorDunkelSchalten(true);
    frmHaupt.Simulation = true;
    rt::input::DblClick(frmBlack.frmspeed, rt::vbLeftButton, 0, 10, 10);
    EXPECT_FALSE(frmBlack.Visible()) << "the double click is Escape";
    EXPECT_FALSE(frmBlack.Topmost());
    EXPECT_TRUE(frmIcons.Topmost());
}

TEST_F(ShowMode, ReadinessMarksGreenAndRedAtTheirRowsTheWipeAheadAndTheWrap) {
    frmBlack.Show();
    frmBlack.picKontrolle.SetVisible(true);
    rt::PictureBox& p = frmBlack.picKontrolle;
    // Something to wipe ahead of the cursor.
    p.Line(100, 3, 400, 20, 0xFFFFFF, gfx::Box::BF);
    frmBlack.MarkiereStatus(10, true);
    // Each mark first moves the cursor on by 40 and then draws there, so the first one stands at
    // 40 and not at 0.
    EXPECT_EQ(frmBlack.Position, 40);
    // Colours carry red in the lowest byte: 65280 is 0x00FF00, pure green, and 255 is pure red.
    EXPECT_EQ(p.Point(40, 10.5), 65280) << "ready: green at row 10";
    EXPECT_EQ(p.Point(40, 20.5), 0);
    frmBlack.MarkiereStatus(20, false);
    EXPECT_EQ(frmBlack.Position, 80);
    EXPECT_EQ(p.Point(80, 20.5), 255) << "busy: red at row 20";
    // The first mark, at 40, wipes from 80 to 220, and the second, at 80, from 120 to 260. So 150
    // lies in both ranges, 250 only in the second, and 300 in neither.
    EXPECT_EQ(p.Point(150, 10), 0) << "wiped from +40 to +180";
    EXPECT_EQ(p.Point(250, 10), 0) << "up to +180 of the second mark";
    EXPECT_EQ(p.Point(300, 10), 0xFFFFFF) << "not beyond";

    frmBlack.Position = 0;
    // 814 marks of 40 each reach 32560. The next would stand at 32600 and goes back to 0 instead,
    // still short of the strip's width of 32767.
    for (int i = 0; i < 814; ++i) frmBlack.MarkiereStatus(5, true);
    EXPECT_EQ(frmBlack.Position, 32560);
    frmBlack.MarkiereStatus(5, true);
    EXPECT_EQ(frmBlack.Position, 0) << "the 815th mark lands at 0";
    frmBlack.Hide();
    EXPECT_EQ(frmBlack.Position, 0);
}

TEST_F(ShowMode, TheSpeedometerScaleAndTheStripReachingTheBottomAfterAResize) {
    frmBlack.Show();
    rt::PictureBox& s = frmBlack.frmspeed;
    // The picture is 500 units wide whatever its size on screen, so a horizontal position is
    // directly a number of FPS.
    EXPECT_EQ(s.ScaleWidth(), 500);
    EXPECT_EQ(s.ScaleHeight(), 500);
    EXPECT_EQ(s.Left(), 0);
    EXPECT_EQ(s.Width(), frmBlack.ScaleWidth());
    int linien = 0;
    // 500 stands on the right edge, just outside the picture.
    for (int n = 25; n <= 475; n += 25)
        if (s.Point(n, 100) == 0xFFFFFF) ++linien;
    EXPECT_EQ(linien, 19) << "a white line at every 25 FPS";
    EXPECT_EQ(s.Point(37, 100), 0) << "black between the lines";
    // The window is put into its normal state first, so that Move can give it a size of its own.
    frmBlack.SetWindowState(rt::vbNormal);
    frmBlack.Move(0, 0, 9000, 9000);
    const rt::PictureBox& p = frmBlack.picKontrolle;
    EXPECT_NEAR(p.Top() + p.Height(), frmBlack.ScaleHeight(), 15);
    EXPECT_EQ(p.Width(), frmBlack.ScaleWidth());
    EXPECT_EQ(p.ScaleLeft(), 0);
    EXPECT_EQ(p.ScaleTop(), 2);
    // The strip keeps its own scale after the resize, 32767 wide and 30 high with the top edge at
    // 2. Cursor positions and row numbers therefore do not depend on the window's size.
    EXPECT_EQ(p.ScaleWidth(), 32767);
    EXPECT_EQ(p.ScaleHeight(), 30);
}

} // namespace
