#pragma once
// The playlist tests' fixture: the options window with its routing matrix and output
// choosers, the playlist window, the shipped texts, a folder of the test's own, and helpers
// that build entries and read what the message boxes said.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/MessageTexts.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/playlist/PlaylistFile.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/FileLists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace playlisttest {

class PlaylistTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        StartCoreServices();
        LoadShippedTexts();
        ResetDeviceTable();
        ResetProjectorSettings();
        ResetPlaylistData();
        rt::SetDriveTable({});
        for (long j = 0; j <= 15; ++j) HardwareBezeichnung(j) = std::string(1, static_cast<char>('A' + j));
        formOptionen.Load();
        formOptionen.AusgabeListenNeuFuellen();
        frmPlayList.Load();
        frmSequenzer.Dateiname_oeffnen.clear();
        Ordner = Root() + "/lists/";
        std::filesystem::create_directories(Ordner);
        StartPfad(2) = Ordner;
    }
    void TearDown() override {
        frmPlayList.Unload();
        formOptionen.Unload();
        frmSequenzer.Dateiname_oeffnen.clear();
        ResetPlaylistData();
        ResetProjectorSettings();
        ResetDeviceTable();
        EditorTest::TearDown();
    }

    static std::string T(int n) { return MessageTable(Sprache, n); }
    static std::vector<std::string> Boxes() {
        std::vector<std::string> out;
        for (const auto& d : rt::Dialogs::Shown())
            if (d.kind == rt::DialogRecord::Kind::MsgBox) out.push_back(d.text);
        return out;
    }
    // Titles of the file dialogs shown.
    static std::vector<std::string> FileDialogs() {
        std::vector<std::string> out;
        for (const auto& d : rt::Dialogs::Shown())
            if (d.kind == rt::DialogRecord::Kind::File) out.push_back(d.text);
        return out;
    }
    // An entry as a user would have added it, with recognisable values in every field.
    static PlaylistEntry Eintrag(const std::string& pfad, const std::string& datei, int32_t pps = 10000) {
        PlaylistEntry e;
        e.ShowPfad = pfad;
        e.ShowDatei = datei;
        e.PPS.fill(pps);
        return e;
    }
    // Makes the playlist these entries and the list its lines.
    static void Liste(const std::vector<PlaylistEntry>& eintraege) {
        PlaylistEntries.ReDim(-1, static_cast<long>(eintraege.size()) - 1);
        for (std::size_t i = 0; i < eintraege.size(); ++i) PlaylistEntries(static_cast<long>(i)) = eintraege[i];
        frmPlayList.ListeNeuAufbauen();
    }
    static std::vector<std::string> Zeilen() {
        std::vector<std::string> out;
        for (int i = 0; i < frmPlayList.lstPlayList.ListCount(); ++i) out.push_back(frmPlayList.lstPlayList.List(i));
        return out;
    }
    static std::vector<std::string> Pfade() {
        std::vector<std::string> out;
        for (long i = 0; i <= PlaylistEntries.UBound(); ++i) out.push_back(PlaylistEntries(i).ShowPfad);
        return out;
    }
    static std::vector<int> Markiert() {
        std::vector<int> out;
        for (int i = 0; i < frmPlayList.lstPlayList.ListCount(); ++i)
            if (frmPlayList.lstPlayList.Selected(i)) out.push_back(i);
        return out;
    }
    // Marks lines without running the selection (as a user's Ctrl clicks would leave them).
    static void Markieren(std::initializer_list<int> zeilen) {
        for (int z : zeilen) frmPlayList.SuchergebnisMarkieren(static_cast<int16_t>(z));
    }

    std::string Ordner;
};

} // namespace playlisttest
