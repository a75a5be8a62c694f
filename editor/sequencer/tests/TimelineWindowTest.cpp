// The timeline window's frame: load with and without media, resize limits and the fade scale,
// the load while placements are restored, the redraw button's busy flag and buttons, the info
// tool, and the placement at unload.
#include "TimelineTestSupport.h"

#include "editor/core/DebugLog.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Input.h"
#include "platform/gfx/Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

using TimelineWindow = timelinetest::TimelineTest;

bool LogHas(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

// A show without media opens the program folder's "No.mp3" in the real player, takes the show
// length from it and leaves the window hidden.
TEST_F(TimelineWindow, LoadWithoutMediaOpensNoMp3) {
    const std::string built = editortest::BuiltProgramFolder() + "/No.mp3";
    ASSERT_TRUE(std::filesystem::exists(built)) << "build the silent_media target";
    std::filesystem::copy_file(built, ProgramFolder() + "/No.mp3");
    ShowMedienPlayer.Erstellen();
    SoundName.clear();
    frmSequenzer.Load();
    EXPECT_EQ(ShowMedienPlayer.MediaFile, rt::App.Path() + "/No.mp3");
    EXPECT_EQ(SoundName, "No.mp3");
    EXPECT_EQ(SoundTyp, "mp3");
    EXPECT_NEAR(ShowLaenge, 600000, 1000);
    EXPECT_FALSE(frmSequenzer.Visible());
    EXPECT_EQ(AngezeigteAusgabe, 0);
    EXPECT_TRUE(frmSequenzer.optDeviceNr(0).Value());
    EXPECT_TRUE(frmSequenzer.optHand.Value());
    EXPECT_EQ(SequenzerFensterHandle, frmSequenzer.hWnd());
    EXPECT_EQ(frmSequenzer.ButtonFarben[6], frmSequenzer.cmdShowSpeichern.BackColor());
    const auto log = DebugLogLines();
    EXPECT_TRUE(LogHas(log, "frmSequenzer *************************************************************frm_Load Aufgerufen"));
    EXPECT_TRUE(LogHas(log, "frmSequenzer  ------------------------------------------------------------- frm_Load Ausgefuehrt"));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// While placements are restored the load stops after the captions.
TEST_F(TimelineWindow, LoadWhilePlacementsAreRestoredStopsAfterTheCaptions) {
    FensterpositionAktiv = true;
    SoundName.clear();
    frmSequenzer.PicSpur_MausWait = 5;
    frmSequenzer.Load();
    EXPECT_EQ(SequenzerFensterHandle, frmSequenzer.hWnd());
    EXPECT_EQ(frmSequenzer.ButtonFarben[0], frmSequenzer.cmdDo(2).BackColor());
    EXPECT_EQ(frmSequenzer.PicSpur_MausWait, 5);
    EXPECT_TRUE(SoundName.empty());
    EXPECT_FALSE(frmSequenzer.optDeviceNr(0).Value());
    EXPECT_FALSE(LogHas(DebugLogLines(), "frmSequenzer *****"));
}

// Below 6400 twips inner width (or 5000 height) nothing moves; from there the four pictures
// reach the window's edges and the fade strip gets its scale.
TEST_F(TimelineWindow, ResizeLimitsAndFadeScale) {
    frmSequenzer.Show();
    const double rahmenB = frmSequenzer.Width() - frmSequenzer.ScaleWidth();
    const double rahmenH = frmSequenzer.Height() - frmSequenzer.ScaleHeight();
    auto Innen = [&](double w, double h) { ASSERT_TRUE(rt::input::ResizeForm(frmSequenzer, w + rahmenB, h + rahmenH)); };
    Innen(12000, 9000);
    const auto vorher = frmSequenzer.picSpur.BoundsTwips();
    const auto fadeVorher = frmSequenzer.picFade.BoundsTwips();
    // 426 pixels (6390 twips) is the widest inner width below 6400.
    Innen(6390, 7000);
    ASSERT_LT(frmSequenzer.ScaleWidth(), 6400);
    EXPECT_EQ(frmSequenzer.picSpur.BoundsTwips().width, vorher.width);
    EXPECT_EQ(frmSequenzer.picSpur.BoundsTwips().height, vorher.height);
    EXPECT_EQ(frmSequenzer.picFade.BoundsTwips().height, fadeVorher.height);
    Innen(9000, 4995);
    EXPECT_EQ(frmSequenzer.picSpur.BoundsTwips().width, vorher.width);

    Innen(6405, 7005);
    ASSERT_GE(frmSequenzer.ScaleWidth(), 6400);
    const double w = frmSequenzer.ScaleWidth(), h = frmSequenzer.ScaleHeight();
    EXPECT_EQ(frmSequenzer.picSpur.Width(), w - 2640);
    EXPECT_EQ(frmSequenzer.picTime.Width(), w - 2640);
    EXPECT_EQ(frmSequenzer.picSpur.Height(), h - 960);
    EXPECT_EQ(frmSequenzer.picBeschriftung.Height(), h - 960);
    EXPECT_EQ(frmSequenzer.picFade.Height(), h - 4440);
    EXPECT_EQ(frmSequenzer.picBeschriftung.Width(), 1455);  // nothing else moves
    EXPECT_EQ(frmSequenzer.picTime.Height(), 495);
    // The scale: 127 at the top, a grey line every 16 values, dark at 32, 64, 96.
    rt::PictureBox& fade = frmSequenzer.picFade;
    EXPECT_EQ(fade.ScaleTop(), 127);
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(fade.Point(5, 16 * k), k % 2 == 0 ? gfx::RGB(60, 60, 60) : gfx::RGB(150, 150, 150)) << "line " << k;
    EXPECT_EQ(fade.Point(5, 24), fade.Point(5, 8));
    EXPECT_NE(fade.Point(5, 24), gfx::RGB(60, 60, 60));
    EXPECT_NE(fade.Point(5, 24), gfx::RGB(150, 150, 150));
    EXPECT_FALSE(fade.AutoRedraw());
}

// The redraw button: its click only unchecks it (not while a click runs); the left release
// redraws, the right one resets the view, the middle one does nothing.
TEST_F(TimelineWindow, RedrawButton) {
    frmSequenzer.Load();
    frmSequenzer.ButtonBesetzt[1] = true;
    frmSequenzer.cmdNeuZeichnen.SetValue(rt::vbChecked);
    EXPECT_EQ(frmSequenzer.cmdNeuZeichnen.Value(), rt::vbChecked) << "a click while the first runs does nothing";
    frmSequenzer.ButtonBesetzt[1] = false;
    frmSequenzer.cmdNeuZeichnen_Click();
    EXPECT_EQ(frmSequenzer.cmdNeuZeichnen.Value(), rt::vbUnchecked);
    EXPECT_FALSE(frmSequenzer.ButtonBesetzt[1]);

    ShowLaenge = 5000;
    frmSequenzer.cmdNeuZeichnen_MouseUp(rt::vbMiddleButton, 0, 0, 0);
    EXPECT_FALSE(frmSequenzer.ScaleXmin.has_value());
    EXPECT_EQ(frmSequenzer.SpurHoehe, 0);
    frmSequenzer.cmdNeuZeichnen_MouseUp(rt::vbLeftButton, 0, 0, 0);
    EXPECT_FALSE(frmSequenzer.ScaleXmin.has_value());
    EXPECT_GT(frmSequenzer.SpurHoehe, 126);
    // The user's right release resets the view.
    frmSequenzer.Show();
    ASSERT_TRUE(rt::input::Click(frmSequenzer.cmdNeuZeichnen, rt::vbRightButton));
    EXPECT_EQ(frmSequenzer.ScaleXmax, 5010);
}

// The info tool shows its preview and text; a view reset hides them unless it is selected.
TEST_F(TimelineWindow, InfoToolAndViewReset) {
    frmSequenzer.Load();
    frmSequenzer.opt_Info.SetValue(true);
    EXPECT_TRUE(frmSequenzer.PicPreview.Visible());
    EXPECT_TRUE(frmSequenzer.txtInfo.Visible());
    frmSequenzer.mnuAnsichtReset_Click();
    EXPECT_TRUE(frmSequenzer.PicPreview.Visible());
    frmSequenzer.optHand.SetValue(true);
    frmSequenzer.mnuAnsichtReset_Click();
    EXPECT_FALSE(frmSequenzer.PicPreview.Visible());
    EXPECT_FALSE(frmSequenzer.txtInfo.Visible());
    // The preview has the figure coordinates, y upwards.
    EXPECT_EQ(frmSequenzer.PicPreview.ScaleLeft(), -32768);
    EXPECT_EQ(frmSequenzer.PicPreview.ScaleTop(), 32767);
}

// The main window's timeline button shows the window of a show with media and unticks itself.
TEST_F(TimelineWindow, MainWindowButtonShowsTheWindow) {
    frmHaupt.Load();
    ASSERT_TRUE(frmHaupt.Command4.Click);
    frmHaupt.Command4.SetValue(rt::vbChecked);
    EXPECT_TRUE(frmSequenzer.Visible());
    EXPECT_EQ(frmHaupt.Command4.Value(), rt::vbUnchecked);
    EXPECT_FALSE(frmHaupt.Command4Besetzt);
}

// The placement is written at unload, unless the settings file was reset.
TEST_F(TimelineWindow, UnloadWritesThePlacementUnlessTheSettingsWereReset) {
    for (bool reset : {true, false}) {
        SCOPED_TRACE(reset);
        IniQuellDatei = Root() + (reset ? "/reset.ini" : "/kept.ini");
        frmHaupt.IniFileReset = reset;
        frmSequenzer.Load();
        frmSequenzer.Unload();
        const bool written = std::filesystem::exists(IniQuellDatei) &&
                             editortest::ReadFile(IniQuellDatei).find("frmSequenzer.WPM.showCmd") != std::string::npos;
        EXPECT_EQ(written, !reset);
    }
    frmHaupt.IniFileReset = false;
}

} // namespace
