// The optimiser command: frame operations on the current frame or every frame, and Save All
// on a library folder.
#include "EditingTestSupport.h"

#include "editor/core/frmFortschritt.h"
#include "editor/dmx/frmDMX.h"
#include "editor/library/FigureFile.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/shows/ShowParts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the optimiser command as frame operations, on the current frame or on all, and as Save All
// with index 4. To look into a running command, a test wraps the frame bar's Change or the figure
// list's Click in an observer that records the state and then calls the original handler; TearDown
// puts the originals back. SaveAll builds on this with a real folder from which files are removed
// before the run, so the files present at each selection tell the order of saving. Form, tracks
// and turbo flag are global and are reset around each test.
class OptimiserCommand : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        MessageTable.Set(Sprache, 38, "M38");
        frmHaupt.checkTurbo.SetValue(rt::vbUnchecked);
        // Box and flag are set separately, since they can differ: after Save All the flag is off
        // even with the box ticked.
        TurboModus = false;
        frmHaupt.KreiseAn = true;
    }
    void TearDown() override {
        if (alteAenderung_) frmHaupt.scrFrame.Change = *alteAenderung_;
        // Without a wrapped handler this assigns Click to itself and changes nothing.
        frmHaupt.lstFiguren.Click = alterKlick_ ? *alterKlick_ : frmHaupt.lstFiguren.Click;
        frmHaupt.checkTurbo.SetValue(rt::vbUnchecked);
        TurboModus = false;
        EditingTest::TearDown();
    }

    // Figure 1: `frames` frames of an open three-point path each; the frame bar on `aktuell`.
    static void OffeneFigur(int frames, int aktuell) {
        Figure f = LeereFigur();
        f.Frames.ReDim(0, frames - 1);
        for (int fr = 0; fr < frames; ++fr) {
            auto& p = f.Frames(fr).Punkte;
            p.ReDim(0, 3);
            // X runs 100, 200, 300 and Y is the frame number. The last point differs from the
            // first, so an operation that closes the path has to add a point.
            for (int i = 1; i <= 3; ++i) p(i) = LaserPoint{static_cast<int16_t>(100 * i), static_cast<int16_t>(fr), 5, 0};
        }
        Figures(1) = f;
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = aktuell;
        // The maximum comes first, so that the new position is within the bar's range when it is
        // set.
        frmHaupt.scrFrame.SetMax(frames - 1);
        frmHaupt.scrFrame.SetValue(aktuell);
    }
    // The frames of figure 1 whose path was closed (a fourth point back at the first).
    static std::set<int> Geschlossen() {
        // Three points and the closing one give the bound 4. A frame that gained further points,
        // like the 8 of the corner optimiser, would not be listed here.
        std::set<int> s;
        for (long fr = 0; fr <= Figures(1).Frames.UBound(); ++fr)
            if (Figures(1).Frames(fr).Punkte.UBound() == 4) s.insert(static_cast<int>(fr));
        return s;
    }
    // Runs `beobachter` on every change of the frame bar during the command.
    void BeiFrameWechsel(std::function<void()> beobachter) {
        // The wrapper looks up alteAenderung_ on each call, so the original handler must be back
        // in the bar before this member is emptied.
        alteAenderung_ = frmHaupt.scrFrame.Change;
        frmHaupt.scrFrame.Change = [this, beobachter] {
            beobachter();
            (*alteAenderung_)();
        };
    }
    void BeiListenKlick(std::function<void()> beobachter) {
        alterKlick_ = frmHaupt.lstFiguren.Click;
        frmHaupt.lstFiguren.Click = [this, beobachter] {
            beobachter();
            // The list may have no click handler, so it is tested before the call.
            if (*alterKlick_) (*alterKlick_)();
        };
    }

    // No value means that the handler was not wrapped; a value may itself be an empty handler.
    std::optional<std::function<void()>> alteAenderung_, alterKlick_;
};

