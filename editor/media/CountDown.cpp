/*
 * Holds the count-down's shared state and puts it back to idle, slots emptied.
 */
#include "editor/media/CountDown.h"

bool CountDownLaeuft = false;
double CountDownZielZeit = 0;
vb::VBFixedArray<int16_t, 0, 47> CountDownKeySlot;

void ResetCountDown() {
    CountDownLaeuft = false;
    CountDownZielZeit = 0;
    for (long t = 0; t <= 47; ++t) CountDownKeySlot(t) = 0;
}
