// Wheel routing, the middle-button hook and the hand-over from a second start.
#include "editor/core/EditorTestSupport.h"
#include "editor/canvas/CanvasView.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/MausRad_Modul.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/live/frmLive.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/vb/FileSystem.h"
#include "platform/testing/UnixSocket.h"
#include "platform/win/SingleInstance.h"

#include <algorithm>
#include <filesystem>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using namespace Modul_Global;

// ---- wheel -----------------------------------------------------------------------------------

using Wheel = editortest::EditorTest;

// The message words are built by hand and passed straight to WindowProg, so the decoding is tested
// without a window or an input event.
TEST_F(Wheel, WindowProgDecodesNotchesKeysAndSignedScreenPosition) {
    struct Case {
        int delta, keys, x, y;
        int32_t stufen;
    };
    const Case cases[] = {
        {120, 0, 100, 200, 1},         {-120, 0, 100, 200, -1},
        {-120, MK_SHIFT, 5, 5, -1},    {240, MK_CONTROL | MK_LBUTTON, 0, 0, 2},
        {60, 0, 0, 0, 0},              {180, 0, 0, 0, 2}, // halves to the even neighbour
        {300, 0, 0, 0, 2},             {-180, 0, 0, 0, -2},
        {-180, MK_MBUTTON, 0, 0, -1}, // flags in the low word move an exact half
        {120, 0, -10, 300, 1},         {-120, 0, -32768, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.delta) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
        diag::ResetPending();
        // -120 becomes 0xFF88 as 16 bits, so w is 0xFF880000 plus the keys. The expected steps
        // depend on the whole word: a bare -180 is exactly -1.5 notches and goes to -2, while
        // MK_MBUTTON adds 16 in the low word, which lifts it a hair above -1.5 and gives -1.
        const auto w = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(c.delta)) << 16 | c.keys);
        // y sits in the high half and x in the low one. Without the cast to uint16_t the sign bits
        // of x = -10 would overwrite y; with it x is just 0xFFF6.
        const auto l = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint16_t>(c.y)) << 16 |
                                            static_cast<uint16_t>(c.x));
        EXPECT_EQ(WindowProg(77, WM_MOUSEWHEEL, w, l), 0);
        EXPECT_EQ(MausRadStufen, c.stufen);
        EXPECT_EQ(MausRadTasten, c.keys);
        EXPECT_EQ(MausRadX, c.x);
        EXPECT_EQ(MausRadY, c.y);
    }
    // Other messages are not wheel turns.
    WindowProg(77, WM_MBUTTONDOWN, 120 << 16, 0);
    // The last case left -1 here. The button message carries 120 in its high word, which would
    // have turned this into 1 had it been decoded as a notch.
    EXPECT_EQ(MausRadStufen, -1);
}

// The same event goes in before, during and after the main window is subclassed, so the
// registration alone decides whether a message comes back.
TEST_F(Wheel, OnlySubclassedWindowsGetTheMessageWithTheirOwnHandle) {
    frmHaupt.Show();
    rt::WheelEvent e;
    e.form = &frmHaupt;
    e.control = &frmHaupt.lstFiguren;
    e.hWnd = frmHaupt.lstFiguren.hWnd();
    e.delta = -240;
    e.shift = rt::vbShiftMask | rt::vbAltMask;
    e.button = rt::vbRightButton;
    e.screenX = -10;
    e.screenY = 300;
    EXPECT_FALSE(MausRadNachricht(e));

    Init_WindowProg(frmHaupt.hWnd(), "frmhaupt");
    const auto msg = MausRadNachricht(e);
    ASSERT_TRUE(msg);
    EXPECT_EQ(msg->hWnd, frmHaupt.hWnd()); // the subclassed window, not the list under the pointer
    EXPECT_EQ(msg->uMsg, WM_MOUSEWHEEL);
    // -240 is 0xFF10 as 16 bits. Shift and the right button turn into their MK flags, but a wheel
    // message has no flag for Alt, so that key leaves no bit.
    EXPECT_EQ(static_cast<uint32_t>(msg->wParam), 0xFF100000u | MK_SHIFT | MK_RBUTTON);
    EXPECT_EQ(static_cast<uint32_t>(msg->lParam), (300u << 16) | 0xFFF6u);

    Terminate_WindowProg(frmHaupt.hWnd(), "frmhaupt sub Queryunload");
    EXPECT_FALSE(MausRadNachricht(e));
    // A window loaded again has a new handle and must subclass itself again (the live
    // window here: unloading the main window ends the program).
    frmLive.Show();
    Init_WindowProg(frmLive.hWnd(), "frmLive");
    e.form = &frmLive;
    e.control = &frmLive.txtBPMRate;
    e.hWnd = frmLive.txtBPMRate.hWnd();
    EXPECT_TRUE(MausRadNachricht(e));
    frmLive.Unload();
    frmLive.Show();
    // The event takes the new handle, so the miss comes from the lost registration and not from a
    // stale hWnd.
    e.hWnd = frmLive.txtBPMRate.hWnd();
    EXPECT_FALSE(MausRadNachricht(e));
}

