#include "editor/canvas/CanvasView.h"

int32_t FigurScaleXmin = -32768;
int32_t FigurScaleXmax = 32767;
int32_t FigurScaleYmin = -32768;
int32_t FigurScaleYmax = 32767;
int16_t MausRadModus = 0;

void GanzeLeinwandZeigen() {
    FigurScaleXmin = -32768;
    FigurScaleXmax = 32767;
    FigurScaleYmin = -32768;
    FigurScaleYmax = 32767;
}
