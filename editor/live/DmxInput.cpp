// The DMX input poll.
#include "editor/live/DmxInput.h"

#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMX.h"
#include "editor/dmx/frmDMXcontrol.h"
#include "editor/live/InputRouting.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/KeyHandlers.h"
#include "editor/live/LiveValues.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmLive.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

// Each poll runs in one fixed order: Get_DMX works out the usable channel range, reads the frame
// into DmxIn, draws it on the monitor and hands it to a single handler, chosen by the options.
// Pass-through copies the whole frame, while the desk, live and timeline handlers act only on
// channels where DmxIn differs from DmxInPrevious, and record the value once it is handled. Work
// runs inside trap.Step, and a step that returns false ends the poll before the line that switches
// the timer on again.
vb::VBArray<uint8_t> DmxInPrevious{1, kDmxKanaele};
bool DmxDeskStepChanged = false;

void ResetDmxInput() {
    DmxInPrevious.ReDim(1, kDmxKanaele);
    DmxDeskStepChanged = false;
}

namespace {

constexpr int kDmxInLetzteTimelineSpur = 11;  // the routing flags of tracks 12 … 47 are not read
constexpr int kDmxInF1 = 112, kDmxInF12 = 123;

// The start channel and count as the input frame can hold them: the settings load takes both
// unchecked, and a read past channel 512 or outside DmxIn would overrun the frame.
struct DmxInFenster {
    long offset = 0;  // input channel offset + c lands at c
    long anzahl = 0;  // channels 1 … anzahl are read and evaluated
};

DmxInFenster DmxInFensterBestimmen() {
    DmxInFenster f;
    // NaN and infinity become 0 here, before the conversion to long, which has no defined result
    // for them.
    const double n = std::isfinite(DmxKanalzahl) ? DmxKanalzahl : 0;
    f.offset = std::clamp<long>(DmxEingangOffset, 0, kDmxKanaele - 1);
    // The offset uses up part of the 512 channels: with offset 500 and a count of 100, only 12
    // channels remain.
    f.anzahl = std::clamp<long>(static_cast<long>(n), 0, kDmxKanaele - f.offset);
    // The frame must hold indices -offset … anzahl (a start code sits before channel 1).
    if (!DmxIn.IsDimensioned() || DmxIn.LBound() > -f.offset || DmxIn.UBound() < f.anzahl) f.anzahl = 0;
    // A count of 0 is the way to say "nothing usable": the read is skipped and the loops from 1 to
    // n do not run.
    if (!DmxInPrevious.IsDimensioned() || DmxInPrevious.LBound() > 1 || DmxInPrevious.UBound() < f.anzahl) f.anzahl = 0;
    return f;
}

// Gives a pointer into Devices, or null when the index is 0, negative or outside the table;
// callers take null as "no device".
const DeviceEntry* DmxInGeraet(int16_t index) {
    if (index <= 0 || !Devices.IsDimensioned() || index < Devices.LBound() || index > Devices.UBound()) return nullptr;
    return &Devices(index);
}

void DmxInLesen(const DmxInFenster& f) {
    const DeviceEntry* g = DmxInGeraet(DmxEingabeGeraet);
    if (!g || f.anzahl == 0) return;
    // Start code, skipped channels and evaluated channels together. With offset 10 and 20 channels
    // that is 31 bytes, landing in DmxIn(-10) to DmxIn(20), so input channel 11 arrives at index
    // 1.
    const auto laenge = static_cast<int32_t>(f.anzahl + 1 + f.offset);
    switch (g->Kind) {
    case DeviceKind::Tivra:
        dac::tivra::Tivra_ReceiveDmx(g->Handle, std::span<uint8_t>(&DmxIn(-f.offset), static_cast<std::size_t>(laenge)), laenge);
        break;
    case DeviceKind::Zellforn:
        dac::zf::ZF_Receive_Dmx(g->Handle, std::span<uint8_t>(&DmxIn(-f.offset), static_cast<std::size_t>(laenge)), laenge);
        break;
    case DeviceKind::JmLaser: {
        // No start code in this frame, so it is one byte shorter and begins one index later: with
        // offset 10, input channel 1 lands at -9 and channel 11 again at 1.
        const auto n = static_cast<int32_t>(f.anzahl + f.offset);
        dac::jmlaser::jmLaserUniverseUpdate(g->Handle, 1, g->DmxInUniverse);
        dac::jmlaser::jmLaserUniverseRead(g->Handle, 1, g->DmxInUniverse, 0, n,
                                          std::span<uint8_t>(&DmxIn(1 - f.offset), static_cast<std::size_t>(n)));
        break;
    }
    default: break;
    }
}

// The load test comes first so that Visible is asked only of a loaded form.
bool DmxMonitorSichtbar() { return frmDMXcontrol.IsLoaded() && frmDMXcontrol.Visible(); }

bool DmxInGeaendert(long c) { return DmxIn(c) != DmxInPrevious(c); }

// The live function's channel when it lies in 1 … anzahl and changed since it was handled.
bool LiveKanalGeaendert(int k, long anzahl, long& c) {
    // c is overwritten even when the answer is false, so callers may use it only after true. A
    // function assigned to channel 0 or past the range never counts as changed.
    c = DmxInZuordnung.Live(k);
    return c >= 1 && c <= anzahl && DmxInGeaendert(c);
}

// Waiting events are handled between press and release, so other handlers can run while the key
// counts as down.
void DmxInPressen(int16_t taste) {
    frmLive.KeyDown(taste);
    rt::DoEvents();
    frmLive.KeyUp(taste);
}

// Pass-through: the frame goes out as read; the desk's values follow it.
void DmxDurchreichen(rt::ErrorTrap& trap, long n, bool& weiter) {
    // The steps are chained with &&: the first one that fails skips the rest and leaves weiter
    // false for the caller.
    weiter = trap.Step([&] {
        for (long c = 0; c <= n; ++c) DmxOut(c) = DmxIn(c);
    }) && trap.Step([] {
        if (DmxMonitorSichtbar()) frmDMXcontrol.Cls();
    }) && trap.Step([&] {
        for (long c = 1; c <= n; ++c) DmxIstWerte(c) = DmxOut(c);
    });
    if (!weiter) return;
    const DeviceEntry* g = DmxInGeraet(DmxAusgabeGeraet);
    // Without an output device the poll still counts as successful; DmxOut and the desk values
    // have been updated by then.
    if (!g) return;
    const auto laenge = static_cast<int32_t>(n + 1);
    const std::span<const uint8_t> rahmen(&DmxOut(0), static_cast<std::size_t>(laenge));
    if (g->Kind == DeviceKind::Tivra || g->Kind == DeviceKind::Zellforn) {
        // With an input offset, DmxIn(0) holds a skipped channel rather than a start code, and the
        // copy above took it along. rahmen is a view of DmxOut, so this zero is what gets sent.
        DmxOut(0) = 0;
        weiter = trap.Step([&] {
            if (g->Kind == DeviceKind::Tivra)
                dac::tivra::Tivra_SendDmx(g->Handle, rahmen, laenge);
            else
                dac::zf::ZF_Send_Dmx(g->Handle, rahmen, laenge);
        });
    } else if (g->Kind == DeviceKind::JmLaser) {
        DmxOut(0) = 0;
        // Copied out of the table entry before DoEvents lets other handlers run, so write and
        // update use the same handle and universe.
        const int32_t universum = g->DmxOutUniverse;
        const int32_t h = g->Handle;
        weiter = trap.Step([&] {
            dac::jmlaser::jmLaserUniverseWrite(h, 0, universum, 0, static_cast<int32_t>(n), rahmen.subspan(1));
        }) && trap.Step([] { rt::DoEvents(); }) &&
                 trap.Step([&] { dac::jmlaser::jmLaserUniverseUpdate(h, 0, universum); });
    }
}

// Desk values: each changed channel into the current step of the current macro.
bool DmxInPultWerte(rt::ErrorTrap& trap, long n) {
    for (long c = 1; c <= n; ++c) {
        if (!DmxInGeaendert(c)) continue;
        if (!trap.Step([&] {
                DmxMakros(AktuellesMakro).Schritte(AktuellerSchritt).Wert(c) = DmxIn(c);
                DmxDeskStepChanged = true;
                // Recorded last, so a channel whose write into the step failed still counts as
                // changed at the next poll.
                DmxInPrevious(c) = DmxIn(c);
            }))
            return false;
    }
    return true;
}

// Order matters: the bank (function 19) first, then the key (function 1), then the remaining
// functions.
bool DmxInLive(rt::ErrorTrap& trap, long n) {
    long c = 0;
    if (LiveKanalGeaendert(19, n, c)) {
        // Nineteen input values per bank: 40 gives bank 2. Values from 247 up give 13 and are
        // ignored.
        const auto bank = static_cast<int16_t>(DmxIn(c) / 19);
        if (bank < 13 && bank != LiveBank) {
            LiveBank = bank;
            FTastenBank = bank;
            if (!trap.Step([] { frmLive.Refresh_LiveShift_F_Taste(); })) return false;
            if (!trap.Step([] { Modul_Global::FTasteAnzeigen(); })) return false;
            if (!trap.Step([bank] {
                    // Set from here: the buttons' clicks must not switch the bank again.
                    const bool vorher = frmLive.FKnoepfeSetzen;
                    frmLive.FKnoepfeSetzen = true;
                    for (int j = kDmxInF1; j <= kDmxInF12; ++j) frmLive.checkStrAltContr(j).SetValue(rt::vbUnchecked);
                    // Bank 1 checks button 112 and bank 12 button 123; bank 0 leaves them all
                    // unchecked.
                    if (bank > 0) frmLive.checkStrAltContr(111 + bank).SetValue(rt::vbChecked);
                    frmLive.FKnoepfeSetzen = vorher;
                }))
                return false;
        }
    }
    if (LiveKanalGeaendert(1, n, c)) {
        // The key is looked up in the bank this poll may just have switched to.
        const int16_t taste = Dmx2Tasten(LiveBank, DmxIn(c));
        // A key that is already the current one is not pressed again.
        if (taste != frmLive.AktuelleTaste && !trap.Step([taste] { DmxInPressen(taste); })) return false;
    }
    for (int k = 2; k <= kLiveFunktionen; ++k) {
        if (k == 19 || !LiveKanalGeaendert(k, n, c)) continue;
        const uint8_t v = DmxIn(c);
        const bool ok = trap.Step([&] {
            if (k <= 18 || k == 20) {
                frmLive.StelleEffektEin(static_cast<int16_t>(k), v);
            } else if (k == 21) {
                frmLive.FokusTxtBPMrate = true;
                // Input 0 to 255 becomes an odd rate from 1 to 511; 60 gives 121.
                frmLive.txtBPMRate.SetText(std::to_string(v * 2 + 1));
                frmLive.FokusTxtBPMrate = false;
                // Stays set through both DoEvents calls, so whatever runs during this repeated
                // press of the current key sees it.
                BpmNurTiming = true;
                const int16_t taste = frmLive.AktuelleTaste;
                frmLive.KeyDown(taste);
                rt::DoEvents();
                frmLive.KeyUp(taste);
                rt::DoEvents();
                BpmNurTiming = false;
            } else if (k == 22) {
                Masterhelligkeit = v;
                frmLive.RefreshPicMaster_Schieberegler(v);
            } else if (k == 23) {
                AnimationSpeed = v / 255.0;
                frmLive.RefreshPicAnimationSpeed(v);
            } else {
                // Scales 0 to 255 onto 0 to 360 degrees, rounded: 128 gives 181.
                LiveShowHSVWinkel = static_cast<int32_t>(std::lround(v / 255.0 * 360));
                frmLive.RefreshPicHSV(LiveShowHSVWinkel);
            }
        });
        if (!ok) return false;
    }
    // Recorded for all channels at the end, not one by one: two functions may share a channel, and
    // the second would otherwise see no change. If a step fails earlier, nothing is recorded and
    // the changed channels come up again.
    return trap.Step([n] {
        for (long i = 1; i <= n; ++i) DmxInPrevious(i) = DmxIn(i);
    });
}

// The functions whose triggers the "ignore channel 2 (size)" option silences.
bool DmxInGroessenFunktion(int f) { return f == 2 || f == 5 || (f >= 9 && f <= 12) || f == 14; }

// Works the other way round from the live handler: it walks the channels, and each one names a
// single function plus a flag per track.
bool DmxInTimeline(rt::ErrorTrap& trap, long n) {
    const bool ohneGroesse = formOptionen.checkIgnoreGroeße.Value() == rt::vbChecked;
    for (long c = 1; c <= n; ++c) {
        if (!DmxInGeaendert(c)) continue;
        const DmxInKanalZuordnung& z = DmxInZuordnung.Timeline(c);
        const int f = z.Effektspur;
        const uint8_t v = DmxIn(c);
        const bool ok = trap.Step([&] {
            if (f == 1) {
                const int16_t taste = Dmx2Tasten(FTastenBank, v);
                // Each bank spans 250 slots: key 65 in bank 1 is slot 315.
                const auto slot = static_cast<int16_t>(FTastenBank * 250 + taste);
                for (int j = 0; j <= kDmxInLetzteTimelineSpur; ++j) {
                    // -1 marks a track this channel drives.
                    if (z.Spur[static_cast<std::size_t>(j)] != -1) continue;
                    // Nineteen lanes per track, the function number counting within them: track 2
                    // has its key lane at 39 and function 5 at 43.
                    const auto bahn = static_cast<int16_t>(j * 19 + 1);
                    // Key 32 releases the lane. Any other key is sent only if the track does not
                    // already show that slot's picture.
                    if (taste == 32)
                        Modul_Global::PC_Keyboard_Message(kArtTasteLosgelassen, 0, 1, bahn, true);
                    else if (Tracks(j).Figur != KeyFigur(slot))
                        Modul_Global::PC_Keyboard_Message(kArtTasteGedrueckt, slot, 1, bahn, true);
                }
            } else if (f >= 2 && f <= 18) {
                // Leaves only the lambda, so the silenced channel is still recorded as handled
                // below.
                if (ohneGroesse && DmxInGroessenFunktion(f)) return;
                // The value is halved to 0 to 127 before it is sent.
                for (int j = 0; j <= kDmxInLetzteTimelineSpur; ++j)
                    if (z.Spur[static_cast<std::size_t>(j)] == -1)
                        Modul_Global::PC_Keyboard_Message(kArtWert, 1, static_cast<int16_t>(v / 2),
                                                          static_cast<int16_t>(j * 19 + f), true);
            } else if (f == 19) {
                const auto bank = static_cast<int16_t>(v / 19);
                if (bank < 13 && bank != FTastenBank) {
                    // Takes effect at once: key channels after this one in the same pass use the
                    // new bank, those before it used the old one.
                    FTastenBank = bank;
                    LiveBank = bank;
                    frmLive.Refresh_LiveShift_F_Taste();
                    Modul_Global::FTasteAnzeigen();
                }
            } else if (f != 20) {
                // Reached by function numbers outside 1 to 20. The channel is then recorded, so
                // the message returns only when its value changes.
                rt::MsgBox("Fehler # in DMX Programmierung Routiene Get DMX Modul Global ");
            }
        });
        if (!ok) return false;
        // Stores the value that was acted on, not a fresh read of DmxIn.
        DmxInPrevious(c) = v;
    }
    return true;
}

} // namespace

