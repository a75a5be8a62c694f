#include "editor/import/frmFarbenDurchschieben.h"

#include "platform/diag/Pending.h"

FrmFarbenDurchschieben frmFarbenDurchschieben;

FrmFarbenDurchschieben::FrmFarbenDurchschieben() : Form("frmFarbenDurchschieben") {}

void FrmFarbenDurchschieben::BeschrifteFenster() { PENDING(); }
