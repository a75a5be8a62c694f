// Store_Sample_Packet: every sample datagram of every sampler goes through it on the
// receiver thread (500 datagrams a second per sampler at 100,000 samples per second), with
// no allocation. Datagrams of 200 samples, in order and with gaps of filler.
#include "nettool/driver/NetDevice.h"
#include "nettool/emulator/SamplerEmulation.h"
#include "nettool/workshop/SampleReceiver.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace zellforn;

namespace {

constexpr uint16_t kCount = 200;

// `n` datagrams of 200 samples; every `gap_every`-th one (0: none) leaves 200 samples out.
std::vector<std::vector<uint8_t>> Datagrams(size_t n, size_t gap_every, uint8_t bytes) {
    std::vector<std::vector<uint8_t>> out;
    uint32_t index = 0;
    for (size_t i = 0; i < n; ++i) {
        if (gap_every && i % gap_every == gap_every - 1) index += kCount;
        emu::SampleDatagramPlan s;
        s.first_index = index;
        s.count = kCount;
        s.bytes_per_sample = bytes;
        out.push_back(emu::Build_Sample_Datagram(s, static_cast<uint32_t>(i + 1), 0));
        index += kCount;
    }
    return out;
}

void Store(benchmark::State& state, size_t gap_every, uint8_t bytes) {
    std::vector<uint8_t> data(kSampleRingBytes);
    SampleRing ring;
    ring.data = data.data();
    // One running stream: the indices go on from batch to batch.
    const auto batch = Datagrams(1024, gap_every, bytes);
    const uint32_t span = static_cast<uint32_t>(1024 * kCount + (gap_every ? 1024 / gap_every * kCount : 0));
    uint32_t shift = 0;
    std::vector<std::vector<uint8_t>> work = batch;
    size_t i = 0;
    for (auto _ : state) {
        if (i == work.size()) {
            i = 0;
            shift += span;
            for (size_t k = 0; k < work.size(); ++k) {
                uint32_t first = 0;
                for (int b = 0; b < 4; ++b) first |= static_cast<uint32_t>(batch[k][28 + b]) << (8 * b);
                first += shift;
                for (int b = 0; b < 4; ++b) work[k][28 + b] = static_cast<uint8_t>(first >> (8 * b));
            }
        }
        const auto& p = work[i++];
        benchmark::DoNotOptimize(Store_Sample_Packet(p.data(), p.size(), ring));
    }
    state.SetItemsProcessed(state.iterations()); // datagrams
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kCount) * bytes);
    if (ring.total_written == 0) state.SkipWithError("nothing stored");
}

void BM_StoreInOrder6(benchmark::State& state) { Store(state, 0, 6); }
void BM_StoreWithGaps6(benchmark::State& state) { Store(state, 4, 6); }
void BM_StoreInOrder9(benchmark::State& state) { Store(state, 0, 9); }

} // namespace

BENCHMARK(BM_StoreInOrder6);
BENCHMARK(BM_StoreWithGaps6);
BENCHMARK(BM_StoreInOrder9);
