// Screen, App and Clipboard, and a form defined as a global like the programs' windows.
#include "TestForms.h"
#include "platform/testing/TempFolder.h"
#include "platform/vb/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <strings.h>
#include <unistd.h>

namespace {

// Counts its loads in a plain member, which can be read without loading the form, while any use of
// the label loads it.
struct SplashForm : rt::Form {
    SplashForm() : Form("frmStartFenster") {}
    rt::Label lblInfo{*this, "lblInfo"};
    int loads = 0;
    void Design() override { lblInfo.SetCaption("Start"); }
    void Form_Load() override { ++loads; }
};
SplashForm frmStartFenster; // constructed at static initialisation, loaded on first use

using Globals = rt::FormsTest;

TEST_F(Globals, GlobalFormLoadsOnFirstUseAndKeepsItsVariablesAcrossTests) {
    EXPECT_FALSE(frmStartFenster.IsLoaded());
    // The form outlives a single test, so the count is compared with its earlier value and not
    // with a fixed number.
    const int before = frmStartFenster.loads;
    // The load, with its design caption "Start", comes before the assignment takes effect; the
    // other way round Design would overwrite the new text.
    frmStartFenster.lblInfo.SetCaption("Lade\nEinstellungen");
    EXPECT_EQ(frmStartFenster.loads, before + 1);
    EXPECT_EQ(frmStartFenster.lblInfo.Caption(), "Lade\nEinstellungen");
    rt::ResetRuntime(); // what the next test starts from
    EXPECT_FALSE(frmStartFenster.IsLoaded());
    // Reading the caption loads the form once more, so the design text is back.
    EXPECT_EQ(frmStartFenster.lblInfo.Caption(), "Start");
}

TEST_F(Globals, ScreenAppAndClipboard) {
    // Sizes are in twips: 1920 pixels at 15 twips each give 28800.
    EXPECT_EQ(rt::Screen.Width(), 1920 * 15);
    EXPECT_EQ(rt::Screen.TwipsPerPixelY(), 15);
    rt::Screen.SetMousePointer(rt::vbHourglass);
    EXPECT_EQ(rt::Screen.MousePointer(), rt::vbHourglass);
    rt::Screen.SetFonts({"Arial", "Courier New"});
    EXPECT_EQ(rt::Screen.FontCount(), 2);
    EXPECT_EQ(rt::Screen.Fonts(1), "Courier New");
    // The index counts from 0, so with two fonts 2 is past the end and yields an empty name, not
    // an error.
    EXPECT_EQ(rt::Screen.Fonts(2), "");

    EXPECT_EQ(rt::App.EXEName(), "test_platform_forms");
    EXPECT_EQ(rt::App.Title(), "test_platform_forms");
    EXPECT_FALSE(rt::App.Path().empty());
    // The path has no trailing slash, so callers must add the separator before a file name.
    EXPECT_NE(rt::App.Path().back(), '/');

    EXPECT_FALSE(rt::Clipboard.GetFormat(rt::vbCFText));
    // The byte E4 on its own is not valid UTF-8; it has to come back unchanged.
    rt::Clipboard.SetText("Punkt\xE4");
    gfx::Image picture(3, 2, 0xFF0000);
    // Adding a picture leaves the text in place, as the two formats are held side by side. The
    // same picture is announced as a bitmap and can be fetched as a DIB.
    rt::Clipboard.SetData(picture);
    EXPECT_EQ(rt::Clipboard.GetText(), "Punkt\xE4");
    EXPECT_TRUE(rt::Clipboard.GetFormat(rt::vbCFBitmap));
    EXPECT_EQ(rt::Clipboard.GetData(rt::vbCFDIB), picture);
    rt::Clipboard.Clear();
    EXPECT_EQ(rt::Clipboard.GetText(), "");
    EXPECT_FALSE(rt::Clipboard.GetFormat(rt::vbCFBitmap));
}

TEST_F(Globals, ResetClearsScreenAndClipboard) {
    rt::Screen.SetMousePointer(rt::vbHourglass);
    rt::Clipboard.SetText("x");
    rt::ResetRuntime();
    EXPECT_EQ(rt::Screen.MousePointer(), rt::vbDefault);
    EXPECT_FALSE(rt::Clipboard.GetFormat(rt::vbCFText));
    // The installed families (the build installs DejaVu), sorted, each once.
    std::vector<std::string> fonts;
    for (int i = 0; i < rt::Screen.FontCount(); ++i) fonts.push_back(rt::Screen.Fonts(i));
    EXPECT_NE(std::find(fonts.begin(), fonts.end(), "DejaVu Sans"), fonts.end());
    // The order ignores case, so a comparison by plain character codes would reject a correct
    // list.
    EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end(), [](const std::string& a, const std::string& b) {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }));
    // The sort check accepts equal neighbours, so repeated names need a check of their own.
    EXPECT_EQ(std::adjacent_find(fonts.begin(), fonts.end()), fonts.end());
}

TEST_F(Globals, CommandHoldsTheArgumentsUntilTheReset) {
    EXPECT_EQ(rt::Command(), "");
    // The quotes are part of the command line and are handed back with it; the code that reads it
    // has to strip them.
    rt::SetCommand("\"/x y/a.shw\"");
    EXPECT_EQ(rt::Command(), "\"/x y/a.shw\"");
    rt::ResetRuntime();
    EXPECT_EQ(rt::Command(), "");
}

// End in a program (not in test mode) writes out the open files and drops a replacing file,
// so the old file stays whole.
TEST(EndOfProgram, ClosesOpenFilesAndDropsReplacingOnes) {
    const testing_support::TempFolder folder("korvandale-end");
    const std::string dir = folder.String();
    const std::string log = dir + "/log.txt", kept = dir + "/kept.txt";
    { std::ofstream(kept) << "alt"; }
    // The block runs in a child process, so End terminates that child and the change of test mode
    // does not reach the other tests. The files it leaves behind are examined afterwards by the
    // parent.
    EXPECT_EXIT(
        {
            rt::SetTestMode(false);
            vb::Open(1, log, vb::OpenMode::Output);
            vb::Print(1, {"Zeile"});
            vb::OpenReplacing(2, kept, vb::OpenMode::Output);
            vb::Print(2, {"neu, halb geschrieben"});
            rt::End();
        },
        ::testing::ExitedWithCode(0), "");
    // Opened in binary so that the CR LF written by Print is compared as it stands in the file.
    auto read = [](const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_EQ(read(log), "Zeile\r\n");
    // File 2 was still open when the program ended, so its half-written text was dropped and the
    // earlier content remains.
    EXPECT_EQ(read(kept), "alt");
}

} // namespace
