// Quitting with unsaved work: figures changed since they were read or saved and show events
// changed since the show was loaded or saved ask Save / Don't save / Cancel, once per kind, on
// the user's own ways out (close box, the menu's "Beenden"); the program's own ends (the
// automatic switch-off, the end of the desktop session) ask nothing and save nothing.
#include "editor/library/tests/LibraryTestSupport.h"

#include "editor/editing/Undo.h"
#include "editor/library/FigureFile.h"
#include "editor/library/FigureSavedState.h"
#include "editor/options/formOptionen.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Input.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace librarytest;

enum class Weg { Schliessfeld, Menue, Abschaltautomatik, Sitzungsende };
// What is unsaved when the user quits.
enum Arbeit : unsigned { Nichts = 0, Bibliotheksfigur = 1, Arbeitsfigur = 2, ShowEvents = 4 };

struct Antwort {
    int knopf;                // the question's answer (vbYes Save, vbNo Don't save, vbCancel)
    std::string datei = {};   // the working figure's save dialog: this name, "" Cancel
};

struct Fall {
    const char* name;
    unsigned arbeit;
    Weg weg;
    std::vector<int> fragen;          // texts of the questions expected, in order (1360, 1361)
    std::vector<Antwort> antworten;   // one per question
    bool endet;
    unsigned gespeichert;             // the work whose file holds it afterwards
};

std::ostream& operator<<(std::ostream& os, const Fall& f) { return os << f.name; }

constexpr int16_t kGezeichnetX = 777;

class QuitQuestions : public LibraryTest, public testing::WithParamInterface<Fall> {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        // The shutdown then writes no settings: these tests are about the work.
        frmHaupt.IniFileReset = true;
        ProgrammWirdBeendet = false;
        editortest::WriteFile(Path("A.qdb"), QdbDatei({15, 15, 15}, 15, Muster(2, 3)));
        editortest::WriteFile(Path("B.qdb"), QdbDatei({15, 15, 15}, 15, Muster(1, 2)));
        frmHaupt.AlterLstDirPfad.clear();
        frmHaupt.lstDir.SetPath(ShowFolder);
        ASSERT_EQ(frmHaupt.lstFiguren.ListCount(), 3);
        // A show loaded from its folder.
        ShowOrdner = ShowFolder + "/";
        ShowDateiName = "Show";
        Sequence.ReDim(0, 2);
        Sequence(1) = SequenceEvent{1000, 2000, 1, 1, 65, 0};
        Sequence(2) = SequenceEvent{2000, 3000, 1, 1, 66, 0};
        frmSequenzer.SaveSequenz(ShowOrdner + "Show.seq");
        frmSequenzer.LoadSequenz(ShowOrdner + "Show.seq");
        seqVorher = editortest::ReadFile(ShowOrdner + "Show.seq");
        axVorher = GespeichertesX(Path("A.qdb"));
        ASSERT_NE(axVorher, kGezeichnetX);
        frmHaupt.Show();
        rt::Dialogs::ResetResponder();
    }
    void TearDown() override {
        vb::ResetNow();
        ProgrammWirdBeendet = false;
        // What the show's save left behind names files of this test's folder.
        ShowOrdner.clear();
        ShowDateiName.clear();
        frmHaupt.DateinameFarbpalette.clear();
        frmSequenzer.SequenzName.clear();
        if (formOptionen.IsLoaded()) formOptionen.tmrAbschaltAutomatik.SetEnabled(false);
        LibraryTest::TearDown();
    }
    static std::string T(int n) { return MessageTable(Sprache, n); }

    static void Arbeiten(unsigned arbeit) {
        if (arbeit & Bibliotheksfigur) {
            frmHaupt.lstFiguren.SetListIndex(1);
            ASSERT_EQ(Tracks(EditorSpur).Figur, 1);
            Figures(1).Frames(1).Punkte(2).X = kGezeichnetX;
        }
        if (arbeit & Arbeitsfigur) {
            frmHaupt.lstFiguren.SetListIndex(0);
            ASSERT_EQ(Tracks(EditorSpur).Figur, 0);
            auto& p = Figures(0).Frames(0).Punkte;
            p.ReDimPreserve(0, 2);
            p(1) = LaserPoint{kGezeichnetX, 10, 9, 0};
            p(2) = LaserPoint{-100, 10, 9, 0};
        }
        if (arbeit & ShowEvents) Sequence(2).Taste = 67;
    }
    // Quits by `weg`: true when the program ended.
    bool Beenden(Weg weg) {
        try {
            switch (weg) {
            case Weg::Schliessfeld: rt::input::CloseForm(frmHaupt); break;
            case Weg::Menue: frmHaupt.mnuEnd.Click(); break;
            case Weg::Abschaltautomatik:
                formOptionen.Show();
                formOptionen.cmdOptionen_Click(9);
                vb::SetNow(46000 + vb::TimeSerial(23, 59, 0));
                EXPECT_TRUE(rt::input::ClickItem(formOptionen.LstZeit, 24));
                EXPECT_TRUE(rt::input::ClickItem(formOptionen.lstMin, 59));
                harness.RunFor(3000);
                break;
            case Weg::Sitzungsende: frmHaupt.UnloadForSessionEnd(); break;
            }
        } catch (const rt::ProgramEnded&) {
            return true;
        }
        return false;
    }
    static int16_t GespeichertesX(const std::string& datei) {
        const std::string bytes = editortest::ReadFile(datei);
        const Figure f = FigurDatei::RecordLesen(bytes, FigurDatei::VersionLesen(bytes));
        return f.Frames.UBound() >= 1 ? f.Frames(1).Punkte(2).X : f.Frames(0).Punkte.UBound() >= 1 ? f.Frames(0).Punkte(1).X : 0;
    }

    std::string seqVorher;
    int16_t axVorher = 0;
};

