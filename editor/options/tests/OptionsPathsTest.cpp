// The options window's folders and start files as the user meets them: start folders from the
// folder browser and reset through their labels, the play-list prefix, the automatic-load file,
// the default live show, the settings folder in the file manager and the folder listing.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/frmZuordnung.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/win/DocumentRecorder.h"
#include "platform/win/ProfileFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class OptionsPaths : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        LoadShippedTexts();
        StartCoreServices();
        MessageTable.Set(Sprache, 61, "Laser starten");
        frmHaupt.cmdPlay.SetCaption("Laser starten");
        frmHaupt.IniFileReset = false;
        StartDialogAktiv = false;
        for (long i = 0; i <= 10; ++i) StartPfad(i) = UserDataPfad;
        // The window shown on page 4, which holds the folder buttons.
        formOptionen.Show();
        formOptionen.cmdOptionen_Click(4);
        for (int i = 0; i <= 6; ++i) formOptionen.lblStartPfad(i).SetCaption(StartPfad(i));
        Ordner = Root() + "/gewaehlt";
        std::filesystem::create_directories(Ordner);
        // A settings file with a line of its own, so "nothing written" can be seen.
        INI_Schreiben_Lesen::IniWriteString("Vorher", "Wert", "1", IniDatei);
    }
    void TearDown() override {
        formOptionen.Unload();
        frmZuordnung.Unload();
        OptionenRefreshAktiv = false;
        EditorTest::TearDown();
    }
    static std::string Ini(const std::string& abschnitt, const std::string& schluessel) {
        return win::GetPrivateProfileString(abschnitt, schluessel, "<none>", 2000, IniDatei);
    }
    static std::string Datei() { return editortest::ReadFile(IniDatei); }
    static std::string Text(int n) { return MessageTable(Sprache, n); }
    std::string Ordner;
};

// Slot 0 is the shows' folder, slot 1 the figure library's: the captions say which they set.
TEST_F(OptionsPaths, TheShowAndFigureFolderButtonsNameTheFolderTheySet) {
    FormOptionen& f = formOptionen;
    f.BeschrifteOptionenButtons();
    EXPECT_EQ(f.cmdstartpfad(0).Caption(), "Show folder");
    EXPECT_EQ(f.cmdstartpfad(1).Caption(), "Figure folder");
    rt::Dialogs::respond(rt::Answer::File(Ordner), "Choose folder");
    ASSERT_TRUE(rt::input::Click(f.cmdstartpfad(0)));
    EXPECT_EQ(Ini("StandardPfade", "StartPfad0)"), Ordner + "/");
}

