// Figure undo and redo with real snapshot files in the undo folder.
#include "EditingTestSupport.h"

#include "editor/shell/Startup.h"
#include "platform/forms/Input.h"
#include "platform/testing/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using editingtest::EditingTest;

class Undo : public EditingTest {
protected:
    static void Klick(rt::CheckBox& knopf) {
        ASSERT_TRUE(rt::input::Click(knopf)) << knopf.Name();
        EXPECT_EQ(knopf.Value(), rt::vbUnchecked) << knopf.Name() << " unticks itself";
    }
    // Frame counts of the figures 1 and 2.
    static std::pair<long, long> Frames() { return {Figures(1).Frames.UBound() + 1, Figures(2).Frames.UBound() + 1}; }
    static bool UndoAn() { return frmHaupt.cmdUndo.Enabled(); }
    static bool RedoAn() { return frmHaupt.cmdRedo.Enabled(); }
    static std::vector<std::string> Namen(std::initializer_list<int> nummern) {
        std::vector<std::string> v;
        for (int n : nummern) v.push_back("UndoFigur" + std::to_string(n) + ".000");
        return v;
    }
};

TEST_F(Undo, TwoEditsUndoneTwiceAndRedoneThreeTimesWalkTheSnapshots) {
    // Two edits: "Neuer Frame" twice (5 -> 6 -> 7 frames), each after a snapshot.
    Klick(frmHaupt.cmdFrameNeu);
    Klick(frmHaupt.cmdFrameNeu);
    ASSERT_EQ(Frames().first, 7);
    ASSERT_EQ(UndoFigurZaehler, 2);
    EXPECT_EQ(Schnappschuesse(), Namen({1, 2}));

    struct Schritt {
        rt::CheckBox* knopf;
        long frames, zaehler;
        bool undo, redo;
        std::vector<std::string> dateien;
    };
    FrmHaupt& h = frmHaupt;
    const Schritt schritte[] = {
        // Undo saves the present state as 3 and loads 2.
        {&h.cmdUndo, 6, 1, true, true, Namen({1, 2, 3})},
        // Undo saves the present state as 2 again and loads 1; at 0 Undo is off.
        {&h.cmdUndo, 5, 0, false, true, Namen({1, 2, 3})},
        {&h.cmdRedo, 6, 1, true, true, Namen({1, 2, 3})},
        {&h.cmdRedo, 7, 2, true, true, Namen({1, 2, 3})},
        // No snapshot 4: Redo is off and nothing changes.
        {&h.cmdRedo, 7, 2, true, false, Namen({1, 2, 3})},
    };
    int nr = 0;
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(++nr);
        Klick(*s.knopf);
        EXPECT_EQ(Frames().first, s.frames);
        EXPECT_EQ(Marken(1).back(), s.frames == 5 ? 1004 : 0) << "the restored frames themselves";
        EXPECT_EQ(UndoFigurZaehler, s.zaehler);
        EXPECT_EQ(UndoAn(), s.undo);
        EXPECT_EQ(RedoAn(), s.redo);
        EXPECT_EQ(Schnappschuesse(), s.dateien);
    }
    // Back to 0; Undo at 0 (switched on by hand) only switches itself off.
    Klick(h.cmdUndo);
    Klick(h.cmdUndo);
    ASSERT_EQ(UndoFigurZaehler, 0);
    ASSERT_EQ(Frames().first, 5);
    h.cmdUndo.SetEnabled(true);
    Klick(h.cmdUndo);
    EXPECT_FALSE(UndoAn());
    EXPECT_EQ(UndoFigurZaehler, 0);
    EXPECT_EQ(Frames().first, 5);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// A new edit after undo ends the redo chain: redo then brings back no state the edit
