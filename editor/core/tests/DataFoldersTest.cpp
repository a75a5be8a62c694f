// Data folders over the environment, the sample-folder copies, and the file-system helpers.
#include "editor/core/DebugLog.h"
#include "editor/core/EditorTestSupport.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/TextLines.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/ShowInfo.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Files.h"

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Modul_Global::SampleFolders;

// Fixture for the folder tests. Program, data, documents and temporary folders lie below a root of
// its own. The global paths such as UserDataPfad hold usable values only once PfadeSetzen or
// StartCoreServices has run.
class DataFolders : public editortest::EditorTest {
protected:
    // Every sample folder of the program folder with a README.txt naming it, plus the laser
    // macros and a file per sub-folder.
    void WriteSamples() {
        for (const auto& folder : SampleFolders()) {
            // Folder and sub-folder names carry their own trailing slash, so they are simply
            // joined. The content names its origin, which lets a test tell a fresh copy from a
            // file it has marked "alt" or "eigene".
            editortest::WriteFile(ProgramFolder() + "/" + folder.name + "README.txt", std::string("neu ") + folder.name);
            for (const char* sub : folder.subFolders)
                editortest::WriteFile(ProgramFolder() + "/" + folder.name + sub + "README.txt",
                                      std::string("neu ") + sub);
        }
        // The laser macros get contents of their own, because a version change treats them
        // differently from the other samples.
        editortest::WriteFile(ProgramFolder() + "/FixFiguren/LaserAn.dmx", "an, geliefert");
        editortest::WriteFile(ProgramFolder() + "/FixFiguren/LaserAus.dmx", "aus, geliefert");
    }
    // Where a sample folder is copied to: its userData flag chooses between the user's documents
    // and the program data. Both roots are globals, so this must be called after the paths are
    // set.
    static std::string Target(const Modul_Global::SampleFolder& folder) {
        return (folder.userData ? UserDataPfad : ProgrammDataPfad) + folder.name;
    }
    static std::string Read(const std::string& path) { return editortest::ReadFile(path); }
};

