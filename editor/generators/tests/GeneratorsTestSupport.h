#pragma once
// The wave generator's tests: fresh show data, the shipped texts (the run buttons tell their
// state by caption) and the window loaded and shown.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/editing/Undo.h"
#include "editor/generators/frmPfad.h"
#include "editor/generators/frmSinus.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"

#include <filesystem>
#include <utility>
#include <vector>

namespace generatorstest {

class WaveWindowTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ResetShowData();
        UseShippedTexts();
        frmSinus.Abbruch = 0;
        frmSinus.Neuberechnung = 0;
        frmHaupt.Farbe = 0;
        // The data folders as the start-up sets them, the undo folder included: every run
        // keeps the working figure as an undo step, so a run after a run asks nothing.
        StartCoreServices();
        std::filesystem::create_directories(UndoOrdner());
        UndoStandZuruecksetzen();
        formOptionen.checkWriteUndos.SetValue(rt::vbChecked);
        frmSinus.Show();
    }
    void TearDown() override {
        UndoStandZuruecksetzen();
        ResetShowData();
        EditorTest::TearDown();
    }

    // The texts the program ships, German.
    void UseShippedTexts() {
        const std::string folder = editortest::BuiltProgramFolder();
        ASSERT_TRUE(Modul_Global::DateiExistiert(folder + "/1_Language.bin")) << "build the language_files target";
        LoadShippedTexts();
        Sprache = 0;
    }
    static std::string T(int n) { return MessageTable(Sprache, n); }

    // Types into a box over its selected text, as a user does after tabbing in.
    static void Tippen(rt::TextBox& feld, const std::string& text) {
        ASSERT_TRUE(rt::input::Focus(feld));
        feld.SetSelStart(0);
        feld.SetSelLength(static_cast<long>(feld.Text().size()));
        ASSERT_TRUE(rt::input::TypeText(feld, text));
    }
};


// The path tool's tests: fresh show data with the standard colour cube, the shipped texts, the
// main window loaded (the run ends on it) and the path tool shown on page 1.
class PathToolTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ResetShowData();
        LoadShippedTexts();
        Sprache = 0;
        for (int nr = 0; nr <= 4095; ++nr) {
            Farbtabelle(nr, 0) = (nr / 256) * 17;
            Farbtabelle(nr, 1) = (nr / 16 % 16) * 17;
            Farbtabelle(nr, 2) = (nr % 16) * 17;
        }
        frmHaupt.Farbe = 0;
        // A run's undo snapshot needs the start-up's temporary folder, which these tests do
        // not set up.
        formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
        frmPfad.Show();
    }
    void TearDown() override {
        ResetShowData();
        EditorTest::TearDown();
    }
    static std::string T(int n) { return MessageTable(Sprache, n); }

    // A stroke on page 1: press at the first position, move with the left button held through
    // the others, release.
    static void Zeichnen(const std::vector<std::pair<float, float>>& orte) {
        ASSERT_FALSE(orte.empty());
        ASSERT_TRUE(rt::input::MouseDown(frmPfad.picPfad, rt::vbLeftButton, 0, orte[0].first, orte[0].second));
        for (std::size_t k = 1; k < orte.size(); ++k)
            ASSERT_TRUE(rt::input::MouseMove(frmPfad.picPfad, 0, orte[k].first, orte[k].second));
        ASSERT_TRUE(rt::input::MouseUp(frmPfad.picPfad, rt::vbLeftButton, 0, orte.back().first, orte.back().second));
    }
    // Library figure nr (1 and up) with the given frames.
    static void FigurAnlegen(long nr, const std::vector<std::vector<LaserPoint>>& frames) {
        if (Figures.UBound() < nr) Figures.ReDimPreserve(Figures.LBound(), nr);
        Figures(nr) = LeereFigur();
        Figures(nr).Frames.ReDim(0, static_cast<long>(frames.size()) - 1);
        for (std::size_t f = 0; f < frames.size(); ++f) {
            auto& punkte = Figures(nr).Frames(static_cast<long>(f)).Punkte;
            punkte.ReDim(0, static_cast<long>(frames[f].size()));
            for (std::size_t i = 0; i < frames[f].size(); ++i) punkte(static_cast<long>(i) + 1) = frames[f][i];
        }
    }
    // Figure 1 with the given frames on the edited track, at frame 0.
    static void FigurAufSpur(const std::vector<std::vector<LaserPoint>>& frames) {
        FigurAnlegen(1, frames);
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 0;
    }
    // Pages 1 and 2 done with the path as it is: page 3 shows.
    static void ZuSeite3() {
        ASSERT_TRUE(rt::input::Click(frmPfad.Command1));
        ASSERT_TRUE(rt::input::Click(frmPfad.cmdfertig));
        ASSERT_TRUE(frmPfad.Frame3.Visible());
    }
};

// Sets frmHaupt.Farbe to a colour row of the given channels.
inline void Grundfarbe(double r, double g, double b) {
    frmHaupt.Farbe = 291;
    Farbtabelle(291, 0) = r;
    Farbtabelle(291, 1) = g;
    Farbtabelle(291, 2) = b;
}

} // namespace generatorstest
