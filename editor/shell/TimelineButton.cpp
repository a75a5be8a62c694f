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

#include <algorithm>

void FrmHaupt::Command4_Click() {
    // Also turns away the Click that unticking the button raises.
    if (Command4Besetzt) return;
    Command4Besetzt = true;
    // No statement may leave the button ticked and guarded: each goes on after a failure.
    if (frmSequenzer.WindowState() == rt::vbMinimized) {
        rt::ResumeNext([] { frmSequenzer.SetWindowState(rt::vbMaximized); });
        rt::ResumeNext([] { Modul_Global::Warte(200); });
        rt::ResumeNext([] { frmSequenzer.TimeLineNeuZeinchen(); });
        rt::ResumeNext([] { frmSequenzer.Paint_Wave(); });
    } else if (!SoundName.empty()) {
        rt::ResumeNext([] { frmSequenzer.Show(); });
        rt::ResumeNext([] { frmSequenzer.SetFocus(); });
    } else {
        rt::ResumeNext([] {
            SoundName = kKeineMedienDatei;
            SoundTyp = "mp3";
            WavePeaks.ReDim(0, 0);
        });
        rt::ResumeNext([] { frmVideoFenster.Unload(); });
        rt::ResumeNext([] {
            rt::PictureBox& Ziel = frmVideoFenster.picTarget;
            const auto px = [](double twips) { return static_cast<int16_t>(std::clamp(twips / 15.0, 0.0, 32767.0)); };
            ShowMedienPlayer.DS_OpenFile(rt::App.Path() + "/" + kKeineMedienDatei, 0, 0, px(Ziel.ScaleWidth()),
                                         px(Ziel.ScaleHeight()), Ziel.hWnd());
        });
        rt::ResumeNext([] { ShowLaenge = ShowMedienPlayer.DS_GetDuration() * 1000; });
        rt::ResumeNext([] { frmSequenzer.Hide(); });
    }
    rt::ResumeNext([this] { Command4.SetValue(rt::vbUnchecked); });
    Command4Besetzt = false;
}
