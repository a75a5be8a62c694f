// The point-type and point-zoom dialogs, opened from their tool buttons as a user does: the
// choice they store, the warning for the types without segment optimisation, Cancel, the
// window placement, and the axes of the point zoom.
#include "editor/editing/tests/EditingTestSupport.h"

#include "editor/canvas/CanvasView.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/Globals.h"
#include "editor/import/frmPunkteZoomSettings.h"
#include "editor/import/frmStatusChange.h"
#include "editor/shell/Startup.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Drives two dialogs through the tool buttons that open them. The click does not return until the
// dialog has closed, so a test first hands WennGezeigt the actions to take, then clicks the tool,
// and afterwards checks globals, point Status and the undo counter. The point-type choice travels
// through frmHaupt.StatusChangeType to the marked points of frame 1, the zoom axes through
// PunkteZoomX and PunkteZoomY. SetUp puts these globals into a known state, since they outlive a
// test.
class PointDialogs : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // The warning is matched against MessageTable, which needs its texts loaded.
        LoadShippedTexts();
        StatusAbbruch = false;
        FensterpositionAktiv = false;
        frmHaupt.IniFileReset = false;
        frmHaupt.StatusChangeType = 0;
        PunkteZoomX = PunkteZoomY = true;
        // Frame 1 of figure 1: points 1 and 2, both marked, with Status 8 (text points).
        Tracks(EditorSpur).Frame = 1;
        auto& p = Figures(1).Frames(1).Punkte;
        for (long i = 1; i <= 2; ++i) p(i).Status = 8;
        Markieren({1, 2});
    }
    void TearDown() override {
        StatusAbbruch = false;
        PunkteZoomX = PunkteZoomY = true;
        EditingTest::TearDown();
    }
    // Runs `tun` inside the first DoEvents after the dialog shows (the tool button may let
    // events run before it shows the dialog).
    void WennGezeigt(rt::Form& dialog, std::function<void()> tun) {
        // The hook is set again as long as the dialog is not up. tun is captured by value to
        // outlive this call; dialog is held by reference and must exist until the hook runs.
        harness.AtDoEvents(1, [this, &dialog, tun] {
            if (dialog.IsShown())
                tun();
            else
                WennGezeigt(dialog, tun);
        });
    }
    static std::vector<int> Status() {
        std::vector<int> s;
        const auto& p = Figures(1).Frames(1).Punkte;
        for (long i = 1; i <= p.UBound(); ++i) s.push_back(p(i).Status);
        return s;
    }
};

TEST_F(PointDialogs, PointTypeDialogStoresTheChoiceAndTheToolButtonAppliesIt) {
    struct Fall {
        const char* was;
        int typ;
        bool abbrechen;
        int typDanach;
        std::vector<int> status;
        bool warnung;
    };
    // The number of a type is the index of its option, not the Status it writes: type 0 gives
    // Status 3 and type 3 gives Status 0. The Cancel case clicks option 6 first, so a choice
    // stored too early would show.
    const Fall faelle[] = {
        {"type 5 warns once and gives Status 5", 5, false, 5, {5, 5}, true},
        {"type 3 gives Status 0 without a message", 3, false, 3, {0, 0}, false},
        {"type 0 gives Status 3", 0, false, 0, {3, 3}, false},
        {"Cancel changes nothing", 6, true, 2, {8, 8}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The case before has rewritten the Status, so the points go back to 8.
        for (long i = 1; i <= 2; ++i) Figures(1).Frames(1).Punkte(i).Status = 8;
        Markieren({1, 2});
        // 2 differs from the options clicked, so a stored choice and a kept one can be told apart.
        frmHaupt.StatusChangeType = 2;
        rt::Dialogs::ResetResponder();
        bool vorgewaehlt = false;
        WennGezeigt(frmStatusChange, [&] {
            vorgewaehlt = frmStatusChange.OptPunktTyp(2).Value();
            rt::input::Click(frmStatusChange.OptPunktTyp(f.typ));
            rt::input::Click(f.abbrechen ? frmStatusChange.cmdCancel : frmStatusChange.Command1);
        });
        if (f.warnung) rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 614));
        const int32_t vorher = UndoFigurZaehler;
        rt::input::Click(frmHaupt.optStatus);
        EXPECT_TRUE(vorgewaehlt) << "the current type is checked first";
        EXPECT_FALSE(frmStatusChange.IsShown());
        EXPECT_EQ(frmHaupt.StatusChangeType, f.typDanach);
        EXPECT_EQ(Status(), f.status);
        EXPECT_EQ(rt::Dialogs::Shown().size(), f.warnung ? 1u : 0u);
        EXPECT_FALSE(StatusAbbruch) << "the tool button clears it";
        // The snapshot is written on Cancel as well, so the counter rises by one in all four
        // cases.
        EXPECT_EQ(UndoFigurZaehler, vorher + 1);
        EXPECT_EQ(Markiert(), (std::vector<int>{1, 2})) << "the marks stay";
    }
    // An empty table entry would make the comparison with the warning text worthless.
    EXPECT_FALSE(MessageTable(Sprache, 614).empty());
}

