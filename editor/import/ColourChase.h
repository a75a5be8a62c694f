#pragma once
// The colour chase: the colours of a list of points of the edited figure move one list
// position further in every frame of the working figure, while every point keeps its place
// and status; and the frame equalisation that first gives every frame of the source the same
// number of listed points by splitting its longest segments.
//
// A point counts as visible here when its Farbtabelle entry has R + G + B above 0, so a
// colour number whose entry is black counts as blanked.
#include "editor/core/ShowData.h"
#include "platform/forms/ErrorTrap.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Farbdurchlauf {

// Per row the listed point numbers in ascending order: list positions 1 … L are the
// elements 0 … L-1.
using IndexTabelle = std::vector<std::vector<int32_t>>;

// Thrown by Schritte when the user answers Cancel in the run's error box.
struct LaufAbgebrochen {};

// Runs the elementary steps of a run. An error shows the chase window's box with Retry and
// Cancel: Retry skips the failing step and the run goes on, Cancel throws LaufAbgebrochen.
class Schritte {
public:
    template <class F>
    void operator()(F&& step) {
        if (auto e = rt::Guard(std::forward<F>(step))) Fehler(*e);
    }

private:
    void Fehler(const vb::VbError& e);
};

// R + G + B of the point's Farbtabelle entry above 0 (error 9 for a number outside the table).
bool Sichtbar(const LaserPoint& p);
// Half the length of the segment from `von` to `bis`, rounded half to even; error 6 when it
// passes 32767 (segments longer than 65534 canvas units).
int16_t HalbeStreckenLaenge(const LaserPoint& von, const LaserPoint& bis);
// Inserts a point before point a (a >= 1): the points from a on move one place up and point a
// becomes the midpoint of the segment from a-1 to the old a, with that end point's colour and
// status. The new last point starts as all zero, so a = last + 1 appends half of point a-1.
void PunktEinfuegen(vb::VBArray<LaserPoint>& punkte, long a);

// The visible points of one frame, in ascending order.
std::vector<int32_t> SichtbarePunkte(const vb::VBArray<LaserPoint>& punkte);

// Visible mode: every frame gets the largest count of visible points, each new point in the
// middle of the frame's then longest segment between two visible points; `tabelle` ends with
// one row of visible points per frame. A frame below the largest count without such a segment
// shows text 1037, closes the progress window, enables the main windows and gives false; the
// points inserted so far stay.
bool SichtbareAngleichen(Figure& quelle, IndexTabelle& tabelle, Schritte& schritt);
// All-points mode: every frame gets the largest point count; segment 1 is split when no later
// segment is longer than 0.
void AllePunkteAngleichen(Figure& quelle, Schritte& schritt);

// What a run would build, worked out before anything changes.
enum class Pruefung { Ausfuehrbar, KeinPunkt, PrimfaktorUeber997, ZuVieleFrames };
struct Plan {
    Pruefung ergebnis = Pruefung::Ausfuehrbar;
    long L = 0;  // chase length: listed points of every frame after the equalisation
    long N = 0;  // result frames
};
// The frame is the one shown on the edited track (already within the figure's frames).
// Runs whose frame count would pass 32767, or whose least common multiple would drop a prime
// factor above 997, are refused, as are runs without any listed point.
Plan Planen(const Figure& quelle, long frame, bool alleFrames, bool auchBlanking);

// The highest frame number the frame bar reaches.
inline constexpr long kMaxErgebnisFrames = 32767;

} // namespace Farbdurchlauf
