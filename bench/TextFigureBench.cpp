// Running text: one 40-character line in an installed font (DejaVu Sans through FreeType) at
// the text window's defaults (size 60, window -8000 … 8000, step -30), built into the frames
// of the figure on track 0 as the canvas text tool does. Time per build (goal: under 1 s).
#include "editor/core/ShowData.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

namespace {

void BM_Laufschrift40Zeichen(benchmark::State& state) {
    rt::Harness harness;
    // The text window fills its position fields from the values the start-up creates.
    const char* const fenster[] = {"-8000", "-3000", "8000", "3000"};
    for (int i = 0; i <= 3; ++i) LaufschriftTextfenster(i) = fenster[i];
    frmZeichensatz.Load();
    frmZeichensatz.List1.Clear();
    for (int i = 0; i < 3; ++i) frmZeichensatz.List1.AddItem("DejaVu Sans");
    frmZeichensatz.List1.SetListIndex(2);
    frmZeichensatz.optLaufschrift(0).SetValue(true);
    SchriftartGroesse = "60";
    const std::string text = "The quick brown fox jumps over the lazy d";  // 41 with the blanks
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Figures.ReDim(0, 0);
        Figures(0).Frames.ReDim(0, 0);
        Figures(0).Frames(0).Punkte.ReDim(0, 0);
        Figures(0).Params.ReDim(0, kParameterObergrenze);
        if (!Tracks.IsDimensioned()) Tracks.ReDim(0, 48);
        Tracks(0).Figur = 0;
        Tracks(0).Frame = 0;
        state.ResumeTiming();
        frmZeichensatz.TextErstellen(text.substr(0, 40), "", "", "0");
        frames = Figures(0).Frames.UBound() + 1;
    }
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_Laufschrift40Zeichen)->Unit(benchmark::kMillisecond);

} // namespace
