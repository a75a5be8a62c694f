// The fixture editor on the DMX window: opening on a copy, the boxes and their overflow rule,
// the label grid, the picture, fixture files, appending to the list and closing.
#include "editor/dmx/tests/DmxGeraeteFixture.h"
#include "platform/gfx/Image.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace dmxtest;

class DmxGeraeteEditor : public DmxGeraeteFenster {
protected:
    void SetUp() override {
        DmxGeraeteFenster::SetUp();
        PanelZeigen();
        DmxGeraet drei = Geraet("Drei", 9, 2);
        drei.BlauKanal = 3;
        drei.RotKanal = 1;
        drei.XKanalLow = 7;
        drei.Ueberblenden(2) = -1;
        Liste({Geraet("Eins", 1), Geraet("Zwei", 5), drei});
    }
    // Opens the editor on fixture i as the user does.
    static void Oeffnen(int i) {
        Klick(i);
        Knopf(frmDMX.cmdDMXGeraetBearbeiten);
        ASSERT_TRUE(frmDMX.frmAddDMXGeraet.Visible());
    }
    // Types `text` into an emptied box and leaves it, as the user does.
    static void Eingeben(rt::TextBox& box, const std::string& text) {
        box.SetText("");
        ASSERT_TRUE(rt::input::TypeText(box, text));
        ASSERT_TRUE(rt::input::Focus(frmDMX.txtBeschriftung));
    }
    static DmxGeraet& Kopie() { return DmxGeraete(0); }
};

TEST_F(DmxGeraeteEditor, OpeningCopiesTheFixtureFillsTheBoxesAndSwitchesKeysOff) {
    Oeffnen(3);
    EXPECT_EQ(Auswahl(), std::vector<int>({0}));
    EXPECT_EQ(DmxGeraetBytes(Kopie()), DmxGeraetBytes(DmxGeraete(3)));
    EXPECT_FALSE(frmDMX.frmIntelligentDMX.Visible());
    EXPECT_FALSE(frmDMX.frameDMXscrS.Visible());
    EXPECT_FALSE(frmDMX.KeyPreview());
    const std::pair<rt::TextBox*, std::string> boxen[] = {
        {&frmDMX.txtGeraeteName, "Drei"}, {&frmDMX.txtStartAdresse, "9"}, {&frmDMX.txtBlauKanal, "3"},
        {&frmDMX.txtRotKanal, "1"},       {&frmDMX.txtGruenKanal, "0"},   {&frmDMX.txtXKanalLow, "7"}};
    for (const auto& [box, text] : boxen) EXPECT_EQ(box->Text(), text) << box->Name();
    auto& grid = frmDMX.gridDMXBeschriftung;
    EXPECT_EQ(grid.TextMatrix(2, 1), "K2");
    EXPECT_EQ(grid.TextMatrix(2, 2), "True");
    EXPECT_EQ(grid.TextMatrix(1, 2), "False");
    EXPECT_EQ(grid.TextMatrix(3, 3), "False");
}

// Every keystroke in the blue box applies: "3", "30", then "300" is too large (text 468) and
// 30 stays.
TEST_F(DmxGeraeteEditor, TheBlueBoxAppliesOnEveryKeystroke) {
    Oeffnen(3);
    frmDMX.txtBlauKanal.SetText("");
    std::vector<int> werte;
    ASSERT_TRUE(rt::input::TypeText(frmDMX.txtBlauKanal, "3"));
    werte.push_back(Kopie().BlauKanal);
    ASSERT_TRUE(rt::input::TypeText(frmDMX.txtBlauKanal, "0"));
    werte.push_back(Kopie().BlauKanal);
    rt::Dialogs::respond(rt::vbOK, Text(468));
    ASSERT_TRUE(rt::input::TypeText(frmDMX.txtBlauKanal, "0"));
    werte.push_back(Kopie().BlauKanal);
    EXPECT_EQ(werte, std::vector<int>({3, 30, 30}));
}

// The other boxes apply when they lose the focus: the leading number, "." as the point, a half
// to the even neighbour; out of range: text 468 and the old value.
TEST_F(DmxGeraeteEditor, BoxesTakeTheirLeadingNumberRoundedHalfToEven) {
    Oeffnen(3);
    using Feld = std::function<int()>;
    const Feld start = [] { return Kopie().StartAdresse; };
    const Feld rot = [] { return Kopie().RotKanal; };
    const Feld xhoch = [] { return Kopie().XKanalHigh; };
    const struct {
        rt::TextBox* box;
        const char* text;
        Feld feld;
        int erwartet;
        bool zuGross;
    } faelle[] = {
        {&frmDMX.txtStartAdresse, "-10", start, 10, false},
        {&frmDMX.txtRotKanal, "12.5", rot, 12, false},
        {&frmDMX.txtRotKanal, "13.5", rot, 14, false},
        {&frmDMX.txtRotKanal, "1,5", rot, 1, false},
        {&frmDMX.txtRotKanal, " 7 Kanal", rot, 7, false},
        {&frmDMX.txtRotKanal, "abc", rot, 0, false},
        {&frmDMX.txtXKanalHigh, "255", xhoch, 255, false},
        {&frmDMX.txtXKanalHigh, "256", xhoch, 255, true},
        {&frmDMX.txtRotKanal, "-1", rot, 0, true},
        {&frmDMX.txtStartAdresse, "32767", start, 32767, false},
        {&frmDMX.txtStartAdresse, "40000", start, 32767, true},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(std::string(f.box->Name()) + " " + f.text);
        if (f.zuGross) rt::Dialogs::respond(rt::vbOK, Text(468));
        Eingeben(*f.box, f.text);
        EXPECT_EQ(f.feld(), f.erwartet);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
        // The user corrects the box; left as it is, every later apply would refuse it again.
        if (f.zuGross) f.box->SetText(std::to_string(f.erwartet));
    }
    Eingeben(frmDMX.txtGeraeteName, "Neuer Name");
    EXPECT_EQ(Kopie().GeraeteName, "Neuer Name");
}