TEST_F(DataFolders, FoldersFollowTheEnvironment) {
    struct Case {
        const char* what;
        std::function<void()> setup;
        // Expected values; the loop puts the root in front of every one of them.
        std::string temp, windows, ini, programData, userData;  // below the root unless absolute
    };
    // A regular file in the way makes a folder below it impossible to create.
    auto blocked = [this](const char* variable) {
        // The variable then names a folder below a regular file, so creating it fails and
        // PfadeSetzen has to fall back to its next choice.
        editortest::WriteFile(Root() + "/blocker", "");
        env.Set(variable, Root() + "/blocker/" + variable);
    };
    // The fallbacks, as the cases show them: the temporary folder moves to the program data and
    // from there to the program folder; the ini folder moves from the program data to the
    // configuration folder; program data and documents each end in the program folder.
    const Case cases[] = {
        {"overrides", [] {}, "/temp/Korvandale_V7/Temp/", "/config/", "/data/Korvandale_V7/",
         "/data/Korvandale_V7/", "/docs/Korvandale_V7/"},
        {"XDG folders",
         [this] {
             // The program's own variables win over the XDG ones, so they have to go before the
             // XDG folders can take effect.
             for (const char* v : {"KORVANDALE_DATA_DIR", "KORVANDALE_DOCUMENTS_DIR", "KORVANDALE_TEMP_DIR",
                                   "KORVANDALE_CONFIG_DIR", "KORVANDALE_RUNTIME_DIR"})
                 env.Unset(v);
             // The runtime folder is made here, while the data, configuration and home folders are
             // left for PfadeSetzen to create.
             fs::create_directories(Root() + "/run");
             env.Set("HOME", Root() + "/home");
             env.Set("XDG_DATA_HOME", Root() + "/xdgdata");
             env.Set("XDG_CONFIG_HOME", Root() + "/xdgconfig");
             env.Set("XDG_RUNTIME_DIR", Root() + "/run");
         },
         "/run/korvandale/Korvandale_V7/Temp/", "/xdgconfig/korvandale/", "/xdgdata/korvandale/Korvandale_V7/",
         "/xdgdata/korvandale/Korvandale_V7/", "/home/Documents/Korvandale_V7/"},
        {"no temporary folder: below the program data", [&] { blocked("KORVANDALE_TEMP_DIR"); },
         "/data/Korvandale_V7/Temp/", "/config/", "/data/Korvandale_V7/", "/data/Korvandale_V7/",
         "/docs/Korvandale_V7/"},
        {"no temporary and no program-data folder: the program folder",
         [&] {
             blocked("KORVANDALE_TEMP_DIR");
             blocked("KORVANDALE_DATA_DIR");
         },
         "/prog/Temp/", "/config/", "/config/", "/prog/", "/docs/Korvandale_V7/"},
        {"no documents folder: the program folder", [&] { blocked("KORVANDALE_DOCUMENTS_DIR"); },
         "/temp/Korvandale_V7/Temp/", "/config/", "/data/Korvandale_V7/", "/data/Korvandale_V7/", "/prog/"},
    };
    // The folder name "Korvandale_V7" is one of the names set here and is part of most expected
    // paths, so this has to come before PfadeSetzen.
    Modul_Global::ProgrammNamenSetzen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same environment. Without these two calls the variables
        // removed for the XDG case would still be missing in the ones after it.
        env.Restore();
        SetDataFolderOverrides();
        c.setup();
        Modul_Global::PfadeSetzen();
        EXPECT_EQ(TempPfad, Root() + c.temp);
        EXPECT_EQ(WindowsPfad, Root() + c.windows);
        EXPECT_EQ(IniStandardPfad, Root() + c.ini);
        EXPECT_EQ(ProgrammDataPfad, Root() + c.programData);
        EXPECT_EQ(UserDataPfad, Root() + c.userData);
        // The ini folder needs no check of its own: in each case it equals either the program-data
        // or the configuration folder.
        for (const std::string* folder : {&TempPfad, &WindowsPfad, &ProgrammDataPfad, &UserDataPfad})
            EXPECT_TRUE(Modul_Global::OrdnerExistiert(*folder)) << *folder;
        // Removing a file that is not there is no error, so this also suits the cases that set up
        // no blocker.
        fs::remove(Root() + "/blocker");
    }
}

TEST_F(DataFolders, FirstStartCopiesTheSamplesAndARestartOnlyWhatIsMissing) {
    // The samples must exist before the services start, because the start is what copies them.
    WriteSamples();
    StartCoreServices();
    for (const auto& folder : SampleFolders()) {
        SCOPED_TRACE(folder.name);
        EXPECT_EQ(Read(Target(folder) + "README.txt"), std::string("neu ") + folder.name);
        for (const char* sub : folder.subFolders)
            EXPECT_EQ(Read(Target(folder) + sub + "README.txt"), std::string("neu ") + sub);
    }
    EXPECT_EQ(Read(UserDataPfad + "FixFiguren/LaserAn.dmx"), "an, geliefert");

    // A restart finds the folders and copies nothing into them ...
    editortest::WriteFile(UserDataPfad + "Skinn_s/README.txt", "eigene");
    editortest::WriteFile(UserDataPfad + "Wave_Generator_Settings/README.txt", "eigene");
    Modul_Global::PfadeSetzen();
    EXPECT_EQ(Read(UserDataPfad + "Skinn_s/README.txt"), "eigene");
    EXPECT_EQ(Read(UserDataPfad + "Wave_Generator_Settings/README.txt"), "eigene");
    // ... except a missing sub-folder: the wave settings' own files travel with theirs.
    fs::remove_all(UserDataPfad + "Wave_Generator_Settings/WellenVonTorbin");
    fs::remove_all(UserDataPfad + "LiveMidiMapping/M-Audio_Oxygen_49_3rd");
    Modul_Global::PfadeSetzen();
    // For the wave settings the missing sub-folder brings back the whole sample folder, so the
    // "eigene" written above is replaced here.
    EXPECT_EQ(Read(UserDataPfad + "Wave_Generator_Settings/README.txt"), "neu Wave_Generator_Settings/");
    EXPECT_EQ(Read(UserDataPfad + "Wave_Generator_Settings/WellenVonTorbin/README.txt"), "neu WellenVonTorbin/");
    EXPECT_EQ(Read(UserDataPfad + "LiveMidiMapping/M-Audio_Oxygen_49_3rd/README.txt"),
              "neu M-Audio_Oxygen_49_3rd/");
}

