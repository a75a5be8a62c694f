#pragma once
// The running effect state of the 48 tracks: seven tables indexed (track -1 … 47, channel
// 0 … 20), track first, the per-track beam mask, perspective and frame position, and the
// pass duration the animation steps by. Declared once here; ResetEffectState() puts them
// back to the state the start-up creates (tests).
//
// Limits, flip-flop switches and beam masks only need to compare and combine as numbers, an
// empty entry as 0: they are doubles that start at 0.
#include "platform/vb/VBArray.h"

#include <cstdint>

// The effect channels (the second index of the tables; 17 … 20 exist but are not used).
namespace EffektKanal {
inline constexpr int Groesse = 0;         // size: coordinates × value / 127
inline constexpr int Rotation = 1;        // rotation in the figure plane, degrees
inline constexpr int StauchungX = 2;      // squeeze factors, -1 … 1 (1 = unchanged)
inline constexpr int StauchungY = 3;
inline constexpr int Rot = 4;             // colour intensities, -1 … 1 (1 = full)
inline constexpr int Gruen = 5;
inline constexpr int Blau = 6;
inline constexpr int StauchZentrumX = 7;  // 0 … 1 of the half range
inline constexpr int StauchZentrumY = 8;
inline constexpr int DrehZentrumX = 9;    // 0 … 1 of the half range
inline constexpr int DrehZentrumY = 10;
inline constexpr int VerschiebungX = 11;  // 0 … 1 of the full range
inline constexpr int VerschiebungY = 12;
inline constexpr int Frame = 13;          // frame position or speed; no current value
inline constexpr int RotationX = 14;      // rotation about the axes, degrees
inline constexpr int RotationY = 15;
inline constexpr int RotationZ = 16;
inline constexpr int Letzter = 16;        // the last channel a figure carries
inline constexpr int Obergrenze = 20;     // the tables' upper channel bound
// The current value of an intensity channel before a figure sets one: full colour, as the
// window's intensity sliders stand at start and as their Reset leaves it.
inline constexpr double VolleIntensitaet = 1.0;

// The limits a new figure gives channel k (and a track holds before a figure sets them), on
// the scale the limit boxes store: the size's 100 % is 127, as the size's value is, so its
// "Max" box shows 100 like every other; the rotations 0 … 360 degrees; the others ±100 %.
struct Grenzen {
    double Max, Min;
};
inline constexpr Grenzen StandardGrenzen(int k) {
    if (k == Groesse) return {127, 0};
    if (k == Rotation || k == RotationX || k == RotationY || k == RotationZ) return {360, 0};
    return {1, -1};
}
} // namespace EffektKanal

inline constexpr long kLetzteSpur = 47;   // tracks 0 … 47; row -1 of the tables stays zero

// ---- effect tables (track -1 … 47, channel 0 … 20) -----------------------------------------
// 1 = absolute mode (glide to the set value); anything else = speed mode.
extern vb::VBArray2<uint8_t> EffektFlags;
// S: the channel's set value on the parameter scale (target or speed).
extern vb::VBArray2<double> EffektStartWerte;
// V: the current value on the channel's working scale.
extern vb::VBArray2<double> TrackEffects;
// F: the signed step factor of a speed-mode channel (its sign is the running direction);
// for the frame channel the frame direction +1 or -1.
extern vb::VBArray2<double> EffektFaktoren;
// Upper and lower limit of a speed-mode channel.
extern vb::VBArray2<double> EffektMax;
extern vb::VBArray2<double> EffektMin;
// 0 = wrap around at the limits, anything else = bounce.
extern vb::VBArray2<double> EffektFlipFlop;

// ---- per track ------------------------------------------------------------------------------
// Beam-switch (TTL) bit mask of the track's figure, tracks 0 … 48.
extern vb::VBArray<double> SpurStrahlSchalter;
// Perspective distance of the track, tracks 0 … 48.
extern vb::VBArray<double> SpurPerspektive;
// The running fractional frame position the frame advance moves, tracks -1 … 48.
extern vb::VBArray<double> SpurFramePosition;
// The frame speed factor of a frame channel in speed mode (one value for all tracks).
extern double FrameTempo;

// ---- pass clock -----------------------------------------------------------------------------
// The duration of the current play-loop pass in milliseconds.
extern double DurchlaufDauer;
// The stopwatch readings of this pass and of the previous one (the play loop sets them; the
// frame advance resets them after a text-message hand-over).
extern double DurchlaufZeit;
extern double LetzteDurchlaufZeit;

// Allocates the seven tables (track -1 … 47, channel 0 … 20) and gives tracks 0 …
// letzteSpur the default state: flags, set values, current values and step factors 0; the
// limits of EffektKanal::StandardGrenzen; the flip-flop switches and row -1 stay 0.
void EffektTabellenAnlegen(long letzteSpur);

// The values track t holds before a figure is first put on it (the start-up and the
// library reload give them): step factors 0.01 (0.005 for the rotations and the rotation
// centre, 1 for the frame channel), squeezes 1, colour intensities full, rotations 0; the
// other current values stay as they are.
void EffektStartwerteSetzen(long t);

// Back to the state the start-up creates: the tables as EffektTabellenAnlegen(47) leaves
// them, the per-track arrays all 0, FrameTempo and DurchlaufDauer 0, and the main window's
// busy flag, pass-time factor and glide factors at their start values.
void ResetEffectState();
