// The progress window of long jobs and the locking of the main windows.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/frmFortschritt.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/frmEffekts.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/generators/frmLineStrech.h"
#include "editor/generators/frmPfad.h"
#include "editor/generators/frmSinus.h"
#include "editor/library/frmIcons.h"
#include "editor/library/frmTestbild.h"
#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "editor/sequencer/frmKurve.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/text/frmSMS.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"

namespace {

using namespace Modul_Global;

// Checks the progress bar by reading pixels of the window's drawn image, and the locking of the
// main windows by comparing each listed form's state while locked and after release. The bar tests
// share one global window and the global cancel flags; a call whose value equals its total ends a
// job, hides the window and clears those flags. The locking tests call DissableForms and then
// EnableForms, with the live window's warning timer as the state that has to survive the pair.
class Progress : public editortest::EditorTest {
protected:
    // The share of the client area's top row that is red (0 … 1).
    static double RedShare() {
        const gfx::Image& image = frmFortschritt.ScreenImage();
        // With no picture there is no row to read and the width would divide by zero. The 0
        // returned looks the same as a bar without red, so a test that needs a real picture checks
        // its height too.
        if (image.Width() == 0 || image.Height() == 0) return 0;
        int red = 0;
        for (int x = 0; x < image.Width(); ++x) red += image.At(x, 0) == 0xFF0000;
        return static_cast<double>(red) / image.Width();
    }
};

TEST_F(Progress, TheBarGrowsButNeverShrinksUntilTheWindowIsHidden) {
    FortschrittAnzeigen(50, 100);
    ASSERT_TRUE(frmFortschritt.Visible());
    ASSERT_GT(frmFortschritt.ScreenImage().Height(), 0);
    EXPECT_NEAR(RedShare(), 0.5, 0.01);
    // 30 of 100 lies below the 50 already shown, so the bar stays at half.
    FortschrittAnzeigen(30, 100);
    EXPECT_NEAR(RedShare(), 0.5, 0.01);
    FortschrittAnzeigen(75, 100, "Figuren laden");
    EXPECT_EQ(frmFortschritt.Caption(), "Figuren laden");
    EXPECT_NEAR(RedShare(), 0.75, 0.01);
    FortschrittAnzeigen(5, 0); // six times the width: all red
    EXPECT_EQ(RedShare(), 1.0);
    // The call passed no text, and the caption empties instead of keeping "Figuren laden" from the
    // call before.
    EXPECT_EQ(frmFortschritt.Caption(), "");

    // Value equal to total means finished. The hidden window forgets its bar, which is why the
    // next job can start at 0.1 after a full one.
    FortschrittAnzeigen(1, 1);
    EXPECT_FALSE(frmFortschritt.Visible());
    EXPECT_EQ(RedShare(), 0);
    FortschrittAnzeigen(10, 100);
    EXPECT_NEAR(RedShare(), 0.1, 0.01);
}

// A long job calls once per item; the bar shows every step's share although a step that moves
// no pixel draws nothing, and a window loaded anew gets its bar again.
TEST_F(Progress, ManySmallStepsShowTheirShareAndANewWindowIsDrawnAgain) {
    for (int i = 0; i < 1000; ++i) {
        FortschrittAnzeigen(i, 1000);
        // Samples eleven steps, i = 0, 97, 194 and so on up to 970. The tolerance of 0.01 leaves
        // room for rounding to whole pixels.
        if (i % 97 == 0) {
            EXPECT_NEAR(RedShare(), i / 1000.0, 0.01) << i;
        }
    }
    // The loop ends at 999 of 1000, so value and total never met and the window is still open for
    // the smaller value that follows.
    EXPECT_NEAR(RedShare(), 0.999, 0.01);
    FortschrittAnzeigen(500, 1000); // smaller: the bar stays
    EXPECT_NEAR(RedShare(), 0.999, 0.01);

    FortschrittAnzeigen(40, 100);
    // Unloading must also drop the remembered bar size. Otherwise the second 40 of 100 would count
    // as no growth over 0.999 and the new window would stay without a bar.
    rt::Unload(frmFortschritt);
    FortschrittAnzeigen(40, 100);
    ASSERT_TRUE(frmFortschritt.Visible());
    EXPECT_NEAR(RedShare(), 0.4, 0.01);
}

TEST_F(Progress, ZeroOfZeroHidesWithoutDrawing) {
    FortschrittAnzeigen(0, 0);
    EXPECT_FALSE(frmFortschritt.Visible());
    EXPECT_EQ(RedShare(), 0);
    // Equal values count as finished even when both are 0, and no runtime error from dividing by
    // the total is left behind.
    EXPECT_EQ(rt::Err().Number(), 0);
}

TEST_F(Progress, TheCancelQuestionOnlyWhenTheJobAllowsIt) {
    // The dialog answers below are matched to the question by this text, so it has to be in the
    // table first.
    MessageTable.Set(Sprache, 567, "Abbrechen?");
    struct Case {
        bool allowed;
        int answer;  // 0: no question expected
        bool viaLabel;
        bool cancelled;
    };
    // Without permission a double click asks nothing. With it, No lets the job go on and Yes
    // cancels, by a double click on the window or a click on the label.
    const Case cases[] = {
        {false, 0, false, false},
        {true, rt::vbNo, false, false},
        {true, rt::vbYes, false, true},
        {true, rt::vbYes, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.allowed) + " " + std::to_string(c.answer) + " " + std::to_string(c.viaLabel));
        FortschrittAbbruchMoeglich = c.allowed;
        FortschrittAnzeigen(1, 10, "Export");
        EXPECT_EQ(frmFortschritt.lblAbbruch.Visible(), c.allowed);
        // The question comes up during the click, so its answer must be queued before it.
        if (c.answer) rt::Dialogs::respond(c.answer, "Abbrechen?");
        if (c.viaLabel)
            rt::input::Click(frmFortschritt.lblAbbruch);
        else
            rt::input::DoubleClick(frmFortschritt);
        EXPECT_EQ(FortschrittAbgebrochen, c.cancelled);
        EXPECT_EQ(FortschrittAbbruchMoeglich, c.allowed);

        // Finishing resets both flags and hides the label, so a cancelled job does not carry over
        // into the next one.
        FortschrittAnzeigen(1, 1);
        EXPECT_FALSE(FortschrittAbgebrochen);
        EXPECT_FALSE(FortschrittAbbruchMoeglich);
        EXPECT_FALSE(frmFortschritt.lblAbbruch.Visible());
    }
}

