// The ".live" file: bytes against the layout, the old versions' conversion, damaged files,
// and the live window's open and save commands with the recent-files list.
#include "editor/live/tests/LiveTestSupport.h"

#include "editor/library/FigureFile.h"
#include "editor/live/LiveShowFile.h"
#include "editor/live/frmLive.h"
#include "editor/live/frmMIDIZuordnung.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/shell/KeyNames.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Little-endian bytes built by hand from the layout table.
struct Bytes {
    std::string b;
    Bytes& u8(int v) {
        b.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& i16(int v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
    Bytes& i32(long v) { return i16(static_cast<int>(v & 0xFFFF)).i16(static_cast<int>((v >> 16) & 0xFFFF)); }
    Bytes& text(const std::string& s) {
        i16(static_cast<int>(s.size()));
        b += s;
        return *this;
    }
};

// A value for slot s, index k that differs between slots and indices and is sometimes negative.
int16_t Muster(long s, int k) { return static_cast<int16_t>((s * 7 + k * 13) % 301 - 150); }

// A file of `version` with n slots of `werte` values, built from the layout table.
std::string Datei(int version, long n, int werte, const std::string& name, const std::string& ordner,
                  long untergrenze = 0, int dims = 1) {
    Bytes d;
    if (version > 0)
        for (int i = 0; i < 8; ++i) d.u8(version);
    d.i16(dims).i32(n).i32(untergrenze);
    for (long s = 0; s < n; ++s)
        for (int k = 0; k < werte; ++k) d.i16(Muster(s, k));
    d.text(name).text(ordner);
    return d.b;
}

LiveShow MusterShow() {
    LiveShow show;
    show.Slots.ReDim(0, kKeyFigurObergrenze);
    for (long s = 0; s <= kKeyFigurObergrenze; ++s)
        for (int k = 0; k < 57; ++k) show.Slots(s)[static_cast<std::size_t>(k)] = Muster(s, k);
    show.Name = "Club N\xE4" "chte";
    show.Ordner = "C:\\Shows\\Club\\";
    return show;
}

TEST(LiveShowBytes, Version2IsTheLayoutByteForByteAndReadsBack) {
    const LiveShow show = MusterShow();
    const std::string bytes = LiveShowBytes(show);
    const std::string erwartet = Datei(2, 3251, 57, show.Name, show.Ordner);
    ASSERT_EQ(bytes.size(), 18u + 3251u * 114u + 4u + show.Name.size() + show.Ordner.size());
    EXPECT_TRUE(bytes == erwartet) << "first difference at "
                                   << std::mismatch(bytes.begin(), bytes.end(), erwartet.begin()).first - bytes.begin();
    LiveShow gelesen;
    ASSERT_EQ(LiveShowAusBytes(erwartet, gelesen), "");
    EXPECT_EQ(gelesen.Name, show.Name);
    EXPECT_EQ(gelesen.Ordner, show.Ordner);
    EXPECT_EQ(LiveShowBytes(gelesen), erwartet) << "read and written again: the same bytes";
}

TEST(LiveShowBytes, AUsedShowAndAUsedBufferGiveWhatFreshOnesGive) {
    // One show read into and one buffer written into, over and over, as a caller that loads
    // many files keeps them: every file reads and writes as into fresh ones, whatever the one
    // before left (longer and shorter names, another version, a refused file).
    const std::string dateien[] = {
        Datei(2, 3251, 57, std::string(300, 'N'), std::string(200, 'O')),
        Datei(0, 100, 19, "", ""),
        Datei(1, 3251, 56, "Alt", "D:\\Alt\\"),
        Datei(2, 3250, 57, "refused", ""),
        Datei(2, 3251, 57, "kurz", "k"),
    };
    LiveShow benutzt;
    std::string puffer = std::string(500'000, 'x');
    for (const std::string& datei : dateien) {
        SCOPED_TRACE(datei.size());
        LiveShow frisch;
        const std::string grund = LiveShowAusBytes(datei, frisch);
        ASSERT_EQ(LiveShowAusBytes(datei, benutzt), grund);
        if (!grund.empty()) continue;
        const std::string erwartet = LiveShowBytes(frisch);
        LiveShowBytes(benutzt, puffer);
        EXPECT_TRUE(puffer == erwartet) << "the used show or buffer wrote other bytes";
    }
}

TEST(LiveShowBytes, OldVersionsConvertByTheTable) {
    for (int version : {1, 0}) {
        SCOPED_TRACE(version);
        const int werte = version == 1 ? 56 : 19;
        LiveShow g;
        ASSERT_EQ(LiveShowAusBytes(Datei(version, 3251, werte, "Alt", "D:\\Alt\\"), g), "");
        EXPECT_EQ(g.Slots.LBound(), 0);
        ASSERT_EQ(g.Slots.UBound(), 3250);
        EXPECT_EQ(g.Name, "Alt");
        EXPECT_EQ(g.Ordner, "D:\\Alt\\");
        for (long s : {0L, 1L, 282L, 3250L}) {
            const LiveKeySlot& z = g.Slots(s);
            for (int k = 0; k <= 11; ++k) EXPECT_EQ(z[k], Muster(s, k));
            for (int k = 12; k <= 47; ++k) EXPECT_EQ(z[k], version == 1 ? Muster(s, k) : 0) << s << "," << k;
            const int o = version == 1 ? 48 : 12;  // where switch-off, flash and sliders were
            EXPECT_EQ(z[48], Muster(s, o));
            EXPECT_EQ(z[49], Muster(s, o + 1));
            for (int k = 0; k < 5; ++k) EXPECT_EQ(z[50 + k], Muster(s, o + 2 + k));
            EXPECT_EQ(z[55], 12);
            EXPECT_EQ(z[56], version == 1 ? Muster(s, 55) : 0);
        }
    }
}

TEST(LiveShowBytes, TheVersionIsTheFirstByteWhenAllEightAreOneOrTwo) {
    std::string v2 = Datei(2, 3251, 57, "a", "b");
    v2[3] = 1;  // 2 1 … read as version 2
    LiveShow g;
    EXPECT_EQ(LiveShowAusBytes(v2, g), "");
    EXPECT_EQ(g.Slots(5)[56], Muster(5, 56));
    std::string v1 = Datei(1, 3251, 56, "a", "b");
    v1[7] = 2;  // 1 … 2: version 1
    EXPECT_EQ(LiveShowAusBytes(v1, g), "");
    EXPECT_EQ(g.Slots(5)[56], Muster(5, 55));
}

TEST(LiveShowBytes, OldFilesWithFewerSlotsGiveTheRestNewShowValues) {
    LiveShow g;
    ASSERT_EQ(LiveShowAusBytes(Datei(0, 100, 19, "", ""), g), "");
    EXPECT_EQ(g.Slots(99)[0], Muster(99, 0));
    LiveKeySlot neu{};
    NeueLiveTasteWerte(neu);
    EXPECT_EQ(neu[0], -1);
    EXPECT_EQ(neu[48], -1);
    EXPECT_EQ(neu[55], 12);
    EXPECT_EQ(g.Slots(100), neu);
    EXPECT_EQ(g.Slots(3250), neu);
}

TEST(LiveShowBytes, DamagedFilesAreRefused) {
    const std::string gut = Datei(2, 3251, 57, "Name", "Ordner\\");
    std::string negativ = gut;
    negativ[18 + 3251 * 114] = '\xFF';
    negativ[18 + 3251 * 114 + 1] = '\xFF';
    const std::string faelle[] = {
        "",
        std::string(8, '\x02'),
        gut.substr(0, 17),
        Datei(2, 3250, 57, "", ""),
        Datei(2, 40000, 57, "", ""),
        Datei(2, 3251, 57, "", "", 1),
        Datei(2, 3251, 57, "", "", 0, 2),
        Datei(1, 3252, 56, "", ""),
        Datei(1, -1, 56, "", ""),
        Datei(0, 3251, 19, "", "", 1),
        gut.substr(0, 18 + 3251 * 114 - 1),   // inside the slots
        gut.substr(0, gut.size() - 3),        // inside Ordner
        gut.substr(0, 18 + 3251 * 114 + 1),   // inside Name's length
        negativ,
        std::string(kLiveShowMaxBytes + 1, '\x02'),
    };
    for (const std::string& f : faelle) {
        LiveShow g;
        EXPECT_NE(LiveShowAusBytes(f, g), "") << f.size() << " bytes";
    }
}

// ---- the live window's commands ----------------------------------------------------------------

class LiveShowFile : public livetest::LiveTest {
protected:
    void SetUp() override {
        LiveTest::SetUp();
        StartCoreServices();
        MessageTable.Set(Sprache, 1239, "T1239 kein Ordner");
        MessageTable.Set(Sprache, 1240, "T1240 ausserhalb");
        showOrdner = DocumentsDir() + "/Show/";
        fs::create_directories(showOrdner);
        frmLive.LiveShowPfad.clear();
    }
    void TearDown() override {
        frmLive.Unload();
        LiveTest::TearDown();
    }
    // LiveKeys as the pattern show, all slots.
    static void MusterLaden() { LiveKeys = MusterShow(); }
    std::string showOrdner;
};

TEST_F(LiveShowFile, LoadingSwitchesToTheFilesFolderAndReplacesTheTable) {
    const std::string datei = showOrdner + "Club.live";
    editortest::WriteFile(datei, Datei(2, 3251, 57, "Club", "C:\\Club\\"));
    EXPECT_TRUE(frmLive.LiveShowladen(datei));
    EXPECT_EQ(frmLive.LiveShowPfad, showOrdner);
    EXPECT_EQ(fs::path(frmHaupt.lstDir.Path()), fs::path(showOrdner).parent_path());
    EXPECT_EQ(LiveKeys.Name, "Club");
    EXPECT_EQ(LiveKeys.Slots(3250)[56], Muster(3250, 56));
    // A name without a folder uses the folder of the last load.
    editortest::WriteFile(showOrdner + "Zwei.live", Datei(0, 10, 19, "Zwei", ""));
    EXPECT_TRUE(frmLive.LiveShowladen("Zwei.live"));
    EXPECT_EQ(LiveKeys.Name, "Zwei");
}

TEST_F(LiveShowFile, ANameWithoutFolderBeforeAnyLoadAsksForOne) {
    rt::Dialogs::respond(rt::vbOK, "T1239");
    EXPECT_FALSE(frmLive.LiveShowladen("Club.live"));
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// A bad file in another folder: one box in the session's language names the file and why;
// the table, the library's folder and the live show's folder all stay those of the last load,
// so a bare name still reads from that folder; opened with the button, the file is not
// listed among the recent files.
TEST_F(LiveShowFile, ADamagedOrMissingFileIsToldInTheSessionsLanguageAndChangesNothing) {
    editortest::WriteFile(showOrdner + "Club.live", Datei(2, 3251, 57, "Club", ""));
    ASSERT_TRUE(frmLive.LiveShowladen(showOrdner + "Club.live"));
    LoadShippedTexts();
    Sprache = 1;
    MusterLaden();
    const std::string vorher = LiveShowBytes(LiveKeys);
    const std::string pfadVorher = frmHaupt.lstDir.Path();
    const std::string anderer = DocumentsDir() + "/Anders/";
    fs::create_directories(anderer);
    editortest::WriteFile(anderer + "Kaputt.live", Datei(2, 3250, 57, "", ""));
    editortest::WriteFile(anderer + "Leer.live", "");
    for (long i = 0; i <= 9; ++i) ZuletztGeoeffneteDateien(i) = "/alt/" + std::to_string(i) + ".shw";
    struct Fall {
        const char* name;
        int grund;
        bool knopf;  // opened with the button (else loaded directly)
    };
    const Fall faelle[] = {
        {"Kaputt.live", 1464, false},
        {"Fehlt.live", 1463, false},
        {"Leer.live", 1464, true},
        {"Kaputt.live", 1464, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.name) + (f.knopf ? " by the button" : ""));
        rt::Dialogs::ResetResponder();
        if (f.knopf) rt::Dialogs::respond(rt::Answer::File(anderer + f.name), "Open Live Show");
        rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1462));
        if (f.knopf)
            frmLive.cmdLiveShowOeffnen.SetValue(rt::vbChecked);
        else
            EXPECT_FALSE(frmLive.LiveShowladen(anderer + f.name));
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        ASSERT_FALSE(rt::Dialogs::Shown().empty());
        const std::string box = rt::Dialogs::Shown().back().text;
        EXPECT_NE(box.find(anderer + f.name), std::string::npos) << box;
        EXPECT_NE(box.find(MessageTable(Sprache, f.grund)), std::string::npos) << box;
        EXPECT_NE(box.find(MessageTable(Sprache, 1466)), std::string::npos) << box;
        EXPECT_EQ(box.find("Fehler"), std::string::npos) << "no German in the English session: " << box;
        EXPECT_EQ(LiveShowBytes(LiveKeys), vorher);
        EXPECT_EQ(frmHaupt.lstDir.Path(), pfadVorher) << "the folder is not switched for a bad file";
        EXPECT_EQ(frmLive.LiveShowPfad, showOrdner) << "the folder of the last load";
        EXPECT_EQ(ZuletztGeoeffneteDateien(0), "/alt/0.shw") << "only files that loaded are listed";
    }
    EXPECT_TRUE(frmLive.LiveShowladen("Club.live"));
    EXPECT_EQ(LiveKeys.Name, "Club");
}

// The name box and the next save's proposal follow the file the show was saved as or loaded
// from, whatever name the file carries inside.
TEST_F(LiveShowFile, TheShowIsCalledAfterTheFileItWasSavedAsOrLoadedFrom) {
    frmLive.Show();
    frmHaupt.lstDir.SetPath(showOrdner);
    editortest::WriteFile(showOrdner + "Default_Live_Show.live", Datei(2, 3251, 57, "Default_Live_Show", ""));
    ASSERT_TRUE(frmLive.LiveShowladen(showOrdner + "Default_Live_Show.live"));
    ASSERT_EQ(frmLive.lblShowname.Caption(), "Default_Live_Show");

    rt::Dialogs::respond(rt::Answer::File(showOrdner + "MyShow.live"), "Save Live Show");
    frmLive.cmdLiveShowSpeichern.SetValue(rt::vbChecked);
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(frmLive.lblShowname.Caption(), "MyShow");
    LiveShow gelesen;
    ASSERT_EQ(LiveShowAusBytes(editortest::ReadFile(showOrdner + "MyShow.live"), gelesen), "");
    EXPECT_EQ(gelesen.Name, "MyShow") << "the file carries its name";

    // A copy made elsewhere under another name (it carries the old name inside).
    const std::string anderer = DocumentsDir() + "/Anders/";
    fs::create_directories(anderer);
    editortest::WriteFile(anderer + "Other.live", Datei(2, 3251, 57, "Default_Live_Show", ""));
    ASSERT_TRUE(frmLive.LiveShowladen(anderer + "Other.live"));
    EXPECT_EQ(frmLive.lblShowname.Caption(), "Other");
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::Answer::Cancel(), "Save Live Show");
    frmLive.cmdLiveShowSpeichern.SetValue(rt::vbChecked);
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_EQ(rt::Dialogs::Shown()[0].defaultText, "Other.live") << "the next save proposes the file's name";
}

