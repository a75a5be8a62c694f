#pragma once
// The native figure file (.qdb): leading version bytes, a count list (last frame index, then
// the last point index of every frame), and the figure record as Put writes a `Figure`
// (frames array, each frame's point array, the 401 parameters, each array behind a 10-byte
// header). Versions 1 … 15 are read; version 15 is written.
//
//   version  leading bytes         point record                 parameters
//   1, 2     the version           X, Y int16, colour uint8     int16
//   3        the version           X, Y int16, Farbe int32      int32
//   4, 5     the version           LaserPoint (9 bytes)         int32
//   6 … 12   the version           LaserPoint                   float64
//   13       13, version           LaserPoint                   float64
//   14, 15   v, any, version       LaserPoint                   float64
//
// Reading is strict: every count is checked against the bytes left before anything is
// allocated, and a file whose count list and array headers disagree, whose arrays do not
// start at 0, hold no element, or whose parameters are not exactly 0 … 400, is damaged
// (error 62 with a description naming what is wrong).
#include "editor/core/ShowData.h"
#include "platform/vb/Files.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace FigurDatei {

inline constexpr int kNeuesteVersion = 15;

struct Kopf {
    int ErsterByte = 0;     // 0: the file holds no figure (also an empty file)
    int Version = 0;        // after the grammar; 16 and above are refused by the reader
    std::size_t Laenge = 0; // number of leading bytes
};

// The leading bytes by the version grammar: v <= 12 is the version; 13 is followed by the
// version; 14 by any byte and the version; whenever the version is then 15, two more bytes
// follow and the second is the version; 16 and above stop the grammar. Error 62 when the
// file ends inside the leading bytes (after a non-zero first byte).
Kopf VersionLesen(std::string_view Datei);

// The count list and the figure record after the leading bytes, in the layout of
// kopf.Version (1 … 15), as a current Figure: colour bytes become Farbe, the points of
// versions 1 … 3 get Status 3 when p398 is not 0, else 2, and integer parameters become
// float64 of the same number. The p400 rules and the parameter upgrades are separate steps.
// Error 62 for damaged data.
Figure RecordLesen(std::string_view Datei, const Kopf& kopf);

// Version 1: p400 := 1000 / p400 rounded half to even, when p400 > 0.
void P400Version1(Figure& f);
// Versions 1 … 4: p400 := p400 × 50 in 32-bit integer arithmetic (error 6 on overflow).
void P400Mal50(Figure& f);
// The parameter upgrades for a file of `Version` (each applies below its threshold, 7 … 12).
void ParameterAnheben(Figure& f, int Version);

// A figure saved with the effects window's blank state: every "Abs.o.Speed" (20 … 36) and
// "AutoStart" (120 … 136) off, in a figure that was given the channel limits (240 … 276 not all
// 0). Earlier starts put that state into every new figure, so its value sliders ran as speeds
// (the size pulsing) though no one switched an effect on. Such a figure gets the new figure's
// modes: channels 0 … 12 absolute, AutoStart on every channel; the values stay, now as the
// values the sliders show. The frame channel and the second rotations keep their modes, as a
// new figure has them. True when it changed the figure.
bool LeereEffektStellungErsetzen(Figure& f);

// What a save does to the figure before writing: p0 … p16 := p140 … p156, p355 := 0.
void ZumSpeichernVorbereiten(Figure& f);
// The bytes of a version-15 file of f: 3235 + 14 × frames + 9 × points. Error 9 when f
// breaks the figure invariants (no frame, a frame without points, parameters not 0 … 400).
std::string Version15(const Figure& f);
// Writes f as version 15: a temporary file in the target's folder renamed over the target,
// so a failed save leaves the previous file as it was. An undo snapshot is a
// vb::FileKind::Scratch: it must outlive a crash of the program, not one of the system.
void Schreiben(const std::string& Pfad, const Figure& f, vb::FileKind art = vb::FileKind::Document);

} // namespace FigurDatei
