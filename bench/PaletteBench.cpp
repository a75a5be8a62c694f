// The palette view's full redraw at the front slice 15 (16 × 256 boxes and their outlines),
// with the 24 favourite swatches read back from a settings file. Goal: under 30 ms a redraw.
#include "BenchFolder.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void BM_PaletteRedrawSlice15(benchmark::State& state) {
    rt::Harness harness;
    bench::Folder folder;
    for (const char* v : {"KORVANDALE_DATA_DIR", "KORVANDALE_DOCUMENTS_DIR", "KORVANDALE_TEMP_DIR",
                          "KORVANDALE_CONFIG_DIR", "KORVANDALE_RUNTIME_DIR"})
        setenv(v, folder.File(v).c_str(), 1);
    Modul_Global::ProgrammNamenSetzen();
    Modul_Global::PfadeSetzen();
    IniDatei = folder.File("KorvandaleV7.ini");
    OpenDebugLog();
    FrmHaupt& h = frmHaupt;
    h.Standard_QDL_Palette_erstellen();
    // The palette's size on the window (2535 twips square).
    h.picPalette.Move(0, 0, 2535, 2535);
    for (int i = 0; i <= 23; ++i)
        INI_Schreiben_Lesen::IniWriteSingle("Allgemein", "frmhaupt.Pic_Lieblingsfarbe(" + std::to_string(i) + ").tag",
                                            static_cast<float>(i * 170));
    for (auto _ : state) {
        h.Palette_Darstellen(0, 15);
        benchmark::DoNotOptimize(h.picPalette.ScreenImage());
    }
    if (h.Pic_Lieblingsfarbe(23).Tag() != std::to_string(23 * 170)) state.SkipWithError("favourites not read");
    CloseDebugLog();
}
BENCHMARK(BM_PaletteRedrawSlice15)->Unit(benchmark::kMillisecond);

} // namespace
