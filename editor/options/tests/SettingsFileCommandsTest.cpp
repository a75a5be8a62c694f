// The settings as a whole, through real settings files: export, import with its questions,
// copying one output's settings group to another, a fresh settings file and the window reset,
// both of which restart the program through the restart program (recorded, never started).
#include "editor/settings/tests/SettingsPassTestSupport.h"

#include "editor/options/ProjectorSettings.h"
#include "editor/options/tests/ProjectorPageTest.h"
#include "editor/options/formOptionen.h"
#include "editor/output/ColourCurves.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/win/Shell.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// One request to start a program, as the replaced starter catches it. Tests compare the path and
// the arguments here, and no process is launched.
struct Gestartet {
    std::string programm;
    std::vector<std::string> argumente;
};

// Common ground for the tests that work on real settings files below Root(). The program starter
// is replaced for the whole test and the options window is open when a test body begins. The
// import and copy fixtures build on it and call its SetUp before their own steps.
class SettingsFiles : public settingstest::SettingsPassTest {
protected:
    void SetUp() override {
        SettingsPassTest::SetUp();
        // Each message text is its own number with a T in front, so an answer queued for "T576"
        // can only meet the box that shows message 576. A dialog the test did not foresee finds no
        // matching answer.
        for (int n : {576, 813, 823, 824, 829, 830, 1049, 1196, 1957})
            MessageTable.Set(Sprache, n, "T" + std::to_string(n));
        // Output off: the shutdown a restart runs has no output to stop.
        MessageTable.Set(Sprache, 61, "T61");
        MessageTable.Set(Sprache, 62, "T62");
        frmHaupt.cmdPlay.SetCaption("T61");
        // A folder no test chooses a file from. If it is still there afterwards, no file dialog
        // has moved the start folder.
        StartPfad(3) = Root() + "/start3";
        // The lambda holds this fixture's address, so it must not stay installed after the test.
        // It records the request before it reports the outcome, so a start that is made to fail is
        // counted as well.
        alterStarter_ = win::SetProgramStarter([this](const std::string& p, const std::vector<std::string>& a) {
            gestartet_.push_back({p, a});
            return starterGelingt_;
        });
        formOptionen.Show();
    }
    // The previous starter goes back first, while the fixture the lambda points to still exists.
    // IniQuellDatei is global and is cleared so that a test that stopped halfway does not redirect
    // the settings access of the next one. The base class comes last.
    void TearDown() override {
        win::SetProgramStarter(alterStarter_);
        IniQuellDatei.clear();
        formOptionen.Unload();
        SettingsPassTest::TearDown();
    }

    // Replaces the whole file. Binary mode keeps the \r\n in the texts exactly as given, which the
    // later byte comparisons with Lies depend on.
    static void Schreibe(const std::string& pfad, const std::string& inhalt) {
        std::ofstream f(pfad, std::ios::binary | std::ios::trunc);
        f << inhalt;
        // The file has to be closed before the cache is dropped. Otherwise a profile read could
        // pick up a file whose text is still in the stream's buffer.
        f.close();
        win::ClearProfileCache();
    }
    static std::string Lies(const std::string& pfad) { return editortest::ReadFile(pfad); }
    // Section names are compared by the profile functions' own rule rather than byte by byte.
    // Unlike Wert, this does not clear the profile cache first.
    static bool HatAbschnitt(const std::string& pfad, const std::string& name) {
        for (const std::string& s : win::GetPrivateProfileSectionNames(pfad))
            if (win::ProfileNamesEqual(s, name)) return true;
        return false;
    }
    // Clears the cache so that the answer comes from the file on disk. A missing key gives
    // "<fehlt>", which keeps it apart from a key that is present but empty.
    static std::string Wert(const std::string& pfad, const std::string& abschnitt, const std::string& schluessel) {
        win::ClearProfileCache();
        return win::GetPrivateProfileString(abschnitt, schluessel, "<fehlt>", 2000, pfad);
    }
    // The file dialogs shown so far, as (title, proposed name).
    static std::vector<std::pair<std::string, std::string>> DateiDialoge() {
        std::vector<std::pair<std::string, std::string>> out;
        // Message boxes are recorded in the same list, so the kind decides. The order of showing
        // is kept.
        for (const auto& d : rt::Dialogs::Shown())
            if (d.kind == rt::DialogRecord::Kind::File) out.emplace_back(d.text, d.defaultText);
        return out;
    }
    // The restart program beside this program, started without arguments, exactly once.
    void NeustartErwartet() {
        // An empty list must not reach the [0] below. The ASSERT leaves only this helper; the
        // calling test carries on after it.
        ASSERT_EQ(gestartet_.size(), 1u);
        EXPECT_EQ(gestartet_[0].programm, ProgramFolder() + "/Quenrik");
        EXPECT_TRUE(gestartet_[0].argumente.empty());
    }

