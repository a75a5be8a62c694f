#pragma once
// The mouse frame of the figure canvas: the pointer position it publishes for the play
// loop's mouse cross, and its grid snap and clamp.
#include <cstdint>

// Canvas units, whole numbers (halves to even): the canvas's mouse move publishes the snapped
// and clamped pointer here while some track plays the mouse cross, and sets MausKreuzNeu. The
// main window's own mouse move (the pointer left the canvas) sets all three back to 0/False.
extern int32_t MausKreuzX;
extern int32_t MausKreuzY;
extern bool MausKreuzNeu;

// The grid snap (step RasterWert x 100, unless the raster-colour scan runs or no grid value is
// set yet), then the clamp to -32768 … 32767, of one pointer coordinate.
float LeinwandRasten(float v);
float LeinwandKlemmen(float v);