// replaced, and the edit itself can still be undone and redone.
TEST_F(Undo, ANewEditAfterUndoEndsTheRedoChain) {
    Klick(frmHaupt.cmdFrameNeu);
    Klick(frmHaupt.cmdFrameNeu);  // 7 frames; snapshots 1 (5 frames) and 2 (6)
    Klick(frmHaupt.cmdUndo);
    Klick(frmHaupt.cmdUndo);      // 5 frames, counter 0; snapshot 3 holds the 7
    ASSERT_EQ(Frames().first, 5);
    ASSERT_TRUE(RedoAn());
    Klick(frmHaupt.cmdLoescheFrame);  // the new edit: 4 frames
    ASSERT_EQ(Frames().first, 4);
    EXPECT_FALSE(RedoAn()) << "nothing to redo after a new edit";

    struct Schritt {
        rt::CheckBox* knopf;
        long frames;
        bool redo;
    };
    FrmHaupt& h = frmHaupt;
    const Schritt schritte[] = {
        {&h.cmdRedo, 4, false},  // snapshot 3 (7 frames) is not loaded over the edit
        {&h.cmdUndo, 5, true},
        {&h.cmdRedo, 4, true},   // the edit comes back
        {&h.cmdRedo, 4, false},
    };
    int nr = 0;
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(++nr);
        h.cmdRedo.SetEnabled(true);  // a click reaches it even where it is off
        Klick(*s.knopf);
        EXPECT_EQ(Frames().first, s.frames);
        EXPECT_EQ(RedoAn(), s.redo);
    }
    // With "Write Undofiles" off an edit writes nothing, yet it still ends the chain.
    Klick(h.cmdUndo);  // 5 frames again
    formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
    Klick(h.cmdFrameNeu);
    h.cmdRedo.SetEnabled(true);
    Klick(h.cmdRedo);
    EXPECT_EQ(Frames().first, 6);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// A full disk: the snapshot before each edit cannot be written. One box in the session's
// language says so; the edits go on; no snapshot is counted that is not there. Once a
// snapshot is written again, the next failure is told. Undo, which must keep the present
// state before it loads an older one, leaves the figure alone until there is room.
TEST_F(Undo, AFullDiskIsToldOnceInTheSessionsLanguageAndEditingGoesOn) {
    LoadShippedTexts();
    Sprache = 1;
    const std::string voll = MessageTable(Sprache, 1467);
    ASSERT_EQ(voll.rfind("Undo steps", 0), 0u);
    const auto Box = [&] {
        rt::Dialogs::respond(rt::vbOK, voll);
    };
    const auto Kleiner = [](std::optional<testing_support::FileSizeLimit>& l) {
        l.emplace(1024);  // a snapshot of figure 1 takes more
        return l->Ok();
    };
    std::optional<testing_support::FileSizeLimit> limit;

    Klick(frmHaupt.cmdFrameNeu);  // snapshot 1: 5 frames
    if (!Kleiner(limit)) GTEST_SKIP() << "no file size limit here";
    Box();
    Klick(frmHaupt.cmdFrameNeu);
    Klick(frmHaupt.cmdFrameNeu);
    Klick(frmHaupt.cmdFrameNeu);
    limit.reset();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u) << "one box for three failing snapshots";
    const std::string box = rt::Dialogs::Shown()[0].text;
    EXPECT_NE(box.find(MessageTable(Sprache, 1302)), std::string::npos) << box;
    EXPECT_NE(box.find(MessageTable(Sprache, 1468)), std::string::npos) << box;
    EXPECT_EQ(box.find("Fehler"), std::string::npos) << "no German in the English session: " << box;
    EXPECT_EQ(Frames().first, 9) << "every edit was made";
    EXPECT_EQ(UndoFigurZaehler, 1);
    EXPECT_EQ(Schnappschuesse(), Namen({1}));
    EXPECT_TRUE(UndoAn());

    Klick(frmHaupt.cmdFrameNeu);  // room again: snapshot 2 (9 frames), 10 frames
    EXPECT_EQ(Schnappschuesse(), Namen({1, 2}));
    ASSERT_TRUE(Kleiner(limit));
    Box();
    Klick(frmHaupt.cmdFrameNeu);  // 11 frames: told again
    // Undo on the full disk: the present state cannot be kept for redo, so it is not given up
    // for an older one; a box says why, and the figure, the counter and the files stay.
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1332));
    Klick(frmHaupt.cmdUndo);
    EXPECT_EQ(Frames().first, 11);
    EXPECT_EQ(UndoFigurZaehler, 2);
    EXPECT_TRUE(UndoAn());
    EXPECT_EQ(Schnappschuesse(), Namen({1, 2}));
    // Room again: undo keeps the present state as snapshot 3 and goes back; redo returns.
    limit.reset();
    Klick(frmHaupt.cmdUndo);
    EXPECT_EQ(Frames().first, 9);
    Klick(frmHaupt.cmdRedo);
    EXPECT_EQ(Frames().first, 11);
    Klick(frmHaupt.cmdUndo);
    Klick(frmHaupt.cmdUndo);
    EXPECT_EQ(Frames().first, 5);
    EXPECT_EQ(UndoFigurZaehler, 0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    ASSERT_EQ(rt::Dialogs::Shown().size(), 3u);
    const std::string nein = rt::Dialogs::Shown()[2].text;
    EXPECT_NE(nein.find(MessageTable(Sprache, 1302)), std::string::npos) << nein;
    EXPECT_NE(nein.find(MessageTable(Sprache, 1333)), std::string::npos) << nein;
}