namespace Modul_Global {

void Get_DMX() {
    rt::ErrorTrap trap("Get_DMX", "Modul Global");
    trap.Middle(" wurde ausgeloest in Sub Get_DMX Modul Global  von ");
    // Off for the whole poll, because the DoEvents calls below could otherwise let the timer start
    // a second poll inside this one.
    frmHaupt.tmrDMX_IN.SetEnabled(false);
    const DmxInFenster f = DmxInFensterBestimmen();
    const long n = f.anzahl;
    if (!trap.Step([&] { DmxInLesen(f); })) return;
    if (!trap.Step([] { rt::DoEvents(); })) return;
    if (!trap.Step([n] {
            // With no usable channels a null pointer is passed, so DmxIn(1) is not touched.
            if (DmxMonitorSichtbar()) frmDMXcontrol.RahmenZeichnen(n > 0 ? &DmxIn(1) : nullptr, n, gfx::RGB(255, 0, 0));
        }))
        return;

    const bool liveSichtbar = frmLive.IsLoaded() && frmLive.Visible();
    if (formOptionen.CheckDMXThrou.Value() == rt::vbChecked) {
        bool weiter = true;
        DmxDurchreichen(trap, n, weiter);
        if (!weiter) return;
    } else {
        bool weiter = true;
        // The desk takes precedence over the control options. Option 1 always plays the live
        // window; option 2 does so only while it is visible and otherwise drives the timeline, as
        // option 0 does.
        if (frmDMX.checkValuesByDMX.Value() == rt::vbChecked)
            weiter = DmxInPultWerte(trap, n);
        else if (formOptionen.optDMX_Steuert(1).Value() || (formOptionen.optDMX_Steuert(2).Value() && liveSichtbar))
            weiter = DmxInLive(trap, n);
        else if (formOptionen.optDMX_Steuert(0).Value() || formOptionen.optDMX_Steuert(2).Value())
            weiter = DmxInTimeline(trap, n);
        if (!weiter) return;
        // Cleared only after both steps succeed; if one fails, the flag stays set and a later poll
        // that gets here shows and sends the step.
        if (DmxDeskStepChanged) {
            if (!trap.Step([] { frmDMX.UpdateScrDMX(); })) return;
            if (!trap.Step([] { frmDMX.DMXAusgeben(); })) return;
            DmxDeskStepChanged = false;
        }
    }
    // Asked at the end, since handlers run by DoEvents may have changed the device during the
    // poll.
    if (DmxEingabeGeraet <= 0) return;
    frmHaupt.tmrDMX_IN.SetEnabled(true);
    rt::DoEvents();
}

} // namespace Modul_Global
