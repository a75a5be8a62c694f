// The timeline window's show commands through the dialog responder: load, the name prompt of
// save and save as, new show, clear, the save button, the recent files (show, playlist, live
// show, vanished folder, other endings) and the information menu.
#include "ShowTestSupport.h"

#include "editor/live/frmLive.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/shell/frmHaupt.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shows/frmShowInfo.h"
#include "platform/forms/Input.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ShowCommands = showtest::ShowTest;

std::vector<std::string> ZehnEintraege() {
    std::vector<std::string> l;
    for (int i = 0; i <= 9; ++i) l.push_back("/shows/s" + std::to_string(i) + "/s" + std::to_string(i) + ".shw");
    return l;
}
void ListeSetzen(const std::vector<std::string>& l) {
    for (long i = 0; i <= 9; ++i) ZuletztGeoeffneteDateien(i) = l[static_cast<std::size_t>(i)];
}

// Loading through the command: folder and name from the path, the start folder, the recent
// list, no event list keeps the two placeholders (10 ms, the second ending at the show's
// length), the view reset and the information window shown.
TEST_F(ShowCommands, LoadCommandSetsTheShowAndKeepsTwoPlaceholders) {
    NoMp3Bereitstellen();
    ZwoelfZeilen("Party", "fehlt.mp3");
    ListeSetzen(ZehnEintraege());
    // The load ends with a rewind: the cursor and the auto-loop box start over.
    LoopAnfang = 5000;
    frmSequenzer.checkAutoLoop.SetEnabled(true);
    frmSequenzer.Dateiname_oeffnen = Ordner + "Party.shw";
    MedienFrageAblehnen();
    frmSequenzer.mnuShowLaden_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(ShowOrdner, Ordner);
    EXPECT_EQ(ShowDateiName, "Party");
    EXPECT_EQ(StartPfad(0), Ordner);
    EXPECT_FALSE(ShowLadenMenueAktiv);
    ASSERT_EQ(Sequence.UBound(), 1);
    for (long i : {0L, 1L}) {
        EXPECT_EQ(Sequence(i).StartZeit, 10);
        EXPECT_EQ(Sequence(i).Spur, 0);
    }
    EXPECT_NEAR(Sequence(1).EndZeit, 600000, 1000);
    EXPECT_EQ(Sequence(1).EndZeit, ShowLaenge);
    ASSERT_TRUE(frmSequenzer.ScaleXmax.has_value());
    EXPECT_DOUBLE_EQ(*frmSequenzer.ScaleXmax, ShowLaenge + 10);
    // A new path: the others move down, entry 9 drops out, all ten written.
    std::vector<std::string> erwartet = ZehnEintraege();
    erwartet.insert(erwartet.begin(), Ordner + "Party.shw");
    erwartet.pop_back();
    EXPECT_EQ(Liste(), erwartet);
    EXPECT_EQ(GespeicherteListe(), erwartet);
    EXPECT_EQ(frmSequenzer.mnuZuletztGeoeffnete(0).Caption(), "Party.shw");
    EXPECT_EQ(frmHaupt.mnuZuletztGeoeffnete(9).Caption(), "s8.shw");
    EXPECT_TRUE(frmShowInfo.IsShown()) << "shown automatically";
    EXPECT_EQ(LoopAnfang, 0);
    EXPECT_FALSE(frmSequenzer.checkAutoLoop.Enabled());
}

// A path that is already entry 3, loaded or saved, leaves the list and the settings bytes.
TEST_F(ShowCommands, KnownEntryLeavesListAndSettings) {
    ZwoelfZeilen("Party", "x.mp3");
    std::vector<std::string> l = ZehnEintraege();
    l[3] = Ordner + "Party.shw";
    ListeSetzen(l);
    Modul_Global::ZuletztGeoeffneteEintragen(l[0]);
    INI_Schreiben_Lesen::IniWriteString("Andere", "Schluessel", "1", IniDatei);
    const std::string vorher = editortest::ReadFile(IniDatei);
    frmSequenzer.Dateiname_oeffnen = l[3];
    MedienFrageAblehnen();
    frmSequenzer.mnuShowLaden_Click();
    std::string folder = Ordner, name = "Party";
    Modul_Global::ShowSpeichern(folder, name);
    EXPECT_EQ(Liste(), l);
    EXPECT_EQ(editortest::ReadFile(IniDatei), vorher);
}

