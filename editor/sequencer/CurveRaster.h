#pragma once
// The curve editor's arithmetic on a point list (element 0 a placeholder, points 1 … n in
// time order): the equal-time reduction, the time and value rasters, the reduction to turning
// points, the smoothing step and the right-button value snap. The window applies these to
// KurvenPunkte and redraws; they draw nothing themselves.
#include "editor/sequencer/TimelineData.h"

#include <cstdint>

namespace kurve {

using Punkte = vb::VBArray<KurvenPunkt>;

// Of every run of neighbouring points with equal times only the first stays.
void GleicheZeitenEntfernen(Punkte& p);
// Equal times reduced, then between neighbours a and b a point every Intervall ms from a
// on the straight line (value rounded down) while it lies at least Intervall before b. The
// new list is built in Puffer, which is emptied afterwards. Up to one point: unchanged.
// Intervall must be positive.
void ZeitRaster(Punkte& p, long Intervall, Punkte& Puffer);
// Equal times reduced, then between neighbours a and b one point per whole value strictly
// between theirs, at the time (rounded half to even) where the straight line reaches it.
void WerteRaster(Punkte& p, Punkte& Puffer);
// Removes, until none is left, every inner point that a run passes through (p < c <= n or
// p > c >= n with its current neighbours): the first, the last and the turning points stay.
void Wendepunkte(Punkte& p);
// Every inner value becomes the mean of itself and its two neighbours (rounded down), all
// from the values before the step; the ends and all times stay.
void Glaetten(Punkte& p);
// A right-button value: the nearest multiple of 16 above a value shifted by 127 / 19, before
// the 0 … 127 limit (9 -> 16, 8 -> 0, 125 -> 128).
float RasterWert(float Y);

} // namespace kurve
