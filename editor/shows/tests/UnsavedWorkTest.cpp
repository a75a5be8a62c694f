// Commands that replace unsaved work ask first, as quitting does (Save / Don't save / Cancel,
// once per kind): loading another show and starting a new show over changed events (and
// figures, when the library's folder changes with it), opening another folder, and every
// rebuild of the library over changed figures. Cancel leaves everything as it was; nothing
// changed asks nothing. The timeline's undo and redo are edits, not saves.
#include "ShowTestSupport.h"

#include "editor/library/FigureFile.h"
#include "editor/library/FigureSavedState.h"
#include "editor/library/tests/LibraryTestSupport.h"
#include "editor/live/LiveShowFile.h"
#include "editor/live/frmLive.h"
#include "editor/playback/EffectState.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using librarytest::Muster;
using librarytest::QdbDatei;

// What is unsaved when the command runs.
enum Arbeit : unsigned { Nichts = 0, Figur = 1, Events = 2 };

// One question as expected: the kind it names (1360 figures, 1361 events) and the answer.
struct Frage {
    int art;
    int knopf;
};

constexpr int16_t kGezeichnetX = 777;
constexpr int16_t kGeaenderteTaste = 67;

// The key slots of the events of an event list file, read by its layout: int32 upper bound N,
// the version byte, then N + 1 records of 23 bytes (start 8, end 8, lane 2, kind 1, key 2,
// value 2); placeholders (lane, kind, key and value 0) left out.
std::vector<int> TastenInDatei(const std::string& pfad) {
    const std::string b = editortest::ReadFile(pfad);
    std::vector<int> tasten;
    if (b.size() < 5) return tasten;
    int32_t n = 0;
    std::memcpy(&n, b.data(), 4);
    for (int32_t i = 0; i <= n && 5 + static_cast<std::size_t>(i + 1) * 23 <= b.size(); ++i) {
        const char* r = b.data() + 5 + static_cast<std::size_t>(i) * 23;
        int16_t spur = 0, taste = 0, wert = 0;
        std::memcpy(&spur, r + 16, 2);
        const auto art = static_cast<uint8_t>(r[18]);
        std::memcpy(&taste, r + 19, 2);
        std::memcpy(&wert, r + 21, 2);
        if (spur == 0 && art == 0 && taste == 0 && wert == 0) continue;
        tasten.push_back(taste);
    }
    return tasten;
}

// The key slots of the timeline's events, placeholders left out.
std::vector<int> Tasten() {
    std::vector<int> t;
    for (long i = Sequence.LBound(); i <= Sequence.UBound(); ++i) {
        const SequenceEvent& e = Sequence(i);
        if (e.Spur == 0 && e.Art == 0 && e.Taste == 0 && e.Wert == 0) continue;
        t.push_back(e.Taste);
    }
    return t;
}

// X of the point the tests draw on, as a figure file holds it.
int16_t GespeichertesX(const std::string& datei) {
    const std::string bytes = editortest::ReadFile(datei);
    const Figure f = FigurDatei::RecordLesen(bytes, FigurDatei::VersionLesen(bytes));
    return f.Frames(1).Punkte(2).X;
}

const std::vector<int> kAlt{65, 66}, kAltGeaendert{65, kGeaenderteTaste}, kNeu{70}, kNachbar{71};