TEST_P(QuitQuestions, UnsavedWorkAsksOncePerKindAndCancelOrAFailedSaveKeepsTheProgram) {
    const Fall& f = GetParam();
    Arbeiten(f.arbeit);
    ASSERT_EQ(f.fragen.size(), f.antworten.size());
    for (std::size_t i = 0; i < f.fragen.size(); ++i) {
        rt::Dialogs::respond(f.antworten[i].knopf, T(f.fragen[i]));
        // Saving the working figure opens its own save dialog.
        if (f.fragen[i] == 1360 && f.antworten[i].knopf == rt::vbYes && (f.arbeit & Arbeitsfigur))
            rt::Dialogs::respond(f.antworten[i].datei.empty() ? rt::Answer::Cancel() : rt::Answer::File(Path(f.antworten[i].datei)),
                                 T(42));
    }

    EXPECT_EQ(Beenden(f.weg), f.endet);

    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    std::vector<std::string> gefragt;
    for (const rt::DialogRecord& d : rt::Dialogs::Shown()) {
        if (d.kind != rt::DialogRecord::Kind::MsgBox || d.title != T(1366)) continue;
        gefragt.push_back(d.text);
        EXPECT_EQ(d.buttons & 7, rt::vbYesNoCancel);
        EXPECT_EQ(d.buttonTexts, (std::vector<std::string>{T(1363), T(1364), T(1365)}));
        EXPECT_NE(d.text.find(T(1362)), std::string::npos);
    }
    ASSERT_EQ(gefragt.size(), f.fragen.size());
    for (std::size_t i = 0; i < f.fragen.size(); ++i) {
        EXPECT_EQ(gefragt[i].rfind(T(f.fragen[i]), 0), 0u) << gefragt[i];
        // The figure question names the figures, the show question the show.
        if (f.fragen[i] == 1360 && (f.arbeit & Bibliotheksfigur)) {
            EXPECT_NE(gefragt[i].find("A.qdb"), std::string::npos);
        }
        if (f.fragen[i] == 1360 && (f.arbeit & Arbeitsfigur)) {
            EXPECT_NE(gefragt[i].find("***Figur 0***"), std::string::npos);
        }
        if (f.fragen[i] == 1360) {
            EXPECT_EQ(gefragt[i].find("B.qdb"), std::string::npos) << "B was not changed";
        }
        if (f.fragen[i] == 1361) {
            EXPECT_NE(gefragt[i].find("Show"), std::string::npos);
        }
    }
    EXPECT_EQ(ProgrammWirdBeendet, f.endet);
    if (!f.endet) {
        EXPECT_TRUE(frmHaupt.IsLoaded());
    }

    // What the files hold now.
    EXPECT_EQ(GespeichertesX(Path("A.qdb")), (f.gespeichert & Bibliotheksfigur) ? kGezeichnetX : axVorher);
    EXPECT_EQ(std::filesystem::exists(Path("Neu.qdb")), (f.gespeichert & Arbeitsfigur) != 0);
    if (f.gespeichert & Arbeitsfigur) {
        EXPECT_EQ(GespeichertesX(Path("Neu.qdb")), kGezeichnetX);
    }
    const std::string seq = editortest::ReadFile(ShowOrdner + "Show.seq");
    if (f.gespeichert & ShowEvents) {
        EXPECT_NE(seq, seqVorher);
        // Event 2's key slot, at its place in the 23-byte records behind the 5-byte head.
        ASSERT_GE(seq.size(), 5u + 3 * 23);
        EXPECT_EQ(static_cast<uint8_t>(seq[5 + 2 * 23 + 19]), 67);
    } else {
        EXPECT_EQ(seq, seqVorher);
    }
}

