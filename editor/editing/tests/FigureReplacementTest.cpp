// Every command that puts new content into a figure, over a figure with unsaved changes: it
// asks Save / Don't save / Cancel first, or one Undo gives the figure back. A figure from
// outside (New, the imports, the generators' start) asks whenever the figure is unsaved; a
// result made from the figures asks only where no undo step can be kept (Write Undofiles off,
// a full disk). Cancel changes nothing, and nothing is asked about a figure as saved.
#include "EditingTestSupport.h"

#include "editor/generators/frmLineStrech.h"
#include "editor/generators/frmPfad.h"
#include "editor/generators/frmSinus.h"
#include "editor/import/BitmapTrace.h"
#include "editor/import/frmBitmapTrace.h"
#include "editor/import/frmFarbenDurchschieben.h"
#include "editor/import/frmHSVRotation.h"
#include "editor/import/frmUmfaerben.h"
#include "editor/library/FigureFile.h"
#include "editor/library/FigureSavedState.h"
#include "editor/library/IldaGlobals.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/text/SignFontFiles.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Input.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/WholeFiles.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using editingtest::EditingTest;

// How a command treats the figure it replaces.
enum class Art {
    Ersetzen,    // a figure from outside: asks whenever the figure has unsaved changes
    Bearbeiten,  // made from the figures: one undo step, asks only where none can be kept
};

class FigureReplacement;

struct Befehl {
    const char* name;
    Art art;
    int16_t ziel;  // the figure it replaces (the working figure, or the edited one)
    // Runs the command as a user does. It queues the answers of its own dialogs in the order
    // they come, the question's (t.Frage()) among them, and those after the question only
    // when the command goes on (not t.Abgebrochen()).
    std::function<void(FigureReplacement& t)> ausfuehren;
};

enum class Lage { UndoAn, UndoAus, VollePlatte, Gesichert };

struct Fall {
    const char* name;
    Lage lage;
    int antwort;  // to the question, where it comes
};

class FigureReplacement : public EditingTest, public ::testing::WithParamInterface<std::tuple<int, Fall>> {
public:
    static const std::vector<Befehl>& Befehle();
    static std::string T(int n) { return MessageTable(Sprache, n); }
    std::string Ordner() const { return ShowFolder; }
    // Queues the answer to the question, where one is expected.
    void Frage() const {
        if (gefragt_) rt::Dialogs::respond(antwort_, T(1412));
    }
    bool Abgebrochen() const { return gefragt_ && antwort_ == rt::vbCancel; }

protected:
    void SetUp() override {
        EditingTest::SetUp();
        LoadShippedTexts();
        Sprache = 1;
        formOptionen.checkWriteUndos.SetValue(rt::vbChecked);
        frmHaupt.Farbe = 100;
        ShowLaenge = 0;
        // The working figure as the start-up leaves it (noted empty), then seven frames of
        // unsaved work whose markers lie apart from the library's.
        Figures(0) = LeereFigur();
        Figures(0).Frames(0).Punkte.ReDim(0, 0);
        FigurStand::Merken(0);
        Figures(0) = MarkierteFigur(7, 3000);
        // Figure 1 on the edited track: the source of the commands that read one.
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 2;
        frmHaupt.lstFiguren.SetListIndex(1);
        frmHaupt.scrFrame.SetValue(2);
    }
    // Frame count, then per frame its point count and every point's X and colour.
    static std::vector<int> Stand(int16_t figur) {
        const auto& frames = Figures(figur).Frames;
        std::vector<int> s = {static_cast<int>(frames.UBound()) + 1};
        for (const FigureFrame& f : frames) {
            s.push_back(static_cast<int>(f.Punkte.UBound()));
            for (long i = 1; i <= f.Punkte.UBound(); ++i) s.insert(s.end(), {f.Punkte(i).X, f.Punkte(i).Farbe});
        }
        return s;
    }
    bool gefragt_ = false;
    int antwort_ = 0;

