// The options submenu of the main window: each entry passes the options lock, then opens
// the options window at its page.
#include "editor/options/OptionsLock.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"

namespace {
void Oeffnen(int Seite) {
    if (!OptionenSperreOeffnen()) return;
    formOptionen.cmdOptionen_Click(Seite);
    formOptionen.Show();
}
} // namespace

void FrmHaupt::mnuOptTexte_Click() { Oeffnen(0); }
void FrmHaupt::mnuOptShow_Click() { Oeffnen(1); }
void FrmHaupt::mnuOptMidi_DMX_Printer_Click() { Oeffnen(3); }
void FrmHaupt::mnuOptSonstige_Click() { Oeffnen(4); }
void FrmHaupt::mnuOptAusgabeOptimierung_Click() { Oeffnen(6); }
void FrmHaupt::mnuOptHardware_Click() { Oeffnen(5); }
void FrmHaupt::mnuAusgabeKorektur_Click() { Oeffnen(7); }
void FrmHaupt::mnuFarbkorrektur_Click() { Oeffnen(8); }
