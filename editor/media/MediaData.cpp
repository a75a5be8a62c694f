#include "editor/media/MediaData.h"

vb::VBArray<SequenceEvent> AufnahmeEvents;
vb::VBArray<WavePeak> WavePeaks;
int16_t WaveVorschub = 0;
int32_t WaveMin = -256, WaveMax = 256;
std::string WavDataDatei;
vb::VBArray<int16_t> CountDownFiguren;

namespace {
void DatenZuruecksetzen() {
    AufnahmeEvents.ReDim(0, 0);
    WavePeaks.ReDim(0, 0);
    WaveVorschub = 3;
    WaveMin = -256;
    WaveMax = 256;
    WavDataDatei.clear();
    CountDownFiguren.ReDim(0, 47);
}

// The shapes exist from program start, as the start-up's creation leaves them (the player,
// in another file, is not touched before it is constructed).
[[maybe_unused]] const bool mediaDataAtStart = (DatenZuruecksetzen(), true);
} // namespace

void ResetMediaData() {
    DatenZuruecksetzen();
    ShowMedienPlayer.Zuruecksetzen();
}
