// A colour slider of the options window recomputes the shown output on every move: one
// FarbenKorrigieren (slopes and offsets, the output's routed colour table over the whole
// colour table, its three level curves and their plots), in ms. Goal: under 10 ms.
#include "editor/core/ShowData.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/ColourCurves.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

namespace {

struct Farbseite {
    rt::Harness harness;
    bench::Folder folder;
    Farbseite() {
        StartAblaufBeimLaden = false;
        ResetShowData();
        ResetProjectorSettings();
        ResetColourCurves();
        frmHaupt.Standard_QDL_Palette_erstellen();
        // A laser without blue (its content moves to red and green), green bent, red TTL: every
        // path of the table and the curves does work.
        B_Max_Farbkorrektur(2) = 0;
        G_Min_Farbkorrektur(2) = 20;
        G_Max_Farbkorrektur(2) = 230;
        G_Mid_Position(2) = 90;
        G_mid_Farbkorrektur(2) = 150;
        TTL_Gesetzt(2, 0) = 1;
        formOptionen.Show();
    }
    ~Farbseite() {
        formOptionen.Unload();
        ResetProjectorSettings();
        ResetColourCurves();
    }
};

void BM_FarbenKorrigieren(benchmark::State& state) {
    Farbseite s;
    for (auto _ : state) {
        // Alternating curves, so a kept set of curves never spares the build.
        G_mid_Farbkorrektur(2) = G_mid_Farbkorrektur(2) == 150 ? 151 : 150;
        formOptionen.FarbenKorrigieren(2);
        benchmark::DoNotOptimize(KennlinieG(2, 100));
    }
}
BENCHMARK(BM_FarbenKorrigieren)->Unit(benchmark::kMillisecond);

// The heaviest move: blue's upper level to 0 and back with nothing kept from earlier builds, so
// the output's routed colour table is built over the whole colour table every time.
void BM_FarbenKorrigieren_KanalWechsel(benchmark::State& state) {
    Farbseite s;
    for (auto _ : state) {
        FarbkorrekturenVergessen();
        B_Max_Farbkorrektur(2) = B_Max_Farbkorrektur(2) == 0 ? 255 : 0;
        formOptionen.FarbenKorrigieren(2);
        benchmark::DoNotOptimize(KennlinieB(2, 100));
    }
}
BENCHMARK(BM_FarbenKorrigieren_KanalWechsel)->Unit(benchmark::kMillisecond);

} // namespace
