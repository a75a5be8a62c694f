// The timeline's edit commands: the dispatcher by mode, the event clipboard (copy, delete,
// paste), the removal of releases and the moves in time. Commands that add events tag them
// with Wert + 500 and mark exactly those afterwards.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/library/frmIcons.h"
#include "editor/live/TrackEvents.h"
#include "editor/media/MediaData.h"
#include "editor/sequencer/Lanes.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmKurve.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Sequence.h"
#include "platform/forms/App.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Added to Wert to tell new events from old ones. Sorting moves the new events to positions nobody
// can predict, so they are found again by value and not by index; 127 becomes 627.
constexpr int16_t kNeuMarke = 500;

// Appends curve point k of KurvenPunkte to Sequence as a tagged curve value on lane L.
void KurvenpunkteAnhaengen(int32_t L) {
    const long alt = Sequence.UBound(), n = KurvenPunkte.UBound();
    // With no points Sequence stays as it is.
    if (n < 1) return;
    // Room is made once for all points. They go to the end regardless of time, so the caller has
    // to sort afterwards.
    Sequence.ReDimPreserve(Sequence.LBound(), alt + n);
    for (long k = 1; k <= n; ++k) {
        SequenceEvent e;
        e.StartZeit = KurvenPunkte(k).Zeit;
        e.Wert = static_cast<int16_t>(KurvenPunkte(k).Wert + kNeuMarke);
        e.Spur = static_cast<int16_t>(L);
        e.Art = static_cast<uint8_t>(kArtKurvenWert);
        Sequence(alt + k) = e;
    }
}

// The answer of a move prompt: its leading number with "." as the decimal point; empty,
// cancelled, not a number or beyond 32 bits count 0.
int32_t VerschiebeAntwort(const std::string& antwort) {
    const double v = vb::Val(antwort);
    // The range is tested before the conversion, which could not hold such a number. An input of
    // 3000000000 is above 2147483647 and gives 0, which both callers take as no move.
    if (!std::isfinite(v) || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
    return vb::CLng(v);
}

} // namespace

// ---- the dispatcher and its callers ---------------------------------------------------------

