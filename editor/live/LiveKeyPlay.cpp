// Key play of the live window: a press puts the slot's figure on the tracks it flags (and
// stops the others when it switches them off), a flash key's release stops its tracks, the F
// keys and buttons switch the bank, and the option controls show the current key.
#include "editor/core/ShowData.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/KeyHandlers.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmLive.h"
#include "editor/options/OptionsLock.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>

// Each key owns one slot per bank, and the slot's first 48 values flag tracks with -1. A press
// sends one event per affected track, then makes the key both the held and the current key. The
// release relies on both to find the slot again. Bank changes go through the same press path,
// whether they come from the keyboard or the F buttons. Afterwards the option controls are filled
// from the current slot, and OptionenRefreshLaeuft is raised meanwhile so that
// checkTasteLoesen_Click does not take the refresh for user input.
bool OptionenRefreshLaeuft = false;

namespace {

constexpr int kFigurSpuren = 48;
constexpr int16_t kF1 = 112, kF10 = 121, kF12 = 123;

// The slot's values, or nullptr when the slot lies outside the live show.
const LiveKeySlot* LiveSlot(long slot) {
    if (!LiveFeldIndex(LiveKeys.Slots, slot)) return nullptr;
    return &LiveKeys.Slots(slot);
}

// The event position of a track: tracks lie 19 positions apart, so track 0 gives 1, track 1 gives
// 20 and track 47 gives 894.
long FigurSpur(int t) { return static_cast<long>(t) * 19 + 1; }

// Sets the F buttons: only button 111 + Bank when Bank is 1 … 12. Their clicks change nothing
// meanwhile.
void LiveFKnoepfeSetzen(FrmLive& f, int Bank) {
    // The previous state is restored rather than cleared, so a nested call does not lift the guard
    // of the call around it.
    const bool vorher = f.FKnoepfeSetzen;
    f.FKnoepfeSetzen = true;
    for (int j = kF1; j <= kF12; ++j)
        f.checkStrAltContr(j).SetValue(Bank > 0 && j == Bank + 111 ? rt::vbChecked : rt::vbUnchecked);
    f.FKnoepfeSetzen = vorher;
}

rt::ErrorTrap LiveTrap(const char* prozedur, const char* mitte) {
    rt::ErrorTrap trap(prozedur, "frmLive");
    trap.Middle(mitte).Before([] { frmStartFenster.HideForMessage(); });
    return trap;
}

} // namespace

void FrmLive::Form_KeyDown(int& KeyCode, int /*Shift*/) {
    const int k = KeyCode;
    if (FokusTxtBPMrate) return;
    if (k == TastenWiderholung) return;  // the key repeats while held
    // Noted before anything is dispatched, so repeats are dropped on every path below until
    // Form_KeyUp clears it.
    TastenWiderholung = static_cast<int16_t>(k);
    if (TimelineAufnahmeAktiv) {
        // The global handler records it on the selected lanes; the key-up then arrives in the
        // timeline window, which has the focus.
        rt::ResumeNext([] { frmSequenzer.picBeschriftung.SetFocus(); });
        Modul_Global::TasteGedrueckt(static_cast<int16_t>(k), 0);
        return;
    }
    if (!IstLiveTaste(k)) return;
    rt::ErrorTrap trap = LiveTrap("frm_KeyDown", " wurde ausgeloest in Sub frm_KeyDown frmLive von ");
    // The release must come before LiveBank or AktuelleTaste change, because Form_KeyUp works out
    // the slot from both. After a bank switch it would read another slot and leave a flash key's
    // tracks playing.
    if (LiveKeyGedrueckt != 0) {
        // One live key at a time: the held one is released first.
        if (!trap.Step([&] { KeyUp(LiveKeyGedrueckt); })) return;
        rt::DoEvents();
    }
    if (k >= kF1 && k <= kF12) {
        // Each F key toggles its bank: F3 selects bank 3, F3 again returns to bank 0.
        if (!trap.Step([&] {
                // The button still shows the old state here, and LiveBank follows from its
                // opposite. For F3, code 114, an unset button gives bank 3 and a set one gives
                // bank 0.
                const bool gesetzt = checkStrAltContr(k).Value() == rt::vbChecked;
                LiveBank = gesetzt ? 0 : static_cast<int16_t>(k - 111);
                LiveFKnoepfeSetzen(*this, LiveBank);
            }))
            return;
        LiveKeyGedrueckt = 0;
        FTastenBank = LiveBank;
        if (!trap.Step([&] { Refresh_LiveShift_F_Taste(); })) return;
        if (!trap.Step([] { Modul_Global::FTasteAnzeigen(); })) return;
        if (!trap.Step([&] { Form_Resize(); })) return;
        if (!trap.Step([&] { Refresh_Optionen(AktuelleTaste, LiveBank); })) return;
        // F10 would otherwise open the menu bar.
        if (k == kF10) PicTaste_SetFocus(32);
        return;
    }
    // Slots lie 250 apart per bank: key 65 in bank 2 is slot 565.
    const long slot = static_cast<long>(LiveBank) * 250 + k;
    // A copy: the events run while dispatching may change the table.
    const LiveKeySlot* s = LiveSlot(slot);
    // From here on s only tells whether the slot existed; the values come from the copy. Without a
    // slot no track starts, but the key still becomes the current one.
    const LiveKeySlot werte = s ? *s : LiveKeySlot{};
    for (int t = 0; t < kFigurSpuren; ++t) {
        const long spur = FigurSpur(t);
        // Space releases all 48 tracks, whatever its own slot holds.
        if (k == 32) {
            if (!trap.Step([&] { Modul_Global::SpurEventAusfuehren(spur, kArtTasteLosgelassen, 32, 32); })) return;
        } else if (s && werte[static_cast<std::size_t>(t)] == -1) {
            // The flag stays up through DoEvents, so work done while events are processed still
            // sees a live key playing. The slot's BPM divider is set before the event for the same
            // reason.
            LiveTasteAktiv = true;
            LiveBPMTeiler = werte[56];
            if (!trap.Step([&] { Modul_Global::SpurEventAusfuehren(spur, kArtTasteGedrueckt, slot, slot); })) return;
            rt::DoEvents();
            LiveTasteAktiv = false;
        } else if (s && werte[48] == -1 && LiveFeldIndex(Tracks, t) && Tracks(t).Figur >= 0) {
            if (!trap.Step([&] { Modul_Global::SpurEventAusfuehren(spur, kArtTasteLosgelassen, k, k); })) return;
        }
    }
    const int alt = AktuelleTaste;
    if (!trap.Step([&] {
            // Painting the old frame in the key's own background colour erases it. This has to
            // precede the new frame, or pressing the current key again would wipe the frame just
            // drawn.
            if (PicTaste.Exists(alt)) Refresh_picRahmen(alt, PicTaste(alt).BackColor());
        }))
        return;
    LiveKeyGedrueckt = static_cast<int16_t>(k);
    AktuelleTaste = static_cast<int16_t>(k);
    if (!trap.Step([&] { Refresh_picRahmen(k, kRahmenGedrueckt); })) return;
    trap.Step([&] { Refresh_Optionen(AktuelleTaste, LiveBank); });
}