TEST_F(OptimiserCommand, OneFrameIsWorkedWithoutAQuestionThenTheWorkingFigureIsSelected) {
    OffeneFigur(1, 0);
    ASSERT_LE(EditorSpur, 15);
    const double ecken = AdCornerPoints(EditorSpur);
    // Two copies for each corner: 3 points, 1 closing point and 2 · 2 copies make the 8 points
    // expected below. The old setting is put back by hand, as it is global.
    AdCornerPoints(EditorSpur) = 2;
    frmHaupt.cmdOpt(2).SetValue(rt::vbChecked);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    // The corner optimiser closed the path (100 200 300 100) and added two copies at each of
    // its two corners, both at 100.
    EXPECT_EQ(Figures(1).Frames(0).Punkte.UBound(), 8);
    AdCornerPoints(EditorSpur) = ecken;
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 0);
    EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
    EXPECT_EQ(frmHaupt.cmdOpt(2).Value(), rt::vbUnchecked);
    EXPECT_FALSE(frmHaupt.cmdOptBesetzt);
    EXPECT_FALSE(frmHaupt.Optimierung);
}

// Yes walks frames 0 … 3 in order; No works the current frame alone. Meanwhile the grid is
// "1", circles are off, and another click of the command does nothing.
TEST_F(OptimiserCommand, YesWorksEveryFrameInOrderNoOnlyTheCurrentOne) {
    for (const bool ja : {true, false}) {
        SCOPED_TRACE(ja ? "Yes" : "No");
        // Forgets the dialogs of the pass before, so that exactly one is counted in each pass.
        rt::Dialogs::ResetResponder();
        OffeneFigur(4, 2);
        // Grid and circles start at values the command changes while it runs, so the checks at the
        // end can tell that they were restored.
        frmHaupt.txtRaster.SetText("50");
        frmHaupt.KreiseAn = true;
        std::vector<std::pair<int, std::set<int>>> wechsel;
        bool waehrendRichtig = true;
        BeiFrameWechsel([&] {
            // Selecting the working figure at the end can move the bar too; such changes are not
            // part of the walk over figure 1.
            if (Tracks(EditorSpur).Figur != 1) return;
            wechsel.emplace_back(frmHaupt.scrFrame.Value(), Geschlossen());
            // One wrong observation keeps the flag false for the rest of the run.
            waehrendRichtig = waehrendRichtig && frmHaupt.txtRaster.Text() == "1" && !frmHaupt.KreiseAn &&
                              TurboModus && frmHaupt.Optimierung;
            frmHaupt.cmdOpt(1).SetValue(rt::vbChecked);  // a second click: returns at once
        });
        rt::Dialogs::respond(ja ? rt::vbYes : rt::vbNo, "M38");
        frmHaupt.cmdOpt_Click(0);
        // The handler goes back before the member is emptied, since the wrapper reads the member.
        frmHaupt.scrFrame.Change = *alteAenderung_;
        alteAenderung_.reset();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(rt::Dialogs::Shown().size(), 1u) << "asked once";
        EXPECT_EQ(rt::Dialogs::Shown().front().buttons, rt::vbYesNo);
        if (ja) {
            using W = std::pair<int, std::set<int>>;
            // The bar reaches a frame before that frame is worked: on arrival at 2, frames 0 and 1
            // are closed and 2 is still open. The walk starts at 0 although the bar stood on 2.
            EXPECT_EQ(wechsel, (std::vector<W>{{0, {}}, {1, {0}}, {2, {0, 1}}, {3, {0, 1, 2}}}));
            EXPECT_EQ(Geschlossen(), (std::set<int>{0, 1, 2, 3}));
        } else {
            // The current frame is worked where it is, so the bar reports no change as long as
            // figure 1 is on the track.
            EXPECT_TRUE(wechsel.empty());
            EXPECT_EQ(Geschlossen(), (std::set<int>{2}));
        }
        EXPECT_TRUE(waehrendRichtig);
        EXPECT_EQ(frmHaupt.txtRaster.Text(), "50");
        EXPECT_TRUE(frmHaupt.KreiseAn);
        EXPECT_FALSE(frmHaupt.cmdOptBesetzt);
    }
}

TEST_F(OptimiserCommand, TurboStaysOnAfterAFrameOperationWhenTickedNeverAfterSaveAll) {
    // The command's index, whether the turbo box is ticked before, and the turbo mode expected
    // afterwards.
    struct Fall {
        int index;
        bool turbo;
        bool danach;
    };
    // Index 3 leaves turbo as the box says; index 4 ends with it off in both cases.
    for (const Fall& f : {Fall{3, true, true}, Fall{3, false, false}, Fall{4, true, false}, Fall{4, false, false}}) {
        SCOPED_TRACE(std::to_string(f.index) + (f.turbo ? " ticked" : " unticked"));
        OffeneFigur(1, 0);
        frmHaupt.checkTurbo.SetValue(f.turbo ? rt::vbChecked : rt::vbUnchecked);
        // Save All: only the working figure, so it ends at once.
        if (f.index == 4) Bibliothek(0);
        frmHaupt.cmdOpt_Click(f.index);
        EXPECT_EQ(TurboModus, f.danach);
        EXPECT_FALSE(IconEingabeGesperrt);
        if (f.index == 4) Bibliothek(2);
    }
}

