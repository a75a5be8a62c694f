#include "editor/shell/frmAuswahlStartfunktion.h"
#include "platform/diag/Pending.h"

FrmAuswahlStartfunktion frmAuswahlStartfunktion;

FrmAuswahlStartfunktion::FrmAuswahlStartfunktion() : Form("frmAuswahlStartfunktion") {}

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FrmAuswahlStartfunktion::SkinnAktualisieren() {
    PENDING();
    Load();
}
