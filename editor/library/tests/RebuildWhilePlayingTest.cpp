// A live set plays key S on a simulated DAC while the user runs a command that reads the
// library anew (or would change its folder): the device goes on receiving the same figure, the
// key keeps its figure, and the captions say what the device gets. A command that must end the
// set asks first.
#include "editor/library/tests/LibraryTestSupport.h"
#include "editor/playback/tests/PlayLoopTestSupport.h"

#include "editor/dmx/frmDMX.h"
#include "editor/library/FigureSavedState.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveShowFile.h"
#include "editor/live/frmLive.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <ostream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using dac::Family;
using playbacktest::kAn;
using playbacktest::kAus;

constexpr int16_t kTasteA = 65, kTasteS = 83;

// A figure file of one frame of `punkte` white points that renders on side A as it is.
std::string Figurdatei(int punkte) {
    librarytest::TestFigur f;
    f.frames.emplace_back();
    for (int p = 0; p < punkte; ++p)
        f.frames.back().push_back(
            LaserPoint{static_cast<int16_t>(1000 * (p + 1)), static_cast<int16_t>(-700 * (p + 1)), 0xFFFFFF, 0});
    f.params = {{0, 127}, {2, 127}, {3, 127}, {4, 127}, {5, 127}, {6, 127}, {164, 1}, {180, 1},
                {181, 1}, {182, 100}, {190, 654000}, {398, 1}};
    return librarytest::QdbDatei({15, 15, 15}, 15, f);
}

// What the device had received at one moment.
struct Stand {
    int64_t bilder = 0;
    int stopps = 0;
    std::vector<uint8_t> letztes;  // the last frame's points
};

Stand Jetzt() {
    const auto st = dac::sim::State(Family::Tivra, 0);
    return {st.framesWritten, st.stopCount, st.frames.empty() ? std::vector<uint8_t>{} : st.frames.back().bytes};
}

class RebuildWhilePlaying : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        GelieferteTexteMitTestCaptions();
        frmHaupt.AlterLstDirPfad.clear();
        frmHaupt.AltesVerzeichnis.clear();
        frmHaupt.Saven = frmHaupt.Optimierung = frmHaupt.Init = false;
        EditorSpur = 0;
        ordner = Root() + "/show";
        anderer = Root() + "/other";
        for (const std::string& o : {ordner, anderer}) fs::create_directories(o);
        editortest::WriteFile(ordner + "/Kreis.qdb", Figurdatei(3));
        editortest::WriteFile(ordner + "/Quadrat.qdb", Figurdatei(5));
        editortest::WriteFile(ordner + "/Stern.qdb", Figurdatei(4));
        editortest::WriteFile(anderer + "/Quadrat.qdb", Figurdatei(7));
        std::vector<std::string> zeilen(3251, "####");
        zeilen[kTasteA] = "Kreis.qdb";
        zeilen[kTasteS] = "Quadrat.qdb";
        std::string keyOrd;
        for (const std::string& z : zeilen) keyOrd += z + "\r\n";
        editortest::WriteFile(ordner + "/Key.ord", keyOrd);

        Geraet(Family::Tivra, DeviceKind::Tivra, {0});
        PPS(0) = 1000;
        dac::sim::SetKeepFrames(1000);
        frmHaupt.lstDir.SetPath(ordner);
        ASSERT_EQ(frmHaupt.lstFiguren.ListCount(), 4);
        ASSERT_EQ(KeyFigur(kTasteS), 2);
        LiveKeys.Name = "Set";
        editortest::WriteFile(ordner + "/Set.live", LiveShowBytes(LiveKeys));
        frmLive.Show();
    }
    void TearDown() override {
        ListenKlickSperre = false;
        PlayLoopTest::TearDown();
    }

    // Start laser, key S, and 400 ms later `befehl`; output is stopped 400 ms after it.
    void Spielen(const std::function<void()>& befehl) {
        harness.At(100, [] {
            frmLive.KeyDown(kTasteS);
            frmLive.KeyUp(kTasteS);
        });
        harness.At(500, [this, befehl] {
            vorher = Jetzt();
            befehl();
            befehlEndeNs = Uhr().NowNs();
            laeuftDanach = Laeuft();
            harness.At(400, [this] {
                nachher = Jetzt();
                Stoppen();
            });
        });
        rt::input::Click(frmLive.cmdPlay);
    }
    // The frames written after the command, and the longest time between two frames from the
    // last one before it on.
    std::vector<dac::sim::Frame> Danach() const {
        std::vector<dac::sim::Frame> f;
        for (const auto& b : dac::sim::State(Family::Tivra, 0).frames)
            if (b.timeNs > befehlEndeNs) f.push_back(b);
        return f;
    }
    double LaengstePauseMs() const {
        const auto& alle = dac::sim::State(Family::Tivra, 0).frames;
        int64_t zuletzt = -1, pause = 0;
        for (const auto& b : alle) {
            if (b.timeNs > befehlEndeNs && zuletzt >= 0) pause = std::max(pause, b.timeNs - zuletzt);
            if (b.timeNs > befehlEndeNs) break;
            zuletzt = b.timeNs;
        }
        return static_cast<double>(pause) / 1e6;
    }

