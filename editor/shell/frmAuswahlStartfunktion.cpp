#include "editor/shell/frmAuswahlStartfunktion.h"

FrmAuswahlStartfunktion frmAuswahlStartfunktion;

FrmAuswahlStartfunktion::FrmAuswahlStartfunktion() : Form("frmAuswahlStartfunktion") {}
