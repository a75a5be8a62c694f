#pragma once
// The working figure of the running text: laid out like a figure, but its points hold X, Y
// and the colour as Longs (a running text is wider than the canvas range).
#include "platform/vb/VBArray.h"

#include <cstdint>

struct LaufschriftPunkt {
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Farbe = 0;
    uint8_t Status = 0;
};
struct LaufschriftFrame {
    vb::VBArray<LaufschriftPunkt> Punkte;
};
struct LaufschriftFigurDaten {
    vb::VBArray<LaufschriftFrame> Frames;
    vb::VBArray<double> Params;  // 0 … 400
};
extern LaufschriftFigurDaten LaufschriftFigur;

// One frame of one point and parameters 0 … 400, all 0, as the start-up creates it.
void LaufschriftFigurAnlegen();