void FrmLive::Form_KeyUp(int& KeyCode, int /*Shift*/) {
    const int k = KeyCode;
    if (FokusTxtBPMrate) return;
    if (k == TastenWiderholung) TastenWiderholung = 0;
    if (k >= kF1 && k <= kF12) {
        LiveKeyGedrueckt = 0;  // the bank stays
        return;
    }
    // When B is pressed while A is held, A has already been released by the press of B. A's own
    // key-up arrives later, no longer matches the held key and must not stop B.
    if (!IstLiveTaste(k) || k != LiveKeyGedrueckt) return;
    LiveKeyGedrueckt = 0;
    rt::ErrorTrap trap = LiveTrap("Form_KeyUp", " wurde ausgeloest in Sub Form_KeyUp frmLive von ");
    // A flash key plays only while it is held.
    if (const LiveKeySlot* s = LiveSlot(static_cast<long>(LiveBank) * 250 + AktuelleTaste); s && (*s)[49] == -1) {
        // Copied because the release events may change the table during the loop.
        const LiveKeySlot werte = *s;
        for (int t = 0; t < kFigurSpuren; ++t)
            if (werte[static_cast<std::size_t>(t)] == -1)
                if (!trap.Step([&] { Modul_Global::SpurEventAusfuehren(FigurSpur(t), kArtTasteLosgelassen, 32, 32); })) return;
    }
    // The key stays current after its release, so its frame changes colour instead of
    // disappearing.
    trap.Step([&] { Refresh_picRahmen(k, kRahmenAktuell); });
}

void FrmLive::checkStrAltContr_MouseDown(int Index, int, int, float, float) { KeyDown(static_cast<int16_t>(Index)); }

// A mouse click also toggles the button by itself. Once pending events have run, the buttons are
// set again from LiveBank, which the mouse-down has already switched.
void FrmLive::checkStrAltContr_MouseUp(int Index, int, int, float, float) {
    KeyUp(static_cast<int16_t>(Index));
    rt::DoEvents();
    PicTaste_SetFocus(32);
    LiveFKnoepfeSetzen(*this, LiveBank);
}

// Only LiveBank decides which button is set, so a click's own toggle is undone. The guard keeps
// the clicks raised by that correction from calling back into it.
void FrmLive::checkStrAltContr_Click(int) {
    if (!FKnoepfeSetzen) LiveFKnoepfeSetzen(*this, LiveBank);
}

// Expects LiveBank to hold the new bank already, since buttons and options are both derived from
// it.
void FrmLive::Refresh_LiveShift_F_Taste() {
    LiveFKnoepfeSetzen(*this, LiveBank);
    Form_Resize();
    Refresh_Optionen(AktuelleTaste, LiveBank);
}

