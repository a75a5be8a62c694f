// The main window's timeline button: shows the timeline window; a show without media gets the
// silent "No.mp3" first (the window stays hidden then, and a second click shows it).
#include "editor/core/Modul_Global.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/media/frmVideoFenster.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowGlobals.h"
#include "platform/forms/App.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/VbError.h"

#include <algorithm>

void FrmHaupt::Command4_Click() {
    // Also turns away the Click that unticking the button raises.
    if (Command4Besetzt) return;
    Command4Besetzt = true;
    // OK goes on with the next statement, Cancel runs the failing one again; a missing file
    // (error 53) ends the handler without a word.
    rt::ErrorTrap trap("Command4_Click", "frmHaupt");
    trap.Middle(" wurde ausgeloest in Sub Command4_Click (Sequenzer oeffnen) frmHaupt von ")
        .QuietOn({vb::ErrFileNotFound})
        .CancelRetries()
        .OnAnswer([this](int a) { Antwortdbl = a; });
    const auto S = [&trap](auto&& anweisung) { return trap.Step(anweisung); };
    if (frmSequenzer.WindowState() == rt::vbMinimized) {
        (void)(S([] { frmSequenzer.SetWindowState(rt::vbMaximized); }) && S([] { Modul_Global::Warte(200); }) &&
               S([] { frmSequenzer.TimeLineNeuZeinchen(); }) && S([] { frmSequenzer.Paint_Wave(); }));
    } else if (!SoundName.empty()) {
        // A WAV show plays at its own speed only.
        (void)((SoundTyp != "wav" ||
                (S([] { frmSequenzer.cmdSpeed(0).SetVisible(false); }) && S([] { frmSequenzer.cmdSpeed(1).SetVisible(false); }))) &&
               S([] { frmSequenzer.Show(); }) && S([] { frmSequenzer.SetFocus(); }));
    } else {
        (void)(S([] {
                   SoundName = kKeineMedienDatei;
                   SoundTyp = "mp3";
                   WavePeaks.ReDim(0, 0);
               }) &&
               S([] { frmVideoFenster.Unload(); }) && S([] {
                   rt::PictureBox& Ziel = frmVideoFenster.picTarget;
                   const auto px = [](double twips) { return static_cast<int16_t>(std::clamp(twips / 15.0, 0.0, 32767.0)); };
                   ShowMedienPlayer.DS_OpenFile(rt::App.Path() + "/" + kKeineMedienDatei, 0, 0, px(Ziel.ScaleWidth()),
                                                px(Ziel.ScaleHeight()), Ziel.hWnd());
               }) &&
               S([] { ShowLaenge = ShowMedienPlayer.DS_GetDuration() * 1000; }) && S([] { frmSequenzer.Hide(); }));
    }
    rt::ResumeNext([this] { Command4.SetValue(rt::vbUnchecked); });
    Command4Besetzt = false;
}