// Two show folders: "Party" holds the figures A and B and the shows Alt (loaded) and Nachbar;
// "Neu" holds the figure C, the show Neu and a live show. Each show has its events.
class UnsavedWork : public showtest::ShowTest {
protected:
    void SetUp() override {
        ShowTest::SetUp();
        NeuOrdner = Root() + "/shows/Neu/";
        fs::create_directories(NeuOrdner);
        // The silent "No.mp3" as every show's media: no waveform hint comes up at a load.
        NoMp3Bereitstellen();
        editortest::WriteFile(Ordner + "A.qdb", QdbDatei({15, 15, 15}, 15, Muster(2, 3)));
        editortest::WriteFile(Ordner + "B.qdb", QdbDatei({15, 15, 15}, 15, Muster(2, 3)));
        editortest::WriteFile(NeuOrdner + "C.qdb", QdbDatei({15, 15, 15}, 15, Muster(2, 3)));
        ShowAnlegen(Ordner, "Alt", kAlt);
        ShowAnlegen(Ordner, "Nachbar", kNachbar);
        ShowAnlegen(NeuOrdner, "Neu", kNeu);
        LiveShow live;
        live.Slots.ReDim(0, kKeyFigurObergrenze);
        live.Name = "Neu live";
        live.Ordner = NeuOrdner;
        editortest::WriteFile(NeuOrdner + "Neu.live", LiveShowBytes(live));
        ResetSequence();

        // The library of Party, then the show Alt loaded by the command: nothing unsaved.
        frmHaupt.lstDir.SetPath(Ordner);
        ASSERT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "A.qdb", "B.qdb"}));
        LadenDurchBefehl(Ordner + "Alt.shw");
        ASSERT_EQ(ShowDateiName, "Alt");
        ASSERT_EQ(Tasten(), kAlt);
        ASSERT_FALSE(SequenceGeaendert());
        ASSERT_TRUE(FigurStand::GeaenderteFiguren().empty());
        axVorher = GespeichertesX(Ordner + "A.qdb");
        ASSERT_NE(axVorher, kGezeichnetX);
        rt::Dialogs::ResetResponder();
    }
    void TearDown() override {
        UndoSequenzZaehler = 0;
        if (frmLive.IsLoaded()) frmLive.Unload();
        frmLive.LiveShowPfad.clear();
        frmHaupt.DateinameFarbpalette.clear();
        ShowOrdner.clear();
        ShowTest::TearDown();
    }

    void ShowAnlegen(const std::string& ordner, const std::string& name, const std::vector<int>& tasten) {
        std::string text;
        for (const std::string& z : {std::string(ShowDateiKopf), std::string(), name + " Show", std::string(kKeineMedienDatei),
                                     std::string("0,05"), std::string("0.02"), std::string(), std::string("False"),
                                     std::string("PlayIldaWirdNichtMehrBenutzt"), std::string("V7"),
                                     std::string("2026-01-02"), std::string("10:11:12")})
            text += z + "\r\n";
        editortest::WriteFile(ordner + name + ".shw", text);
        Sequence.ReDim(0, static_cast<long>(tasten.size()));
        for (std::size_t i = 0; i < tasten.size(); ++i)
            Sequence(static_cast<long>(i) + 1) =
                SequenceEvent{1000.0 * static_cast<double>(i + 1), 0, 1, 143, static_cast<int16_t>(tasten[i]), 100};
        frmSequenzer.SaveSequenz(ordner + name + ".seq");
    }
    static void LadenDurchBefehl(const std::string& datei) {
        frmSequenzer.Dateiname_oeffnen = datei;
        frmSequenzer.mnuShowLaden_Click();
        frmSequenzer.Dateiname_oeffnen.clear();
    }
    static std::vector<std::string> Liste() {
        std::vector<std::string> l;
        for (int i = 0; i < frmHaupt.lstFiguren.ListCount(); ++i) l.push_back(frmHaupt.lstFiguren.List(i));
        return l;
    }
    // The figure A in memory, where the tests draw.
    static int16_t AImSpeicher() { return Figures(1).Frames(1).Punkte(2).X; }

    static void Arbeiten(unsigned arbeit) {
        if (arbeit & Figur) {
            frmHaupt.lstFiguren.SetListIndex(1);
            ASSERT_EQ(Tracks(EditorSpur).Figur, 1);
            Figures(1).Frames(1).Punkte(2).X = kGezeichnetX;
            ASSERT_EQ(FigurStand::GeaenderteFiguren(), std::vector<int16_t>{1});
        }
        if (arbeit & Events) {
            Sequence(2).Taste = kGeaenderteTaste;
            ASSERT_TRUE(SequenceGeaendert());
        }
    }
    // Queues the answers; the figure question's text names the figures it is about.
    static void Antworten(const std::vector<Frage>& fragen) {
        for (const Frage& f : fragen) rt::Dialogs::respond(f.knopf, Text(f.art));
    }
    // The questions shown under `titel`: their texts, each checked for the shape all of them
    // share (Save / Don't save / Cancel in the program's words, the command's last line).
    static std::vector<std::string> Gefragt(int titel, int frage) {
        std::vector<std::string> texte;
        for (const rt::DialogRecord& d : rt::Dialogs::Shown()) {
            if (d.kind != rt::DialogRecord::Kind::MsgBox || d.title != Text(titel)) continue;
            texte.push_back(d.text);
            EXPECT_EQ(d.buttons & 7, rt::vbYesNoCancel);
            EXPECT_EQ(d.buttonTexts, (std::vector<std::string>{Text(1363), Text(1364), Text(1365)}));
            EXPECT_NE(d.text.find(Text(frage)), std::string::npos) << d.text;
        }
        return texte;
    }
    static void FragenPruefen(int titel, int frage, const std::vector<Frage>& erwartet) {
        EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
        const std::vector<std::string> texte = Gefragt(titel, frage);
        ASSERT_EQ(texte.size(), erwartet.size());
        for (std::size_t i = 0; i < texte.size(); ++i) {
            EXPECT_EQ(texte[i].rfind(Text(erwartet[i].art), 0), 0u) << texte[i];
            if (erwartet[i].art == 1360) {
                EXPECT_NE(texte[i].find("A.qdb"), std::string::npos) << texte[i];
                EXPECT_EQ(texte[i].find("B.qdb"), std::string::npos) << "B was not changed";
            }
        }
    }

    std::string NeuOrdner;
    int16_t axVorher = 0;
};

