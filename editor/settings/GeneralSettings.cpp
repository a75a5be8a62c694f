// The general settings save; built with the settings file.
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"

#include "platform/diag/Pending.h"

void FrmHaupt::Speichere_AllgemeineEinstellungen() {
    PENDING();
    // The shutdown waits for this flag.
    AllgemeineEinstellungenGespeichert = true;
}
