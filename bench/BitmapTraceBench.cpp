// Bitmap tracing of a 600 x 600 picture area holding 25 white squares on black (about 10,000
// edge pixels), in ms: the three filters, the contour walks with the clean-up, and the whole
// run as the trace window starts it (stage pictures, previews, progress). Every scanned row
// and walk step lets window events run, as in the program.
#include "editor/import/BitmapTrace.h"
#include "editor/import/frmBitmapTrace.h"
#include "editor/shell/Startup.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

using namespace BitmapTrace;

constexpr int kSeite = 600;

struct Spurbild {
    rt::Harness harness;
    BildBytes daten, kopie;
    long kantenpixel = 0;
    Spurbild() {
        StartAblaufBeimLaden = false;
        frmBitmapTrace.PicQuelle.Move(240, 8, kSeite, kSeite);
        frmBitmapTrace.picZwischenbild.Move(240, 8, kSeite, kSeite);
        frmBitmapTrace.PicPunkte.Scale(-32767, 32767, 32767, -32767);
        frmBitmapTrace.picErgebniss.Scale(-32767, 32767, 32767, -32767);
        BildBereich b;
        b.QuellFenster = b.ZielFenster = frmBitmapTrace.PicQuelle.hWnd();
        b.Breite = b.Hoehe = kSeite;
        DibEinrichten(b, daten, kopie);
        // Squares of 100 pixels, 5 x 5, 20 pixels apart: 396 edge pixels each.
        for (int r = 1; r <= kSeite; ++r)
            for (int c = 0; c < kSeite; ++c) {
                const int x = c - 10, y = r - 10;
                const bool weiss = x >= 0 && y >= 0 && x % 120 < 100 && y % 120 < 100 && x < 580 && y < 580;
                for (int i = 0; i < 3; ++i) daten(3 * c + i, r) = weiss ? 255 : 0;
            }
        kantenpixel = 25 * 396;
    }
    ~Spurbild() {
        DibFreigeben();
        ResetBitmapTrace();
    }
};

Spurbild& Bild() {
    static Spurbild s;
    return s;
}

void BM_TraceFilters(benchmark::State& state) {
    Spurbild& s = Bild();
    for (auto _ : state) {
        BildDatenKopieren(s.daten, kSeite, Arbeitsbild2);
        GrauwertBild(Arbeitsbild2, Arbeitsbild1);
        Schwellwert(Arbeitsbild1, Arbeitsbild2);
        KantenFilter(Arbeitsbild2, Arbeitsbild1);
        benchmark::DoNotOptimize(Arbeitsbild1.At(1, 1));
    }
}
BENCHMARK(BM_TraceFilters)->Unit(benchmark::kMillisecond);

void BM_TraceContours(benchmark::State& state) {
    Spurbild& s = Bild();
    BildDatenKopieren(s.daten, kSeite, Arbeitsbild2);
    GrauwertBild(Arbeitsbild2, Arbeitsbild1);
    Schwellwert(Arbeitsbild1, Arbeitsbild2);
    Pixelbild kanten;
    KantenFilter(Arbeitsbild2, kanten);
    BildDatenKopieren(s.daten, kSeite, Arbeitsbild2);
    for (auto _ : state) {
        state.PauseTiming();
        Arbeitsbild1 = kanten;
        MaxKoordinate = 0;
        state.ResumeTiming();
        KonturVerfolgen(Arbeitsbild1, TracePunkte);
        PunkteNachbearbeiten(TracePunkte, KonturPunkte);
        benchmark::DoNotOptimize(TracePunkte.data());
    }
    state.counters["points"] = static_cast<double>(TracePunkte.size());
    state.counters["edge_pixels"] = static_cast<double>(s.kantenpixel);
}
BENCHMARK(BM_TraceContours)->Unit(benchmark::kMillisecond);

void BM_TraceRun(benchmark::State& state) {
    Spurbild& s = Bild();
    for (auto _ : state) {
        KonturBildErstellen(s.daten);
        benchmark::DoNotOptimize(TracePunkte.data());
    }
    state.counters["points"] = static_cast<double>(TracePunkte.size());
}
BENCHMARK(BM_TraceRun)->Unit(benchmark::kMillisecond);

} // namespace
