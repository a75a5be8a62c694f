#pragma once
// The part of the canvas the figure editor shows, in canvas units, and what the mouse wheel
// does over it.
#include <cstdint>

// A magnifier drag keeps the release's fraction on its high edges, so the edges are doubles.
extern double FigurScaleXmin;  // left
extern double FigurScaleXmax;  // right
extern double FigurScaleYmin;  // bottom
extern double FigurScaleYmax;  // top
extern int16_t MausRadModus;
// The editor's grid value: grid spacing and snap step are RasterWert x 100 canvas units. The
// grid box sets it (above 0, at most 500); 0 until then: no snap and no grid lines.
extern float RasterWert;
// The axes the point-zoom tool scales.
extern bool PunkteZoomX;
extern bool PunkteZoomY;

// The whole canvas, -32768 … 32767 on both axes.
void GanzeLeinwandZeigen();