    // Collects over the whole test and is not emptied between steps, so a test that first declines
    // a restart and then accepts it still expects one entry at the end.
    std::vector<Gestartet> gestartet_;
    // What the replaced starter reports to its caller; false plays a restart program that cannot
    // be started.
    bool starterGelingt_ = true;

private:
    win::ProgramStarter alterStarter_;
};

// ---- export -------------------------------------------------------------------------------------

TEST_F(SettingsFiles, ExportReplacesTheChosenFileWithExactlyWhatTheFullSaveWrites) {
    // The main file holds two sections that the full save does not write, and the target starts
    // with old sections of its own. A copy of the main file or a merge into the target would
    // therefore leave at least one of the three names checked below.
    Schreibe(IniDatei, "[Fensterposition]\r\nformOptionen.Left=100\r\n[AutoFileLoad]\r\nDatei=C:\\a.qdb\r\n");
    const std::string vorher = Lies(IniDatei);
    const std::string ziel = Root() + "/export.Laser_ini";
    Schreibe(ziel, "[Alt]\r\nRest=1\r\n[Fensterposition]\r\nfrmHaupt.Left=5\r\n");
    // Set in memory only. Finding it in the export proves that the current values are written and
    // not the contents of the main file.
    PPS(4) = 23456;
    editortest::SaveDialogAnswer(ziel, "T829");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdExportINI));

    EXPECT_EQ(Wert(ziel, "IniVersion", "Version"), "300000");
    // Numbers are stored multiplied by 10000: 23456 becomes 234560000.
    EXPECT_EQ(Wert(ziel, "Optionen_Optimierung", "PPS(4)"), "234560000");
    for (const char* fremd : {"AutoFileLoad", "Fensterposition", "Alt"}) EXPECT_FALSE(HatAbschnitt(ziel, fremd)) << fremd;
    EXPECT_EQ(Lies(IniDatei), vorher) << "the main settings file is not touched";
    EXPECT_EQ(IniQuellDatei, "");
    // The start folder becomes the folder of the chosen file, with the slash at its end.
    EXPECT_EQ(StartPfad(3), Root() + "/");
    EXPECT_FALSE(formOptionen.Visible());
    EXPECT_EQ(formOptionen.cmdExportINI.Value(), rt::vbUnchecked);
    EXPECT_TRUE(formOptionen.Command1.Enabled());
    // Later writes go to the main file again.
    INI_Schreiben_Lesen::IniWriteString("Nachher", "k", "v", IniQuellDatei);
    // The write above passes IniQuellDatei on just as the export left it. If it still named the
    // export file, the key would land there, which the second check rules out.
    EXPECT_EQ(Wert(IniDatei, "Nachher", "k"), "v");
    EXPECT_EQ(Wert(ziel, "Nachher", "k"), "<fehlt>");
}

