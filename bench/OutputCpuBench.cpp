// What running output costs the processor: the play loop runs for one second of real time per
// iteration, on the real clock, and the counters give the process's CPU seconds per second of
// output (`cpu_per_s`, 1.0 is one core kept busy) and the passes it made (`passes_per_s`).
//
// BM_OutputIntoTheSimulation: output goes to the beam simulation window (simulation mode,
// every output on the virtual device), a 100-point figure on track 0 drawn on side A.
// BM_OutputToAUsbInterface: the same figure to one simulated USB interface at 10,000 points
// per second (each frame plays about 10 ms), the simulation window closed.
//
//   bench_OutputCpuBench --benchmark_repetitions=3
#include "bench/OutputBenchState.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/library/IldaGlobals.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/OutputClock.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Tivra.h"
#include "platform/forms/EventLoop.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <thread>

namespace {

double ProzessCpuSekunden() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void Grundzustand(bool simulation) {
    benchstate::AusgabeZuruecksetzen();
    dac::sim::SetKeepFrames(1);
    StartAblaufBeimLaden = false;
    IldaShowExportAktiv = false;
    TimelineSpielt = false;
    benchstate::AusgabenNeutral(10000);
    SideRouting(0, 0) = true;
    if (simulation) {
        OutputDevice(0) = 1;  // the virtual device
        frmSimulationsfenster.Show();
    } else {
        dac::sim::FamilyConfig c;
        c.devices.resize(1);
        dac::sim::Configure(dac::Family::Tivra, c);
        DeviceEntry e;
        e.Kind = DeviceKind::Tivra;
        e.Handle = dac::tivra::Tivra_OpenDevice(1, 0);
        OutputDevice(0) = static_cast<int16_t>(AppendDevice(e));
    }
    frmHaupt.Simulation = simulation;
    frmHaupt.MaxPunktzahl = 5000;
    frmHaupt.DimensionierenA();
    benchstate::ZickzackFigur({100, 300, -15000, 10, 2000, -9000, 5},
                              {{0, 127.0}, {20, 1.0}, {120, 1.0}, {140, 127.0}, {4, 127.0}, {5, 127.0}, {6, 127.0},
                               {24, 1.0}, {25, 1.0}, {26, 1.0}, {124, 1.0}, {125, 1.0}, {126, 1.0}, {144, 127.0},
                               {145, 127.0}, {146, 127.0}});
    Tracks(0).Figur = 1;
    frmHaupt.ModusSetzen(0, 1);
}

void EineSekundeAusgabe(benchmark::State& state, bool simulation) {
    Grundzustand(simulation);
    double cpu = 0, sekunden = 0;
    int64_t durchlaeufe = 0;
    for (auto _ : state) {
        frmHaupt.cmdPlay.SetCaption("An");
        const int64_t bilderVorher = simulation ? SimulationBilderGezeichnet
                                                : dac::sim::State(dac::Family::Tivra, 0).framesWritten;
        // Output is switched off from outside after a second, as a click would do it.
        std::thread aus([] {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            rt::PostToWindowThread([] { frmHaupt.cmdPlay.SetCaption("Aus"); });
        });
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = ProzessCpuSekunden();
        frmHaupt.Abspielen();
        cpu += ProzessCpuSekunden() - c0;
        sekunden += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        aus.join();
        durchlaeufe += (simulation ? SimulationBilderGezeichnet : dac::sim::State(dac::Family::Tivra, 0).framesWritten) -
                       bilderVorher;
    }
    state.counters["cpu_per_s"] = sekunden > 0 ? cpu / sekunden : 0;
    state.counters["passes_per_s"] = sekunden > 0 ? static_cast<double>(durchlaeufe) / sekunden : 0;
    if (simulation) frmSimulationsfenster.Hide();
}

void BM_OutputIntoTheSimulation(benchmark::State& state) { EineSekundeAusgabe(state, true); }
void BM_OutputToAUsbInterface(benchmark::State& state) { EineSekundeAusgabe(state, false); }
BENCHMARK(BM_OutputIntoTheSimulation)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OutputToAUsbInterface)->Iterations(3)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace
