// Text messages reaching the laser through the play loop's frame advance on the virtual clock:
// a request waits for the frame advance; the delivery stops output, marks the row, builds its
// text in the text window without the morph question and restarts output 50 ms later.
#include "editor/library/frmIcons.h"
#include "editor/options/formOptionen.h"
#include "editor/playback/tests/PlayLoopTestSupport.h"
#include "editor/text/SignFontFiles.h"
#include "editor/text/frmSMS.h"
#include "editor/text/frmZeichensatz.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

using dac::Family;
using playbacktest::kAn;
using playbacktest::kAus;
namespace Z = Zeichensatzdateien;

constexpr int32_t kGruen = 0x00FF00, kWeiss = 0xFFFFFF;

class SMSDelivery : public playbacktest::PlayLoopTest {
protected:
    void SetUp() override {
        PlayLoopTest::SetUp();
        Geraet(Family::Tivra, DeviceKind::Tivra, {0});
        // A figure of one frame: a waiting message is handed over at every pass.
        Tracks(0).Figur = 1;
        EditorSpur = 1;
        for (int n : {336, 337, 338, 339, 592}) MessageTable.Set(Sprache, n, "M" + std::to_string(n));
        // The sign font of the text window's first entry (folder 2): A, B and C.
        folder = Root() + "/glyphs";
        std::filesystem::create_directories(folder);
        Schreiben('A', {1000, {{0, 0, true}, {1000, 2000, true}}});
        Schreiben('B', {500, {{100, 100, false}}});
        Schreiben('C', {800, {{0, 500, true}}});
        const char* const fenster[] = {"-8000", "-3000", "8000", "3000"};
        for (int i = 0; i <= 3; ++i) LaufschriftTextfenster(i) = fenster[i];
        rt::Screen.SetFonts({});
        formOptionen.Load();
        formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
        formOptionen.txtPfadBuchstaben(2).SetText(folder);
        frmIcons.PicIcons_Unload();
        frmIcons.picIcon_Erstellen(0);
        // The text put into the text window: the hand-over has set up the rest by then. (The
        // window's own captions also write the box; the hand-over's text comes last.)
        eingabeAlt = frmZeichensatz.txtEingabe.Change;
        frmZeichensatz.txtEingabe.Change = [this] {
            Bau b;
            b.text = frmZeichensatz.txtEingabe.Text();
            b.erstellenAktiv = SMSTextErstellenAktiv;
            b.laserAn = Laeuft();
            for (int r = 1; r < frmSMS.gridSMS.Rows(); ++r) b.farben.push_back(frmSMS.gridSMS.CellAt(r, 3).back);
            if (SMSTextErstellenAktiv && b.text != MessageTable(Sprache, 336)) bauten.push_back(b);
            eingabeAlt();
        };
        // A fresh text window for the hand-over, its box holding text 336, on the first font
        // entry (the close above stored the index of whatever list it had).
        if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
        SchriftartIndex = 0;
        SchriftartGroesse = "50";
        frmSMS.Load();
    }
    void TearDown() override {
        if (frmSMS.IsLoaded()) frmSMS.Unload();
        if (frmZeichensatz.IsLoaded()) frmZeichensatz.Unload();
        frmZeichensatz.txtEingabe.Change = eingabeAlt;
        SMSAusgabeAktiv = SMSUebergabeAnstehend = SMSTextErstellenAktiv = false;
        PlayLoopTest::TearDown();
    }
    void Schreiben(char c, const Z::SignGlyph& g) const {
        std::ofstream(folder + "/" + std::to_string(static_cast<unsigned char>(c)) + ".sgn") << Z::GlyphText(g);
    }
    static void Zeilen(const std::vector<std::string>& texte) {
        frmSMS.CheckAbfrageVorAusgabe.SetValue(rt::vbUnchecked);
        for (const std::string& t : texte) frmSMS.NeueSMSZeile("+49", "12:00", t, t);
    }
    // Whether output ran, every 10 ms of virtual time until `bis`, as a string of 1 and 0
    // with repeats collapsed: "1010" is on, off, on, off.
    std::string Verlauf(double bis) {
        verlauf.clear();
        for (double t = 10; t <= bis; t += 10)
            harness.At(t, [this] {
                const char c = Laeuft() ? '1' : '0';
                if (verlauf.empty() || verlauf.back() != c) verlauf += c;
            });
        return verlauf;
    }
    struct Bau {
        std::string text;
        bool erstellenAktiv = false, laserAn = true;
        std::vector<int32_t> farben;
    };
    std::string folder, verlauf;
    std::vector<Bau> bauten;
    std::function<void()> eingabeAlt;
};

TEST_F(SMSDelivery, UnderKeineARequestOnlyWaits) {
    Zeilen({"A", "B"});
    Verlauf(600);
    harness.At(200, [] { frmSMS.SMS_AnLaseruebergeben("2"); });
    harness.At(700, [] { Stoppen(); });
    frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
    harness.RunFor(800);
    EXPECT_EQ(verlauf, "01") << "output ran throughout";
    EXPECT_TRUE(SMSUebergabeAnstehend);
    EXPECT_EQ(frmSMS.AngefragteZeile, "2");
    EXPECT_TRUE(bauten.empty());
    EXPECT_TRUE(frmZeichensatz.TextAuftraege.empty());
    for (int r = 1; r <= 2; ++r) EXPECT_EQ(frmSMS.gridSMS.CellAt(r, 3).back, 0);
}