TEST_F(ShowCommands, CancelledOpenChangesNothing) {
    ShowOrdner = Ordner;
    ShowDateiName = "Alt";
    rt::Dialogs::respond(rt::Answer::Cancel());
    frmSequenzer.mnuShowLaden_Click();
    EXPECT_FALSE(ShowLadenMenueAktiv);
    EXPECT_EQ(ShowDateiName, "Alt");
    EXPECT_EQ(rt::Dialogs::Shown().at(0).text, Text(193));
}

// "Müller" is refused with 1002 and asked again; "Mueller" writes the four files and deletes
// "Show.opt".
TEST_F(ShowCommands, SaveRefusesUmlautsAndWritesTheShow) {
    ShowOrdner = Ordner;
    ShowDateiName = kShowNichtVergeben;
    editortest::WriteFile(Ordner + "Show.opt", "alt");
    rt::Dialogs::respond(rt::Answer::Text("M\xFCller"), Text(258));
    rt::Dialogs::respond(rt::vbOK, Text(1002));
    rt::Dialogs::respond(rt::Answer::Text("Mueller"), Text(258));
    frmSequenzer.mnuShowSpeichern_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    for (const char* ende : {".shw", ".qdp", ".seq", ".info"})
        EXPECT_TRUE(std::filesystem::exists(Ordner + "Mueller" + ende)) << ende;
    EXPECT_FALSE(std::filesystem::exists(Ordner + "Show.opt"));
    EXPECT_EQ(formOptionen.ShowName.Text(), "Mueller");
    EXPECT_EQ(ShowDateiName, "Mueller");
}

// A cancelled prompt saves nothing and leaves the show without a name; save as writes the
// new files beside the old ones.
TEST_F(ShowCommands, CancelledPromptAndSaveAs) {
    ShowOrdner = Ordner;
    ShowDateiName.clear();
    frmSequenzer.mnuShowname.SetCaption("alt");
    rt::Dialogs::respond(rt::Answer::Cancel());
    frmSequenzer.mnuShowSpeichern_Click();
    EXPECT_TRUE(std::filesystem::is_empty(Ordner));
    EXPECT_EQ(ShowDateiName, "");
    EXPECT_EQ(frmSequenzer.mnuShowname.Caption(), "");

    ShowDateiName = "Erste";
    frmSequenzer.mnuShowSpeichern_Click();  // named: no prompt
    const std::string alt = editortest::ReadFile(Ordner + "Erste.seq");
    rt::Dialogs::respond(rt::Answer::Text("Zweite"), Text(258));
    frmSequenzer.mnuShowSpeichernUnter_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(editortest::ReadFile(Ordner + "Erste.seq"), alt);
    EXPECT_TRUE(std::filesystem::exists(Ordner + "Erste.shw"));
    for (const char* ende : {".shw", ".qdp", ".seq", ".info"})
        EXPECT_TRUE(std::filesystem::exists(Ordner + "Zweite" + ende)) << ende;
    EXPECT_EQ(frmHaupt.DateinameFarbpalette, Ordner + "Zweite.qdp");
}

