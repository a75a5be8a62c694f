/*
 * Measures the throughput of converting one 4,096-byte text from code page 1252 to UTF-8 and back.
 */
#include "platform/vb/Cp1252.h"

#include <benchmark/benchmark.h>

// Text conversion happens at every file-name and window boundary.
static void BM_Cp1252RoundTrip(benchmark::State& state) {
    std::string text;
    // 7 divides 224, so 32 byte values repeat: 32, 39, up to 249, 18 of them above ASCII.
    for (int i = 0; i < 4096; ++i) text.push_back(static_cast<char>(32 + (i * 7) % 224));
    for (auto _ : state) {
        std::string utf8 = vb::Cp1252ToUtf8(text);
        benchmark::DoNotOptimize(vb::Utf8ToCp1252(utf8));
    }
    // Counts the single-byte length once per round trip, not the longer UTF-8.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}
BENCHMARK(BM_Cp1252RoundTrip);
