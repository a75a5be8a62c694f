#include "editor/dmx/frmDMX.h"

#include "editor/dmx/DmxMacros.h"
#include "editor/shell/frmHaupt.h"
#include "platform/diag/Pending.h"

#include <string>

FrmDMX frmDMX;

FrmDMX::FrmDMX() : Form("frmDMX") {}

void FrmDMX::BeschrifteDMX() { PENDING(); }

// The macro table keeps at least the four built-in macros; the off macro's content comes
// with the DMX desk.
void FrmDMX::DMXMakroAus_Erstellen() {
    PENDING();
    if (!DmxMakros.IsDimensioned() || DmxMakros.UBound() < 3) DmxMakrosAnlegen();
}

void FrmDMX::cmdSaveKeyList_Click() { PENDING(); }

// Reading macro files comes with the DMX desk; until then an appended list entry (added by
// the caller first) gets an empty macro at its position, so list and table stay in step.
void FrmHaupt::DMXLaden(const std::string& /*Pfad*/, const std::string& /*Name*/, int16_t Nr) {
    PENDING();
    if (Nr != 0) return;
    const long neu = frmDMX.lstDMXMakro.ListCount() - 1;
    if (neu < 0) return;
    if (!DmxMakros.IsDimensioned()) DmxMakrosAnlegen();
    if (neu > DmxMakros.UBound()) DmxMakros.ReDimPreserve(0, neu);
    DmxMakros(neu).Schritte.ReDim(0, 0);
    DmxMakros(neu).Schritte(0) = LeererDmxSchritt();
}

// Until the window is built: it is loaded, so that it exists as the skin reaches it.
void FrmDMX::SkinnAktualisieren() {
    PENDING();
    Load();
}