TEST_F(SettingsFiles, AnExportNameWithAnUmlautIsRefusedAndOfferedAgainUntilCancelled) {
    // \xFC is a single byte, the u umlaut of the Windows Western code page. The name is not UTF-8.
    const std::string umlaut = Root() + "/M\xFCller.Laser_ini";
    // Answers with the same text are used up in the order they are queued: the first T829 gets the
    // umlaut name, the T813 box refuses it, and the second T829 is cancelled.
    rt::Dialogs::respond(rt::Answer::File(umlaut), "T829");
    rt::Dialogs::respond(rt::vbOK, "T813");
    rt::Dialogs::respond(rt::Answer::Cancel(), "T829");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdExportINI));
    const auto dialoge = DateiDialoge();
    ASSERT_EQ(dialoge.size(), 2u);
    EXPECT_EQ(dialoge[0], (std::pair<std::string, std::string>{"T829", ""}));
    EXPECT_EQ(dialoge[1], (std::pair<std::string, std::string>{"T829", umlaut})) << "the refused name is offered again";
    EXPECT_FALSE(std::filesystem::exists(umlaut));
    EXPECT_FALSE(std::filesystem::exists(Root() + "/Mueller.Laser_ini")) << "the respelt name is not used silently";
    EXPECT_EQ(StartPfad(3), Root() + "/start3");
    EXPECT_EQ(formOptionen.cmdExportINI.Value(), rt::vbUnchecked);

    // A name the rule passes is taken at the second offer.
    const std::string gut = Root() + "/Mueller.Laser_ini";
    // The same refusal again, now ending in an accepted name instead of a cancel, so the loop is
    // seen to end both ways.
    rt::Dialogs::respond(rt::Answer::File(umlaut), "T829");
    rt::Dialogs::respond(rt::vbOK, "T813");
    rt::Dialogs::respond(rt::Answer::File(gut), "T829");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdExportINI));
    EXPECT_EQ(Wert(gut, "IniVersion", "Version"), "300000");
}

// ---- import -------------------------------------------------------------------------------------

class SettingsImport : public SettingsFiles {
protected:
    // The two files differ in PPS(0), 200000 in the main file and 300000 in the source. As 20 or
    // 30 in memory, the value tells which file was loaded last.
    void SetUp() override {
        SettingsFiles::SetUp();
        Schreibe(IniDatei, "[IniVersion]\r\nVersion=300000\r\n[Optionen_Optimierung]\r\nPPS(0)=200000\r\n");
        quelle_ = Root() + "/fremd/geraet.Laser_ini";
        std::filesystem::create_directories(Root() + "/fremd");
        Schreibe(quelle_, "[IniVersion]\r\nVersion=300000\r\n[Optionen_Optimierung]\r\nPPS(0)=300000\r\n");
        // The main file is loaded first so that memory and file agree before the import. Dialogs
        // belonging to this load are then dropped, and the tests see only their own.
        frmHaupt.IniLaden();
        rt::Dialogs::ResetResponder();
        ASSERT_EQ(PPS(0), 20);
        formOptionen.Show();
    }
    std::string quelle_;
};

// There are two places to back out. Cancelling the file dialog leaves even the start folder alone;
// cancelling the question after it has already moved the start folder, but no value has been read.
TEST_F(SettingsImport, CancelAtTheFileDialogOrAtTheQuestionLoadsNothing) {
    rt::Dialogs::respond(rt::Answer::Cancel(), "T830");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdImportINI));
    EXPECT_EQ(StartPfad(3), Root() + "/start3");

    rt::Dialogs::respond(rt::Answer::File(quelle_), "T830");
    rt::Dialogs::respond(rt::vbCancel, "T823");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdImportINI));
    EXPECT_EQ(PPS(0), 20);
    EXPECT_EQ(StartPfad(3), Root() + "/fremd/") << "only the start folder follows the chosen file";
    EXPECT_EQ(IniQuellDatei, "");
    EXPECT_EQ(formOptionen.cmdImportINI.Value(), rt::vbUnchecked);
    // Shows that the abandoned import left no redirection behind: a write through IniQuellDatei
    // must reach the main file and not the file that was chosen.
    INI_Schreiben_Lesen::IniWriteString("Nachher", "k", "v", IniQuellDatei);
    EXPECT_EQ(Wert(IniDatei, "Nachher", "k"), "v");
    EXPECT_EQ(Wert(quelle_, "Nachher", "k"), "<fehlt>");
    EXPECT_TRUE(gestartet_.empty());
}