TEST_F(DataFolders, AVersionChangeCopiesAgainButKeepsTheLaserMacros) {
    WriteSamples();
    StartCoreServices();
    // An older version text in the ini file makes the next call see a version change.
    INI_Schreiben_Lesen::IniWriteString("Programmverison", "ProgrammVersionString", "Belmora Korvandale 7.0");
    // One macro is edited and the other deleted, to show both halves of the rule: an existing
    // macro is kept, a missing one is delivered again.
    editortest::WriteFile(UserDataPfad + "FixFiguren/LaserAn.dmx", "an, vom Benutzer");
    fs::remove(UserDataPfad + "FixFiguren/LaserAus.dmx");
    // One outdated file below the program data and one below the documents, since the samples go
    // to both places.
    editortest::WriteFile(ProgrammDataPfad + "TestBilder/README.txt", "alt");
    editortest::WriteFile(UserDataPfad + "LiveMidiMapping/AKAI _APC_Mini/README.txt", "alt");

    Modul_Global::NeueTestdateienKopieren();
    EXPECT_EQ(frmStartFenster.lblInfo.Caption(), "Copy new Testfiles and Signs");
    EXPECT_EQ(Read(ProgrammDataPfad + "TestBilder/README.txt"), "neu TestBilder/");
    EXPECT_EQ(Read(UserDataPfad + "LiveMidiMapping/AKAI _APC_Mini/README.txt"), "neu AKAI _APC_Mini/");
    EXPECT_EQ(Read(UserDataPfad + "FixFiguren/LaserAn.dmx"), "an, vom Benutzer");
    EXPECT_EQ(Read(UserDataPfad + "FixFiguren/LaserAus.dmx"), "aus, geliefert");  // missing: copied
    // The copy stores the current version in the ini file. This is what stops the next call from
    // copying again.
    EXPECT_EQ(win::GetPrivateProfileString("Programmverison", "ProgrammVersionString", "", 500, IniDatei),
              ProgrammVersion);

    // The same version again copies nothing.
    editortest::WriteFile(ProgrammDataPfad + "TestBilder/README.txt", "alt");
    Modul_Global::NeueTestdateienKopieren();
    EXPECT_EQ(Read(ProgrammDataPfad + "TestBilder/README.txt"), "alt");

    const auto lines = DebugLogLines();
    const std::string stars(52, '*');
    size_t notices = 0;
    // Starting at 1 and stopping before the last line keeps i - 1 and i + 1 inside the log.
    // Written as i + 1 < size, the condition also holds up for an empty log, where size - 1 would
    // wrap around.
    for (size_t i = 1; i + 1 < lines.size(); ++i) {
        if (lines[i].find("Copy new Testfiles and Signs") == std::string::npos) continue;
        ++notices;
        EXPECT_EQ(lines[i - 1], stars);
        EXPECT_EQ(lines[i + 1], stars);
        // The log line starts with digits that vary from run to run. They are cut off, and what
        // remains must be 19 blanks and the text.
        EXPECT_EQ(lines[i].substr(lines[i].find_first_not_of("0123456789")),
                  std::string(19, ' ') + "Copy new Testfiles and Signs");
    }
    // The log is read once at the end, so start-up is included in this count. The call with an
    // unchanged version must not add a third notice.
    EXPECT_EQ(notices, 2u);
}

