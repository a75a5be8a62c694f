/*
 * Times number-to-integer conversion and number formatting over value tables built before the
 * timed loop, counting each converted value as one item.
 */
#include "platform/vb/Numbers.h"

#include <benchmark/benchmark.h>

#include <vector>

// Conversions run per point in figure loading and output; Format per list entry and caption.
static void BM_CInt(benchmark::State& state) {
    std::vector<double> values;
    // Runs from -15999.5 to 15969.25, inside the 16-bit range; every fourth value ends in .5, a
    // rounding tie.
    for (int i = 0; i < 1024; ++i) values.push_back((i - 512) * 31.25 + 0.5);
    for (auto _ : state) {
        long sum = 0;
        for (double v : values) sum += vb::CInt(v);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}
BENCHMARK(BM_CInt);

static void BM_Format(benchmark::State& state, const char* pattern) {
    vb::SetDecimalSeparator(',');
    std::vector<double> values;
    // Spans -100000 to about 214814.79, so both signs and several digit lengths occur; i = 81
    // gives about -0.008.
    for (int i = 0; i < 256; ++i) values.push_back(i * 1234.5678 - 100000.0);
    for (auto _ : state) {
        for (double v : values) benchmark::DoNotOptimize(vb::Format(v, pattern));
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(values.size()));
}
BENCHMARK_CAPTURE(BM_Format, fixed, "0.000");
BENCHMARK_CAPTURE(BM_Format, grouped, "#,##0.00");
BENCHMARK_CAPTURE(BM_Format, digits, "####");