// The restart ends the program (and any output running): a Return keeps it running, with the
// imported settings saved.
TEST_F(SettingsImport, OkLoadsTheFileAndSavesItIntoTheMainFileNoKeepsTheProgramRunning) {
    // The import asks three times, in this order: which file (T830), whether to load it (T823),
    // and, once it is loaded and saved, whether to restart (T824).
    rt::Dialogs::respond(rt::Answer::File(quelle_), "T830");
    rt::Dialogs::respond(rt::vbOK, "T823");
    rt::Dialogs::respond(rt::vbNo, "T824");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdImportINI));
    ASSERT_EQ(rt::Dialogs::Shown().back().text, "T824");
    EXPECT_EQ(rt::DefaultButton(rt::Dialogs::Shown().back().buttons), rt::vbNo) << "the restart is no default";
    // 300000 in the source divided by 10000. The main file held 200000 before, so the next check
    // can only pass if the import was also saved.
    EXPECT_EQ(PPS(0), 30);
    EXPECT_EQ(Wert(IniDatei, "Optionen_Optimierung", "PPS(0)"), "300000") << "saved into the main file";
    EXPECT_EQ(IniQuellDatei, "");
    EXPECT_FALSE(formOptionen.Visible()) << "Save Settings hides the window";
    EXPECT_EQ(formOptionen.cmdImportINI.Value(), rt::vbUnchecked);
    EXPECT_TRUE(gestartet_.empty());
    EXPECT_FALSE(frmHaupt.IniFileReset);
}

TEST_F(SettingsImport, YesAtTheRestartQuestionStartsTheRestartProgramWithoutArguments) {
    rt::Dialogs::respond(rt::Answer::File(quelle_), "T830");
    rt::Dialogs::respond(rt::vbOK, "T823");
    rt::Dialogs::respond(rt::vbYes, "T824");
    // The end of the program arrives as an exception, so the click does not return and its result
    // cannot be tested as in the other cases.
    EXPECT_THROW(rt::input::Click(formOptionen.cmdImportINI), rt::ProgramEnded);
    NeustartErwartet();
    // Saving comes before the restart; a restarted program would otherwise read the old 200000
    // again.
    EXPECT_EQ(Wert(IniDatei, "Optionen_Optimierung", "PPS(0)"), "300000");
}

TEST_F(SettingsImport, AnOutdatedFileRunsTheVersionQuestionsOfTheLoad) {
    // Version 200000 instead of 300000 brings three further boxes, T1193 to T1195, between the
    // load question and the restart question. With No, No and OK the values still come in: 400000
    // is read as 40.
    Schreibe(quelle_, "[IniVersion]\r\nVersion=200000\r\n[Optionen_Optimierung]\r\nPPS(0)=400000\r\n");
    rt::Dialogs::respond(rt::Answer::File(quelle_), "T830");
    rt::Dialogs::respond(rt::vbOK, "T823");
    rt::Dialogs::respond(rt::vbNo, "T1193");
    rt::Dialogs::respond(rt::vbNo, "T1194");
    rt::Dialogs::respond(rt::vbOK, "T1195");
    rt::Dialogs::respond(rt::vbNo, "T824");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdImportINI));
    EXPECT_EQ(PPS(0), 40);
    EXPECT_EQ(Wert(IniDatei, "Optionen_Optimierung", "PPS(0)"), "400000");
    EXPECT_EQ(Wert(quelle_, "IniVersion", "Version"), "200000") << "the imported file itself is not written";
    EXPECT_TRUE(gestartet_.empty());
}

// ---- a fresh settings file, the window reset ------------------------------------------------------

TEST_F(SettingsFiles, NewIniFileNoKeepsEverythingYesDeletesTheFileInUseAndRestarts) {
    // A settings file named on the command line is the one in use, and the one deleted.
    IniDatei = Root() + "/eigene.Laser_ini";
    Schreibe(IniDatei, "[IniVersion]\r\nVersion=300000\r\n");
    const std::string vorher = Lies(IniDatei);
    formOptionen.cmdOptionen_Click(9);
    // The refusal is tried first, while the file still exists, and it must leave gestartet_ empty
    // so that the count after the Yes is that of the second click alone.
    rt::Dialogs::respond(rt::vbNo, "T576");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdNewIni));
    EXPECT_EQ(Lies(IniDatei), vorher);
    EXPECT_FALSE(frmHaupt.IniFileReset);
    // Antwortdbl keeps the answer given to the question.
    EXPECT_EQ(formOptionen.Antwortdbl, rt::vbNo);
    EXPECT_EQ(formOptionen.cmdNewIni.Value(), rt::vbUnchecked);
    EXPECT_TRUE(gestartet_.empty());

    rt::Dialogs::respond(rt::vbYes, "T576");
    EXPECT_THROW(rt::input::Click(formOptionen.cmdNewIni), rt::ProgramEnded);
    EXPECT_FALSE(std::filesystem::exists(IniDatei)) << "the shutdown saved nothing back";
    EXPECT_TRUE(frmHaupt.IniFileReset);
    NeustartErwartet();
}

