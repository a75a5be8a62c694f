#include "editor/shows/frmShowpartIcon.h"

FrmShowpartIcon frmShowpartIcon;

FrmShowpartIcon::FrmShowpartIcon() : Form("frmShowpartIcon") {}
