/*
 * Keeps the output pipeline's shared point lists in one flat block, with their counts and log-once
 * flags, and resets them together.
 */
#include "editor/output/OutputPoints.h"

#include "platform/vb/VbError.h"

#include <algorithm>

OutputPointTabelle OutputPoints;
vb::VBFixedArray<int16_t, 0, 15> OutputPointCount;
int16_t AktuelleSpur = 0;
bool PunktUeberlaufGemeldet = false;
bool InterpolationGekapptGemeldet = false;

OutputPointTabelle::OutputPointTabelle() : punkte_(vb::AllocateBlock<OutputPoint>(16 * kProAusgabe)) {}

std::size_t OutputPointTabelle::Offset(long ausgabe, long index) {
    if (ausgabe < 0 || ausgabe > 15 || index < kUntergrenze || index > kObergrenze)
        throw vb::VbError(vb::ErrSubscriptOutOfRange);
    // Index -200 is an output's first slot: output 1, index 1 gives 32201 + 201 = 32402.
    return static_cast<std::size_t>(ausgabe) * kProAusgabe + static_cast<std::size_t>(index - kUntergrenze);
}

void ResetOutputPoints() {
    // Liste points at index 0, so adding kUntergrenze steps back to the first slot.
    for (long o = 0; o <= 15; ++o) std::fill_n(OutputPoints.Liste(o) + OutputPointTabelle::kUntergrenze,
                                               OutputPointTabelle::kProAusgabe, OutputPoint{});
    OutputPointCount.Clear();
    AktuelleSpur = 0;
    PunktUeberlaufGemeldet = false;
    InterpolationGekapptGemeldet = false;
}