// A new show empties the timeline and asks for its media and its name; with both cancelled it
// has no media and nothing is saved. The save button runs the save once under its busy flag.
TEST_F(ShowCommands, NewShowClearAndSaveButton) {
    ShowOrdner = Ordner;
    ShowDateiName = "Alt";
    Sequence.ReDim(0, 4);
    rt::Dialogs::respond(rt::Answer::Cancel(), Text(192));
    rt::Dialogs::respond(rt::vbOK, "Please select a Audio or Videofile");
    rt::Dialogs::respond(rt::Answer::Cancel());
    frmSequenzer.mnuNeueShow_Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(Sequence.UBound(), 0);
    EXPECT_EQ(ShowDateiName, "");
    EXPECT_EQ(SoundName, kKeineMedienDatei);
    EXPECT_EQ(ShowOrdner, Ordner);
    EXPECT_TRUE(std::filesystem::is_empty(Ordner));

    Sequence.ReDim(0, 4);
    ShowDateiName = "Alt";
    frmSequenzer.mnuLoescheSequenz_Click();
    EXPECT_EQ(Sequence.UBound(), 0);
    EXPECT_EQ(ShowDateiName, "Alt");

    frmSequenzer.ButtonBesetzt[2] = true;
    frmSequenzer.cmdShowSpeichern_Click();
    EXPECT_FALSE(std::filesystem::exists(Ordner + "Alt.shw")) << "busy: nothing";
    frmSequenzer.ButtonBesetzt[2] = false;
    frmSequenzer.cmdShowSpeichern.SetValue(rt::vbChecked);
    EXPECT_TRUE(std::filesystem::exists(Ordner + "Alt.shw"));
    EXPECT_EQ(frmSequenzer.cmdShowSpeichern.Value(), rt::vbUnchecked);
    EXPECT_FALSE(frmSequenzer.ButtonBesetzt[2]);
}

// Recent entries by their ending: a show whose folder vanished is reported and leaves the
// list (entry 9 becomes " "); a playlist reaches its loader; a live show its loader, and
// leaves the list when that fails; "SHW" does nothing in the timeline and leaves the list
// from the main window's menu.
TEST_F(ShowCommands, RecentEntriesByEnding) {
    std::vector<std::string> l = ZehnEintraege();
    l[2] = Root() + "/weg/Gone.shw";
    l[4] = Ordner + "liste.pll";
    l[5] = Ordner + "fehlt.live";
    l[6] = Ordner + "GROSS.SHW";
    ListeSetzen(l);
    rt::Dialogs::respond(rt::vbOK, "Path not found");
    frmSequenzer.mnuZuletztGeoeffnete_Click(2);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    std::vector<std::string> erwartet = l;
    erwartet.erase(erwartet.begin() + 2);
    erwartet.push_back(" ");
    EXPECT_EQ(Liste(), erwartet);
    std::vector<std::string> gespeichert = erwartet;
    gespeichert.back() = "";
    EXPECT_EQ(GespeicherteListe(), gespeichert);
    EXPECT_EQ(frmSequenzer.Dateiname_oeffnen, "");

    // The playlist, moved up, reaches its loader, which reports the missing file.
    rt::Dialogs::respond(rt::vbOK, Ordner + "liste.pll");
    frmSequenzer.mnuZuletztGeoeffnete_Click(3);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_TRUE(frmPlayList.IsShown());

    rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 1462));
    frmSequenzer.mnuZuletztGeoeffnete_Click(4);  // the live show
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_TRUE(frmLive.IsShown());
    erwartet.erase(erwartet.begin() + 4);
    erwartet.push_back(" ");
    EXPECT_EQ(Liste(), erwartet);

    // The main window's recent menu: the playlist goes to the timeline's command; there
    // "GROSS.SHW", an ending the main window opens nothing by, leaves the list unopened.
    const std::size_t boxen = rt::Dialogs::Shown().size();
    frmHaupt.Show();
    Modul_Global::ZuletztGeoeffneteAktualisieren();
    ASSERT_EQ(frmHaupt.mnuZuletztGeoeffnete(4).Caption(), "GROSS.SHW");
    std::string gewaehlt;
    frmSequenzer.mnuShowLaden.Click = [&] { gewaehlt += frmSequenzer.Dateiname_oeffnen; };
    frmPlayList.cmdLaden.Click = [&] { gewaehlt += frmSequenzer.Dateiname_oeffnen; };
    EXPECT_TRUE(rt::input::ChooseMenu(frmHaupt.mnuZuletztGeoeffnete(3)));  // the playlist
    EXPECT_TRUE(rt::input::ChooseMenu(frmHaupt.mnuZuletztGeoeffnete(4)));
    frmSequenzer.mnuShowLaden.Click = [] { frmSequenzer.mnuShowLaden_Click(); };
    frmPlayList.cmdLaden.Click = [] { frmPlayList.cmdLaden_Click(); };
    EXPECT_EQ(gewaehlt, Ordner + "liste.pll");
    erwartet.erase(erwartet.begin() + 4);
    erwartet.push_back(" ");
    EXPECT_EQ(Liste(), erwartet);
    EXPECT_EQ(rt::Dialogs::Shown().size(), boxen);
    EXPECT_EQ(frmSequenzer.Dateiname_oeffnen, "");
}

