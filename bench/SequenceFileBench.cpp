#include "BenchFolder.h"

#include "editor/media/MediaData.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"

#include <benchmark/benchmark.h>

#include <string>

// Loading (with the end-time rule, the 10 ms raise and the caption) and saving a timeline of
// 10,000 events spread over the 57 lanes of output A and a few others, in ms.
namespace {

using bench::Folder;

void TenThousandEvents() {
    Sequence.ReDim(0, 10000);
    for (long i = 1; i <= 10000; ++i) {
        SequenceEvent& e = Sequence(i);
        e.StartZeit = 20.0 * static_cast<double>(i);
        e.Spur = static_cast<int16_t>(1 + (i * 7) % 171);
        e.Art = i % 3 == 0 ? 127 : 143;
        e.Taste = static_cast<int16_t>(250 + i % 100);
        e.Wert = static_cast<int16_t>(i % 128);
    }
    ShowLaenge = 200000 + 1000;
}

void BM_SequenceFileLoad(benchmark::State& state) {
    Folder folder;
    const std::string path = folder.File("big.seq");
    SoundName = "bench.mp3";  // the window's load opens no media
    WavePeaks.ReDim(0, 1);  // its envelope counts as built: redraws build nothing
    TenThousandEvents();
    frmSequenzer.SaveSequenz(path);
    for (auto _ : state) {
        frmSequenzer.LoadSequenz(path);
        if (Sequence.UBound() != 10000) {
            state.SkipWithError("the list did not load");
            break;
        }
    }
    ResetSequence();
}
BENCHMARK(BM_SequenceFileLoad)->Unit(benchmark::kMillisecond);

void BM_SequenceFileSave(benchmark::State& state) {
    Folder folder;
    const std::string path = folder.File("big.seq");
    TenThousandEvents();
    for (auto _ : state) frmSequenzer.SaveSequenz(path);
    ResetSequence();
}
BENCHMARK(BM_SequenceFileSave)->Unit(benchmark::kMillisecond);

} // namespace
