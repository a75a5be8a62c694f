// The path animation: a 200-point path, a source frame of 500 points, spacing 5 and 10
// repetitions: 250 frames of 5,000 points, with window messages processed after every point.
// Goal: one run well under 5 s. The snake on the same path for comparison.
#include "editor/core/ShowData.h"
#include "editor/generators/frmPfad.h"
#include "editor/library/FigureSavedState.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void PfadLaufBereit(bool figurQuelle) {
    frmPfad.Show();
    frmPfad.PfadPunkte.clear();
    for (int i = 0; i < 200; ++i) {
        const double w = i * 0.0314;
        frmPfad.PfadPunkte.push_back({20000 * std::cos(w), 20000 * std::sin(w), (i % 15) + 1});
    }
    frmPfad.Command1_Click();
    frmPfad.cmdfertig_Click();
    frmPfad.scrAbstand.SetValue(5);
    frmPfad.scrRepeats.SetValue(10);
    if (figurQuelle) frmPfad.Opt_Figur(0).SetValue(true);
}

void BM_PathAnimation(benchmark::State& state) {
    rt::Harness harness;
    ResetShowData();
    for (int nr = 0; nr <= 4095; ++nr) {
        Farbtabelle(nr, 0) = (nr / 256) * 17;
        Farbtabelle(nr, 1) = (nr / 16 % 16) * 17;
        Farbtabelle(nr, 2) = (nr % 16) * 17;
    }
    // The run's undo snapshot needs the start-up's temporary folder, which is not set up here.
    formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);
    const bool figurQuelle = state.range(0) != 0;
    // Figure 1, one frame of 500 points, on the edited track.
    Figures.ReDimPreserve(Figures.LBound(), 1);
    Figures(1) = LeereFigur();
    Figures(1).Frames.ReDim(0, 0);
    auto& punkte = Figures(1).Frames(0).Punkte;
    punkte.ReDim(0, 500);
    for (long p = 1; p <= 500; ++p)
        punkte(p) = {static_cast<int16_t>(p * 20 - 5000), static_cast<int16_t>((p % 50) * 100), static_cast<int32_t>(p % 4096), 0};
    long punkteGesamt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Tracks(EditorSpur).Figur = 1;
        Tracks(EditorSpur).Frame = 0;
        PfadLaufBereit(figurQuelle);
        // The last run's figure kept as saved: a new figure over unsaved work would ask first.
        FigurStand::Merken(0);
        state.ResumeTiming();
        frmPfad.cmdErstellen_Click();
        state.PauseTiming();
        punkteGesamt = 0;
        for (long f = 0; f <= Figures(0).Frames.UBound(); ++f) punkteGesamt += Figures(0).Frames(f).Punkte.UBound();
        state.ResumeTiming();
    }
    state.counters["frames"] = static_cast<double>(Figures(0).Frames.UBound() + 1);
    state.counters["points"] = static_cast<double>(punkteGesamt);
    state.SetItemsProcessed(state.iterations() * punkteGesamt);
}
BENCHMARK(BM_PathAnimation)->ArgName("figure")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