// Cancel (or Esc) in the save dialog saves nothing and asks nothing: the name the dialog
// proposed stays in its FileName, a bare name that would land beside the program.
TEST_F(LiveShowFile, CancelInTheSaveDialogSavesNothingAnywhere) {
    MusterLaden();
    LiveKeys.Name = "Default_Live_Show";
    frmHaupt.lstDir.SetPath(showOrdner);
    rt::Dialogs::respond(rt::Answer::Cancel(), "Save Live Show");
    frmLive.cmdLiveShowSpeichern.SetValue(rt::vbChecked);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u) << "no question after Cancel";
    EXPECT_FALSE(fs::exists(fs::current_path() / "Default_Live_Show.live"));
    EXPECT_TRUE(fs::is_empty(showOrdner));
    EXPECT_EQ(frmLive.cmdLiveShowSpeichern.Value(), rt::vbUnchecked);
    EXPECT_FALSE(frmLive.cmdLiveShowSpeichernBesetzt);
}

TEST_F(LiveShowFile, SavingWritesANewFileAndAsksOutsideTheShowFolder) {
    MusterLaden();
    frmHaupt.lstDir.SetPath(showOrdner);
    const std::string innen = showOrdner + "Neu.live";
    rt::Dialogs::respond(rt::Answer::File(innen), "Save Live Show");
    frmLive.cmdLiveShowSpeichern.SetValue(rt::vbChecked);
    EXPECT_EQ(editortest::ReadFile(innen), LiveShowBytes(LiveKeys));
    EXPECT_EQ(frmLive.cmdLiveShowSpeichern.Value(), rt::vbUnchecked);
    EXPECT_EQ(ZuletztGeoeffneteDateien(0), innen);

    // An existing file outside: the dialog's own question first, then text 1240.
    const std::string aussen = DocumentsDir() + "/Anderswo.live";
    editortest::WriteFile(aussen, "alt");
    rt::Dialogs::respond(rt::Answer::File(aussen), "Save Live Show");
    rt::Dialogs::respond(rt::vbYes, "Anderswo.live");
    rt::Dialogs::respond(rt::vbNo, "T1240");
    frmLive.cmdLiveShowSpeichern_Click();
    EXPECT_EQ(editortest::ReadFile(aussen), "alt") << "No writes nothing";
    EXPECT_EQ(LiveKeys.Name, "Neu") << "and keeps the name";
    rt::Dialogs::respond(rt::Answer::File(aussen), "Save Live Show");
    rt::Dialogs::respond(rt::vbYes, "Anderswo.live");
    rt::Dialogs::respond(rt::vbYes, "T1240");
    frmLive.cmdLiveShowSpeichern_Click();
    EXPECT_EQ(LiveKeys.Name, "Anderswo");
    EXPECT_EQ(editortest::ReadFile(aussen), LiveShowBytes(LiveKeys));
    EXPECT_EQ(ZuletztGeoeffneteDateien(0), aussen);
    EXPECT_EQ(ZuletztGeoeffneteDateien(1), innen);
}