// On a full temporary folder the start-up's own snapshot (its NEW keeps the working figure
// before emptying it) fails unseen: the start tells of the folder once. The first edit that
// cannot be undone is told.
TEST_F(Undo, TheStartUpsOwnSnapshotFailsUnseenAndTheFirstEditsIsTold) {
    LoadShippedTexts();
    Sprache = 1;
    std::optional<testing_support::FileSizeLimit> limit(std::in_place, 1024);
    if (!limit->Ok()) GTEST_SKIP() << "no file size limit here";
    ProgrammStartLaeuft = true;
    frmHaupt.WriteUndo();
    ProgrammStartLaeuft = false;
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(UndoFigurZaehler, 0);
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1467));
    Klick(frmHaupt.cmdFrameNeu);
    limit.reset();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_TRUE(Schnappschuesse().empty());
}

TEST_F(Undo, TheCurrentFrameSurvivesWhereTheRestoredFigureHasItAndSelectionIsCleared) {
    Tracks(EditorSpur).Frame = 4;
    Klick(frmHaupt.cmdFrameNeu);  // 6 frames, at frame 5
    ASSERT_EQ(Tracks(EditorSpur).Frame, 5);
    Markieren({1});
    Klick(frmHaupt.cmdUndo);  // back to 5 frames: the last one, 4
    EXPECT_EQ(Tracks(EditorSpur).Frame, 4);
    EXPECT_EQ(frmHaupt.scrFrame.Value(), 4);
    EXPECT_EQ(Markiert(), std::vector<int>{});
    Tracks(EditorSpur).Frame = 2;
    frmHaupt.scrFrame.SetValue(2);
    Klick(frmHaupt.cmdRedo);
    EXPECT_EQ(Tracks(EditorSpur).Frame, 2);
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 1) << "the figure is selected in the list";
}

TEST_F(Undo, WithUndoFilesOffNothingIsWrittenAndUndoSwitchesItselfOff) {
    formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
    Klick(frmHaupt.cmdFrameNeu);
    EXPECT_EQ(UndoFigurZaehler, 0);
    EXPECT_TRUE(Schnappschuesse().empty());
    Klick(frmHaupt.cmdUndo);
    EXPECT_FALSE(UndoAn());
    EXPECT_EQ(Frames().first, 6) << "nothing to go back to";
    // The grey third state writes.
    formOptionen.checkWriteUndos.SetValue(2);
    Klick(frmHaupt.cmdFrameNeu);
    EXPECT_EQ(Schnappschuesse(), Namen({1}));
    EXPECT_TRUE(UndoAn());
}

