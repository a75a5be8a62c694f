// The library scan of a show folder, the figure list's commands, saving figures and the
// reload button, on a folder fixture.
#include "LibraryTestSupport.h"

#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/frmDMX.h"
#include "editor/library/FigureFile.h"
#include "editor/library/FigureSavedState.h"
#include "editor/library/LibraryScan.h"
#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "editor/shows/ShowParts.h"
#include "platform/diag/Pending.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/testing/FileSizeLimit.h"

#include "editor/media/clsDShowControl.h"
#include "platform/media/ScriptedPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace librarytest;
namespace fs = std::filesystem;

const char* const kScanZeile = "Verzeichniss gewechselt nach:";

class LibraryScan : public LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        StartCoreServices();  // the debug log counts the scans
        ResetScanState();
    }
    void TearDown() override {
        ResetScanState();
        LibraryTest::TearDown();
    }
    static void ResetScanState() {
        frmHaupt.AlterLstDirPfad.clear();
        frmHaupt.AltesVerzeichnis.clear();
        frmHaupt.Saven = frmHaupt.Optimierung = false;
        frmHaupt.Init = false;
        frmHaupt.lstDriveChange = false;
        EditorSpur = 0;
    }
    // A figure file of `frames` × `points` (native name, UTF-8).
    void Qdb(const std::string& name, int frames = 1, int points = 2) const {
        editortest::WriteFile(Path(name), QdbDatei({15, 15, 15}, 15, Muster(frames, points)));
    }
    void Oeffnen(const std::string& ordner) { frmHaupt.lstDir.SetPath(ordner); }
    std::vector<std::string> Liste() const {
        std::vector<std::string> l;
        for (int i = 0; i < frmHaupt.lstFiguren.ListCount(); ++i) l.push_back(frmHaupt.lstFiguren.List(i));
        return l;
    }
    // How many scans the debug log showed so far (the log starts anew after each look).
    int Scans() {
        const auto zeilen = DebugLogLines();
        OpenDebugLog();
        scans_ += static_cast<int>(std::count_if(zeilen.begin(), zeilen.end(), [](const std::string& z) {
            return z.find(kScanZeile) != std::string::npos;
        }));
        return scans_;
    }
    int scans_ = 0;
    // "Key.ord" with the given lines in the given slots, "####" elsewhere.
    void KeyOrd(const std::vector<std::pair<long, std::string>>& zeilen, const std::string& name = "Key.ord") const {
        std::vector<std::string> l(3251, "####");
        for (const auto& [slot, text] : zeilen) l[static_cast<std::size_t>(slot)] = text;
        std::string s;
        for (const std::string& z : l) s += z + "\r\n";
        editortest::WriteFile(Path(name), s);
    }
};

// ---- scan -------------------------------------------------------------------------------------

TEST_F(LibraryScan, ListsFiguresByCodeUnitsThenShowPartsAndReadsTheKeyList) {
    Qdb("B.qdb");
    Qdb("a.qdb");
    Qdb("A.qdb", 3, 4);
    editortest::WriteFile(Path("Teil.prt"), ShowpartDateiBytes(LeererShowpart()));
    KeyOrd({{65, "B.qdb"}, {67, "Time"}, {316, "Teil.prt"}, {68, "Fehlt.qdb"}});
    Oeffnen(ShowFolder);

    EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "A.qdb", "B.qdb", "a.qdb", "Teil.prt"}));
    for (long n = 0; n <= 3; ++n) EXPECT_EQ(EintragsArt(n), 0) << n;
    EXPECT_EQ(EintragsArt(4), 1);
    EXPECT_EQ(Bytes(Figures(1)), Bytes(FigurAus(Muster(3, 4))));
    EXPECT_EQ(Figures.UBound(), 3);  // show parts do not grow the figures
    EXPECT_EQ(frmIcons.picIcon.UBound(), 4);
    EXPECT_EQ(KeyFigur(65), 2);
    EXPECT_EQ(KeyFigur(67), -2);  // the clock test picture
    EXPECT_EQ(KeyFigur(316), 4);
    EXPECT_EQ(KeyFigur(68), 0);
    for (long b = 0; b <= 12; ++b) EXPECT_EQ(KeyFigur(b * 250 + 32), -1) << b;
    EXPECT_DOUBLE_EQ(frmHaupt.lstFiguren.FontSize(), 10);
    // The macro list holds its four built-in entries; the windows are usable again.
    EXPECT_EQ(frmDMX.lstDMXMakro.ListCount(), 4);
    EXPECT_TRUE(frmHaupt.Enabled());
    EXPECT_EQ(frmHaupt.AlterLstDirPfad, frmHaupt.lstDir.Path());
    EXPECT_EQ(Scans(), 1);

    // The folder already loaded: nothing happens, not even for a new file.
    Qdb("C.qdb");
    bool beibehalten = false;
    frmHaupt.lstDir_Gewechselt(beibehalten);
    EXPECT_EQ(frmHaupt.lstFiguren.ListCount(), 5);
    EXPECT_EQ(Scans(), 1);
}