    void TearDown() override {
        for (rt::Form* w : std::initializer_list<rt::Form*>{&frmSinus, &frmPfad, &frmLineStrech, &frmBitmapTrace,
                                                            &frmHSVRotation, &frmFarbenDurchschieben, &frmUmfaerben,
                                                            &frmZeichensatz})
            if (w->IsLoaded()) w->Unload();
        ShowLaenge = 0;
        EditingTest::TearDown();
    }
};

// The working figure on the edited track at frame 3 of four points (for the commands that
// change the edited figure).
void AufArbeitsfigur() {
    frmHaupt.lstFiguren.SetListIndex(0);
    Tracks(EditorSpur).Figur = 0;
    Tracks(EditorSpur).Frame = 3;
}

// One frame of format 5 (true colour) with two points, then the closing header.
std::string IldaDatei() {
    auto kopf = [](int anzahl) {
        std::string s = std::string("ILDA\0\0\0\x05", 8) + "hfigure hfigure ";
        for (int w : {anzahl, 0, 1}) s += {static_cast<char>(w >> 8), static_cast<char>(w & 0xFF)};
        return s + std::string(2, '\0');
    };
    // X, Y, status (the last point's ends the frame), blue, green, red.
    std::string s = kopf(2);
    for (int x : {100, 2000})
        s += {static_cast<char>(x >> 8), static_cast<char>(x & 0xFF), 0, 0, x == 2000 ? '\x80' : '\0', 0, 0, '\xFF'};
    return s + kopf(0);
}

