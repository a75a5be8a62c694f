/*
 * Sets up the progress window and turns a click on its label or a double click on the form into a
 * question about cancelling. Loading forgets the drawn bar, restores the window position and
 * publishes the handle; unloading saves the position. Two global flags link it to the job: one
 * permits the question, the other records a Yes. Nothing here stops the job, which has to read
 * that flag itself.
 */
#include "editor/core/frmFortschritt.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EventLoop.h"

FrmFortschritt frmFortschritt;

namespace {

void LogEntry(const char* text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

} // namespace

FrmFortschritt::FrmFortschritt() : Form("frmFortschritt") {
    lblAbbruch.Click = [this] { lblAbbruch_Click(); };
}

void FrmFortschritt::Design() {
    SetCaption("");
    SetBorderStyle(rt::vbFixedDialog);
    SetControlBox(false);
    SetMinButton(false);
    SetMaxButton(false);
    SetBackColor(0);
    // The bar must survive repaints until the window is hidden.
    SetAutoRedraw(true);
    Move(0, 0, 6525, 510);
    lblAbbruch.SetCaption("Abbruch durch Doppelklick m\xF6glich");
    lblAbbruch.SetForeColor(0x00FF00);
    lblAbbruch.SetBackStyle(rt::vbTransparent);
    lblAbbruch.SetAlignment(rt::vbRightJustify);
    lblAbbruch.Move(3240, 0, 3060, 255);
    lblAbbruch.SetVisible(false);
}

void FrmFortschritt::Form_Load() {
    BalkenRechtsPixel = -1;
    BalkenUntenPixel = -1;
    LogEntry("frmFortschritt *************************************************************frm_Load Aufgerufen");
    // With this flag set, neither the position is restored nor the handle published.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmFortschritt");
    FortschrittFensterHandle = hWnd();
    LogEntry("frmFortschritt  ------------------------------------------------------------- frm_Load Ausgefuehrt");
}

void FrmFortschritt::Form_Unload(int& /*Cancel*/) {
    // The position is not written back while IniFileReset is set.
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmFortschritt");
}

void FrmFortschritt::Form_DblClick() { Abbruchfrage(); }

void FrmFortschritt::lblAbbruch_Click() { Abbruchfrage(); }

void FrmFortschritt::Abbruchfrage() {
    if (!FortschrittAbbruchMoeglich) return;
    // Pending events run here, so other handlers may execute before the question appears.
    rt::DoEvents();
    const int antwort = rt::MsgBox(MessageTable(Sprache, 567), rt::vbYesNo);
    rt::DoEvents();
    // No leaves the flag as it was; it is not cleared here.
    if (antwort == rt::vbYes) FortschrittAbgebrochen = true;
}
