#include "editor/import/frmKompatibilitaet.h"

#include "platform/diag/Pending.h"

FrmKompatibilitaet frmKompatibilitaet;

FrmKompatibilitaet::FrmKompatibilitaet() : Form("frmKompatibilitaet") {}

void FrmKompatibilitaet::Beschrifte() { PENDING(); }

void FrmKompatibilitaet::frmKompatibilitaet_BeschrifteButtons() { PENDING(); }
