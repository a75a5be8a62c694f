#pragma once
// Working data of the timeline window and its curve editor.
#include "editor/shows/Sequence.h"
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

// Copied and deleted events (the clipboard and the undo of a delete), 0 … n.
extern vb::VBArray<SequenceEvent> EventZwischenablage;
extern vb::VBArray<SequenceEvent> GeloeschteEvents;
// Indices into Sequence of the marked events, 0 … n.
extern vb::VBArray<double> MarkierteEvents;
// The time grid of the lanes, 0 … n.
extern vb::VBArray<double> Zeitraster;
// The lanes snap to the time grid.
extern bool RasterAn;

// One point of the event-curve editor.
struct KurvenPunkt {
    int32_t Zeit = 0;  // ms
    int16_t Wert = 0;
};
extern vb::VBArray<KurvenPunkt> KurvenPunkte;
// Where the rasters build the new point list; empty between uses.
extern vb::VBArray<KurvenPunkt> KurvenPuffer;
// The curve editor's undo stack: each element one state of the curve; KurvenUndoIndex is the
// entry the next undo restores (0: nothing to undo).
struct KurvenStand {
    vb::VBArray<KurvenPunkt> Punkte;
};
extern vb::VBArray<KurvenStand> KurvenUndoStapel;
extern int32_t KurvenUndoIndex;

// The value ranges of a fade in and a fade out (asked when one is drawn), 0 … 127.
extern int16_t FadeInMax, FadeInMin, FadeOutMax, FadeOutMin;
// A new time grid is being tapped.
extern bool RasterAufnahme;
// The newest undo snapshot an edit wrote (0: none); one less for each step undone.
extern long UndoSequenzZaehler;
// The highest snapshot redo may load. An edit ends the redo chain: the snapshots above the
// counter then hold states that edit replaced (a file that could not be deleted among them).
extern long UndoSequenzRedoGrenze;
// Snapshot file n of the timeline undo in the undo folder: "UndoSequenz" n ".000".
std::string UndoSequenzDatei(long n);
// The format byte after the event count of the last event file read.
extern uint8_t SequenzDateiByte;

// Back to the shapes and values phase 8 of the start-up creates (tests).
void ResetTimelineData();
