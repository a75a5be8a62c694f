// The live window's key settings panel: the six effect sliders that send a value to every
// track of the current key, the three global sliders (master, animation speed, colour shift),
// the track list, the BPM divider, and the DMX range and MIDI note that play the key with the
// strips that show a bank's DMX and MIDI mapping.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr int kPanelSpuren = 48;
constexpr int kPanelLinkeTaste = 1;
constexpr int16_t kPanelEnter = 13;
constexpr int kEffektEintragRgb = 17;
constexpr int kEffektNrRgb = 20;
constexpr int32_t kStreifenWahl = gfx::RGB(255, 200, 0);
constexpr int32_t kStreifenAktuell = gfx::RGB(0, 0, 255);
constexpr int32_t kStreifenFrei = gfx::RGB(0, 255, 0);

// Returns a pointer into LiveKeys.Slots itself, so writes through it change the show. It is null
// for a slot outside the table, and callers test for that.
LiveKeySlot* PanelSlot(long slot) {
    if (!LiveFeldIndex(LiveKeys.Slots, slot)) return nullptr;
    return &LiveKeys.Slots(slot);
}

// The effect number a list's choice stands for: entry 17 the three RGB lanes, else the lane
// position entry + 2.
int16_t PanelEffektNr(int eintrag) {
    // Entry 4 gives 6 and entry 17 gives 20; a list with no choice (-1) gives 1, which
    // StelleEffektEin answers with its error box.
    return static_cast<int16_t>(eintrag == kEffektEintragRgb ? kEffektNrRgb : eintrag + 2);
}

// The pointer's height on a slider as its value: pinned to the range, rounded half to even.
int PanelReglerWert(float y, double hoechster) {
    // Pinning comes first, so a drag past the end, say y = 300 with hoechster 255, gives 255, and
    // a y below zero gives 0.
    return static_cast<int>(std::nearbyint(std::clamp(static_cast<double>(y), 0.0, hoechster)));
}

// Clears the screen layer (the centre mark stays) and paints the knob centred on y.
void PanelKnopfMalen(rt::PictureBox& p, const rt::ImageControl& knopf, double y, double hoehe) {
    p.Cls();
    const gfx::Image& bild = knopf.Picture();
    // PaintPicture gets the knob's lower edge on the sliders' upward scale: value 128 with height
    // 90 covers 83 to 173. Without a picture the slider is left cleared.
    if (!bild.Empty()) p.PaintPicture(bild, 3, y - hoehe / 2, 24, hoehe);
}

std::string PanelProzent(double w) { return vb::CStr(vb::CInt(w / 255 * 100)); }

// Yellow and magenta take turns from one run of keys to the next, so neighbours stay apart.
int32_t StreifenFarbe(int taste, int aktuell, int f) {
    // The current key is tested first, so its runs are blue even if its code is 0. For other keys
    // f = 1 clamps to (255, 255, 0) and f = -1 to (255, 0, 255).
    if (taste == aktuell) return kStreifenAktuell;
    if (taste == 0) return kStreifenFrei;
    return gfx::RGB(255, std::clamp(f * 128 + 128, 0, 255), std::clamp(128 - f * 128, 0, 255));
}

rt::ErrorTrap PanelTrap(const char* prozedur, const char* mitte) {
    rt::ErrorTrap trap(prozedur, "frmLive");
    trap.Middle(mitte).Before([] { frmStartFenster.HideForMessage(); });
    return trap;
}

} // namespace

// ---- effects ---------------------------------------------------------------------------------

void FrmLive::RefreshPicEffekt_Schieberegler(int16_t EffektNr, int Wert) {
    // The reverse of PanelEffektNr: 20 goes back to entry 17, 6 to entry 4. Several sliders may
    // have the same effect chosen, and each of them gets its knob moved.
    const int eintrag = EffektNr == kEffektNrRgb ? kEffektEintragRgb : EffektNr - 2;
    for (int n = 0; n <= 5; ++n)
        if (lstEffekt(n).ListIndex() == eintrag) PanelKnopfMalen(PicEffekt(n), imgSchieberegler, Wert, 90);
}

