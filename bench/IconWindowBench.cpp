// Redrawing a full page of library icons (15 rows of 5) of 500-point figures, as the
// library scan does after loading a folder and the colour-table commands do for every
// entry. Goal: under 16 ms per page.
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

constexpr int kSeite = 15 * 5;
constexpr int kPunkte = 500;

// A 500-point figure: a spiral in 16 colours, every eighth point blanked.
Figure Spirale(int nr) {
    Figure f = LeereFigur();
    auto& punkte = f.Frames(0).Punkte;
    punkte.ReDim(0, kPunkte);
    for (int i = 1; i <= kPunkte; ++i) {
        const double t = i * 0.05 + nr;
        const double r = 30000.0 * i / kPunkte;
        punkte(i) = LaserPoint{static_cast<int16_t>(r * std::cos(t)), static_cast<int16_t>(r * std::sin(t)),
                               i % 8 == 0 ? 0 : 1 + i % 16, 0};
    }
    return f;
}

void BM_IconPageRedraw(benchmark::State& state) {
    rt::Harness harness;
    // The main window (whose on-top box the icon window reads) loads as a plain window.
    StartAblaufBeimLaden = false;
    ResetShowData();
    for (int c = 1; c <= 16; ++c) {
        Farbtabelle(c, 0) = (c * 37) % 256;
        Farbtabelle(c, 1) = (c * 91) % 256;
        Farbtabelle(c, 2) = (c * 53) % 256;
    }
    Figures.ReDimPreserve(Figures.LBound(), kSeite);
    EintragsArt.ReDimPreserve(EintragsArt.LBound(), kSeite);
    for (int k = 1; k <= kSeite; ++k) Figures(k) = Spirale(k);
    frmIcons.picIcon_Erstellen(kSeite);

    for (auto _ : state)
        for (int k = 1; k <= kSeite; ++k) frmIcons.Refresch_Icon(k, 0);
    // One iteration is one page: the Time column is the time per page.
    state.SetLabel("per page of 75 icons");
    state.SetItemsProcessed(state.iterations() * kSeite);

    rt::ResetRuntime();
    ResetShowData();
}
BENCHMARK(BM_IconPageRedraw)->Unit(benchmark::kMillisecond);

} // namespace