// The default show information sheet the build ships is a cleared sheet of the current form,
// byte for byte as the layout gives it (heading, the Lasershow group's four empty texts, the
// show type Beamshow, one card, no picture; 35 empty texts and 82 numbers in all), and the
// program's reader takes it.
TEST_F(DataFolders, TheBuildShipsAClearedDefaultShowSheet) {
    const std::string bytes = editortest::ReadFile(editortest::BuiltProgramFolder() + "/" + Modul_Global::kStandardShowInfo);
    // 18 bytes of heading, 82 numbers of two bytes and 35 empty texts of two bytes each: 18 + 164
    // + 70 = 252 bytes.
    ASSERT_EQ(bytes.size(), 18u + 82u * 2u + 35u * 2u);
    EXPECT_EQ(bytes.substr(0, 18), "Showinfo Version 2");
    // The first group: eight zero bytes for the four empty texts, then FF FF for the one show type
    // that is set, two cleared flags, and the card count 1 with its low byte first. The length 18
    // is passed because the literal contains zero bytes and would otherwise end at the first.
    EXPECT_EQ(bytes.substr(18, 18), std::string("\0\0\0\0\0\0\0\0\xFF\xFF\0\0\0\0\x01\0\0\0", 18));
    ShowInfo gelesen;
    ASSERT_EQ(ShowInfoAusBytes(bytes, gelesen), "");
    EXPECT_TRUE(gelesen.Lasershow.Beamshow);
    EXPECT_FALSE(gelesen.Lasershow.Grafikshow || gelesen.Lasershow.BeamGrafikshow);
    EXPECT_EQ(gelesen.Lasershow.Kartenzahl, 1);
    // Every other byte after the first group is zero: empty texts, flags off, arrangement 0.
    EXPECT_EQ(bytes.find_first_not_of('\0', 36), std::string::npos);
}

// The shipped sheet goes into the program-data folder when that has none, and only then: the
// user's own default survives a restart and a new version's sample copy.
TEST_F(DataFolders, TheDefaultShowSheetIsCopiedOnlyWhenMissing) {
    // The other samples are written too, so the version change below has something to copy while
    // the sheet stays as it is.
    WriteSamples();
    editortest::WriteFile(ProgramFolder() + "/" + Modul_Global::kStandardShowInfo, "geliefert");
    StartCoreServices();
    const std::string standard = ProgrammDataPfad + Modul_Global::kStandardShowInfo;
    EXPECT_EQ(Read(standard), "geliefert");
    // The changed text marks the sheet as the user's own; "geliefert" would show that it had been
    // overwritten.
    editortest::WriteFile(standard, "eigener");
    Modul_Global::PfadeSetzen();
    EXPECT_EQ(Read(standard), "eigener");
    INI_Schreiben_Lesen::IniWriteString("Programmverison", "ProgrammVersionString", "Belmora Korvandale 7.0");
    Modul_Global::NeueTestdateienKopieren();
    EXPECT_EQ(Read(standard), "eigener");
    // With the file gone, an ordinary start brings it back. No version change is needed for that.
    fs::remove(standard);
    Modul_Global::PfadeSetzen();
    EXPECT_EQ(Read(standard), "geliefert");
}