// The whole path runs here: simulated input, the subclassing lookup, WindowProg and then the wheel
// module, with one window left out as the control.
TEST_F(Wheel, TurnsOverSubclassedWindowsReachTheWheelModule) {
    StartCoreServices();
    // The negative left edge makes the pointer's screen x negative, which shows further down that
    // the sign survives the packing into 16 bits.
    frmSequenzer.Move(-6000, 4500, 4500, 3000); // on a screen left of the main one
    frmSequenzer.Show();
    frmHaupt.Show();
    Init_WindowProg(frmSequenzer.hWnd(), "frmSequenzer");
    // The main window's magnifier and the timeline's fader show where a turn arrived.
    GanzeLeinwandZeigen();
    frmHaupt.optLupe.SetValue(true);
    frmSequenzer.optHand.SetValue(true);
    MausRadModus = 1;
    FadeWert = 50;

    EXPECT_TRUE(rt::input::Wheel(frmHaupt, 120)); // not subclassed
    // Neither the magnifier's range nor the step count has moved, so the turn was handled without
    // reaching WindowProg.
    EXPECT_EQ(FigurScaleXmax, 32767);
    EXPECT_EQ(MausRadStufen, 0);
    EXPECT_TRUE(rt::input::Wheel(frmSequenzer, -240, rt::vbCtrlMask));
    // -240 is two notches down and each takes one off the fader: 50 - 2 = 48.
    EXPECT_EQ(FadeWert, 48);
    EXPECT_EQ(MausRadStufen, -2);
    EXPECT_EQ(MausRadTasten, MK_CONTROL);
    EXPECT_LT(MausRadX, 0);
    EXPECT_GT(MausRadY, 300);

    // The log joins name and handle without a space, and the handle differs from run to run, so
    // the line has to be built here.
    const std::string line = "Init_WindowProg frmSequenzer" + std::to_string(frmSequenzer.hWnd());
    const auto lines = DebugLogLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end());
}

