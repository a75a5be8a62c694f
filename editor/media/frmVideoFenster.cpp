#include "editor/media/frmVideoFenster.h"

FrmVideoFenster frmVideoFenster;

FrmVideoFenster::FrmVideoFenster() : Form("frmVideoFenster") {}
