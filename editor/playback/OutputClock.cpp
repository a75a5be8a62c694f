/*
 * Defines the shared output clocks and state flags, starting at zero or false.
 */
#include "editor/playback/OutputClock.h"

double AusgabeStartZeit = 0;
bool LaserAn = false;
bool LaserAnAusLaeuft = false;
double ShowZeit = 0;
double LiveShowZeit = 0;
double MedienEndeZeit = 0;
double LetzterSequenzIndex = 0;
bool MausKreuzAktiv = false;