TEST_F(Progress, LoadStoresTheHandleAndLogsUnlessPlacementsAreBeingRestored) {
    StartCoreServices();
    // While this flag is set, the load logs its call line but stops short of storing the handle
    // and of the closing line. That is why two call lines and one completion line are expected
    // below.
    FensterpositionAktiv = true;
    frmFortschritt.Load();
    EXPECT_EQ(FortschrittFensterHandle, 0);
    frmFortschritt.Unload();
    FensterpositionAktiv = false;
    frmFortschritt.Load();
    EXPECT_EQ(FortschrittFensterHandle, frmFortschritt.hWnd());
    const auto lines = DebugLogLines();
    // Counts the log lines that name the window and end in the given text. The size test comes
    // first because the unsigned subtraction would wrap on a shorter line.
    const auto count = [&](const std::string& end) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find("frmFortschritt") != std::string::npos && l.size() >= end.size() &&
                   l.compare(l.size() - end.size(), end.size(), end) == 0;
        });
    };
    EXPECT_EQ(count("frm_Load Aufgerufen"), 2);
    EXPECT_EQ(count("frm_Load Ausgefuehrt"), 1);
}

// ---- window locking ---------------------------------------------------------------------------

rt::Form* const kGesperrt[] = {&frmHaupt,  &frmSequenzer, &frmDMX,       &frmIcons,   &frmZeichensatz,
                               &frmSinus,  &frmLineStrech, &frmPfad,     &formOptionen, &frmLive,
                               &frmEffekts, &frmSimulationsfenster, &frmSMS, &frmTestbild};

// The live and simulation windows are disabled like the others but keep the default pointer.
bool Sanduhr(rt::Form* form) { return form != &frmLive && form != &frmSimulationsfenster; }

using Locking = editortest::EditorTest;

TEST_F(Locking, ExactlyTheListedWindowsAreLockedAndTheWarningResumesOnlyWhenItRan) {
    for (bool ran : {true, false}) {
        SCOPED_TRACE(ran);
        // The timer's state before the lock is what EnableForms must bring back: a running timer
        // runs again, a stopped one stays stopped.
        frmLive.NoShow_Warnung.SetEnabled(ran);
        DissableForms();
        for (rt::Form* form : kGesperrt) {
            SCOPED_TRACE(form->Name());
            EXPECT_FALSE(form->Enabled());
            EXPECT_EQ(form->MousePointer(), Sanduhr(form) ? rt::vbHourglass : rt::vbDefault);
        }
        EXPECT_TRUE(frmHaupt.PicFigur_Sperren);
        EXPECT_FALSE(frmLive.NoShow_Warnung.Enabled());
        // Windows outside the list are not touched (not even loaded).
        EXPECT_FALSE(frmKurve.IsLoaded());
        EXPECT_FALSE(frmFortschritt.IsLoaded());
        EXPECT_FALSE(frmStartFenster.IsLoaded());

        EnableForms();
        for (rt::Form* form : kGesperrt) {
            SCOPED_TRACE(form->Name());
            EXPECT_TRUE(form->Enabled());
            EXPECT_EQ(form->MousePointer(), rt::vbDefault);
        }
        EXPECT_FALSE(frmHaupt.PicFigur_Sperren);
        EXPECT_EQ(frmLive.NoShow_Warnung.Enabled(), ran);
    }
}

TEST_F(Locking, ALiveWindowNotLoadedIsNotLoadedToBeLocked) {
    // Its load would stop every track in the middle of the job that locks the windows.
    DissableForms();
    EnableForms();
    EXPECT_FALSE(frmLive.IsLoaded());
    EXPECT_TRUE(frmHaupt.Enabled());
    // Nothing was remembered for the unloaded window, so there is no timer to resume.
    EXPECT_FALSE(frmLive.NoShow_Warnung_Timer_Merker);
}

TEST_F(Locking, ASecondLockForgetsThatTheWarningRan) {
    frmLive.NoShow_Warnung.SetEnabled(true);
    DissableForms();
    // The first lock noted the running timer and stopped it. This one finds it stopped and
    // overwrites the note.
    DissableForms();
    // Locks are not counted: one release enables the main window again after two locks.
    EnableForms();
    EXPECT_FALSE(frmLive.NoShow_Warnung.Enabled());
    EXPECT_TRUE(frmHaupt.Enabled());
}

} // namespace
