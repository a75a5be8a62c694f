// The line-stretch tool: whole-frame line-in of a 5 000-point frame at the window's division
// 150, which appends 150 frames of 5 000 points each (the goal: well under 1 s; appending must
// not copy the frame per point).
#include "editor/core/ShowData.h"
#include "editor/generators/frmLineStrech.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

// Figure 1 on the edited track: one frame of `punkte` points on a zigzag, every other piece
// coloured.
void LineStretchQuelle(long punkte) {
    ResetShowData();
    Figures.ReDimPreserve(Figures.LBound(), 1);
    Figures(1) = LeereFigur();
    vb::VBArray<LaserPoint>& p = Figures(1).Frames(0).Punkte;
    p.ReDim(0, punkte);
    for (long i = 1; i <= punkte; ++i)
        p(i) = LaserPoint{static_cast<int16_t>(-30000 + (i * 12) % 60000), static_cast<int16_t>(i % 2 ? 20000 : -20000),
                          i % 2 ? 3840 : 0, 0};
    Farbtabelle(3840, 0) = 255;
    Tracks(EditorSpur).Figur = 1;
    Tracks(EditorSpur).Frame = 0;
}

void BM_LineStretchWholeFrameLineIn(benchmark::State& state) {
    rt::Harness harness;
    LineStretchQuelle(static_cast<long>(state.range(0)));
    frmLineStrech.txtTeilung(1).SetText("150");
    const bool ansteigend = true;
    for (auto _ : state) {
        Figures(0) = LeereFigur();
        Figures(0).Frames(0).Punkte.ReDim(0, 0);
        frmLineStrech.LineIn(ansteigend);
    }
    benchmark::DoNotOptimize(Figures(0).Frames.UBound());
    state.SetItemsProcessed(state.iterations() * 150 * state.range(0));  // points appended
}
BENCHMARK(BM_LineStretchWholeFrameLineIn)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace
