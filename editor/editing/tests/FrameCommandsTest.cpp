// The frame commands ("Neuer Frame", "Frame einfügen", "Frame löschen"), their mouse, key
// and menu variants, and the frame bar.
#include "EditingTestSupport.h"

#include "editor/shell/frmStartFenster.h"

#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class FrameCommands : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // What EditierenAktiv was whenever the bar's change handler ran.
        frmHaupt.scrFrame.Change = [this] {
            aenderungBeimBalken.push_back(EditierenAktiv);
            frmHaupt.scrFrame_Change();
        };
    }
    void TearDown() override {
        frmHaupt.scrFrame.Change = [] { frmHaupt.scrFrame_Change(); };
        EditingTest::TearDown();
    }
    // The edited track at frame c, with the bar standing elsewhere so that every command's
    // bar refresh runs the change handler.
    void AmFrame(int32_t c) {
        frmHaupt.scrFrame.SetValue(c == 0 ? 1 : 0);
        Tracks(EditorSpur).Frame = c;
        aenderungBeimBalken.clear();
    }
    static void Viele(long frames) {
        Figures(1).Frames.ReDim(0, frames - 1);
        for (FigureFrame& f : Figures(1).Frames) f.Punkte.ReDim(0, 0);
    }
    std::vector<bool> aenderungBeimBalken;
};

