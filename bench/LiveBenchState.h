#pragma once
// The start state of the benchmarks that play keys and lanes: show data, effects, track events,
// show parts, live keys and key banks at their start values, the DMX tables made, 912 lanes,
// figures 0 … 3 empty, key "A" of bank 0 carrying figure 1, and "Turbo" on (no redraws).
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/playback/EffectState.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shows/ShowParts.h"

namespace bench {

inline void LiveSpielGrundzustand() {
    ResetShowData();
    ResetEffectState();
    ResetLiveTrackEvents();
    ResetShowparts();
    ResetLiveKeys();
    ResetKeyBanks();
    DmxTabellenAnlegen();
    SpurAnzahl = 912;
    Modul_Global::SpurenDimensionieren();
    Figures.ReDim(-1, 3);
    EintragsArt.ReDim(-1, 3);
    for (long f = -1; f <= 3; ++f) Figures(f) = LeereFigur();
    KeyFigur(65) = 1;
    TurboModus = true;
}

} // namespace bench
