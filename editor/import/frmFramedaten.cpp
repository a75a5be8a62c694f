#include "editor/import/frmFramedaten.h"

#include "platform/diag/Pending.h"

FrmFramedaten frmFramedaten;
int32_t FramedatenPunkt = -1;

FrmFramedaten::FrmFramedaten() : Form("frmFramedaten") {}

void FrmFramedaten::Refresh_Daten() { PENDING(); }