TEST_F(LiveShowFile, OpeningKeepsAKnownRecentEntryAndPutsANewOneFirst) {
    for (long i = 0; i <= 9; ++i) ZuletztGeoeffneteDateien(i) = "/alt/" + std::to_string(i) + ".shw";
    const std::string datei = showOrdner + "Club.live";
    editortest::WriteFile(datei, Datei(2, 3251, 57, "Club", ""));
    rt::Dialogs::respond(rt::Answer::File(datei), "Open Live Show");
    frmLive.cmdLiveShowOeffnen.SetValue(rt::vbChecked);
    EXPECT_EQ(LiveKeys.Name, "Club");
    EXPECT_EQ(frmLive.cmdLiveShowOeffnen.Value(), rt::vbUnchecked);
    EXPECT_EQ(ZuletztGeoeffneteDateien(0), datei);
    EXPECT_EQ(ZuletztGeoeffneteDateien(1), "/alt/0.shw");
    EXPECT_EQ(ZuletztGeoeffneteDateien(9), "/alt/8.shw");
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("LastFiles", "LastFile(0)", ""), datei);
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("LastFiles", "LastFile(9)", ""), "/alt/8.shw");

    ZuletztGeoeffneteDateien(3) = showOrdner + "Zwei.live";
    editortest::WriteFile(showOrdner + "Zwei.live", Datei(2, 3251, 57, "Zwei", ""));
    rt::Dialogs::respond(rt::Answer::File(showOrdner + "Zwei.live"), "Open Live Show");
    frmLive.cmdLiveShowOeffnen_Click();
    EXPECT_EQ(LiveKeys.Name, "Zwei");
    EXPECT_EQ(ZuletztGeoeffneteDateien(0), datei) << "a known entry keeps its place";
    EXPECT_EQ(ZuletztGeoeffneteDateien(3), showOrdner + "Zwei.live");

    // Cancelled dialog: nothing loaded, the button unchecked.
    rt::Dialogs::respond(rt::Answer::Cancel(), "Open Live Show");
    frmLive.cmdLiveShowOeffnen.SetValue(rt::vbChecked);
    EXPECT_EQ(LiveKeys.Name, "Zwei");
    EXPECT_EQ(frmLive.cmdLiveShowOeffnen.Value(), rt::vbUnchecked);
}