void FrmLive::StelleEffektEin(int16_t EffektNr, int16_t Wert) {
    const int b = EffektNr;
    const int c = std::clamp<int>(Wert, 0, 255);
    RefreshPicEffekt_Schieberegler(EffektNr, c);
    const LiveKeySlot* s = PanelSlot(static_cast<long>(LiveBank) * 250 + AktuelleTaste);
    if (!s) return;
    // A copy, so the tracks served stay those flagged at the start even if an event changes the
    // slot during the loop.
    const LiveKeySlot spuren = *s;
    const bool ohneGroesse = formOptionen.checkIgnoreGroeße.Value() == rt::vbChecked;
    for (int i = 0; i < kPanelSpuren; ++i) {
        if (spuren[static_cast<std::size_t>(i)] != -1) continue;
        // Each track owns 19 consecutive lanes: effect 4 on track 2 is lane 2 * 19 + 4 = 42.
        const int32_t lane = i * 19;
        switch (b) {
        case 4: case 6: case 7: case 8: case 13: case 15:
            // Halving brings the slider's 0 to 255 down to 0 to 127.
            Modul_Global::SpurEventAusfuehren(lane + b, kArtWert, 1, c / 2);
            break;
        case 2: case 5: case 9: case 10: case 11: case 12: case 14:
            // These effects are held back while checkIgnoreGroeße is ticked; the other cases are
            // sent regardless.
            if (!ohneGroesse) Modul_Global::SpurEventAusfuehren(lane + b, kArtWert, 1, c / 2);
            break;
        // Two falling ramps: 0 to 126 gives 64 down to 1, and 127 to 255 gives 128 down to 64.
        case 3: case 16: case 17: case 18:
            // The rotations: the middle of the slider stands still.
            Modul_Global::SpurEventAusfuehren(lane + b, kArtWert, 1, c < 127 ? (128 - c) / 2 : (383 - c) / 2);
            break;
        case kEffektNrRgb:
            for (int p = 6; p <= 8; ++p) Modul_Global::SpurEventAusfuehren(lane + p, kArtWert, 1, c / 2);
            break;
        default:
            rt::MsgBox("Fehler # fehler in formLive sub StelleEffektEin", rt::vbOKOnly);
            break;
        }
    }
}

void FrmLive::lstEffekt_Click(int Index) {
    // Entries 50 to 55 of the slot hold the six choices; an Index of 6 would overwrite the BPM
    // divider in 56.
    if (Index < 0 || Index > 5) return;
    if (LiveFeldIndex(LiveKeys.Slots, static_cast<long>(LiveBank) * 250 + AktuelleTaste))
        LiveKeys.Slots(static_cast<long>(LiveBank) * 250 + AktuelleTaste)[static_cast<std::size_t>(50 + Index)] =
            static_cast<int16_t>(lstEffekt(Index).ListIndex());
}

void FrmLive::PicEffekt_MouseDown(int Index, int Button, int, float, float Y) {
    if (Button != kPanelLinkeTaste || Index < 0 || Index > 5) return;
    StelleEffektEin(PanelEffektNr(lstEffekt(Index).ListIndex()), static_cast<int16_t>(PanelReglerWert(Y, 255)));
}

void FrmLive::PicEffekt_MouseMove(int Index, int Button, int Shift, float X, float Y) {
    if (Button != kPanelLinkeTaste || Index < 0 || Index > 5) return;
    // Painted at the raw pointer height first; the call below repaints at the pinned value, so a
    // drag to 300 leaves the knob at 255.
    PanelKnopfMalen(PicEffekt(Index), imgSchieberegler, Y, 90);
    PicEffekt_MouseDown(Index, Button, Shift, X, Y);
}

// ---- the global sliders ----------------------------------------------------------------------

void FrmLive::StelleMasterhelligkeitEin(int Wert) {
    // The clamp must precede the cast: 256 as a uint8_t would wrap to 0.
    Masterhelligkeit = static_cast<uint8_t>(std::clamp(Wert, 0, 255));
    RefreshPicMaster_Schieberegler(Masterhelligkeit);
}

