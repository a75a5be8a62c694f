#pragma once
// Shared steps of output switching, the play loop and single-frame playback.
#include <cstdint>
#include <string>

namespace ausgabe {

// The four Play/Stop captions (main and live window) become the caption for output off
// (`Text` 61) or on (62). In simulation mode, where output goes to the beam view only, they
// are the simulation's own (texts 1402, 1403), so no button says the lasers run.
void Beschriften(int Text);
// The caption for output on or off in the current mode (text 61 or 62, or 1402 or 1403 in
// simulation mode; a language file without those keeps 61 and 62).
std::string Beschriftung(bool An);
// The Simulation button's caption: text 1278 in simulation mode, else text 60.
std::string SimulationsKnopf();
// After simulation mode went on or off: the four captions say the same state for the new
// mode, and the Simulation button its caption.
void ModusBeschriften();
// The Play caption says output is on (text 62, or 1403 in either mode): every test of the
// running state goes through here, so the simulation's captions count as running.
bool Laeuft();
// The Play caption says output is off (text 61 or 1402).
bool Aus();
// Output is on, and the caption does not say off as well (where texts 61 and 62 are alike, as
// before the language files are read, it says neither).
inline bool LaeuftEindeutig() { return Laeuft() && !Aus(); }
// The DMX-input poll interval for the caption of this moment.
void DmxIntervallSetzen();
// The kind of output o's device (0 for a binding outside the device table).
int16_t Art(long o);
// Stops every output's device by its family, once per output, events processed after each
// call. `Schritt` runs each call (under the caller's error trap); false ends the stopping.
template <class S>
void GeraeteStoppen(S&& Schritt);
// One stop call for output o (no events processed).
void GeraetStoppen(long o);

// Selects library entry f in the icon window, as switching and single frames do at their
// end; an empty library (or an entry past its end) selects nothing instead of raising an
// error box while output goes off.
void IconWaehlen(int16_t& f);

// Every track from 0 on without a figure, a show part or a show-part position, as a
// switch-on starts them. Row -1, which the table may hold for the lane set-up, is no track
// (the effect tables have no row -1) and stays as it is.
void SpurenLeeren();

// Draws the simulated frame of a pass; a closed simulation window switches the captions off
// and sets `geschlossen` instead.
void SimulationsbildZeichnen(bool& geschlossen);

// Output asked for with no real device or in simulation mode: as the simulation button does
// (the window shown, normal and focused, the laser-start timer armed), except that a window
// already on screen stays where the user put it, under whatever lies over it.
void InDieSimulation();

// Whether index i lies inside the array (false for a dynamic array not dimensioned).
template <class A>
bool InGrenzen(const A& a, long i) {
    if constexpr (requires { a.IsDimensioned(); }) {
        if (!a.IsDimensioned()) return false;
    }
    return i >= a.LBound() && i <= a.UBound();
}

} // namespace ausgabe

#include "platform/forms/EventLoop.h"

template <class S>
void ausgabe::GeraeteStoppen(S&& Schritt) {
    for (long o = 0; o <= 15; ++o) {
        if (!Schritt([o] { GeraetStoppen(o); })) return;
        rt::DoEvents();
    }
}
