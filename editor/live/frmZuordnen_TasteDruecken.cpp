/*
 * Shows a red prompt asking for a key and passes each key press and release it receives to the
 * general key handlers, which do the actual work. Its own part is limited to the window's
 * position, its text and, on unloading, clearing the two flags that mark a key assignment as
 * running.
 */
#include "editor/live/frmZuordnen_TasteDruecken.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/live/KeyHandlers.h"
#include "editor/live/TrackEvents.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"

#include <string>

FrmZuordnen_TasteDruecken frmZuordnen_TasteDruecken;

namespace {

constexpr const char* kTastePromptPlatz = "frmZuordnen_TasteDruecken";

// Writes nothing while LogDateiNr is 0.
void TastePromptLog(const std::string& text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

} // namespace

FrmZuordnen_TasteDruecken::FrmZuordnen_TasteDruecken() : Form("frmZuordnen_TasteDruecken") {}

// A small red window, not in the task bar, covered by its red label.
void FrmZuordnen_TasteDruecken::Design() {
    SetBorderStyle(rt::vbFixedToolWindow);
    SetShowInTaskbar(false);
    SetBackColor(gfx::RGB(255, 0, 0));
    SetWidth(7200);
    SetHeight(2400);
    Move(4000, 3000);
    Label1.SetBackColor(gfx::RGB(255, 0, 0));
    Label1.SetFontSize(24);
    Label1.SetFontBold(true);
    Label1.SetAlignment(2);
    Label1.SetWordWrap(true);
    // Fills the client area, so it must follow the calls that set the border and size.
    Label1.Move(0, 0, ScaleWidth(), ScaleHeight());
}

void FrmZuordnen_TasteDruecken::Form_Load() {
    TastePromptLog(std::string(kTastePromptPlatz) + " " + std::string(61, '*') + "frm_Load Aufgerufen");
    // With this flag set, neither the position nor the caption is loaded.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, kTastePromptPlatz);
    rt::DoEvents();
    Label1.SetCaption(MessageTable(Sprache, 145));
    TastePromptLog(std::string(kTastePromptPlatz) + " " + std::string(61, '-') + " frm_Load Ausgefuehrt");
}

// The prompt's own shift state is not passed on.
void FrmZuordnen_TasteDruecken::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    Modul_Global::TasteGedrueckt(static_cast<int16_t>(KeyCode), 0);
}

void FrmZuordnen_TasteDruecken::Form_KeyUp(int& KeyCode, int /*Shift*/) {
    Modul_Global::TasteLosgelassen(static_cast<int16_t>(KeyCode), 0);
}

// Closed without a key: no assignment is made.
void FrmZuordnen_TasteDruecken::Form_Unload(int& /*Cancel*/) {
    // Both flags are cleared on every unload, before the position is saved, so no later key is
    // taken for an assignment on their account.
    TastenZuordnungAktiv = false;
    DmxTasteZuordnen = false;
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, kTastePromptPlatz);
}
