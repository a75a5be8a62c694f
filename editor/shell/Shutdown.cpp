// Closing the main window ends the program, whatever closed it: output off, polling off,
// placement and general settings saved (not after a settings reset), then the exit routine.
// Only a close by the user can still be cancelled, at the question about unsaved work.
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/live/frmMidi.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/canvas/CanvasMouse.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"

#include "platform/forms/Constants.h"
#include "platform/forms/EventLoop.h"

void FrmHaupt::Form_QueryUnload(int& Cancel, int UnloadMode) {
    // The close box and Alt+F4 are the user's: unsaved work asks first (the menu's command
    // asks before it unloads). Every other close goes straight on.
    if (UnloadMode == rt::vbFormControlMenu && !ProgrammWirdBeendet && !ProgrammStartLaeuft &&
        !UngesichertesSichern()) {
        Cancel = 1;
        return;
    }
    ProgrammWirdBeendet = true;
    if (WindowProgAktiv) Modul_Global::Terminate_WindowProg(HauptFensterHandle, "frmhaupt sub Queryunload");
    Modul_Global::MausHookEntfernen();
    if (!IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmHaupt");
    ProgrammendeVorbereiten();
    Modul_Global::ProgrammBeenden();
}

void FrmHaupt::EndeVonAussen() {
    if (ProgrammWirdBeendet) return; // the program is ending already: that exit goes on
    if (!ProgrammStartLaeuft) {
        if (UnloadForSessionEnd() || !IsLoaded()) return;
    }
    // The start-up still runs (the language window or a first-start question may wait): what
    // it has read or chosen so far is no whole set of settings, so none of it is written and
    // the next start finds the settings file as this one did (a first start stays one).
    if (LogDateiNr != 0) WriteTimedLogLine("Programmende von aussen (Signal) waehrend des Programmstarts", 19);
    IniFileReset = true;
    Modul_Global::ProgrammBeenden();
}

void FrmHaupt::ProgrammendeVorbereiten() {
    // Output runs exactly while the play button says so, in the lasers' or the simulation's words.
    if (ausgabe::Laeuft()) {
        frmStartFenster.lblInfo.SetCaption("Stoping laser output......");
        LaserAnAus();
        rt::DoEvents();
        Modul_Global::Warte(500);
    }
    tmrDMX_IN.SetEnabled(false);
    Modul_Global::Warte(1000);
    if (LogDateiNr != 0) WriteTimedLogLine("Alltemeine Einstellung Speichern", 19);
    rt::DoEvents();
    int cancel = 0;
    frmMidi.Form_Unload(cancel);
    if (!IniFileReset) {
        AllgemeineEinstellungenGespeichert = false;
        Speichere_AllgemeineEinstellungen();
        while (!AllgemeineEinstellungenGespeichert) {
            rt::DoEvents();
            Modul_Global::Warte(1000);
        }
    }
    if (LogDateiNr != 0) WriteTimedLogLine("Alltemeine Einstellung Speichern beendet", 19);
    rt::DoEvents();
}

void FrmHaupt::Form_MouseMove(int, int, float, float) {
    // The mouse left the canvas: the cross must not stay at its last canvas position.
    if (!MausKreuzAktiv) return;
    MausKreuzX = 0;
    MausKreuzY = 0;
    MausKreuzNeu = false;
}