// ---- Save All ---------------------------------------------------------------------------------

class SaveAll : public OptimiserCommand {
protected:
    void SetUp() override {
        OptimiserCommand::SetUp();
        EditorSpur = 0;
        frmHaupt.AlterLstDirPfad.clear();
        frmHaupt.Saven = frmHaupt.Optimierung = false;
        // The working figure, a figure, "Wave" as a figure and a show part; Wave's file is
        // then turned into the older ".qds" form, named by key slot 260.
        for (const char* name : {"A.qdb", "Wave.qdb"})
            editortest::WriteFile(Path(name), librarytest::QdbDatei({15, 15, 15}, 15, librarytest::Muster(2, 3)));
        editortest::WriteFile(Path("Teil.prt"), ShowpartDateiBytes(LeererShowpart()));
        // The files have to be in place by now, because setting the path reads the folder into the
        // list.
        frmHaupt.lstDir.SetPath(ShowFolder);
        EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "A.qdb", "Wave.qdb", "Teil.prt"}));
        // File and list entry are renamed together while the figure stays loaded as number 2, the
        // number that key slot 260 then refers to.
        fs::rename(Path("Wave.qdb"), Path("Wave.qds"));
        frmHaupt.lstFiguren.SetList(2, "Wave.qds");
        KeyFigur(260) = 2;
        // A negative slot (a test picture) is passed over.
        KeyFigur(261) = -2;
        // With these files gone, one that exists after the command must have been written by it.
        for (const char* name : {"A.qdb", "Teil.prt", "Key.ord", "DMX.ord"}) fs::remove(Path(name));
        frmHaupt.lstFiguren.SetListIndex(0);
    }
    static std::vector<std::string> Liste() {
        std::vector<std::string> l;
        for (int i = 0; i < frmHaupt.lstFiguren.ListCount(); ++i) l.push_back(frmHaupt.lstFiguren.List(i));
        return l;
    }
    // At each newly selected entry: which files exist, and the progress window.
    struct Auswahl {
        // The list index selected, whether each of the three files existed at that moment, and
        // whether the progress window was visible.
        int eintrag;
        bool a, wave, teil, fortschritt;
        bool operator==(const Auswahl&) const = default;
    };
    void Beobachten() {
        BeiListenKlick([this] {
            const int i = frmHaupt.lstFiguren.ListIndex();
            // A repeated click on the entry already recorded last adds nothing, so the record
            // holds changes of selection only.
            if (!auswahl_.empty() && auswahl_.back().eintrag == i) return;
            const bool fortschritt = frmFortschritt.IsLoaded() && frmFortschritt.Visible();
            // Only a regular file counts as a saved Wave.qdb, not a folder of that name.
            auswahl_.push_back({i, fs::exists(Path("A.qdb")), fs::is_regular_file(Path("Wave.qdb")),
                                fs::exists(Path("Teil.prt")), fortschritt});
            // Keeps the bar's position from the latest selection at which the window was visible.
            if (fortschritt) balken_ = frmFortschritt.BalkenRechtsPixel;
        });
    }
    // A figure file's point 1 of frame 1 (the fixture's figures hold 101 there).
    std::optional<int> Marke(const std::string& name) const {
        const std::string d = editortest::ReadFile(Path(name));
        // Content under 8 bytes is not handed to the reader; the missing value then fails the
        // comparison with 101.
        if (d.size() < 8) return std::nullopt;
        return FigurDatei::RecordLesen(d, FigurDatei::VersionLesen(d)).Frames(1).Punkte(1).X;
    }
    std::vector<Auswahl> auswahl_;
    // Stays -1 if the progress window was never seen.
    int balken_ = -1;
};