TEST_F(Undo, AnUndoFolderRemovedWhileTheProgramRunsComesBack) {
    std::filesystem::remove_all(UndoOrdner());
    Klick(frmHaupt.cmdFrameNeu);
    EXPECT_EQ(Schnappschuesse(), Namen({1}));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(Undo, ADamagedOrMissingSnapshotRestoresNothing) {
    Klick(frmHaupt.cmdFrameNeu);
    Klick(frmHaupt.cmdFrameNeu);
    const std::string vorher = librarytest::Bytes(Figures(1));
    const std::string zwei = UndoFigurPfad(2);
    const std::string inhalt = editortest::ReadFile(zwei);
    editortest::WriteFile(zwei, inhalt.substr(0, inhalt.size() / 2));

    // The reader says why; the figure stays; the counter stays one lower than the snapshot
    // undo wrote (3), and the button is free for the next click.
    rt::Dialogs::respond(rt::vbOK, "Damaged figure file");
    Klick(frmHaupt.cmdUndo);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(librarytest::Bytes(Figures(1)), vorher);
    EXPECT_EQ(UndoFigurZaehler, 2);
    EXPECT_FALSE(FigurLadenFehlgeschlagen);

    // A garbled one (not a figure file at all) and a missing one: the same end, each told.
    editortest::WriteFile(zwei, std::string(64, '\xFF'));
    rt::Dialogs::respond(rt::vbOK, "new Figurefile Version");
    Klick(frmHaupt.cmdUndo);
    EXPECT_EQ(librarytest::Bytes(Figures(1)), vorher);
    EXPECT_EQ(UndoFigurZaehler, 2);
    // Gone (a cleaner of temporary files): said, naming it.
    std::filesystem::remove(zwei);
    rt::Dialogs::respond(rt::vbOK, zwei);
    Klick(frmHaupt.cmdUndo);
    EXPECT_EQ(librarytest::Bytes(Figures(1)), vorher);
    EXPECT_EQ(UndoFigurZaehler, 2);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());

    // Redo of a damaged snapshot: the same (Redo switched on by hand: the edits ended the
    // redo chain, and no undo got through to start another).
    UndoFigurZaehler = 1;
    frmHaupt.cmdRedo.SetEnabled(true);
    editortest::WriteFile(UndoFigurPfad(3), inhalt.substr(0, 10));
    rt::Dialogs::respond(rt::vbOK, "Damaged figure file");
    Klick(frmHaupt.cmdRedo);
    EXPECT_EQ(librarytest::Bytes(Figures(1)), vorher);
    EXPECT_EQ(UndoFigurZaehler, 1);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(Undo, UndoAfterSwitchingFiguresLoadsTheLastSnapshotIntoTheFigureEditedNow) {
    const std::string figur1 = librarytest::Bytes(Figures(1));
    Klick(frmHaupt.cmdFrameNeu);  // snapshot 1: figure 1 before the edit
    // The edited track switches to figure 2 through the figure list.
    rt::input::ClickItem(frmHaupt.lstFiguren, 2);
    ASSERT_EQ(Tracks(EditorSpur).Figur, 2);
    const std::string figur2 = librarytest::Bytes(Figures(2));

    Klick(frmHaupt.cmdUndo);
    EXPECT_EQ(Marken(2), (std::vector<int>{1000, 1001, 1002, 1003, 1004})) << "figure 1's old frames in figure 2";
    EXPECT_EQ(Frames().first, 6) << "figure 1 keeps its edit";
    Klick(frmHaupt.cmdRedo);
    EXPECT_EQ(librarytest::Bytes(Figures(2)), figur2) << "redo restores figure 2";
    EXPECT_NE(figur1, figur2);
}

} // namespace
