#pragma once
// What the lane mouse draws on the screen layer of the lane area (and the ruler's cursor), and
// the two values it derives from a point. Nothing here touches the persistent image: a Cls
// of picSpur shows the lanes again.
#include <cstdint>

class FrmSequenzer;

namespace laneoverlay {

// The visible time width ScaleXmax - ScaleXmin (ms), in single precision.
float Sichtbreite(const FrmSequenzer& f);
// The display index of height Y: Int(Y / SpurHoehe) + 1, at most SpurenProAusgabe (the top
// edge of the view is the highest band). Error 11 while SpurHoehe is 0.
int32_t AnzeigeIndex(const FrmSequenzer& f, float Y);
// The blue line at X over the lane area's height.
void Cursorlinie(FrmSequenzer& f, float X);
// The ruler's overlay cleared, then a line at X over its height in its fore colour.
void Linealcursor(FrmSequenzer& f, float X);
// The red outline from (a, Y) to (b, Y): the pick window at the pointer.
void Picklinie(FrmSequenzer& f, double a, double b, float Y);
// The black outline from (x1, y1) to (X, Y): the marking or the zoom rectangle.
void Rahmen(FrmSequenzer& f, double x1, double y1, float X, float Y);
// A filled orange box: the fade and effect bands.
void Band(FrmSequenzer& f, double x1, double y1, double x2, double y2);
// The inverted line from the first marked event's start at the press height to where it
// would land; the picture's draw mode is restored. Nothing when no mark points into the list.
void Verschiebelinie(FrmSequenzer& f, float X, float Y);
// Whether any entry of MarkierteEvents points into Sequence (after loading a shorter show the
// old marks may all lie past its end).
bool MarkierteEventsDa();

} // namespace laneoverlay
