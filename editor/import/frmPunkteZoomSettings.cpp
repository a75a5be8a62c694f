#include "editor/import/frmPunkteZoomSettings.h"

#include "platform/diag/Pending.h"

FrmPunkteZoomSettings frmPunkteZoomSettings;

FrmPunkteZoomSettings::FrmPunkteZoomSettings() : Form("frmPunkteZoomSettings") {}

// The axis choices come with the point-zoom tool; until then the window is empty.
void FrmPunkteZoomSettings::Form_Load() { PENDING(); }