TEST_F(FrameCommands, EachCommandChangesTheFrameListAsTheUserAsked) {
    FrmHaupt& h = frmHaupt;
    auto klick = [](rt::CheckBox& k, int taste = rt::vbLeftButton, int shift = 0) {
        return [&k, taste, shift] { ASSERT_TRUE(rt::input::Click(k, taste, shift)); };
    };
    auto menue = [](rt::Menu& m) { return [&m] { ASSERT_TRUE(rt::input::ChooseMenu(m)); }; };
    struct Fall {
        const char* was;
        int32_t start;
        std::function<void()> aktion;
        std::vector<int> marken;
        int32_t frame;
        bool aenderung;  // EditierenAktiv while the bar followed
    };
    const Fall faelle[] = {
        {"New appends an empty frame", 2, klick(h.cmdFrameNeu), {1000, 1001, 1002, 1003, 1004, 0}, 5, true},
        {"New from the menu", 2, menue(h.mnuAddNewFrame), {1000, 1001, 1002, 1003, 1004, 0}, 5, true},
        {"right click on New copies the last frame, not the current one", 2, klick(h.cmdFrameNeu, rt::vbRightButton),
         {1000, 1001, 1002, 1003, 1004, 1004}, 5, true},
        {"Insert puts an empty frame at the current place", 2, klick(h.cmdInsertFrame),
         {1000, 1001, 0, 1002, 1003, 1004}, 2, false},
        {"Insert from the menu", 2, menue(h.mnuFrameEinfuegen), {1000, 1001, 0, 1002, 1003, 1004}, 2, false},
        {"right click on Insert copies the frame before", 2, klick(h.cmdInsertFrame, rt::vbRightButton),
         {1000, 1001, 1001, 1002, 1003, 1004}, 2, false},
        {"with Shift the frame that was current", 2, klick(h.cmdInsertFrame, rt::vbRightButton, rt::vbShiftMask),
         {1000, 1001, 1002, 1002, 1003, 1004}, 2, false},
        {"at frame 0 without Shift the new frame stays empty", 0, klick(h.cmdInsertFrame, rt::vbRightButton),
         {0, 1000, 1001, 1002, 1003, 1004}, 0, false},
        {"Delete at the last frame", 4, klick(h.cmdLoescheFrame), {1000, 1001, 1002, 1003}, 3, true},
        {"Delete in the middle", 1, klick(h.cmdLoescheFrame), {1000, 1002, 1003, 1004}, 1, true},
        {"Delete from the menu", 1, menue(h.mnuFrameLoeschen), {1000, 1002, 1003, 1004}, 1, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Figures(1) = MarkierteFigur(5);
        UndoFigurZaehler = 0;
        AmFrame(f.start);
        f.aktion();
        EXPECT_EQ(Marken(1), f.marken);
        EXPECT_EQ(Tracks(EditorSpur).Frame, f.frame);
        EXPECT_EQ(h.scrFrame.Value(), f.frame);
        EXPECT_EQ(h.scrFrame.Max(), static_cast<int>(f.marken.size()) - 1);
        EXPECT_EQ(UndoFigurZaehler, 1) << "one run, one snapshot";
        ASSERT_FALSE(aenderungBeimBalken.empty());
        EXPECT_EQ(aenderungBeimBalken.back(), f.aenderung);
        EXPECT_FALSE(EditierenAktiv);
        for (rt::CheckBox* k : {&h.cmdFrameNeu, &h.cmdInsertFrame, &h.cmdLoescheFrame})
            EXPECT_EQ(k->Value(), rt::vbUnchecked) << k->Name();
    }
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(FrameCommands, CopiesAndInsertedFramesStandOnTheirOwn) {
    // The right-click copy is a frame of its own, element 0 included.
    AmFrame(2);
    rt::input::Click(frmHaupt.cmdFrameNeu, rt::vbRightButton);
    auto& frames = Figures(1).Frames;
    EXPECT_EQ(frames(5).Punkte(0).X, -5);
    frames(5).Punkte(1).X = 7;
    EXPECT_EQ(frames(4).Punkte(1).X, 1004);
    // An inserted frame keeps the spare element of the frame that was at its place.
    AmFrame(1);
    rt::input::Click(frmHaupt.cmdInsertFrame);
    EXPECT_EQ(frames(1).Punkte.UBound(), 0);
    EXPECT_EQ(frames(1).Punkte(0).X, -2);
    EXPECT_EQ(frames(2).Punkte(0).X, -2);
}

TEST_F(FrameCommands, DeletingTheOnlyFrameOnlyWritesASnapshot) {
    Figures(1) = MarkierteFigur(1);
    frmHaupt.scrFrame.SetMax(0);
    rt::input::Click(frmHaupt.cmdLoescheFrame);
    EXPECT_EQ(Marken(1), std::vector<int>{1000});
    EXPECT_EQ(UndoFigurZaehler, 1);
    EXPECT_EQ(Schnappschuesse(), std::vector<std::string>{"UndoFigur1.000"});
}

TEST_F(FrameCommands, HeldSpaceBarDeletesOneFramePerKeyDown) {
    ASSERT_TRUE(rt::input::Focus(frmHaupt.cmdLoescheFrame));
    AmFrame(0);
    for (int i = 0; i < 3; ++i) rt::input::KeyDown(frmHaupt, 32);  // auto-repeat
    EXPECT_EQ(Marken(1), (std::vector<int>{1003, 1004}));
    EXPECT_EQ(UndoFigurZaehler, 3);
    // Letting go of the key deletes nothing more: the key-down used the key up.
    rt::input::KeyUp(frmHaupt, 32);
    EXPECT_EQ(Marken(1), (std::vector<int>{1003, 1004}));
    EXPECT_EQ(UndoFigurZaehler, 3);
    rt::input::Key(frmHaupt, 32);
    EXPECT_EQ(Marken(1), std::vector<int>{1004});
    // The last frame stays.
    rt::input::Key(frmHaupt, 32);
    EXPECT_EQ(Marken(1), std::vector<int>{1004});
    EXPECT_EQ(frmHaupt.cmdLoescheFrame.Value(), rt::vbUnchecked);
    // Other keys do nothing here.
    rt::input::KeyDown(frmHaupt, 46);
    EXPECT_EQ(UndoFigurZaehler, 5);
}

TEST_F(FrameCommands, TheBarReachesFrame32767OnlyAndAFullBarTakesNoNewFrame) {
    Viele(40000);
    Tracks(EditorSpur).Frame = 35000;
    rt::Dialogs::respond(rt::vbOK, "M1172");
    frmHaupt.FrameBalkenAktualisieren();
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 32767);
    EXPECT_EQ(frmHaupt.scrFrame.Value(), 32767);
    EXPECT_EQ(Tracks(EditorSpur).Frame, 32767);

    // New and Insert refuse with the same text and change nothing, not even the snapshots.
    rt::Dialogs::respond(rt::vbOK, "M1172");
    rt::input::Click(frmHaupt.cmdFrameNeu, rt::vbRightButton);
    rt::Dialogs::respond(rt::vbOK, "M1172");
    rt::input::Click(frmHaupt.cmdInsertFrame, rt::vbRightButton);
    EXPECT_EQ(Figures(1).Frames.UBound(), 39999);
    EXPECT_EQ(Tracks(EditorSpur).Frame, 32767);
    EXPECT_EQ(UndoFigurZaehler, 0);
    EXPECT_TRUE(Schnappschuesse().empty());
    // Delete still works; the bar says it again.
    rt::Dialogs::respond(rt::vbOK, "M1172");
    rt::input::Click(frmHaupt.cmdLoescheFrame);
    EXPECT_EQ(Figures(1).Frames.UBound(), 39998);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());

    // 32768 frames are full; 32767 take one more, which the bar reaches.
    Viele(32768);
    rt::Dialogs::respond(rt::vbOK, "M1172");
    rt::input::Click(frmHaupt.cmdFrameNeu);
    EXPECT_EQ(Figures(1).Frames.UBound(), 32767);
    Viele(32767);
    rt::input::Click(frmHaupt.cmdFrameNeu);
    EXPECT_EQ(Figures(1).Frames.UBound(), 32767);
    EXPECT_EQ(frmHaupt.scrFrame.Value(), 32767);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(FrameCommands, TrapsHideTheStartWindowReportAndFreeTheButton) {
    // The edited track names a figure that does not exist.
    Tracks(EditorSpur).Figur = 9;
    frmStartFenster.Show();
    rt::Dialogs::respond(rt::vbOK, "Fehler #  9 wurde ausgeloest in Sub cmdFrameNeu_Click frmHaupt von");
    rt::input::Click(frmHaupt.cmdFrameNeu);
    EXPECT_FALSE(frmStartFenster.Visible());
    EXPECT_EQ(frmHaupt.cmdFrameNeu.Value(), rt::vbUnchecked);
    EXPECT_FALSE(EditierenAktiv);
    // Free again: the next click runs (and reports) once more.
    rt::Dialogs::respond(rt::vbCancel, "cmdFrameNeu_Click");
    rt::input::Click(frmHaupt.cmdFrameNeu);
    // The short form: Retry goes on, Cancel ends the program at once.
    rt::Dialogs::respond(rt::vbRetry, "Fehler #  9 in frmHaupt FrameBalkenAktualisieren");
    frmHaupt.FrameBalkenAktualisieren();
    rt::Dialogs::respond(rt::vbCancel, "Fehler #  9 in frmHaupt FrameBalkenAktualisieren");
    EXPECT_THROW(frmHaupt.FrameBalkenAktualisieren(), rt::ProgramEnded);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(FrameCommands, TheBarIsLeftAloneWhileTheIconMenuSelects) {
    Viele(40000);
    Tracks(EditorSpur).Frame = 35000;
    IconMenueAktiv = true;
    frmHaupt.FrameBalkenAktualisieren();
    EXPECT_EQ(frmHaupt.scrFrame.Max(), 4);
    EXPECT_EQ(Tracks(EditorSpur).Frame, 35000);
    EXPECT_TRUE(aenderungBeimBalken.empty());
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    IconMenueAktiv = false;
}

} // namespace
