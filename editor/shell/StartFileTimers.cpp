// The two one-shot timers that open files once the start-up has finished: the start file
// named on the command line (or handed over by a second start) and the file the options name
// for automatic loading. A start file is opened by the window of its kind, never run.
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/live/frmLive.h"
#include "editor/media/frmAutomatik.h"
#include "editor/playlist/frmPlayList.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

#include <string>

namespace {

bool EndetMit(const std::string& s, const std::string& ende) {
    return s.size() >= ende.size() && s.compare(s.size() - ende.size(), ende.size(), ende) == 0;
}

// The focus goes where it can: a control that cannot take it leaves it where it is.
void FokusAuf(rt::Control& c) { (void)rt::Guard([&] { c.SetFocus(); }); }

// The folder list shows Ordner; false (nothing changed) when the folder cannot be opened.
bool OrdnerZeigen(rt::DirListBox& liste, const std::string& Ordner) {
    if (Ordner.empty()) return false;
    if (rt::Guard([&] { liste.SetPath(Ordner); })) return false;
    liste.Refresh();
    return true;
}

} // namespace

std::string FrmHaupt::OrdnerVon(const std::string& Pfad) {
    const std::size_t p = Pfad.rfind('/');
    return p == std::string::npos ? std::string() : Pfad.substr(0, p);
}

void FrmHaupt::tmrStartDatei_Timer() {
    tmrStartDatei.SetEnabled(false);
    rt::DoEvents();
    // A short path: the user is told what the program was given.
    if (StartDatei.find('~') != std::string::npos) {
        frmStartFenster.HideForMessage();
        rt::MsgBox(MessageTable(Sprache, 1010), rt::vbOKOnly);
        rt::MsgBox("Command  ==> " + rt::Command(), rt::vbOKOnly);
    }
    if (!StartDatei.empty()) {
        if (EndetMit(StartDatei, ".aut")) {
            TempStr = OrdnerVon(StartDatei);
            if (OrdnerZeigen(lstDir, TempStr)) {
                rt::DoEvents();
                frmAutomatik.Show();
                for (int i = 2; i <= 11; ++i) {
                    frmAutomatik.cmdRandom(i).SetEnabled(true);
                    frmAutomatik.cmdBPM_Detektor(i).SetEnabled(true);
                    frmAutomatik.scrBPM(i).SetEnabled(true);
                }
                frmAutomatik.AutomaticSettings_Laden(StartDatei);
                rt::DoEvents();
                StartDatei.clear();
            }
        } else if (EndetMit(StartDatei, ".pll") || EndetMit(StartDatei, ".shw")) {
            frmSequenzer.Show();
            frmSequenzer.Dateiname_oeffnen = StartDatei;
            if (EndetMit(frmSequenzer.Dateiname_oeffnen, "shw")) {
                if (frmSequenzer.WindowState() == rt::vbMinimized) {
                    frmSequenzer.SetWindowState(rt::vbMaximized);
                    Modul_Global::Warte(200);
                }
                frmSequenzer.TimeLineNeuZeinchen();
                frmSequenzer.Paint_Wave();
                rt::DoEvents();
                Modul_Global::Warte(1000);
                // The show is loaded, not started.
                if (frmSequenzer.mnuShowLaden.Click) frmSequenzer.mnuShowLaden.Click();
                Modul_Global::Warte(1000);
                FokusAuf(frmSequenzer.Play);
                rt::DoEvents();
                frmSequenzer.Refresh();
            } else {
                // The playlist is loaded, not played: only the automatic load plays one.
                frmPlayList.Show();
                rt::DoEvents();
                Modul_Global::Warte(500);
                if (frmPlayList.cmdLaden.Click) frmPlayList.cmdLaden.Click();
                rt::DoEvents();
                FokusAuf(frmPlayList.cmdLaden);
            }
            frmSequenzer.Dateiname_oeffnen.clear();
            StartDatei.clear();
        } else if (EndetMit(StartDatei, ".live")) {
            frmLive.Show();
            frmLive.LiveShowladen(StartDatei);
            Modul_Global::Warte(1000);
            FokusAuf(frmLive.cmdPlay);
            frmLive.Refresh();
            StartDatei.clear();
        } else if (EndetMit(StartDatei, ".qdb")) {
            // The library shows the figure's folder; the figure itself is not selected.
            if (OrdnerZeigen(lstDir, OrdnerVon(StartDatei))) {
                rt::DoEvents();
                StartDatei.clear();
            }
        }
        // Any other ending opens nothing and the file stays pending.
    }
    frmStartFenster.HideForMessage();
    if (FigurenOnTop.Value() == rt::vbChecked) Modul_Global::FensterImVordergrund(FigurenFensterHandle, true);
}

void FrmHaupt::tmrFileAutoload_Timer() {
    tmrFileAutoload.SetEnabled(false);
    TempStr = INI_Schreiben_Lesen::IniGetString("AutoFileLoad", "Show_Playlist_LiveShow", "xx", IniQuellDatei);
    if (TempStr != "xx") {
        frmSequenzer.Dateiname_oeffnen = TempStr;
        if (EndetMit(TempStr, "shw")) {
            // The timeline button shows the timeline window; the show is loaded, not started.
            if (Command4.Click) Command4.Click();
            else frmSequenzer.Show();
            rt::DoEvents();
            if (frmSequenzer.mnuShowLaden.Click) frmSequenzer.mnuShowLaden.Click();
        } else if (EndetMit(TempStr, "pll")) {
            frmPlayList.Show();
            rt::DoEvents();
            if (frmPlayList.cmdLaden.Click) frmPlayList.cmdLaden.Click();
            rt::DoEvents();
            frmPlayList.Show();
            if (frmPlayList.lstPlayList.ListCount() > 0) frmPlayList.lstPlayList.SetListIndex(0);
            if (frmPlayList.cmdPlay.Click) frmPlayList.cmdPlay.Click();
        } else if (EndetMit(TempStr, "live")) {
            frmLive.Show();
            rt::DoEvents();
            frmLive.LiveShowladen(TempStr);
        }
    }
    frmSequenzer.Dateiname_oeffnen.clear();
}
