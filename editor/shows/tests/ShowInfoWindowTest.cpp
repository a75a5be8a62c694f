// The show information window: captions, filling and applying the sheet, the apply button's
// state, the page buttons, the four command buttons, the picture and the options lock.
#include "ShowTestSupport.h"

#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/shows/frmShowInfo.h"
#include "platform/forms/Dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

class ShowInfoWindow : public showtest::ShowTest {
protected:
    void SetUp() override {
        showtest::ShowTest::SetUp();
        ResetShowInfos();
        OptionenPasswort = kKeinOptionenPasswort;
        frmShowInfo.DontSaveShowInfo = false;
        frmShowInfo.Load();
    }
    void TearDown() override {
        frmShowInfo.Unload();
        formOptionen.Unload();
        ResetShowInfos();
        OptionenPasswort = kKeinOptionenPasswort;
        showtest::ShowTest::TearDown();
    }
    static bool ApplyGruen() {
        return frmShowInfo.cmdUebernehmen.Enabled() && frmShowInfo.cmdUebernehmen.BackColor() == gfx::RGB(0, 255, 0);
    }
    static bool ApplyNormal() {
        return !frmShowInfo.cmdUebernehmen.Enabled() && frmShowInfo.cmdUebernehmen.BackColor() == rt::vbButtonFace;
    }
    static int GewaehlteSeite() {
        int sichtbar = -1;
        for (int i = 0; i <= 6; ++i)
            if (frmShowInfo.frameInfo(i).Visible()) {
                EXPECT_EQ(sichtbar, -1) << "one page at a time";
                sichtbar = i;
            }
        return sichtbar;
    }
    // Applies the window, answering the save question with `antwort`.
    static void Anwenden(int antwort = rt::vbNo) {
        rt::Dialogs::respond(antwort, "Show mit Showinfos speichern?");
        frmShowInfo.cmdUebernehmen_Click();
        EXPECT_TRUE(rt::Dialogs::AllAnswered());
    }
};

TEST_F(ShowInfoWindow, CaptionsComeFromTheMessageTable) {
    const std::string alt = HardwareBezeichnung(3);
    HardwareBezeichnung(3) = "Laser links";
    frmShowInfo.Beschrifte();
    HardwareBezeichnung(3) = alt;
    FrmShowInfo& f = frmShowInfo;
    struct Zeile {
        std::string ist;
        int text;
    };
    const std::vector<Zeile> zeilen = {
        {f.Caption(), 956},
        {f.optInfo(0).Caption(), 957},
        {f.optInfo(6).Caption(), 963},
        {f.frameInfo(4).Caption(), 961},
        {f.cmdUebernehmen.Caption(), 964},
        {f.cmdStandardLaden.Caption(), 967},
        {f.ProgrammVersion.Caption(), 971},
        {f.OptShowtype(2).Caption(), 974},
        {f.cmdLoadPicture.Caption(), 975},
        {f.lblSonstigeInfos.Caption(), 976},
        {f.optDMXVerwendung(1).Caption(), 978},
        {f.Label24.Caption(), 981},
        {f.OptProjektorSetup(0).Caption(), 982},
        {f.OptProjektorSetup(5).Caption(), 987},
        {f.lblSonstigeinfos_ProjektorPlazierung.Caption(), 989},
        {f.frmProjektorFarben(3).Caption(), 993},
        {f.lblScanspeed(2).Caption(), 994},
        {f.lblAudioFilename.Caption(), 995},
        {f.lblFarben.Caption(), 1000},
    };
    for (const Zeile& z : zeilen) EXPECT_EQ(z.ist, Text(z.text)) << z.text;
    EXPECT_EQ(f.lblHardware2(3).Caption(), "==>Laser links ==>");
    EXPECT_EQ(f.cmdOeffeneHardwareOptionen.Caption(), Text(41) + " ==> " + Text(107));
    // The colour boxes by group: red, green, blue first, then blue, green, red.
    EXPECT_EQ(f.checkProjektorFarben(0).Caption(), "R");
    EXPECT_EQ(f.checkProjektorFarben(3).Caption(), "B");
    EXPECT_EQ(f.checkProjektorFarben(11).Caption(), "R");
}

