#pragma once
// Point selection on the figure canvas.
#include "platform/vb/VBArray.h"

#include <cstdint>

// The marked points of the edited frame: element 0 holds their count c, elements 1 … c the
// point indices in marking order (repeats allowed); the upper index always equals c.
extern vb::VBArray<int16_t> MarkiertePunkte;

// The back colours of the hand tool's button: points marked, and none marked.
inline constexpr int32_t kMarkiertFarbe = 255;
inline constexpr int32_t kUnmarkiertFarbe = 16777215;

// The point Status each choice of the point-type dialog gives a point (the whole byte): bit 1
// adds corner points, 2 colour-change points, 4 forbids segment interpolation.
inline constexpr uint8_t kStatusNachTyp[8] = {3, 2, 1, 0, 4, 5, 6, 7};
inline uint8_t StatusNachTyp(uint8_t Typ) { return kStatusNachTyp[Typ & 7]; }

namespace Modul_Global {

// Clears the marked points, turns the hand tool's button white and redraws the edited track.
void MarkierungAufheben();
// Drops the marked entries beyond the last point of the edited frame, keeping the order of
// the others; the hand tool's button turns white when none are left.
void MarkiertePunkteBereinigen();
// Writes the frame information of frame FrameNr of figure FigurNr into the main window's
// info label: seven lines joined by line feeds. FrameNr beyond the figure's last frame is
// pulled back to it (the caller's variable).
void FigurInfoAnzeigen(int16_t& FigurNr, int32_t& FrameNr);

} // namespace Modul_Global
