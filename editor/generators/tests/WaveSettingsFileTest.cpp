// Wave settings files (.wel): the bytes a save writes, and what a load takes from good, cut,
// foreign and hostile files.
#include "GeneratorsTestSupport.h"

#include "editor/options/formOptionen.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/win/AtomicFile.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace vb::literals;
using generatorstest::WaveWindowTest;

// The number format of the file: a blank (or the minus) before, one blank after.
std::string Zahl(int n) { return (n < 0 ? "" : " ") + std::to_string(n) + " "; }

// One setting per line, as the file's layout table lists them.
struct Welle {
    int berge, periode, amplitude, phase;
    int form;  // 0 sine, 1 triangle, 2 square
    int rueck, x, y, r, g, b;
};

class WaveSettingsFile : public WaveWindowTest {
protected:
    void SetUp() override {
        WaveWindowTest::SetUp();
        ordner_ = Root() + "/wel/";
        std::filesystem::create_directories(ordner_);
        StartPfad(5) = ordner_;
    }
    std::string ordner_;

    // A state where every row differs from the window's start: its controls set through the
    // window, and the file that state must give, built line by line from the layout table.
    static std::vector<Welle> Wellen() {
        std::vector<Welle> w;
        for (int i = 0; i <= 7; ++i)
            w.push_back({150 + i, 20 + i * 1000, 1 + i * 4000, i == 0 ? -180 : 180 - i, i % 3, i % 2, (i + 1) % 2,
                         i % 2, i >= 4, i < 4, i == 3});
        return w;
    }
    static void Einstellen() {
        FrmSinus& s = frmSinus;
        const std::vector<Welle> w = Wellen();
        for (int i = 0; i <= 7; ++i) {
            s.scrWellenLaenge(i).SetValue(w[i].berge);
            s.scrSchwingungszeit(i).SetValue(w[i].periode);
            s.scrAmplitude(i).SetValue(w[i].amplitude);
            s.scrPhase(i).SetValue(w[i].phase);
            rt::OptionButton* formen[] = {&s.optArtSin(i), &s.optArtDreieck(i), &s.optArtRechteck(i)};
            formen[w[i].form]->SetValue(true);
            s.rueckwaerts(i).SetValue(w[i].rueck);
            s.optX(i).SetValue(w[i].x);
            s.optY(i).SetValue(w[i].y);
            s.optR(i).SetValue(w[i].r);
            s.optGruen(i).SetValue(w[i].g);
            s.optB(i).SetValue(w[i].b);
        }
        s.scrPunktDichte.SetValue(1999);
        s.scrfps.SetValue(500);
        s.optX_Ort.SetValue(1);
        s.optY_Ort.SetValue(1);
        s.NormalisiereFarbe.SetValue(1);
        s.Shutter.SetValue(1);
        s.Anzeige.SetValue(0);
        frmHaupt.Farbe = 291;
        s.scrOffset(0).SetValue(-32767);
        s.scrOffset(1).SetValue(32767);
    }
    static std::vector<std::string> GoldeneZeilen() {
        std::vector<std::string> z{"Version 01"};
        for (const Welle& w : Wellen()) {
            z.push_back(Zahl(w.berge));
            z.push_back(Zahl(w.periode));
            z.push_back(Zahl(w.amplitude));
            z.push_back(Zahl(w.phase));
            for (int f = 0; f < 3; ++f) z.push_back(w.form == f ? "True" : "False");
            for (int v : {w.rueck, w.x, w.y, w.r, w.g, w.b}) z.push_back(Zahl(v));
        }
        for (int v : {1999, 500, 1, 1, 1, 1, 0, 291, -32767, 32767}) z.push_back(Zahl(v));
        return z;
    }
    static std::string Datei(const std::vector<std::string>& zeilen) {
        std::string text;
        for (const std::string& z : zeilen) text += z + "\r\n";
        return text;
    }

