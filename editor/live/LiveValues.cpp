#include "editor/live/LiveValues.h"

int32_t LiveShowHSVWinkel = 0;

void ResetLiveValues() { LiveShowHSVWinkel = 0; }
