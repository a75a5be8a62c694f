/*
 * Defines the canvas view's shared state, which starts unzoomed and without a grid.
 */
#include "editor/canvas/CanvasView.h"
#include "editor/canvas/PointSelection.h"

vb::VBArray<int16_t> MarkiertePunkte(0, 0);

double FigurScaleXmin = -32768;
double FigurScaleXmax = 32767;
double FigurScaleYmin = -32768;
double FigurScaleYmax = 32767;
int16_t MausRadModus = 0;
float RasterWert = 0;
bool PunkteZoomX = true;
bool PunkteZoomY = true;

// Resets the edges alone and redraws nothing; grid and zoom axes stay.
void GanzeLeinwandZeigen() {
    FigurScaleXmin = -32768;
    FigurScaleXmax = 32767;
    FigurScaleYmin = -32768;
    FigurScaleYmax = 32767;
}
