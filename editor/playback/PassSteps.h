#pragma once
// The steps of one pass that the play loop and the ILDA render share. Each runs one statement
// group, so a caller puts each under its own trap; the caller supplies the clock it dispatches
// against and the X shift of the texts it builds (the loop -15000, the render 0).
#include <cstdint>

namespace durchlauf {

// Due timeline events (StartZeit <= showZeit ms) after LetzterSequenzIndex, in order, each
// followed by DoEvents.
void TimelineEreignisse(double showZeit);
// Due events of the show parts playing on the tracks, against `uhr` (ms).
void ShowpartEreignisse(double uhr);
// Count-down: the first track of each chosen side carries the text figure -3, frame 0.
void CountDownSeiten();
// Count-down: track t (not a side's first) takes its key slot's figure, started at the live
// clock.
void CountDownSpur(long t);
// Track t becomes AktuelleSpur; when it holds the clock figure -2, the time of day is built
// as its text (only when the time changed).
void UhrSpur(long t, const char* verschiebungX);
// Count-down text on track t (a side's first track holding -3): the remaining time, or
// "Zero!!!" and at the end output off, a pause, and the sequencer's start.
void CountDownTextSpur(long t, const char* verschiebungX);
// Effect animation and frame advance of track t.
void SpurAnimieren(long t);
// Side s rendered into the output lists.
void SeiteRendern(int16_t s);

// Longest pass when nothing paces the loop (the simulation, outputs without a device, editing):
// the pass time the effect speeds are measured against.
inline constexpr std::int64_t kReferenzDurchlaufNs = 20'000'000;
// Longest pause when devices pace the loop (a frame of several seconds): the show clock, the
// events and the captions are still looked at ten times a second.
inline constexpr std::int64_t kLaengsteGeraetepauseNs = 100'000'000;
// When the pass after the one that began at `beginnNs` is due (clock time; `jetztNs` when it
// is due now): when the first device of an output that takes part can take its next frame,
// less `vorlaufNs` (the next frame is ready about then) and at most kLaengsteGeraetepauseNs
// after `beginnNs`; kReferenzDurchlaufNs after `beginnNs` when no device tells its time.
// Devices whose driver tells no time are asked again a millisecond from now.
std::int64_t NaechsterDurchlaufNs(std::int64_t beginnNs, std::int64_t vorlaufNs, std::int64_t jetztNs);
// The pause between two passes of the play loop: until the next pass is due, a window event,
// timer or other input comes, or at once when output was switched off. `beginnNs` is the
// clock reading at the last pass's start, read again at every wake-up (a pass run behind a
// box while the loop waited moves it on).
void AufDenNaechstenDurchlaufWarten(const std::int64_t& beginnNs);

} // namespace durchlauf
