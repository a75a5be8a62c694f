#pragma once
// The track-event dispatcher (every trigger ends here: a figure or show part put on a track,
// a track stopped, an effect channel set, a DMX macro selected), the routing in front of it
// that sends a trigger to the lanes selected in the timeline and records it, and the set-up
// of the per-track tables. Both entry points run on the window thread: called from another
// thread they hand the trigger over and wait until it has run.
#include <cstdint>
#include <vector>

// True while a new tempo re-triggers the current live key: the figure is only re-timed.
extern bool BpmNurTiming;
// True while the live window dispatches a key press to the tracks it plays on.
extern bool LiveTasteAktiv;
// The beats-per-figure choice (0 … 9) of the live key being pressed.
extern int16_t LiveBPMTeiler;
// The key-assignment modes: the next trigger that reaches the dispatcher stores its slot as
// the key of the selected library entry (TastenZuordnungAktiv) or of the selected DMX macro
// (DmxTasteZuordnen) instead of playing it, and ends the mode.
extern bool TastenZuordnungAktiv;
extern bool DmxTasteZuordnen;

// Trigger kinds.
inline constexpr int32_t kArtTasteGedrueckt = 143;
inline constexpr int32_t kArtTasteLosgelassen = 127;
inline constexpr int32_t kArtWert = 175;
inline constexpr int32_t kArtKurvenWert = 223;
// Lane positions within a track's 19 lanes.
inline constexpr int kSpurPositionFigur = 1;
inline constexpr int kSpurPositionDmx = 19;
// The slot of the space key of banks 0 and 1; the DMX-off macro's entry in the macro list.
inline constexpr int32_t kSlotLeertaste = 32, kSlotLeertasteBank1 = 282;
inline constexpr int kDmxAusMakroEintrag = 3;

namespace Modul_Global {

// Executes one trigger on lane Spur (1 … 912: track = (lane - 1) \ 19, position = lane -
// 19 × track). Art 143 press, 127 release, 175 value (slot 1), 223 curve value; other kinds
// do nothing. A step whose slot, figure or parameter lies outside its table is skipped
// silently, as is a lane outside 0 … 912.
void SpurEventAusfuehren(int32_t Spur, int32_t Art, int32_t Taste, double Wert);

// Routes one trigger: Direkt without recording goes to lane Spur alone; otherwise to every
// lane selected in RecordSpuren (every lane, lane 0 included, while a figure assignment is
// pending), recorded into AufnahmeEvents at the media position while the timeline records.
// Releases are dropped while TasteLoesenIgnorieren is set. A failure shows a Retry/Cancel
// box; Cancel ends the program.
void PC_Keyboard_Message(int16_t Art, int16_t Taste, int16_t Wert, int16_t Spur, bool Direkt);

// Creates the per-track tables anew: the effect tables (track -1 … 47) with their limits,
// tracks -1 … 47 without figure at frame 0, their show parts all zero, the frame positions
// -1 … SpurAnzahl. The simulation's view angles 0 … 2 are kept (the settings restore them).
void SpurenDimensionieren();

// Every dispatcher call as it arrived (the first few thousand; enough for tests and
// diagnosis, bounded so that a long show allocates nothing).
struct SpurEvent {
    int32_t Spur = 0, Art = 0, Taste = 0;
    double Wert = 0;
    bool operator==(const SpurEvent&) const = default;
};
const std::vector<SpurEvent>& SpurEventsEmpfangen();

} // namespace Modul_Global

// Back to the start values: flags cleared, no dispatcher calls recorded.
void ResetLiveTrackEvents();
