// The projector correction of the sample stream runs on each streaming device's I/O thread,
// 500 blocks of 200 samples a second at 100,000 samples per second. Reported as samples per
// second (items), for the heaviest setting: geometry, HSV transformation and blank shift on
// all three channels, levels and curves.
#include "nettool/workshop/ProjectorCorrection.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

using namespace zellforn;

namespace {

constexpr uint32_t kBlock = 200;

// A scanned signal: a moving position, colours switching every few dozen samples.
std::vector<uint8_t> Signal(uint32_t size) {
    std::mt19937 random(7);
    std::vector<uint8_t> out(kBlock * size);
    for (uint32_t i = 0; i < kBlock; ++i) {
        uint8_t* s = out.data() + i * size;
        const int x = static_cast<int>(random() % 4096), y = static_cast<int>(random() % 4096);
        s[0] = static_cast<uint8_t>(x);
        s[1] = static_cast<uint8_t>(y);
        s[2] = static_cast<uint8_t>((x >> 8) | ((y >> 8) << 4));
        const bool lit = (i / 23) % 2 == 0;
        s[3] = lit ? static_cast<uint8_t>(random()) : 0;
        s[4] = lit ? static_cast<uint8_t>(random()) : 0;
        s[5] = lit ? static_cast<uint8_t>(random()) : 0;
    }
    return out;
}

ProjectorParameters Heavy() {
    ProjectorParameters p;
    Default_Projector_Parameters(p);
    p.geo_correction_enabled = 1;
    p.geo_size_x = -0.9;
    p.geo_shift_y = 0.1;
    p.color_correction_mode = 2;
    p.Master_Level = 0.8;
    for (ColorBlock& b : p.colors) {
        b.blankshift_on = 30;
        b.blankshift_off = -20;
        b.shift_filter_fac = 0.3;
        b.HSV_saturation_damping = 0.7;
    }
    Build_Color_Tables(p);
    return p;
}

void BM_CorrectBlock(benchmark::State& state) {
    const uint32_t size = static_cast<uint32_t>(state.range(0));
    const ProjectorParameters p = Heavy();
    const std::vector<uint8_t> source = Signal(size);
    std::vector<uint8_t> block(source.size());
    for (auto _ : state) {
        // The I/O thread copies each block out of the ring before correcting it.
        std::memcpy(block.data(), source.data(), block.size());
        Apply_Projector_Correction(block.data(), kBlock, size, p, 1.0, true);
        benchmark::DoNotOptimize(block.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}
BENCHMARK(BM_CorrectBlock)->Arg(6)->Arg(9);

} // namespace
