/*
 * Holds a colour table for each output in one flat block of doubles; Offset checks output, colour
 * and channel and turns them into a position, Clear zeroes the block and counts that as a change.
 */
#include "editor/canvas/ColourTable.h"

#include "platform/vb/VbError.h"

#include <algorithm>

AusgabeFarbtabelleTabelle AusgabeFarbtabelle;

AusgabeFarbtabelleTabelle::AusgabeFarbtabelleTabelle()
    : werte_(vb::AllocateBlock<double>(static_cast<std::size_t>(LetzteAusgabe + 1) * kFarben * 3)) {}

std::size_t AusgabeFarbtabelleTabelle::Offset(long ausgabe, long farbe, long kanal) {
    if (ausgabe < 0 || ausgabe > LetzteAusgabe || farbe < kFarbUntergrenze || farbe > kFarbObergrenze || kanal < 0 ||
        kanal > 2)
        throw vb::VbError(vb::ErrSubscriptOutOfRange);
    // The lowest colour maps to 0, so output 1, lowest colour, channel 2 gives kFarben * 3 + 2.
    return (static_cast<std::size_t>(ausgabe) * kFarben + static_cast<std::size_t>(farbe - kFarbUntergrenze)) * 3 +
           static_cast<std::size_t>(kanal);
}

void AusgabeFarbtabelleTabelle::Clear() {
    ++aenderungen_;
    std::fill_n(werte_.get(), static_cast<std::size_t>(LetzteAusgabe + 1) * kFarben * 3, 0.0);
}

void ResetAusgabeFarbtabelle() { AusgabeFarbtabelle.Clear(); }