// ---- loading another show --------------------------------------------------------------------

enum class Ladeweg { Befehl, ZuletztGeoeffnet };
enum class Ziel { AndererOrdner, GleicherOrdner };

struct LadeFall {
    const char* name;
    Ladeweg weg;
    unsigned arbeit;
    Ziel ziel;
    std::vector<Frage> fragen;
    bool geladen;
    unsigned gespeichert;  // the work whose file holds it afterwards
};

class LoadingAnotherShow : public UnsavedWork, public testing::WithParamInterface<LadeFall> {};

TEST_P(LoadingAnotherShow, AsksBeforeItsEventsOrTheFiguresGoAndCancelLoadsNothing) {
    const LadeFall& f = GetParam();
    const std::string ziel = f.ziel == Ziel::AndererOrdner ? NeuOrdner + "Neu.shw" : Ordner + "Nachbar.shw";
    ZuletztGeoeffneteDateien(0) = " ";
    ZuletztGeoeffneteDateien(1) = ziel;
    // A frame on the clipboard: the recent-files command empties it only when it goes on.
    FrameZwischenablage.ReDim(0, 2);
    Arbeiten(f.arbeit);
    Antworten(f.fragen);

    if (f.weg == Ladeweg::Befehl) LadenDurchBefehl(ziel);
    else frmSequenzer.mnuZuletztGeoeffnete_Click(1);

    FragenPruefen(1771, 1770, f.fragen);
    EXPECT_FALSE(ShowLadenMenueAktiv);
    if (f.geladen) {
        EXPECT_EQ(ShowDateiName, f.ziel == Ziel::AndererOrdner ? "Neu" : "Nachbar");
        EXPECT_EQ(Tasten(), f.ziel == Ziel::AndererOrdner ? kNeu : kNachbar);
        EXPECT_FALSE(SequenceGeaendert());
        EXPECT_EQ(FrameZwischenablage.UBound(), 0);
    } else {
        EXPECT_EQ(ShowDateiName, "Alt");
        EXPECT_EQ(ShowOrdner, Ordner);
        EXPECT_EQ(Tasten(), (f.arbeit & Events) ? kAltGeaendert : kAlt);
        EXPECT_EQ(FrameZwischenablage.UBound(), 2);
        EXPECT_EQ(ZuletztGeoeffneteDateien(1), ziel) << "the entry stays where it was";
    }
    // The library: another folder's when the show moved there; else Party's, edits and all.
    const bool anderer = f.geladen && f.ziel == Ziel::AndererOrdner;
    const std::vector<std::string> liste = anderer ? std::vector<std::string>{"***Figur 0***", "C.qdb"}
                                                   : std::vector<std::string>{"***Figur 0***", "A.qdb", "B.qdb"};
    EXPECT_EQ(Liste(), liste);
    if (!anderer && (f.arbeit & Figur)) {
        EXPECT_EQ(AImSpeicher(), kGezeichnetX);
    }
    EXPECT_EQ(TastenInDatei(Ordner + "Alt.seq"), (f.gespeichert & Events) ? kAltGeaendert : kAlt);
    EXPECT_EQ(GespeichertesX(Ordner + "A.qdb"), (f.gespeichert & Figur) ? kGezeichnetX : axVorher);
}

