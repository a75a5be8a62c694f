// The text-message window as its tryout program shows it: alone, without the editor. Its code
// touches the editor's main window (the unload reads a flag of it), which must load as a plain
// hidden window: neither the editor's start-up nor its end may run in a tryout.
#include "editor/core/EditorTestSupport.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmSprachauswahl.h"
#include "editor/text/frmSMS.h"
#include "frontend/qt/FrontEnd.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class SmsTryout : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // As in every program: loading the main window would run the editor's start-up.
        StartAblaufBeimLaden = true;
        rt::App.SetPath(editortest::BuiltProgramFolder());
        TryoutVorbereiten();
        rt::App.SetPath(ProgramFolder());
        hooks.endsWithMainForm = true; // as the tryout's main passes them
    }
    void TearDown() override {
        if (frmSMS.IsLoaded()) frmSMS.Unload();
        EditorTest::TearDown();
    }
    qtfe::ProgramHooks hooks;
};

TEST_F(SmsTryout, ClosingTheWindowEndsTheTryoutWithoutTheEditorsStartUpOrEnd) {
    ASSERT_NE(MessageTable(1, 61), "") << "the shipped texts are loaded";
    frmSMS.Show();
    ASSERT_TRUE(rt::input::CloseForm(frmSMS));
    EXPECT_FALSE(frmSMS.IsLoaded());
    ASSERT_TRUE(frmHaupt.IsLoaded()) << "the window's unload reads the main window";
    EXPECT_FALSE(frmSprachauswahl.IsLoaded()) << "the start-up's language question";
    for (rt::Form* f : rt::Forms()) EXPECT_FALSE(f->IsShown()) << f->Name();
    EXPECT_TRUE(qtfe::ProgramEndDue(frmSMS, hooks));
    EXPECT_TRUE(qtfe::FormsUnloadedAtEnd(frmSMS, hooks).empty()) << "the hidden main window's end stays unrun";
    EXPECT_FALSE(ProgrammWirdBeendet);
    // The window's place went into the tryout's own settings file; the editor's was not made.
    const std::string eigene = IniStandardPfad + rt::App.EXEName() + ".ini";
    EXPECT_NE(editortest::ReadFile(eigene).find("frmSMS.WPM.showCmd"), std::string::npos) << eigene;
    EXPECT_FALSE(std::filesystem::exists(IniStandardPfad + "KorvandaleV7.ini"));
}

// An end from outside (SIGTERM, a logout) unloads the tryout's window as at a session end:
// the same end, without the editor's.
TEST_F(SmsTryout, AnEndFromOutsideUnloadsTheWindowAlone) {
    frmSMS.Show();
    for (rt::Form* f : qtfe::FormsUnloadedAtEnd(frmSMS, hooks)) EXPECT_TRUE(f->UnloadForSessionEnd()) << f->Name();
    EXPECT_FALSE(frmSMS.IsLoaded());
    EXPECT_FALSE(frmSprachauswahl.IsLoaded());
    EXPECT_TRUE(qtfe::FormsUnloadedAtEnd(frmSMS, hooks).empty());
    EXPECT_FALSE(ProgrammWirdBeendet);
}

} // namespace
