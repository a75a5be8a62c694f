#include "editor/effects/frmEffekts.h"

FrmEffekts frmEffekts;

FrmEffekts::FrmEffekts() : Form("frmEffekts") {}