// The shipped default live show goes into the user's data folder, with the figures and key list
// beside it, whenever its file is missing there; a file the folder already holds is never
// replaced, and while the live show is there nothing is copied at all (a restart, a new version).
TEST_F(DataFolders, TheDefaultLiveShowIsCopiedOnlyWhileItsFileIsMissing) {
    // The folder constant ends in a slash, so file names are appended directly.
    const std::string geliefert = ProgramFolder() + "/" + Modul_Global::kDefaultLiveShowOrdner;
    const std::string live = Modul_Global::kDefaultLiveShowDatei;
    editortest::WriteFile(geliefert + live, "live, geliefert");
    editortest::WriteFile(geliefert + "Key.ord", "keys, geliefert");
    editortest::WriteFile(geliefert + "Kreis.qdb", "kreis, geliefert");
    StartCoreServices();
    // Read after the start, because UserDataPfad gets its value there.
    const std::string ordner = UserDataPfad + Modul_Global::kDefaultLiveShowOrdner;
    EXPECT_EQ(ordner + live, UserDataPfad + "DefaultLiveShow/Default_Live_Show.live");

    // One step: `vorher` changes the files, `start` runs the program part under test, and `danach`
    // lists what must be in the folder afterwards.
    struct Schritt {
        const char* was;
        std::function<void()> vorher;
        std::function<void()> start;
        std::vector<std::pair<const char*, const char*>> danach;  // file → content ("" missing)
    };
    // The steps build on one another and cannot be reordered. Kreis.qdb, for instance, is deleted
    // in the second step, must still be missing after the third, and comes back in the fourth only
    // because the live show is gone as well.
    const Schritt schritte[] = {
        {"first start: all of it", [] {}, [] {},
         {{"Default_Live_Show.live", "live, geliefert"}, {"Key.ord", "keys, geliefert"}, {"Kreis.qdb", "kreis, geliefert"}}},
        {"a restart with the show there copies nothing",
         [&] {
             editortest::WriteFile(ordner + "Key.ord", "keys, eigene");
             fs::remove(ordner + "Kreis.qdb");
         },
         [] { Modul_Global::PfadeSetzen(); },
         {{"Default_Live_Show.live", "live, geliefert"}, {"Key.ord", "keys, eigene"}, {"Kreis.qdb", ""}}},
        {"a new version copies nothing either",
         [] { INI_Schreiben_Lesen::IniWriteString("Programmverison", "ProgrammVersionString", "Belmora Korvandale 7.0"); },
         [] { Modul_Global::NeueTestdateienKopieren(); },
         {{"Default_Live_Show.live", "live, geliefert"}, {"Key.ord", "keys, eigene"}, {"Kreis.qdb", ""}}},
        {"the show gone: it and the missing figure come back, the user's key list stays",
         [&] { fs::remove(ordner + live); },
         [] { Modul_Global::PfadeSetzen(); },
         {{"Default_Live_Show.live", "live, geliefert"}, {"Key.ord", "keys, eigene"}, {"Kreis.qdb", "kreis, geliefert"}}},
        {"the whole folder gone: all of it again",
         [&] { fs::remove_all(ordner); },
         [] { Modul_Global::PfadeSetzen(); },
         {{"Default_Live_Show.live", "live, geliefert"}, {"Key.ord", "keys, geliefert"}, {"Kreis.qdb", "kreis, geliefert"}}},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        s.vorher();
        s.start();
        for (const auto& [datei, inhalt] : s.danach) {
            // The first character is zero exactly for the empty text, which in this table means
            // that the file must not exist.
            if (*inhalt) EXPECT_EQ(Read(ordner + datei), inhalt) << datei;
            else EXPECT_FALSE(fs::exists(ordner + datei)) << datei;
        }
    }
    // None of the copies, skipped or done, may put up a message box.
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// A program folder without a default live show (or documents in the program folder) copies
// nothing and makes no folder.
TEST_F(DataFolders, WithoutAShippedDefaultLiveShowNoFolderIsMade) {
    StartCoreServices();
    EXPECT_FALSE(fs::exists(UserDataPfad + Modul_Global::kDefaultLiveShowOrdner));

    // Second half: a live show is shipped, but the documents folder cannot be made. The user data
    // then lies in the program folder, so source and target are the same file, which must keep its
    // content.
    editortest::WriteFile(ProgramFolder() + "/" + Modul_Global::kDefaultLiveShowOrdner + Modul_Global::kDefaultLiveShowDatei, "x");
    editortest::WriteFile(Root() + "/blocker", "");
    env.Set("KORVANDALE_DOCUMENTS_DIR", Root() + "/blocker/docs");
    Modul_Global::PfadeSetzen();
    EXPECT_EQ(UserDataPfad, ProgramFolder() + "/");
    EXPECT_EQ(Read(ProgramFolder() + "/" + Modul_Global::kDefaultLiveShowOrdner + Modul_Global::kDefaultLiveShowDatei), "x");
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

TEST_F(DataFolders, WithoutAProgramDataFolderNothingIsCopiedOntoItself) {
    WriteSamples();
    editortest::WriteFile(Root() + "/blocker", "");
    // With the program-data folder blocked, its samples have the program folder as both source and
    // target.
    env.Set("KORVANDALE_DATA_DIR", Root() + "/blocker/data");
    StartCoreServices();
    EXPECT_EQ(ProgrammDataPfad, ProgramFolder() + "/");
    EXPECT_EQ(Read(ProgramFolder() + "/TestBilder/README.txt"), "neu TestBilder/");
    // Counts the entries of the folder. The README must be the only one, so no second file was
    // made beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(ProgramFolder() + "/TestBilder"), fs::directory_iterator()), 1);
}

TEST_F(DataFolders, MakingAPathCreatesEachMissingFolderAndReportsWhatFails) {
    // The second message box begins with this text, so the test sets it itself instead of
    // depending on a language file.
    MessageTable.Set(Sprache, 1261, "Ordner fehlt:");
    fs::create_directories(Root() + "/A");
    // A exists already, B and C do not: the path is made level by level, and the trailing slash
    // adds no further level.
    Modul_Global::CheckPfad_MakePfad(Root() + "/A/B/C/");
    EXPECT_TRUE(fs::is_directory(Root() + "/A/B/C"));
    // Backslashes from old settings files work as well.
    Modul_Global::CheckPfad_MakePfad(Root() + "\\A\\D\\E\\");
    EXPECT_TRUE(fs::is_directory(Root() + "/A/D/E"));

    // A regular file carries the name of the wanted folder, so the last step cannot succeed.
    editortest::WriteFile(Root() + "/A/Datei", "");
    // Umlauts are single bytes here. The literal is split behind each one because a hex escape
    // takes in all hex digits that follow: in "\xDCberpr" the b and the e would become part of the
    // number.
    rt::Dialogs::respond(rt::vbOK, "Fehler # fehler im Sub CheckPfad_MakePfad, Modul Global. Fehler beim \xDC"
                                   "berpr\xFC"
                                   "fen oder Erzeugen von Pfad: Befehl war: MkDir " +
                                       Root() + "/A/Datei/");
    rt::Dialogs::respond(rt::vbOK, "Ordner fehlt: " + Root() + "/A/Datei/");
    Modul_Global::CheckPfad_MakePfad(Root() + "/A/Datei/");
    // One box for the failed command and one for the folder that is still missing, and no more.
    EXPECT_EQ(rt::Dialogs::Shown().size(), 2u);
}

TEST_F(DataFolders, ExistenceTestsAndPathCheck) {
    fs::create_directories(Root() + "/Ordner");
    editortest::WriteFile(Root() + "/Datei.qdb", "x");
    struct Case {
        std::string path;
        bool file, folder;
    };
    // A trailing slash makes no difference for a folder, a folder does not count as a file nor a
    // file as a folder, and an empty path is neither.
    const Case cases[] = {
        {Root() + "/Ordner", false, true}, {Root() + "/Ordner/", false, true}, {Root() + "/Datei.qdb", true, false},
        {Root() + "/DATEI.QDB", true, false},  // names written on Windows differ in case
        {Root() + "/fehlt", false, false},     {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Modul_Global::DateiExistiert(c.path), c.file) << c.path;
        EXPECT_EQ(Modul_Global::OrdnerExistiert(c.path), c.folder) << c.path;
    }

    // Umlauts and the sharp s become two letters each, with the capital kept: \xC4 turns into Ae
    // and \xDF into ss. This path lies outside the program folder, so no box is expected.
    EXPECT_EQ(Modul_Global::PfadPruefen("/Shows/Gr\xF6\xDF" "e/\xC4rger \xFC" "ber \xD6l und \xDC" "bung \xE4.qdb"),
              "/Shows/Groesse/Aerger ueber Oel und Uebung ae.qdb");
    MessageTable.Set(Sprache, 1004, "Im Programmordner");
    // A path inside the program folder brings up a warning. The path is still returned, with its
    // umlauts replaced.
    rt::Dialogs::respond(rt::vbOK, "Im Programmordner : " + ProgramFolder());
    EXPECT_EQ(Modul_Global::PfadPruefen(ProgramFolder() + "/M\xFC" "ll.qdb"), ProgramFolder() + "/Muell.qdb");
}

// The straightforward reading the path lists had: Line Input for each line, past the end the
// missing text, every line through PfadPruefen.
std::vector<std::string> ZeileFuerZeile(const std::string& datei, long letzte, const std::string& fehlt, bool& neu) {
    // The yardstick for PfadListeLesen below. `letzte` is inclusive, so letzte + 1 lines come back
    // however short the file is.
    std::vector<std::string> zeilen;
    neu = false;
    const int nr = vb::FreeFile();
    vb::Open(nr, datei, vb::OpenMode::Input);
    for (long z = 0; z <= letzte; ++z) {
        // Set before the end test, so it stays in place when the file has no more lines.
        std::string zeile = fehlt;
        if (!vb::Eof(nr)) vb::LineInput(nr, zeile);
        const std::string geprueft = Modul_Global::PfadPruefen(zeile);
        // `neu` reports that at least one line was altered by the check. A missing text with an
        // umlaut counts as well.
        if (geprueft != zeile) neu = true;
        zeilen.push_back(geprueft);
    }
    vb::Close(nr);
    return zeilen;
}

TEST_F(DataFolders, TextLinesAndPathListsReadAsLineInputDoes) {
    // Texts of line ends in every order (CR, LF, CR LF, LF CR, ends at the end or not),
    // umlauts and the program folder in some lines; lists shorter and longer than read.
    const std::string teile[] = {"a",       "\r",         "\n",     "\r\n", "\n\r", "Gr\xF6\xDF" "e", "", "x y", ProgramFolder() + "/p",
                                 "a\ra\ra\r", "a\r\na\r\n", "\r\r\r", "\n\n"};
    MessageTable.Set(Sprache, 1004, "Im Programmordner");
    // A fixed start value gives the same 120 texts in each run, so a failing one can be repeated.
    uint32_t x = 12345;
    for (int fall = 0; fall < 120; ++fall) {
        std::string text;
        // Between 0 and 19 pieces; cases 0, 20, 40 and so on give an empty file.
        const int n = fall % 20;
        for (int i = 0; i < n; ++i) {
            x = x * 1664525u + 1013904223u;
            // The upper bits are used because the low bits of such a generator repeat after a
            // short cycle. The unsigned overflow in the line above is well defined.
            text += teile[(x >> 16) % std::size(teile)];
        }
        const std::string datei = Root() + "/liste" + std::to_string(fall);
        editortest::WriteFile(datei, text);
        SCOPED_TRACE(testing::Message() << "text " << testing::PrintToString(text));

        std::vector<std::string> erwartet;
        // An empty file is expected to give no lines at all.
        if (!text.empty()) {
            const int nr = vb::FreeFile();
            vb::Open(nr, datei, vb::OpenMode::Input);
            while (!vb::Eof(nr)) erwartet.push_back(vb::FileOf(nr).LineInput());
            vb::Close(nr);
        }
        std::vector<std::string> zeilen;
        for (TextLines t(text); !t.AtEnd();) zeilen.emplace_back(t.Next());
        EXPECT_EQ(zeilen, erwartet);
        // Repeated lines passed over as runs, at most `most` at a time, read the same lines.
        for (const std::size_t most : {std::size_t{1}, std::size_t{2}, std::size_t{1000}}) {
            std::vector<std::string> laeufe;
            for (TextLines t(text); !t.AtEnd();) {
                const std::string zeile(t.Next());
                const std::size_t mehr = t.SkipRepeats(most);
                EXPECT_LE(mehr, most);
                // The line itself plus the repeats passed over: a return of 2 stands for three
                // equal lines.
                laeufe.insert(laeufe.end(), mehr + 1, zeile);
            }
            EXPECT_EQ(laeufe, erwartet) << "at most " << most;
        }

        // Both readings answer the program folder's warning alike: one answer for each.
        const long letzte = fall % 3 == 0 ? 2 : 12;
        // A missing text in the program folder warns for every line past the end.
        const std::string fehlt = fall % 4 == 1 ? "\xC4" "rger" : fall % 4 == 3 ? ProgramFolder() + "/fehlt" : "####";
        auto antworten = [&] {
            // At most 13 lines are read and each can bring up a warning, so 40 answers are enough
            // for either reading.
            for (int i = 0; i < 40; ++i) rt::Dialogs::respond(rt::vbOK, "Im Programmordner : " + ProgramFolder());
        };
        antworten();
        bool neuErwartet = false;
        const std::vector<std::string> einzeln = ZeileFuerZeile(datei, letzte, fehlt, neuErwartet);
        const std::size_t gezeigt = rt::Dialogs::Shown().size();
        // Without this the boxes of the first reading would be counted again with those of the
        // second. The count is therefore saved beforehand and the answers are queued anew.
        rt::Dialogs::ResetResponder();
        antworten();
        std::vector<std::string> gelesen;
        // Equal lines may come as one range from `von` to `bis`, both inclusive. The ranges must
        // follow each other from 0 without a gap or overlap, which the number of lines collected
        // so far checks.
        const bool neu = Modul_Global::PfadListeLesen(datei, letzte, fehlt, [&](long von, long bis, std::string_view zeile) {
            EXPECT_EQ(von, static_cast<long>(gelesen.size()));
            EXPECT_LE(von, bis);
            for (long z = von; z <= bis; ++z) gelesen.emplace_back(zeile);
        });
        EXPECT_EQ(gelesen, einzeln);
        EXPECT_EQ(neu, neuErwartet);
        // Even when lines are handed over as a range, the user must see as many warnings as with
        // line-by-line reading.
        EXPECT_EQ(rt::Dialogs::Shown().size(), gezeigt);
        // Drops the answers left over, which would otherwise be waiting in the next case.
        rt::Dialogs::ResetResponder();
    }
}

TEST_F(DataFolders, IdentityTextsAndTheSupportAddressSetting) {
    Modul_Global::ProgrammNamenSetzen();
    EXPECT_EQ(ProgrammName, "Korvandale 7");
    EXPECT_EQ(ProgrammOrdnerName, "Korvandale_V7");
    EXPECT_EQ(ShowDateiKopf, "Belmora Korvandale Show  DateiVersion 3.0");
    EXPECT_EQ(ProgrammVersion, "Belmora Korvandale 7.1.Q vom 07.12.2022");
    // Without a site file in the program folder the built-in address applies.
    EXPECT_EQ(SupportAdresse, kSupportAdresseStandard);
    editortest::WriteFile(ProgramFolder() + "/" + kSiteDatei, "[Identitaet]\r\nSupportAdresse=hilfe@haendler.invalid\r\n");
    // The site file is read when the names are set, so they have to be set again for the new
    // address to show.
    Modul_Global::ProgrammNamenSetzen();
    EXPECT_EQ(SupportAdresse, "hilfe@haendler.invalid");
}

TEST_F(DataFolders, TheBuildShipsEverySampleFolder) {
    const std::string folder = editortest::BuiltProgramFolder() + "/";
    // Uses the same list as the copying at start-up. A folder added there but not to the build
    // fails here.
    for (const auto& sample : SampleFolders()) {
        EXPECT_TRUE(Modul_Global::OrdnerExistiert(folder + sample.name)) << sample.name;
        for (const char* sub : sample.subFolders)
            EXPECT_TRUE(Modul_Global::OrdnerExistiert(folder + sample.name + sub)) << sub;
    }
    // Laser macros in the record form: one empty step.
    for (const char* macro : {"LaserAn.dmx", "LaserAus.dmx"}) {
        const std::string bytes = editortest::ReadFile(folder + "FixFiguren/" + macro);
        // 4179 bytes in all. The size is checked first, so that reading byte 0 below cannot go
        // past the end of a missing or empty file.
        ASSERT_EQ(bytes.size(), 1619u + 2560u) << macro;
        EXPECT_EQ(bytes[0], 3);
    }
}

} // namespace
