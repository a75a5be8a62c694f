#pragma once
// Steps of the start-up's defaults that other commands repeat.

// Every live key slot as a new live show has it (the BPM divider kept).
void LiveKeySlotsStandard();
// The per-output optimisation and colour-correction defaults of outputs 0 … LetzteAusgabe.
void AusgabenStandardwerte();
// Figures from FigurenUntergrenze to 0 anew, each one empty frame with parameter 303 = 2.0,
// and the parameter defaults of figures 0, -1, -2 and -3.
void FigurenNeuAnlegen();
