#pragma once
// The lines of the running text: one entry in Frames per text line, each a point list whose
// element 0 holds no point. Points hold X, Y and the colour as Longs (a running text is wider
// than the canvas range: X lies LaufschriftUrsprung to the left of the canvas). The clipping
// (FieldClipping.h) cuts each line into the frames of a figure.
#include "platform/vb/VBArray.h"

#include <cstdint>

struct LaufschriftPunkt {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Farbe = 0;
    uint8_t Status = 0;
};
struct LaufschriftZeile {
    vb::VBArray<LaufschriftPunkt> Punkte;
};
struct LaufschriftZeilenDaten {
    vb::VBArray<LaufschriftZeile> Frames;  // the lines 0 … n
    vb::VBArray<double> Params;            // 0 … 400
};
extern LaufschriftZeilenDaten LaufschriftZeilen;

// Every X of a line lies this far to the left of its canvas X (2^31 - 32768).
inline constexpr int32_t LaufschriftUrsprung = 2147450880;

// One line holding only element 0, and parameters 0 … 400, all 0, as the start-up creates it.
void LaufschriftZeilenAnlegen();