// Figures saved while every new figure carried the effects window's blank state (every
// "Abs.o.Speed" and "AutoStart" box off, so each value slider ran as a speed) are read with a
// new figure's modes: channels 0 … 12 absolute and AutoStart on, the slider values kept. A
// figure with a box ticked is the user's and stays as saved, as does one that was never given
// any channel limits. The repair is no unsaved change.
TEST_F(LibraryScan, AFigureSavedWithTheBlankEffectsWindowIsReadWithTheNewFiguresModes) {
    struct Fall {
        const char* datei;
        std::map<int, double> aenderung;
        bool grenzen, ersetzt;
    };
    const Fall faelle[] = {
        {"Leer.qdb", {}, true, true},
        {"GroesseAbsolut.qdb", {{20, 1}}, true, false},
        {"EinAutoStart.qdb", {{125, 1}}, true, false},
        {"OhneGrenzen.qdb", {}, false, false},
    };
    // Its parameters as saved: every mode box off, the limits a new figure had, the size
    // slider at its top and squeeze X moved.
    const auto gespeichert = [](const Fall& f) {
        std::map<int, double> p{{0, 127}, {140, 127}, {2, 40}, {142, 40}};
        for (int k = 0; k <= 16 && f.grenzen; ++k) {
            p[240 + k] = k == 0 ? 100 : k == 1 || k >= 14 ? 360 : 1;
            p[260 + k] = k == 0 || k == 1 || k >= 14 ? 0 : -1;
        }
        for (const auto& [i, v] : f.aenderung) p[i] = v;
        return p;
    };
    for (const Fall& f : faelle) {
        TestFigur t = Muster(2, 3);
        t.params = gespeichert(f);
        editortest::WriteFile(Path(f.datei), QdbDatei({15, 15, 15}, 15, t));
    }
    Oeffnen(ShowFolder);
    const std::vector<std::string> liste = Liste();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        const auto pos = std::find(liste.begin(), liste.end(), f.datei);
        ASSERT_NE(pos, liste.end());
        const long n = static_cast<long>(pos - liste.begin());
        std::map<int, double> p = gespeichert(f);
        for (int i = 0; i <= 400; ++i) {
            double erwartet = p.count(i) ? p[i] : 0;
            if (f.ersetzt && ((i >= 20 && i <= 32) || (i >= 120 && i <= 136))) erwartet = 1;
            ASSERT_EQ(Figures(n).Params(i), erwartet) << "p" << i;
        }
        EXPECT_FALSE(FigurStand::Geaendert(n));
    }
}

// The keys of a folder opened afresh play on the track a new live show names (their slots
// hold its values, not zeros); a reload that keeps the show keeps its live key slots.
TEST_F(LibraryScan, KeysOfAnOpenedFolderPlayOnTheDefaultTrackAndAReloadKeepsTheLiveShow) {
    Qdb("A.qdb");
    KeyOrd({{65, "A.qdb"}});
    Oeffnen(ShowFolder);
    ASSERT_EQ(KeyFigur(65), 1);
    const auto neu = [] {
        LiveKeySlot s{};
        NeueLiveTasteWerte(s);
        return s;
    }();
    for (long slot : {0L, 65L, 315L, 3250L}) EXPECT_EQ(LiveKeys.Slots(slot), neu) << slot;
    for (long t = 0; t <= 47; ++t) Tracks(t).Figur = -1;
    int a = 65;
    frmLive.Form_KeyDown(a, 0);
    frmLive.Form_KeyUp(a, 0);
    EXPECT_EQ(Tracks(0).Figur, 1) << "the preassigned key plays its figure";

    // The reload command keeps the loaded show, its live key slots among it.
    LiveKeys.Slots(65)[0] = 0;
    LiveKeys.Slots(65)[9] = -1;
    LiveKeys.Slots(65)[56] = 3;
    const LiveKeySlot eigen = LiveKeys.Slots(65);
    frmHaupt.AlterLstDirPfad.clear();
    bool behalten = true;
    frmHaupt.lstDir_Gewechselt(behalten);
    EXPECT_EQ(LiveKeys.Slots(65), eigen);
    EXPECT_EQ(LiveKeys.Slots(66), neu);
}

TEST_F(LibraryScan, UmlautNamesAreSpelledOutWithoutOverwriting) {
    Qdb("K\xC3\xB6nig.qdb", 2, 1);
    // Beside an existing spelled-out name the umlaut file keeps its name and content.
    Qdb("L\xC3\xB6we.qdb", 1, 3);
    Qdb("Loewe.qdb", 1, 1);
    const std::string loeweVorher = editortest::ReadFile(Path("Loewe.qdb"));
    KeyOrd({{65, "K\xF6nig.qdb"}});
    Oeffnen(ShowFolder);

    EXPECT_TRUE(fs::exists(Path("Koenig.qdb")));
    EXPECT_FALSE(fs::exists(Path("K\xC3\xB6nig.qdb")));
    EXPECT_TRUE(fs::exists(Path("L\xC3\xB6we.qdb")));
    EXPECT_EQ(editortest::ReadFile(Path("Loewe.qdb")), loeweVorher);
    const auto liste = Liste();
    const auto koenig = std::find(liste.begin(), liste.end(), "Koenig.qdb");
    ASSERT_NE(koenig, liste.end());
    EXPECT_NE(std::find(liste.begin(), liste.end(), "L\xF6we.qdb"), liste.end());
    // The key-list line finds the file under its new name, and the list is written anew.
    EXPECT_EQ(KeyFigur(65), koenig - liste.begin());
    EXPECT_EQ(editortest::ReadLines(Path("Key.ord"))[65], "Koenig.qdb");
}

TEST_F(LibraryScan, KeyFilesAreReadOnlyUnderTheirExactNamesAndSizes) {
    Qdb("A.qdb");
    KeyOrd({{65, "A.qdb"}}, "key.ord");
    std::string dmx(3328, '\0'), midi(1664, '\0');
    dmx[5 * 13 + 2] = 66;   // bank 2, DMX value 5
    midi[7 * 13 + 0] = 67;  // bank 0, note 7
    editortest::WriteFile(Path("DMX2Tasten.Mapping"), dmx);
    editortest::WriteFile(Path("Midi2Tasten.Mapping"), midi.substr(1));  // one byte short
    Midi2Tasten(0, 7) = 9;
    Oeffnen(ShowFolder);
    EXPECT_EQ(KeyFigur(65), 0);      // "key.ord" is not "Key.ord"
    EXPECT_EQ(Dmx2Tasten(2, 5), 0);  // the mappings are read only beside a key list

    fs::rename(Path("key.ord"), Path("Key.ord"));
    KeyOrd({}, "key.ord");  // a second list differing only in case is passed over
    frmHaupt.AlterLstDirPfad.clear();
    bool beibehalten = true;
    frmHaupt.lstDir_Gewechselt(beibehalten);
    EXPECT_FALSE(beibehalten);
    EXPECT_EQ(KeyFigur(65), 1);
    EXPECT_EQ(Dmx2Tasten(2, 5), 66);
    EXPECT_EQ(Midi2Tasten(0, 7), 9);  // the short file left the table alone
}

