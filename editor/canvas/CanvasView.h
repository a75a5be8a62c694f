#pragma once
// The part of the canvas the figure editor shows, in canvas units, and what the mouse wheel
// does over it.
#include <cstdint>

extern int32_t FigurScaleXmin;  // left
extern int32_t FigurScaleXmax;  // right
extern int32_t FigurScaleYmin;  // bottom
extern int32_t FigurScaleYmax;  // top
extern int16_t MausRadModus;
// The editor's grid value: grid spacing and snap step are RasterWert x 100 canvas units. The
// grid box sets it (above 0, at most 500); 0 until then: no snap and no grid lines.
extern float RasterWert;
// The axes the point-zoom tool scales.
extern bool PunkteZoomX;
extern bool PunkteZoomY;

// The whole canvas, -32768 … 32767 on both axes.
void GanzeLeinwandZeigen();