TEST_F(PointDialogs, PointTypeDialogShowsTheRiskInColourAndKeepsItsPlace) {
    // Colour numbers carry red in the low byte, so 0x0000FF is red and 0x00FFFF is yellow.
    const int32_t gruen = 0x00FF00, gelb = 0x00FFFF, rot = 0x0000FF;
    const int32_t farben[8] = {gruen, gruen, gruen, gelb, rot, rot, rot, rot};
    for (int i = 0; i <= 7; ++i) {
        EXPECT_EQ(frmStatusChange.OptPunktTyp(i).BackColor(), farben[i]) << i;
        EXPECT_EQ(frmStatusChange.OptPunktTyp(i).Container(), &frmStatusChange.Frame1) << i;
    }
    EXPECT_FALSE(frmStatusChange.ControlBox());
    EXPECT_EQ(frmStatusChange.Command1.Caption(), "OK");
    EXPECT_EQ(frmStatusChange.cmdCancel.Caption(), "Cancel");
    EXPECT_TRUE(frmStatusChange.Label1.FontBold());

    // Unloading saves the placement, loading restores it; not while placements are restored
    // or the settings are being reset.
    frmStatusChange.Move(1500, 900, frmStatusChange.Width(), frmStatusChange.Height());
    frmStatusChange.Unload();
    EXPECT_EQ(frmStatusChange.Left(), 1500) << "loads again, at its saved place";
    EXPECT_EQ(frmStatusChange.Top(), 900);
    // 3000 has not been saved so far; if the unload during the reset stored it, Left would come
    // back as 3000 instead of 1500.
    frmStatusChange.Move(3000, 2400, frmStatusChange.Width(), frmStatusChange.Height());
    frmHaupt.IniFileReset = true;
    frmStatusChange.Unload();
    // The flag is cleared before Left is read, because that read loads the window again.
    frmHaupt.IniFileReset = false;
    EXPECT_EQ(frmStatusChange.Left(), 1500) << "not saved during a reset";
    frmStatusChange.Move(3000, 2400, frmStatusChange.Width(), frmStatusChange.Height());
    // This unload runs with both flags off and saves 3000, so the check that follows tests the
    // loading side.
    frmStatusChange.Unload();
    FensterpositionAktiv = true;
    EXPECT_NE(frmStatusChange.Left(), 3000) << "not restored while placements are restored";
    FensterpositionAktiv = false;
}

TEST_F(PointDialogs, PointZoomDialogShowsAndSetsTheAxes) {
    struct Fall {
        bool x, y;            // before
        bool klickX, klickY;  // the boxes clicked
        bool xDanach, yDanach;
    };
    // A click toggles its box. Both axes may end up switched off, and with no clicks OK stores the
    // state as it was.
    const Fall faelle[] = {
        {true, true, true, false, false, true},
        {false, true, true, true, true, false},
        {true, true, true, true, false, false},
        {false, false, false, false, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x << f.y << f.klickX << f.klickY);
        PunkteZoomX = f.x, PunkteZoomY = f.y;
        // Starting from the opposite value makes the test fail if the actions inside the dialog
        // never ran.
        bool gezeigtX = !f.x, gezeigtY = !f.y;
        WennGezeigt(frmPunkteZoomSettings, [&] {
            gezeigtX = frmPunkteZoomSettings.checkX_Achse.Value() == rt::vbChecked;
            gezeigtY = frmPunkteZoomSettings.checkY_Achse.Value() == rt::vbChecked;
            if (f.klickX) rt::input::Click(frmPunkteZoomSettings.checkX_Achse);
            if (f.klickY) rt::input::Click(frmPunkteZoomSettings.checkY_Achse);
            rt::input::Click(frmPunkteZoomSettings.Command1);
        });
        // The right button on the point-zoom tool opens it.
        const int32_t vorher = UndoFigurZaehler;
        rt::input::Click(frmHaupt.OptPunkteZoom, rt::vbRightButton);
        EXPECT_EQ(gezeigtX, f.x);
        EXPECT_EQ(gezeigtY, f.y);
        EXPECT_EQ(PunkteZoomX, f.xDanach);
        EXPECT_EQ(PunkteZoomY, f.yDanach);
        EXPECT_FALSE(frmPunkteZoomSettings.IsLoaded()) << "OK unloads it";
        EXPECT_EQ(UndoFigurZaehler, vorher) << "only the left button writes a snapshot";
    }
}

} // namespace
