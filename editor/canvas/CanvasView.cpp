#include "editor/canvas/CanvasView.h"
#include "editor/canvas/PointSelection.h"

vb::VBArray<int16_t> MarkiertePunkte(0, 0);

int32_t FigurScaleXmin = -32768;
int32_t FigurScaleXmax = 32767;
int32_t FigurScaleYmin = -32768;
int32_t FigurScaleYmax = 32767;
int16_t MausRadModus = 0;
float RasterWert = 0;
bool PunkteZoomX = true;
bool PunkteZoomY = true;

void GanzeLeinwandZeigen() {
    FigurScaleXmin = -32768;
    FigurScaleXmax = 32767;
    FigurScaleYmin = -32768;
    FigurScaleYmax = 32767;
}