const LadeFall kLadeFaelle[] = {
    {"NothingChangedAsksNothing", Ladeweg::Befehl, Nichts, Ziel::AndererOrdner, {}, true, Nichts},
    {"EventsCancelKeepsTheShow", Ladeweg::Befehl, Events, Ziel::AndererOrdner, {{1361, rt::vbCancel}}, false, Nichts},
    {"EventsDontSaveLoads", Ladeweg::Befehl, Events, Ziel::AndererOrdner, {{1361, rt::vbNo}}, true, Nichts},
    {"EventsSaveWritesThemThenLoads", Ladeweg::Befehl, Events, Ziel::AndererOrdner, {{1361, rt::vbYes}}, true, Events},
    {"RecentEntryCancelKeepsShowClipboardAndEntry", Ladeweg::ZuletztGeoeffnet, Events, Ziel::AndererOrdner,
     {{1361, rt::vbCancel}}, false, Nichts},
    {"RecentEntryDontSaveAsksOnce", Ladeweg::ZuletztGeoeffnet, Events, Ziel::AndererOrdner, {{1361, rt::vbNo}}, true,
     Nichts},
    {"RecentEntrySaveWritesThemThenLoads", Ladeweg::ZuletztGeoeffnet, Events, Ziel::AndererOrdner, {{1361, rt::vbYes}},
     true, Events},
    {"AnotherFolderAsksForTheFiguresToo", Ladeweg::Befehl, Figur | Events, Ziel::AndererOrdner,
     {{1360, rt::vbNo}, {1361, rt::vbYes}}, true, Events},
    {"AnotherFolderFigureCancel", Ladeweg::Befehl, Figur, Ziel::AndererOrdner, {{1360, rt::vbCancel}}, false, Nichts},
    {"AnotherFolderFigureSave", Ladeweg::Befehl, Figur, Ziel::AndererOrdner, {{1360, rt::vbYes}}, true, Figur},
    {"SameFolderKeepsTheFiguresAndAsksNothingAboutThem", Ladeweg::Befehl, Figur, Ziel::GleicherOrdner, {}, true, Nichts},
};

INSTANTIATE_TEST_SUITE_P(Cases, LoadingAnotherShow, testing::ValuesIn(kLadeFaelle),
                         [](const testing::TestParamInfo<LadeFall>& i) { return std::string(i.param.name); });

// ---- a new show ------------------------------------------------------------------------------

struct NeuFall {
    const char* name;
    unsigned arbeit;
    std::vector<Frage> fragen;
    bool begonnen;
    unsigned gespeichert;
};

class StartingANewShow : public UnsavedWork, public testing::WithParamInterface<NeuFall> {};

TEST_P(StartingANewShow, AsksBeforeTheEventsAndFiguresGoAndCancelStartsNothing) {
    const NeuFall& f = GetParam();
    Arbeiten(f.arbeit);
    Antworten(f.fragen);
    if (f.begonnen) {
        // The new show's own dialogs: no media file, no name.
        rt::Dialogs::respond(rt::Answer::Cancel(), Text(192));
        rt::Dialogs::respond(rt::vbOK, "Please select a Audio or Videofile");
        rt::Dialogs::respond(rt::Answer::Cancel(), Text(258));
    }

    frmSequenzer.mnuNeueShow_Click();

    FragenPruefen(1773, 1772, f.fragen);
    if (f.begonnen) {
        EXPECT_TRUE(Tasten().empty());
        EXPECT_EQ(ShowDateiName, "");
    } else {
        EXPECT_EQ(Tasten(), (f.arbeit & Events) ? kAltGeaendert : kAlt);
        EXPECT_EQ(ShowDateiName, "Alt");
        EXPECT_EQ(SoundName, kKeineMedienDatei);
        for (const rt::DialogRecord& d : rt::Dialogs::Shown())
            EXPECT_NE(d.kind, rt::DialogRecord::Kind::File) << "no media dialog: " << d.text;
    }
    if (f.arbeit & Figur) {
        EXPECT_EQ(AImSpeicher(), kGezeichnetX) << "no media chosen: the library stays";
    }
    EXPECT_EQ(TastenInDatei(Ordner + "Alt.seq"), (f.gespeichert & Events) ? kAltGeaendert : kAlt);
    EXPECT_EQ(GespeichertesX(Ordner + "A.qdb"), (f.gespeichert & Figur) ? kGezeichnetX : axVorher);
}

