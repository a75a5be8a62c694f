// The start chooser: captions and skin at load, the busy flag, the options lock on its
// options button, the timeline and playlist choices, and handing over to the starter.
#include "editor/core/EditorTestSupport.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/LiveShowFile.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/frmLive.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/shell/frmAuswahlStartfunktion.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

class StartChooser : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        for (int n : {1163, 1164, 1165, 1166, 1188, 1204}) MessageTable.Set(Sprache, n, "Text " + std::to_string(n));
        // Output is off: the Play caption differs from text 62 (the shutdown switches off otherwise).
        MessageTable.Set(Sprache, 61, "Aus");
        MessageTable.Set(Sprache, 62, "An");
        OptionenPasswort = kKeinOptionenPasswort;
        ProgrammStartLaeuft = false;
        IniDateiVorhanden = true;
        alterCommand4 = frmHaupt.Command4.Click;
        frmHaupt.Command4.Click = [this] { ++zeitleiste; };
        frmHaupt.Show();
        frmHaupt.cmdPlay.SetCaption("Aus");
        frmHaupt.SetWindowState(rt::vbMinimized);
        frmAuswahlStartfunktion.Show();
    }
    void TearDown() override {
        frmHaupt.Command4.Click = alterCommand4;
        OptionenPasswort = kKeinOptionenPasswort;
        ProgrammStartLaeuft = false;
        // The main window is left to the fixture: unloading it runs the program's shutdown.
        for (rt::Form* f : std::initializer_list<rt::Form*>{&frmAuswahlStartfunktion, &formOptionen, &frmPlayList, &frmLive})
            f->Unload();
        EditorTest::TearDown();
    }
    static void Waehle(int index) { ASSERT_TRUE(rt::input::Click(frmAuswahlStartfunktion.OptFunktion(index))); }

    std::function<void()> alterCommand4;
    int zeitleiste = 0;
};

TEST_F(StartChooser, LoadSetsCaptionsSkinAndHandle) {
    auto& f = frmAuswahlStartfunktion;
    EXPECT_EQ(f.Caption(), "Korvandale V7");
    EXPECT_EQ(StartfunktionFensterHandle, f.hWnd());
    for (auto [index, text] : std::vector<std::pair<int, int>>{{0, 1163}, {1, 1164}, {2, 1165}, {3, 1166}, {4, 1204}, {6, 1188}}) {
        EXPECT_EQ(f.OptFunktion(index).Caption(), "Text " + std::to_string(text));
        EXPECT_TRUE(f.OptFunktion(index).Visible());
        EXPECT_EQ(f.OptFunktion(index).BackColor(), SkinnFarben.SkinnCmdSonstigeHintergrund);
    }
    EXPECT_EQ(f.BackColor(), gfx::RGB(80, 80, 80));
    EXPECT_TRUE(f.pic_Tutorial.Visible());
}

// Two logos over the buttons and a view of the main window under them: drawn pictures, the
// view as large as its box; the view names what a click opens.
TEST_F(StartChooser, LogosAndTheTutorialViewAreDrawn) {
    auto& f = frmAuswahlStartfunktion;
    const auto farben = [](const gfx::Image& bild) {
        std::set<gfx::Pixel> n;
        for (int y = 0; y < bild.Height(); y += 2)
            for (int x = 0; x < bild.Width(); x += 2) n.insert(bild.At(x, y));
        return n.size();
    };
    for (rt::ImageControl* logo : {&f.imgLogo1, &f.imgLogo2}) {
        SCOPED_TRACE(logo->Name());
        EXPECT_FALSE(logo->Picture().Empty());
        EXPECT_TRUE(logo->Stretch());
        EXPECT_GE(farben(logo->Picture()), 4u);
    }
    EXPECT_FALSE(f.imgLogo1.Picture() == f.imgLogo2.Picture());
    const gfx::Image& ansicht = f.pic_Tutorial.Picture();
    EXPECT_EQ(ansicht.Width(), f.pic_Tutorial.PixelWidth());
    EXPECT_EQ(ansicht.Height(), f.pic_Tutorial.PixelHeight());
    EXPECT_GE(farben(ansicht), 8u);
    MessageTable.Set(Sprache, 1998, "Tutorial");
    f.Beschrifte();
    EXPECT_EQ(f.pic_Tutorial.ToolTipText(), "Tutorial");
}

TEST_F(StartChooser, AClickWhileTheStartUpRunsDoesNothing) {
    ProgrammStartLaeuft = true;
    Waehle(2);
    EXPECT_EQ(zeitleiste, 0);
    EXPECT_EQ(frmHaupt.WindowState(), rt::vbMinimized);
    EXPECT_TRUE(ProgrammStartLaeuft) << "the start-up's flag stays as it was";
    ProgrammStartLaeuft = false;
    Waehle(2);
    EXPECT_EQ(zeitleiste, 1);
    EXPECT_EQ(frmHaupt.WindowState(), rt::vbNormal);
    EXPECT_FALSE(ProgrammStartLaeuft);
    EXPECT_FALSE(frmAuswahlStartfunktion.OptFunktion(2).Value());
}

TEST_F(StartChooser, PlaylistOpensTheTimelineAndThePlaylistWindow) {
    Waehle(3);
    EXPECT_EQ(zeitleiste, 1);
    EXPECT_TRUE(frmPlayList.Visible());
    EXPECT_TRUE(frmAuswahlStartfunktion.Visible()) << "the chooser stays open";
}

