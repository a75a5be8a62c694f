// The library scan of a show folder of 1000 figure files (4 frames of 100 points each) with
// a key list naming every one of them, icons created and drawn: the time of one whole scan
// and figures per second. Goal: well under a second per scan.
#include "bench/BenchFolder.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/library/FigureFile.h"
#include "editor/library/tests/LibraryScanReset.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kDateien = 1000;
constexpr int kFrames = 4, kPunkte = 100;

Figure Muster(int nr) {
    Figure f = LeereFigur();
    f.Frames.ReDim(0, kFrames - 1);
    for (int fr = 0; fr < kFrames; ++fr) {
        auto& punkte = f.Frames(fr).Punkte;
        punkte.ReDim(0, kPunkte - 1);
        for (int i = 0; i < kPunkte; ++i) {
            const double t = i * 0.06 + nr + fr;
            punkte(i) = LaserPoint{static_cast<int16_t>(20000 * std::cos(t)), static_cast<int16_t>(20000 * std::sin(t)),
                                   1 + i % 16, 0};
        }
    }
    return f;
}

void BM_LibraryScan(benchmark::State& state) {
    rt::Harness harness;
    StartAblaufBeimLaden = false;
    ResetCoreGlobals();
    ResetLibraryScanInputs();

    bench::Folder ordner;
    const std::string show = ordner.File("show");
    std::filesystem::create_directories(show);
    std::string keyOrd;
    for (int i = 0; i < kDateien; ++i) {
        const std::string name = "Figur" + std::to_string(10000 + i) + ".qdb";
        FigurDatei::Schreiben(show + "/" + name, Muster(i));
        keyOrd += name + "\r\n";
    }
    for (int z = kDateien; z <= kKeyFigurObergrenze; ++z) keyOrd += "####\r\n";
    std::ofstream(show + "/Key.ord", std::ios::binary) << keyOrd;
    // Opening the folder scans it once; each iteration forces the reload.
    frmHaupt.lstDir.SetPath(show);

    for (auto _ : state) {
        frmHaupt.AlterLstDirPfad.clear();
        bool beibehalten = true;
        frmHaupt.lstDir_Gewechselt(beibehalten);
    }
    if (frmHaupt.lstFiguren.ListCount() != kDateien + 1) state.SkipWithError("the scan did not list every file");
    state.SetLabel("per scan of 1000 figure files with key list and icons");
    state.SetItemsProcessed(state.iterations() * kDateien);

    rt::ResetRuntime();
    ResetShowData();
}
BENCHMARK(BM_LibraryScan)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
