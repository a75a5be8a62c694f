#pragma once
// What the canvas's drawing tools share: appending points after the edited frame's last point,
// and the colour of their rubber lines.
#include "editor/core/ShowData.h"

#include <cstdint>
#include <initializer_list>
#include <span>

// Appends the points, in order, after the last point of the frame the edited track names
// (Funktion_Punktzahl pulls a frame number beyond the figure's last frame back to it, in the
// track's own entry). Existing points never change. All or nothing: when the frame would pass
// 32767 points nothing is appended, the user is told (text 1952) once per mouse gesture, and
// the result is false. A failure of the edited track's figure or frame raises its VB error.
bool PunkteAnhaengen(std::span<const LaserPoint> Punkte);
bool PunkteAnhaengen(std::initializer_list<LaserPoint> Punkte);

// A point of the tools at a canvas position (snapped and clamped: whole numbers halves to
// even), with a colour number.
LaserPoint WerkzeugPunkt(float X, float Y, int32_t Farbe, uint8_t Status);

// frmHaupt.Farbe as a point's colour number (rounded halves to even; error 6 beyond a Long).
int32_t AktuelleFarbnummer();

// The rubber lines' preview colour: the palette's RGB of the current colour number (each
// channel rounded to a 16-bit number; error 9 for a number outside the palette).
int32_t Vorschaufarbe();

// The canvas's mouse frame starts and ends each gesture (press to release) here, so a refused
// append is reported once per gesture, not once per move.
void AnhaengenGesteBeginnen();