// An option cell toggles and stores at once; a label cell hands its text to the label box,
// whose typing reaches the record with the next apply (here: closing).
TEST_F(DmxGeraeteEditor, TheGridTogglesOptionsAndClosingStoresATypedLabel) {
    Oeffnen(3);
    auto& grid = frmDMX.gridDMXBeschriftung;
    for (int spalte : {2, 3}) {
        SCOPED_TRACE(spalte);
        auto feld = [spalte] { return spalte == 2 ? Kopie().Ueberblenden(5) : Kopie().MasterWirkt(5); };
        ASSERT_TRUE(rt::input::ClickCell(grid, 5, spalte));
        EXPECT_EQ(grid.TextMatrix(5, spalte), "True");
        EXPECT_EQ(feld(), -1);
        ASSERT_TRUE(rt::input::ClickCell(grid, 5, spalte));
        EXPECT_EQ(grid.TextMatrix(5, spalte), "False");
        EXPECT_EQ(feld(), 0);
    }
    // Typed after an option cell was clicked, the text lands in that cell: it counts as False.
    ASSERT_TRUE(rt::input::ClickCell(grid, 6, 2));
    ASSERT_EQ(Kopie().Ueberblenden(6), -1);
    ASSERT_TRUE(rt::input::TypeText(frmDMX.txtBeschriftung, "x"));
    EXPECT_EQ(grid.TextMatrix(6, 2), "x");
    Knopf(frmDMX.cmdUebernehmen);
    EXPECT_EQ(Kopie().Ueberblenden(6), 0);

    ASSERT_TRUE(rt::input::ClickCell(grid, 4, 1));
    EXPECT_EQ(frmDMX.ActiveControl(), &frmDMX.txtBeschriftung);
    frmDMX.txtBeschriftung.SetText("");
    ASSERT_TRUE(rt::input::TypeText(frmDMX.txtBeschriftung, "Gobo"));
    EXPECT_EQ(grid.TextMatrix(4, 1), "Gobo");
    EXPECT_EQ(Kopie().Beschriftung(4), "");
    Knopf(frmDMX.cmdDMXGeraetBearbeiten_Schliessen);
    EXPECT_EQ(Kopie().Beschriftung(4), "Gobo");
    EXPECT_EQ(frmDMX.cmdIntelligentDMX.Caption(), Text(448));
    EXPECT_TRUE(frmDMX.mnuIntelligentDMX.Checked());
    EXPECT_FALSE(frmDMX.mnuEinfacheDMXRegler.Checked());
    EXPECT_TRUE(frmDMX.frmIntelligentDMX.Visible());
    EXPECT_FALSE(frmDMX.frmAddDMXGeraet.Visible());
    EXPECT_TRUE(frmDMX.KeyPreview());
}

// "DMX Gerät verwenden" on fixture 3, renamed: a new last entry with the new name; 3 keeps its
// own; the editor goes on with the working copy.
TEST_F(DmxGeraeteEditor, UseAppendsACopyAndTheSourceKeepsItsName) {
    Oeffnen(3);
    Eingeben(frmDMX.txtGeraeteName, "Vier");
    Knopf(frmDMX.cmdVerwenden);
    ASSERT_EQ(DmxGeraete.UBound(), 4);
    EXPECT_EQ(DmxGeraete(3).GeraeteName, "Drei");
    EXPECT_EQ(DmxGeraete(4).GeraeteName, "Vier");
    EXPECT_EQ(DmxGeraete(4).StartAdresse, 9);
    EXPECT_EQ(Angezeigt(), std::vector<std::string>({"Eins", "Zwei", "Drei", "Vier"}));
    EXPECT_EQ(Auswahl(), std::vector<int>({0}));
}