TEST_F(LibraryScan, ListFontShrinksWithManyEntries) {
    for (int i = 1; i <= 99; ++i) Qdb("F" + std::to_string(1000 + i) + ".qdb", 1, 1);
    Oeffnen(ShowFolder);
    ASSERT_EQ(frmHaupt.lstFiguren.ListCount(), 100);
    EXPECT_DOUBLE_EQ(frmHaupt.lstFiguren.FontSize(), 5.5);
}

TEST_F(LibraryScan, ARefusedFigureFileStaysListedEndsTheScanAndIsNeverWrittenOver) {
    struct Fall {
        const char* name;
        std::string inhalt;
        const char* meldung;  // the reader's box, answered OK ("": none)
    };
    std::string altKaputt = QdbDatei({13, 13}, 13, Muster(1, 2));
    altKaputt.resize(altKaputt.size() / 2);
    const Fall faelle[] = {
        {"empty", "", ""},
        {"of a newer version", std::string(1, '\x10'), "This is a new Figurefile Version"},
        {"old and cut short", altKaputt, "Damaged figure file"},
    };
    bool erster = true;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ResetScanState();
        FigurenNeuSpeichern = false;
        fs::remove_all(ShowFolder);
        fs::create_directories(ShowFolder);
        Qdb("A.qdb");
        editortest::WriteFile(Path("B.qdb"), f.inhalt);
        Qdb("C.qdb");
        editortest::WriteFile(Path("Teil.prt"), ShowpartDateiBytes(LeererShowpart()));
        if (*f.meldung) rt::Dialogs::respond(rt::vbOK, f.meldung);
        // The folder list shows the folder from the first case on: later cases scan it again.
        if (erster) Oeffnen(ShowFolder);
        else frmHaupt.lstDir_Change();
        erster = false;
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        // Listed where it belongs; the scan stops there and has no figure for it.
        EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "A.qdb", "B.qdb"}));
        EXPECT_EQ(Figures.UBound(), 1);
        EXPECT_EQ(Bibliothek::Art(2), 0);
        EXPECT_TRUE(frmHaupt.Enabled());
        EXPECT_FALSE(FigurLadenFehlgeschlagen);
        EXPECT_FALSE(FigurenNeuSpeichern) << "a refused file asks for no Save All";
        EXPECT_EQ(frmHaupt.AlterLstDirPfad, "");

        // Choosing it edits nothing new; Save All passes it by, and its file stays as it was.
        frmHaupt.lstFiguren.SetListIndex(1);
        frmHaupt.lstFiguren.SetListIndex(2);
        EXPECT_EQ(Tracks(EditorSpur).Figur, 1);
        frmHaupt.cmdOpt_Click(4);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(editortest::ReadFile(Path("B.qdb")), f.inhalt);
        EXPECT_EQ(Liste().size(), 3u);
    }

    // Mended on disk, selecting the folder again scans it again.
    Qdb("B.qdb");
    frmHaupt.lstDir_Change();
    EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "A.qdb", "B.qdb", "C.qdb", "Teil.prt"}));
}

TEST_F(LibraryScan, ReloadKeepsTheShowAndANewFolderStartsANewOne) {
    Qdb("A.qdb");
    Oeffnen(ShowFolder);
    Sequence.ReDim(0, 5);
    Sequence(3).Wert = 7;
    for (long t = 11; t <= 12; ++t) {
        EffektFaktoren(t, 13) = 3;
        TrackEffects(t, 4) = 0.7;
        TrackEffects(t, 0) = 0.3;
    }
    frmHaupt.cmdReload.SetValue(rt::vbChecked);
    EXPECT_EQ(frmHaupt.cmdReload.Value(), rt::vbUnchecked);
    EXPECT_FALSE(EditierenAktiv);
    EXPECT_EQ(Scans(), 2);
    EXPECT_EQ(Sequence.UBound(), 5);
    // Tracks 0 … 11 get their start steps, track 12 keeps its values.
    EXPECT_DOUBLE_EQ(EffektFaktoren(11, 13), 1.0);
    EXPECT_DOUBLE_EQ(EffektFaktoren(11, 1), 0.005);
    EXPECT_DOUBLE_EQ(TrackEffects(11, 4), 1.0);  // full colour
    EXPECT_DOUBLE_EQ(TrackEffects(11, 0), 0.3);
    EXPECT_DOUBLE_EQ(EffektFaktoren(12, 13), 3);
    EXPECT_DOUBLE_EQ(TrackEffects(12, 4), 0.7);

    const std::string zweiter = Root() + "/show2";
    fs::create_directories(zweiter);
    // The show's media plays: opening another folder stops it.
    auto medium = std::make_unique<media::ScriptedPlayer>();
    media::ScriptedPlayer& player = *medium;
    ShowMedienPlayer.BackendSetzen(std::move(medium));
    player.AddMedia("show.wav", {180 * media::kNsPerSecond, 0, 0});
    ShowMedienPlayer.DS_OpenFile("show.wav", 0, 0, 0, 0, 0);
    ShowMedienPlayer.DS_Play();
    player.SetPositionSeconds(12);
    // The events set above are unsaved: the folder change asks first, and Don't save goes on.
    rt::Dialogs::respond(rt::vbNo);
    Oeffnen(zweiter);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Sequence.UBound(), 1);
    EXPECT_EQ(Sequence(1).Wert, 0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(ShowMedienPlayer.DS_Playing);
    EXPECT_EQ(player.PositionNs(), 0);
    EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***"}));
}