const Fall kFaelle[] = {
    {"NothingChanged", Nichts, Weg::Schliessfeld, {}, {}, true, Nichts},
    {"NothingChangedByTheMenu", Nichts, Weg::Menue, {}, {}, true, Nichts},
    {"FigureCancelKeepsRunning", Bibliotheksfigur, Weg::Schliessfeld, {1360}, {{rt::vbCancel}}, false, Nichts},
    {"FigureDontSave", Bibliotheksfigur, Weg::Schliessfeld, {1360}, {{rt::vbNo}}, true, Nichts},
    {"FigureSaveWritesItsFile", Bibliotheksfigur, Weg::Schliessfeld, {1360}, {{rt::vbYes}}, true, Bibliotheksfigur},
    {"FigureByTheMenuCancel", Bibliotheksfigur, Weg::Menue, {1360}, {{rt::vbCancel}}, false, Nichts},
    {"FigureByTheMenuSave", Bibliotheksfigur, Weg::Menue, {1360}, {{rt::vbYes}}, true, Bibliotheksfigur},
    {"WorkingFigureSaveAsNewFile", Arbeitsfigur, Weg::Schliessfeld, {1360}, {{rt::vbYes, "Neu.qdb"}}, true, Arbeitsfigur},
    {"WorkingFigureSaveDialogCancelledKeepsRunning", Arbeitsfigur, Weg::Schliessfeld, {1360}, {{rt::vbYes, ""}}, false, Nichts},
    {"TwoFiguresOneQuestionBothSaved", Bibliotheksfigur | Arbeitsfigur, Weg::Schliessfeld, {1360}, {{rt::vbYes, "Neu.qdb"}}, true,
     Bibliotheksfigur | Arbeitsfigur},
    {"ShowSaveWritesItsEvents", ShowEvents, Weg::Schliessfeld, {1361}, {{rt::vbYes}}, true, ShowEvents},
    {"ShowDontSave", ShowEvents, Weg::Menue, {1361}, {{rt::vbNo}}, true, Nichts},
    {"ShowCancelKeepsRunning", ShowEvents, Weg::Schliessfeld, {1361}, {{rt::vbCancel}}, false, Nichts},
    {"BothKindsAskInTurnCancelAtTheSecond", Bibliotheksfigur | ShowEvents, Weg::Schliessfeld, {1360, 1361},
     {{rt::vbNo}, {rt::vbCancel}}, false, Nichts},
    {"BothKindsSaved", Bibliotheksfigur | ShowEvents, Weg::Menue, {1360, 1361}, {{rt::vbYes}, {rt::vbYes}}, true,
     Bibliotheksfigur | ShowEvents},
    {"AutomaticSwitchOffAsksNothingAndSavesNothing", Bibliotheksfigur | ShowEvents, Weg::Abschaltautomatik, {}, {}, true, Nichts},
    {"SessionEndAsksNothingAndSavesNothing", Bibliotheksfigur | ShowEvents, Weg::Sitzungsende, {}, {}, true, Nichts},
};

INSTANTIATE_TEST_SUITE_P(Cases, QuitQuestions, testing::ValuesIn(kFaelle),
                         [](const testing::TestParamInfo<Fall>& i) { return std::string(i.param.name); });

TEST_F(QuitQuestions, ALoadOrSaveWithoutAnEditSinceAsksNothing) {
    // Edited and saved: the figure and the show count as saved again; a show loaded anew too.
    Arbeiten(Bibliotheksfigur | ShowEvents);
    ASSERT_EQ(FigurStand::GeaenderteFiguren(), std::vector<int16_t>{1});
    ASSERT_TRUE(SequenceGeaendert());
    // An undo snapshot is written like a figure file, but is no save.
    formOptionen.checkWriteUndos.SetValue(rt::vbChecked);
    const int32_t schnappschuesse = UndoFigurZaehler;
    frmHaupt.WriteUndo();
    ASSERT_EQ(UndoFigurZaehler, schnappschuesse + 1);
    EXPECT_EQ(FigurStand::GeaenderteFiguren(), std::vector<int16_t>{1});
    frmHaupt.cmdSave_Click();
    frmSequenzer.SaveSequenz(ShowOrdner + "Show.seq");
    EXPECT_TRUE(FigurStand::GeaenderteFiguren().empty());
    EXPECT_FALSE(SequenceGeaendert());
    Sequence(1).Wert = 5;
    ASSERT_TRUE(SequenceGeaendert());
    frmSequenzer.LoadSequenz(ShowOrdner + "Show.seq");
    EXPECT_FALSE(SequenceGeaendert());
    // An edit taken back is no change; a new empty show neither.
    Figures(1).Frames(1).Punkte(2).X = 1;
    Figures(1).Frames(1).Punkte(2).X = kGezeichnetX;
    EXPECT_TRUE(FigurStand::GeaenderteFiguren().empty());
    SequenceLeeren();
    EXPECT_FALSE(SequenceGeaendert());
    EXPECT_TRUE(Beenden(Weg::Schliessfeld));
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

} // namespace
