// The live window's own commands and set-up: load and activation, the laser buttons, the
// automation window, the option boxes of the current key and of the window, and the BPM tap.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/LiveValues.h"
#include "editor/live/frmDMXZuordnung.h"
#include "editor/live/frmLive.h"
#include "editor/media/frmAutomatik.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/shell/Fensterposition_Setzen.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

constexpr int kBpmZeitueberschreitungMs = 4000;

std::string TapBeschriftung(int n) { return "Tab " + vb::CStr(static_cast<int16_t>(n)) + "X"; }

// The tap count an answer gives: a whole number 2 … kBpmTapsMax, else none.
int LiveTapAnzahl(const std::string& antwort) {
    const std::string t = vb::Trim(antwort);
    if (t.empty() || t.size() > 3) return 0;
    for (char ch : t)
        if (!std::isdigit(static_cast<unsigned char>(ch))) return 0;
    const int n = std::stoi(t);
    return n >= 2 && n <= kBpmTapsMax ? n : 0;
}

} // namespace

void FrmLive::Form_Load() {
    Beschrifte();
    picDMX.Scale(1, 0, 255, 1);
    picMidi.Scale(1, 0, 127, 1);
    // The effect lists offer the timeline's lane positions 2 … 18, then the RGB intensity.
    if (LiveFeldIndex(SpurNamen, 19) && SpurNamen(2).empty()) RoutingSpurNamenFuellen();
    for (int i = 0; i < 6; ++i) {
        LiveReglerVorbereiten(PicEffekt(i), imgSchieberegler, false);
        lstEffekt(i).Clear();
        for (long p = 2; p <= 18; ++p) lstEffekt(i).AddItem(LiveFeldIndex(SpurNamen, p) ? SpurNamen(p) : std::string());
        lstEffekt(i).AddItem(MessageTable(Sprache, 880));
    }
    LiveReglerVorbereiten(PicMaster, imgSchieberegler, false);
    RefreshPicMaster_Schieberegler(Masterhelligkeit);
    RefreshPicAnimationSpeed(vb::CInt(AnimationSpeed * 255));
    RefreshPicHSV(LiveShowHSVWinkel);
    static constexpr int kEffektWahl[6] = {1, 2, 11, 14, 17, 4};
    for (int i = 0; i < 6; ++i) lstEffekt(i).SetListIndex(kEffektWahl[i]);
    // Space down and up: every track stops, the space key becomes the current key.
    KeyDown(32);
    KeyUp(32);
    if (LiveBank > 0 && LiveBank <= 12) checkStrAltContr(LiveBank + 111).SetValue(rt::vbChecked);
    if (FensterpositionAktiv) return;
    Fensterposition_Setzen::FensterpositionLaden(*this, "frmLive");
    cmdBPM.SetCaption(TapBeschriftung(MetronomCount));
    Beschrifte();
    rt::DoEvents();
    ButtonFarben[12] = cmdMapAlleTasten2DMX.BackColor();
    ButtonFarben[13] = cmdUebernehmen.BackColor();
    ButtonFarben[14] = Command1.BackColor();
    ButtonFarben[15] = cmdUebernehmenMidi.BackColor();
    ButtonFarben[16] = cmdLiveShowSpeichern.BackColor();
    ButtonFarben[17] = cmdLiveShowOeffnen.BackColor();
    SkinnAktualisieren();
}

void FrmLive::Form_Activate() {
    for (int i = 0; i < 6; ++i) LiveReglerVorbereiten(PicEffekt(i), imgSchieberegler, false);
    LiveReglerVorbereiten(PicMaster, imgSchieberegler, false);
    LiveReglerVorbereiten(picAnimationSpeed, imgSchieberegler, false);
    LiveReglerVorbereiten(picHSV, imgSchieberegler, true);
    RefreshPicMaster_Schieberegler(Masterhelligkeit);
    RefreshPicAnimationSpeed(vb::CInt(AnimationSpeed * 255));
    RefreshPicHSV(LiveShowHSVWinkel);
    SkinnAktualisieren();
}

// Leaving a key for the background ends its figure preview.
void FrmLive::Form_MouseMove(int, int, float, float) {
    if (MausMoveTaste == 0) return;
    tmrFrameChange.SetEnabled(false);
    Refresh_picTaste(MausMoveTaste);
    MausMoveTaste = 0;
}

