/*
 * Defines the shared working data of the timeline and its curve editor and gives it its starting
 * shape. The variables are global, so the grid, drawing and edit code work on the same instances.
 * ResetTimelineData leaves the arrays with element 0 alone, which that code reads as empty, since
 * it counts entries from 1. It also runs once during static initialisation.
 */
#include "editor/sequencer/TimelineData.h"

#include "editor/editing/Undo.h"

vb::VBArray<SequenceEvent> EventZwischenablage;
vb::VBArray<SequenceEvent> GeloeschteEvents;
vb::VBArray<double> MarkierteEvents;
vb::VBArray<double> Zeitraster;
bool RasterAn = false;
vb::VBArray<KurvenPunkt> KurvenPunkte;
vb::VBArray<KurvenPunkt> KurvenPuffer;
vb::VBArray<KurvenStand> KurvenUndoStapel;
int32_t KurvenUndoIndex = 0;
int16_t FadeInMax = 0, FadeInMin = 0, FadeOutMax = 0, FadeOutMin = 0;
bool RasterAufnahme = false;
long UndoSequenzZaehler = 0;
long UndoSequenzRedoGrenze = 0;

std::string UndoSequenzDatei(long n) { return UndoOrdner() + "UndoSequenz" + std::to_string(n) + ".000"; }
uint8_t SequenzDateiByte = 0;

void ResetTimelineData() {
    EventZwischenablage.ReDim(0, 0);
    GeloeschteEvents.ReDim(0, 0);
    MarkierteEvents.ReDim(0, 0);
    Zeitraster.ReDim(0, 0);
    RasterAn = false;
    KurvenPunkte.ReDim(0, 0);
    KurvenPuffer.ReDim(0, 0);
    KurvenUndoStapel.ReDim(0, 0);
    KurvenUndoStapel(0).Punkte.ReDim(0, 0);
    KurvenUndoIndex = 0;
    FadeInMax = FadeOutMax = 127;
    FadeInMin = FadeOutMin = 0;
    RasterAufnahme = false;
    SequenzDateiByte = 0;
}

namespace {
// The shapes exist from program start, as the start-up's creation leaves them.
[[maybe_unused]] const bool resetTimelineDataAtStart = (ResetTimelineData(), true);
} // namespace