// The options' questions whose OK or Yes deletes or replaces the settings (a fresh file, the
// window reset, an import) have the answer that keeps them as their default button.
TEST_F(SettingsFiles, QuestionsThatReplaceTheSettingsDefaultToKeepingThem) {
    // The file has a window placement in it, so a window reset carried out by mistake would change
    // the text compared at the end.
    Schreibe(IniDatei, "[IniVersion]\r\nVersion=300000\r\n[Fensterposition]\r\nfrmHaupt.Top=7\r\n");
    const std::string vorher = Lies(IniDatei);
    const std::string quelle = Root() + "/fremd.Laser_ini";
    Schreibe(quelle, "[IniVersion]\r\nVersion=300000\r\n");
    formOptionen.cmdOptionen_Click(9);
    const struct {
        rt::CheckBox* knopf;
        const char* frage;
        // The button that keeps the settings. It serves twice, as the answer given and as the
        // default button expected. It is No for a Yes/No question and Cancel for the two that are
        // confirmed with OK.
        int sicher;
    } faelle[] = {
        {&formOptionen.cmdNewIni, "T576", rt::vbNo},
        {&formOptionen.cmdResetFensterpositionen, "T1196", rt::vbCancel},
        {&formOptionen.cmdImportINI, "T823", rt::vbCancel},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.frage);
        // Each case starts with an empty dialog record, so AllAnswered and the last dialog shown
        // speak for this button only.
        rt::Dialogs::ResetResponder();
        // Only the import shows a file dialog before its question.
        if (f.knopf == &formOptionen.cmdImportINI) rt::Dialogs::respond(rt::Answer::File(quelle), "T830");
        rt::Dialogs::respond(f.sicher, f.frage);
        ASSERT_TRUE(rt::input::Click(*f.knopf));
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        const rt::DialogRecord& d = rt::Dialogs::Shown().back();
        EXPECT_EQ(d.text, f.frage);
        EXPECT_EQ(rt::DefaultButton(d.buttons), f.sicher);
    }
    // Checked once after all three cases, since none of them may have written to the file or asked
    // for a restart.
    EXPECT_EQ(Lies(IniDatei), vorher);
    EXPECT_TRUE(gestartet_.empty());
}

TEST_F(SettingsFiles, WindowResetCancelChangesNothingOkForgetsPlacementsAndRestarts) {
    // figurenOnTop is stored as 0 here so that the value the reset gives it can be told from the
    // old one.
    Schreibe(IniDatei, "[IniVersion]\r\nVersion=300000\r\n[Fensterposition]\r\nformOptionen.Left=100\r\n"
                       "frmHaupt.Top=7\r\n[FigurenOnTop]\r\nfigurenOnTop=0\r\n");
    const std::string vorher = Lies(IniDatei);
    formOptionen.cmdOptionen_Click(9);
    rt::Dialogs::respond(rt::vbCancel, "T1196");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdResetFensterpositionen));
    EXPECT_EQ(Lies(IniDatei), vorher);
    EXPECT_FALSE(frmHaupt.IniFileReset);
    EXPECT_EQ(formOptionen.cmdResetFensterpositionen.Value(), rt::vbUnchecked);

    // The restart program cannot be started: the user hears of it and the program ends anyway.
    starterGelingt_ = false;
    rt::Dialogs::respond(rt::vbOK, "T1196");
    rt::Dialogs::respond(rt::vbOK, "T1957");
    EXPECT_THROW(rt::input::Click(formOptionen.cmdResetFensterpositionen), rt::ProgramEnded);
    EXPECT_FALSE(HatAbschnitt(IniDatei, "Fensterposition")) << "nor did the shutdown store placements again";
    // The key goes from 0 to 10000, so the reset writes it and does not merely delete it, as it
    // does with the placements.
    EXPECT_EQ(Wert(IniDatei, "FigurenOnTop", "figurenOnTop"), "10000");
    // In contrast to the fresh settings file, the file itself stays and unrelated sections
    // survive.
    EXPECT_EQ(Wert(IniDatei, "IniVersion", "Version"), "300000");
    EXPECT_TRUE(frmHaupt.IniFileReset);
    // The failed attempt was recorded before it reported false, so exactly one request is expected
    // here too, without a second try.
    NeustartErwartet();
}