// ---- list commands ----------------------------------------------------------------------------

TEST_F(LibraryScan, ClickingAShowPartOrAFigureSetsTheEditedTrack) {
    Qdb("A.qdb");
    editortest::WriteFile(Path("Teil.prt"), ShowpartDateiBytes(LeererShowpart()));
    Oeffnen(ShowFolder);
    EditorSpur = 4;
    AusgabeStartZeit = 0;
    frmHaupt.lstFiguren.SetListIndex(2);
    EXPECT_EQ(Tracks(4).Figur, -1);
    EXPECT_EQ(TrackShowparts(4).Nr, 2);
    EXPECT_GT(TrackShowparts(4).Start, 0);
    EXPECT_LE(TrackShowparts(4).Start, Tracks(4).StartZeit);
    EXPECT_EQ(ShowpartPosition(4), 0);

    ShowpartPosition(4) = 9;
    frmHaupt.lstFiguren.SetListIndex(1);
    EXPECT_EQ(Tracks(4).Figur, 1);
    EXPECT_EQ(TrackShowparts(4).Nr, -1);
    EXPECT_EQ(TrackShowparts(4).Start, 0);
    EXPECT_EQ(ShowpartPosition(4), 0);

    // Locked by the trigger executor: nothing changes.
    ListenKlickSperre = true;
    frmHaupt.lstFiguren.SetListIndex(2);
    EXPECT_EQ(Tracks(4).Figur, 1);
}

// With output off a click shows the clicked figure on the canvas and in the frame info, also
// when something left the turbo on: the black-screen button without the black window (the
// turbo stays set and nothing shows it), or the Turbo box. Only while output plays does the
// turbo keep the editor as it was.
TEST_F(LibraryScan, AClickWithOutputOffShowsTheClickedFigureWhateverLeftTheTurboOn) {
    LoadShippedTexts();
    Qdb("A.qdb", 1, 2);
    Qdb("B.qdb", 3, 5);
    Oeffnen(ShowFolder);
    formOptionen.checkAutoMonitorSchwarz.SetValue(rt::vbUnchecked);
    const std::string kFigurZeile = MessageTable(Sprache, 802) + ": ";
    struct Fall {
        const char* was;
        void (*turboAn)();
        bool ausgabeAn;
        bool zeigtB;
    };
    const Fall faelle[] = {
        {"black-screen button, no black window", [] { frmHaupt.cmdBlack_Click(); }, false, true},
        {"Turbo box ticked", [] { frmHaupt.checkTurbo.SetValue(rt::vbChecked); }, false, true},
        {"Turbo box ticked while output plays", [] { frmHaupt.checkTurbo.SetValue(rt::vbChecked); }, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        frmHaupt.checkTurbo.SetValue(rt::vbUnchecked);
        TurboModus = false;
        frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 61));
        frmHaupt.lstFiguren.SetListIndex(1);
        ASSERT_NE(frmHaupt.frmHauptInfo.Caption().find(kFigurZeile + "1\n"), std::string::npos);
        ASSERT_EQ(frmHaupt.scrFrame.Max(), 0);

        f.turboAn();
        ASSERT_TRUE(TurboModus);
        if (f.ausgabeAn) frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 62));
        frmHaupt.lstFiguren.SetListIndex(2);
        EXPECT_EQ(Tracks(EditorSpur).Figur, 2);
        const std::string info = frmHaupt.frmHauptInfo.Caption();
        EXPECT_NE(info.find(kFigurZeile + (f.zeigtB ? "2\n" : "1\n")), std::string::npos) << info;
        EXPECT_NE(info.find(f.zeigtB ? "Framecount:3" : "Framecount:1"), std::string::npos) << info;
        EXPECT_EQ(frmHaupt.scrFrame.Max(), f.zeigtB ? 2 : 0);
    }
    frmHaupt.checkTurbo.SetValue(rt::vbUnchecked);
    frmHaupt.cmdPlay.SetCaption(MessageTable(Sprache, 61));
}

TEST_F(LibraryScan, RightClickDeletesOnlyOnYesAndAlwaysRescans) {
    Qdb("A.qdb");
    Qdb("B.qdb");
    Oeffnen(ShowFolder);
    KeyFigur(65) = 1;   // A
    KeyFigur(315) = 1;  // F1 + A
    KeyFigur(66) = 2;
    frmHaupt.lstFiguren.SetListIndex(1);

    rt::Dialogs::respond(rt::vbNo, "A.qdb");
    frmHaupt.lstFiguren_MouseDown(rt::vbRightButton, 0, 0, 0);
    EXPECT_EQ(Scans(), 2);
    EXPECT_TRUE(fs::exists(Path("A.qdb")));
    ASSERT_FALSE(rt::Dialogs::Shown().empty());
    EXPECT_EQ(rt::DefaultButton(rt::Dialogs::Shown().back().buttons), rt::vbNo) << "a Return keeps the file";

    frmHaupt.lstFiguren.SetListIndex(1);
    KeyFigur(65) = 1;
    KeyFigur(315) = 1;
    KeyFigur(66) = 2;
    rt::Dialogs::respond(rt::vbYes, "A.qdb");
    frmHaupt.lstFiguren_MouseDown(rt::vbRightButton, 0, 0, 0);
    EXPECT_FALSE(fs::exists(Path("A.qdb")));
    EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "B.qdb"}));
    const auto zeilen = editortest::ReadLines(Path("Key.ord"));
    EXPECT_EQ(zeilen[65], "####");
    EXPECT_EQ(zeilen[315], "####");
    EXPECT_EQ(zeilen[66], "B.qdb");
    EXPECT_EQ(KeyFigur(66), 1);  // B moved up to entry 1 and kept its key

    // Entry 0 and the left button do nothing.
    frmHaupt.lstFiguren.SetListIndex(0);
    frmHaupt.lstFiguren_MouseDown(rt::vbRightButton, 0, 0, 0);
    frmHaupt.lstFiguren.SetListIndex(1);
    frmHaupt.lstFiguren_MouseDown(rt::vbLeftButton, 0, 0, 0);
    EXPECT_EQ(Scans(), 3);
}