TEST_F(LiveShowFile, ANewLiveShowGivesEveryKeyTheNewValuesProposesANameAndIsWrittenAndLoaded) {
    MessageTable.Set(Sprache, 1054, "T1054 Name");
    struct Fall {
        std::string datei, vorschlag;
    };
    const Fall faelle[] = {
        {"Party.live", "Party"},
        {"my.live.show.live", "my.live.show"},
        {"Party.LIVE", "Party.LIVE"},
    };
    int zeile = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        // A folder per row: file names compare without case, as the show files' home system does.
        const std::string ordner = showOrdner + std::to_string(++zeile) + "/";
        fs::create_directories(ordner);
        for (long i = 0; i <= 9; ++i) ZuletztGeoeffneteDateien(i) = "/alt/" + std::to_string(i) + ".shw";
        MusterLaden();
        Dmx2Tasten(3, 17) = 9;
        Midi2Tasten(3, 17) = 7;
        const std::string pfad = ordner + f.datei;
        rt::Dialogs::respond(rt::Answer::File(pfad), "Create New Live Show");
        rt::Dialogs::respond(rt::Answer::Text(f.vorschlag + "!"), "T1054 Name");
        frmLive.mnuNeueLiveShow.Click();
        ASSERT_TRUE(rt::Dialogs::AllAnswered());
        // The dialog may add the filter's ending ("Party.LIVE" becomes "Party.LIVE.live").
        const std::string datei = frmLive.dlgDatei.FileName();
        EXPECT_EQ(datei.substr(0, pfad.size()), pfad);
        std::string vorgeschlagen = "(no prompt)";
        for (const rt::DialogRecord& d : rt::Dialogs::Shown())
            if (d.text.find("T1054") != std::string::npos) vorgeschlagen = d.defaultText;
        EXPECT_EQ(vorgeschlagen, f.vorschlag);
        EXPECT_EQ(LiveKeys.Name, f.vorschlag + "!") << "the answer, reloaded from the file";
        EXPECT_EQ(LiveKeys.Ordner, ordner);
        const LiveKeySlot erwartet = [] {
            LiveKeySlot w{};
            w[0] = -1;
            w[48] = -1;
            const int16_t effekte[] = {1, 2, 11, 14, 17, 12};
            for (int i = 0; i < 6; ++i) w[static_cast<std::size_t>(50 + i)] = effekte[i];
            return w;
        }();
        for (long s : {0L, 65L, 1000L, 3250L}) EXPECT_EQ(LiveKeys.Slots(s), erwartet) << s;
        EXPECT_EQ(Dmx2Tasten(3, 17), 0);
        EXPECT_EQ(Midi2Tasten(3, 17), 7);
        EXPECT_EQ(frmLive.AktuelleTaste, 32);
        EXPECT_TRUE(fs::exists(datei)) << datei;
        EXPECT_EQ(ZuletztGeoeffneteDateien(0), datei);
        EXPECT_EQ(ZuletztGeoeffneteDateien(1), "/alt/0.shw");
        EXPECT_TRUE(frmLive.mnuLiveShowspeichern.Enabled());
        // Again onto the same file: it is listed already and stays where it is.
        ZuletztGeoeffneteDateien(0) = "/alt/x.shw";
        ZuletztGeoeffneteDateien(4) = datei;
        rt::Dialogs::respond(rt::Answer::File(datei), "Create New Live Show");
        rt::Dialogs::respond(rt::vbYes, "already exists");
        rt::Dialogs::respond(rt::Answer::Text(""), "T1054 Name");
        frmLive.mnuNeueLiveShow_Click();
        EXPECT_EQ(ZuletztGeoeffneteDateien(0), "/alt/x.shw");
        EXPECT_EQ(ZuletztGeoeffneteDateien(4), datei);
        EXPECT_EQ(LiveKeys.Name, "") << "an empty answer leaves the show unnamed";
    }
    // A cancelled dialog changes nothing.
    MusterLaden();
    const LiveShow vorher = LiveKeys;
    rt::Dialogs::respond(rt::Answer::Cancel(), "Create New Live Show");
    frmLive.mnuNeueLiveShow_Click();
    EXPECT_EQ(LiveKeys.Name, vorher.Name);
    EXPECT_EQ(LiveKeys.Slots(65), vorher.Slots(65));
}

