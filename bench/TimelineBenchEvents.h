#pragma once
// The timeline benchmarks' event list and start state. The list: `anzahl` events 20 ms apart,
// spread over the 57 lanes of an output, every fifth an effect event, and the show that long.
#include "editor/core/Globals.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/Startup.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"

#include <cstdint>

#include "BenchFolder.h"

namespace bench {

inline void TimelineEreignisse(long anzahl) {
    Sequence.ReDim(0, anzahl);
    for (long i = 1; i <= anzahl; ++i) {
        SequenceEvent& e = Sequence(i);
        e.StartZeit = 20.0 * static_cast<double>(i);
        e.Spur = static_cast<int16_t>(1 + (i * 7) % 57);
        e.Art = i % 5 == 0 ? 127 : 143;
        e.Taste = static_cast<int16_t>(i % 60);
        e.Wert = static_cast<int16_t>(i % 128);
    }
    ShowLaenge = 20.0 * anzahl + 1000;
}

// What the timeline window's benchmarks start from: no start sequence at load, a show whose
// music opens nothing and whose envelope counts as built (redraws build nothing), one output's
// 57 lanes, undo files in the benchmark's own folder.
inline void ZeitleisteOhneMedien(const Folder& folder) {
    StartAblaufBeimLaden = false;
    SoundName = "bench.mp3";
    WavePeaks.ReDim(0, 1);
    SpurenProAusgabe = 57;
    TempPfad = folder.File("temp") + "/";
}

} // namespace bench
