#pragma once
// The track-event dispatcher and the track set-up of the live show, and the flags the live
// window's key trigger sets around a dispatch.
#include <cstdint>
#include <vector>

// True while a new tempo re-triggers the current live key: the figure is only re-timed.
extern bool BpmNurTiming;
// True while the live window dispatches a key press to the tracks it plays on.
extern bool LiveTasteAktiv;
// The beats-per-figure choice (0 … 9) of the live key being pressed.
extern int16_t LiveBPMTeiler;

namespace Modul_Global {

// Executes one timeline, show-part or live event on lane Spur: track = (lane - 1) \ 19,
// key = lane - 19 × track. Kind 143 is a press; key 19 selects the DMX macro of key slot
// Taste.
void SpurEventAusfuehren(int32_t Spur, int32_t Art, int32_t Taste, double Wert);

// The track set-up: allocates the effect tables with their default limits and puts every
// track 0 … 47 on no figure at frame 0.
void SpurenDimensionieren();

// One call of the dispatcher as it arrived. Until the dispatcher is built the calls are
// only recorded here, so their callers can be checked.
struct SpurEvent {
    int32_t Spur = 0, Art = 0, Taste = 0;
    double Wert = 0;
    bool operator==(const SpurEvent&) const = default;
};
const std::vector<SpurEvent>& SpurEventsEmpfangen();

} // namespace Modul_Global

// Back to the start values: flags cleared, no dispatcher calls recorded.
void ResetLiveTrackEvents();
