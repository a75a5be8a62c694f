/*
 * Puts up the message boxes for undo snapshots that cannot be written or found. One flag, shared
 * by the callers, holds back further write failures until a written snapshot or a reset clears it.
 * A refused undo and a missing snapshot bypass the flag, so they are told each time.
 */
#include "editor/editing/UndoStore.h"

#include "editor/core/Globals.h"
#include "editor/editing/Undo.h"
#include "editor/library/WriteErrors.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"

namespace UndoStore {

namespace {
// The failure box was shown, and no snapshot was written since.
bool schreibFehlerGemeldet = false;

std::string Grund(int textGrund, int textFolge, const vb::VbError& Fehler) {
    return MessageTable(Sprache, textGrund) + "\r\n" + UndoOrdner() + "\r\n" + Bibliothek::SchreibFehlerGrund(Fehler) +
           "\r\n\r\n" + MessageTable(Sprache, textFolge);
}
} // namespace

void SchreibFehlerMelden(const vb::VbError& Fehler) {
    // Returning during the start-up leaves the flag unset, so the first failure afterwards still
    // gets its box.
    if (schreibFehlerGemeldet || ProgrammStartLaeuft) return;
    schreibFehlerGemeldet = true;
    frmStartFenster.HideForMessage();
    rt::MsgBox(Grund(1467, 1468, Fehler), rt::vbExclamation);
}

void Geschrieben() { schreibFehlerGemeldet = false; }

void UndoAbgelehnt(int textGrund, int textFolge, const vb::VbError& Fehler) {
    frmStartFenster.HideForMessage();
    rt::MsgBox(Grund(textGrund, textFolge, Fehler), rt::vbExclamation);
}

void SchrittFehlt(int text, const std::string& Pfad) {
    frmStartFenster.HideForMessage();
    rt::MsgBox(MessageTable(Sprache, text) + "\r\n" + Pfad, rt::vbExclamation);
}

void Zuruecksetzen() { schreibFehlerGemeldet = false; }

} // namespace UndoStore