    // The file chosen in the dialog (Yes to replacing one that is there); then a message box
    // with `meldung` when one is given.
    void Speichern(const std::string& name, const std::string& meldung = "") {
        editortest::SaveDialogAnswer(ordner_ + name);
        if (!meldung.empty()) rt::Dialogs::respond(rt::vbOK, meldung);
        ASSERT_TRUE(rt::input::Click(frmSinus.cmdSpeichern));
    }
    void Laden(const std::string& name, const std::string& meldung = "") {
        rt::Dialogs::respond(rt::Answer::File(ordner_ + name));
        if (!meldung.empty()) rt::Dialogs::respond(rt::vbOK, meldung);
        ASSERT_TRUE(rt::input::Click(frmSinus.cmdLaden));
    }
    // A fresh window (the controls at their design values).
    static void FrischesFenster() {
        ASSERT_TRUE(frmSinus.Unload());
        frmSinus.Show();
    }
};

TEST_F(WaveSettingsFile, SaveWritesTheLayoutAndALoadIntoAFreshWindowGivesEveryValueBack) {
    Einstellen();
    Speichern("alle.wel");
    const std::vector<std::string> golden = GoldeneZeilen();
    ASSERT_EQ(golden.size(), 115u);
    EXPECT_EQ(golden[1], " 150 ");
    EXPECT_EQ(golden[4], "-180 ");
    EXPECT_EQ(editortest::ReadFile(ordner_ + "alle.wel"), Datei(golden));
    EXPECT_EQ(StartPfad(5), ordner_);

    FrischesFenster();
    frmHaupt.Farbe = 0;
    frmSinus.scrBis.SetValue(4000);
    frmSinus.scrVon.SetValue(700);
    frmSinus.Neuberechnung = 0;
    StartPfad(5) = Root();
    Laden("alle.wel");
    EXPECT_EQ(frmSinus.WellenDateiText(), Datei(golden));
    EXPECT_EQ(frmHaupt.Farbe, 291);
    EXPECT_EQ(frmSinus.txtWellenLaenge(0).Text(), "1.5");
    EXPECT_EQ(frmSinus.txtamplitude(7).Text(), "28001");
    EXPECT_EQ(frmSinus.Neuberechnung, -1);
    // The travel range is not in the file.
    EXPECT_EQ(frmSinus.scrBis.Value(), 4000);
    EXPECT_EQ(frmSinus.scrVon.Value(), 700);
    EXPECT_EQ(StartPfad(5), ordner_);
}