TEST_F(SMSDelivery, TheChosenRowIsBuiltWithoutAskingAndOutputRestarts) {
    struct Fall {
        int art;  // optOutput index
        bool laufschrift;
    };
    for (const Fall f : {Fall{1, false}, Fall{2, true}}) {
        SCOPED_TRACE(f.art);
        bauten.clear();
        frmZeichensatz.TextAuftraege.clear();
        // With an empty grid the kind only arms the laser start; the rows come while output
        // runs, and a double-click on row 2 asks for it.
        frmSMS.optOutput(f.art).SetValue(true);
        EXPECT_TRUE(frmHaupt.tmrLaserausgabeStart.Enabled());
        EXPECT_FALSE(SMSUebergabeAnstehend);
        harness.At(250, [] { Zeilen({"A", "B", "CA"}); });
        harness.At(300, [this] {
            frmSMS.gridSMS.SetRow(2);
            frmSMS.gridSMS_DblClick();
            EXPECT_TRUE(bauten.empty()) << "a request only raises the flag";
            EXPECT_TRUE(Laeuft());
        });
        Verlauf(900);
        harness.At(1000, [] { Stoppen(); });
        harness.RunFor(1100);

        // One build; its word wrap writes the box once more.
        EXPECT_EQ(frmZeichensatz.TextAuftraege.size(), 1u);
        ASSERT_FALSE(bauten.empty());
        const Bau& b = bauten[0];
        EXPECT_EQ(b.text, "B");
        EXPECT_TRUE(b.erstellenAktiv);
        EXPECT_FALSE(b.laserAn) << "output stopped before the build";
        EXPECT_EQ(b.farben, (std::vector<int32_t>{kWeiss, kGruen, kWeiss}));
        EXPECT_EQ(Merkerlaufschrift, f.laufschrift);
        EXPECT_EQ(frmSMS.txtInhalt.Text(), "B");
        EXPECT_FALSE(SMSTextErstellenAktiv);
        EXPECT_FALSE(SMSUebergabeAnstehend);
        EXPECT_EQ(frmSMS.AktuelleZeile, 2);
        EXPECT_EQ(frmSMS.gridSMS.Row(), 2);
        EXPECT_EQ(frmSMS.gridSMS.Col(), 3);
        EXPECT_EQ(Tracks(EditorSpur).Figur, 0) << "the working figure holds the message";
        // On by the laser-start timer, off for the hand-over, on again by the timer it armed.
        EXPECT_EQ(verlauf, "0101");
        frmSMS.Unload();
        frmSMS.Load();
    }
}

TEST_F(SMSDelivery, CancelAtTheQuestionHandsOnAnEmptyText) {
    Zeilen({"A"});
    frmSMS.CheckAbfrageVorAusgabe.SetValue(rt::vbChecked);
    rt::Dialogs::respond(rt::Answer::Cancel(), "M592");
    frmSMS.NeueSMSZeile("+49", "12:01", "B", "B");
    EXPECT_EQ(frmSMS.gridSMS.TextMatrix(2, 3), "");
    frmSMS.optOutput(1).SetValue(true);
    harness.At(1000, [] { Stoppen(); });
    harness.RunFor(1100);
    ASSERT_FALSE(bauten.empty());
    EXPECT_EQ(bauten[0].text, "");
    EXPECT_EQ(frmSMS.AktuelleZeile, 2);
    EXPECT_EQ(frmZeichensatz.TextAuftraege.size(), 1u);
}

TEST_F(SMSDelivery, ClosingTheWindowSelectsKeineAndStopsOutput) {
    frmSMS.optOutput(1).SetValue(true);
    bool anVorher = false;
    harness.At(500, [&] {
        anVorher = Laeuft();
        frmSMS.Unload();
    });
    Verlauf(900);
    harness.At(1000, [] { Stoppen(); });
    harness.RunFor(1100);
    EXPECT_TRUE(anVorher);
    EXPECT_FALSE(SMSAusgabeAktiv);
    EXPECT_EQ(verlauf, "010") << "output stays off after the close";
    EXPECT_FALSE(frmHaupt.tmrLaserausgabeStart.Enabled());
}

TEST_F(SMSDelivery, ChoosingAKindWhileOutputRunsDoesNotStartItAgain) {
    // Output started by other means; the kind is chosen while it runs, with no message yet.
    int starts = 0;
    harness.At(300, [&] {
        frmSMS.optOutput(2).SetValue(true);
        starts += frmHaupt.tmrLaserausgabeStart.Enabled();
    });
    harness.At(350, [] { Zeilen({"A"}); });
    harness.At(400, [] { frmSMS.SMS_AnLaseruebergeben("1"); });
    Verlauf(900);
    harness.At(1000, [] { Stoppen(); });
    frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
    harness.RunFor(1100);
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(SMSAusgabeAktiv);
    // Running, off for the hand-over of row 1, on again.
    EXPECT_EQ(verlauf, "0101");
    ASSERT_FALSE(bauten.empty());
    EXPECT_EQ(bauten[0].text, "A");
}

} // namespace
