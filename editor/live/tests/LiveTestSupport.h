#pragma once
// The fixture of the live tests: the editor fixture with the show data, effect tables, live
// tables and key tables at their start values, a library of figures 0 … 4, a DMX macro list
// of six entries, and the show's media a scripted player.
#include "editor/core/EditorTestSupport.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/SimulationView.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/media/MediaData.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/OutputClock.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "platform/media/ScriptedPlayer.h"

#include <memory>

namespace livetest {

// Show data, effect, live, key-bank, show-part and DMX tables at their start values, and what
// loading a live show or scanning its folder sizes (device buffers, output tables).
inline void LiveTabellenZuruecksetzen() {
    ResetShowData();
    ResetEffectState();
    ResetLiveTrackEvents();
    ResetLiveKeys();
    ResetKeyBanks();
    ResetLiveValues();
    ResetShowparts();
    DmxTabellenAnlegen();
    ResetDeviceTable();
    ResetDevicePointBuffers();
    ResetOutputPoints();
    ResetProjectorSettings();
}

class LiveTest : public editortest::EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        Zuruecksetzen();
        Figures.ReDim(-1, 4);
        EintragsArt.ReDim(-1, 4);
        for (long f = -1; f <= 4; ++f) Figures(f) = LeereFigur();
        frmHaupt.lstFiguren.Clear();
        for (int e = 0; e <= 4; ++e) frmHaupt.lstFiguren.AddItem("Eintrag " + std::to_string(e));
        frmDMX.lstDMXMakro.Clear();
        for (int e = 0; e <= 5; ++e) frmDMX.lstDMXMakro.AddItem("Makro " + std::to_string(e));
        auto player = std::make_unique<media::ScriptedPlayer>();
        medium = player.get();
        ShowMedienPlayer.BackendSetzen(std::move(player));
        medium->AddMedia("show.wav", {});
        ShowMedienPlayer.DS_OpenFile("show.wav", 0, 0, 0, 0, 0);
        medium->SetDurationSeconds(600);
        keyListeGespeichert = 0;
        frmHaupt.cmdSaveKeyList.Click = [this] { ++keyListeGespeichert; };
    }
    void TearDown() override {
        frmHaupt.cmdSaveKeyList.Click = [] { frmHaupt.cmdSaveKeyList_Click(); };
        ShowMedienPlayer.Zuruecksetzen();
        Zuruecksetzen();
        EditorTest::TearDown();
    }
    static void Zuruecksetzen() {
        LiveTabellenZuruecksetzen();
        DmxEingabeGeraet = 0;
        for (long i = RecordSpuren.LBound(); i <= RecordSpuren.UBound(); ++i) RecordSpuren(i) = false;
        TimelineAufnahmeAktiv = false;
        TimelineSpielt = false;
        TurboModus = false;
        ShowZeit = 0;
        AusgabeStartZeit = 0;
        SpurAnzahl = 12;
        AufnahmeEvents.ReDim(0, 0);
    }

    media::ScriptedPlayer* medium = nullptr;
    int keyListeGespeichert = 0;
};

} // namespace livetest