// ---- copy to another output ----------------------------------------------------------------------

class SettingsCopy : public SettingsFiles {
protected:
    // Projector settings and colour curves are global, so each copy test starts by resetting them
    // for all outputs. A changed value on a target can then only come from the test or the copy.
    void SetUp() override {
        SettingsFiles::SetUp();
        ResetProjectorSettings();
        ResetColourCurves();
        // Sixteen outputs, indices 0 to 15, named A to P. The names must be in place before the
        // lists are refilled from them.
        for (long j = 0; j <= 15; ++j) HardwareBezeichnung(j) = std::string(1, static_cast<char>('A' + j));
        formOptionen.AusgabeListenNeuFuellen();
    }
    void TearDown() override {
        ResetProjectorSettings();
        SettingsFiles::TearDown();
    }
    // Opens a page and picks an output in that page's own chooser: page 7 uses chooser 1, page 8
    // uses chooser 2, and other pages use chooser 0.
    static void Waehle(int ausgabe, int seite) {
        const int chooser = seite == 7 ? 1 : seite == 8 ? 2 : 0;
        formOptionen.cmdOptionen_Click(seite);
        // The choice is emptied first, so that picking the output is a real change even if it was
        // already selected.
        formOptionen.ComboDeviceNr(chooser).SetListIndex(-1);
        ASSERT_TRUE(rt::input::SelectItem(formOptionen.ComboDeviceNr(chooser), ausgabe));
    }
};

// Puts an output's geometry and its four corner shifts into one string, so that whole outputs
// compare in a single check and a failure prints all values. A field left out here would go
// unnoticed by the geometry test.
std::string GeometrieText(long n) {
    const ProjektorGeometrie& g = Geometriekorrektur(n);
    const EckVerschiebung& e = VerzerrungsVerschiebung(n);
    std::ostringstream o;
    o << int(g.SpiegelnX) << int(g.SpiegelnY) << int(g.SwapXY) << ' ' << g.VerschiebenX << ' ' << g.VerschiebenY << ' '
      << g.Drehung << ' ' << g.GlobalGroesseX << ' ' << g.GlobalGroesseY << ' ' << g.ShowGroeseX << ' ' << g.ShowGroeseY
      << ' ' << g.TrapezX << ' ' << g.TrapezY << ' ' << g.TrapezLWAbstand << ' ' << g.DeckenHoehe << '|' << e.UL_x << ' '
      << e.UL_y << ' ' << e.UR_x << ' ' << e.UR_y << ' ' << e.OR_x << ' ' << e.OR_y << ' ' << e.OL_x << ' ' << e.OL_y;
    return o.str();
}

TEST_F(SettingsCopy, GeometryGoesToTheNamedOutputAndThePagesShowIt) {
    Geometriekorrektur(0) = {1, 0, 1, 0.25, -0.5, 33, 0.9, 0.8, 0.6, 0.7, 4, -3, 1200, 9000};
    // Eight different numbers, so corners or axes mixed up in the copy would show in the text.
    VerzerrungsVerschiebung(0) = {11, 12, 13, 14, 15, 16, 17, 18};
    // The neighbours on both sides of the target are kept to catch a copy that is off by one.
    const std::string vorher1 = GeometrieText(1), vorher3 = GeometrieText(3);
    Waehle(0, 7);
    // Outputs are numbered from 1 for the user: "3" means index 2.
    rt::Dialogs::respond(rt::Answer::Text("3"), "T1049");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdCopySettings(0)));
    EXPECT_EQ(GeometrieText(2), GeometrieText(0));
    EXPECT_EQ(GeometrieText(1), vorher1);
    EXPECT_EQ(GeometrieText(3), vorher3);
    // The window follows to the target: all four choosers move there, not just the one of the page
    // on which the button was pressed.
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(formOptionen.ComboDeviceNr(k).ListIndex(), 2) << k;
    EXPECT_EQ(formOptionen.HardwareNr, 2);
    EXPECT_EQ(formOptionen.cmdCopySettings(0).Value(), rt::vbUnchecked);
}

