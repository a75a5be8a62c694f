// The general settings save; the sections of the general settings come with their windows.
#include "editor/settings/SettingsFile.h"

#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"

#include "platform/diag/Pending.h"

void FrmHaupt::Speichere_AllgemeineEinstellungen() {
    PENDING();
    AllgemeineEinstellungenGespeichert = false;
    // A saved file never reads as outdated, and keeps the buffers' raised capacity.
    Einstellungsdatei::SchreibeZahl("IniVersion", "Version", 30);
    Einstellungsdatei::SchreibeLong("MaxValues", "MaxPunktzahl", MaxPunktzahl);
    // The shutdown waits for this flag.
    AllgemeineEinstellungenGespeichert = true;
}
