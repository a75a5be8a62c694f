// The figure list's commands: a click puts the entry on the edited track, a right click
// deletes the entry's file, "Speichern als" saves the edited figure or show part anew.
#include "editor/library/LibraryScan.h"
#include "editor/canvas/PointSelection.h"
#include "editor/core/Freigabe.h"
#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/effects/frmEffekts.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/generators/frmPfad.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyBanks.h"
#include "editor/playback/OutputClock.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/FileSystem.h"

#include <string>

namespace {

bool cmdSaveAsGesperrt = false;

} // namespace

bool Bibliothek::AnzeigenSparen() { return TurboModus && (!ausgabe::Aus() || frmHaupt.Optimierung); }

void Bibliothek::AuswahlNachStoppZeigen() {
    if (!ausgabe::Aus() || frmHaupt.lstFiguren.ListIndex() < 0) return;
    const bool leer = Tracks(EditorSpur).Figur == -1 && TrackShowparts(EditorSpur).Nr < 0;
    if (leer) frmHaupt.lstFiguren_Click();
}

void FrmHaupt::lstFiguren_Click() {
    if (ListenKlickSperre) return;
    rt::ErrorTrap trap("lstFiguren_Click", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).Before([] { frmStartFenster.HideForMessage(); });
    const long n = lstFiguren.ListIndex();
    auto lesung = [this] {
        xtime.Halt();
        return xtime.RunTime();
    };

    // A figure entry without its figure (listed after the last scan) changes no track.
    if (Bibliothek::Art(n) == 0 && n > Figures.UBound()) return;
    if (!trap.Step([&] { Modul_Global::MarkierungAufheben(); })) return;
    MaxDeltaT = 0;
    if (!trap.Step([&] {
            TrackState& spur = Tracks(EditorSpur);
            const int16_t art = Bibliothek::Art(n);
            if (art == 1) {
                spur.Figur = -1;
                TrackShowparts(EditorSpur) = TrackShowpart{static_cast<int16_t>(n), lesung() - AusgabeStartZeit};
                ShowpartPosition(EditorSpur) = 0;
            } else if (art == 0) {
                TrackShowparts(EditorSpur) = TrackShowpart{-1, 0.0};
                ShowpartPosition(EditorSpur) = 0;
                spur.Figur = static_cast<int16_t>(n);
            }
        }))
        return;
    if (!trap.Step([&] { Tracks(EditorSpur).StartZeit = lesung() - AusgabeStartZeit; })) return;
    if (!trap.Step([&] { ModusSetzen(EditorSpur, Tracks(EditorSpur).Figur); })) return;
    if (!Bibliothek::AnzeigenSparen()) {
        if (!trap.Step([&] { Effektsfenster_Aktualisieren(EditorSpur, Tracks(EditorSpur).Figur); })) return;
        if (!trap.Step([&] { FrameBalkenAktualisieren(); })) return;
    }
    if (!trap.Step([&] {
            if (!frmPfad.IsLoaded() || !frmPfad.Frame3.Visible()) return;
            if (frmPfad.Opt_Figur.Exists(0) && frmPfad.Opt_Figur(0).Value()) frmPfad.Opt_Figur_Click(0);
        }))
        return;
    if (!trap.Step([&] {
            if (Simulation && frmSimulationsfenster.IsLoaded() && frmSimulationsfenster.WindowState() == rt::vbMinimized)
                frmSimulationsfenster.SetWindowState(rt::vbNormal);
        }))
        return;
    trap.Step([&] {
        if (frmEffekts.IsLoaded() && frmEffekts.WindowState() == rt::vbNormal && frmEffekts.Enabled() &&
            frmEffekts.Visible())
            frmEffekts.SetFocus();
    });
}

void FrmHaupt::lstFiguren_MouseDown(int Button, int /*Shift*/, float /*X*/, float /*Y*/) {
    // Every error of this handler is passed over: the library is rebuilt anyway.
    if (Button != rt::vbRightButton) return;
    int n = lstFiguren.ListIndex();
    if (n < 1) return;
    const std::string text = lstFiguren.List(n);
    // An entry that plays stops with its file: the question says so.
    std::string frage = MessageTable(Sprache, 86) + text;
    if (Bibliothek::SpieltGerade(n)) frage += "\r\n\r\n" + MessageTable(Sprache, 1321);
    const int antwort = rt::MsgBox(frage, rt::vbYesNo | rt::vbDefaultButton2);
    // Either answer reads the library again: other figures' unsaved changes are asked about
    // first (the deleted figure's go with its file). Kept, nothing is deleted or read.
    if (!VorDemNeuLesen(antwort == rt::vbYes ? static_cast<int16_t>(n) : int16_t{-1})) return;
    // A save there may have read the library anew: the entry is found again by its name.
    if (n >= lstFiguren.ListCount() || lstFiguren.List(n) != text) {
        n = -1;
        for (int i = 1; i < lstFiguren.ListCount(); ++i)
            if (lstFiguren.List(i) == text) n = i;
    }
    if (antwort == rt::vbYes && n >= 1) {
        rt::ResumeNext([&] {
            for (long s = KeyFigur.LBound(); s <= KeyFigur.UBound(); ++s)
                if (KeyFigur(s) == n) KeyFigur(s) = 0;
        });
        rt::ResumeNext([&] { cmdSaveKeyList_Click(); });
        rt::ResumeNext([&] { vb::Kill(lstDir.Path() + "\\" + text); });
    }
    rt::ResumeNext([] { Bibliothek::NeuLesen(); });
}

void FrmHaupt::cmdSaveAs_Click() {
    if (cmdSaveAsGesperrt) return;
    cmdSaveAsGesperrt = true;
    Freigabe freigabe(cmdSaveAsGesperrt);

    Bibliothek::EintragSpeichern(0);
    cmdSaveAs.SetValue(rt::vbUnchecked);
}
