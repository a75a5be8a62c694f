#pragma once
// The show tests' fixture: the timeline fixture with the show player created (the real media
// backend with its silent sink), a show folder of the test's own, and helpers that write
// show files line by line and read the settings file's recent-files keys.
#include "editor/sequencer/tests/TimelineTestSupport.h"

#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/ShowData.h"
#include "editor/library/tests/LibraryScanReset.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "editor/options/formOptionen.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowInfo.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace showtest {

class ShowTest : public timelinetest::TimelineTest {
protected:
    void SetUp() override {
        timelinetest::TimelineTest::SetUp();
        ResetLibraryScanState();
        ResetShowCommandState();
        ShowMedienPlayer.Erstellen();
        // In the program the timeline window is loaded before any show command runs.
        frmSequenzer.Load();
        Ordner = Root() + "/shows/Party/";
        std::filesystem::create_directories(Ordner);
    }
    void TearDown() override {
        ShowLadenAktiv = false;
        ShowDateiName.clear();
        ResetLibraryScanState();
        ResetShowCommandState();
        timelinetest::TimelineTest::TearDown();
    }
    // The timeline window's show members outlive its loads, as in one run of the program.
    static void ResetShowCommandState() {
        frmSequenzer.Dateiname_oeffnen.clear();
        frmSequenzer.SequenzName.clear();
        frmSequenzer.Erfolg = true;
    }
    // What the library scan of a show folder reads and sizes, as the library tests reset it.
    static void ResetLibraryScanState() {
        ResetLibraryScanInputs();
        frmHaupt.AlterLstDirPfad.clear();
        frmHaupt.AltesVerzeichnis.clear();
        frmHaupt.Saven = frmHaupt.Optimierung = false;
        frmHaupt.Init = false;
        frmHaupt.lstDriveChange = false;
    }

    // The program folder's silent "No.mp3" (ten minutes).
    void NoMp3Bereitstellen() {
        std::filesystem::copy_file(editortest::BuiltProgramFolder() + "/No.mp3", ProgramFolder() + "/No.mp3",
                                   std::filesystem::copy_options::overwrite_existing);
    }
    // A show file of these lines (CR LF each) in the show folder.
    void ShowDateiSchreiben(const std::string& Name, std::initializer_list<std::string> Zeilen) {
        std::string text;
        for (const std::string& z : Zeilen) text += z + "\r\n";
        editortest::WriteFile(Ordner + Name + ".shw", text);
    }
    // The twelve lines our save writes, with the media line given.
    void ZwoelfZeilen(const std::string& Name, const std::string& Medium, const std::string& Zeile8 = "False") {
        ShowDateiSchreiben(Name, {ShowDateiKopf, "", "Party Show", Medium, "0,05", "0.02", "", Zeile8,
                                  "PlayIldaWirdNichtMehrBenutzt", "V7", "2026-01-02", "10:11:12"});
    }
    // The next modal display of the options window (the question for a missing media file)
    // gets `action`, run inside it.
    void WennOptionenModal(std::function<void()> action) {
        harness.AtDoEvents(1, [this, action] {
            if (formOptionen.IsLoaded() && formOptionen.IsModal() && formOptionen.Visible()) {
                action();
                return;
            }
            WennOptionenModal(action);
        });
    }
    // The user meets the missing-media message and closes the options window without a new
    // file ("Close Window").
    void MedienFrageAblehnen() {
        rt::Dialogs::respond(rt::vbOK, MessageTable(Sprache, 304));
        WennOptionenModal([] { formOptionen.Command1_Click(); });
    }
    // ShowLaden as the commands call it: name and folder set first.
    void Laden(const std::string& Name) {
        ShowDateiName = Name;
        ShowOrdner = Ordner;
        Modul_Global::ShowLaden(ShowDateiName, ShowOrdner);
    }
    // Entries 0 … 9 of the recent-files list as the settings file holds them (the reader
    // trims, so an empty place " " reads as "").
    std::vector<std::string> GespeicherteListe() {
        std::vector<std::string> liste;
        for (int i = 0; i <= 9; ++i)
            liste.push_back(INI_Schreiben_Lesen::IniGetString("LastFiles", "LastFile(" + std::to_string(i) + ")", "<fehlt>",
                                                              IniDatei));
        return liste;
    }
    std::vector<std::string> Liste() {
        std::vector<std::string> liste;
        for (long i = 0; i <= 9; ++i) liste.push_back(ZuletztGeoeffneteDateien(i));
        return liste;
    }
    static bool Vermerkt(const std::string& teil) {
        for (const std::string& p : diag::PendingNoted())
            if (p.find(teil) != std::string::npos) return true;
        return false;
    }

    std::string Ordner;
};

} // namespace showtest