TEST_F(SettingsCopy, AnswersThatNameNoOutputAndAMissingSourceChangeNothing) {
    // One value from each of the three groups is changed on output 0. Were any button to copy
    // despite a bad answer, the target would differ from the snapshot.
    Geometriekorrektur(0).Drehung = 45;
    PPS(0) = 4321;
    R_Max_Farbkorrektur(0) = 10;
    const std::string vorher = optionentest::SettingsSnapshot();
    Waehle(0, 6);
    // The page to open for each copy button: 0 copies geometry on page 7, 1 optimisation on page
    // 6, 2 colour on page 8.
    constexpr int kSeiteDesKnopfs[] = {7, 6, 8};
    // Valid answers are whole numbers from 1 to 16. "0" and "17" lie just outside; "2.5" and "1e1"
    // are numbers to a lenient parser (1e1 would be output 10) and must be refused all the same.
    // Each of the eight texts is tried with all three buttons.
    for (const char* antwort : {"0", "", "17", "x", "2.5", "-1", " ", "1e1"})
        for (int knopf = 0; knopf <= 2; ++knopf) {
            SCOPED_TRACE(std::string("answer '") + antwort + "' button " + std::to_string(knopf));
            formOptionen.cmdOptionen_Click(kSeiteDesKnopfs[knopf]);
            rt::Dialogs::respond(rt::Answer::Text(antwort), "T1049");
            ASSERT_TRUE(rt::input::Click(formOptionen.cmdCopySettings(knopf)));
            EXPECT_EQ(optionentest::SettingsSnapshot(), vorher);
            EXPECT_EQ(formOptionen.ComboDeviceNr(0).ListIndex(), 0);
            EXPECT_EQ(formOptionen.cmdCopySettings(knopf).Value(), rt::vbUnchecked);
        }
    formOptionen.cmdOptionen_Click(6);
    // Cancelling is a different answer from confirming an empty text, which the loop has covered.
    rt::Dialogs::respond(rt::Answer::Cancel(), "T1049");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdCopySettings(1)));
    EXPECT_EQ(optionentest::SettingsSnapshot(), vorher);
    // No output chosen: nothing is asked (an unanswered box would fail the test).
    for (int k = 0; k <= 3; ++k) formOptionen.ComboDeviceNr(k).SetListIndex(-1);
    formOptionen.RefreshFormOptionen(0);
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdCopySettings(1)));
    EXPECT_EQ(optionentest::SettingsSnapshot(), vorher);
}

// Copies from index 5 to the answer "16", index 15, which also covers the highest output. Each
// value of the group gets a setting of its own on the source, so a forgotten one stands out on the
// target.
TEST_F(SettingsCopy, OptimisationCopiesItsWholeGroupAndNothingElse) {
    OldPointColorCount(5) = 9;
    NewPointColorCount(5) = 8;
    MaxStreckenLaenge(5) = 700;
    AdCornerPoints(5) = 2;
    MaxStreckenLaengeGeblankt(5) = 650;
    MaxSoftColorAbstand(5) = 300;
    MaxTextAbstand(5) = 111;
    MinimumFrameStartPunkte(5) = 12;
    MinimumFrameEndPunkte(5) = 13;
    PPS(5) = 30000;
    // Gives -5, -4 and -3: negative and different for each colour, so a lost sign or a swapped
    // colour is noticed.
    for (int c = 0; c <= 2; ++c) Blankshift(5, c) = static_cast<int16_t>(c - 5);
    GoMitte(5) = false;
    NoPointStyle(5) = 2;
    for (int k = 0; k <= 3; ++k) NoPointValue(5, k) = 100 * (k + 1);
    // This and the red level below belong to other groups. They are changed on the source so that
    // copying too much would show on the target, which must keep 0 and 255.
    Geometriekorrektur(5).Drehung = 10;
    R_Max_Farbkorrektur(5) = 50;
    Waehle(5, 6);
    rt::Dialogs::respond(rt::Answer::Text("16"), "T1049");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdCopySettings(1)));
    const long q = 5, z = 15;
    EXPECT_EQ((std::vector<double>{OldPointColorCount(z), NewPointColorCount(z), MaxStreckenLaenge(z), AdCornerPoints(z),
                                   MaxStreckenLaengeGeblankt(z), MaxSoftColorAbstand(z), MaxTextAbstand(z),
                                   MinimumFrameStartPunkte(z), MinimumFrameEndPunkte(z)}),
              (std::vector<double>{9, 8, 700, 2, 650, 300, 111, 12, 13}));
    EXPECT_EQ(PPS(z), 30000);
    for (int c = 0; c <= 2; ++c) EXPECT_EQ(Blankshift(z, c), Blankshift(q, c));
    EXPECT_FALSE(GoMitte(z));
    EXPECT_EQ(NoPointStyle(z), 2);
    for (int k = 0; k <= 3; ++k) EXPECT_EQ(NoPointValue(z, k), 100 * (k + 1));
    EXPECT_EQ(Geometriekorrektur(z).Drehung, 0) << "geometry is another group";
    EXPECT_EQ(R_Max_Farbkorrektur(z), 255) << "colour is another group";
    EXPECT_EQ(formOptionen.ComboDeviceNr(0).ListIndex(), 15);
}

