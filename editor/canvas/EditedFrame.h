#pragma once
// The figure and the frame the edited track shows, for commands that change them in place.
// Each command asks first and does nothing when there is none, so that nothing (an undo
// snapshot included) is written for a frame that does not exist.
#include "editor/core/ShowData.h"

// The figure of the edited track; nullptr when the track shows none of the table (-1: a show
// part or nothing).
Figure* BearbeiteteFigurOderNull();
// The points of the edited track's frame; nullptr when there is no such figure or frame. A
// frame number beyond the figure's last frame is first pulled back to it, in the track, as the
// point count and the redraw do.
vb::VBArray<LaserPoint>* BearbeiteterFrameOderNull();
