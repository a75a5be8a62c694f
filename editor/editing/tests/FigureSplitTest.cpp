// Splitting the edited figure at the current frame, and saving its two parts.
#include "EditingTestSupport.h"

#include "editor/library/FigureFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

class FigureSplit : public editingtest::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        formOptionen.checkWriteUndos.SetValue(rt::vbChecked);
        for (int n : {780, 781, 816}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
    }
    // Splits figure `figur` of `frames` marked frames at frame `c`, answering the two
    // questions; a part to save is named by its file.
    // `ungesichert`: the reload after a save meets figures with unsaved changes (the working
    // figure's part that was not saved) and asks about them; answered Don't save.
    void Teilen(int figur, int frames, long c, const std::string& zweiten, const std::string& ersten,
                bool ungesichert = false) {
        Figures(figur) = MarkierteFigur(frames);
        Tracks(EditorSpur).Figur = static_cast<int16_t>(figur);
        Tracks(EditorSpur).Frame = c;
        for (const auto& [frage, datei] : {std::pair{"M780", zweiten}, std::pair{"M781", ersten}}) {
            rt::Dialogs::respond(datei.empty() ? rt::vbNo : rt::vbYes, frage);
            if (!datei.empty()) rt::Dialogs::respond(rt::Answer::File(Path(datei)));
        }
        if (ungesichert) rt::Dialogs::respond(rt::vbNo, "***Figur 0***");
        frmHaupt.cmdSplit.SetValue(true);  // a click on the button
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
    }
    // Frame markers of the figure file at `pfad`.
    static std::vector<int> DateiMarken(const std::string& pfad) {
        const std::string datei = editortest::ReadFile(pfad);
        const Figure f = FigurDatei::RecordLesen(datei, FigurDatei::VersionLesen(datei));
        std::vector<int> m;
        for (long k = 0; k <= f.Frames.UBound(); ++k) m.push_back(f.Frames(k).Punkte(1).X);
        return m;
    }
    int Neuladungen() {
        const auto zeilen = DebugLogLines();
        OpenDebugLog();
        return static_cast<int>(std::count_if(zeilen.begin(), zeilen.end(), [](const std::string& z) {
            return z.find("Verzeichniss gewechselt nach:") != std::string::npos;
        }));
    }
};

TEST_F(FigureSplit, TheFramesFromTheCurrentOneMoveIntoTheWorkingFigure) {
    struct Fall {
        long c;
        std::vector<int> erster, zweiter;
    };
    for (const Fall& f : {Fall{2, {1000, 1001, 1002}, {1002, 1003, 1004}},
                          Fall{0, {1000}, {1000, 1001, 1002, 1003, 1004}},
                          Fall{4, {1000, 1001, 1002, 1003, 1004}, {1004}}}) {
        const int32_t vorher = UndoFigurZaehler;
        Teilen(1, 5, f.c, "", "");
        EXPECT_EQ(Marken(1), f.erster) << f.c;
        EXPECT_EQ(Marken(0), f.zweiter) << f.c;
        EXPECT_EQ(Figures(0).Frames(0).Punkte.UBound(), f.c + 1) << "whole point arrays are copied";
        EXPECT_EQ(frmHaupt.scrFrame.Max(), static_cast<int>(f.zweiter.size()) - 1);
        EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
        EXPECT_EQ(UndoFigurZaehler, vorher + 1) << "New's snapshot";
    }
    EXPECT_TRUE(std::filesystem::is_empty(ShowFolder)) << "No to both saves nothing";
    EXPECT_EQ(Neuladungen(), 0);
}

TEST_F(FigureSplit, AFigureOfOneFrameIsRefused) {
    Figures(1) = MarkierteFigur(1);
    Tracks(EditorSpur).Frame = 0;
    rt::Dialogs::respond(rt::vbOK, "M816");
    frmHaupt.cmdSplit_Click();
    EXPECT_EQ(Tracks(EditorSpur).Figur, 1);
    EXPECT_EQ(Marken(1), std::vector<int>{1000});
    EXPECT_EQ(UndoFigurZaehler, 0);
}

TEST_F(FigureSplit, YesToBothSavesTheSecondPartThenTheFirstAndReloadsOnce) {
    frmHaupt.lstDir.SetPath(ShowFolder);
    Bibliothek(2);
    Neuladungen();
    Teilen(1, 5, 3, "Zweiter.qdb", "Erster.qdb");
    EXPECT_EQ(DateiMarken(Path("Zweiter.qdb")), (std::vector<int>{1003, 1004}));
    EXPECT_EQ(DateiMarken(Path("Erster.qdb")), (std::vector<int>{1000, 1001, 1002, 1003}));
    EXPECT_EQ(Neuladungen(), 1);
    EXPECT_TRUE(frmHaupt.Enabled());
}

TEST_F(FigureSplit, TheWorkingFigureIsTakenBeforeNewEmptiesIt) {
    frmHaupt.lstDir.SetPath(ShowFolder);
    Bibliothek(2);
    Teilen(0, 5, 2, "", "Anfang.qdb", true);
    EXPECT_EQ(DateiMarken(Path("Anfang.qdb")), (std::vector<int>{1000, 1001, 1002})) << "the first part is saved";
    // Without saving, the working figure holds the second part.
    Teilen(0, 5, 2, "", "");
    EXPECT_EQ(Marken(0), (std::vector<int>{1002, 1003, 1004}));
    EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
}

} // namespace
