// The timeline's edit commands on a 10,000-event list: cutting and pasting 1,000 marked events,
// and the undo history's snapshot write and load of that list, in ms. The undo step's own
// 100 ms wait is not part of it (WriteUndo and LoadSequenz are measured by themselves).
#include "editor/core/Globals.h"
#include "editor/media/MediaData.h"
#include "editor/editing/Undo.h"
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

constexpr long kEreignisse = 10000, kMarkiert = 1000;

void Liste() { bench::TimelineEreignisse(kEreignisse); }

// Every tenth event marked.
void Markieren() {
    MarkierteEvents.ReDim(0, kMarkiert);
    for (long k = 1; k <= kMarkiert; ++k) MarkierteEvents(k) = static_cast<double>(k * 10);
}

struct Zeitleiste {
    rt::Harness harness;
    bench::Folder folder;
    Zeitleiste() {
        bench::ZeitleisteOhneMedien(folder);
        ProgrammOrdnerName = "Bench";
        frmSequenzer.Load();
        Liste();
    }
    ~Zeitleiste() {
        MarkierteEvents.ReDim(0, 0);
        EventZwischenablage.ReDim(0, 0);
        UndoSequenzZaehler = 0;
        TempPfad.clear();
        ResetSequence();
        SpurenProAusgabe = 1;
    }
};

// Cut (copy and delete) of the marked events and their paste back with their own lanes: the
// list has 10,000 events again after every iteration.
void BM_CutAndPaste1000Of10000(benchmark::State& state) {
    Zeitleiste z;
    for (auto _ : state) {
        Markieren();
        frmSequenzer.CopyEvents();
        frmSequenzer.DelEvents();
        frmSequenzer.PastEvents(0, -1);
        if (Sequence.UBound() != kEreignisse || MarkierteEvents.UBound() != kMarkiert) {
            state.SkipWithError("the list did not come back whole");
            break;
        }
    }
}
BENCHMARK(BM_CutAndPaste1000Of10000)->Unit(benchmark::kMillisecond);

void BM_WriteUndo10000(benchmark::State& state) {
    Zeitleiste z;
    for (auto _ : state) {
        UndoSequenzZaehler = 0;  // the same file each time: the folder does not fill up
        frmSequenzer.WriteUndo();
    }
}
BENCHMARK(BM_WriteUndo10000)->Unit(benchmark::kMillisecond);

void BM_LoadUndoSnapshot10000(benchmark::State& state) {
    Zeitleiste z;
    UndoSequenzZaehler = 0;
    frmSequenzer.WriteUndo();
    for (auto _ : state) {
        frmSequenzer.LoadSequenz(UndoSequenzDatei(1));
        if (Sequence.UBound() != kEreignisse) {
            state.SkipWithError("the snapshot did not load");
            break;
        }
    }
}
BENCHMARK(BM_LoadUndoSnapshot10000)->Unit(benchmark::kMillisecond);

} // namespace
