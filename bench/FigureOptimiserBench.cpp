// The three figure optimisers on frames of 1,000 and 10,000 points (points of input per second).
#include "editor/editing/FigureOptimiser.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// A closed, irregular path of `n` points: long and short steps, colour changes and corners.
std::vector<LaserPoint> Rahmen(int n) {
    std::vector<LaserPoint> p;
    p.reserve(static_cast<std::size_t>(n));
    // Modulo 4001 and 3001 make a usual step (-83, -306), with a jump of +3918 in x or +2695 in y
    // at each wrap. The product with 104729 fits an int only up to i = 20505, which limits n.
    for (int i = 0; i < n; ++i)
        p.push_back(LaserPoint{static_cast<int16_t>((i * 7919) % 4001 - 2000), static_cast<int16_t>((i * 104729) % 3001 - 1500),
                               (i / 7) % 4 * 1000, 0});
    figopt::PfadSchliessen(p);
    return p;
}

void Strecke(benchmark::State& state) {
    const auto pfad = Rahmen(static_cast<int>(state.range(0)));
    // Kept outside the loop so its memory can be reused between iterations.
    std::vector<LaserPoint> ergebnis;
    for (auto _ : state) {
        figopt::StreckenTeilen(pfad, 800, ergebnis, 1u << 20);
        benchmark::DoNotOptimize(ergebnis.data());
    }
    // Counts the closed input path, not the longer or shorter result.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pfad.size()));
}
BENCHMARK(Strecke)->Arg(1000)->Arg(10000);

// The colour changes every 7 points, so 1,000 points hold 142 changes before the path is closed.
void Farbe(benchmark::State& state) {
    const auto pfad = Rahmen(static_cast<int>(state.range(0)));
    std::vector<LaserPoint> ergebnis;
    for (auto _ : state) {
        figopt::FarbwechselPunkte(pfad, 4, 4, ergebnis, 1u << 20);
        benchmark::DoNotOptimize(ergebnis.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pfad.size()));
}
BENCHMARK(Farbe)->Arg(1000)->Arg(10000);

// Corners arise where a coordinate wraps, in y about every tenth point.
void Ecken(benchmark::State& state) {
    const auto pfad = Rahmen(static_cast<int>(state.range(0)));
    std::vector<LaserPoint> ergebnis;
    for (auto _ : state) {
        figopt::EckPunkte(pfad, 6, ergebnis, 1u << 20);
        benchmark::DoNotOptimize(ergebnis.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pfad.size()));
}
BENCHMARK(Ecken)->Arg(1000)->Arg(10000);

} // namespace