// Button 3 stores its folder with a separator at once under "StartPfad3)"; button 2 fills only the
// prefix box; a cancelled browser changes nothing, and every button is up and usable again.
TEST_F(OptionsPaths, StartFolderButtons) {
    FormOptionen& f = formOptionen;
    rt::Dialogs::respond(rt::Answer::File(Ordner), "Choose folder");
    ASSERT_TRUE(rt::input::Click(f.cmdstartpfad(3)));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(StartPfad(3), Ordner + "/");
    EXPECT_EQ(f.lblStartPfad(3).Caption(), Ordner + "/");
    EXPECT_EQ(Ini("StandardPfade", "StartPfad3)"), Ordner + "/");
    EXPECT_EQ(Ini("StandardPfade", "StartPfad(3)"), "<none>") << "no opening parenthesis";
    EXPECT_EQ(f.cmdstartpfad(3).Value(), rt::vbUnchecked);

    const std::string vorher = Datei();
    rt::Dialogs::respond(rt::Answer::File(Ordner + "/"));
    ASSERT_TRUE(rt::input::Click(f.cmdstartpfad(2)));
    EXPECT_EQ(f.txtPlaylistPfadPrefix.Text(), Ordner + "/") << "no second separator";
    EXPECT_EQ(StartPfad(2), UserDataPfad);
    EXPECT_EQ(Datei(), vorher) << "the prefix is saved with the settings only";
    EXPECT_EQ(f.cmdstartpfad(2).Value(), rt::vbUnchecked);

    for (int i : {0, 3}) {
        SCOPED_TRACE(i);
        const std::string alt = StartPfad(i);
        rt::Dialogs::respond(rt::Answer::Cancel());
        ASSERT_TRUE(rt::input::Click(f.cmdstartpfad(i)));
        EXPECT_EQ(StartPfad(i), alt);
        EXPECT_EQ(f.lblStartPfad(i).Caption(), alt);
        EXPECT_EQ(Datei(), vorher);
        EXPECT_EQ(f.cmdstartpfad(i).Value(), rt::vbUnchecked);
    }
    // Usable again after the cancel: the next choice is taken.
    rt::Dialogs::respond(rt::Answer::File(Root()));
    ASSERT_TRUE(rt::input::Click(f.cmdstartpfad(0)));
    EXPECT_EQ(StartPfad(0), Root() + "/");
    EXPECT_EQ(Ini("StandardPfade", "StartPfad0)"), Root() + "/");
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// A label click asks before it resets its folder to the user's data folder; No changes nothing,
// Yes changes the folder and the label but writes nothing yet.
TEST_F(OptionsPaths, LabelResetAsksFirst) {
    FormOptionen& f = formOptionen;
    StartPfad(5) = Ordner + "/";
    f.lblStartPfad(5).SetCaption(Ordner + "/");
    const std::string vorher = Datei();
    const std::string frage = "Do you want to reset Path from " + Ordner + "/ to " + UserDataPfad;
    rt::Dialogs::respond(rt::vbNo, frage);
    ASSERT_TRUE(rt::input::Click(f.lblStartPfad(5)));
    EXPECT_EQ(StartPfad(5), Ordner + "/");
    EXPECT_EQ(f.lblStartPfad(5).Caption(), Ordner + "/");

    rt::Dialogs::respond(rt::vbYes, frage);
    ASSERT_TRUE(rt::input::Click(f.lblStartPfad(5)));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(StartPfad(5), UserDataPfad);
    EXPECT_EQ(f.lblStartPfad(5).Caption(), UserDataPfad);
    EXPECT_EQ(Datei(), vorher);
}

// The automatic-load file: chosen in the user's folder with texts 827/828 and written at once;
// a cancel writes nothing, even right after another dialog of the window chose a file; the
// reset writes "xx".
TEST_F(OptionsPaths, AutoLoadFile) {
    FormOptionen& f = formOptionen;
    StartPfad(6) = Ordner + "/";
    const std::string show = Ordner + "/Gig.shw";
    rt::Dialogs::respond(rt::Answer::File(show), Text(828));
    ASSERT_TRUE(rt::input::Click(f.cmdAutoLoad));
    EXPECT_EQ(Ini("AutoFileLoad", "Show_Playlist_LiveShow"), show);
    EXPECT_EQ(f.dlgDatei.InitDir(), Ordner + "/");
    EXPECT_EQ(f.dlgDatei.Filter(), Text(827));
    EXPECT_EQ(f.cmdAutoLoad.Value(), rt::vbUnchecked);

    ASSERT_TRUE(rt::input::Click(f.cmdLoescheAutoloadDateiname));
    EXPECT_EQ(Ini("AutoFileLoad", "Show_Playlist_LiveShow"), "xx");
    EXPECT_EQ(f.cmdLoescheAutoloadDateiname.Value(), rt::vbUnchecked);

    // The default live show dialog leaves its file in the shared dialog; the cancelled
    // automatic-load choice after it must not take that file.
    rt::Dialogs::respond(rt::Answer::File(Ordner + "/Party.live"), "Liveshow File");
    rt::Dialogs::respond(rt::vbNo, Text(1270));
    f.cmdDefineDefaultLiveShow_Click();
    rt::Dialogs::respond(rt::Answer::Cancel(), Text(828));
    ASSERT_TRUE(rt::input::Click(f.cmdAutoLoad));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Ini("AutoFileLoad", "Show_Playlist_LiveShow"), "xx");
}

