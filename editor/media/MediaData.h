#pragma once
// Show-transport data: the events recorded while a show runs, the envelope of the show's
// sound file, the count-down window's figures and the show's media player.
#include "editor/media/clsDShowControl.h"
#include "editor/shows/Sequence.h"
#include "platform/vb/VBArray.h"

#include <cstdint>

// Events recorded during a running show, merged into Sequence when playback stops. Element 0
// holds no event.
extern vb::VBArray<SequenceEvent> AufnahmeEvents;

// One stretch of the sound's envelope: its lowest and highest level and its time.
struct WellenformPunkt {
    int16_t Minimum = 0;
    int16_t Maximum = 0;
    int32_t Zeit = 0;  // ms
};
extern vb::VBArray<WellenformPunkt> WellenformDaten;
// Resolution of the envelope (the options' scroll bar).
extern int16_t WellenformAufloesung;

// Figures dropped on the count-down window's output pictures, 0 … 47.
extern vb::VBArray<int16_t> CountDownFiguren;


// Back to the shapes phase 8 of the start-up creates (tests).
void ResetMediaData();
