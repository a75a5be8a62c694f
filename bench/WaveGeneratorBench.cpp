// The wave generator: one preview frame of eight summed sines (the goal is well under 25 ms,
// one frame at 40 frames per second) and one apply of the loop into the working figure.
#include "editor/core/ShowData.h"
#include "editor/generators/frmSinus.h"
#include "editor/library/FigureSavedState.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

void WellenFensterBereit(int punkte) {
    ResetShowData();
    formOptionen.checkWriteUndos.SetValue(rt::vbUnchecked);  // New writes no undo snapshot
    frmSinus.Show();
    frmSinus.scrPunktDichte.SetValue(punkte);
    frmSinus.Abbruch = 0;
}

// Values, composition and the two drawing sweeps of one frame, eight sines on X, Y and colour.
void BM_WavePreviewFrame8Sines(benchmark::State& state) {
    rt::Harness harness;
    WellenFensterBereit(static_cast<int>(state.range(0)));
    FrmSinus& s = frmSinus;
    for (int i = 0; i <= 7; ++i) {
        s.scrWellenLaenge(i).SetValue(100 + 50 * i);
        s.scrSchwingungszeit(i).SetValue(1000);
        (i % 2 ? s.optX(i) : s.optY(i)).SetValue(rt::vbChecked);
        s.optR(i).SetValue(rt::vbChecked);
    }
    s.Anzeige.SetValue(rt::vbChecked);
    s.WellenEinstellungenLesen();
    s.Zeit = 0.25;
    for (auto _ : state) {
        s.WellenRasterLesen();
        s.WellenWerteBerechnen(true);
        s.WellenZusammensetzen();
        s.MaxR = s.MaxG = s.MaxB = 255;
        s.picSinus.Cls();
        double vx = 0, vy = 0;
        for (std::size_t k = 0; k < s.Positionen.size(); ++k) s.picSinus.Line(0, 0, s.WerteX[k], s.WerteY[k], s.WellenFarbe(k));
        for (std::size_t k = 0; k < s.Positionen.size(); ++k) {
            if (k != 0) s.picSinus.Line(vx, vy, s.WerteX[k], s.WerteY[k], s.WellenFarbe(k));
            vx = s.WerteX[k];
            vy = s.WerteY[k];
        }
    }
    state.SetItemsProcessed(state.iterations());  // frames
}
BENCHMARK(BM_WavePreviewFrame8Sines)->Arg(2000)->Unit(benchmark::kMillisecond);

// Apply with the default settings (a 1000 ms loop at 40 frames per second: 40 frames).
void BM_WaveApplyDefaults(benchmark::State& state) {
    rt::Harness harness;
    WellenFensterBereit(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The last run's figure kept as saved: a new figure over unsaved work would ask first.
        state.PauseTiming();
        FigurStand::Merken(0);
        state.ResumeTiming();
        frmSinus.Abbruch = 0;
        frmSinus.uebernehmen();
    }
    state.SetItemsProcessed(state.iterations());  // runs
}
BENCHMARK(BM_WaveApplyDefaults)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace
