// The live window's layout: one full Form_Resize (48 keys and frames, 12 F buttons, the effect
// and panel sliders redrawn) in both layouts; goal under 20 ms.
#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include "LiveBenchState.h"

namespace {

void LiveLayoutEinmal(benchmark::State& state, bool tastatur) {
    rt::Harness harness;
    bench::LiveSpielGrundzustand();
    LiveLayoutLikeTastatur = tastatur;
    frmLive.Show();
    frmLive.Move(0, 0, 19500, 11400);
    for (auto _ : state) frmLive.Form_Resize();
    // A layout that stopped early would measure nothing: the frames must all be there.
    if (frmLive.picRahmen.Count() != 49) state.SkipWithError("the layout made no frames");
    state.SetItemsProcessed(state.iterations());
    benchmark::DoNotOptimize(frmLive.PicTaste(49).Left());
    frmLive.Unload();
}

void BM_LiveLayoutKeyboardLike(benchmark::State& state) { LiveLayoutEinmal(state, true); }
void BM_LiveLayoutGrid(benchmark::State& state) { LiveLayoutEinmal(state, false); }

BENCHMARK(BM_LiveLayoutKeyboardLike)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveLayoutGrid)->Unit(benchmark::kMillisecond);

} // namespace
