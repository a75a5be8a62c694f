/*
 * Keeps one process-wide beep count that grows until it is reset.
 */
#include "editor/output/Beep.h"

namespace {
int g_beeps = 0;
}

void Beep() { ++g_beeps; }
int BeepCount() { return g_beeps; }
void ResetBeepCount() { g_beeps = 0; }