// With two fixtures selected the editor's commands refuse with text 1181 and change nothing.
TEST_F(DmxGeraeteEditor, TwoSelectedAreRefusedByEveryEditorCommand) {
    DmxGeraete(0).GeraeteName = "Arbeitskopie";
    Klick(1);
    Klick(2, rt::vbCtrlMask);
    for (rt::CheckBox* k : {&frmDMX.cmdDMXGeraetBearbeiten, &frmDMX.cmdUebernehmen, &frmDMX.cmdIconWaehlen}) {
        SCOPED_TRACE(k->Name());
        rt::Dialogs::respond(rt::vbOK, Text(1181));
        Knopf(*k);
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
    }
    // Saving applies first (1181) and then refuses to write (1181 again).
    rt::Dialogs::respond(rt::vbOK, Text(1181));
    rt::Dialogs::respond(rt::Answer::File(Datei("zwei.ger")));
    rt::Dialogs::respond(rt::vbOK, Text(1181));
    Knopf(frmDMX.cmdDMXGeraetSpeichern);
    EXPECT_FALSE(std::filesystem::exists(Datei("zwei.ger")));
    EXPECT_FALSE(frmDMX.frmAddDMXGeraet.Visible());
    EXPECT_EQ(DmxGeraete(0).GeraeteName, "Arbeitskopie");
    EXPECT_EQ(Auswahl(), std::vector<int>({1, 2}));
}

// Saving applies first and replaces a file of that name after the save dialog's question;
// loading a file replaces the working copy only; a cancelled dialog does nothing.
TEST_F(DmxGeraeteEditor, SaveAndLoadGoThroughTheWorkingCopy) {
    Oeffnen(3);
    Schreiben(Datei("drei.ger"), "alt");
    frmDMX.txtGeraeteName.SetText("Gespeichert");
    editortest::SaveDialogAnswer(Datei("drei.ger"));
    Knopf(frmDMX.cmdDMXGeraetSpeichern);
    EXPECT_TRUE(rt::Dialogs::AllAnswered()) << rt::Dialogs::PendingDescription();
    EXPECT_EQ(Kopie().GeraeteName, "Gespeichert");
    EXPECT_EQ(Lesen(Datei("drei.ger")), DmxGeraetBytes(Kopie()));
    ASSERT_GE(rt::Dialogs::Shown().size(), 2u);
    EXPECT_EQ(rt::Dialogs::Shown().end()[-2].defaultText, ".ger");

    DmxGeraet anders = Geraet("Anders", 100, 4);
    Schreiben(Datei("anders.ger"), DmxGeraetBytes(anders));
    rt::Dialogs::respond(rt::Answer::File(Datei("anders.ger")));
    Knopf(frmDMX.DMXGeraetLaden);
    EXPECT_EQ(DmxGeraetBytes(Kopie()), DmxGeraetBytes(anders));
    EXPECT_EQ(frmDMX.txtGeraeteName.Text(), "Anders");
    EXPECT_EQ(frmDMX.txtStartAdresse.Text(), "100");
    EXPECT_EQ(DmxGeraete(3).GeraeteName, "Drei");

    rt::Dialogs::respond(rt::Answer::Cancel());
    Knopf(frmDMX.DMXGeraetLaden);
    rt::Dialogs::respond(rt::Answer::Cancel());
    Knopf(frmDMX.cmdDMXGeraetSpeichern);
    EXPECT_EQ(Kopie().GeraeteName, "Anders");
}

// The picture is painted 53 × 53 and read back into the working copy at once; the 54th column
// and row hold what the box reports there. A file that is no picture leaves the icon.
TEST_F(DmxGeraeteEditor, APictureIsStoredAsTheBoxShowsItAndABadFileLeavesTheIcon) {
    Oeffnen(3);
    gfx::Image bild(53, 53);
    for (int y = 0; y < 53; ++y)
        for (int x = 0; x < 53; ++x) bild.Set(x, y, static_cast<gfx::Pixel>((x * 4) << 16 | (y * 4) << 8 | 7));
    bild.SavePng(Datei("icon.png"));
    rt::Dialogs::respond(rt::Answer::File(Datei("icon.png")));
    Knopf(frmDMX.cmdIconWaehlen);
    EXPECT_EQ(Kopie().Icon(0, 0), gfx::RGB(0, 0, 7));
    EXPECT_EQ(Kopie().Icon(10, 20), gfx::RGB(40, 80, 7));
    EXPECT_EQ(Kopie().Icon(52, 52), gfx::RGB(208, 208, 7));
    EXPECT_EQ(Kopie().Icon(53, 10), frmDMX.picDMXIcon.Point(53, 10));
    EXPECT_EQ(frmDMX.picDMXIcon.Point(10, 20), gfx::RGB(40, 80, 7));
    EXPECT_EQ(DmxGeraete(3).Icon(10, 20), 0);

    const DmxGeraetIcon vorher = Kopie().Icon;
    Schreiben(Datei("kaputt.bmp"), "BM not a picture");
    rt::Dialogs::respond(rt::Answer::File(Datei("kaputt.bmp")));
    rt::Dialogs::respond(rt::vbOK, Text(1865));
    Knopf(frmDMX.cmdIconWaehlen);
    EXPECT_NE(LetzteMeldung().find("kaputt.bmp"), std::string::npos);
    EXPECT_EQ(Kopie().Icon.Punkte, vorher.Punkte);
}

} // namespace
