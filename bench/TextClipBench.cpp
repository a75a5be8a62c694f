// Running text: clipping one text line of 5,000 points through the default running-text
// window (-8000, -3000, 8000, 3000) into a frame, as every scroll frame does. Time per frame.
#include "editor/core/ShowData.h"
#include "editor/text/FieldClipping.h"
#include "editor/text/RunningTextLines.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr long kPunkte = 5000;

// A line 40,000 units long of up-and-down strokes 6,000 high (about a third of it inside the
// window at a time), stored LaufschriftUrsprung to the left as the running text stores it.
void ZeileAufbauen() {
    LaufschriftZeilenAnlegen();
    auto& punkte = LaufschriftZeilen.Frames(0).Punkte;
    punkte.ReDim(0, kPunkte);
    for (long i = 1; i <= kPunkte; ++i) {
        const double x = i * 8.0 - 20000;
        const double y = 3500 * std::sin(i * 0.07);
        punkte(i) = LaufschriftPunkt{static_cast<int32_t>(x) - LaufschriftUrsprung, static_cast<int32_t>(y),
                                     i % 7 == 0 ? 0 : 3840, 11};
    }
    Figures.ReDim(0, 0);
    Figures(0).Frames.ReDim(0, 0);
    Figures(0).Frames(0).Punkte.ReDim(0, 0);
}

// items = frames clipped; the argument is the scroll position (0: the line's middle in the
// window).
void BM_LaufschriftInFieldCheck(benchmark::State& state) {
    rt::Harness harness;
    ZeileAufbauen();
    int32_t dx = LaufschriftUrsprung + static_cast<int32_t>(state.range(0)), dy = 0;
    auto& frame = Figures(0).Frames(0).Punkte;
    for (auto _ : state) {
        frame.ReDimPreserve(0, 0);
        benchmark::DoNotOptimize(Modul_Global::LaufschriftInFieldCheck(0, 0, 0, -8000, -3000, 8000, 3000, dx, dy));
    }
    state.counters["points kept"] = static_cast<double>(frame.UBound());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LaufschriftInFieldCheck)->Arg(0)->Arg(15000)->Unit(benchmark::kMicrosecond);

} // namespace
