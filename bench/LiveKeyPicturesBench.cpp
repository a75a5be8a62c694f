// The live window's key pictures: all 47 figure keys redrawn, each carrying a figure of 2000
// coloured points; goal under 25 ms per full redraw (a bank switch redraws them twice).
#include "editor/live/frmLive.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "LiveBenchState.h"

namespace {

void BM_LiveKeyPicturesAll(benchmark::State& state) {
    rt::Harness harness;
    bench::LiveSpielGrundzustand();
    TurboModus = false;
    frmHaupt.lstFiguren.Clear();
    for (int e = 0; e <= 3; ++e) frmHaupt.lstFiguren.AddItem("Figur " + std::to_string(e));
    Farbtabelle(1, 0) = 255;
    Farbtabelle(2, 1) = 255;
    // A star of 2000 points, every fifth blanked.
    Figure& f = Figures(1);
    auto& punkte = f.Frames(0).Punkte;
    punkte.ReDim(0, 1999);
    for (long i = 0; i <= 1999; ++i) {
        const double w = static_cast<double>(i) * 0.0314159;
        const double r = (i % 2 == 0) ? 30000 : 12000;
        punkte(i).X = static_cast<int16_t>(r * std::cos(w));
        punkte(i).Y = static_cast<int16_t>(r * std::sin(w));
        punkte(i).Farbe = i % 5 == 0 ? 0 : 1 + i % 2;
    }
    frmLive.Show();
    frmLive.Move(0, 0, 19500, 11400);
    std::vector<int> tasten;
    for (int k : LiveTastenCodes())
        if (k != 32) {
            tasten.push_back(k);
            KeyFigur(k) = 1;
        }
    for (auto _ : state)
        for (int k : tasten) frmLive.Refresh_picTaste(k, 0, 0);
    // A redraw that drew no figure would measure nothing.
    if (frmLive.PicTaste(65).BackColor() != 0) state.SkipWithError("the keys show no figure");
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(tasten.size()));
    frmLive.Unload();
}

BENCHMARK(BM_LiveKeyPicturesAll)->Unit(benchmark::kMillisecond);

} // namespace