// A key list of 3251 lines: the given entries in their slots, "####" elsewhere.
std::string KeyListe(const std::vector<std::pair<long, std::string>>& eintraege) {
    std::vector<std::string> zeilen(3251, "####");
    for (const auto& [slot, text] : eintraege) zeilen[static_cast<std::size_t>(slot)] = text;
    std::string s;
    for (const std::string& z : zeilen) s += z + "\r\n";
    return s;
}

// Loaded from a folder where the key list's figures are not, the show names those keys (by
// their labels, F-key bank included) and the folder it looked in; saved away from its show
// folder, the file keeps that folder, and loading it elsewhere names the keys that folder's
// list gives. A show whose keys all find their figures, or that knows no key list, loads silently.
TEST_F(LiveShowFile, KeysWithoutTheirFiguresAreNamedWithTheFolderLookedIn) {
    LoadShippedTexts();
    Sprache = 1;
    TastenNamenStandard();
    for (const char* figur : {"Kreis.qdb", "Stern.qdb"})
        editortest::WriteFile(showOrdner + figur, FigurDatei::Version15(LeereFigur()));
    editortest::WriteFile(showOrdner + "Key.ord", KeyListe({{65, "Kreis.qdb"}, {81, "Stern.qdb"}, {250 + 87, "Fehlt.qdb"}}));
    editortest::WriteFile(showOrdner + "Club.live", Datei(2, 3251, 57, "Club", ""));
    const std::string anderer = DocumentsDir() + "/Anders/";
    const std::string leer = DocumentsDir() + "/OhneListe/";
    fs::create_directories(anderer);
    fs::create_directories(leer);
    editortest::WriteFile(anderer + "Fremd.live", Datei(2, 3251, 57, "Fremd", ""));
    editortest::WriteFile(anderer + "Ohne.live", Datei(2, 3251, 57, "Ohne", leer));
    editortest::WriteFile(leer + "Heim.live", Datei(2, 3251, 57, "Heim", leer));

    auto laden = [&](const std::string& datei) {
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1380));
        EXPECT_TRUE(frmLive.LiveShowladen(datei)) << datei;
        return rt::Dialogs::Shown().empty() ? std::string() : rt::Dialogs::Shown().back().text;
    };
    auto erwartet = [&](const std::string& tasten, const std::string& gesucht, const std::string& herkunft) {
        std::string text = MessageTable(Sprache, 1380) + "\r\n" + tasten + "\r\n\r\n" + MessageTable(Sprache, 1381) +
                           "\r\n" + gesucht;
        if (!herkunft.empty())
            text += "\r\n\r\n" + MessageTable(Sprache, 1382) + "\r\n" + herkunft + "\r\n\r\n" + MessageTable(Sprache, 1383);
        return text;
    };

    // In its own folder: only the key whose figure file is missing.
    EXPECT_EQ(laden(showOrdner + "Club.live"), erwartet("W+F1", showOrdner, ""));
    ASSERT_NE(KeyFigur(65), 0) << "the figures that are there play";

    // Saved outside the show folder after the question.
    rt::Dialogs::ResetResponder();
    rt::Dialogs::respond(rt::Answer::File(anderer + "Party.live"), "Save Live Show");
    rt::Dialogs::respond(rt::vbYes, MessageTable(Sprache, 1240));
    frmLive.cmdLiveShowSpeichern_Click();
    ASSERT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    LiveShow gespeichert;
    ASSERT_EQ(LiveShowAusBytes(editortest::ReadFile(anderer + "Party.live"), gespeichert), "");
    EXPECT_EQ(gespeichert.Ordner, showOrdner) << "the file keeps the folder of its figures";

    struct Fall {
        std::string datei, meldung;
    };
    const Fall faelle[] = {
        {anderer + "Party.live", erwartet("A, Q, W+F1", anderer, showOrdner)},
        {showOrdner + "Club.live", erwartet("W+F1", showOrdner, "")},
        {anderer + "Fremd.live", ""},  // no folder of its own, none of the folder's: nothing known
        {anderer + "Ohne.live", ""},   // its own folder has no key list either
        {leer + "Heim.live", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datei);
        EXPECT_EQ(laden(f.datei), f.meldung);
        EXPECT_EQ(frmLive.LiveShowPfad, Modul_Global::OrdnerVonPfad(f.datei));
    }

    // A long list names the first 24 keys (a code without a label by its number) and counts
    // the rest.
    std::vector<std::pair<long, std::string>> viele;
    for (long code = 65; code <= 94; ++code) viele.emplace_back(code, "Weg.qdb");
    editortest::WriteFile(leer + "Key.ord", KeyListe(viele));
    std::string tasten;
    for (long code = 65; code <= 88; ++code) tasten += (code == 65 ? "" : ", ") + std::string(1, static_cast<char>(code));
    EXPECT_EQ(laden(leer + "Heim.live"), erwartet(tasten + " ... 6 " + MessageTable(Sprache, 1384), leer, ""));
    viele.assign(1, {2 * 250 + 6, "Weg.qdb"});  // key code 6 of bank 2: no label
    editortest::WriteFile(leer + "Key.ord", KeyListe(viele));
    EXPECT_EQ(laden(leer + "Heim.live"), erwartet(MessageTable(Sprache, 1385) + " 6+F2", leer, ""));
}

