#pragma once
// The figure optimisers on one frame's point list (points 1 … n; element 0 is no point and is
// never read or changed). The window procedures (FrmHaupt::OptimiceStrecke, OptimiceFarbe,
// optimiceEcken, Back_To_Point1) run them on the edited frame; the benchmark runs them alone.
//
// Each result is a new list of points 1 … m; the caller writes it back. Every rewritten point
// keeps the status of the point it copies; inserted midpoints get status 0.
#include "editor/core/ShowData.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace figopt {

// The path's points 1 … n as a list (index 0 = point 1).
std::vector<LaserPoint> Pfad(const vb::VBArray<LaserPoint>& punkte);

// Appends a copy of the first point when the last one lies elsewhere (two points or more).
// True when it appended.
bool PfadSchliessen(std::vector<LaserPoint>& pfad);

// The smallest maximum step the path optimiser takes: with less, a one-unit step would be
// split into a point on itself forever.
inline constexpr int kKleinsterSchritt = 2;

// Splits every segment longer than `maxSchritt` (taken as at least 2) by midpoints, each half
// again until no piece is longer: the same points as a scan that starts again after every
// insert. `eingefuegt` runs after every inserted point (the window procedure yields there);
// the split stops with false as soon as the result would pass `grenze` points.
bool StreckenTeilen(const std::vector<LaserPoint>& pfad, int maxSchritt, std::vector<LaserPoint>& ergebnis,
                    std::size_t grenze, const std::function<void()>& eingefuegt = {});

// At every change of colour: `alt` copies of the point before in its colour, then `neu` copies
// at its place in the new colour (counts cut to whole numbers; 0 or less adds nothing).
// False as soon as the result would pass `grenze` points.
bool FarbwechselPunkte(const std::vector<LaserPoint>& pfad, double alt, double neu, std::vector<LaserPoint>& ergebnis,
                       std::size_t grenze);

// Every corner of the closed path gets `zusatz` further copies. False as soon as the result
// would pass `grenze` points.
bool EckPunkte(const std::vector<LaserPoint>& pfad, double zusatz, std::vector<LaserPoint>& ergebnis, std::size_t grenze);

// Whether b is a corner between a and c (the four rules, slopes in steps of 0.2).
bool IstEcke(const LaserPoint& a, const LaserPoint& b, const LaserPoint& c);

} // namespace figopt
