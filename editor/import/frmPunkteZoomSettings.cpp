/*
 * Lets the user choose the axes of the point zoom. Form_Load copies PunkteZoomX and PunkteZoomY
 * into the boxes, and OK copies the boxes back and unloads, so the next opening reads the axes
 * afresh.
 */
#include "editor/import/frmPunkteZoomSettings.h"

#include "editor/canvas/CanvasView.h"

FrmPunkteZoomSettings frmPunkteZoomSettings;

FrmPunkteZoomSettings::FrmPunkteZoomSettings() : Form("frmPunkteZoomSettings") {
    Command1.Click = [this] { Command1_Click(); };
}

void FrmPunkteZoomSettings::Design() {
    SetCaption("Options Point Zoom");
    SetBorderStyle(rt::vbFixedDialog);
    // Without a control box the title bar offers no close button, which leaves OK as the window's
    // own way out.
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    // Wide enough for the caption beside the title bar's buttons.
    Move(0, 0, 4200, 2550);
    Label1.SetCaption("Zoom:");
    Label1.SetFontBold(true);
    Label1.SetFontSize(12);
    Label1.Move(240, 180, 1200, 375);
    checkX_Achse.SetCaption("x-Axis");
    checkX_Achse.Move(480, 660, 1815, 315);
    checkY_Achse.SetCaption("y-Axis");
    checkY_Achse.Move(480, 1020, 1815, 315);
    Command1.SetCaption("OK");
    Command1.SetDefault(true);
    Command1.Move(2280, 1560, 1575, 375);
}

void FrmPunkteZoomSettings::Form_Load() {
    checkX_Achse.SetValue(PunkteZoomX ? rt::vbChecked : rt::vbUnchecked);
    checkY_Achse.SetValue(PunkteZoomY ? rt::vbChecked : rt::vbUnchecked);
}

void FrmPunkteZoomSettings::Command1_Click() {
    // Both axes may be switched off; no combination is refused here.
    PunkteZoomX = checkX_Achse.Value() == rt::vbChecked;
    PunkteZoomY = checkY_Achse.Value() == rt::vbChecked;
    Unload();
}
