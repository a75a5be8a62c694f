#include "editor/media/frmCountDownFiguren.h"

#include "platform/diag/Pending.h"

FrmCountDownFiguren frmCountDownFiguren;

FrmCountDownFiguren::FrmCountDownFiguren() : Form("frmCountDownFiguren") {}

void FrmCountDownFiguren::Beschriftung() { PENDING(); }