const NeuFall kNeuFaelle[] = {
    {"NothingChangedAsksNothing", Nichts, {}, true, Nichts},
    {"EventsCancel", Events, {{1361, rt::vbCancel}}, false, Nichts},
    {"EventsDontSave", Events, {{1361, rt::vbNo}}, true, Nichts},
    {"EventsSave", Events, {{1361, rt::vbYes}}, true, Events},
    {"FigureCancel", Figur, {{1360, rt::vbCancel}}, false, Nichts},
    {"FigureSaveThenEventsDontSave", Figur | Events, {{1360, rt::vbYes}, {1361, rt::vbNo}}, true, Figur},
};

INSTANTIATE_TEST_SUITE_P(Cases, StartingANewShow, testing::ValuesIn(kNeuFaelle),
                         [](const testing::TestParamInfo<NeuFall>& i) { return std::string(i.param.name); });

// A new show part keeps the show's events beside it (they come back when the part is made):
// it asks nothing about them, and the new show it runs does not ask again.
TEST_F(UnsavedWork, ANewShowPartAsksNothingAboutTheEventsItKeeps) {
    Arbeiten(Events);
    rt::Dialogs::respond(rt::Answer::Cancel(), Text(192));
    rt::Dialogs::respond(rt::vbOK, "Please select a Audio or Videofile");
    frmSequenzer.mnuNeuerShowpart_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_TRUE(Gefragt(1773, 1772).empty());
    std::vector<int> gesichert;
    for (long i = SequenzSicherung.LBound(); i <= SequenzSicherung.UBound(); ++i)
        if (SequenzSicherung(i).Spur != 0) gesichert.push_back(SequenzSicherung(i).Taste);
    EXPECT_EQ(gesichert, kAltGeaendert);
    frmSequenzer.mnuShowpartErzeugen.SetEnabled(false);
}

// ---- opening another folder ------------------------------------------------------------------

enum class Ordnerweg { Ordnerliste, LiveShow };

struct OrdnerFall {
    const char* name;
    Ordnerweg weg;
    unsigned arbeit;
    std::vector<Frage> fragen;
    bool gewechselt;
    unsigned gespeichert;
};

class OpeningAnotherFolder : public UnsavedWork, public testing::WithParamInterface<OrdnerFall> {};

