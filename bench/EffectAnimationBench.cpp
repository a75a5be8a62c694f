#include "editor/core/ShowData.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// Every channel of every track moving: half gliding, half at speed, a third bouncing.
void AlleKanaeleBewegt() {
    ResetShowData();
    ResetEffectState();
    for (long t = 0; t <= 47; ++t) {
        for (int k = 0; k <= 16; ++k) {
            EffektFlags(t, k) = k % 2;
            EffektStartWerte(t, k) = 40 + k;
            EffektFaktoren(t, k) = 0.01;
            EffektFlipFlop(t, k) = k % 3 == 0 ? 1 : 0;
        }
    }
    DurchlaufDauer = 20;
    frmHaupt.VerzerrungsDelta_T = 1;
}

// The play loop animates the 48 tracks once per pass; track 0 also fills the effects window.
void BM_EffectAnimation48Tracks(benchmark::State& state) {
    rt::Harness harness;
    TurboModus = state.range(0) != 0;
    AlleKanaeleBewegt();
    for (auto _ : state)
        for (int16_t t = 0; t <= 47; ++t) frmHaupt.VerzerrungsValuesBerechnen(t);
    state.SetItemsProcessed(state.iterations());  // passes
    TurboModus = false;
}
// 0: the effects window shows track 0's values; 1: turbo mode, no display.
BENCHMARK(BM_EffectAnimation48Tracks)->Arg(0)->Arg(1);

} // namespace
