#pragma once
// The side rendering (FrmHaupt::AusgabeRoutiene) has two paths that give the same bytes: runs
// of points go through in bulk (geometry a few points at a time, colours looked up per output,
// the error trap entered once per track), and any point the bulk path cannot take (one that
// raises an error, a list about to overflow, values that are not numbers) goes through the
// per-point path, which follows the rules step by step under the trap.

// True: every point takes the per-point path (tests compare both paths byte for byte).
void SetzeEinzelpunktPfad(bool nurEinzelpunkte);
// Figure points the bulk path has rendered so far (each copy counted; tests check it ran).
long PunkteImLauf();
// The geometry step works on 8, 4 or 2 points at a time (AVX-512, AVX, SSE2), the widest the
// processor has; tests ask for fewer to check each. Returns the width now used.
int SetzeGeometrieBreite(int punkte);
// x[k] / d for k < anzahl as the geometry step of that width divides by its fixed divisors
// (127 and 100); false when the processor lacks that width.
bool TeilenWieGeometrie(int breite, const double* x, double* ergebnis, long anzahl, double d);