// ---- saving -----------------------------------------------------------------------------------

TEST_F(LibraryScan, TheWorkingFigureSavedToANewFileRebuildsOnceAndIsListed) {
    Oeffnen(ShowFolder);
    Tracks(EditorSpur).Figur = 0;
    Figures(0) = FigurAus(Muster(2, 3));
    for (int i = 0; i <= 400; ++i) Figures(0).Params(i) = i + 0.5;
    const Figure erwartet = [] {
        Figure f = Figures(0);
        FigurDatei::ZumSpeichernVorbereiten(f);
        return f;
    }();

    rt::Dialogs::respond(rt::Answer::File(Path("Neu.qdb")));
    frmHaupt.cmdSaveAs.SetValue(rt::vbChecked);
    EXPECT_EQ(frmHaupt.cmdSaveAs.Value(), rt::vbUnchecked);
    EXPECT_EQ(Scans(), 2);
    EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "Neu.qdb"}));
    EXPECT_FALSE(frmHaupt.Saven);
    EXPECT_FALSE(EditierenAktiv);
    EXPECT_TRUE(frmHaupt.Enabled());

    const std::string datei = editortest::ReadFile(Path("Neu.qdb"));
    ASSERT_GE(datei.size(), 3u);
    EXPECT_EQ(datei.substr(0, 3), std::string("\x0F\x0F\x0F"));
    // Read back: parameters 0 … 16 are those of 140 … 156, 355 is 0.
    const Figure gelesen = FigurDatei::RecordLesen(datei, FigurDatei::VersionLesen(datei));
    for (int i = 0; i <= 16; ++i) EXPECT_DOUBLE_EQ(gelesen.Params(i), 140 + i + 0.5) << i;
    EXPECT_DOUBLE_EQ(gelesen.Params(355), 0);
    EXPECT_EQ(Bytes(gelesen), Bytes(erwartet));
}

// The windows are back as soon as a Save As is done: a click on "Import ILDA file" made a
// moment after the save dialog closed opens the import's dialog, and is not lost on a window
// still greyed while the save waited for nothing.
TEST_F(LibraryScan, AClickJustAfterASaveAsActs) {
    LoadShippedTexts();
    Oeffnen(ShowFolder);
    Tracks(EditorSpur).Figur = 0;
    Figures(0) = FigurAus(Muster(2, 3));
    rt::Dialogs::respond(rt::Answer::File(Path("Neu.qdb")));
    rt::Dialogs::respond(rt::Answer::Cancel(), MessageTable(Sprache, 196));
    frmHaupt.Show();
    bool greyed = false, klick = false;
    harness.At(300, [&] {
        greyed = !frmHaupt.Enabled();
        klick = rt::input::Click(frmHaupt.cmdImportIlda);
    });
    frmHaupt.cmdSaveAs.SetValue(rt::vbChecked);
    ASSERT_TRUE(fs::exists(Path("Neu.qdb")));
    harness.RunFor(500);
    EXPECT_FALSE(greyed) << "the windows were still greyed 0.3 s after the save began";
    EXPECT_TRUE(klick) << "the click reached the button";
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << "the click opened no import dialog: " << rt::Dialogs::PendingDescription();
}

