#pragma once
// The colour curves of every output and the spline work arrays they are built with.
#include "platform/vb/VBArray.h"

#include <cstdint>

// Per output 0 … 15 and input level 0 … 255: the level the device conversion sends.
extern vb::VBArray2<uint8_t> KennlinieR;
extern vb::VBArray2<uint8_t> KennlinieG;
extern vb::VBArray2<uint8_t> KennlinieB;

// Spline work arrays, re-created by every curve build: the support points (1 … 3) and the
// sampled positions and curve values (0 … 255).
extern vb::VBArray<float> StuetzstellenX;
extern vb::VBArray<float> StuetzstellenY;
extern vb::VBArray<float> KurvenX;
extern vb::VBArray<float> KurvenWerte;

// Curves all 0 and the work arrays empty, as at start-up (tests); the kept mappings and
// curve sets forgotten.
void ResetColourCurves();

// Outputs whose lasers have the same channels share one mapping of the colour table, and
// outputs with the same curve settings one set of curves (frmHaupt.FarbMapping_undUmleitung,
// Laserkorrektur_SplinesErstellen keep the last ones). This forgets them: the next build of
// each output works from scratch.
void FarbkorrekturenVergessen();

// The mapping of one output colour by colour, reading every value through the table's
// bounds: what FarbMapping_undUmleitung gives, and its path for a table of unusual shape.
void FarbAbbildungEinzeln(int16_t DeviceNr_AA);

// The curve pictures of the options window show the output its colour page shows
// (formOptionen.HardwareNr): Laserfarbpalette_Erstellen plots only that output's curves. They
// are drawn while the window is shown; asked for while it is not, they are drawn as it is
// shown again (from its Activate), from the curves as they stood when asked for, unless the
// page shows another output by then. Draws what is outstanding, if anything.
void KennlinienNachholen();

// While one is alive, Laserfarbpalette_Erstellen builds each output's tables and curves as
// always but plots the curves in the options window only once, when the outermost one ends:
// the pictures end up as if every output had drawn its own.
class KennlinienSammlung {
public:
    KennlinienSammlung();
    ~KennlinienSammlung() noexcept(false);
    KennlinienSammlung(const KennlinienSammlung&) = delete;
    KennlinienSammlung& operator=(const KennlinienSammlung&) = delete;
};