const std::vector<Befehl>& FigureReplacement::Befehle() {
    static const std::vector<Befehl> befehle = {
        {"New", Art::Ersetzen, 0,
         [](FigureReplacement& t) {
             t.Frage();
             ASSERT_TRUE(rt::input::Click(frmHaupt.cmdNeu));
         }},
        {"bitmap trace, Use as figure", Art::Ersetzen, 0,
         [](FigureReplacement& t) {
             t.Frage();
             BitmapTrace::TracePunkte = {{0, 0, 0, 0, 0, 3}, {50, 80, 200, 0, 0, 2}, {99, 10, 0, 200, 0, 2}};
             BitmapTrace::MaxKoordinate = 99;
             frmBitmapTrace.Show();
             frmBitmapTrace.cmdUebernehmen_Click();
         }},
        {"ILDA import", Art::Ersetzen, 0,
         [](FigureReplacement& t) {
             const std::string pfad = t.Ordner() + "/zwei.ild";
             testing_support::WriteFile(pfad, IldaDatei());
             IldaFarbtabellenHinweisGezeigt = true;
             rt::Dialogs::respond(rt::Answer::File(pfad), T(196));
             t.Frage();
             ASSERT_TRUE(rt::input::Click(frmHaupt.cmdImportIlda));
         }},
        {"Illustrator import", Art::Ersetzen, 0,
         [](FigureReplacement& t) {
             const std::string pfad = t.Ordner() + "/linie.ai";
             testing_support::WriteFile(pfad, "%%BoundingBox: -100 -100 100 100\r\n1 1 m\r\n50 50 l\r\n");
             rt::Dialogs::respond(rt::Answer::File(pfad));
             t.Frage();
             ASSERT_TRUE(rt::input::ChooseMenu(frmHaupt.mnuImportAIfile));
         }},
        {"wave generator, menu entry", Art::Ersetzen, 0,
         [](FigureReplacement& t) {
             t.Frage();
             ASSERT_TRUE(rt::input::ChooseMenu(frmHaupt.mnuWellengenerator));
         }},
        {"path tool, Create", Art::Ersetzen, 0,
         [](FigureReplacement& t) {
             frmPfad.Show();
             frmPfad.PfadPunkte = {{0, 0, 0}, {1000, 0, 0}, {2000, 500, 0}};
             ASSERT_TRUE(rt::input::Click(frmPfad.Command1));
             ASSERT_TRUE(rt::input::Click(frmPfad.cmdfertig));
             t.Frage();
             ASSERT_TRUE(rt::input::Click(frmPfad.cmdErstellen));
         }},
        {"wave generator, apply", Art::Bearbeiten, 0,
         [](FigureReplacement& t) {
             frmSinus.Show();
             t.Frage();
             ASSERT_TRUE(rt::input::Click(frmSinus.cmdUebernehmen));
         }},
        {"wave generator, preview", Art::Bearbeiten, 0,
         [](FigureReplacement& t) {
             frmSinus.Show();
             t.Frage();
             t.harness.At(300, [] {
                 if (frmSinus.cmdBerechne.Caption() == T(290)) {
                     ASSERT_TRUE(rt::input::Click(frmSinus.cmdBerechne));
                 }
             });
             ASSERT_TRUE(rt::input::Click(frmSinus.cmdBerechne));
             t.harness.RunFor(400);
         }},
        {"line stretch", Art::Bearbeiten, 0,
         [](FigureReplacement& t) {
             FrmLineStrech& w = frmLineStrech;
             w.Show();
             w.txtTeilung(0).SetText("3");
             w.CheckLineIn(0).SetValue(rt::vbChecked);
             t.Frage();
             ASSERT_TRUE(rt::input::Click(w.cmdAusfuehren(0)));
         }},
        {"text window", Art::Bearbeiten, 0,
         [](FigureReplacement& t) {
             const std::string ordner = t.Ordner() + "/zeichen";
             std::filesystem::create_directories(ordner);
             std::ofstream(ordner + "/" + std::to_string('A') + ".sgn")
                 << Zeichensatzdateien::GlyphText({1000, {{0, 0, true}, {1000, 2000, true}}});
             for (int i = 0; i <= 2; ++i) formOptionen.txtPfadBuchstaben(i).SetText(ordner);
             ASSERT_TRUE(rt::input::Click(frmHaupt.cmdText));
             ASSERT_TRUE(rt::input::ClickItem(frmZeichensatz.List1, 0));
             frmZeichensatz.txtEingabe.SetText("");
             ASSERT_TRUE(rt::input::TypeText(frmZeichensatz.txtEingabe, "A"));
             t.Frage();
             if (!t.Abgebrochen()) rt::Dialogs::respond(rt::vbNo, T(337));
             ASSERT_TRUE(rt::input::Click(frmZeichensatz.cmdErstellen));
         }},
        {"HSV colour rotation", Art::Bearbeiten, 0,
         [](FigureReplacement& t) {
             frmHSVRotation.Show();
             frmHSVRotation.FormRefresh();
             t.Frage();
             ASSERT_TRUE(rt::input::Click(frmHSVRotation.cmdAusfuehren));
         }},
        {"colour chase", Art::Bearbeiten, 0,
         [](FigureReplacement& t) {
             frmFarbenDurchschieben.Show();
             t.Frage();
             frmFarbenDurchschieben.optAlleFrames.SetValue(rt::vbUnchecked);
             frmFarbenDurchschieben.optAuchBlanking.SetValue(rt::vbChecked);
             ASSERT_TRUE(rt::input::Click(frmFarbenDurchschieben.cmdAusfuehren));
         }},
        {"figure split", Art::Bearbeiten, 0,
         [](FigureReplacement& t) {
             t.Frage();
             if (!t.Abgebrochen()) {
                 rt::Dialogs::respond(rt::vbNo, T(780));
                 rt::Dialogs::respond(rt::vbNo, T(781));
             }
             frmHaupt.cmdSplit.SetValue(true);
         }},
        {"point rate to frame rate", Art::Bearbeiten, 0,
         [](FigureReplacement& t) {
             frmSequenzer.Load();
             ShowLaenge = 1000;
             t.Frage();
             if (!t.Abgebrochen()) {
                 rt::Dialogs::respond(rt::Answer::Text("100"), T(768));
                 rt::Dialogs::respond(rt::Answer::Text("10"), T(769));
                 rt::Dialogs::respond(rt::vbOK, T(767));
             }
             frmHaupt.mnu_pps_TO_fps.Click();
         }},
        {"recolour", Art::Bearbeiten, 0,
         [](FigureReplacement& t) {
             AufArbeitsfigur();
             frmUmfaerben.Show();
             t.Frage();
             ASSERT_TRUE(rt::input::Click(frmUmfaerben.cmdAnwenden));
         }},
        {"raster colour", Art::Bearbeiten, 0,
         [](FigureReplacement& t) {
             AufArbeitsfigur();
             t.Frage();
             if (!t.Abgebrochen()) {
                 rt::Dialogs::respond(rt::vbNo, T(740));
                 rt::Dialogs::respond(rt::vbNo, T(67));
             }
             ASSERT_TRUE(rt::input::Click(frmHaupt.cmdRasterFarbe));
         }},
        {"morph all", Art::Bearbeiten, 0,
         [](FigureReplacement& t) {
             AufArbeitsfigur();
             rt::Dialogs::respond(rt::Answer::Text("1"), T(131));
             t.Frage();
             frmHaupt.cmdAutoMorph.SetValue(rt::vbChecked);
         }},
    };
    return befehle;
}

