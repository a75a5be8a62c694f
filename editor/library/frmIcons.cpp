#include "editor/library/frmIcons.h"

#include "platform/diag/Pending.h"

FrmIcons frmIcons;

FrmIcons::FrmIcons() : Form("frmIcons") {}

void FrmIcons::Refresch_Icon(long /*Eintrag*/, int /*Modus*/) { PENDING(); }

void FrmIcons::Beschrifte() { PENDING(); }