void FrmLive::StelleAnimationSpeedEin(int Wert) {
    const int w = std::clamp(Wert, 0, 255);
    // Kept as a factor from 0 to 1, while the knob and caption work on 0 to 255; Form_Resize
    // multiplies by 255 to get back.
    AnimationSpeed = w / 255.0;
    RefreshPicAnimationSpeed(w);
}

void FrmLive::stelleLiveShowHSVWinkelEin(int32_t Winkel) {
    // The angle is stored as given, with no clamp; picHSV_MouseDown delivers 0 to 360. The display
    // takes the low 16 bits as a signed number, so 40000 would show as -25536.
    LiveShowHSVWinkel = Winkel;
    RefreshPicHSV(static_cast<int16_t>(LiveShowHSVWinkel & 0xFFFF));
}

void FrmLive::RefreshPicMaster_Schieberegler(double Wert) {
    PanelKnopfMalen(PicMaster, imgSchieberegler, Wert, 90);
    Label2.SetCaption("Master " + PanelProzent(Wert) + " %");
}

void FrmLive::RefreshPicAnimationSpeed(double Wert) {
    PanelKnopfMalen(picAnimationSpeed, imgSchieberegler, Wert, 90);
    Label3.SetCaption("Anim. Speed " + PanelProzent(Wert) + " %");
}

void FrmLive::RefreshPicHSV(double Winkel) {
    // The knob reaches from 63 below to 64 above the angle.
    PanelKnopfMalen(picHSV, imgSchieberegler, Winkel + 0.5, 127);
    lblHSV.SetCaption("Color Shift    " + vb::CStr(static_cast<int32_t>(Winkel)) + "\xB0");
}

void FrmLive::PicMaster_MouseDown(int Button, int, float, float Y) {
    if (Button == kPanelLinkeTaste) StelleMasterhelligkeitEin(PanelReglerWert(Y, 255));
}

void FrmLive::picAnimationSpeed_MouseDown(int Button, int, float, float Y) {
    if (Button == kPanelLinkeTaste) StelleAnimationSpeedEin(PanelReglerWert(Y, 255));
}

void FrmLive::picHSV_MouseDown(int Button, int, float, float Y) {
    if (Button == kPanelLinkeTaste) stelleLiveShowHSVWinkelEin(PanelReglerWert(Y, 360));
}

// ---- tracks and tempo ------------------------------------------------------------------------

void FrmLive::lstAusgabeAuf_ItemCheck(int) {
    // While OptionenRefreshLaeuft is set, a change of the list is not taken as input, so filling
    // the panel cannot write back into the slot.
    if (OptionenRefreshLaeuft) return;
    // The flags are rewritten from the whole list, not just the clicked row; if it has fewer than
    // 48 rows, the remaining flags keep their values.
    if (LiveKeySlot* s = PanelSlot(static_cast<long>(LiveBank) * 250 + AktuelleTaste))
        for (int i = 0; i < kPanelSpuren && i < lstAusgabeAuf.ListCount(); ++i)
            (*s)[static_cast<std::size_t>(i)] = lstAusgabeAuf.Selected(i) ? -1 : 0;
    PicTaste_SetFocus(32);
}

// The key restarts at once with the figure's new timing.
void FrmLive::optBPMTeiler_Click(int Index) {
    if (OptionenRefreshLaeuft) return;
    if (LiveKeySlot* s = PanelSlot(static_cast<long>(LiveBank) * 250 + AktuelleTaste)) (*s)[56] = static_cast<int16_t>(Index);
    // AktuelleTaste can change while DoEvents handles other input; the copy makes KeyUp release
    // the key that KeyDown pressed.
    const int16_t taste = AktuelleTaste;
    KeyDown(taste);
    rt::DoEvents();
    KeyUp(taste);
    rt::DoEvents();
}

void FrmLive::txtBPMRate_KeyUp(int& KeyCode, int) {
    if (KeyCode != kPanelEnter) return;
    PicTaste_SetFocus(32);
    FokusTxtBPMrate = false;
    const int16_t taste = AktuelleTaste;
    KeyDown(taste);
    rt::DoEvents();
    KeyUp(taste);
    rt::DoEvents();
}

// ---- DMX range and MIDI note of the key ----------------------------------------------------

