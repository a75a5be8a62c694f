#pragma once
// Fixture of the output-switching, play-loop and single-frame tests: the device buffer
// fixture plus the effect state, the send stage, the output state, the timeline and media
// stand-ins, and a white two-point figure 1 that renders visibly on side A.
#include "editor/playback/tests/PipelineTestSupport.h"
#include "editor/canvas/ColourTable.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/library/frmIcons.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmLive.h"
#include "editor/media/CountDown.h"
#include "editor/media/clsDShowControl.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/tests/DeviceBufferTestSupport.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/OutputClock.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/ShowParts.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/dac/Simulation.h"
#include "editor/media/tests/ScriptedShowMedia.h"
#include "platform/media/ScriptedPlayer.h"
#include "platform/forms/Input.h"
#include "platform/vb/DateTime.h"

#include <map>
#include <string>
#include <vector>

namespace playbacktest {

// The show's media: a scripted player opened on a file whose length and position the tests set
// (the position stays where it is put).
inline media::ScriptedPlayer& GeskriptetesMedium() { return editortest::ScriptedShowMedia(); }
inline void MedienPosition(double Sekunden) { GeskriptetesMedium().SetPositionSeconds(Sekunden); }
inline void MedienDauer(double Sekunden) { GeskriptetesMedium().SetDurationSeconds(Sekunden); }

inline constexpr const char* kAus = "Laser aus (Test)";
inline constexpr const char* kAn = "Laser an (Test)";

class PlayLoopTest : public devicetest::DeviceBufferTest {
protected:
    // The shipped texts (the questions and captions a user reads), with the test's own two
    // laser captions kept, which the loop and the buttons are compared with.
    void GelieferteTexteMitTestCaptions() {
        LoadShippedTexts();
        MessageTable.Set(Sprache, 61, kAus);
        MessageTable.Set(Sprache, 62, kAn);
    }
    void SetUp() override {
        DeviceBufferTest::SetUp();
        Zuruecksetzen();
        MessageTable.Set(Sprache, 61, kAus);
        MessageTable.Set(Sprache, 62, kAn);
        // Without the simulation's own captions (a test that wants them loads the shipped
        // texts) simulation mode keeps these two, whatever an earlier test of the program read.
        MessageTable.Set(Sprache, 1402, "");
        MessageTable.Set(Sprache, 1403, "");
        MessageTable.Set(Sprache, 93, "Keine Figur");
        frmHaupt.Standard_QDL_Palette_erstellen();
        pipelinetest::NeutraleAusgaben();
        for (long o = 0; o <= 15; ++o) PPS(o) = 30000;
        SideRouting(0, 0) = true;
        for (long t = Tracks.LBound(); t <= Tracks.UBound(); ++t) Tracks(t).Figur = -1;
        frmHaupt.Show();
        for (rt::ButtonBase* b : std::initializer_list<rt::ButtonBase*>{&frmHaupt.cmdPlay, &frmHaupt.cmdStop,
                                                                       &frmLive.cmdPlay, &frmLive.cmdStop})
            b->SetCaption(kAus);
        // The live window's load stopped every track through the dispatcher: not the test's.
        ResetLiveTrackEvents();
        // The library list: entry 0 the working figure, entry 1 the test figure.
        frmHaupt.lstFiguren.Clear();
        for (int e = 0; e <= 1; ++e) frmHaupt.lstFiguren.AddItem("Figur " + std::to_string(e));
        Figur(1, 1);
    }
    void TearDown() override {
        Zuruecksetzen();
        DeviceBufferTest::TearDown();
    }
    static void Zuruecksetzen() {
        ResetEffectState();
        ResetAusgabeFarbtabelle();
        ResetColourCurves();
        ResetLiveValues();
        ResetLiveTrackEvents();
        ResetFrameSending();
        ResetOutputSwitching();
        ResetCountDown();
        ResetShowparts();
        vb::ResetNow();
        ShowMedienPlayer.Zuruecksetzen();
        TimelineSpielt = false;
        LoopEnde = 0;
        frmSequenzer.LoopAnfangEndeBekannt = false;
        frmSequenzer.Restart = false;
        frmHaupt.Simulation = false;
        frmHaupt.cmdPlayBesetzt = frmHaupt.cmdStopBesetzt = frmHaupt.cmdSimulationBesetzt = false;
        frmHaupt.AktuellFrameBesetzt = false;
        frmZeichensatz.TextAuftraege.clear();
        SimulationBilderGezeichnet = 0;
        for (long s = 0; s <= 3; ++s) CountDownAusgabe(s) = false;
    }

    // Figure `nr` with `frames` frames of white points; frame k has 2 + k points, so frames
    // can be told apart on the device.
    static void Figur(int16_t nr, int frames) {
        if (Figures.UBound() < nr) Figures.ReDimPreserve(Figures.LBound(), nr);
        Figure f = LeereFigur();
        f.Frames.ReDim(0, frames - 1);
        for (int k = 0; k < frames; ++k) {
            f.Frames(k).Punkte.ReDim(0, 2 + k);
            for (int p = 1; p <= 2 + k; ++p)
                f.Frames(k).Punkte(p) = LaserPoint{static_cast<int16_t>(1000 * p), static_cast<int16_t>(-500 * p), 4095, 0};
        }
        for (auto [k, v] : std::map<int, double>{{0, 127}, {2, 127}, {3, 127}, {4, 127}, {5, 127}, {6, 127},
                                                 {164, 1}, {180, 1}, {181, 1}, {182, 100}, {398, 1}, {400, 0}})
            f.Params(k) = v;
        f.Params(190) = 654000;
        Figures(nr) = std::move(f);
    }

    // One simulated device of the family, found by the device scan and bound to the outputs.
    static long Geraet(dac::Family family, int16_t kind, std::initializer_list<long> ausgaben) {
        dac::sim::FamilyConfig c;
        c.devices.resize(1);
        dac::sim::Configure(family, c);
        frmHaupt.Init_Hardware();
        long d = -1;
        for (long i = 2; i <= Devices.UBound(); ++i)
            if (Devices(i).Kind == kind) d = i;
        for (long o : ausgaben) OutputDevice(o) = static_cast<int16_t>(d);
        frmHaupt.DimensionierenA();
        return d;
    }

    // Output on, in the lasers' words or (in simulation mode) the simulation's.
    static bool Laeuft() { return ausgabe::Laeuft(); }
    // Switches output off as the sequencer's stop does (a timeline start shows no Stop button).
    static void Stoppen() {
        if (Laeuft()) frmHaupt.LaserAnAus();
    }
    // The four Play/Stop captions all read `text`.
    static bool Beschriftet(const char* text) {
        return frmHaupt.cmdPlay.Caption() == text && frmHaupt.cmdStop.Caption() == text &&
               frmLive.cmdPlay.Caption() == text && frmLive.cmdStop.Caption() == text;
    }
    static std::vector<std::string> Namen(dac::Family f) { return dac::sim::CallNames(f); }
    static int Anzahl(const std::vector<std::string>& namen, const std::string& name) {
        int n = 0;
        for (const auto& s : namen) n += s == name;
        return n;
    }
    win::VirtualClock& Uhr() { return harness.Clock(); }
};

} // namespace playbacktest
