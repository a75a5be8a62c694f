#pragma once
// The time line of laser output.

// The reading of frmHaupt.xtime (Halt, then RunTime) taken when laser output was switched
// on; a track's start time is a fresh reading of the same stopwatch minus this value.
extern double AusgabeStartZeit;