TEST_F(SettingsCopy, ColourCopyGivesSlopesFromTheCopiedLevelsAndRebuildsTheTargetsCurves) {
    // Red without an upper level, green switched only, blue from 10 to 200.
    R_Max_Farbkorrektur(0) = 0;
    TTL_Gesetzt(0, 1) = 1;
    // The slope follows from the levels: (200 - 10) / 255 = 190 / 255, with 10 as the offset. The
    // line runs from 10 at input 0 to 200 at input 255.
    B_Min_Farbkorrektur(0) = 10;
    B_Max_Farbkorrektur(0) = 200;
    B_Mid_Position(0) = 90;
    B_mid_Farbkorrektur(0) = 60;
    MaximalCYMPower(0) = 500;
    BeamHelligkeit(0) = 0.5;
    AudienceZone1(0, 1, 0) = 1234;
    NoPointStyle(0) = 1;
    // The source's curves are brought up to date with the levels just set. Without this the
    // comparison at the end would hold the target against outdated curves.
    formOptionen.FarbenKorrigieren(0);
    Waehle(0, 8);
    rt::Dialogs::respond(rt::Answer::Text("2"), "T1049");
    ASSERT_TRUE(rt::input::Click(formOptionen.cmdCopySettings(2)));
    EXPECT_EQ(Steigung(1, 0), 0) << "no red upper level: no red";
    EXPECT_EQ(Steigung(1, 1), 255);
    EXPECT_EQ(Offset(1, 1), 0);
    EXPECT_DOUBLE_EQ(Steigung(1, 2), 190.0 / 255);
    EXPECT_EQ(Offset(1, 2), 10);
    EXPECT_EQ(B_Mid_Position(1), 90);
    EXPECT_EQ(B_mid_Farbkorrektur(1), 60);
    EXPECT_EQ(MaximalCYMPower(1), 500);
    EXPECT_EQ(BeamHelligkeit(1), 0.5);
    EXPECT_EQ(AudienceZone1(1, 1, 0), 1234);
    // NoPointStyle travels with the colour group as well as with the optimisation group, so both
    // tests check it.
    EXPECT_EQ(NoPointStyle(1), 1);
    EXPECT_FALSE(FarbkorrekturBesetzt);
    EXPECT_EQ(formOptionen.ComboDeviceNr(2).ListIndex(), 1);
    // All 256 inputs are compared for the three colours, and the first mismatch ends the test with
    // its input in the trace.
    for (int x = 0; x <= 255; ++x) {
        SCOPED_TRACE(x);
        ASSERT_EQ(KennlinieR(1, x), KennlinieR(0, x));
        ASSERT_EQ(KennlinieG(1, x), KennlinieG(0, x));
        ASSERT_EQ(KennlinieB(1, x), KennlinieB(0, x));
    }
    // Output 2 was never a target. The check guards against the loop above passing merely because
    // every output has the same curve.
    EXPECT_NE(KennlinieB(1, 255), KennlinieB(2, 255)) << "the curves differ from an untouched output's";
}

} // namespace