// The hook sees only presses that land on the main window's own surface; a child control with its
// own handle and another form both count as elsewhere.
TEST_F(Wheel, MiddleButtonOnTheMainWindowItselfCallsTheHandlers) {
    frmHaupt.Show();
    frmSequenzer.Show();
    MausHookInstallieren();
    EXPECT_NE(MausHookHandle, 0);
    struct Case {
        rt::Object* target;
        int button;
        bool called;
    };
    const Case cases[] = {
        {&frmHaupt, rt::vbMiddleButton, true},
        {&frmHaupt, rt::vbLeftButton, false},
        {&frmHaupt.lstFiguren, rt::vbMiddleButton, false}, // a window of its own
        {&frmSequenzer, rt::vbMiddleButton, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target->Name() + " " + std::to_string(c.button));
        // Both counters restart for each case, so that the press can be checked to raise only the
        // first one and the release only the second.
        MausRad_Modul::MittelTasteGedruecktAufrufe = MausRad_Modul::MittelTasteLosgelassenAufrufe = 0;
        rt::input::MouseDown(*c.target, c.button, 0, 10, 10);
        EXPECT_EQ(MausRad_Modul::MittelTasteGedruecktAufrufe, c.called ? 1 : 0);
        EXPECT_EQ(MausRad_Modul::MittelTasteLosgelassenAufrufe, 0);
        rt::input::MouseUp(*c.target, c.button, 0, 10, 10);
        EXPECT_EQ(MausRad_Modul::MittelTasteLosgelassenAufrufe, c.called ? 1 : 0);
    }
    MausHookEntfernen();
    EXPECT_EQ(MausHookHandle, 0);
    MausRad_Modul::MittelTasteGedruecktAufrufe = 0;
    // The same press counted once in the first case above; with the hook removed it must count
    // zero.
    rt::input::MouseDown(frmHaupt, rt::vbMiddleButton, 0, 10, 10);
    EXPECT_EQ(MausRad_Modul::MittelTasteGedruecktAufrufe, 0);
}

// ---- second instance ----------------------------------------------------------------------

class HandOver : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        // Known texts for the three messages let the tests tell by its wording which refusal box
        // came up.
        MessageTable.Set(Sprache, 1044, "Kein Programm");
        MessageTable.Set(Sprache, 1950, "Pfad zu lang");
        MessageTable.Set(Sprache, 1951, "Nicht uebernommen:");
        frmHaupt.StartDatei.clear(); // the window's variables outlive a test
        Show = DocumentsDir() + "/Party.shw";
        // The file has to exist on disk, because the receiver turns down paths without a file
        // behind them.
        editortest::WriteFile(Show, "show");
    }
    // The start file has not changed and its timer is not armed.
    void ExpectNothingHandedOver() const {
        EXPECT_EQ(frmHaupt.StartDatei, "");
        EXPECT_FALSE(frmHaupt.tmrStartDatei.Enabled());
    }
    std::string Show;
};

TEST_F(HandOver, SecondStartHandsItsFileOverAndTheTimerFiresASecondLater) {
    ASSERT_TRUE(EinzigeInstanzStarten());
    EXPECT_FALSE(rt::App.PrevInstance());
    // Another start of the same user finds this one running.
    const auto second = win::InstanceListener::Listen(ProgrammName, {});
    EXPECT_FALSE(second.listener);
    EXPECT_TRUE(second.otherInstance);

    // Listener and sender live in one process here, and the file name is already in place when the
    // call returns, without pumping events in between.
    EXPECT_TRUE(AnLaufendeInstanzSenden(1, Show));
    EXPECT_EQ(frmHaupt.StartDatei, Show);
    EXPECT_EQ(frmHaupt.tmrStartDatei.Interval(), 1000);
    EXPECT_TRUE(frmHaupt.tmrStartDatei.Enabled());
    EinzigeInstanzBeenden(); // from here on the timer alone
    // The load command, recorded: the hand-over opens the show through it.
    std::string geoeffnet;
    // The replacement handler holds a reference to the local string, so the real handler must be
    // put back before this test ends.
    frmSequenzer.mnuShowLaden.Click = [&] { geoeffnet = frmSequenzer.Dateiname_oeffnen; };
    // 990 ms stays just short of the 1000 ms interval and the next 20 ms cross it. The timer is
    // off afterwards, so it fires once per hand-over.
    harness.RunFor(990);
    EXPECT_EQ(geoeffnet, "");
    harness.RunFor(20);
    EXPECT_EQ(geoeffnet, Show);
    frmSequenzer.mnuShowLaden.Click = [] { frmSequenzer.mnuShowLaden_Click(); };
    EXPECT_FALSE(frmHaupt.tmrStartDatei.Enabled());
}

