// The ILDA render of a timeline show: 16 outputs of 500 points each, every pass converted
// and appended to 16 files. Goal: a 3-minute show at 30 fps (5401 passes) in under 10 s,
// that is more than 540 passes per second.
#include "BenchFolder.h"

#include "bench/OutputBenchState.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/library/IldaGlobals.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/OutputClock.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "platform/dac/Simulation.h"
#include "platform/dac/Tivra.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

void RenderGrundzustand() {
    benchstate::AusgabeZuruecksetzen();
    ResetIldaGlobals();
    MessageTable.Set(Sprache, 78, "Fertig nach ");
    // The render puts the focus on the main window's "NEU" button.
    frmHaupt.Show();
    benchstate::AusgabenNeutral(30000, false);
    dac::sim::FamilyConfig c;
    c.devices.resize(16);
    dac::sim::Configure(dac::Family::Tivra, c);
    for (long o = 0; o <= 15; ++o) {
        SideRouting(o, o) = true;
        DeviceEntry e;
        e.Kind = DeviceKind::Tivra;
        e.Handle = dac::tivra::Tivra_OpenDevice(static_cast<int32_t>(o + 1), 0);
        OutputDevice(o) = static_cast<int16_t>(AppendDevice(e));
    }
    frmHaupt.MaxPunktzahl = 20000;
    frmHaupt.DimensionierenA();
    // Figure 1: 500 points, a lit zig-zag with every tenth point blanked.
    benchstate::ZickzackFigur({500, 100, -25000, 20, 1500, -15000, 10},
                              {{120, 1.0}, {60, 127 * 1.27}, {64, 127.0}, {65, 127.0}, {66, 127.0}, {240, 1000.0}});
    frmHaupt.lstFiguren.Clear();
    frmHaupt.lstFiguren.AddItem("Figur 0");
    frmHaupt.lstFiguren.AddItem("Figur 1");
    // One track of each side carries the figure, started by the timeline's first events.
    Sequence.ReDim(0, 16);
    KeyFigur(65) = 1;
    EintragsArt.ReDimPreserve(EintragsArt.LBound(), 1);
    for (long s = 0; s <= 15; ++s) {
        Sequence(s + 1).StartZeit = 0;
        Sequence(s + 1).Spur = static_cast<int16_t>(3 * s);
        Sequence(s + 1).Art = 143;
        Sequence(s + 1).Taste = 65;
    }
    frmSequenzer.cmdReset.Click = [] {};
    MedienEndeZeit = 180000;
}

void BM_IldaRenderThreeMinutesAt30Fps(benchmark::State& state) {
    rt::Harness harness;
    bench::Folder ordner;
    RenderGrundzustand();
    for (auto _ : state) {
        rt::Dialogs::respond(rt::Answer::File(ordner.File("Show.ild")));
        rt::Dialogs::respond(rt::Answer::Text("3"));
        rt::Dialogs::respond(rt::Answer::Text("30"));
        rt::Dialogs::respond(rt::vbOK, "Fertig nach ");
        frmHaupt.Ilda_Export_Abspielen();
    }
    state.counters["passes"] = static_cast<double>(IldaFrameNummer);
    state.counters["passes_per_second"] =
        benchmark::Counter(static_cast<double>(IldaFrameNummer) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    // Format 1 records are 6 bytes behind a 32-byte header.
    const auto bytes = std::filesystem::file_size(ordner.File("Show0.ild"));
    state.counters["records_per_frame"] = (static_cast<double>(bytes) / static_cast<double>(IldaFrameNummer) - 32) / 6;
    frmSequenzer.cmdReset.Click = [] { frmSequenzer.cmdreset_Click(); };
}
BENCHMARK(BM_IldaRenderThreeMinutesAt30Fps)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