TEST_P(OpeningAnotherFolder, AsksBeforeTheFiguresAndTheShowGoAndCancelStaysInTheFolder) {
    const OrdnerFall& f = GetParam();
    LiveKeys.Name = "Alt live";
    frmLive.LiveShowPfad = Ordner;
    Arbeiten(f.arbeit);
    Antworten(f.fragen);

    if (f.weg == Ordnerweg::Ordnerliste) {
        frmHaupt.lstDir.SetPath(NeuOrdner);
    } else {
        // Through the recent-files menu: kept out by the question, the file is no failure and
        // keeps its entry.
        ZuletztGeoeffneteDateien(0) = NeuOrdner + "Neu.live";
        frmHaupt.mnuZuletztGeoeffnete_Click(0);
        EXPECT_EQ(ZuletztGeoeffneteDateien(0), NeuOrdner + "Neu.live");
        EXPECT_EQ(frmLive.LiveShowOrdnerBehalten, !f.gewechselt);
    }

    FragenPruefen(1775, 1774, f.fragen);
    if (f.gewechselt) {
        EXPECT_EQ(fs::path(frmHaupt.lstDir.Path()), fs::path(NeuOrdner).parent_path());
        EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "C.qdb"}));
        EXPECT_TRUE(Tasten().empty()) << "another folder is a new show";
        if (f.weg == Ordnerweg::LiveShow) {
            EXPECT_EQ(LiveKeys.Name, "Neu") << "called after its file, whatever name it carries";
        }
    } else {
        EXPECT_EQ(fs::path(frmHaupt.lstDir.Path()), fs::path(Ordner).parent_path());
        EXPECT_EQ(frmHaupt.AltesVerzeichnis.rfind(fs::path(Ordner).parent_path().string(), 0), 0u);
        EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "A.qdb", "B.qdb"}));
        EXPECT_EQ(Tasten(), (f.arbeit & Events) ? kAltGeaendert : kAlt);
        EXPECT_EQ(ShowDateiName, "Alt");
        if (f.arbeit & Figur) {
            EXPECT_EQ(AImSpeicher(), kGezeichnetX);
        }
        EXPECT_EQ(LiveKeys.Name, "Alt live");
        EXPECT_EQ(frmLive.LiveShowPfad, Ordner);
        // A second try asks again: nothing was forgotten; a live show kept out is not loaded.
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(rt::vbCancel, Text(f.fragen.at(0).art));
        if (f.weg == Ordnerweg::LiveShow)
            EXPECT_FALSE(frmLive.LiveShowladen(NeuOrdner + "Neu.live"));
        else
            frmHaupt.lstDir.SetPath(NeuOrdner);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(Liste(), (std::vector<std::string>{"***Figur 0***", "A.qdb", "B.qdb"}));
    }
    EXPECT_EQ(TastenInDatei(Ordner + "Alt.seq"), (f.gespeichert & Events) ? kAltGeaendert : kAlt);
    EXPECT_EQ(GespeichertesX(Ordner + "A.qdb"), (f.gespeichert & Figur) ? kGezeichnetX : axVorher);
}

const OrdnerFall kOrdnerFaelle[] = {
    {"NothingChangedAsksNothing", Ordnerweg::Ordnerliste, Nichts, {}, true, Nichts},
    {"FigureCancel", Ordnerweg::Ordnerliste, Figur, {{1360, rt::vbCancel}}, false, Nichts},
    {"FigureDontSave", Ordnerweg::Ordnerliste, Figur, {{1360, rt::vbNo}}, true, Nichts},
    {"FigureSave", Ordnerweg::Ordnerliste, Figur, {{1360, rt::vbYes}}, true, Figur},
    {"EventsCancel", Ordnerweg::Ordnerliste, Events, {{1361, rt::vbCancel}}, false, Nichts},
    {"EventsSave", Ordnerweg::Ordnerliste, Events, {{1361, rt::vbYes}}, true, Events},
    {"BothDontSaveThenCancelKeepsBoth", Ordnerweg::Ordnerliste, Figur | Events, {{1360, rt::vbNo}, {1361, rt::vbCancel}},
     false, Nichts},
    {"LiveShowElsewhereCancelLoadsNothing", Ordnerweg::LiveShow, Figur, {{1360, rt::vbCancel}}, false, Nichts},
    {"LiveShowElsewhereDontSaveLoadsIt", Ordnerweg::LiveShow, Figur, {{1360, rt::vbNo}}, true, Nichts},
};

INSTANTIATE_TEST_SUITE_P(Cases, OpeningAnotherFolder, testing::ValuesIn(kOrdnerFaelle),
                         [](const testing::TestParamInfo<OrdnerFall>& i) { return std::string(i.param.name); });

// ---- the library read again ------------------------------------------------------------------

enum class Neulesen { Reload, NeueFigurSpeichern, AndereLoeschen, AndereNichtLoeschen, GeaenderteLoeschen };

struct NeulesenFall {
    const char* name;
    Neulesen befehl;
    unsigned arbeit;
    std::vector<Frage> fragen;
    bool gelesen;          // the library was read again
    unsigned gespeichert;
};

