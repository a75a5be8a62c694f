#pragma once
// The global show data: figures, tracks, key slots, colour table and the flags around them.
// Declared once here; ResetShowData() puts them back to the state the start-up creates
// (tests).
//
// The records describe themselves for the record layer (platform/vb/Records.h), which gives
// them the language's Get/Put layout: a figure file stores a `Figure` exactly as Put would.
#include "platform/vb/Records.h"
#include "platform/vb/VBArray.h"

#include <cstdint>
#include <string>

// One figure point.
struct LaserPoint {
    int16_t X = 0;      // canvas units, -32768 … 32767
    int16_t Y = 0;      // canvas units; the canvas Y axis points up
    int32_t Farbe = 0;  // colour number, index into Farbtabelle; 0 = black = blanked
    uint8_t Status = 0; // 1 corner points, 2 colour-change points, 4 no interpolation, 8 text
    template <class A>
    void Fields(A& a) {
        a(X)(Y)(Farbe)(Status);
    }
    bool operator==(const LaserPoint&) const = default;
};
// Point lists are allocated as zero bytes (fresh pages stay untouched until written).
template <>
inline constexpr bool vb::kZeroBytesAreDefault<LaserPoint> = vb::ZeroBytesAreDefault<LaserPoint>();
// Its fields are numbers alone: a point list is written in one pass (figure files, undo
// snapshots).
template <>
inline constexpr bool vb::kPackedFields<LaserPoint> = true;
// A frame that holds only its point 0 (every frame a file skips up to the highest frame
// number it places, up to 65,535 of them) keeps that point without a block of its own.
template <>
inline constexpr bool vb::kOneElementInPlace<LaserPoint> = true;

// One frame: points 0 … n; element 0 is always present.
struct FigureFrame {
    vb::VBArray<LaserPoint> Punkte;
    template <class A>
    void Fields(A& a) {
        a(Punkte);
    }
};

// One figure: frames 0 … F (at least frame 0) and the 401 settings 0 … 400.
struct Figure {
    vb::VBArray<FigureFrame> Frames;
    vb::VBArray<double> Params;
    template <class A>
    void Fields(A& a) {
        a(Frames)(Params);
    }
};

// One track: the figure it shows, its current frame and the figure's start time.
struct TrackState {
    int16_t Figur = 0;      // index into Figures; -1 none, below -1 a test picture
    int32_t Frame = 0;
    double StartZeit = 0;   // ms, stopwatch reading minus AusgabeStartZeit
};

// The show part one track plays: its slot in the show-part table (-1 none; the play loop
// runs its events only from 0 up) and the time on the playing clock at which it started.
struct TrackShowpart {
    int16_t Nr = 0;
    double Start = 0;  // ms
};

inline constexpr long kParameterObergrenze = 400;  // Params run 0 … 400
inline constexpr long kKeyFigurObergrenze = 3250;  // key slots bank × 250 + key code, banks 0 … 12
inline constexpr long kFarbtabelleObergrenze = 16 * 16 * 16 + 16 * 16 + 16;  // 4368

// ---- figures ------------------------------------------------------------------------------
// 0 the working figure, 1 … F the figure files of the library, negative numbers the test
// pictures (-2 clock text, -3 count-down, -4 mouse cross). Lower bound FigurenUntergrenze.
extern vb::VBArray<Figure> Figures;
extern long FigurenUntergrenze;
// Per library entry: 0 figure, 1 show part (lower bound FigurenUntergrenze).
extern vb::VBArray<int16_t> EintragsArt;
// File names the library scan collected (1 … m; element 1 always exists).
extern vb::VBArray<std::string> DateiListe;
// The frame clipboard of the editing commands (0 … n).
extern vb::VBArray<FigureFrame> FrameZwischenablage;
// The first and the last frame of the range A => B the frame clipboard copies or cuts.
extern long FrameBereichA;
extern long FrameBereichB;

// The figure reader loaded nothing; callers test it right after the call and clear it.
extern bool FigurLadenFehlgeschlagen;
// The figure reader met a file of an old version; the library is saved again.
extern bool FigurenNeuSpeichern;
// Figure or device data are being rebuilt: the play loop renders and sends nothing.
// (Some descriptions call this flag FigurAenderungLaeuft.)
extern bool EditierenAktiv;
// The live animation speed 0 … 1 (1 after start-up): every speed-mode step of the effect
// channels and the frame advance is multiplied by it.
extern double AnimationSpeed;
// "Turbo": displays skip their updates while it is True.
extern bool TurboModus;
// What show mode did to the turbo on entry: it switched TurboModus on (it was off) and ticked
// the "Turbo" box (it was not). Show mode's own exit clears both; its other ways out (the
// timeline's stop) take back exactly these, so a turbo the user chose stays.
struct ShowModusTurboStand {
    bool Gesetzt = false;
    bool Angehakt = false;
};
extern ShowModusTurboStand ShowModusTurbo;
// Save All runs: the icon window ignores mouse and key input.
extern bool IconEingabeGesperrt;

// ---- tracks -------------------------------------------------------------------------------
extern vb::VBArray<TrackState> Tracks;
// Per track, with the bounds of Tracks at every moment (0 … 48 from the start-up on, -1 … 47
// once the settings load re-creates the per-track tables).
extern vb::VBArray<TrackShowpart> TrackShowparts;
// The track the figure editor edits (0 … 47).
extern uint8_t EditorSpur;

// ---- key slots ----------------------------------------------------------------------------
// Slot bank × 250 + key code: n >= 1 library entry n, -n <= -2 test picture n, 0 and -1
// nothing (every bank's space key holds -1).
extern vb::VBArray<int16_t> KeyFigur;

// ---- colours ------------------------------------------------------------------------------
// Colour number -1 … 4368 by channel 0 … 2 (red, green, blue, 0 … 255).
extern vb::VBArray2<double> Farbtabelle;

// A figure of one frame holding one point of all zeros, with 401 parameters of 0.
Figure LeereFigur();

// Back to the state the start-up creates: figures -1 … 0 (one zero point each, parameter
// 303 = 2.0), tracks and their show parts 0 … 48 all zero, the key table with -1 in every
// space-key slot, an all-zero colour table, the flags cleared, AnimationSpeed 1.
void ResetShowData();