// Filling maps each field to its control; the apply takes them back the same way.
TEST_F(ShowInfoWindow, FillAndApplyMapTheFields) {
    ShowInfoLeeren(ShowInfos);
    ShowInfos.Lasershow.Showname = "Gala";
    ShowInfos.Lasershow.Kartenzahl = 3;
    ShowInfos.Lasershow.Beamshow = false;
    ShowInfos.Lasershow.Grafikshow = true;
    ShowInfos.Technik.Projektor[0].Farbe = {true, false, false};
    ShowInfos.Technik.Projektor[1].Farbe = {true, false, false};
    ShowInfos.Technik.Projektor[3].Scanspeed = "30k";
    ShowInfos.Platzierung.Setup = 4;
    ShowInfos.Routing.Zuordnung[15][2] = true;
    ShowInfos.Routing.ProjektorRouting[15] = "Sat";
    ShowInfos.DMX.KeineDmxShow = true;
    ShowInfos.Weitere.SonstigeInfos = "Danke";
    FrmShowInfo& f = frmShowInfo;
    f.AktualisiereFrmShowInfo();
    EXPECT_TRUE(ApplyNormal()) << "filling is no change";
    EXPECT_EQ(f.txtShowname.Text(), "Gala");
    EXPECT_EQ(f.AuswahlKartenzahl.ListIndex(), 2);
    EXPECT_TRUE(f.OptShowtype(1).Value());
    EXPECT_FALSE(f.OptShowtype(0).Value());
    // Group 0's first box is its "R", group 1's its "B": only those two are ticked.
    for (int i = 0; i <= 11; ++i)
        EXPECT_EQ(f.checkProjektorFarben(i).Value(), (i == 0 || i == 3) ? rt::vbChecked : rt::vbUnchecked) << i;
    EXPECT_EQ(f.txtEmpfScanspeed(3).Text(), "30k");
    EXPECT_TRUE(f.OptProjektorSetup(4).Value());
    EXPECT_EQ(f.SpurCZuordnung(15).Value(), rt::vbChecked);
    EXPECT_EQ(f.SpurAZuordnung(0).Value(), rt::vbUnchecked) << "the design tick is replaced";
    EXPECT_EQ(f.txtHardware_ProjektorRouting(0).Text(), "");
    EXPECT_EQ(f.txtHardware_ProjektorRouting(15).Text(), "Sat");
    EXPECT_TRUE(f.optDMXVerwendung(0).Value()) << "no DMX show";
    EXPECT_FALSE(f.optDMXVerwendung(1).Value());
    EXPECT_EQ(f.txtSonstigeInfos.Text(), "Danke");

    // Back through the apply, after the user changed a few things.
    f.OptProjektorSetup(4).SetValue(false);  // no arrangement chosen: Setup stays
    f.optDMXVerwendung(1).SetValue(true);
    f.checkProjektorFarben(5).SetValue(rt::vbChecked);
    f.AuswahlKartenzahl.SetText("7 Karten");  // typed, not an entry
    Anwenden();
    EXPECT_EQ(ShowInfos.Platzierung.Setup, 4);
    EXPECT_FALSE(ShowInfos.DMX.KeineDmxShow);
    EXPECT_EQ(ShowInfos.Technik.Projektor[1].Farbe, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(ShowInfos.Lasershow.Kartenzahl, 0);
    EXPECT_TRUE(ShowInfos.Lasershow.Grafikshow);
    EXPECT_EQ(ShowInfos.Routing.ProjektorRouting[15], "Sat");
    EXPECT_TRUE(ShowInfos.Routing.Zuordnung[15][2]);
    // No picture was loaded: the blank area is stored, 500 × 500 pixels.
    EXPECT_EQ(ShowInfos.Lasershow.Bild.size(), 1000010u);
    EXPECT_TRUE(ApplyNormal());
    // Card count 0 selects no entry; an arrangement option chosen is taken.
    f.AktualisiereFrmShowInfo();
    EXPECT_EQ(f.AuswahlKartenzahl.ListIndex(), -1);
    f.OptProjektorSetup(2).SetValue(true);
    Anwenden();
    EXPECT_EQ(ShowInfos.Platzierung.Setup, 2);
}

// Every change the user can make turns the apply button green; filling and applying turn it
// back.
TEST_F(ShowInfoWindow, UserChangesTurnApplyGreen) {
    FrmShowInfo& f = frmShowInfo;
    const std::vector<std::pair<const char*, std::function<void()>>> aenderungen = {
        {"txtShowname", [&] { f.txtShowname.SetText("a"); }},
        {"txtGesamtlaenge", [&] { f.txtGesamtlaenge.SetText("3:20"); }},
        {"txtEmpfScanspeed(2)", [&] { f.txtEmpfScanspeed(2).SetText("20k"); }},
        {"txtHardware_ProjektorRouting(9)", [&] { f.txtHardware_ProjektorRouting(9).SetText("x"); }},
        {"txtVerwendeteDMXGeraete", [&] { f.txtVerwendeteDMXGeraete.SetText("x"); }},
        {"txtSonstigeInfos", [&] { f.txtSonstigeInfos.SetText("x"); }},
        {"AuswahlKartenzahl typed", [&] { f.AuswahlKartenzahl.SetText("9"); }},
        {"checkProjektorFarben(7)", [&] { f.checkProjektorFarben(7).SetValue(rt::vbChecked); }},
        {"SpurDZuordnung(12)", [&] { f.SpurDZuordnung(12).SetValue(rt::vbChecked); }},
        {"OptShowtype(2)", [&] { f.OptShowtype(2).SetValue(true); }},
        {"OptProjektorSetup(5)", [&] { f.OptProjektorSetup(5).SetValue(true); }},
    };
    for (const auto& [name, aendern] : aenderungen) {
        SCOPED_TRACE(name);
        ShowInfoLeeren(ShowInfos);
        f.AktualisiereFrmShowInfo();
        ASSERT_TRUE(ApplyNormal());
        aendern();
        EXPECT_TRUE(ApplyGruen());
    }
    // The title and the DMX choice do not count as changes.
    f.AktualisiereFrmShowInfo();
    f.txtTitel.SetText("x");
    f.optDMXVerwendung(0).SetValue(true);
    EXPECT_TRUE(ApplyNormal());
}

// Yes to the question saves the show with its sheet; No changes ShowInfos and writes nothing.
TEST_F(ShowInfoWindow, ApplySavesTheShowOnlyOnYes) {
    ShowOrdner = Ordner;
    ShowDateiName = "Party";
    frmShowInfo.AktualisiereFrmShowInfo();
    frmShowInfo.txtProgrammierer.SetText("Ada");
    Anwenden(rt::vbNo);
    EXPECT_EQ(ShowInfos.Lasershow.Programmierer, "Ada");
    EXPECT_TRUE(std::filesystem::is_empty(Ordner));
    Anwenden(rt::vbYes);
    ShowInfo gelesen;
    ASSERT_EQ(ShowInfoAusBytes(editortest::ReadFile(Ordner + "Party.info"), gelesen), "");
    EXPECT_EQ(gelesen.Lasershow.Programmierer, "Ada");
}

// Clearing resets the sheet at once and fills the window with the cleared values.
TEST_F(ShowInfoWindow, ClearAllFillsTheClearedValues) {
    LoadShippedTexts();
    Sprache = 0;
    frmShowInfo.Beschrifte();
    for (auto& p : ShowInfos.Technik.Projektor) p.Farbe = {true, true, true};
    ShowInfos.Lasershow.Kartenzahl = 4;
    ShowInfos.DMX.KeineDmxShow = true;
    frmShowInfo.cmdShowInfoLoeschen_Click();
    EXPECT_TRUE(rt::Dialogs::Shown().empty()) << "no question";
    for (int i = 0; i <= 11; ++i) EXPECT_EQ(frmShowInfo.checkProjektorFarben(i).Value(), rt::vbUnchecked) << i;
    for (const auto& p : ShowInfos.Technik.Projektor) EXPECT_EQ(p.Farbe, (std::array<bool, 3>{}));
    EXPECT_TRUE(frmShowInfo.optDMXVerwendung(1).Value()) << "DMX Show vorhanden";
    EXPECT_TRUE(frmShowInfo.OptShowtype(0).Value()) << "Beamshow";
    EXPECT_EQ(frmShowInfo.AuswahlKartenzahl.Text(), "1 Ausgabekarte");
    EXPECT_TRUE(ApplyNormal());
}

// The card-count entries speak the current language; relabelling keeps the chosen entry and
// is no change of the user's (and leaves one standing).
TEST_F(ShowInfoWindow, TheCardCountEntriesFollowTheLanguageAndKeepTheChoice) {
    LoadShippedTexts();
    FrmShowInfo& f = frmShowInfo;
    struct Sprachfall {
        uint8_t sprache;
        std::vector<std::string> eintraege;
    };
    const Sprachfall faelle[] = {
        {1, {"1 output card", "2 output cards", "3 output cards", "4 output cards"}},
        {0, {"1 Ausgabekarte", "2 Ausgabekarten", "3 Ausgabekarten", "4 Ausgabekarten"}},
    };
    ShowInfos.Lasershow.Kartenzahl = 3;
    f.AktualisiereFrmShowInfo();
    ASSERT_TRUE(ApplyNormal());
    // First with nothing to apply, then with a change of the user's standing.
    for (bool offen : {false, true}) {
        SCOPED_TRACE(offen);
        if (offen) f.txtProgrammierer.SetText("Ada");
        for (const Sprachfall& s : faelle) {
            Sprache = s.sprache;
            f.Beschrifte();
            std::vector<std::string> ist;
            for (int i = 0; i < f.AuswahlKartenzahl.ListCount(); ++i) ist.push_back(f.AuswahlKartenzahl.List(i));
            EXPECT_EQ(ist, s.eintraege);
            EXPECT_EQ(f.AuswahlKartenzahl.ListIndex(), 2);
            EXPECT_EQ(f.AuswahlKartenzahl.Text(), s.eintraege[2]);
            EXPECT_EQ(offen ? ApplyGruen() : ApplyNormal(), true) << "relabelling changes nothing of the user's";
        }
    }
}

// The default sheet: stored when the file exists (applied without a question either way);
// without it a message names the path and nothing is written. Loading it reads it back.
TEST_F(ShowInfoWindow, DefaultSheetStoreAndLoad) {
    const std::string standard = ProgrammDataPfad + "Standard.info";
    std::filesystem::remove(standard);
    frmShowInfo.AktualisiereFrmShowInfo();
    frmShowInfo.txtDatum.SetText("1.1.2027");
    rt::Dialogs::respond(rt::vbOK, "Fehler # file " + standard + " not found");
    frmShowInfo.cmdAlsStandardSpeichern_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(ShowInfos.Lasershow.Datum, "1.1.2027") << "already applied";
    EXPECT_FALSE(std::filesystem::exists(standard));
    rt::Dialogs::respond(rt::vbOK, Text(1003));
    frmShowInfo.cmdStandardLaden_Click();
    EXPECT_EQ(ShowInfos.Lasershow.Datum, "1.1.2027") << "unchanged";

    editortest::WriteFile(standard, ShowInfoBytes(ShowInfo{}));
    frmShowInfo.cmdAlsStandardSpeichern_Click();
    ResetShowInfos();
    frmShowInfo.cmdStandardLaden_Click();
    EXPECT_EQ(ShowInfos.Lasershow.Datum, "1.1.2027");
    EXPECT_EQ(frmShowInfo.txtDatum.Text(), "1.1.2027");
    EXPECT_TRUE(frmShowInfo.IsShown());
    EXPECT_EQ(GewaehlteSeite(), 0);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

// A folder with only the old note, shown automatically, opens on page 6 with the note; a
// sheet opens on page 0. The page buttons: the chosen one yellow, the others normal.
TEST_F(ShowInfoWindow, LoadShowsTheNoteOnPageSixAndASheetOnPageZero) {
    frmSequenzer.mnuAutomatischZeigen.SetChecked(true);
    editortest::WriteFile(Ordner + "[INFO].txt", "Alte Notiz");
    frmShowInfo.Unload();
    frmShowInfo.LadeShowInfo(Ordner, "Party.info");
    EXPECT_TRUE(frmShowInfo.IsShown());
    EXPECT_EQ(GewaehlteSeite(), 6);
    EXPECT_EQ(frmShowInfo.txtSonstigeInfos.Text(), "Alte Notiz");
    for (int i = 0; i <= 6; ++i)
        EXPECT_EQ(frmShowInfo.optInfo(i).BackColor(), i == 6 ? gfx::RGB(255, 255, 0) : rt::vbButtonFace) << i;

    ShowInfo blatt;
    ShowInfoLeeren(blatt);
    blatt.Lasershow.Showname = "Blatt";
    editortest::WriteFile(Ordner + "Party.info", ShowInfoBytes(blatt));
    frmShowInfo.LadeShowInfo(Ordner, "Party.info");
    EXPECT_EQ(GewaehlteSeite(), 0);
    EXPECT_EQ(frmShowInfo.txtShowname.Text(), "Blatt");
    EXPECT_EQ(frmShowInfo.txtSonstigeInfos.Text(), "") << "the sheet replaces the note";
    frmShowInfo.optInfo_Click(3);
    EXPECT_EQ(GewaehlteSeite(), 3);
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// The way to the hardware page: open at once with no password set, shut after a wrong one.
TEST_F(ShowInfoWindow, HardwarePageOpensBehindTheOptionsLock) {
    frmShowInfo.cmdOeffeneHardwareOptionen_Click();
    EXPECT_TRUE(rt::Dialogs::Shown().empty()) << "no prompt without a password";
    EXPECT_TRUE(formOptionen.IsShown());
    EXPECT_TRUE(formOptionen.RahmenOptionen(5).Visible());
    formOptionen.Unload();

    OptionenPasswort = OptionenPasswortDigest("geheim");
    rt::Dialogs::respond(rt::Answer::Text("Geheim"), "Enter password");
    rt::Dialogs::respond(rt::vbOK, "meep...");
    frmShowInfo.cmdOeffeneHardwareOptionen_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(formOptionen.IsShown());
}

// A picture loaded for the logo is drawn into the area and turns apply green.
TEST_F(ShowInfoWindow, LoadedLogoIsStoredByTheApply) {
    const std::string bmp = Ordner + "logo.bmp";
    gfx::Image(10, 10, gfx::ToPixel(gfx::RGB(0, 0, 255))).SaveBmp(bmp);
    frmShowInfo.AktualisiereFrmShowInfo();
    rt::Dialogs::respond(rt::Answer::Cancel(), Text(194));
    frmShowInfo.cmdLoadPicture_Click();
    EXPECT_TRUE(ApplyNormal()) << "a cancelled choice changes nothing";
    rt::Dialogs::respond(rt::Answer::File(bmp), Text(194));
    frmShowInfo.cmdLoadPicture_Click();
    EXPECT_TRUE(ApplyGruen());
    Anwenden();
    const std::string& bild = ShowInfos.Lasershow.Bild;
    ASSERT_EQ(bild.size(), 1000010u);
    EXPECT_EQ(bild.substr(10, 4), std::string("\xFF\x00\x00\x00", 4)) << "blue, top left";
    EXPECT_EQ(bild.substr(bild.size() - 4), std::string("\xFF\x00\x00\x00", 4)) << "stretched to the corner";
    // Filled back into a cleared window, the logo returns.
    frmShowInfo.picShowInfo.Cls();
    frmShowInfo.AktualisiereFrmShowInfo();
    EXPECT_EQ(frmShowInfo.picShowInfo.Image().At(499, 499), gfx::ToPixel(gfx::RGB(0, 0, 255)));
}

} // namespace
