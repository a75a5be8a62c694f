// Selecting a playlist entry sets 256 routing boxes in the playlist window and 256 in the
// options window, 16 point-rate fields and the output's rates, and rebuilds the side routing
// once: one lstPlayList_Click on a list of 500 entries, in ms. Goal: under 10 ms.
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/playlist/PlaylistData.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/shell/Startup.h"
#include "platform/forms/Harness.h"

#include <benchmark/benchmark.h>

#include "BenchFolder.h"

#include <string>

namespace {

struct Auswahlliste {
    rt::Harness harness;
    bench::Folder folder;
    Auswahlliste() {
        StartAblaufBeimLaden = false;
        ResetProjectorSettings();
        ResetPlaylistData();
        formOptionen.Load();
        frmPlayList.Load();
        PlaylistEntries.ReDim(-1, 499);
        for (long i = 0; i <= 499; ++i) {
            PlaylistEntry& e = PlaylistEntries(i);
            e.ShowPfad = "Set" + std::to_string(i % 7) + "\\Show" + std::to_string(i) + ".shw";
            e.ShowDatei = "Show" + std::to_string(i) + ".shw";
            e.Info = "Eintrag " + std::to_string(i);
            // Alternate entries route differently, so every selection changes many boxes.
            for (int k = 0; k < 256; ++k) e.Zuordnung[static_cast<std::size_t>(k)] = (k + i) % 3 == 0 ? -1 : 0;
            e.PPS.fill(static_cast<int32_t>(12000 + i));
        }
        frmPlayList.ListeNeuAufbauen();
    }
    ~Auswahlliste() {
        frmPlayList.Unload();
        formOptionen.Unload();
        ResetPlaylistData();
        ResetProjectorSettings();
    }
};

void BM_lstPlayList_Click(benchmark::State& state) {
    Auswahlliste a;
    int zeile = 0;
    for (auto _ : state) {
        zeile = (zeile + 1) % 500;
        frmPlayList.lstPlayList.SetListIndex(zeile);
        benchmark::DoNotOptimize(SideRouting(0, 0));
    }
    // The last selection reached the output: its routing and rates, its caption.
    const PlaylistEntry& e = PlaylistEntries(zeile);
    bool gleich = frmPlayList.frameShowRouting.Caption() == e.ShowDatei + " Routing" && PPS(15) == e.PPS[15];
    for (int k = 0; k < 256; ++k) gleich = gleich && SideRouting(k / 16, k % 16) == (e.Zuordnung[static_cast<std::size_t>(k)] != 0);
    if (!gleich) state.SkipWithError("the selection did not reach the output");
}
BENCHMARK(BM_lstPlayList_Click)->Unit(benchmark::kMillisecond);

} // namespace