const Fall kFaelle[] = {
    {"UndoOnDontSave", Lage::UndoAn, rt::vbNo},
    {"UndoOnCancel", Lage::UndoAn, rt::vbCancel},
    {"UndoOffCancel", Lage::UndoAus, rt::vbCancel},
    {"UndoOffDontSave", Lage::UndoAus, rt::vbNo},
    {"FullDiskCancel", Lage::VollePlatte, rt::vbCancel},
    {"SavedFigure", Lage::Gesichert, rt::vbNo},
};

TEST_P(FigureReplacement, AsksOrKeepsOneUndoStep) {
    const Befehl& b = Befehle()[static_cast<std::size_t>(std::get<0>(GetParam()))];
    const Fall& f = std::get<1>(GetParam());
    SCOPED_TRACE(b.name);
    SCOPED_TRACE(f.name);

    if (f.lage == Lage::UndoAus || f.lage == Lage::Gesichert) formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
    if (f.lage == Lage::Gesichert) FigurStand::Merken(b.ziel);
    const std::vector<int> vorher = Stand(b.ziel);
    ASSERT_EQ(vorher[0], 7);
    const std::size_t dateien = Schnappschuesse().size();

    const bool gefragt = f.lage == Lage::UndoAus || f.lage == Lage::VollePlatte ||
                         (f.lage == Lage::UndoAn && b.art == Art::Ersetzen);
    gefragt_ = gefragt;
    antwort_ = f.antwort;
    const bool abgebrochen = Abgebrochen();
    std::optional<testing_support::FileSizeLimit> voll;
    if (f.lage == Lage::VollePlatte) {
        voll.emplace(1024);  // a snapshot takes more
        if (!voll->Ok()) GTEST_SKIP() << "no file size limit here";
    }
    b.ausfuehren(*this);
    voll.reset();

    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    std::vector<std::string> fragen;
    for (const rt::DialogRecord& d : rt::Dialogs::Shown())
        if (d.text.find(T(1412)) != std::string::npos) fragen.push_back(d.text);
    ASSERT_EQ(fragen.size(), gefragt ? 1u : 0u) << "the question, once";
    if (gefragt) {
        EXPECT_EQ(fragen[0].rfind(T(1360) + "\r\n    " + (b.ziel == 0 ? "***Figur 0***" : ""), 0), 0u) << fragen[0];
        // Where the figure could have come back by Undo, the question says why it cannot.
        const bool grund = b.art == Art::Bearbeiten;
        const std::string warum = f.lage == Lage::VollePlatte ? T(1302) : T(1417);
        EXPECT_EQ(fragen[0].find(T(1414)) != std::string::npos, grund) << fragen[0];
        EXPECT_EQ(fragen[0].find(warum) != std::string::npos, grund) << fragen[0];
    }

    if (abgebrochen) {
        EXPECT_EQ(Stand(b.ziel), vorher) << "Cancel changes nothing";
        EXPECT_EQ(Schnappschuesse().size(), dateien) << "and keeps no undo step";
        return;
    }
    EXPECT_NE(Stand(b.ziel), vorher) << "the command ran";
    if (f.lage != Lage::UndoAn) return;
    EXPECT_EQ(Schnappschuesse().size(), dateien + 1) << "one undo step for the whole command";
    ASSERT_TRUE(rt::input::Click(frmHaupt.cmdUndo));
    EXPECT_EQ(Tracks(EditorSpur).Figur, b.ziel);
    EXPECT_EQ(Stand(b.ziel), vorher) << "one Undo gives the figure back";
}