namespace {

void DmxAuswahlZeichnen(FrmLive& f) {
    rt::PictureBox& p = f.picDMX;
    p.SetAutoRedraw(true);
    p.Cls();
    const int von = f.scrDMXStartValue.Value(), bis = f.scrDMXEndValue.Value();
    // The range is cut to 0 to 255, one column per value. With bis below von the loop does not run
    // and the strip stays empty.
    for (int i = std::max(0, von); i <= std::min(255, bis); ++i) p.Line(i, 0, i + 1, 1, kStreifenWahl, gfx::Box::BF);
}

} // namespace

void FrmLive::scrDMXStartValue_Change() {
    if (OptionenRefreshLaeuft) return;
    rt::ErrorTrap trap = PanelTrap("scrDMXStartValue_Change", " wurde ausgeloest in Sub scrDMXStartValue_Change frmLive von ");
    if (!trap.Step([&] { lblDMXStartValue.SetCaption(vb::CStr(static_cast<int16_t>(scrDMXStartValue.Value()))); })) return;
    if (!trap.Step([&] {
            // A start moved past the end drags the end along: start 50 with end 40 gives 50 to 50.
            // Equal values keep the two handlers from pushing each other back and forth.
            if (scrDMXEndValue.Value() < scrDMXStartValue.Value()) scrDMXEndValue.SetValue(scrDMXStartValue.Value());
        }))
        return;
    if (!trap.Step([&] { DmxAuswahlZeichnen(*this); })) return;
    trap.Step([&] { PicTaste_SetFocus(32); });
}

void FrmLive::scrDMXEndValue_Change() {
    if (OptionenRefreshLaeuft) return;
    rt::ErrorTrap trap = PanelTrap("scrDMXEndValue_Change", " wurde ausgeloest in Sub scrDMXEndValue_Change frmLive von ");
    if (!trap.Step([&] { lblDMXEndValue.SetCaption(vb::CStr(static_cast<int16_t>(scrDMXEndValue.Value()))); })) return;
    if (!trap.Step([&] {
            if (scrDMXEndValue.Value() < scrDMXStartValue.Value()) scrDMXStartValue.SetValue(scrDMXEndValue.Value());
        }))
        return;
    if (!trap.Step([&] { DmxAuswahlZeichnen(*this); })) return;
    trap.Step([&] { PicTaste_SetFocus(32); });
}

void FrmLive::scrMidiValue_Change() {
    if (OptionenRefreshLaeuft) return;
    const int note = scrMidiValue.Value();
    lblMidiValue.SetCaption(vb::CStr(static_cast<int16_t>(note)));
    picMidi.SetAutoRedraw(true);
    picMidi.Cls();
    picMidi.SetDrawWidth(2);
    picMidi.Line(note, 0, note, 1, kStreifenWahl, gfx::Box::BF);
    PicTaste_SetFocus(32);
}

// Paints the bank's DMX values as runs of key colours and, with ScrollbarsSetzen, sets the scroll
// bars to the current key's range. The Change handlers clear this same strip, so should SetValue
// raise them, OptionenRefreshLaeuft must be set during the call.
void FrmLive::DmxStreifenZeichnen(int Bank, bool ScrollbarsSetzen) {
    if (!Dmx2Tasten.IsDimensioned() || Bank < Dmx2Tasten.LBound(1) || Bank > Dmx2Tasten.UBound(1)) return;
    rt::PictureBox& p = picDMX;
    p.SetAutoRedraw(true);
    p.Cls();
    const int aktuell = AktuelleTaste;
    int f = 1;
    for (int v = ScrollbarsSetzen ? 0 : 1; v <= 255; ++v) {
        const int taste = Dmx2Tasten(Bank, v);
        // The sign flips at each change of key, free and current runs included, so two other keys'
        // runs parted by a single free run get the same colour.
        if (v > 0 && taste != Dmx2Tasten(Bank, v - 1)) f = -f;
        p.Line(v, 0, v + 1, 1, StreifenFarbe(taste, aktuell, f), gfx::Box::BF);
        if (!ScrollbarsSetzen || taste != aktuell) continue;
        // The starts and ends of the key's runs: the last run stays shown.
        if (v == 0 || Dmx2Tasten(Bank, v - 1) != taste) {
            // With the key on 10 to 20 and 40 to 50, the bars first get 10 and 20 and end at 40
            // and 50.
            scrDMXStartValue.SetValue(v);
            lblDMXStartValue.SetCaption(vb::CStr(static_cast<int16_t>(v)));
        }
        // The test for 255 comes first and keeps v + 1 inside the table.
        if (v == 255 || Dmx2Tasten(Bank, v + 1) != taste) {
            scrDMXEndValue.SetValue(v);
            lblDMXEndValue.SetCaption(vb::CStr(static_cast<int16_t>(v)));
        }
    }
}

