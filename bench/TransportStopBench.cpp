// The timeline stop after a live recording: 1,000 recorded events merged into a 10,000-event
// list (undo snapshot, append, sort, end times) and the clean-up of events at 0 ms or before,
// in ms. Laser automatic off and no media: the stop's own work only.
#include "editor/core/Globals.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Startup.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "TimelineBenchEvents.h"

namespace {

constexpr long kEreignisse = 10000, kAufgenommen = 1000;

SequenceEvent StopEreignis(double start, long i) {
    SequenceEvent e;
    e.StartZeit = start;
    e.Spur = static_cast<int16_t>(1 + (i * 7) % 57);
    e.Art = i % 5 == 0 ? 127 : 143;
    e.Taste = static_cast<int16_t>(i % 60);
    return e;
}

// The list, every hundredth event at 0 ms (the clean-up removes them), and the recording
// spread over the same time.
void StopDaten() {
    Sequence.ReDim(0, kEreignisse);
    for (long i = 1; i <= kEreignisse; ++i) Sequence(i) = StopEreignis(i % 100 == 0 ? 0 : 20.0 * static_cast<double>(i), i);
    AufnahmeEvents.ReDim(0, kAufgenommen);
    for (long i = 1; i <= kAufgenommen; ++i) AufnahmeEvents(i) = StopEreignis(200.0 * static_cast<double>(i) + 7, i);
    ShowLaenge = 20.0 * kEreignisse + 1000;
}

struct StopZeitleiste {
    rt::Harness harness;
    bench::Folder folder;
    StopZeitleiste() {
        bench::ZeitleisteOhneMedien(folder);
        ProgrammOrdnerName = "Bench";
        frmSequenzer.Load();
        frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    }
    ~StopZeitleiste() {
        UndoSequenzZaehler = 0;
        TempPfad.clear();
        ResetSequence();
        AufnahmeEvents.ReDim(0, 0);
        SpurenProAusgabe = 1;
    }
};

void BM_StopMerging1000Into10000(benchmark::State& state) {
    StopZeitleiste z;
    for (auto _ : state) {
        state.PauseTiming();
        StopDaten();
        TimelineSpielt = true;
        TimelineAufnahmeAktiv = true;
        state.ResumeTiming();
        frmSequenzer.WiedergabeAnhalten(false);
        // Element 0 and the 100 events at 0 ms sort to the front; elements 0 and 1 stay.
        if (Sequence.UBound() != kEreignisse + kAufgenommen - (kEreignisse / 100 - 1)) {
            state.SkipWithError("the merged list has the wrong length");
            break;
        }
    }
}
BENCHMARK(BM_StopMerging1000Into10000)->Unit(benchmark::kMillisecond);

} // namespace
