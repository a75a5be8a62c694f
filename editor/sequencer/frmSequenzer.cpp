#include "editor/sequencer/frmSequenzer.h"

FrmSequenzer frmSequenzer;

FrmSequenzer::FrmSequenzer() : Form("frmSequenzer") {}
