// The live window's mouse and timers: the figure preview under the pointer (its frames run
// through the key picture at the figure's own frame-run mode and speed), the show name label
// and its warning while no show is open, and closing the window.
#include "editor/core/Globals.h"
#include "editor/core/MessageTexts.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/options/OptionsLock.h"
#include "editor/live/frmLive.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <cmath>

void FrmLive::PicTaste_MouseMove(int Index, int, int, float, float) {
    // The space bar never animates; the key already animating keeps its run.
    if (Index == 32 || Index == MausMoveTaste) return;
    tmrFrameChange.SetEnabled(false);
    if (MausMoveTaste != 0) Refresh_picTaste(MausMoveTaste);
    MausMoveTaste = static_cast<int16_t>(Index);
    // IconFrameNumm carries on from the previous key.
    tmrFrameChange.SetEnabled(true);
}

// Between the keys: the key that animated shows its icon frame again.
void FrmLive::frmTastatur_MouseMove(int, int, float, float) {
    if (MausMoveTaste == 0) return;
    tmrFrameChange.SetEnabled(false);
    Refresh_picTaste(MausMoveTaste);
    MausMoveTaste = 0;
}

void FrmLive::tmrFrameChange_Timer() {
    bool zeichnen = false;
    const auto fehler = rt::Guard([&] {
        const long slot = static_cast<long>(LiveBank) * 250 + MausMoveTaste;
        if (!LiveFeldIndex(KeyFigur, slot)) {
            tmrFrameChange.SetEnabled(false);
            return;
        }
        const int n = KeyFigur(slot);
        if (n == 0) {
            tmrFrameChange.SetEnabled(false);
            return;
        }
        if (n > frmHaupt.lstFiguren.ListCount() - 1) return;
        // A show part, an entry the tables do not hold, or a single frame: nothing to run.
        const bool teil = n >= 0 && (!LiveFeldIndex(EintragsArt, n) || EintragsArt(n) == 1);
        if (teil || !LiveFeldIndex(Figures, n) || !Figures(n).Frames.IsDimensioned() ||
            Figures(n).Frames.UBound() == 0) {
            tmrFrameChange.SetEnabled(false);
            return;
        }
        const Figure& f = Figures(n);
        const long letzter = f.Frames.UBound();
        const double modus = f.Params(396);
        const double schritt = f.Params(400) / 50;
        if (modus == 0 || modus == 2) {
            long neu = vb::CLng(IconFrameNumm + schritt);
            while (neu > letzter) neu -= letzter;
            IconFrameNumm = static_cast<int32_t>(neu);
        } else if (modus == 1) {
            long neu = vb::CLng(IconFrameNumm - schritt);
            while (neu < 1) neu += letzter;
            IconFrameNumm = static_cast<int32_t>(neu);
        }
        zeichnen = true;
    });
    if (fehler) {
        // The icon window's previews stop with it; this timer keeps running.
        frmIcons.tmrFrameChange.SetEnabled(false);
        frmIcons.tmrFrameChangeAn.SetEnabled(false);
        frmIcons.tmrPopupAn.SetEnabled(false);
        frmIcons.tmrPopup.SetEnabled(false);
        return;
    }
    if (zeichnen) Refresh_picTaste(MausMoveTaste, 0, IconFrameNumm);
}

void FrmLive::Form_Unload(int&) {
    TurboModus = false;
    if (!frmHaupt.IniFileReset) Fensterposition_Setzen::FensterpositionSpeichern(*this, "frmLive");
}

// A click renames the show; an empty answer or Cancel keeps the name.
void FrmLive::lblShowname_Click() {
    const std::string name = rt::InputBox(MessageTable(Sprache, 1054));
    if (name.empty()) return;
    LiveKeys.Name = name;
    // A named show can be saved at once, not only after the next key press.
    LiveShowNameZeigen();
}

// While no show is open the name label blinks between the skin's window background and red
// (yellow where that background is red itself).
void FrmLive::NoShow_Warnung_Timer() {
    const int32_t grund = SkinnFarben.SkinnFensterHintergrund;
    if (lblShowname.BackColor() != grund)
        lblShowname.SetBackColor(grund);
    else
        lblShowname.SetBackColor(grund == 255 ? gfx::RGB(255, 255, 0) : gfx::RGB(255, 0, 0));
}
