#pragma once
// Show-transport data: the events recorded while a show runs, the envelope of the show's
// sound file, the count-down window's figures and the show's media player.
#include "editor/media/clsDShowControl.h"
#include "editor/shows/Sequence.h"
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

// Events recorded during a running show, merged into Sequence when playback stops. Element 0
// holds no event.
extern vb::VBArray<SequenceEvent> AufnahmeEvents;

// One column of the sound's envelope: its lowest and highest sampled value and the show time
// of its start. 8 bytes, the same in memory and in the cache file.
struct WavePeak {
    int16_t Min = 0;  // never above 0
    int16_t Max = 0;  // never below 0
    int32_t Zeit = 0; // ms
    template <class A>
    void Fields(A& a) {
        a(Min)(Max)(Zeit);
    }
    friend bool operator==(const WavePeak&, const WavePeak&) = default;
};
// The envelope 0 .. n; element 0 is never filled, 0 to 0 means none.
extern vb::VBArray<WavePeak> WavePeaks;
// The lowest and highest envelope values in the visible range (from -256 and 256): the
// vertical extent of every cursor line on the time ruler.
extern int32_t WaveMin, WaveMax;
// The sweep's advance factor ("resolution", 1 .. 10; the options' scroll bar).
extern int16_t WaveVorschub;
// The envelope's cache file of the current show: the media path without its last four
// characters, then ".WavData".
extern std::string WavDataDatei;

// Figures dropped on the count-down window's output pictures, 0 … 47.
extern vb::VBArray<int16_t> CountDownFiguren;


// Back to the shapes phase 8 of the start-up creates (tests).
void ResetMediaData();