class ReadingTheLibraryAgain : public UnsavedWork, public testing::WithParamInterface<NeulesenFall> {};

TEST_P(ReadingTheLibraryAgain, AsksBeforeChangedFiguresAreReplacedByTheirFiles) {
    const NeulesenFall& f = GetParam();
    Arbeiten(f.arbeit);
    EffektFaktoren(0, 13) = 0.5;
    Antworten(f.fragen);
    switch (f.befehl) {
    case Neulesen::Reload: frmHaupt.cmdReload_Click(); break;
    case Neulesen::NeueFigurSpeichern: {
        // The working figure drawn and saved as a new file: the save reads the library again.
        frmHaupt.lstFiguren.SetListIndex(0);
        Figures(0) = librarytest::FigurAus(Muster(1, 4));
        // The save's file dialog comes first, the question at the rebuild after it.
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(rt::Answer::File(Ordner + "Neu0.qdb"), Text(42));
        Antworten(f.fragen);
        frmHaupt.cmdSave_Click();
        break;
    }
    case Neulesen::AndereLoeschen:
    case Neulesen::AndereNichtLoeschen:
    case Neulesen::GeaenderteLoeschen: {
        const int eintrag = f.befehl == Neulesen::GeaenderteLoeschen ? 1 : 2;
        frmHaupt.lstFiguren.SetListIndex(eintrag);
        // The delete question comes first; the reload follows either answer.
        rt::Dialogs::ResetResponder();
        rt::Dialogs::respond(f.befehl == Neulesen::AndereNichtLoeschen ? rt::vbNo : rt::vbYes, Text(86));
        Antworten(f.fragen);
        frmHaupt.lstFiguren_MouseDown(rt::vbRightButton, 0, 0, 0);
        break;
    }
    }

    FragenPruefen(1777, 1776, f.fragen);
    std::vector<std::string> liste{"***Figur 0***", "A.qdb", "B.qdb"};
    if (f.befehl == Neulesen::NeueFigurSpeichern) {
        EXPECT_TRUE(fs::exists(Ordner + "Neu0.qdb")) << "the save itself happened";
        if (f.gelesen) liste = {"***Figur 0***", "A.qdb", "B.qdb", "Neu0.qdb"};
    }
    const bool geloescht = f.gelesen && (f.befehl == Neulesen::AndereLoeschen || f.befehl == Neulesen::GeaenderteLoeschen);
    if (geloescht) liste.erase(liste.begin() + (f.befehl == Neulesen::GeaenderteLoeschen ? 1 : 2));
    EXPECT_EQ(Liste(), liste);
    EXPECT_EQ(fs::exists(Ordner + "B.qdb"), !(geloescht && f.befehl == Neulesen::AndereLoeschen));
    if (f.befehl == Neulesen::Reload) {
        EXPECT_EQ(EffektFaktoren(0, 13), f.gelesen ? 1.0 : 0.5) << "Cancel leaves the reset undone too";
    }
    if (f.befehl != Neulesen::GeaenderteLoeschen) {
        // A: as drawn when it was kept or saved, else as its file holds it.
        EXPECT_EQ(AImSpeicher(), !f.gelesen || (f.gespeichert & Figur) ? kGezeichnetX : axVorher);
        EXPECT_EQ(GespeichertesX(Ordner + "A.qdb"), (f.gespeichert & Figur) ? kGezeichnetX : axVorher);
        EXPECT_EQ(FigurStand::Geaendert(1), !f.gelesen && (f.arbeit & Figur));
    } else {
        EXPECT_FALSE(fs::exists(Ordner + "A.qdb"));
    }
    EXPECT_EQ(Tasten(), kAlt) << "a rebuild keeps the show";
}

