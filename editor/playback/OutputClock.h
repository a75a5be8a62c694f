#pragma once
// The time line of laser output.

// The reading of frmHaupt.xtime (Halt, then RunTime) taken when laser output was switched
// on; a track's start time is a fresh reading of the same stopwatch minus this value.
extern double AusgabeStartZeit;

// ---- output state ------------------------------------------------------------------------------
// True while laser output is switched on (the caption routines read it; the Play caption
// itself is the state the loop tests).
extern bool LaserAn;
// True while LaserAnAus switches; cleared on every exit of the switch.
extern bool LaserAnAusLaeuft;

// ---- show clock of the play loop ---------------------------------------------------------------
// Timeline time (media position × 1000) and live time (stopwatch − AusgabeStartZeit), ms.
extern double ShowZeit;
extern double LiveShowZeit;
// The media length in ms, read when a timeline show switches output on.
extern double MedienEndeZeit;
// Index in Sequence of the last timeline event dispatched.
extern double LetzterSequenzIndex;
// Some track shows the mouse cross in this pass (the canvas then tracks the mouse).
extern bool MausKreuzAktiv;

// Back to output off, clocks 0 (tests).
void ResetOutputSwitching();
