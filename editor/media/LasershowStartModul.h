#pragma once
// The timeline show start: from the two play buttons to the moment the media runs, the
// timeline is marked as playing and, with the laser automatic, DMX output runs and the
// 50 ms laser-start timer is armed (its tick starts the play loop, editor/playback/).
#include "editor/playlist/PlaylistData.h"

#include <string>

// The record button's hints about the open live window are not shown again (stored).
extern bool LiveFensterMeldungVerstecken;
// The time ruler's press position (ms); the rewind sets it to 0.
extern double ZeitMausStart;

namespace LasershowStartModul {

// The two roads of a start. Any other caller gets only the common first steps (simulation
// fallback, black-screen timer interval).
enum class StartWeg { Play, PlayHQ, Andere };
// The road for a caller name: "Play_Click" and "PlayHQ_Click", compared exactly.
StartWeg WegAusName(const std::string& Aufrufer);

void LasershowStarten(StartWeg Weg);
void LasershowStarten(const std::string& Aufrufer);
// Timeline marked as playing, tracks and show parts cleared, media sought to LoopAnfang,
// recording armed from the hidden check box (own error trap: error 53 quiet).
void TimelineStartVorbereiten();
// Shows the simulation window (normal size) in simulation mode.
void SimulationsfensterZeigen();
// Position timer on, pass clock re-based, rate set, media running.
void MedienStarten();
// DMX output on and the laser-start timer armed when laser output is off; the laser-on
// DMX macro selected in every case.
void LaserAutomatischStarten();

// A timeline show started while laser output already ran (a live set): the show's stop at the
// end of its music switches that output off, so the live window tells of the show while it
// plays and of the output it switched off. True from such a start to the show's stop.
extern bool ZeitleisteUnterLaufenderAusgabe;
// The live window's caption: while the timeline plays, "Timeline show playing" with the media
// position and length after the window's own caption; its own caption alone otherwise.
void LiveFensterZeitleisteZeigen();
// The same at a media position the caller read (the position display shows one clock).
void LiveFensterZeitleisteZeigen(double PositionMs);
// The end of the music has stopped a show that started under running output and the stop
// switched output off: a log line and a box say so (nothing when output still runs).
void LiveSetEndeMelden();

} // namespace LasershowStartModul
