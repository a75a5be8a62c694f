// A start while another instance runs: the file of the command line goes to the running
// instance, and this start ends at once (no orderly exit, nothing saved).
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Runtime.h"

void FrmHaupt::ZweiteInstanzUebergeben() {
    bool andereInstanz = false;
    if (!StartSchritt([&] { andereInstanz = !Modul_Global::EinzigeInstanzStarten(); })) return;
    if (!andereInstanz) return;

    // It runs before this start asks its language: a box below speaks the running copy's.
    StartSchritt([] { SpracheAusEinstellungenLesen(); });
    StartSchritt([] { frmStartFenster.HideForMessage(); });
    if (IniDateiAusBefehlszeile) {
        // A settings file belongs to the start that names it; nothing is handed over.
        StartSchritt([] { rt::MsgBox(MessageTable(Sprache, 1042), rt::vbOKOnly); });
        rt::End();
    }
    // The running instance is then the only window with the program's title.
    StartSchritt([&] { SetCaption("Laser Software Loader"); });
    Result = 0;
    StartSchritt([&] { Result = Modul_Global::AnLaufendeInstanzSenden(1, StartDatei) ? -1 : 0; });
    if (Result == 0) {
        StartSchritt([] {
            frmStartFenster.HideForMessage();
            rt::MsgBox(ProgrammVersion + "  " + MessageTable(Sprache, 597), rt::vbOKOnly);
        });
    }
    rt::End();
}