public:
    // The show folder and another one, as the commands need them.
    std::string ordner, anderer;
    // Queues the answer to the question about unsaved figures after a command's own answers:
    // none while nothing is unsaved.
    virtual void Beantworten() {}

protected:
    Stand vorher, nachher;
    int64_t befehlEndeNs = 0;
    bool laeuftDanach = false;
};

// One command of the user's, run while the set plays.
struct Befehl {
    const char* name;
    // Queues the command's own answers, then the fixture's answer to the question about
    // unsaved figures (always its last box), and runs the command.
    std::function<void(RebuildWhilePlaying&)> ausfuehren;
    bool fragt = false;               // reads the library anew: unsaved figures are asked about
    const char* spielt = "Quadrat.qdb";  // the entry key S's track names once the command went on
};
void PrintTo(const Befehl& b, std::ostream* os) { *os << b.name; }

// What is unsaved when the command runs, and the answer to the question about it.
enum class Antwort {
    NichtsUngesichert,               // no question
    Speichern,                       // the star changed: Save (over its own file)
    NichtSpeichern,                  // the star changed: Don't save
    Abbrechen,                       // the star changed: Cancel
    ArbeitsfigurAlsNeueDatei,        // the working figure drawn on: Save, as a new file
    ArbeitsfigurDialogAbgebrochen,   // the working figure drawn on: Save, its file dialog cancelled
};
const char* AntwortName(Antwort a) {
    switch (a) {
    case Antwort::NichtsUngesichert: return "NothingUnsaved";
    case Antwort::Speichern: return "Save";
    case Antwort::NichtSpeichern: return "DontSave";
    case Antwort::Abbrechen: return "Cancel";
    case Antwort::ArbeitsfigurAlsNeueDatei: return "SaveTheWorkingFigureAsANewFile";
    case Antwort::ArbeitsfigurDialogAbgebrochen: return "SaveTheWorkingFigureButCancelItsDialog";
    }
    return "";
}
// Whether the command goes on after the answer (Cancel, or a save that did not happen, keeps
// the library as it is).
bool GehtWeiter(Antwort a) { return a != Antwort::Abbrechen && a != Antwort::ArbeitsfigurDialogAbgebrochen; }
bool Stern(Antwort a) { return a == Antwort::Speichern || a == Antwort::NichtSpeichern || a == Antwort::Abbrechen; }

struct Fall {
    Befehl befehl;
    Antwort antwort;
};
void PrintTo(const Fall& f, std::ostream* os) { *os << f.befehl.name << ", " << AntwortName(f.antwort); }