// "Laser An": the laser switch runs the play loop inside the call, so this click stays active
// (with "Laser Aus" over it) until output is switched off again.
void FrmLive::cmdPlay_Click() {
    if (cmdPlayBesetzt) return;
    cmdPlayBesetzt = true;
    rt::ResumeNext([] { frmHaupt.cmdStop.SetVisible(true); });
    rt::ResumeNext([&] { cmdStop.SetVisible(true); });
    rt::ResumeNext([] { frmHaupt.LaserAnAus(); });
    rt::ResumeNext([&] { cmdPlay.SetValue(rt::vbUnchecked); });
    cmdPlayBesetzt = false;
    PicTaste_SetFocus(32);
}

void FrmLive::cmdStop_Click() {
    if (cmdStopBesetzt) return;
    cmdStopBesetzt = true;
    frmHaupt.LaserAnAus();
    cmdStop.SetValue(rt::vbUnchecked);
    rt::DoEvents();
    cmdStopBesetzt = false;
    frmHaupt.cmdStop.SetVisible(false);
    cmdStop.SetVisible(false);
}

void FrmLive::cmdAutomatikFenster_Click() {
    if (cmdAutomatikBesetzt) return;
    cmdAutomatikBesetzt = true;
    frmAutomatik.SetVisible(true);
    cmdAutomatikFenster.SetValue(rt::vbUnchecked);
    cmdAutomatikBesetzt = false;
}

void FrmLive::checkFensterImVordergrund_Click() {
    if (checkFensterImVordergrund.Value() == rt::vbChecked) {
        Modul_Global::FensterImVordergrund(hWnd(), true);
        TurboModus = true;
    } else {
        Modul_Global::FensterImVordergrund(hWnd(), false);
        if (frmHaupt.FigurenOnTop.Value() == rt::vbChecked) Modul_Global::FensterImVordergrund(FigurenFensterHandle, true);
        TurboModus = false;
    }
    PicTaste_SetFocus(32);
}

void FrmLive::checkTasteLoesen_Click() {
    if (OptionenRefreshLaeuft) return;
    const long slot = static_cast<long>(LiveBank) * 250 + AktuelleTaste;
    if (LiveFeldIndex(LiveKeys.Slots, slot))
        LiveKeys.Slots(slot)[49] = checkTasteLoesen.Value() != rt::vbUnchecked ? -1 : 0;
    PicTaste_SetFocus(32);
}

// Stores also while a refresh shows the slot: it writes back the state just shown.
void FrmLive::checkSchalteUnbenutzeSpurenAb_Click() {
    const long slot = static_cast<long>(LiveBank) * 250 + AktuelleTaste;
    if (LiveFeldIndex(LiveKeys.Slots, slot))
        LiveKeys.Slots(slot)[48] = checkSchalteUnbenutzeSpurenAb.Value() != rt::vbUnchecked ? -1 : 0;
    PicTaste_SetFocus(32);
}

void FrmLive::cmdBPM_Click() {
    // A count set from outside the accepted range still measures within the tap table.
    const int n = std::clamp<int>(MetronomCount, 2, kBpmTapsMax);
    BPM_Tab = static_cast<int16_t>(std::clamp<int>(BPM_Tab + 1, 1, n));
    Stoppuhr.Halt();
    BPMTapZeiten[BPM_Tab - 1] = Stoppuhr.RunTime();
    tmrBPM_TabCount.SetEnabled(false);
    if (BPM_Tab < n) {
        cmdBPM.SetCaption(TapBeschriftung(n - BPM_Tab));
        tmrBPM_TabCount.SetInterval(kBpmZeitueberschreitungMs);
        tmrBPM_TabCount.SetEnabled(true);
        return;
    }
    BPM_Tab = 0;
    const double intervall = (BPMTapZeiten[n - 1] - BPMTapZeiten[0]) / (n - 1);
    // Taps without time between them measure no tempo: the BPM stays.
    if (intervall > 0) txtBPMRate.SetText(vb::CStr(vb::Round(600000 / intervall) / 10));
    cmdBPM.SetCaption(TapBeschriftung(n));
}

void FrmLive::cmdBPM_MouseUp(int Button, int, float, float) {
    if (Button != rt::vbRightButton) return;
    const std::string antwort =
        rt::InputBox("How many beats do you want to count for bpm?", {}, vb::CStr(MetronomCount));
    const int n = LiveTapAnzahl(antwort);
    if (n == 0) return;  // not a tap count the table holds: unchanged
    MetronomCount = static_cast<int16_t>(n);
    cmdBPM.SetCaption(TapBeschriftung(MetronomCount));
    BPM_Tab = 0;
}

void FrmLive::tmrBPM_TabCount_Timer() {
    tmrBPM_TabCount.SetEnabled(false);
    cmdBPM.SetCaption(TapBeschriftung(MetronomCount));
    BPM_Tab = 0;
}
