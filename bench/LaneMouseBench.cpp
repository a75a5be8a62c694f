// The lane area's hover with the hand tool over a 10,000-event timeline: every mouse move
// without a button clears the screen layer, draws the pick and the cursor line and sets the
// caption; µs per move (goal: under 2 ms). A drag with the left button (marking rectangle and
// the ruler's range) is measured beside it.
#include "editor/core/Globals.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/Startup.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"
#include "TimelineBenchEvents.h"

namespace {

constexpr long kEreignisse = 10000;

struct Spurflaeche {
    rt::Harness harness;
    bench::Folder folder;
    Spurflaeche() {
        bench::ZeitleisteOhneMedien(folder);
        bench::TimelineEreignisse(kEreignisse);
        frmSequenzer.Show();
        frmSequenzer.Sequenz_EventOffTime_Ermitteln();
        frmSequenzer.mnuAnsichtReset_Click();
        frmSequenzer.optHand.SetValue(true);
    }
    ~Spurflaeche() {
        MarkierteEvents.ReDim(0, 0);
        TempPfad.clear();
        ResetSequence();
        SpurenProAusgabe = 1;
        frmSequenzer.Hide();
    }
};

// The pointer sweeps the view in 997 steps (no two moves at the same place).
float HoverX(long k) { return 1.0f + static_cast<float>((k * 211) % 997) * 201.0f; }

void BM_HandHoverMove10000(benchmark::State& state) {
    Spurflaeche s;
    long k = 0;
    for (auto _ : state) {
        frmSequenzer.picSpur_MouseMove(0, 0, HoverX(k), static_cast<float>((k * 37) % 7238));
        ++k;
    }
    if (frmSequenzer.PicSpur_MausWait != 0) state.SkipWithError("a move did not finish");
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_HandHoverMove10000)->Unit(benchmark::kMicrosecond);

// A left drag over the same list: rectangle on the lanes, range and caption on the ruler.
void BM_HandMarkingDragMove10000(benchmark::State& state) {
    Spurflaeche s;
    // The press stops the timeline; without the laser automatic that touches no device.
    frmSequenzer.mnuLaserAutomatik.SetChecked(false);
    frmSequenzer.picSpur_MouseDown(rt::vbLeftButton, 0, 1000, 100);
    long k = 0;
    for (auto _ : state) {
        frmSequenzer.picSpur_MouseMove(rt::vbLeftButton, 0, HoverX(k), 3000);
        ++k;
    }
    frmSequenzer.picSpur_MouseUp(rt::vbLeftButton, 0, 2000, 3000);
    frmSequenzer.mnuLaserAutomatik.SetChecked(true);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}
BENCHMARK(BM_HandMarkingDragMove10000)->Unit(benchmark::kMicrosecond);

} // namespace