// Save As over a figure asks first; after it the editor shows the empty working figure
// (entry 0 selected), and that empty figure replaces a file only after a second question.
// The save button on an open figure still writes over its own file without asking.
TEST_F(LibraryScan, SaveAsAsksBeforeItReplacesAFigureAndAgainBeforeAnEmptyOneReplacesIt) {
    LoadShippedTexts();
    Sprache = 1;
    Qdb("A.qdb", 2, 3);
    Qdb("B.qdb", 1, 1);
    Oeffnen(ShowFolder);
    const std::string b = editortest::ReadFile(Path("B.qdb"));
    const std::string ersetzen = "B.qdb already exists";
    const std::string leer = MessageTable(Sprache, 1469);
    ASSERT_EQ(leer.rfind("The figure is empty", 0), 0u);
    frmHaupt.lstFiguren.SetListIndex(1);
    ASSERT_EQ(Tracks(EditorSpur).Figur, 1);
    const std::string a = Bytes(Figures(1));

    // No goes back to the dialog, and Cancel there writes nothing.
    rt::Dialogs::respond(rt::Answer::File(Path("B.qdb")));
    rt::Dialogs::respond(rt::vbNo, ersetzen);
    rt::Dialogs::respond(rt::Answer::Cancel());
    frmHaupt.cmdSaveAs.SetValue(rt::vbChecked);
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(editortest::ReadFile(Path("B.qdb")), b);

    // A cancelled Save As changes nothing: figure A stays on the edited track.
    ASSERT_EQ(Tracks(EditorSpur).Figur, 1) << "a cancelled Save As keeps the edited figure";
    // Yes replaces it with figure A; then the working figure is on the canvas.
    rt::Dialogs::respond(rt::Answer::File(Path("B.qdb")));
    rt::Dialogs::respond(rt::vbYes, ersetzen);
    frmHaupt.cmdSaveAs.SetValue(rt::vbChecked);
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    const std::string mitA = editortest::ReadFile(Path("B.qdb"));
    EXPECT_NE(mitA, b);
    EXPECT_EQ(Bytes(FigurDatei::RecordLesen(mitA, FigurDatei::VersionLesen(mitA))).size(), a.size());
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 0);
    ASSERT_EQ(Tracks(EditorSpur).Figur, 0);
    Figures(0) = LeereFigur();

    // A second Save As of the empty figure asks once more, after the dialog's question.
    for (int antwort : {rt::vbNo, rt::vbYes}) {
        SCOPED_TRACE(antwort == rt::vbYes ? "Yes" : "No");
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(rt::Answer::File(Path("B.qdb")));
        rt::Dialogs::respond(rt::vbYes, ersetzen);
        rt::Dialogs::respond(antwort, leer);
        frmHaupt.cmdSaveAs.SetValue(rt::vbChecked);
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        ASSERT_EQ(rt::Dialogs::Shown().size(), 3u);
        EXPECT_NE(rt::Dialogs::Shown()[2].text.find(Path("B.qdb")), std::string::npos) << "names the file";
        EXPECT_EQ(editortest::ReadFile(Path("B.qdb")) == mitA, antwort == rt::vbNo);
    }
    // An empty figure saved to a new file, and the save button on an emptied figure over its
    // own file, ask nothing.
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::Answer::File(Path("Leer.qdb")));
    frmHaupt.cmdSaveAs.SetValue(rt::vbChecked);
    EXPECT_TRUE(fs::exists(Path("Leer.qdb")));
    frmHaupt.lstFiguren.SetListIndex(1);
    ASSERT_EQ(Tracks(EditorSpur).Figur, 1);
    Figures(1) = LeereFigur();
    const std::string vorher = editortest::ReadFile(Path("A.qdb"));
    frmHaupt.cmdSave.SetValue(rt::vbChecked);
    EXPECT_NE(editortest::ReadFile(Path("A.qdb")), vorher);
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u) << "only the dialog of the new file";
}

// A name with a dot in it is still a figure file: it gets the ending and is listed.
TEST_F(LibraryScan, AFigureNameWithADotGetsTheFigureEndingAndIsListed) {
    LoadShippedTexts();
    Oeffnen(ShowFolder);
    Tracks(EditorSpur).Figur = 0;
    Figures(0) = FigurAus(Muster(2, 3));
    rt::Dialogs::respond(rt::Answer::File(Path("Laser.Logo")));
    frmHaupt.cmdSaveAs.SetValue(rt::vbChecked);
    EXPECT_TRUE(fs::exists(Path("Laser.Logo.qdb")));
    EXPECT_FALSE(fs::exists(Path("Laser.Logo")));
    EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "Laser.Logo.qdb"}));
}

// The save dialog names the figure files in the session's language.
TEST_F(LibraryScan, TheSaveDialogsFilterIsInTheSessionsLanguage) {
    LoadShippedTexts();
    Oeffnen(ShowFolder);
    Tracks(EditorSpur).Figur = 0;
    for (const auto& [sprache, filter] : {std::pair{0, "*.qdb(QD-Binary Datei)|*.qdb"},
                                          std::pair{1, "*.qdb(QD binary file)|*.qdb"}}) {
        Sprache = sprache;
        rt::Dialogs::respond(rt::Answer::Cancel());
        int16_t unbekannt = 0;
        frmHaupt.FigurSpeichern(unbekannt, "");
        EXPECT_EQ(frmHaupt.dlgDatei.Filter(), filter);
    }
}

TEST_F(LibraryScan, TheSaveButtonOverwritesWithoutARebuild) {
    Qdb("A.qdb", 1, 1);
    Oeffnen(ShowFolder);
    frmHaupt.lstFiguren.SetListIndex(1);
    Figures(1) = FigurAus(Muster(3, 2));
    frmHaupt.cmdSave.SetValue(rt::vbChecked);
    EXPECT_EQ(frmHaupt.cmdSave.Value(), rt::vbUnchecked);
    EXPECT_EQ(Scans(), 1);
    const std::string datei = editortest::ReadFile(Path("A.qdb"));
    EXPECT_EQ(Bytes(FigurDatei::RecordLesen(datei, FigurDatei::VersionLesen(datei))).size(),
              Bytes(FigurAus(Muster(3, 2))).size());
    EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), 0);  // figure 0 selected afterwards
}

TEST_F(LibraryScan, AnUmlautNameAsksAgainAndUndoPathsWriteOnlyTheFile) {
    Oeffnen(ShowFolder);
    Tracks(EditorSpur).Figur = 0;
    rt::Dialogs::respond(rt::Answer::File(Path("Gr\xF6sse.qdb")));
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 813));
    rt::Dialogs::respond(rt::Answer::Cancel());
    int16_t bekannt = 0;
    frmHaupt.FigurSpeichern(bekannt, "");
    EXPECT_EQ(bekannt, 0);
    EXPECT_TRUE(fs::is_empty(ShowFolder));
    EXPECT_FALSE(frmHaupt.PicFigur_Sperren);

    bekannt = -1;
    frmHaupt.FigurSpeichern(bekannt, Path("Undo3.qdb"));
    EXPECT_TRUE(fs::exists(Path("Undo3.qdb")));
    EXPECT_EQ(Scans(), 1);
    EXPECT_FALSE(frmHaupt.Saven);

    // A test picture on the track: text 79, nothing written; an undo snapshot stays silent.
    Tracks(EditorSpur).Figur = -2;
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 79));
    frmHaupt.FigurSpeichern(bekannt, Path("Bild.qdb"));
    frmHaupt.FigurSpeichern(bekannt, Path("Undo4.qdb"));
    EXPECT_FALSE(fs::exists(Path("Bild.qdb")));
    EXPECT_FALSE(fs::exists(Path("Undo4.qdb")));
}

