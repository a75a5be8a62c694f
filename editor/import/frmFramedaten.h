#pragma once
// The frame-data window: the points of the edited frame in a grid. Only the members other
// subsystems use so far.
#include "platform/forms/Controls.h"

#include <cstdint>

class FrmFramedaten : public rt::Form {
public:
    FrmFramedaten();

    // True while the window fills or edits its grid: the canvas redraw leaves the grid alone.
    bool GridBesetzt = false;
    // Refills the grid with the edited frame's points.
    void Refresh_Daten();
};

extern FrmFramedaten frmFramedaten;

// The point selected in the grid (the canvas marks it with a red square); -1 for none.
extern int32_t FramedatenPunkt;