void FrmLive::LiveShowNameZeigen() {
    const bool benannt = !LiveKeys.Name.empty();
    if (benannt) {
        lblShowname.SetCaption(LiveKeys.Name);
        // The warning timer may have stopped on its blink colour, so the normal background is put
        // back. Without a name the colour is left to the timer.
        lblShowname.SetBackColor(SkinnFarben.SkinnFensterHintergrund);
    } else {
        lblShowname.SetCaption(MessageTable(Sprache, 1149));
    }
    // A live show without a name cannot be saved.
    NoShow_Warnung.SetEnabled(!benannt);
    mnuLiveShowspeichern.SetEnabled(benannt);
    cmdLiveShowSpeichern.SetEnabled(benannt);
}

// Tastennummer selects only the slot shown in the track list; the other options follow
// AktuelleTaste, so callers pass the current key.
void FrmLive::Refresh_Optionen(int16_t Tastennummer, int16_t Live_Shift) {
    rt::ErrorTrap trap = LiveTrap("Refresh_Optionen", " wurde ausgeloest in Sub Refresh_Optionen frmLive von ");
    OptionenRefreshLaeuft = true;
    const long aktuell = static_cast<long>(Live_Shift) * 250 + AktuelleTaste;
    const LiveKeySlot* c = LiveSlot(aktuell);
    if (!trap.Step([&] {
            RefreshPicMaster_Schieberegler(Masterhelligkeit);
            RefreshPicAnimationSpeed(vb::CInt(AnimationSpeed * 255));
            RefreshPicHSV(LiveShowHSVWinkel);
        }))
        return;
    if (!trap.Step([&] {
            const LiveKeySlot* spuren = LiveSlot(static_cast<long>(Live_Shift) * 250 + Tastennummer);
            // Space shows every track selected, matching its effect on all of them. The smaller
            // bound covers a list with fewer than 48 entries, and an empty list skips the loop.
            for (int i = std::min(47, lstAusgabeAuf.ListCount() - 1); i >= 0; --i)
                lstAusgabeAuf.SetSelected(i, Tastennummer == 32 || (spuren && (*spuren)[static_cast<std::size_t>(i)] == -1));
        }))
        return;
    if (!trap.Step([&] { checkTasteLoesen.SetValue(c && (*c)[49] == -1 ? rt::vbChecked : rt::vbUnchecked); })) return;
    if (!trap.Step([&] { checkSchalteUnbenutzeSpurenAb.SetValue(c && (*c)[48] == -1 ? rt::vbChecked : rt::vbUnchecked); }))
        return;
    if (!trap.Step([&] { DmxStreifenZeichnen(Live_Shift, true); })) return;
    if (!trap.Step([&] { MidiStreifenZeichnen(Live_Shift, true); })) return;
    if (!trap.Step([&] {
            const int16_t taste = AktuelleTaste;
            const std::string name = LiveFeldIndex(TastenNamen, taste) ? TastenNamen(taste) : "";
            frmTastenOptionen.SetCaption(MessageTable(Sprache, 945) + " \"" + name + "\"");
        }))
        return;
    if (!trap.Step([&] { LiveShowNameZeigen(); })) return;
    if (c) {
        // Copied so that handlers run by the selections below cannot alter values still to be
        // shown.
        const LiveKeySlot werte = *c;
        for (int i = 0; i < 6; ++i)
            if (!trap.Step([&] {
                    const int wahl = werte[static_cast<std::size_t>(50 + i)];
                    // Values 50 to 55 are list positions, with -1 for no selection. A position
                    // beyond the list leaves the previous choice standing.
                    if (wahl >= -1 && wahl < lstEffekt(i).ListCount()) lstEffekt(i).SetListIndex(wahl);
                }))
                return;
        if (!trap.Step([&] {
                long n = LiveFeldIndex(KeyFigur, aktuell) ? KeyFigur(aktuell) : 0;
                // 0 marks an empty key, not library entry 0, so it must not reach the lookups
                // below as an index.
                if (n == 0) n = -1;
                bool einFrame = false;
                if (LiveFeldIndex(EintragsArt, n) && EintragsArt(n) == 1) einFrame = true;
                if (LiveFeldIndex(Figures, n) && Figures(n).Frames.IsDimensioned() && Figures(n).Frames.UBound() == 0)
                    einFrame = true;
                // A show part or a figure with a single frame has no frame run to divide, so the
                // divider choices are disabled. The stored divider is still shown if it lies
                // within 0 to 9.
                for (int i = 0; i < 10; ++i) optBPMTeiler(i).SetEnabled(!einFrame);
                if (werte[56] >= 0 && werte[56] <= 9) optBPMTeiler(werte[56]).SetValue(true);
            }))
            return;
    }
    OptionenRefreshLaeuft = false;
}
