#include "editor/shell/frmStartFenster.h"

#include "editor/core/Modul_Global.h"

FrmStartFenster frmStartFenster;

FrmStartFenster::FrmStartFenster() : Form("frmStartFenster") {}

void FrmStartFenster::HideForMessage() {
    Modul_Global::FensterImVordergrund(hWnd(), false);
    SetVisible(false);
}