TEST_F(WaveSettingsFile, LoadTakesEachLineItsControlAcceptsAndNothingFromForeignFiles) {
    const std::string frisch = frmSinus.WellenDateiText();
    std::vector<std::string> golden = GoldeneZeilen();
    struct Fall {
        const char* was;
        std::function<void(std::vector<std::string>&)> aendern;
        const char* meldung;  // text 610 expected
        std::function<void()> pruefen;
    };
    auto unveraendert = [&] { EXPECT_EQ(frmSinus.WellenDateiText(), frisch); };
    const Fall faelle[] = {
        {"another version", [](auto& z) { z[0] = "Version 02"; }, nullptr, unveraendert},
        {"no version line", [](auto& z) { z[0] = "Wellen 01"; }, "610", unveraendert},
        {"empty file", [](auto& z) { z.clear(); }, "610", unveraendert},
        {"amplitude 0 of Welle 1",
         [](auto& z) { z[3] = "0"; }, nullptr,
         [] {
             EXPECT_EQ(frmSinus.scrAmplitude(0).Value(), 5000);
             EXPECT_EQ(frmSinus.scrAmplitude(1).Value(), 4001);
             EXPECT_EQ(frmHaupt.Farbe, 291);
         }},
        {"cut after line 50",
         [](auto& z) { z.resize(50); }, nullptr,
         [] {
             EXPECT_EQ(frmSinus.scrWellenLaenge(3).Value(), 153);      // line 41
             EXPECT_EQ(frmSinus.scrSchwingungszeit(3).Value(), 3020);  // line 42
             EXPECT_EQ(frmSinus.optY(3).Value(), 1);                   // line 50, the last
             EXPECT_EQ(frmSinus.optGruen(3).Value(), 0);               // line 52: not in the file
             EXPECT_EQ(frmSinus.scrAmplitude(4).Value(), 5000);
             EXPECT_EQ(frmSinus.scrfps.Value(), 40);
             EXPECT_EQ(frmHaupt.Farbe, 0);
         }},
        {"values no control takes",
         [](auto& z) {
             z[1] = "1e400";     // beyond any number
             z[2] = "  2500.5 "; // blanks around, halves to even
             z[4] = "abc";       // no number: 0
             z[5] = "maybe";     // neither True nor False
             z[9] = "5";         // no check box state
             z[10] = "x";
             z[105] = "2001";
             z[112] = "-5";      // no entry of the colour table
             z[113] = "12.7xyz"; // the leading number, rounded
         },
         nullptr,
         [] {
             EXPECT_EQ(frmSinus.scrWellenLaenge(0).Value(), 100);
             EXPECT_EQ(frmSinus.scrSchwingungszeit(0).Value(), 2500);
             EXPECT_EQ(frmSinus.scrPhase(0).Value(), 0);
             EXPECT_TRUE(frmSinus.optArtSin(0).Value());
             EXPECT_EQ(frmSinus.optArtDreieck(1).Value(), true);  // Welle 2 still loaded
             EXPECT_EQ(frmSinus.optX(0).Value(), 0);
             EXPECT_EQ(frmSinus.optY(0).Value(), 0);
             EXPECT_EQ(frmSinus.scrPunktDichte.Value(), 60);
             EXPECT_EQ(frmHaupt.Farbe, 0);
             EXPECT_EQ(frmSinus.scrOffset(0).Value(), 13);
             EXPECT_EQ(frmSinus.scrOffset(1).Value(), 32767);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        FrischesFenster();
        frmHaupt.Farbe = 0;
        std::vector<std::string> zeilen = golden;
        f.aendern(zeilen);
        editortest::WriteFile(ordner_ + "f.wel", Datei(zeilen));
        Laden("f.wel", f.meldung ? T(610) : "");
        f.pruefen();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
    }
    // A file that is not there reads as one without a version line.
    const std::string vorher = frmSinus.WellenDateiText();
    Laden("fehlt.wel", T(610));
    EXPECT_EQ(frmSinus.WellenDateiText(), vorher);
}

TEST_F(WaveSettingsFile, ANameWithUmlautsAsksAgainAndAFailedSaveKeepsTheOldFile) {
    rt::Dialogs::respond(rt::Answer::File(ordner_ + "W\xfcste.wel"));
    rt::Dialogs::respond(rt::vbOK, T(1002));
    Speichern("Wueste.wel");
    EXPECT_FALSE(std::filesystem::exists(ordner_ + "W\xc3\xbcste.wel"));
    EXPECT_EQ(editortest::ReadFile(ordner_ + "Wueste.wel"), frmSinus.WellenDateiText());

    // Cancelling the dialog saves nothing.
    rt::Dialogs::respond(rt::Answer::Cancel());
    ASSERT_TRUE(rt::input::Click(frmSinus.cmdSpeichern));

    editortest::WriteFile(ordner_ + "alt.wel", "Version 01\r\n 7 \r\n");
    {
        win::ScopedAtomicWriteFailure fehler(win::AtomicWriteStep::Rename);
        Speichern("alt.wel", "Fehler # ");
    }
    EXPECT_EQ(editortest::ReadFile(ordner_ + "alt.wel"), "Version 01\r\n 7 \r\n");
}

} // namespace

namespace {

// The settings files we ship load whole and are written back byte for byte.
TEST_F(WaveSettingsFile, TheShippedSamplesLoadAndWriteBackUnchanged) {
    const char* quelle = std::getenv("SUITE_SOURCE_DIR");
    ASSERT_NE(quelle, nullptr) << "run under ctest";
    int anzahl = 0;
    for (const auto& e :
         std::filesystem::recursive_directory_iterator(std::string(quelle) + "/resources/samples/Wave_Generator_Settings")) {
        if (e.path().extension() != ".wel") continue;
        SCOPED_TRACE(e.path().string());
        ++anzahl;
        FrischesFenster();
        ASSERT_EQ(frmSinus.WellenDateiLesen(e.path().string()), FrmSinus::WelErgebnis::Geladen);
        EXPECT_EQ(frmSinus.WellenDateiText(), editortest::ReadFile(e.path().string()));
    }
    EXPECT_GE(anzahl, 2);
}

} // namespace
