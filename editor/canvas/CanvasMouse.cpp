#include "editor/canvas/CanvasMouse.h"

int32_t MausFigurX = 0;
int32_t MausFigurY = 0;
bool MausAufFigur = false;