// The default live show: cancelled, nothing; chosen and No, the path in memory only; chosen and
// Yes, the settings are saved and the window hides.
TEST_F(OptionsPaths, DefaultLiveShow) {
    FormOptionen& f = formOptionen;
    const std::string alt = UserDataPfad + "DefaultLiveShow/Default_Live_Show.live";
    DefaultLiveShowPfad = alt;
    const std::string vorher = Datei();
    f.cmdOptionen_Click(10);

    rt::Dialogs::respond(rt::Answer::Cancel(), "Liveshow File");
    ASSERT_TRUE(rt::input::Click(f.cmdDefineDefaultLiveShow));
    EXPECT_EQ(DefaultLiveShowPfad, alt);
    EXPECT_EQ(f.dlgDatei.InitDir(), alt) << "the current file is the dialog's start";
    EXPECT_EQ(f.dlgDatei.Filter(), "*.live|*.live");
    EXPECT_EQ(f.cmdDefineDefaultLiveShow.Value(), rt::vbUnchecked);

    const std::string neu = Ordner + "/Club.live";
    rt::Dialogs::respond(rt::Answer::File(neu), "Liveshow File");
    rt::Dialogs::respond(rt::vbNo, Text(1270));
    ASSERT_TRUE(rt::input::Click(f.cmdDefineDefaultLiveShow));
    EXPECT_EQ(DefaultLiveShowPfad, neu);
    EXPECT_EQ(Datei(), vorher) << "kept in memory until the next save";

    const std::string dritte = Ordner + "/Dritte.live";
    rt::Dialogs::respond(rt::Answer::File(dritte), "Liveshow File");
    rt::Dialogs::respond(rt::vbYes, Text(1270));
    f.cmdDefineDefaultLiveShow_Click();  // as the live window's menu runs it
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(DefaultLiveShowPfad, dritte);
    EXPECT_EQ(Ini("Optionen Sonstige 2", "DefaultLiveShow_Pfad_und_Dateiname"), dritte) << "Save Settings ran";
    EXPECT_FALSE(f.Visible());
    EXPECT_EQ(f.cmdDefineDefaultLiveShow.Value(), rt::vbUnchecked);
}

// The prefix lists: a folder chosen in the list becomes the prefix with its separator; the
// drive list moves the folder list to the drive's root; nothing while the pages are refilled.
TEST_F(OptionsPaths, PrefixFromDriveAndFolderLists) {
    FormOptionen& f = formOptionen;
    rt::SetDriveTable({{"/", "/"}, {"c:", Root() + "/"}});
    f.Dir1.SetPath(Ordner);
    EXPECT_EQ(f.txtPlaylistPfadPrefix.Text(), Ordner + "/");

    f.Drive1.SetListIndex(1);
    EXPECT_EQ(f.Dir1.Path(), Root());
    EXPECT_EQ(f.txtPlaylistPfadPrefix.Text(), Root() + "/");

    OptionenRefreshAktiv = true;
    f.Dir1.SetPath(Ordner);
    f.Drive1.SetListIndex(0);
    EXPECT_EQ(f.Dir1.Path(), Ordner) << "the drive list does not move the folder list";
    EXPECT_EQ(f.txtPlaylistPfadPrefix.Text(), Root() + "/");
    OptionenRefreshAktiv = false;
    rt::SetDriveTable({});
}

