/*
 * Runs a white page that other commands fill and that "ok" or a click hides but does not unload. A
 * caller that pages draws one page, calls NaechsteSeiteAbwarten and draws on only while that
 * returns true. The visibility of cmdNext is the state shared between this wait and the click
 * handlers. Loading restores the window's placement under the same name that unloading stores it
 * under.
 */
#include "editor/live/frmZuordnung.h"

#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"

#include <string>

FrmZuordnung frmZuordnung;

namespace {

constexpr const char* kListenPlatz = "frmZuordnung";

void ListenfensterLog(const std::string& text) {
    if (LogDateiNr != 0) WriteTimedLogLine(text, 19);
}

} // namespace

FrmZuordnung::FrmZuordnung() : Form("frmZuordnung") {
    cmdNext.Click = [this] { cmdNext_Click(); };
    Command1.Click = [this] { Command1_Click(); };
}

// A borderless white page with persistent drawing; "ok" in the top right corner.
void FrmZuordnung::Design() {
    SetBorderStyle(rt::vbBSNone);
    SetMinButton(false);
    SetMaxButton(false);
    SetBackColor(gfx::RGB(255, 255, 255));
    SetAutoRedraw(true);
    SetWidth(9000);
    SetHeight(10500);
    List1.Move(240, 240, 6000, 9600);
    List1.SetVisible(false);
    cmdNext.Move(7560, 720, 1200, 375);
    cmdNext.SetVisible(false);
    Command1.Move(7560, 120, 1200, 375);
}

void FrmZuordnung::Form_Load() {
    ListenfensterLog(std::string(kListenPlatz) + " " + std::string(61, '*') + "frm_Load Aufgerufen");
    cmdNext.SetCaption(MessageTable(Sprache, 893));
    Command1.SetCaption(MessageTable(Sprache, 894));
    // With FensterpositionAktiv set, loading ends here: the button captions are in place, but the
    // placement and the window caption are left alone.
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, kListenPlatz);
    rt::DoEvents();
    SetCaption(frmHaupt.cmdKey.Caption());
    ListenfensterLog(std::string(kListenPlatz) + "  " + std::string(61, '-') + " frm_Load Ausgefuehrt");
    rt::DoEvents();
    cmdNext.SetVisible(false);
}

// A hidden "Next" tells the waiting caller to draw the next page.
void FrmZuordnung::cmdNext_Click() {
    cmdNext.SetVisible(false);
    rt::DoEvents();
}

void FrmZuordnung::Command1_Click() {
    // The list is hidden too, so the next caller starts with the bare page.
    List1.SetVisible(false);
    Hide();
}

void FrmZuordnung::Form_Click() { Hide(); }

bool FrmZuordnung::NaechsteSeiteAbwarten() {
    cmdNext.SetVisible(true);
    while (cmdNext.Visible() && Visible()) Modul_Global::Warte(200);
    // The loop also ends when the page itself is hidden, so the window's visibility tells "Next"
    // from closing.
    return Visible();
}

void FrmZuordnung::Form_Unload(int& /*Cancel*/) {
    // During a settings reset nothing is stored, so unloading does not write the old placement
    // back.
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, kListenPlatz);
}
