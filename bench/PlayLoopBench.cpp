// One pass of the play loop: 48 tracks playing a 100-point figure, 16 sides rendered onto 16
// outputs, sent to 16 simulated USB devices or drawn into the beam simulation (µs per pass).
//
// Each iteration enters the loop in timeline mode; a posted work item moves the media past
// the loop end during the first pass's send stage, so the loop ends at the next pass's loop
// end test: one full pass plus the loop's start and that test.
#include "bench/OutputBenchState.h"
#include "editor/shows/ShowParts.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/library/IldaGlobals.h"
#include "editor/media/clsDShowControl.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/OutputClock.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Tivra.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Harness.h"
#include "platform/media/ScriptedPlayer.h"
#include "platform/win/Clock.h"

#include <benchmark/benchmark.h>

namespace {

// The show's media: a scripted file whose position the benchmark moves.
media::ScriptedPlayer* Medium = nullptr;

void MediumOeffnen() {
    auto player = std::make_unique<media::ScriptedPlayer>();
    Medium = player.get();
    player->AddMedia("show.wav", {});
    ShowMedienPlayer.BackendSetzen(std::move(player));
    ShowMedienPlayer.DS_OpenFile("show.wav", 0, 0, 0, 0, 0);
}

void Grundzustand(bool simulation) {
    MediumOeffnen();
    benchstate::AusgabeZuruecksetzen();
    dac::sim::SetKeepFrames(1);
    StartAblaufBeimLaden = false;
    IldaShowExportAktiv = false;
    benchstate::AusgabenNeutral(30000);
    for (long o = 0; o <= 15; ++o) SideRouting(o, o) = true;
    if (simulation) {
        for (long o = 0; o <= 15; ++o) OutputDevice(o) = 1;  // the virtual device
        frmSimulationsfenster.Show();
    } else {
        dac::sim::FamilyConfig c;
        c.devices.resize(16);
        dac::sim::Configure(dac::Family::Tivra, c);
        for (long o = 0; o <= 15; ++o) {
            DeviceEntry e;
            e.Kind = DeviceKind::Tivra;
            e.Handle = dac::tivra::Tivra_OpenDevice(static_cast<int32_t>(o + 1), 0);
            OutputDevice(o) = static_cast<int16_t>(AppendDevice(e));
        }
    }
    frmHaupt.Simulation = simulation;
    frmHaupt.MaxPunktzahl = 20000;
    frmHaupt.DimensionierenA();
    benchstate::ZickzackFigur({100, 300, -15000, 10, 2000, -9000, 5},
                              {{120, 1.0}, {60, 127 * 1.27}, {122, 1.0}, {123, 1.0}, {124, 1.0}, {125, 1.0},
                               {126, 1.0}, {64, 127.0}, {65, 127.0}, {66, 127.0}, {240, 1000.0}, {260, -1000.0}});
    for (int16_t t = 0; t <= 47; ++t) {
        Tracks(t).Figur = 1;
        frmHaupt.ModusSetzen(t, 1);
    }
    // Timeline mode with a loop end: the loop leaves when the media passes it.
    Sequence.ReDim(0, 10);
    for (long i = 1; i <= 10; ++i) Sequence(i).StartZeit = 1e12;
    TimelineSpielt = true;
    frmSequenzer.LoopAnfangEndeBekannt = true;
    LoopEnde = 10000;
    MedienEndeZeit = 1e12;
    frmSequenzer.Anhalten_.Click = [] {};
}

void MedienWeiter(int rest) {
    if (rest == 0) {
        Medium->SetPositionSeconds(20);
        return;
    }
    rt::PostToWindowThread([rest] { MedienWeiter(rest - 1); });
}

void Durchlauf(benchmark::State& state, bool simulation) {
    rt::Harness harness;
    Grundzustand(simulation);
    auto& uhr = harness.Clock();
    for (auto _ : state) {
        state.PauseTiming();
        uhr.AdvanceMs(20);
        Medium->SetPositionSeconds(0);
        frmHaupt.cmdPlay.SetCaption("An");
        rt::PostToWindowThread([] { MedienWeiter(1); });
        state.ResumeTiming();
        frmHaupt.Abspielen();
    }
    if (simulation) {
        state.counters["sim_points"] = SimulationPunktzahl / 7 + 1;
    } else {
        const auto st = dac::sim::State(dac::Family::Tivra, 0);
        state.counters["frames_dev0"] = static_cast<double>(st.framesWritten);
        state.counters["points_per_frame"] = st.frames.empty() ? 0 : st.frames.back().points;
    }
    frmSequenzer.Anhalten_.Click = [] { frmSequenzer.Anhalten__Click(); };
    TimelineSpielt = false;
}

void BM_PlayLoopPass16Devices(benchmark::State& state) { Durchlauf(state, false); }
void BM_PlayLoopPassSimulation(benchmark::State& state) { Durchlauf(state, true); }
BENCHMARK(BM_PlayLoopPass16Devices)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayLoopPassSimulation)->Unit(benchmark::kMicrosecond);

} // namespace