// Save in the question: the working figure goes to its file first, through the save dialog,
// and the library is read anew with it. The command then goes on from the entry the edited
// track showed, found by its name though the new file moved it down the list.
class FigureReplacementSave : public librarytest::LibraryTest {
protected:
    void SetUp() override {
        LibraryTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        Sprache = 1;
        std::filesystem::create_directories(UndoOrdner());
        UndoStandZuruecksetzen();
        using librarytest::Muster;
        using librarytest::QdbDatei;
        editortest::WriteFile(Path("A.qdb"), QdbDatei({15, 15, 15}, 15, Muster(2, 3)));
        editortest::WriteFile(Path("C.qdb"), QdbDatei({15, 15, 15}, 15, Muster(3, 4)));
        frmHaupt.AlterLstDirPfad.clear();
        frmHaupt.lstDir.SetPath(ShowFolder);
        frmHaupt.Show();
        rt::Dialogs::ResetResponder();
    }
    void TearDown() override {
        if (frmHSVRotation.IsLoaded()) frmHSVRotation.Unload();
        UndoStandZuruecksetzen();
        LibraryTest::TearDown();
    }
};

TEST_F(FigureReplacementSave, TheWorkingFigureIsSavedAndTheCommandGoesOnFromTheEntryShownBefore) {
    FrmHaupt& h = frmHaupt;
    ASSERT_EQ(h.lstFiguren.ListCount(), 3);
    // Work in the working figure, then the library's C on the edited track as the source.
    h.lstFiguren.SetListIndex(0);
    auto& p = Figures(0).Frames(0).Punkte;
    p.ReDimPreserve(0, 2);
    p(1) = LaserPoint{777, 10, 9, 0};
    p(2) = LaserPoint{-100, 10, 9, 0};
    h.lstFiguren.SetListIndex(2);
    ASSERT_EQ(h.lstFiguren.List(2), "C.qdb");
    ASSERT_EQ(Tracks(EditorSpur).Figur, 2);
    // No undo step can be kept: the rotation asks; Save names the new file.
    formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
    rt::Dialogs::respond(rt::vbYes, MessageTable(Sprache, 1417));
    rt::Dialogs::respond(rt::Answer::File(Path("B.qdb")));
    frmHSVRotation.Show();
    frmHSVRotation.FormRefresh();
    ASSERT_TRUE(rt::input::Click(frmHSVRotation.cmdAusfuehren));
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();

    const std::string b = editortest::ReadFile(Path("B.qdb"));
    const Figure gesichert = FigurDatei::RecordLesen(b, FigurDatei::VersionLesen(b));
    ASSERT_EQ(gesichert.Frames(0).Punkte.UBound(), 2);
    EXPECT_EQ(gesichert.Frames(0).Punkte(1).X, 777) << "the working figure as it was";
    ASSERT_EQ(h.lstFiguren.ListCount(), 4);
    EXPECT_EQ(h.lstFiguren.List(3), "C.qdb") << "the new file moved C down";
    // The rotation of C's three frames (four points each) is the working figure now.
    EXPECT_EQ(Tracks(EditorSpur).Figur, 0);
    ASSERT_EQ(Figures(0).Frames.UBound(), 2);
    for (long f = 0; f <= 2; ++f) {
        ASSERT_EQ(Figures(0).Frames(f).Punkte.UBound(), 3) << f;
        EXPECT_EQ(Figures(0).Frames(f).Punkte(1).X, f * 100 + 1) << f;
    }
}

std::string Name(const ::testing::TestParamInfo<std::tuple<int, Fall>>& info) {
    std::string n = FigureReplacement::Befehle()[static_cast<std::size_t>(std::get<0>(info.param))].name;
    std::string s;
    bool gross = true;
    for (char c : n) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            s += gross ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
            gross = false;
        } else {
            gross = true;
        }
    }
    return s + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, FigureReplacement,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(FigureReplacement::Befehle().size())),
                                            ::testing::ValuesIn(kFaelle)),
                         Name);

} // namespace
