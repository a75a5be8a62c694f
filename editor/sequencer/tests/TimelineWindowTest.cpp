// The timeline window's frame: load with and without media, resize limits and the fade scale,
// the load while placements are restored, the redraw button's busy flag and buttons, the info
// tool, and the placement at unload.
#include "TimelineTestSupport.h"

#include "editor/core/DebugLog.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Input.h"
#include "editor/options/OptionsLock.h"
#include "editor/sequencer/Lanes.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <vector>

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
    EXPECT_EQ(frmSequenzer.ButtonFarben[6], gfx::RGB(255, 255, 0)) << "the designed colour, saved before the skin";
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
    frmSequenzer.SpurHoehe = 0;  // the load's captions and skin redraw once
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

namespace {

// The captions of the window's table, as (caption now, text number).
std::vector<std::pair<std::string, int>> TabellenBeschriftungen() {
    FrmSequenzer& f = frmSequenzer;
    return {{f.mnuCountDownFiguren.Caption(), 788}, {f.cmdDo(7).Caption(), 148}, {f.mnuCut.Caption(), 148},
            {f.cmdDo(2).Caption(), 149},          {f.mnuCopy.Caption(), 149},    {f.cmdDo(8).Caption(), 150},
            {f.mnuPast.Caption(), 150},           {f.cmdReset.Caption(), 151},   {f.mnuDatei.Caption(), 153},
            {f.cmdShowSpeichern.Caption(), 155},  {f.mnuShowSpeichern.Caption(), 155},
            {f.mnuUndo.Caption(), 160},           {f.mnuRasterErstellen.Caption(), 166},
            {f.mnuShowSpeichernUnter.Caption(), 298}, {f.mnuAnsicht.Caption(), 1264},
            {f.mnuWellenformReset.Caption(), 1266},   {f.mnuStartverzoegerung.Caption(), 190},
            {f.mnuPlayListAbspielen.Caption(), 352},  {f.mnuAutomatischZeigen.Caption(), 402},
            {f.mnuEventsVerschieben.Caption(), 541},  {f.mnuReset.Caption(), 542},
            {f.mnuStart.Caption(), 544},              {f.cmdNeuZeichnen.Caption(), 545},
            {f.mnuShowpartUebernehmen.Caption(), 1083}, {f.mnuVideoVollbild.Caption(), 1088},
            {f.mnuDelUnbenutzeFiguren.Caption(), 1091}, {f.mnuVideoFensterrahmen.Caption(), 1162},
            {f.checkAutoLoop.Caption(), 1930},        {f.PlayHQ.Caption(), 1938},
            {f.Play.Caption(), 1937},                 {f.cmdVerschieben2(1).Caption(), 1945}};
}

} // namespace

// After a language switch every caption of the table and the lane names follow the texts; the
// designed captions outside the table stay.
TEST_F(TimelineWindow, CaptionsFollowTheLanguage) {
    frmSequenzer.Load();
    for (int16_t sprache : {0, 1}) {
        Sprache = sprache;
        frmSequenzer.BeschrifteSequenzerButtons();
        for (const auto& [caption, n] : TabellenBeschriftungen()) {
            EXPECT_FALSE(Text(n).empty()) << n;
            EXPECT_EQ(caption, Text(n)) << "text " << n << ", language " << sprache;
        }
        EXPECT_EQ(SpurNamen(1), Text(167));
        EXPECT_EQ(SpurNamen(2), Text(168));
        EXPECT_EQ(SpurNamen(15), Text(181));
        EXPECT_EQ(SpurNamen(16), Text(169) + " 2 X");
        EXPECT_EQ(SpurNamen(18), Text(169) + " 2 Z");
        EXPECT_EQ(SpurNamen(19), Text(182));
        EXPECT_EQ(frmSequenzer.cmdDo(3).Caption(), "Undo");
        EXPECT_EQ(frmSequenzer.cmdDo(9).Caption(), "Redo");
        EXPECT_EQ(frmSequenzer.mnuAlleEventsMarkieren.Caption(), "Select All Events");
        EXPECT_EQ(frmSequenzer.optDeviceNr(15).Caption(), "P");
    }
    EXPECT_NE(MessageTable(0, 153), MessageTable(1, 153)) << "the table has both languages";
    Sprache = 0;
}