// The settings file's folder goes to the opener as one argument, also with blanks, a semicolon
// or a leading dash in its name; a failed start is reported with the folder.
TEST_F(OptionsPaths, OpenPathHandsTheSettingsFolderToTheOpener) {
    FormOptionen& f = formOptionen;
    {
        win::DocumentRecorder recorder;
        ASSERT_TRUE(rt::input::Click(f.cmdOpenPath));
        ASSERT_EQ(recorder.Opened().size(), 1u);
        EXPECT_EQ(recorder.Opened()[0], IniStandardPfad);
        EXPECT_EQ(f.cmdOpenPath.Value(), rt::vbUnchecked);

        IniDatei = Root() + "/-a b; rm x/Gig.Laser_ini";
        ASSERT_TRUE(rt::input::Click(f.cmdOpenPath));
        ASSERT_EQ(recorder.Opened().size(), 2u);
        EXPECT_EQ(recorder.Opened()[1], Root() + "/-a b; rm x/");

        IniDatei = "-x/Gig.ini";
        ASSERT_TRUE(rt::input::Click(f.cmdOpenPath));
        ASSERT_EQ(recorder.Opened().size(), 3u);
        EXPECT_EQ(recorder.Opened()[2], "./-x/") << "no option of the opener";
    }
    win::DocumentRecorder fehlschlag(false);
    IniDatei = "ohneOrdner.ini";
    rt::Dialogs::respond(rt::vbOK, Text(1954) + " ohneOrdner.ini");
    ASSERT_TRUE(rt::input::Click(f.cmdOpenPath));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(fehlschlag.Opened(), std::vector<std::string>{"ohneOrdner.ini"}) << "no separator: the whole text";
    // Unloading the window saves its place in the settings file: not into the working folder.
    IniDatei = Root() + "/Gig.Laser_ini";
}

// The listing's lines, exactly, in a modal window its "ok" closes; the settings file named on the
// command line is the one listed.
TEST_F(OptionsPaths, SoftwarePathListing) {
    FormOptionen& f = formOptionen;
    IniDatei = Root() + "/Gig.Laser_ini";
    frmZuordnung.Load();
    frmZuordnung.Print("alter Inhalt");
    frmZuordnung.SetDrawLog(true);
    bool warOffen = false;
    harness.At(300, [&] {
        warOffen = frmZuordnung.Visible();
        rt::input::Click(frmZuordnung.Command1);
    });
    ASSERT_TRUE(rt::input::Click(f.cmdShowSoftwarePaths));
    EXPECT_TRUE(warOffen);
    EXPECT_FALSE(frmZuordnung.Visible());
    EXPECT_EQ(f.cmdShowSoftwarePaths.Value(), rt::vbUnchecked);

    std::vector<std::string> zeilen;
    const auto& log = frmZuordnung.DrawLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front().call, "Cls");
    for (const auto& c : log)
        if (c.call == "Print") zeilen.push_back(c.text);
    std::vector<std::string> erwartet = {"", "    TempFilePath ==> " + TempPfad, "    ***** This if for UndoFiles and other temp Files"};
    auto leer = [&erwartet](int n) { erwartet.insert(erwartet.end(), static_cast<size_t>(n), ""); };
    leer(5);
    erwartet.push_back("    Programm Data Path ==> " + ProgrammDataPfad);
    erwartet.push_back("    ***** This is for Standard IniFile, Signs, Test Pictures, DMX and MIDI- Mapings and other Programm Data files");
    erwartet.push_back("    ***** and all files wich will be created and loaded from Laser Software (not from User!)");
    leer(5);
    erwartet.push_back("    Aktual using this ini Path ==> " + Root() + "/Gig.Laser_ini");
    erwartet.push_back("    ***** This is the path to the ini file wich is used in this session");
    erwartet.push_back("    ");
    leer(5);
    erwartet.push_back("    UserDataPath ==> " + UserDataPfad);
    erwartet.push_back("    ***** This is standard pfad for saving and opening user files.");
    erwartet.push_back("    ***** Fix Figuren and QD_s_TestPicture are also in this folder.");
    erwartet.push_back("    ***** You will also find the Restored Undi Files in this Folder");
    erwartet.push_back("    ***** The User paths could be changed in Options ==> Other   settings");
    leer(4);
    EXPECT_EQ(zeilen, erwartet);
}

} // namespace