std::string FallName(const ::testing::TestParamInfo<Fall>& info) {
    std::string n;
    for (const char* c = info.param.befehl.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
    return n + "_" + AntwortName(info.param.antwort);
}
std::string BefehlName(const ::testing::TestParamInfo<Befehl>& info) {
    std::string n;
    for (const char* c = info.param.name; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) n += *c;
    return n;
}

constexpr int16_t kGezeichnetX = 777;

// Every command that reads the library anew, and those that save without it, while the set
// plays, with nothing unsaved and with each answer to the question about unsaved figures: the
// same square goes on to the device without a dark frame, key S still holds it, and the
// captions say output runs.
class SetPlaysOn : public RebuildWhilePlaying, public ::testing::WithParamInterface<Fall> {
public:
    void Beantworten() override {
        const Antwort a = GetParam().antwort;
        if (a == Antwort::NichtsUngesichert) return;
        const int knopf = a == Antwort::NichtSpeichern ? rt::vbNo : a == Antwort::Abbrechen ? rt::vbCancel : rt::vbYes;
        rt::Dialogs::respond(knopf, MessageTable(Sprache, 1360));
        if (a == Antwort::ArbeitsfigurAlsNeueDatei) rt::Dialogs::respond(rt::Answer::File(ordner + "/Neu.qdb"));
        if (a == Antwort::ArbeitsfigurDialogAbgebrochen) rt::Dialogs::respond(rt::Answer::Cancel());
    }

protected:
    // The star (not played by any key) or the working figure gets a change of the user's.
    void Aendern() {
        const Antwort a = GetParam().antwort;
        if (Stern(a)) {
            ASSERT_EQ(frmHaupt.lstFiguren.List(3), "Stern.qdb");
            Figures(3).Frames(0).Punkte(1).X = kGezeichnetX;
        } else if (a != Antwort::NichtsUngesichert) {
            auto& p = Figures(0).Frames(0).Punkte;
            p.ReDimPreserve(0, 2);
            p(1) = LaserPoint{kGezeichnetX, 10, 0xFFFFFF, 0};
            p(2) = LaserPoint{-100, 10, 0xFFFFFF, 0};
        }
    }
    static std::string Eintragsname(int n) {
        return n >= 0 && n < frmHaupt.lstFiguren.ListCount() ? frmHaupt.lstFiguren.List(n) : std::string();
    }
    int Eintrag(const std::string& name) const {
        for (int i = 0; i < frmHaupt.lstFiguren.ListCount(); ++i)
            if (frmHaupt.lstFiguren.List(i) == name) return i;
        return -1;
    }
};

TEST_P(SetPlaysOn, WithTheSameFigureOnTheSameKey) {
    const Fall& fall = GetParam();
    const std::string sternVorher = editortest::ReadFile(ordner + "/Stern.qdb");
    Spielen([this] {
        Aendern();
        GetParam().befehl.ausfuehren(*this);
    });
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    ASSERT_GT(vorher.bilder, 2) << "the square played before the command";
    const std::vector<dac::sim::Frame> danach = Danach();
    EXPECT_GE(danach.size(), 3u) << "frames go on after the command";
    for (const auto& b : danach) EXPECT_EQ(b.bytes, vorher.letztes) << "the same square";
    EXPECT_EQ(nachher.stopps, vorher.stopps) << "no dark frame";
    EXPECT_LE(LaengstePauseMs(), 50) << "no pause of more than a few frames";
    EXPECT_TRUE(laeuftDanach) << "the captions say output runs, and it does";
    EXPECT_EQ(frmHaupt.lstDir.Path(), ordner);
    ASSERT_TRUE(LiveFeldIndex(KeyFigur, kTasteS));
    EXPECT_EQ(frmHaupt.lstFiguren.List(KeyFigur(kTasteS)), "Quadrat.qdb") << "key S keeps its figure";
    EXPECT_EQ(Eintragsname(Tracks(0).Figur), GehtWeiter(fall.antwort) ? fall.befehl.spielt : "Quadrat.qdb")
        << "key S's track plays its figure on";
    EXPECT_NE(frmHaupt.frmHauptInfo.Caption().find(": " + std::to_string(Tracks(EditorSpur).Figur) + "\n"),
              std::string::npos)
        << "the canvas information names the edited track's figure: " << frmHaupt.frmHauptInfo.Caption();
    // A right click selected the entry it deletes; kept, the selection stays there.
    if (GehtWeiter(fall.antwort)) {
        EXPECT_EQ(frmHaupt.lstFiguren.ListIndex(), Tracks(EditorSpur).Figur) << "the list shows it too";
    }

    // What the answer did to the unsaved figure.
    const int stern = Eintrag("Stern.qdb");
    ASSERT_GE(stern, 1);
    switch (fall.antwort) {
    case Antwort::NichtsUngesichert: EXPECT_TRUE(FigurStand::GeaenderteFiguren().empty()); break;
    case Antwort::Speichern:
        EXPECT_NE(editortest::ReadFile(ordner + "/Stern.qdb"), sternVorher) << "the star's file holds the change";
        EXPECT_TRUE(FigurStand::GeaenderteFiguren().empty());
        break;
    case Antwort::NichtSpeichern:
        EXPECT_EQ(editortest::ReadFile(ordner + "/Stern.qdb"), sternVorher);
        EXPECT_TRUE(FigurStand::GeaenderteFiguren().empty()) << "the star as its file holds it";
        break;
    case Antwort::Abbrechen:
        EXPECT_EQ(editortest::ReadFile(ordner + "/Stern.qdb"), sternVorher);
        EXPECT_EQ(FigurStand::GeaenderteFiguren(), std::vector<int16_t>{static_cast<int16_t>(stern)})
            << "the star keeps its change";
        break;
    case Antwort::ArbeitsfigurAlsNeueDatei:
        EXPECT_GE(Eintrag("Neu.qdb"), 1) << "the drawing is listed as its new file";
        EXPECT_TRUE(FigurStand::GeaenderteFiguren().empty());
        break;
    case Antwort::ArbeitsfigurDialogAbgebrochen:
        EXPECT_FALSE(fs::exists(ordner + "/Neu.qdb"));
        EXPECT_EQ(FigurStand::GeaenderteFiguren(), std::vector<int16_t>{0}) << "the drawing stays unsaved";
        break;
    }
}

std::vector<Befehl> Befehle() {
    return {
        Befehl{"DMX Save as",
               [](RebuildWhilePlaying& t) {
                   frmDMX.lstDMXMakro.SetListIndex(1);
                   rt::Dialogs::respond(rt::Answer::File(t.ordner + "/Macro2.dmx"));
                   t.Beantworten();
                   frmDMX.cmdSaveAs_Click();
               },
               true},
        Befehl{"DMX Save of macro 0",
               [](RebuildWhilePlaying& t) {
                   frmDMX.lstDMXMakro.SetListIndex(0);
                   rt::Dialogs::respond(rt::Answer::File(t.ordner + "/Macro0.dmx"));
                   t.Beantworten();
                   frmDMX.cmdSave_Click();
               },
               true},
        Befehl{"DMX Save all",
               [](RebuildWhilePlaying&) {
                   rt::Dialogs::respond(rt::Answer::Cancel());
                   frmDMX.AlleSpeichern();
               }},
        Befehl{"DMX Reload reset",
               [](RebuildWhilePlaying& t) {
                   t.Beantworten();
                   frmDMX.cmdReload_Click();
               },
               true},
        Befehl{"main window Reload",
               [](RebuildWhilePlaying& t) {
                   t.Beantworten();
                   frmHaupt.cmdReload_Click();
               },
               true},
        Befehl{"figure Save over its own file", [](RebuildWhilePlaying&) { frmHaupt.cmdSave_Click(); }},
        Befehl{"figure Save as a new file",
               [](RebuildWhilePlaying& t) {
                   rt::Dialogs::respond(rt::Answer::File(t.ordner + "/Quadrat2.qdb"));
                   t.Beantworten();
                   frmHaupt.cmdSaveAs_Click();
               },
               true, "Quadrat2.qdb"},
        Befehl{"right click delete of the entry before it",
               [](RebuildWhilePlaying& t) {
                   ListenKlickSperre = true;
                   frmHaupt.lstFiguren.SetListIndex(1);
                   ListenKlickSperre = false;
                   rt::Dialogs::respond(rt::vbYes, "Kreis.qdb");
                   t.Beantworten();
                   frmHaupt.lstFiguren_MouseDown(rt::vbRightButton, 0, 0, 0);
               },
               true},
        Befehl{"folder change cancelled",
               [](RebuildWhilePlaying& t) {
                   rt::Dialogs::respond(rt::vbCancel, MessageTable(Sprache, 1320));
                   frmHaupt.lstDir.SetPath(t.anderer);
               }},
        Befehl{"live save",
               [](RebuildWhilePlaying& t) {
                   rt::Dialogs::respond(rt::Answer::File(t.ordner + "/Set.live"));
                   rt::Dialogs::respond(rt::vbYes, "Set.live");
                   frmLive.cmdLiveShowSpeichern_Click();
               }},
        Befehl{"live load from the same folder",
               [](RebuildWhilePlaying& t) {
                   rt::Dialogs::respond(rt::Answer::File(t.ordner + "/Set.live"));
                   frmLive.cmdLiveShowOeffnen_Click();
               }},
        Befehl{"live load from another folder cancelled",
               [](RebuildWhilePlaying& t) {
                   editortest::WriteFile(t.anderer + "/Set.live", LiveShowBytes(LiveKeys));
                   rt::Dialogs::respond(rt::Answer::File(t.anderer + "/Set.live"));
                   rt::Dialogs::respond(rt::vbCancel, MessageTable(Sprache, 1320));
                   frmLive.cmdLiveShowOeffnen_Click();
               }},
    };
}

// Each command with nothing unsaved; those that read the library anew with each answer too.
std::vector<Fall> Faelle() {
    std::vector<Fall> f;
    for (const Befehl& b : Befehle()) {
        f.push_back({b, Antwort::NichtsUngesichert});
        if (!b.fragt) continue;
        for (Antwort a : {Antwort::Speichern, Antwort::NichtSpeichern, Antwort::Abbrechen,
                          Antwort::ArbeitsfigurAlsNeueDatei, Antwort::ArbeitsfigurDialogAbgebrochen})
            f.push_back({b, a});
    }
    return f;
}

INSTANTIATE_TEST_SUITE_P(Commands, SetPlaysOn, ::testing::ValuesIn(Faelle()), FallName);

// A figure drawn in the working figure plays on the edited track beside the set; saved as a
// new file it goes on playing as that file, not as the emptied working figure.
TEST_F(RebuildWhilePlaying, TheWorkingFigureSavedAsANewFilePlaysOnAsThatFile) {
    EditorSpur = 1;
    Figures(0) = Figures(3);
    // After key S (which switches the other tracks off) the user picks the working figure.
    harness.At(200, [] { frmHaupt.lstFiguren.SetListIndex(0); });
    Spielen([this] {
        rt::Dialogs::respond(rt::Answer::File(ordner + "/Neu.qdb"));
        frmHaupt.cmdSaveAs_Click();
    });
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    ASSERT_EQ(frmHaupt.lstFiguren.ListCount(), 5);
    ASSERT_EQ(frmHaupt.lstFiguren.List(2), "Neu.qdb");
    EXPECT_EQ(Tracks(1).Figur, 2);
    EXPECT_EQ(frmHaupt.lstFiguren.List(Tracks(0).Figur), "Quadrat.qdb");
    const std::vector<dac::sim::Frame> danach = Danach();
    EXPECT_GE(danach.size(), 3u);
    for (const auto& b : danach) EXPECT_EQ(b.bytes, vorher.letztes) << "the square and the drawn figure";
    EXPECT_LE(LaengstePauseMs(), 50) << "no pause of more than a few frames";
    EXPECT_TRUE(laeuftDanach);
}

// Deleting the figure that plays says so in its question; Yes stops it with its file, and
// entries that do not play are asked about as before.
TEST_F(RebuildWhilePlaying, DeletingThePlayingFigureSaysItStopsThere) {
    const std::string spielt = MessageTable(Sprache, 1321);
    ASSERT_FALSE(spielt.empty());
    std::vector<std::string> fragen;
    int16_t figurDanach = 0;
    Spielen([&] {
        for (int eintrag : {1, 2}) {
            ListenKlickSperre = true;
            frmHaupt.lstFiguren.SetListIndex(eintrag);
            ListenKlickSperre = false;
            rt::Dialogs::respond(eintrag == 1 ? rt::vbNo : rt::vbYes);
            frmHaupt.lstFiguren_MouseDown(rt::vbRightButton, 0, 0, 0);
            fragen.push_back(rt::Dialogs::Shown().back().text);
        }
        figurDanach = Tracks(0).Figur;
    });
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0].find(spielt), std::string::npos) << "Kreis does not play";
    EXPECT_NE(fragen[1].find("Quadrat.qdb"), std::string::npos);
    EXPECT_NE(fragen[1].find(spielt), std::string::npos) << "Quadrat plays on key S";
    EXPECT_FALSE(fs::exists(ordner + "/Quadrat.qdb"));
    EXPECT_EQ(figurDanach, -1) << "track 0 plays nothing";
    for (const auto& b : Danach()) EXPECT_NE(b.bytes, vorher.letztes) << "the square is gone";
}

