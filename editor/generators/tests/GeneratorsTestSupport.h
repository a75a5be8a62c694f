#pragma once
// The wave generator's tests: fresh show data, the shipped texts (the run buttons tell their
// state by caption) and the window loaded and shown.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/generators/frmSinus.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Input.h"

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
        // The window's menu entry starts with New, whose undo snapshot needs the start-up's
        // temporary folder, which these tests do not set up.
        formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
        frmSinus.Show();
    }
    void TearDown() override {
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

} // namespace generatorstest
