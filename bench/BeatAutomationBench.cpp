// The beat automation's spectrum link: one tick of the link timer (both spectra of 128 bands
// reduced to six bands each, means, lamps and the live layer of the display for twelve armed
// channels) from a scripted source, and the same reduction of 2048 bands. Goal: a tick well
// under the shortest query interval, 10 ms, since it runs on the window thread between other
// windows' events.
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/media/frmAutomatik.h"
#include "editor/media/modVbVis10.h"
#include "platform/forms/Harness.h"
#include "platform/media/ScriptedSpectrum.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_SpectrumLinkTick(benchmark::State& state) {
    rt::Harness harness;
    // The window keeps out of the settings file.
    FensterpositionAktiv = true;
    auto quelle = std::make_unique<media::ScriptedSpectrum>();
    media::ScriptedSpectrum& spektrum = *quelle;
    modVbVis10::QuelleSetzen(std::move(quelle));
    const int baender = static_cast<int>(state.range(0));
    std::vector<std::uint8_t> werte(static_cast<std::size_t>(baender));
    for (int j = 0; j < baender; ++j) werte[static_cast<std::size_t>(j)] = static_cast<std::uint8_t>((j * 37) % 256);
    spektrum.Set(0, werte);
    spektrum.Set(1, werte);
    frmAutomatik.ErgebnissSkalieren();
    for (int i = 0; i < FrmAutomatik::kKanaele; ++i) frmAutomatik.cmdRandom(i).SetCaption("Stop");
    // Means high: no band fires, so no beat (and no figure work) is measured.
    for (auto _ : state) {
        frmAutomatik.SpektrumMittelwert.fill(FrmAutomatik::kPegelMax);
        frmAutomatik.tmrVB_Link_Timer();
        benchmark::DoNotOptimize(frmAutomatik.SpektrumMittelwert[0]);
    }
    state.SetItemsProcessed(state.iterations());
    modVbVis10::QuelleSetzen(nullptr);
    FensterpositionAktiv = false;
}
BENCHMARK(BM_SpectrumLinkTick)->Arg(128)->Arg(2048)->Unit(benchmark::kMicrosecond);

} // namespace
