// The track-event dispatcher: triggers per second straight through SpurEventAusfuehren
// (effect values, figure presses with "Turbo" on) and routed by PC_Keyboard_Message to three
// selected lanes while the timeline records.
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/media/MediaData.h"
#include "editor/playback/EffectState.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Harness.h"
#include "platform/media/ScriptedPlayer.h"

#include <benchmark/benchmark.h>

#include "LiveBenchState.h"

#include <memory>

namespace {

void Grundzustand() {
    bench::LiveSpielGrundzustand();
    for (long t = 0; t <= 2; ++t) Tracks(t).Figur = 1;
    KeyFigur(66) = 2;
    auto player = std::make_unique<media::ScriptedPlayer>();
    player->AddMedia("show.wav", {});
    ShowMedienPlayer.BackendSetzen(std::move(player));
    ShowMedienPlayer.DS_OpenFile("show.wav", 0, 0, 0, 0, 0);
}

// Values on the effect lanes of tracks 0 … 2 (rescaled and plain positions alternating).
void BM_DispatchEffectValues(benchmark::State& state) {
    rt::Harness harness;
    Grundzustand();
    int i = 0;
    for (auto _ : state) {
        const int32_t spur = (i % 3) * 19 + 2 + (i % 17);
        Modul_Global::SpurEventAusfuehren(spur, kArtWert, 1, i % 128);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// Presses on the figure lanes of tracks 0 … 2 (each loads the figure's effect values).
void BM_DispatchFigurePresses(benchmark::State& state) {
    rt::Harness harness;
    Grundzustand();
    int i = 0;
    for (auto _ : state) {
        Modul_Global::SpurEventAusfuehren((i % 3) * 19 + 1, kArtTasteGedrueckt, 65 + (i & 1), 1);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

// One key press routed to lanes 1, 20 and 39 and recorded on each (the buffer starts empty
// again every 1000 triggers, as a stop merges it).
void BM_RoutedAndRecordedToThreeLanes(benchmark::State& state) {
    rt::Harness harness;
    Grundzustand();
    for (long l : {1L, 20L, 39L}) RecordSpuren(l) = true;
    TimelineAufnahmeAktiv = true;
    int i = 0;
    for (auto _ : state) {
        if (i % 1000 == 0) {
            state.PauseTiming();
            AufnahmeEvents.ReDim(0, 0);
            state.ResumeTiming();
        }
        Modul_Global::PC_Keyboard_Message(kArtTasteGedrueckt, static_cast<int16_t>(65 + (i & 1)), 1, 0, false);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
    TimelineAufnahmeAktiv = false;
    for (long l : {1L, 20L, 39L}) RecordSpuren(l) = false;
}

BENCHMARK(BM_DispatchEffectValues);
BENCHMARK(BM_DispatchFigurePresses);
BENCHMARK(BM_RoutedAndRecordedToThreeLanes);

} // namespace
