#pragma once
// Per-output state of the send stage for one run of the play loop.
#include "platform/vb/VBArray.h"

#include <cstdint>

// True: the output is neither converted nor sent in this pass.
extern vb::VBFixedArray<bool, 0, 15> AusgabeInaktiv;
// Consecutive passes without points (0 … 30); the play loop clears them when it starts.
extern vb::VBFixedArray<int16_t, 0, 15> LeerDurchlaeufe;
// The output's points were converted in this pass (as part of a device group).
extern vb::VBFixedArray<bool, 0, 15> AusgabeOptimiert;
// Stopwatch reading before which no new frame goes to the output's Riya device.
extern vb::VBFixedArray<double, 0, 15> RiyaNaechsterFrame;

// The ML / IDN parameter block for a point rate: 7, 0, the rate as 24 bits little-endian, 0, 0.
void MLParameterBlock(int32_t PunkteProSekunde, uint8_t (&Block)[7]);

// The colour delay of output Ausgabe applied to the family buffer of device kind Art (2, 3,
// 7 or 4 … 9) with its current counter; nothing for other kinds.
void Farbverzoegerung(int16_t Art, long Ausgabe);

// Counters 0, nothing inactive or converted, the Riya table at 0 (tests).
void ResetFrameSending();

// The send stage in its steps: the idle rule and minimum frame of each output, then the start
// of the conversions, then each output's conversion group and frame.
void Leerregel(long Ausgabe);
void SendeStufeBeginnen();
void AusgabeSenden(long Ausgabe);

// The send stage with every step run by `Schritt` (the play loop's error trap, so that an
// error on one output leaves every other output its frame); false from `Schritt` ends the
// stage and is returned. frmHaupt.FramesSenden runs the steps as they are.
template <class S>
bool SendeStufe(S&& Schritt) {
    for (long o = 0; o <= 15; ++o)
        if (!Schritt([o] { Leerregel(o); })) return false;
    if (!Schritt([] { SendeStufeBeginnen(); })) return false;
    for (long o = 0; o <= 15; ++o)
        if (!Schritt([o] { AusgabeSenden(o); })) return false;
    return true;
}
