#pragma once
// Default values of the 401 figure parameters. Index map (effect channel k = 0 … 16):
//   k current value · 20+k Abs.o.Speed · 40+k start direction · 60+k start value ·
//   120+k AutoStart · 140+k kept value · 240+k Max · 260+k Min · 280+k FlipFlop;
//   160 … 163 text-tool settings · 164 boundary visible · 165, 166 old-file settings ·
//   167 dark half · 168 beam switches · 180, 181 copies along X, Y · 182 size in per cent ·
//   183, 184 shift of the copies · 185, 186 mirror about X, Y · 190 perspective ·
//   300 … 305 reserved (304 icon frame) · 355 written as 0 · 394 DMX link ·
//   396 frame-run mode · 397 soft colour · 398 corner optimisation · 400 frame time.
// The smaller set of the mouse-cross test picture is frmHaupt.Spezialfigur_ModusEinstellen.

namespace Modul_Global {

// The standard defaults of figure `Figur` (which must exist with parameters 0 … 400);
// indices it does not list keep their values.
void FigurParameterVorbelegen(long Figur);

} // namespace Modul_Global