// Automatic showing: unticked, a load closes the information window and the settings hold 0.
TEST_F(ShowCommands, AutomaticShowingOff) {
    NoMp3Bereitstellen();
    ZwoelfZeilen("Party", "x.mp3");
    EXPECT_TRUE(frmSequenzer.mnuAutomatischZeigen.Checked());
    frmSequenzer.mnuAutomatischZeigen_Click();
    EXPECT_FALSE(frmSequenzer.mnuAutomatischZeigen.Checked());
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("Allgemein", "mnuAutomatischZeigen.Checked", "", IniDatei), "0");
    frmShowInfo.Show();
    frmSequenzer.Dateiname_oeffnen = Ordner + "Party.shw";
    MedienFrageAblehnen();
    frmSequenzer.mnuShowLaden_Click();
    EXPECT_FALSE(frmShowInfo.IsLoaded());
    frmSequenzer.mnuAutomatischZeigen_Click();
    EXPECT_EQ(INI_Schreiben_Lesen::IniGetString("Allgemein", "mnuAutomatischZeigen.Checked", "", IniDatei), "-10000");
}

// Shown automatically after a load, the window holds the loaded show's sheet: a show without
// one gets the cleared sheet, not the values of the show loaded before it.
TEST_F(ShowCommands, TheSheetShownAfterALoadIsTheLoadedShows) {
    // The window's card-count entries in German, as the sheet's check below reads them.
    LoadShippedTexts();
    Sprache = 0;
    NoMp3Bereitstellen();
    ShowInfo blatt;
    ShowInfoLeeren(blatt);
    blatt.Lasershow.Showname = "Blatt der ersten Show";
    blatt.Lasershow.Kartenzahl = 3;
    editortest::WriteFile(Ordner + "Erste.info", ShowInfoBytes(blatt));
    for (const char* name : {"Erste", "Zweite"}) ZwoelfZeilen(name, "No.mp3");
    frmSequenzer.mnuAutomatischZeigen.SetChecked(true);
    frmSequenzer.Dateiname_oeffnen = Ordner + "Erste.shw";
    frmSequenzer.mnuShowLaden_Click();
    ASSERT_TRUE(frmShowInfo.IsShown());
    EXPECT_EQ(frmShowInfo.txtShowname.Text(), "Blatt der ersten Show");
    frmSequenzer.Dateiname_oeffnen = Ordner + "Zweite.shw";
    frmSequenzer.mnuShowLaden_Click();
    EXPECT_TRUE(frmShowInfo.IsShown());
    EXPECT_EQ(ShowInfos.Lasershow.Showname, "");
    EXPECT_EQ(frmShowInfo.txtShowname.Text(), "");
    EXPECT_EQ(frmShowInfo.AuswahlKartenzahl.Text(), "1 Ausgabekarte");
    EXPECT_FALSE(frmShowInfo.cmdUebernehmen.Enabled()) << "nothing to apply";
    EXPECT_TRUE(rt::Dialogs::Shown().empty());
}

// A recent show whose file is gone from a folder that still exists: reported by name, and
// it leaves the list.
TEST_F(ShowCommands, RecentShowWhoseFileIsGoneLeavesTheList) {
    MessageTable.Set(Sprache, 1039, "wurde nicht gefunden.");
    std::vector<std::string> l = ZehnEintraege();
    l[1] = Ordner + "Fehlt.shw";
    ListeSetzen(l);
    rt::Dialogs::respond(rt::vbOK, "Fehlt.shw wurde nicht gefunden.");
    frmSequenzer.mnuZuletztGeoeffnete_Click(1);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    std::vector<std::string> erwartet = l;
    erwartet.erase(erwartet.begin() + 1);
    erwartet.push_back(" ");
    EXPECT_EQ(Liste(), erwartet);
}

} // namespace