TEST_F(SaveAll, SavesEveryEntryInListOrderAndTurnsTheKeyedQdsIntoQdb) {
    Beobachten();
    frmHaupt.cmdOpt(4).SetValue(rt::vbChecked);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    // An entry is selected first and saved after that: at 2 only A.qdb exists, at 3 Wave.qdb has
    // joined it, and on the return to 0 all three are there. The progress window is visible at
    // entry 3 alone.
    const std::vector<Auswahl> erwartet = {
        {1, false, false, false, false}, {2, true, false, false, false}, {3, true, true, false, true}, {0, true, true, true, false}};
    EXPECT_EQ(auswahl_, erwartet);
    EXPECT_EQ(balken_, frmFortschritt.ToPixelX(2.0 / 3.0 * frmFortschritt.ScaleWidth())) << "2 of 3 while entry 3 is saved";
    EXPECT_FALSE(fs::exists(Path("Wave.qds")));
    EXPECT_EQ(Marke("Wave.qdb"), 101);
    EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "A.qdb", "Wave.qdb", "Teil.prt"}));
    // The key list has to follow the new name, or slot 260 would still name the removed file.
    const std::string keys = editortest::ReadFile(Path("Key.ord"));
    EXPECT_NE(keys.find("\r\nWave.qdb\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(Path("DMX.ord")));
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 0);
    EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
    EXPECT_FALSE(IconEingabeGesperrt);
    EXPECT_FALSE(TurboModus);
    EXPECT_FALSE(frmHaupt.Optimierung);
    EXPECT_EQ(frmHaupt.cmdOpt(4).Value(), rt::vbUnchecked);
}

TEST_F(SaveAll, AFailedWriteOfTheQdbKeepsTheQds) {
    // "Wave.qdb" is a folder holding a file: the save cannot replace it.
    fs::create_directories(Path("Wave.qdb"));
    editortest::WriteFile(Path("Wave.qdb/inhalt"), "bleibt");
    // The text "alt" is no figure, so both a rewrite and a removal of the old file would be
    // noticed.
    editortest::WriteFile(Path("Wave.qds"), "alt");
    // The dialog is matched by its real texts, so these are loaded before the answer is queued.
    LoadShippedTexts();
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1300));
    frmHaupt.cmdOpt_Click(4);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_NE(rt::Dialogs::Shown().back().text.find("Wave.qdb\r\n" + MessageTable(Sprache, 1303)), std::string::npos)
        << "the file and why";
    EXPECT_EQ(editortest::ReadFile(Path("Wave.qds")), "alt");
    EXPECT_EQ(editortest::ReadFile(Path("Wave.qdb/inhalt")), "bleibt");
    // A.qdb comes before the failing entry and Teil.prt after it, so the run goes on past the
    // failure.
    EXPECT_TRUE(fs::exists(Path("A.qdb")) && fs::exists(Path("Teil.prt"))) << "the other entries are saved";
    EXPECT_FALSE(frmHaupt.cmdOptBesetzt);
}

TEST_F(SaveAll, AnUnreferencedQdsIsWrittenOverInPlace) {
    // No slot refers to figure 2 any more, as slot 261 holds -2; so the file keeps its old form
    // and name.
    KeyFigur(260) = 0;
    editortest::WriteFile(Path("Wave.qds"), "alt");
    frmHaupt.cmdOpt_Click(4);
    EXPECT_EQ(frmHaupt.lstFiguren.List(2), "Wave.qds");
    EXPECT_EQ(Marke("Wave.qds"), 101) << "written anew from memory";
    EXPECT_FALSE(fs::exists(Path("Wave.qdb")));
    EXPECT_FALSE(fs::exists(Path("Key.ord"))) << "no key list to rewrite";
}

TEST_F(SaveAll, OnlyTheWorkingFigureSavesNothing) {
    // The file Wave.qds and its key slot are still there, so any conversion would show.
    Bibliothek(0);
    frmHaupt.cmdOpt(4).SetValue(rt::vbChecked);
    EXPECT_FALSE(fs::exists(Path("A.qdb")));
    EXPECT_FALSE(fs::exists(Path("Teil.prt")));
    EXPECT_TRUE(fs::exists(Path("Wave.qds")));
    // Ending early has to release the input lock, the turbo mode and the button just as a full run
    // does.
    EXPECT_FALSE(IconEingabeGesperrt);
    EXPECT_FALSE(TurboModus);
    EXPECT_EQ(frmHaupt.cmdOpt(4).Value(), rt::vbUnchecked);
    EXPECT_FALSE(frmHaupt.cmdOptBesetzt);
}

} // namespace