const NeulesenFall kNeulesenFaelle[] = {
    {"ReloadNothingChangedAsksNothing", Neulesen::Reload, Nichts, {}, true, Nichts},
    {"ReloadCancel", Neulesen::Reload, Figur, {{1360, rt::vbCancel}}, false, Nichts},
    {"ReloadDontSave", Neulesen::Reload, Figur, {{1360, rt::vbNo}}, true, Nichts},
    {"ReloadSave", Neulesen::Reload, Figur, {{1360, rt::vbYes}}, true, Figur},
    {"NewFigureSavedNothingElseChangedAsksNothing", Neulesen::NeueFigurSpeichern, Nichts, {}, true, Nichts},
    {"NewFigureSavedOtherFigureCancelListsItLater", Neulesen::NeueFigurSpeichern, Figur, {{1360, rt::vbCancel}}, false,
     Nichts},
    {"NewFigureSavedOtherFigureDontSave", Neulesen::NeueFigurSpeichern, Figur, {{1360, rt::vbNo}}, true, Nichts},
    {"NewFigureSavedOtherFigureSave", Neulesen::NeueFigurSpeichern, Figur, {{1360, rt::vbYes}}, true, Figur},
    {"DeleteOtherEntryCancelDeletesNothing", Neulesen::AndereLoeschen, Figur, {{1360, rt::vbCancel}}, false, Nichts},
    {"DeleteOtherEntryDontSave", Neulesen::AndereLoeschen, Figur, {{1360, rt::vbNo}}, true, Nichts},
    {"DeleteOtherEntrySave", Neulesen::AndereLoeschen, Figur, {{1360, rt::vbYes}}, true, Figur},
    {"KeepOtherEntryStillReadsAgainAfterAsking", Neulesen::AndereNichtLoeschen, Figur, {{1360, rt::vbNo}}, true, Nichts},
    {"DeletingTheChangedEntryAsksNothing", Neulesen::GeaenderteLoeschen, Figur, {}, true, Nichts},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadingTheLibraryAgain, testing::ValuesIn(kNeulesenFaelle),
                         [](const testing::TestParamInfo<NeulesenFall>& i) { return std::string(i.param.name); });

// ---- undo and redo on the timeline -------------------------------------------------------------

struct UndoFall {
    const char* name;
    std::function<void()> schritte;
    bool geaendert;
};

class TimelineUndoIsNoSave : public UnsavedWork, public testing::WithParamInterface<UndoFall> {};

// The undo history writes and reads event files; none of them is the show's file, so what
// counts as saved stays the loaded show's.
TEST_P(TimelineUndoIsNoSave, OnlyTheShowsOwnFileCountsAsSaved) {
    const UndoFall& f = GetParam();
    f.schritte();
    EXPECT_EQ(SequenceGeaendert(), f.geaendert) << "events now: " << testing::PrintToString(Tasten());
    if (f.geaendert) {
        // Then another show's load asks about them.
        rt::Dialogs::respond(rt::vbCancel, Text(1361));
        LadenDurchBefehl(NeuOrdner + "Neu.shw");
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        EXPECT_EQ(ShowDateiName, "Alt");
    }
}

const UndoFall kUndoFaelle[] = {
    {"ClearThenUndo", [] {
         frmSequenzer.mnuLoescheSequenz_Click();
         frmSequenzer.Undo();
     },
     false},
    {"ClearUndoRedo", [] {
         frmSequenzer.mnuLoescheSequenz_Click();
         frmSequenzer.Undo();
         frmSequenzer.Redo();
     },
     true},
    {"ClearAlone", [] { frmSequenzer.mnuLoescheSequenz_Click(); }, true},
    {"EditThenUndoBackToTheFile", [] {
         frmSequenzer.WriteUndo();
         Sequence(2).Taste = kGeaenderteTaste;
         frmSequenzer.Undo();
     },
     false},
    {"EditUndoRedo", [] {
         frmSequenzer.WriteUndo();
         Sequence(2).Taste = kGeaenderteTaste;
         frmSequenzer.Undo();
         frmSequenzer.Redo();
     },
     true},
    {"UnsnapshottedEditThenAnotherEditUndone", [] {
         Sequence(2).Taste = kGeaenderteTaste;  // a paste or a drop writes no snapshot
         frmSequenzer.WriteUndo();
         Sequence(1).Taste = 68;
         frmSequenzer.Undo();
     },
     true},
};

INSTANTIATE_TEST_SUITE_P(Cases, TimelineUndoIsNoSave, testing::ValuesIn(kUndoFaelle),
                         [](const testing::TestParamInfo<UndoFall>& i) { return std::string(i.param.name); });

} // namespace
