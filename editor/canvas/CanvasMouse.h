#pragma once
// Where the mouse is over the figure canvas, for the mouse-cross figure of the play loop.
#include <cstdint>

// Canvas units; MausAufFigur is True while the mouse is over the canvas. The canvas stores
// them only while some track shows the mouse cross.
extern int32_t MausFigurX;
extern int32_t MausFigurY;
extern bool MausAufFigur;