// Note 0 is neither drawn nor shown (the strip starts at note 1).
void FrmLive::MidiStreifenZeichnen(int Bank, bool ScrollbarsSetzen) {
    if (!Midi2Tasten.IsDimensioned() || Bank < Midi2Tasten.LBound(1) || Bank > Midi2Tasten.UBound(1)) return;
    rt::PictureBox& p = picMidi;
    p.SetAutoRedraw(true);
    p.Cls();
    p.SetDrawWidth(2);
    const int aktuell = AktuelleTaste;
    int f = 1;
    for (int v = 1; v <= 127; ++v) {
        const int taste = Midi2Tasten(Bank, v);
        // Starting the loop at 1 lets v - 1 read note 0 without a test of its own.
        if (taste != Midi2Tasten(Bank, v - 1)) f = -f;
        p.Line(v, 0, v, 1, StreifenFarbe(taste, aktuell, f));
        if (ScrollbarsSetzen && taste == aktuell) {
            scrMidiValue.SetValue(v);
            lblMidiValue.SetCaption(vb::CStr(static_cast<int16_t>(v)));
        }
    }
}

void FrmLive::cmdUebernehmen_Click() {
    // Saving or a message box may let a second click in before the first is done; the flag turns
    // it away.
    if (cmdUebernehmenBesetzt) return;
    cmdUebernehmenBesetzt = true;
    // The literal is split after the escape because b and e are hex digits and would be read as
    // part of it.
    rt::ErrorTrap trap = PanelTrap("cmd\xDC" "bernehmen", " wurde ausgeloest in Sub cmd\xDC" "bernehmen (dmx Mapping) frmLive von ");
    const int bank = LiveBank;
    // The steps run in order until one returns false. Values in the range are taken over from
    // other keys, while the key's values outside the range stay assigned.
    const bool weiter = trap.Step([&] {
        // A start above the stop assigns nothing; the strip and the files are written all the same.
        for (int v = scrDMXStartValue.Value(); v <= scrDMXEndValue.Value(); ++v)
            Dmx2Tasten(bank, v) = static_cast<uint8_t>(AktuelleTaste);
    }) && trap.Step([&] { DmxStreifenZeichnen(bank, false); })
                        && trap.Step([] { frmHaupt.cmdSaveKeyList.Click ? frmHaupt.cmdSaveKeyList.Click() : void(); });
    // Cleared before the result is looked at, so a failed step does not leave the button dead.
    cmdUebernehmenBesetzt = false;
    if (weiter) PicTaste_SetFocus(32);
}

void FrmLive::cmdUebernehmenMidi_Click() {
    if (cmdUebernehmenMidiBesetzt) return;
    cmdUebernehmenMidiBesetzt = true;
    rt::ErrorTrap trap = PanelTrap("cmd\xDC" "bernehmen", " wurde ausgeloest in Sub cmd\xDC" "bernehmen (midi Mapping) frmLive von ");
    const int bank = LiveBank;
    // Assigns a single note and removes none, so a key can gather notes over several clicks;
    // another key that held this note loses it.
    const bool weiter = trap.Step([&] { Midi2Tasten(bank, scrMidiValue.Value()) = static_cast<uint8_t>(AktuelleTaste); })
                        && trap.Step([&] { MidiStreifenZeichnen(bank, false); })
                        && trap.Step([] { frmHaupt.cmdSaveKeyList.Click ? frmHaupt.cmdSaveKeyList.Click() : void(); });
    cmdUebernehmenMidiBesetzt = false;
    if (weiter) PicTaste_SetFocus(32);
}
