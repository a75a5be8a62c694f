// The live window's key play: one key flagged on all 48 tracks, pressed and released (48
// figure presses through the dispatcher, each followed by a pass of pending window events),
// as a plain key and as a flash key whose release stops the 48 tracks again.
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmLive.h"
#include "editor/playback/EffectState.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include "LiveBenchState.h"

namespace {

void LiveKeyGrundzustand(bool flash) {
    bench::LiveSpielGrundzustand();
    LiveKeySlot& s = LiveKeys.Slots(65);
    for (std::size_t t = 0; t < 48; ++t) s[t] = -1;
    s[49] = flash ? -1 : 0;
    frmLive.Load();
}

void LiveKeyDruckenUndLoslassen(benchmark::State& state, bool flash) {
    rt::Harness harness;
    LiveKeyGrundzustand(flash);
    for (auto _ : state) {
        frmLive.KeyDown(65);
        frmLive.KeyUp(65);
    }
    state.SetItemsProcessed(state.iterations());
    benchmark::DoNotOptimize(Tracks(47).Figur);
}

void BM_LiveKeyOn48TracksPressAndRelease(benchmark::State& state) { LiveKeyDruckenUndLoslassen(state, false); }
void BM_FlashKeyOn48TracksPressAndRelease(benchmark::State& state) { LiveKeyDruckenUndLoslassen(state, true); }

BENCHMARK(BM_LiveKeyOn48TracksPressAndRelease)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlashKeyOn48TracksPressAndRelease)->Unit(benchmark::kMicrosecond);

} // namespace