TEST_F(HandOver, RefusedPathsGiveAMessageAndChangeNothing) {
    ASSERT_TRUE(EinzigeInstanzStarten());
    struct Case {
        std::string path;
        std::string message;
    };
    // The leading slash makes the first path one byte longer than kHandOverMaxBytes. The second
    // path names no file and the third exists but is a folder.
    const Case cases[] = {
        {"/" + std::string(win::kHandOverMaxBytes, 'a'), "Pfad zu lang"},
        {DocumentsDir() + "/Fehlt.shw", "Nicht uebernommen:\r\n" + DocumentsDir() + "/Fehlt.shw"},
        {DocumentsDir(), "Nicht uebernommen:"}, // a folder
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.substr(0, 60));
        // The answer must be queued before the send, since the box opens inside that call.
        rt::Dialogs::respond(rt::vbOK, c.message);
        EXPECT_TRUE(AnLaufendeInstanzSenden(1, c.path)); // an instance runs: this start ends
        ExpectNothingHandedOver();
    }
}

// The receiver is called directly, without a listener, so its own checks are tested apart from
// those of the sender.
TEST_F(HandOver, ReceiverTakesOnlyAbsolutePathsOfExistingFiles) {
    struct Case {
        int32_t kind;
        std::string path;
        bool taken;
    };
    // The refused rows break one rule at a time: another kind, a relative path, an empty path and
    // a folder.
    const Case cases[] = {
        {1, Show, true}, {2, Show, false}, {1, "Party.shw", false}, {1, "", false}, {1, DocumentsDir(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + c.path);
        // The accepted first row fills the name and arms the timer; without this reset the refused
        // rows after it would find both still set.
        frmHaupt.StartDatei.clear();
        frmHaupt.tmrStartDatei.SetEnabled(false);
        EXPECT_EQ(StartDateiEmpfangen(c.kind, c.path), c.taken);
        EXPECT_EQ(frmHaupt.StartDatei, c.taken ? c.path : "");
        EXPECT_EQ(frmHaupt.tmrStartDatei.Enabled(), c.taken);
    }
}

TEST_F(HandOver, ARelativePathMeansTheSendersFolder) {
    ASSERT_TRUE(EinzigeInstanzStarten());
    const auto before = std::filesystem::current_path();
    vb::ChDir(DocumentsDir());
    const bool sent = AnLaufendeInstanzSenden(1, "Party.shw");
    // The working folder belongs to the whole process, so it is restored before the checks and
    // before another test runs.
    std::filesystem::current_path(before);
    EXPECT_TRUE(sent);
    // The receiver refuses relative paths, so the full path arriving here shows that the sender
    // completed it from its own folder.
    EXPECT_EQ(frmHaupt.StartDatei, Show);
}

TEST_F(HandOver, WithoutARunningInstanceTheStartGoesOnAsTheFirst) {
    rt::Dialogs::respond(rt::vbOK, "Kein Programm\r\n");
    EXPECT_FALSE(AnLaufendeInstanzSenden(1, Show));

    // A socket left behind by an instance that crashed counts as none.
    const std::string path = win::InstanceSocketPath(ProgrammName);
    {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_EQ(testing_support::UnixSocketAt(fd, path, true), 0);
        // Closing the descriptor does not delete the socket file, so the path remains with nobody
        // listening behind it.
        close(fd);
    }
    rt::Dialogs::respond(rt::vbOK, "Kein Programm");
    EXPECT_FALSE(AnLaufendeInstanzSenden(1, Show));
    // The start has to get past the leftover file and listen on the same path; the send that
    // failed just before then succeeds.
    EXPECT_TRUE(EinzigeInstanzStarten());
    EXPECT_FALSE(rt::App.PrevInstance());
    EXPECT_TRUE(AnLaufendeInstanzSenden(1, Show));
    EXPECT_EQ(frmHaupt.StartDatei, Show);

    EinzigeInstanzBeenden();
    // An orderly end removes the socket file, unlike the crash imitated above.
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