// The start delay shows in seconds with the user's decimal separator.
TEST_F(TimelineWindow, ShowStartCaptionUsesTheDecimalSeparator) {
    frmSequenzer.Load();
    const char vorher = vb::DecimalSeparator();
    struct Fall {
        double ms;
        char trenner;
        const char* ende;
    };
    for (const Fall& f : {Fall{1000, '.', " = 1s"}, Fall{1500, '.', " = 1.5s"}, Fall{1500, ',', " = 1,5s"}}) {
        vb::SetDecimalSeparator(f.trenner);
        frmSequenzer.SequenzStartTime = f.ms;
        frmSequenzer.BeschrifteSequenzerButtons();
        EXPECT_EQ(frmSequenzer.mnuShowStart.Caption(), Text(191) + Text(863) + f.ende);
    }
    vb::SetDecimalSeparator(vorher);
    frmSequenzer.SequenzStartTime = 1000;
}

// Labels: output B reads tracks 3 … 5; a selected lane of the shown output fills its band green.
TEST_F(TimelineWindow, LaneLabelsAndSelectedBand) {
    EXPECT_EQ(Lanes::TrackAusAnzeigeIndex(1, 0, 57), 0);
    EXPECT_EQ(Lanes::TrackAusAnzeigeIndex(57, 0, 57), 2);
    EXPECT_EQ(Lanes::TrackAusAnzeigeIndex(1, 1, 57), 3);
    EXPECT_EQ(Lanes::TrackAusAnzeigeIndex(57, 1, 57), 5);
    EXPECT_EQ(Lanes::PositionAusAnzeigeIndex(57), 19);
    frmSequenzer.Load();
    ShowLaenge = 5000;
    frmSequenzer.mnuAnsichtReset_Click();
    RecordSpuren(60) = true;
    rt::PictureBox& p = frmSequenzer.picBeschriftung;
    const double h = frmSequenzer.SpurHoehe;
    const int32_t gruen = gfx::RGB(0, 255, 0);
    AngezeigteAusgabe = 1;
    frmSequenzer.BeschriftungNeuZeichen();
    EXPECT_EQ(p.Point(9.5, h * 2.5), gruen) << "third band from the bottom";
    EXPECT_NE(p.Point(9.5, h * 1.5), gruen);
    EXPECT_NE(p.Point(9.5, h * 3.5), gruen);
    EXPECT_EQ(p.Point(9.5, h * 3), gfx::RGB(0, 0, 0)) << "the separator above lane 3";
    AngezeigteAusgabe = 0;
    frmSequenzer.BeschriftungNeuZeichen();
    for (int i = 1; i <= 57; ++i) EXPECT_NE(p.Point(9.5, h * (i - 0.5)), gruen) << i;
    RecordSpuren(60) = false;
}

// The skin: CmdBuntAn brings back the load-time colours, off gives the skin's button colours.
TEST_F(TimelineWindow, SkinButtonColours) {
    const SkinnFarbenSatz vorher = SkinnFarben;
    frmSequenzer.Load();
    SkinnFarben.SkinnCmdBuntAn = 0;
    SkinnFarben.SkinnCmdSonstigeHintergrund = gfx::RGB(10, 20, 30);
    SkinnFarben.SkinnCmdSonstigeSchrift = gfx::RGB(200, 200, 200);
    SkinnFarben.SkinnLstHintergrund = gfx::RGB(1, 2, 3);
    frmSequenzer.SkinnAktualisieren();
    EXPECT_EQ(frmSequenzer.cmdShowSpeichern.BackColor(), gfx::RGB(10, 20, 30));
    EXPECT_EQ(frmSequenzer.cmdDo(7).ForeColor(), gfx::RGB(200, 200, 200));
    EXPECT_EQ(frmSequenzer.picSpur.BackColor(), gfx::RGB(1, 2, 3));
    SkinnFarben.SkinnCmdBuntAn = 1;
    frmSequenzer.SkinnAktualisieren();
    EXPECT_EQ(frmSequenzer.cmdShowSpeichern.BackColor(), gfx::RGB(255, 255, 0));
    EXPECT_EQ(frmSequenzer.cmdDo(7).BackColor(), gfx::RGB(128, 255, 128));
    EXPECT_EQ(frmSequenzer.cmdDo(3).BackColor(), gfx::RGB(192, 192, 255));
    EXPECT_EQ(frmSequenzer.cmdNeuZeichnen.ForeColor(), gfx::RGB(0, 0, 0));
    SkinnFarben = vorher;
}
