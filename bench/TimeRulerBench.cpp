// The time ruler's full redraw over a 10-minute envelope at resolution 3 (40,000 columns, the
// whole show in view): the extent walk and every column's box into the persistent image, then
// the play cursor and the start line; ms per redraw (goal: under 16 ms).
#include "editor/core/Globals.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Startup.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

namespace {

constexpr long kSpalten = 40000;
constexpr double kShowMs = 600000;

struct Lineal {
    rt::Harness harness;
    bench::Folder folder;
    Lineal() {
        StartAblaufBeimLaden = false;
        SoundName = "bench.wav";
        TempPfad = folder.File("temp") + "/";
        WavePeaks.ReDim(0, kSpalten);
        for (long i = 1; i <= kSpalten; ++i) {
            WavePeak& w = WavePeaks(i);
            w.Zeit = static_cast<int32_t>(kShowMs * i / kSpalten);
            w.Min = static_cast<int16_t>(-((i * 7919) % 30000));
            w.Max = static_cast<int16_t>((i * 104729) % 30000);
        }
        ShowLaenge = kShowMs;
        frmSequenzer.Show();
        frmSequenzer.ScaleXmin = 0;
        frmSequenzer.ScaleXmax = kShowMs + 10;
    }
    ~Lineal() {
        WavePeaks.ReDim(0, 0);
        TempPfad.clear();
        frmSequenzer.Hide();
    }
};

void BM_WaveNeuZeichnen40000(benchmark::State& state) {
    Lineal l;
    for (auto _ : state) frmSequenzer.WaveNeuZeichnen();
    if (WaveMax <= 256) state.SkipWithError("the envelope was not walked");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kSpalten);
}
BENCHMARK(BM_WaveNeuZeichnen40000)->Unit(benchmark::kMillisecond);

} // namespace