// Another folder has its own figures and keys: opening it (from the folder list or by loading
// a live show kept there) asks first, and "Switch output off" ends the set before the folder
// is read: the captions and the device go off together.
class SetEndsAfterTheQuestion : public RebuildWhilePlaying, public ::testing::WithParamInterface<Befehl> {};

TEST_P(SetEndsAfterTheQuestion, WhenAnotherFolderIsOpened) {
    ASSERT_FALSE(MessageTable(Sprache, 1320).empty());
    Spielen([this] { GetParam().ausfuehren(*this); });
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_FALSE(laeuftDanach);
    EXPECT_TRUE(Beschriftet(kAus));
    EXPECT_GT(Jetzt().stopps, vorher.stopps) << "the device was stopped";
    EXPECT_TRUE(Danach().empty()) << "nothing is sent once the captions say output is off";
    EXPECT_EQ(frmHaupt.lstDir.Path(), anderer);
    EXPECT_EQ(frmHaupt.lstFiguren.ListCount(), 2) << "the other folder's library";
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SetEndsAfterTheQuestion,
    ::testing::Values(Befehl{"folder list",
                             [](RebuildWhilePlaying& t) {
                                 rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1320));
                                 frmHaupt.lstDir.SetPath(t.anderer);
                             }},
                      Befehl{"live load",
                             [](RebuildWhilePlaying& t) {
                                 editortest::WriteFile(t.anderer + "/Set.live", LiveShowBytes(LiveKeys));
                                 rt::Dialogs::respond(rt::Answer::File(t.anderer + "/Set.live"));
                                 rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1320));
                                 frmLive.cmdLiveShowOeffnen_Click();
                             }}),
    BefehlName);

} // namespace
