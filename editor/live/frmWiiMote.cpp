#include "editor/live/frmWiiMote.h"

FrmWiiMote frmWiiMote;

FrmWiiMote::FrmWiiMote() : Form("frmWiiMote") {}
