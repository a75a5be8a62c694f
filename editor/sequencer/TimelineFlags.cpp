#include "editor/sequencer/TimelineFlags.h"

bool TimelineZeichnet = false;
bool EventSucheAktiv = false;
bool VorschauAktiv = false;
int16_t SpurAnzahl = 12;
int16_t SpurenProAusgabe = 1;
vb::VBArray<bool> RecordSpuren(0, kLetzteTimelineSpur);
bool TimelineAufnahmeAktiv = false;
bool TimelineSpielt = false;
double LoopEndeZeit = 0;
