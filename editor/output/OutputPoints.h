#pragma once
// The point lists of the 16 output paths that the track rendering fills in every pass and
// the later pipeline stages read: output o's points stand at 1 … OutputPointCount(o).
#include "platform/vb/VBArray.h"

#include <cstddef>
#include <cstdint>
#include <memory>

struct OutputPoint {
    int32_t X = 0;             // -32768 … 32767, positive to the right
    int32_t Y = 0;             // positive upwards
    int16_t R = 0, G = 0, B = 0;
    int16_t I = 0;             // intensity 0 … 255, 0 = dark
    bool Strecke = false;      // the move to this point may be interpolated
    bool Farbwechsel = false;  // colour-change points may be inserted here
    bool Ecke = false;         // corner points may be inserted here
    bool SoftColor = false;    // the point's figure uses soft colour transitions
    bool Text = false;         // a text point
    bool operator==(const OutputPoint&) const = default;
};
template <>
inline constexpr bool vb::kZeroBytesAreDefault<OutputPoint> = vb::ZeroBytesAreDefault<OutputPoint>();

// Output 0 … 15 × index -200 … 32000, allocated once; an index outside raises error 9.
class OutputPointTabelle {
public:
    static constexpr long kUntergrenze = -200;
    static constexpr long kObergrenze = 32000;
    static constexpr std::size_t kProAusgabe = static_cast<std::size_t>(kObergrenze - kUntergrenze + 1);

    OutputPointTabelle();
    OutputPoint& operator()(long ausgabe, long index) { return punkte_[Offset(ausgabe, index)]; }
    const OutputPoint& operator()(long ausgabe, long index) const { return punkte_[Offset(ausgabe, index)]; }
    // Output o's list; element k of the result is index k (k from -200 to 32000, unchecked).
    OutputPoint* Liste(long ausgabe) {
        return punkte_.get() + static_cast<std::size_t>(ausgabe) * kProAusgabe - kUntergrenze;
    }

private:
    static std::size_t Offset(long ausgabe, long index);
    vb::HeapBlock<OutputPoint> punkte_;  // zero pages until a pass writes them
};
extern OutputPointTabelle OutputPoints;
// The number of points of each output in the current pass.
extern vb::VBFixedArray<int16_t, 0, 15> OutputPointCount;

// The track being rendered (the play loop's current track); 3s + 3 after side s.
extern int16_t AktuelleSpur;

// Set once a pass put more than 32000 points into one output (the rest were dropped and one
// debug-log line says so); later overflows are not logged again.
extern bool PunktUeberlaufGemeldet;
// Set once the path optimiser had to shorten the interpolation of a pass (see
// optimiceAusgabe); later cuts are not logged again.
extern bool InterpolationGekapptGemeldet;

// Empty lists and counts, no current track (tests).
void ResetOutputPoints();
