#include "editor/sequencer/frmSequenzer.h"

#include "platform/diag/Pending.h"

FrmSequenzer frmSequenzer;

FrmSequenzer::FrmSequenzer() : Form("frmSequenzer") {}

void FrmSequenzer::BeschrifteSequenzerButtons() { PENDING(); }
