#include "editor/media/frmBeatCounter.h"

FrmBeatCounter frmBeatCounter;

FrmBeatCounter::FrmBeatCounter() : Form("frmBeatCounter") {}