// A fresh install has no default live show: the editor and live choices load nothing and
// say so in a box naming the path they looked for (and a line in the debug log); once it
// exists, both load it without a box.
TEST_F(StartChooser, TheDefaultLiveShowLoadsOnlyWhenItExists) {
    LoadShippedTexts();
    // What loading a live show sizes and switches to: key banks and the output tables.
    ResetLiveKeys();
    ResetKeyBanks();
    ResetDeviceTable();
    ResetDevicePointBuffers();
    ResetOutputPoints();
    ResetProjectorSettings();
    DefaultLiveShowPfad = UserDataPfad + "DefaultLiveShow/Default_Live_Show.live";
    formOptionen.check_LoadDefaultFigureneditor.SetValue(rt::vbChecked);
    formOptionen.check_LoadDefaultLive.SetValue(rt::vbChecked);
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        std::filesystem::remove(DefaultLiveShowPfad);
        LiveKeys.Name = "vorher";
        rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1521));
        Waehle(index);
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        ASSERT_EQ(rt::Dialogs::Shown().size(), 1u) << "one box for a missing default";
        EXPECT_NE(rt::Dialogs::Shown()[0].text.find(DefaultLiveShowPfad), std::string::npos) << "it names the path";
        rt::Dialogs::ResetResponder();
        EXPECT_EQ(LiveKeys.Name, "vorher") << "nothing loaded";
        EXPECT_EQ(frmHaupt.WindowState(), rt::vbNormal) << "the rest of the choice still happens";

        LiveShow vorgabe = LiveKeys;
        vorgabe.Slots.ReDim(0, kKeyFigurObergrenze);
        vorgabe.Name = "Vorgabe";
        std::filesystem::create_directories(std::filesystem::path(DefaultLiveShowPfad).parent_path());
        editortest::WriteFile(DefaultLiveShowPfad, LiveShowBytes(vorgabe));
        Waehle(index);
        EXPECT_TRUE(rt::Dialogs::Shown().empty());
        EXPECT_EQ(LiveKeys.Name, "Default_Live_Show") << "loaded, and called after its file";
    }
    bool vermerkt = false;
    for (const std::string& z : DebugLogLines()) vermerkt |= z.find("no default live show") != std::string::npos;
    EXPECT_TRUE(vermerkt) << "the skipped load is in the debug log";
}

TEST_F(StartChooser, OptionsPassTheLockAndOpenTheHardwarePage) {
    Waehle(6);
    EXPECT_TRUE(formOptionen.Visible());
    EXPECT_EQ(formOptionen.SichtbareSeite(), 5);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
    formOptionen.Unload();

    OptionenPasswort = OptionenPasswortDigest("Geheim");
    frmHaupt.SetWindowState(rt::vbMinimized);
    rt::Dialogs::respond(rt::Answer::Text("falsch"), "Enter password");
    rt::Dialogs::respond(rt::vbOK, "meep...");
    Waehle(6);
    EXPECT_FALSE(formOptionen.Visible());
    EXPECT_EQ(frmHaupt.WindowState(), rt::vbMinimized) << "nothing else of the action happens";
    EXPECT_FALSE(ProgrammStartLaeuft);
    // A second click works again.
    rt::Dialogs::respond(rt::Answer::Text("Geheim"), "Enter password");
    Waehle(6);
    EXPECT_TRUE(formOptionen.Visible());
}

// The start-up minimises the main window for the chooser. Closing the chooser by its close
// box (Alt+F4) gives the main window back, or on a desktop without a task bar nothing could
// reach it; a first start makes it normal whatever it was, a later start leaves a maximised
// one maximised. While the program ends, the chooser's unload changes nothing.
TEST_F(StartChooser, ClosingTheChooserGivesTheMainWindowBack) {
    struct Fall {
        const char* name;
        bool ersterStart, endet;
        int vorher, nachher;
    };
    const Fall faelle[] = {
        {"later start, minimised", false, false, rt::vbMinimized, rt::vbNormal},
        {"later start, maximised", false, false, rt::vbMaximized, rt::vbMaximized},
        {"first start, minimised", true, false, rt::vbMinimized, rt::vbNormal},
        {"first start, maximised", true, false, rt::vbMaximized, rt::vbNormal},
        {"the program ends", false, true, rt::vbMinimized, rt::vbMinimized},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        IniDateiVorhanden = !f.ersterStart;
        frmHaupt.SetWindowState(f.vorher);
        frmAuswahlStartfunktion.Show();
        ProgrammWirdBeendet = f.endet;
        if (f.endet)
            frmAuswahlStartfunktion.Unload();
        else
            ASSERT_TRUE(rt::input::CloseForm(frmAuswahlStartfunktion));
        ProgrammWirdBeendet = false;
        EXPECT_FALSE(frmAuswahlStartfunktion.IsLoaded());
        EXPECT_EQ(frmHaupt.WindowState(), f.nachher);
    }
}

TEST_F(StartChooser, TheStarterChoiceEndsThisProgramOnlyWhenTheStarterRuns) {
    // A missing starter is named in the session's language.
    LoadShippedTexts();
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1314) + "\r\n" + FrmAuswahlStartfunktion::StarterPfad());
    Waehle(4);
    EXPECT_TRUE(frmHaupt.IsLoaded()) << "a missing starter ends nothing";
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);

    // A starter that only exits; the name is taken as it stands, never through a shell.
    const std::string starter = FrmAuswahlStartfunktion::StarterPfad();
    {
        std::ofstream s(starter);
        s << "#!/bin/sh\nexit 0\n";
    }
    std::filesystem::permissions(starter, std::filesystem::perms::owner_all);
    // Unloading the main window runs the shutdown, which ends this program.
    EXPECT_THROW(rt::input::Click(frmAuswahlStartfunktion.OptFunktion(4)), rt::ProgramEnded);
}

} // namespace
