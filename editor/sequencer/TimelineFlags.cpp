/*
 * Defines the timeline's shared state as plain globals that drawing, marking and event search use
 * directly.
 */
#include "editor/sequencer/TimelineFlags.h"

bool TimelineZeichnet = false;
bool EventSucheAktiv = false;
bool VorschauAktiv = false;
int16_t SpurAnzahl = 12;
// Below 1, AusgabeNeuMalen returns without redrawing, because it divides by this value.
int16_t SpurenProAusgabe = 1;
vb::VBArray<bool> RecordSpuren(0, kLetzteTimelineSpur);
int16_t FadeWert = 0;
int16_t AngezeigteAusgabe = 0;
vb::VBArray<std::string> SpurNamen(1, 24);
bool TimelineAufnahmeAktiv = false;
bool TimelineSpielt = false;
double LoopEnde = 0;
double LoopAnfang = 0;