TEST_F(LibraryScan, OptimierungSuppressesTheRebuildOnce) {
    Oeffnen(ShowFolder);
    Qdb("A.qdb");
    frmHaupt.AlterLstDirPfad.clear();
    frmHaupt.lstDir_Change();
    frmHaupt.lstFiguren.SetListIndex(1);
    frmHaupt.Optimierung = true;
    int16_t bekannt = -1;
    frmHaupt.FigurSpeichern(bekannt, Path("Kopie.qdb"));
    EXPECT_TRUE(fs::exists(Path("Kopie.qdb")));
    EXPECT_FALSE(frmHaupt.Optimierung);
    EXPECT_EQ(Scans(), 2);
}

TEST_F(LibraryScan, MacroListHoldsFixedThenFolderMacrosAndReadsItsKeyList) {
    const std::string fix = UserDataPfad + "FixFiguren/";
    fs::create_directories(fix);
    for (const char* n : {"LaserAn.dmx", "LaserAus.dmx", "Z.dmx", "B.dmx"}) editortest::WriteFile(fix + n, "x");
    for (const char* n : {"Z.dmx", "A.dmx"}) editortest::WriteFile(Path(n), "x");
    std::string ord = "Z.dmx\r\n####\r\nA.dmx\r\nNix.dmx\r\n";
    editortest::WriteFile(Path("DMX.ord"), ord);
    Oeffnen(ShowFolder);
    const rt::ListBox& makros = frmDMX.lstDMXMakro;
    std::vector<std::string> liste;
    for (int i = 0; i < makros.ListCount(); ++i) liste.push_back(makros.List(i));
    ASSERT_EQ(liste.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(liste.begin() + 4, liste.end()),
              (std::vector<std::string>{"B.dmx", "Z.dmx", "A.dmx", "Z.dmx"}));
    EXPECT_EQ(KeyMakro(0), 7);  // two entries of that name: the last one
    EXPECT_EQ(KeyMakro(1), 0);
    EXPECT_EQ(KeyMakro(2), 6);
    EXPECT_EQ(KeyMakro(3), 0);
    EXPECT_EQ(KeyMakro(3000), 0);
    EXPECT_EQ(DmxMakros.UBound(), 7);  // one macro per list entry
}

// The macro key list of a folder without macros of its own: keys on the laser-on, laser-off
// and fixed macros are read, and the next save gives back the very lines it read, also for
// a macro that is missing for the moment.
TEST_F(LibraryScan, MacroKeysOfAFolderWithoutOwnMacrosAreReadAndSavedBackUnchanged) {
    const std::string fix = UserDataPfad + "FixFiguren/";
    fs::create_directories(fix);
    for (const char* n : {"LaserAn.dmx", "LaserAus.dmx", "Nebel.dmx"}) editortest::WriteFile(fix + n, "x");
    struct Zeile {
        long slot;
        const char* text;
        int16_t position;  // in KeyMakro after the scan
    };
    const Zeile zeilen[] = {
        {0, "*** Laser On  Makro ***", 1},
        {65, "*** Laser Off Makro ***", 2},
        {316, "Nebel.dmx", 4},          // B in bank 1: the fixed macro after the built-in four
        {2999, "Verschwunden.dmx", 0},  // names no macro now: 0, yet kept in the file
        {3000, "*** Laser On  Makro ***", 1},
    };
    std::vector<std::string> datei(3001, "####");
    for (const Zeile& z : zeilen) datei[static_cast<std::size_t>(z.slot)] = z.text;
    std::string ord;
    for (const std::string& z : datei) ord += z + "\r\n";
    editortest::WriteFile(Path("DMX.ord"), ord);

    Oeffnen(ShowFolder);
    ASSERT_EQ(frmDMX.lstDMXMakro.ListCount(), 5);
    for (const Zeile& z : zeilen) EXPECT_EQ(KeyMakro(z.slot), z.position) << z.slot;
    long belegt = 0;
    for (long z = 0; z <= 3000; ++z) belegt += KeyMakro(z) != 0;
    EXPECT_EQ(belegt, 4);

    frmDMX.cmdSaveKeyList_Click();
    const std::string gespeichert = editortest::ReadFile(Path("DMX.ord"));
    EXPECT_EQ(gespeichert.size(), ord.size());
    const auto [a, b] = std::mismatch(gespeichert.begin(), gespeichert.end(), ord.begin(), ord.end());
    EXPECT_TRUE(a == gespeichert.end() && b == ord.end())
        << "slot " << std::count(gespeichert.begin(), a, '\n') << " differs";

    // A key given a macro of the list replaces its old line; "Alle Loeschen" empties the list.
    KeyMakro(2999) = 2;
    frmDMX.cmdSaveKeyList_Click();
    EXPECT_EQ(editortest::ReadLines(Path("DMX.ord"))[2999], "*** Laser Off Makro ***");
    KeyMakro(2999) = 0;
    frmDMX.cmdSaveKeyList_Click();
    EXPECT_EQ(editortest::ReadLines(Path("DMX.ord"))[2999], "####");
    frmDMX.mnuAlleLoeschen_Click();
    EXPECT_EQ(editortest::ReadFile(Path("DMX.ord")).find("Makro"), std::string::npos);
}