TEST_F(LiveShowFile, TheMenusLoadTheDefaultShowAndOpenTheMidiRouting) {
    DefaultLiveShowPfad = showOrdner + "Standard.live";
    editortest::WriteFile(DefaultLiveShowPfad, Datei(2, 3251, 57, "Standard", ""));
    frmLive.mnuLoadDefaultLiveShow.Click();
    EXPECT_EQ(LiveKeys.Name, "Standard");
    frmLive.mnuMidiZuordnung.Click();
    EXPECT_TRUE(frmMIDIZuordnung.Visible());
    frmMIDIZuordnung.Unload();
}

// A default live show that is not there: the menu says so, naming the path, and keeps the
// show that is loaded.
TEST_F(LiveShowFile, AMissingDefaultShowIsReportedWithItsPath) {
    LoadShippedTexts();
    MusterLaden();
    const std::string vorher = LiveShowBytes(LiveKeys);
    DefaultLiveShowPfad = showOrdner + "Fehlt.live";
    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1521));
    frmLive.mnuLoadDefaultLiveShow.Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u);
    EXPECT_NE(rt::Dialogs::Shown()[0].text.find(DefaultLiveShowPfad), std::string::npos);
    EXPECT_EQ(LiveShowBytes(LiveKeys), vorher);
}

} // namespace
