#pragma once
// State of the timeline that other windows wait for.

// True while the timeline repaints (it copies icon pictures meanwhile): the icon window
// creates and removes no icons.
extern bool TimelineZeichnet;
// True while the timeline searches its event times: the canvas redraw draws nothing.
extern bool EventSucheAktiv;
// True while the timeline previews a figure: the canvas redraw also draws the frame into
// frmSequenzer.PicPreview and names the figure in frmSequenzer.txtInfo.
extern bool VorschauAktiv;

// ---- lanes ------------------------------------------------------------------------------------
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

// 19 lanes per track, 48 tracks.
inline constexpr long kLetzteTimelineSpur = 48 * 19;
// The number of timeline lanes (12 until the settings load, then 912).
extern int16_t SpurAnzahl;
// Timeline lanes per output (1 until the settings load, then 57).
extern int16_t SpurenProAusgabe;
// Per lane 0 … 912: selected for live input and recording.
extern vb::VBArray<bool> RecordSpuren;
// The timeline fader's value 0 … 127 (picFade; the wheel sets it over the fader).
extern int16_t FadeWert;
// The output (0 … 15) whose lanes the timeline window shows.
extern int16_t AngezeigteAusgabe;
// The lane names by position 1 … 19 (the captioning fills them); 22 … 24 name the MIDI
// routing's brightness, animation speed and colour shift functions.
extern vb::VBArray<std::string> SpurNamen;
// Key presses are being recorded into the timeline.
extern bool TimelineAufnahmeAktiv;

// ---- playback ---------------------------------------------------------------------------------
// True while the timeline show plays with its media: the play loop takes the show time from
// the media position and dispatches the timeline's events.
extern bool TimelineSpielt;
// The timeline loop's end in ms (known when frmSequenzer.LoopAnfangEndeBekannt is set).
extern double LoopEnde;
// The timeline cursor (ms): where the next timeline start begins; set by the time ruler,
// rewind and pause.
extern double LoopAnfang;