void FrmSequenzer::EventsBearbeiten(int16_t Index, int16_t AnfangsSpurNr, int16_t EndSpurNr) {
    // Runs one edit command by its number. The marking rectangle supplies time range and lane,
    // except that modes 10 and 11 take their lanes from the parameters. Steps are chained so that
    // a failed one stops those after it.
    rt::ErrorTrap trap("EventsBearbeiten", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    // The lane height is a divisor below, so a height of 0 has to be settled first.
    if (SpurHoehe == 0 && !trap.Step([&] { AusgabeNeuMalen(); })) return;
    // The lane in the marking rectangle's vertical middle, and its position.
    const double mitte = (SequenzMarkierStartY + SequenzMarkierEndY) / 2;
    // With lane height 100 and a middle of 250, floor gives 2 and the lane is 3 on output 0, or 41
    // on output 1 with 38 lanes per output.
    const double L = static_cast<double>(SpurenProAusgabe) * AngezeigteAusgabe + std::floor(mitte / SpurHoehe) + 1;
    // Place in the block of 19, here from 1 to 19: lane 20 gives 1, lane 41 gives 3 and lane 19
    // gives 19.
    const double P = L - 19 * std::floor((L - 1) / 19);
    // Accepts a marking dragged in either direction. Both ends are exclusive, so a marking without
    // width contains no time.
    auto Bereich = [&](double t) {
        return (SequenzMarkierStartX < t && t < SequenzMarkierEndX) || (SequenzMarkierEndX < t && t < SequenzMarkierStartX);
    };
    // Modes 4, 10 and 11: sort, end times, the new events marked, the mark range on them.
    auto Abschluss = [&] {
        // Sorting comes first, because the end times need the order and the marks are positions in
        // the sorted list.
        if (!trap.Step([] { Modul_Global::EventsSortieren(static_cast<int32_t>(Sequence.LBound()), static_cast<int32_t>(Sequence.UBound())); }))
            return;
        if (!trap.Step([this] { Sequenz_EventOffTime_Ermitteln(); })) return;
        // The old marks point at positions from before the sort, so they are dropped before the
        // new events are marked.
        if (!trap.Step([this] {
                MarkierungZuruecksetzen(true);
                Markierungsanzeige(false);
            }))
            return;
        if (!trap.Step([this] { EventsNeuMarkieren(); })) return;
        if (!trap.Step([this] {
                // The first and last mark give the time range, which relies on the marks following
                // the list order. Without marks the old range stays.
                if (MarkierteEvents.UBound() > 0) {
                    SequenzMarkierStartX = Sequence(static_cast<long>(MarkierteEvents(1))).StartZeit;
                    SequenzMarkierEndX = Sequence(static_cast<long>(MarkierteEvents(MarkierteEvents.UBound()))).StartZeit;
                }
            }))
            return;
        // The commands that end here took the figure window out of the foreground; it goes back
        // only if the check box asks for it.
        if (!trap.Step([] {
                if (frmHaupt.FigurenOnTop.Value() == rt::vbChecked) Modul_Global::FensterImVordergrund(FigurenFensterHandle, true);
            }))
            return;
        trap.Step([this] { TimeLineNeuZeinchen(); });
    };
    // The commands that change the list show its new count in the caption at once (a redraw
    // of the lanes alone leaves the caption as it was); while the show plays the position
    // display writes the caption every second.
    const auto ZahlZeigen = [this] {
        if (!TimelineSpielt) rt::ResumeNext([this] { FormBeschriften(); });
    };
    bool weiter = true;
    switch (Index) {
    case 0:
        // The snapshot comes first in the chain: if it fails, nothing is deleted that undo could
        // not bring back.
        weiter = trap.Step([this] { WriteUndo(); }) && trap.Step([this] { DelEvents(); }) &&
                 trap.Step([this] { TimeLineNeuZeinchen(); });
        break;
    case 1:
        for (long i = 1; weiter && i <= Sequence.UBound(); ++i) {
            // A copy, so that the values stay valid even if the code called below resizes
            // Sequence.
            const SequenceEvent e = Sequence(i);
            if (e.Spur != L || !Bereich(e.StartZeit)) continue;
            weiter = trap.Step([&] {
                Modul_Global::SpurEventAusfuehren(e.Spur, e.Art, e.Taste, e.Wert);
                // On the first lane of a block the event's figure is also triggered through the
                // icon window. Slots outside the key table are passed over.
                if (P == 1 && e.Taste >= KeyFigur.LBound() && e.Taste <= KeyFigur.UBound()) {
                    int16_t figur = KeyFigur(e.Taste);
                    frmIcons.picIcon_Pseudo_Click(figur);
                }
            });
        }
        break;
    case 2: trap.Step([this] { CopyEvents(); }); break;
    case 3:
        weiter = trap.Step([this] { Undo(); }) && trap.Step([this] { TimeLineNeuZeinchen(); });
        ZahlZeigen();
        return;
    case 4: {
        // The curve goes to a lane of the shown output only: a marking whose middle lies below
        // its lowest lane would give lane 0 or the output before's DMX lane, which is not drawn.
        const double ersteSpur = static_cast<double>(SpurenProAusgabe) * AngezeigteAusgabe + 1;
        if (!(L >= ersteSpur && L < ersteSpur + SpurenProAusgabe)) {
            trap.Step([this] { TimeLineNeuZeinchen(); });
            break;
        }
        if (!trap.Step([this] { WriteUndo(); })) return;
        KurvenPunkte.ReDim(0, 0);
        // The first lane of a block takes no curve, so the lanes are just repainted.
        if (P == 1) {
            trap.Step([this] { TimeLineNeuZeinchen(); });
            break;
        }
        if (!trap.Step([] { Modul_Global::FensterImVordergrund(FigurenFensterHandle, false); })) return;
        if (!trap.Step([this] {
                frmKurve.KurveXmax = SequenzMarkierEndX;
                frmKurve.KurveXmin = SequenzMarkierStartX;
                frmKurve.KurveVorbereiten();
                frmKurve.KurveScala();
            }))
            return;
        // Marked events become the starting points of the curve. They are copied before DelEvents
        // removes them, because the marks are indices into Sequence. The points that come back
        // from the curve window take their place.
        if (MarkierteEvents.UBound() > 0) {
            if (!trap.Step([] {
                    const long n = MarkierteEvents.UBound();
                    KurvenPunkte.ReDim(0, n);
                    long j = 0;
                    for (long k = 1; k <= n; ++k) {
                        const double i = MarkierteEvents(k);
                        if (!(i >= 1 && i <= Sequence.UBound())) continue;
                        const SequenceEvent& e = Sequence(static_cast<long>(i));
                        KurvenPunkte(++j) = KurvenPunkt{vb::CLng(e.StartZeit), e.Wert};
                    }
                    // Skipped marks leave unused elements at the end, which are cut off: five
                    // marks with one past the list give j = 4 and an array from 0 to 4.
                    KurvenPunkte.ReDimPreserve(0, j);
                    frmKurve.RefreshPicKurve();
                }))
                return;
            if (!trap.Step([this] { DelEvents(); })) return;
        }
        // The call is modal, so the points are appended only after the curve window has closed.
        if (!trap.Step([] { frmKurve.ModalZeigen(); })) return;
        if (!trap.Step([&] { KurvenpunkteAnhaengen(static_cast<int32_t>(L)); })) return;
        Abschluss();
        break;
    }
    case 5:
        RasterAn = false;
        RasterAufnahme = true;
        // The old marks are cleared before playback starts, so that the first tap becomes element
        // 1 of the new grid.
        weiter = trap.Step([] { rt::MsgBox(MessageTable(Sprache, 183), rt::vbOKOnly); }) && trap.Step([] { Zeitraster.ReDim(0, 0); }) &&
                 trap.Step([this] { Play_Click(); });
        break;
    case 6: weiter = trap.Step([] { frmHaupt.Ilda_Export_Abspielen(); }) && trap.Step([] { rt::DoEvents(); }); return;
    case 7:
        // Copying must come before deleting, because DelEvents clears the marks that CopyEvents
        // reads. With nothing marked the clipboard keeps its content.
        if (MarkierteEvents.UBound() > 0)
            weiter = trap.Step([this] { WriteUndo(); }) && trap.Step([this] { CopyEvents(); }) && trap.Step([this] { DelEvents(); }) &&
                     trap.Step([this] { TimeLineNeuZeinchen(); });
        break;
    case 8:
        // One snapshot for the whole paste, so one undo takes back every pasted lane.
        if (EventZwischenablage.UBound() > 0) {
            bool fuegtEin = false;
            // Looks for at least one recording lane that can take the clipboard, so that a paste
            // refused on each of them writes no snapshot.
            for (int16_t k = 0; !fuegtEin && k <= kLetzteTimelineSpur; ++k) fuegtEin = RecordSpuren(k) && EinfuegenPasst(k);
            if (fuegtEin) weiter = trap.Step([this] { WriteUndo(); });
        }
        // Pastes once per recording lane. A lane that does not fit is reported by PastEvents, and
        // the loop goes on to the next one.
        for (int16_t k = 0; weiter && k <= kLetzteTimelineSpur; ++k) {
            if (!RecordSpuren(k)) continue;
            weiter = trap.Step([&] { PastEvents(0, k); }) && trap.Step([] { rt::DoEvents(); }) &&
                     trap.Step([this] { TimeLineNeuZeinchen(); }) && trap.Step([] { rt::DoEvents(); });
        }
        break;
    case 9:
        weiter = trap.Step([this] { Redo(); }) && trap.Step([this] { TimeLineNeuZeinchen(); });
        ZahlZeigen();
        return;
    case 10:
    case 11: {
        // One snapshot before the loop, so that a single undo takes back the fade on all its
        // lanes.
        if (!trap.Step([this] { WriteUndo(); })) return;
        KurvenPunkte.ReDim(0, 0);
        for (int32_t spur = AnfangsSpurNr; spur <= EndSpurNr; ++spur) {
            KurvenPunkte.ReDim(0, 0);
            // Leaves out the first lane of each block, such as 1, 20 and 39: for 20 the result is
            // 20 - 19 * (19 / 19) = 1.
            if (spur - 19 * ((spur - 1) / 19) == 1) continue;
            if (!trap.Step([&] {
                    Modul_Global::FensterImVordergrund(FigurenFensterHandle, false);
                    frmKurve.KurveVorbereiten();
                    const bool ein = Index == 10;
                    KurvenPunkte.ReDim(0, 2);
                    // A fade begins as two corner points at the edges of the marking, which
                    // WerteRaster then works on. With the starting limits a fade in runs from 0 to
                    // 127 and a fade out from 127 to 0.
                    KurvenPunkte(1) = KurvenPunkt{vb::CLng(SequenzMarkierStartX), ein ? FadeInMin : FadeOutMax};
                    KurvenPunkte(2) = KurvenPunkt{vb::CLng(SequenzMarkierEndX), ein ? FadeInMax : FadeOutMin};
                    frmKurve.WerteRaster();
                    KurvenpunkteAnhaengen(spur);
                }))
                return;
        }
        // Called once after the last lane, since it sorts and repaints the whole list.
        Abschluss();
        break;
    }
    default: break;
    }
    // Undo and redo are not listed, because they update the caption themselves and return earlier.
    if (Index == 0 || Index == 4 || Index == 7 || Index == 8 || Index == 10 || Index == 11) ZahlZeigen();
    // The focus moves only if no chained step failed, and a refused focus change must not count as
    // an error of the command.
    if (weiter) rt::ResumeNext([this] { picBeschriftung.SetFocus(); });
}

void FrmSequenzer::cmdDo_Click(int Index) {
    if (ButtonBesetzt[0]) return;
    // Set before DoEvents, which can deliver a second click. That click finds the flag set and
    // returns, so two commands cannot overlap.
    ButtonBesetzt[0] = true;
    rt::DoEvents();
    EventsBearbeiten(static_cast<int16_t>(Index), 0, 0);
    rt::ResumeNext([&] { cmdDo(Index).SetValue(rt::vbUnchecked); });
    ButtonBesetzt[0] = false;
}

void FrmSequenzer::mnuCopy_Click() { EventsBearbeiten(2, 0, 0); }
void FrmSequenzer::mnuCut_Click() { EventsBearbeiten(7, 0, 0); }
void FrmSequenzer::mnuPast_Click() { EventsBearbeiten(8, 0, 0); }
void FrmSequenzer::mnuUndo_Click() { EventsBearbeiten(3, 0, 0); }
void FrmSequenzer::mnuAusgabe_Click() { EventsBearbeiten(1, 0, 0); }
void FrmSequenzer::mnuExportIlda_Click() { EventsBearbeiten(6, 0, 0); }

void FrmSequenzer::mnuEventsVerschieben_Click() {
    const int32_t zeit = VerschiebeAntwort(rt::InputBox(MessageTable(Sprache, 584), "", "0"));
    Antwort = zeit;
    if (zeit == 0) return;
    // The value -32767 stands for no cursor, so all events move.
    Events_Verschieben(zeit, -32767, zeit > 0);
}

void FrmSequenzer::mnuEventsAbZeitpunktVerschieben_Click() {
    const int32_t zeit = VerschiebeAntwort(rt::InputBox(MessageTable(Sprache, 584), "", "0"));
    Antwort = zeit;
    if (zeit == 0) return;
    // The cursor is a double and is limited to the 32-bit range first, so that the conversion
    // cannot overflow.
    const double cursor = std::clamp(LoopAnfang, double{std::numeric_limits<int32_t>::min()}, double{std::numeric_limits<int32_t>::max()});
    Events_Verschieben(zeit, vb::CLng(cursor), zeit > 0);
}

// ---- the clipboard --------------------------------------------------------------------------

void FrmSequenzer::CopyEvents() {
    // Collects the marked events in the order of their marks and then rebuilds the clipboard from
    // them. Lanes and times are kept unchanged; without valid marks the clipboard ends up empty.
    rt::ErrorTrap trap("CopyEvents", "frmSequenzer");
    trap.Short(" in Sub Copy Events  in formSequenzer");
    std::vector<SequenceEvent> kopie;
    trap.Step([&] {
        for (long k = 1; k <= MarkierteEvents.UBound(); ++k) {
            const double i = MarkierteEvents(k);
            if (i >= 1 && i <= Sequence.UBound()) kopie.push_back(Sequence(static_cast<long>(i)));
        }
    });
    trap.Step([&] {
        // Element 0 stays unused, so the copies move up by one: the first goes to element 1.
        EventZwischenablage.ReDim(0, static_cast<long>(kopie.size()));
        for (std::size_t k = 0; k < kopie.size(); ++k) EventZwischenablage(static_cast<long>(k) + 1) = kopie[k];
    });
}

// The marked indices are removed by position, so an event that happens to carry any key slot
// stays unless it is marked; marks past the list are skipped.
void FrmSequenzer::DelEvents() {
    rt::ErrorTrap trap("DelEvents", "frmSequenzer");
    trap.Short(" in Sub DelEvents in  formSequenzer");
    trap.Step([] { rt::Screen.SetMousePointer(rt::vbHourglass); });
    if (MarkierteEvents.UBound() > 0) {
        const long n = Sequence.UBound();
        // One flag per position, so the marks need no order and a duplicate counts once: marks 2,
        // 2 and 5 in a list of six leave four events. Removing them one by one would shift the
        // positions of later marks.
        std::vector<bool> weg(static_cast<std::size_t>(n) + 1, false);
        for (long k = 1; k <= MarkierteEvents.UBound(); ++k) {
            const double i = MarkierteEvents(k);
            if (i >= 1 && i <= n) weg[static_cast<std::size_t>(i)] = true;
        }
        trap.Step([&] {
            long m = 0;
            for (long i = 1; i <= n; ++i) m += weg[static_cast<std::size_t>(i)] ? 0 : 1;
            vb::VBArray<SequenceEvent> behalten(0, m);
            long j = 0;
            for (long i = 1; i <= n; ++i)
                if (!weg[static_cast<std::size_t>(i)]) behalten(++j) = Sequence(i);
            // The list is replaced only after the new one is complete, so an error while building
            // it leaves Sequence as it was.
            Sequence = std::move(behalten);
        });
        // The remaining events have moved up, so the old marks would point at the wrong ones.
        trap.Step([&] { MarkierungZuruecksetzen(true); });
        trap.Step([] { rt::DoEvents(); });
    }
    trap.Step([] { rt::Screen.SetMousePointer(rt::vbDefault); });
}

// Tells whether each clipboard event would land on a timeline lane, by the same lane rule
// PastEvents applies. With lanes 3 and 5 copied, target 910 gives 910 and 912 and fits, while 911
// gives 911 and 913 and does not. A negative target keeps the original lanes, and an empty
// clipboard fits.
bool FrmSequenzer::EinfuegenPasst(int16_t ZielKanal) const {
    const long n = EventZwischenablage.UBound();
    // Starts above the highest lane number, so that the first event already lowers it.
    int32_t basis = 1000;
    for (long k = 1; k <= n; ++k) basis = std::min<int32_t>(basis, EventZwischenablage(k).Spur);
    for (long k = 1; k <= n; ++k) {
        const int32_t spur = ZielKanal < 0 ? EventZwischenablage(k).Spur : ZielKanal + EventZwischenablage(k).Spur - basis;
        if (spur < 1 || spur > kLetzteTimelineSpur) return false;
    }
    return true;
}

// Inserts the clipboard at its own times plus a shift, with its lowest lane placed on the target
// lane. The events pass through AufnahmeEvents into Sequence. No snapshot is written here, so the
// caller has to do that first.
void FrmSequenzer::PastEvents(int32_t Zeitverschiebung, int16_t ZielKanal) {
    rt::ErrorTrap trap("PastEvents", "frmSequenzer");
    trap.Short(" in Sub PastEvents in  formSequenzer");
    const long n = EventZwischenablage.UBound();
    int32_t basis = 1000;
    for (long k = 1; k <= n; ++k) basis = std::min<int32_t>(basis, EventZwischenablage(k).Spur);
    // Every pasted lane must stay a timeline lane: a paste that would leave 1 … 912 adds
    // nothing and keeps the clipboard.
    if (!EinfuegenPasst(ZielKanal)) {
        rt::MsgBox(MessageTable(Sprache, 1947), rt::vbOKOnly);
        return;
    }
    trap.Step([&] {
        const long alt = AufnahmeEvents.UBound();
        AufnahmeEvents.ReDimPreserve(AufnahmeEvents.LBound(), alt + n);
        for (long k = 1; k <= n; ++k) {
            SequenceEvent e = EventZwischenablage(k);
            if (ZielKanal >= 0) e.Spur = static_cast<int16_t>(ZielKanal + e.Spur - basis);
            e.StartZeit += Zeitverschiebung;
            // The tag lets EventsNeuMarkieren find the pasted events after the sort.
            e.Wert = static_cast<int16_t>(e.Wert + kNeuMarke);
            AufnahmeEvents(alt + k) = e;
        }
    });
    trap.Step([] { rt::DoEvents(); });
    // Moves the whole recording buffer to the end of Sequence, including entries that were there
    // before the paste, and then empties it so that nothing is inserted twice.
    trap.Step([] {
        const long alt = Sequence.UBound(), m = AufnahmeEvents.UBound();
        if (m > 0) {
            Sequence.ReDimPreserve(Sequence.LBound(), alt + m);
            for (long k = 1; k <= m; ++k) Sequence(alt + k) = AufnahmeEvents(k);
        }
        AufnahmeEvents.ReDim(0, 0);
    });
    // The order is fixed: the end times need the sorted list, and marks set before the sort would
    // point at other events.
    trap.Step([] { Modul_Global::EventsSortieren(static_cast<int32_t>(Sequence.LBound()), static_cast<int32_t>(Sequence.UBound())); });
    trap.Step([this] { Sequenz_EventOffTime_Ermitteln(); });
    trap.Step([this] { EventsNeuMarkieren(); });
    trap.Step([this] {
        if (MarkierteEvents.UBound() > 0) {
            SequenzMarkierStartX = Sequence(static_cast<long>(MarkierteEvents(1))).StartZeit;
            SequenzMarkierEndX = Sequence(static_cast<long>(MarkierteEvents(MarkierteEvents.UBound()))).StartZeit;
        }
    });
}

// ---- releases and moves ---------------------------------------------------------------------

void FrmSequenzer::NoteOff_Entfernen() {
    // Drops the release events from the list, then works out the end times again and repaints.
    rt::ErrorTrap trap("NoteOff_Entfernen", "frmSequenzer");
    trap.Short(" in Sub NoteOff_Entfernen in formSequenzer");
    // One pass keeps the order of the rest, as removing them one at a time does.
    trap.Step([] {
        const long n = Sequence.UBound();
        long m = 0;
        // Counted first, so that the new array gets its final size at once.
        for (long i = 1; i <= n; ++i) m += Sequence(i).Art == kArtTasteLosgelassen ? 0 : 1;
        vb::VBArray<SequenceEvent> behalten(Sequence.LBound(), m);
        // The placeholder in the lowest element is carried over as it is, whatever its Art.
        behalten(Sequence.LBound()) = Sequence(Sequence.LBound());
        long j = Sequence.LBound();
        for (long i = 1; i <= n; ++i) {
            if (Sequence(i).Art != kArtTasteLosgelassen) behalten(++j) = Sequence(i);
            // Progress and waiting messages are handled every 256 events, as doing so for each one
            // would slow the pass down. The total of n + 1 keeps the display short of full.
            if (i % 256 == 0) {
                Modul_Global::FortschrittAnzeigen(static_cast<double>(i), static_cast<double>(n) + 1);
                rt::DoEvents();
            }
        }
        Sequence = std::move(behalten);
    });
    trap.Step([this] { Sequenz_EventOffTime_Ermitteln(); });
    trap.Step([] { Modul_Global::FortschrittAnzeigen(0, 0); });
    trap.Step([this] { TimeLineNeuZeinchen(); });
}

// Shifts all events, or those from the cursor time on, and restores the list order if needed. The
// snapshot is written before the first change.
void FrmSequenzer::Events_Verschieben(int32_t VerschiebeZeit, int32_t CurserZeitpunkt, bool ReihenfolgeWieSongrichtung) {
    WriteUndo();
    rt::DoEvents();
    const long lo = Sequence.LBound(), hi = Sequence.UBound();
    auto verschieben = [&](long i) {
        SequenceEvent& e = Sequence(i);
        if (CurserZeitpunkt == -32767 || e.StartZeit >= CurserZeitpunkt) e.StartZeit += VerschiebeZeit;
    };
    // Each event is shifted once from its own old time, so the direction does not affect the
    // result.
    if (ReihenfolgeWieSongrichtung)
        for (long i = hi; i >= lo; --i) verschieben(i);
    else
        for (long i = lo; i <= hi; ++i) verschieben(i);
    // A move from the cursor can leave events before ones that stayed: the play loop and the
    // end times need the order, so the list is sorted again (the marks would point at other
    // events then and are cleared).
    bool geordnet = true;
    // The check starts with events 1 and 2 and leaves out the placeholder. With the cursor at 5000
    // and a shift of -2000, an event at 6000 moves to 4000 while one at 4500 stays, so the pair is
    // out of order.
    for (long i = std::max(lo, 1L) + 1; i <= hi && geordnet; ++i) geordnet = Sequence(i - 1).StartZeit <= Sequence(i).StartZeit;
    if (!geordnet) {
        // The placeholder keeps its place, whatever time it was moved to.
        Modul_Global::EventsSortieren(1, static_cast<int32_t>(hi));
        MarkierungZuruecksetzen(true);
    }
    rt::DoEvents();
    // Runs after a possible sort, because it depends on the final order.
    Sequenz_EventOffTime_Ermitteln();
    rt::DoEvents();
    cmdNeuZeichnen_MouseUp(rt::vbRightButton, 0, 0, 0);
}

