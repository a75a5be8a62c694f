#include "editor/playback/OutputClock.h"

double AusgabeStartZeit = 0;