// A folder whose macro key list the table does not hold (it was opened without its scan):
// a save reports that and leaves the list as it was.
TEST_F(LibraryScan, AMacroKeyListTheScanDidNotReadIsNotOverwritten) {
    LoadShippedTexts();
    ASSERT_FALSE(MessageTable(Sprache, 1520).empty());
    Oeffnen(ShowFolder);
    KeyMakro(65) = 2;
    frmDMX.cmdSaveKeyList_Click();
    ASSERT_EQ(editortest::ReadLines(Path("DMX.ord"))[65], "*** Laser Off Makro ***");

    const std::string anderer = Root() + "/anderer";
    fs::create_directories(anderer);
    const std::string fremd = "*** Laser On  Makro ***\r\n####\r\n";
    editortest::WriteFile(anderer + "/DMX.ord", fremd);
    const auto wechsel = std::exchange(frmHaupt.lstDir.Change, nullptr);
    frmHaupt.lstDir.SetPath(anderer);
    frmHaupt.lstDir.Change = wechsel;
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1520));
    frmDMX.cmdSaveKeyList_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(editortest::ReadFile(anderer + "/DMX.ord"), fremd);

    // Without a list of its own the folder gets the table written, as a new folder does.
    fs::remove(anderer + "/DMX.ord");
    frmDMX.cmdSaveKeyList_Click();
    EXPECT_EQ(editortest::ReadLines(anderer + "/DMX.ord")[65], "*** Laser Off Makro ***");
}

// A save that cannot write its file (a full disk, a read-only file, a folder of that name)
// says why in the session's language and ends there: the unsaved figure stays in the editor
// with its changes, nothing reads the library anew or asks to drop them, and the target keeps
// what it held.
TEST_F(LibraryScan, AFailedSaveIsReportedInTheSessionsLanguageAndKeepsTheUnsavedFigure) {
    LoadShippedTexts();
    Sprache = 1;
    struct Fall {
        const char* name;
        const char* datei;
        int grund;  // the reason's text
        bool voll;  // the disk takes no more
        bool vorhanden;  // a file of that name is there: the dialog asks first
    };
    const Fall faelle[] = {
        {"disk full", "Gross.qdb", 1302, true, false},
        {"read-only file", "Schreibgeschuetzt.qdb", 1303, false, true},
        {"folder in the way", "Ordner.qdb", 1303, false, false},
    };
    Oeffnen(ShowFolder);
    editortest::WriteFile(Path("Schreibgeschuetzt.qdb"), "alt");
    fs::permissions(Path("Schreibgeschuetzt.qdb"), fs::perms::owner_read | fs::perms::group_read);
    fs::create_directories(Path("Ordner.qdb"));
    editortest::WriteFile(Path("Ordner.qdb/inhalt"), "bleibt");
    const int scans = Scans();
    const auto dateienVorher = std::distance(fs::directory_iterator(ShowFolder), fs::directory_iterator());

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rt::Dialogs::ResetResponder();
        Tracks(EditorSpur).Figur = 0;
        Figures(0) = FigurAus(Muster(20, 1000));  // about 180 kB of unsaved work
        // Its frames and points (selecting it afterwards reloads its effect parameters).
        const std::string vorher = vb::ToBytes(Figures(0).Frames);
        ASSERT_TRUE(FigurStand::Geaendert(0));
        {
            std::optional<testing_support::FileSizeLimit> voll;
            if (f.voll) {
                voll.emplace(64 * 1024);
                if (!voll->Ok()) GTEST_SKIP() << "no file size limit here";
            }
            // Save As: the dialog, then the box. A question after it would stay unanswered.
            rt::Dialogs::respond(rt::Answer::File(Path(f.datei)));
            if (f.vorhanden) rt::Dialogs::respond(rt::vbYes, "already exists");
            rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, f.grund));
            frmHaupt.cmdSaveAs.SetValue(rt::vbChecked);
        }
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        ASSERT_EQ(rt::Dialogs::Shown().size(), f.vorhanden ? 3u : 2u) << "the dialog and the one box, no question after it";
        const std::string box = rt::Dialogs::Shown().back().text;
        EXPECT_EQ(box.rfind(MessageTable(Sprache, 1300), 0), 0u) << box;
        EXPECT_NE(box.find(f.datei), std::string::npos) << box;
        EXPECT_NE(box.find(MessageTable(Sprache, 1301)), std::string::npos) << box;
        EXPECT_EQ(box.find("Fehler"), std::string::npos) << "no German in the English session: " << box;

        EXPECT_TRUE(vb::ToBytes(Figures(0).Frames) == vorher) << "the figure's frames are as they were";
        EXPECT_TRUE(FigurStand::Geaendert(0)) << "and still counts as unsaved";
        EXPECT_EQ(Scans(), scans) << "the library was not read anew";
        EXPECT_FALSE(frmHaupt.Saven);
        EXPECT_FALSE(EditierenAktiv);
        EXPECT_TRUE(frmHaupt.Enabled());
    }
    EXPECT_EQ(editortest::ReadFile(Path("Schreibgeschuetzt.qdb")), "alt");
    EXPECT_EQ(editortest::ReadFile(Path("Ordner.qdb/inhalt")), "bleibt");
    EXPECT_FALSE(fs::exists(Path("Gross.qdb")));
    // Only the saves' own temporary files could have been left: none is.
    EXPECT_EQ(std::distance(fs::directory_iterator(ShowFolder), fs::directory_iterator()), dateienVorher);
    fs::permissions(Path("Schreibgeschuetzt.qdb"), fs::perms::owner_all);
}

TEST_F(LibraryScan, ChoosingADriveOpensItsFolderOrWarnsWhenItIsNotReady) {
    Qdb("A.qdb");
    rt::SetDriveTable({{"c:", ShowFolder}, {"x:", Root() + "/fehlt"}});
    Oeffnen(Root());
    const std::string vorher = frmHaupt.lstDir.Path();
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 85));
    frmHaupt.lstDrive.SetListIndex(1);
    EXPECT_EQ(frmHaupt.lstDir.Path(), vorher);

    frmHaupt.lstDrive.SetListIndex(0);
    EXPECT_EQ(frmHaupt.lstDir.Path(), ShowFolder);
    EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "A.qdb"}));
    rt::SetDriveTable({});
}

} // namespace
