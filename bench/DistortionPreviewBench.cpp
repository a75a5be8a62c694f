// The corner-correction picture of the options window is drawn again on every mouse move while
// a corner is dragged: one PicAusgabeVerzerrung_Malen (square, 60 bent grid segments, four
// labels, the drag marks) on the page's 360 × 360 pixel picture, in µs. Goal: under 2 ms.
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/Startup.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

namespace {

struct Verzerrungsbild {
    rt::Harness harness;
    bench::Folder folder;
    Verzerrungsbild() {
        StartAblaufBeimLaden = false;
        ResetProjectorSettings();
        formOptionen.Load();
        formOptionen.HardwareNr = 3;
        // Every corner moved, so every end point is blended and some are cut at the edges.
        VerzerrungsVerschiebung(3) = EckVerschiebung{1500, -2200, 5000, 800, -3100, 4200, -700, -1600};
        formOptionen.MausStartX = 65535;
        formOptionen.MausStartY = 0;
        formOptionen.MausEndX = 70535;
        formOptionen.MausEndY = 800;
    }
    ~Verzerrungsbild() {
        formOptionen.Unload();
        ResetProjectorSettings();
    }
};

void BM_PicAusgabeVerzerrung_Malen(benchmark::State& state) {
    Verzerrungsbild b;
    for (auto _ : state) {
        formOptionen.PicAusgabeVerzerrung_Malen();
        benchmark::DoNotOptimize(formOptionen.PicAusgabeVerzerrung.Point(30000, 30000));
    }
}
BENCHMARK(BM_PicAusgabeVerzerrung_Malen)->Unit(benchmark::kMicrosecond);

} // namespace
