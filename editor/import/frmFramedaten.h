#pragma once
// The frame-data window: the points of the edited frame in a grid (number, X, Y, colour
// number, status; the colour cell in the point's colour). Selecting a row marks the point on
// the canvas; double-clicking a number adds the point to the marked points or removes it.
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"

#include <cstdint>

class FrmFramedaten : public rt::Form {
public:
    FrmFramedaten();

    rt::FlexGrid Grid{*this, "Grid"};

    // True while the window fills or edits its grid: the canvas redraw leaves the grid alone.
    bool GridBesetzt = false;
    // The row highlighted last (1 after a refill).
    int FramedatenLetzteZeile = 1;
    // Refills the grid with the edited frame's points.
    void Refresh_Daten();

    void Form_Load() override;
    void Form_Resize() override;
    void Form_Unload(int& Cancel) override;
    void Grid_SelChange();
    void Grid_DblClick();

    // The window's fixed width in twips.
    static constexpr double kBreite = 5580;

protected:
    void Design() override;
};

extern FrmFramedaten frmFramedaten;

// The point selected in the grid (the canvas marks it with a red square); -1 for none.
extern int32_t FramedatenPunkt;
