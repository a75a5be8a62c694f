#include "editor/media/MediaData.h"

vb::VBArray<SequenceEvent> AufnahmeEvents;
vb::VBArray<WellenformPunkt> WellenformDaten;
int16_t WellenformAufloesung = 0;
vb::VBArray<int16_t> CountDownFiguren;

void ResetMediaData() {
    AufnahmeEvents.ReDim(0, 0);
    WellenformDaten.ReDim(0, 0);
    WellenformAufloesung = 3;
    CountDownFiguren.ReDim(0, 47);
    ShowMedienPlayer.Zuruecksetzen();
}

namespace {
// The shapes exist from program start, as the start-up's creation leaves them.
[[maybe_unused]] const bool resetMediaDataAtStart = (ResetMediaData(), true);
} // namespace
