/*
 * Holds the shared live values; the reset must repeat each start-up value given in the
 * definitions.
 */
#include "editor/live/LiveValues.h"

int32_t LiveShowHSVWinkel = 0;
uint8_t Masterhelligkeit = 255;
bool TasteLoesenIgnorieren = true;
int32_t TastenMerker = 0;
int16_t DmxEingangOffset = 0;

void ResetLiveValues() {
    LiveShowHSVWinkel = 0;
    Masterhelligkeit = 255;
    TasteLoesenIgnorieren = true;
    TastenMerker = 0;
    DmxEingangOffset = 0;
}
