#include "editor/live/TrackEvents.h"

#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/SimulationView.h"
#include "editor/library/IldaGlobals.h"
#include "editor/library/frmIcons.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/LiveKeys.h"
#include "editor/live/LiveValues.h"
#include "editor/live/frmZuordnen_TasteDruecken.h"
#include "editor/media/MediaData.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/OutputClock.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"

#include <cmath>

bool BpmNurTiming = false;
bool LiveTasteAktiv = false;
int16_t LiveBPMTeiler = 0;
bool TastenZuordnungAktiv = false;
bool DmxTasteZuordnen = false;

namespace {

// The dispatcher's call log keeps this many calls and then stops growing.
constexpr std::size_t kEmpfangenKapazitaet = 4096;
std::vector<Modul_Global::SpurEvent> empfangen;

void EmpfangMerken(int32_t Spur, int32_t Art, int32_t Taste, double Wert) {
    if (empfangen.capacity() < kEmpfangenKapazitaet) empfangen.reserve(kEmpfangenKapazitaet);
    if (empfangen.size() < kEmpfangenKapazitaet) empfangen.push_back({Spur, Art, Taste, Wert});
}

template <class A>
bool ImBereich(const A& a, long i) {
    return a.Count() > 0 && i >= a.LBound() && i <= a.UBound();
}

std::string Text(int nr) { return MessageTable(Sprache, nr); }

// The show part of a track stops: part -1, position 0, no figure.
void SpurAnhalten(long spur) {
    if (ImBereich(TrackShowparts, spur)) TrackShowparts(spur) = TrackShowpart{-1, 0.0};
    if (ImBereich(ShowpartPosition, spur)) ShowpartPosition(spur) = 0;
    if (ImBereich(Tracks, spur)) Tracks(spur).Figur = -1;
}

// The clock a triggered figure or show part starts on: the timeline's while it plays or a
// show is exported, the live clock (stopwatch since the output start) otherwise.
double StartZeitJetzt(bool StoppuhrAnhalten) {
    if (TimelineSpielt || IldaShowExportAktiv) return ShowZeit;
    if (StoppuhrAnhalten) Stoppuhr.Halt();
    return Stoppuhr.RunTime() - AusgabeStartZeit;
}

// Shows library entry n in the icon window without the list click taking it onto the
// edited track.
void EintragZeigen(int16_t n) {
    if (n <= 0 || TurboModus) return;
    ListenKlickSperre = true;
    rt::ResumeNext([&] { frmIcons.picIcon_Pseudo_Click(n); });
    ListenKlickSperre = false;
}

// The assignment modes: the slot becomes the key of the selected entry. Returns true when a
// mode was pending (the trigger is then used up).
bool Zuordnen(int32_t Taste) {
    if (TastenZuordnungAktiv) {
        if (Taste == kSlotLeertaste || Taste == kSlotLeertasteBank1) {
            rt::MsgBox(Text(303), rt::vbOKOnly);
        } else if (ImBereich(KeyFigur, Taste)) {
            if (KeyFigur(Taste) != 0) {
                if (rt::MsgBox(Text(580), rt::vbYesNo) == rt::vbYes)
                    KeyFigur(Taste) = static_cast<int16_t>(frmHaupt.lstFiguren.ListIndex());
            } else if (ImBereich(Tracks, EditorSpur)) {
                KeyFigur(Taste) = Tracks(EditorSpur).Figur;
            }
            LiveTasteSpurVorgeben(Taste);
        }
        if (frmZuordnen_TasteDruecken.IsLoaded()) frmZuordnen_TasteDruecken.Hide();
        TastenZuordnungAktiv = false;
        frmHaupt.cmdSaveKeyList.Click ? frmHaupt.cmdSaveKeyList.Click() : frmHaupt.cmdSaveKeyList_Click();
        return true;
    }
    if (DmxTasteZuordnen) {
        if (Taste == kSlotLeertaste || Taste == kSlotLeertasteBank1) {
            rt::MsgBox(Text(303), rt::vbOKOnly);
        } else if (ImBereich(KeyMakro, Taste)) {
            bool setzen = true;
            if (KeyMakro(Taste) != 0) setzen = rt::MsgBox(Text(580), rt::vbYesNo) == rt::vbYes;
            if (setzen) {
                KeyMakro(Taste) = static_cast<int16_t>(frmDMX.lstDMXMakro.ListIndex());
                // What the key list held for the slot is replaced now.
                KeyMakroGelesen.Unbekannt.erase(Taste);
            }
        }
        if (frmZuordnen_TasteDruecken.IsLoaded()) frmZuordnen_TasteDruecken.Hide();
        DmxTasteZuordnen = false;
        frmDMX.cmdSaveKeyList_Click();
        return true;
    }
    return false;
}

void FigurSpur(long spur, int32_t Art, int32_t Taste) {
    if (Art == kArtTasteLosgelassen) {
        SpurAnhalten(spur);
        return;
    }
    if (Art != kArtTasteGedrueckt || !ImBereich(KeyFigur, Taste)) return;
    int16_t n = KeyFigur(Taste);
    if (n == 0) return;
    if (n == -1) {
        SpurAnhalten(spur);
        return;
    }
    // Test pictures (below -1) are figures; a library entry says what it is.
    int16_t art = 0;
    if (n > 0) {
        if (!ImBereich(EintragsArt, n)) return;
        art = EintragsArt(n);
    }
    if (art == 1) {
        if (ImBereich(TrackShowparts, spur)) TrackShowparts(spur) = TrackShowpart{n, StartZeitJetzt(true)};
        if (ImBereich(ShowpartPosition, spur)) ShowpartPosition(spur) = 0;
        EintragZeigen(n);
    } else if (art == 0) {
        if (!ImBereich(Figures, n) || !ImBereich(Tracks, spur)) return;
        Tracks(spur).Figur = n;
        Tracks(spur).StartZeit = StartZeitJetzt(false);
        EintragZeigen(n);
        rt::ResumeNext([&] { frmHaupt.ModusSetzen(static_cast<int16_t>(spur), n); });
        if (!TurboModus) rt::ResumeNext([&] { frmHaupt.BildMalen(static_cast<uint8_t>(spur), false); });
    }
}

void MakroWaehlen(long eintrag) {
    rt::ListBox& liste = frmDMX.lstDMXMakro;
    if (eintrag >= 0 && eintrag < liste.ListCount()) rt::ResumeNext([&] { liste.SetListIndex(static_cast<int>(eintrag)); });
}

void DmxSpur(int32_t Art, int32_t Taste) {
    if (Art == kArtTasteLosgelassen) {
        MakroWaehlen(kDmxAusMakroEintrag);
    } else if (Art == kArtTasteGedrueckt) {
        if (Taste == kSlotLeertaste) {
            MakroWaehlen(kDmxAusMakroEintrag);
        } else {
            if (ImBereich(KeyMakro, Taste) && KeyMakro(Taste) != 0) MakroWaehlen(KeyMakro(Taste));
            rt::DoEvents();
        }
    }
}

// Positions whose value is turned from 0 … 127 into -181 … 179 (angles and signed factors).
bool WirdUmgerechnet(int p) {
    switch (p) {
    case 3: case 9: case 10: case 11: case 12: case 13: case 14: case 16: case 17: case 18: return true;
    default: return false;
    }
}

void EffektSpur(long spur, int p, int32_t Art, int32_t Taste, double Wert) {
    if (!ImBereich(Tracks, spur)) return;
    const int16_t figur = Tracks(spur).Figur;
    if (figur < 0) return;
    const long k = p - 2;
    double v = Wert;
    if (WirdUmgerechnet(p)) v = std::floor(2 * ((v - 63.5) * 180 / 127) - 1);
    const bool anwenden = (Art == kArtWert && Taste == 1) || Art == kArtKurvenWert;
    if (!anwenden || !ImBereich(Figures, figur)) return;
    auto& params = Figures(figur).Params;
    if (!ImBereich(params, k)) return;
    params(k) = v;
    if (p != 15) {
        if (spur >= EffektStartWerte.LBound(1) && spur <= EffektStartWerte.UBound(1)) EffektStartWerte(spur, k) = v;
    } else {
        rt::ResumeNext([&] { frmHaupt.SetFrameTiming(figur, static_cast<int16_t>(spur)); });
    }
}

} // namespace

namespace Modul_Global {

void SpurEventAusfuehren(int32_t Spur, int32_t Art, int32_t Taste, double Wert) {
    // A trigger from another thread (an input device's own thread) runs on the window thread.
    if (!rt::OnWindowThread()) {
        rt::SynchronizeWithWindowThread([=] { SpurEventAusfuehren(Spur, Art, Taste, Wert); });
        return;
    }
    EmpfangMerken(Spur, Art, Taste, Wert);
    if (Spur < 0 || Spur > kLetzteTimelineSpur) return;
    // Lane 0 gives track 0, position 0: only the assignment step acts there.
    const long spur = Spur == 0 ? 0 : (Spur - 1) / 19;
    const int p = static_cast<int>(Spur - 19 * spur);
    if (Zuordnen(Taste)) return;
    if (p == kSpurPositionFigur)
        FigurSpur(spur, Art, Taste);
    else if (p == kSpurPositionDmx)
        DmxSpur(Art, Taste);
    else if (p >= 2 && p <= 18)
        EffektSpur(spur, p, Art, Taste, Wert);
}

void PC_Keyboard_Message(int16_t Art, int16_t Taste, int16_t Wert, int16_t Spur, bool Direkt) {
    if (!rt::OnWindowThread()) {
        rt::SynchronizeWithWindowThread([=] { PC_Keyboard_Message(Art, Taste, Wert, Spur, Direkt); });
        return;
    }
    rt::ErrorTrap trap("PC_Keyboard_Message", "Modul_Global");
    trap.Short(" in Modul Global PC_Keyboard_Message");
    if (Direkt && !TimelineAufnahmeAktiv) {
        trap.Step([&] { SpurEventAusfuehren(Spur, Art, Taste, Wert); });
        return;
    }
    if (!trap.Step([] { rt::DoEvents(); })) return;
    for (long i = 0; i <= kLetzteTimelineSpur; ++i) {
        // The assignment flag is read anew for each lane: once assigned, the key plays.
        if (!(ImBereich(RecordSpuren, i) && RecordSpuren(i)) && !TastenZuordnungAktiv) continue;
        if (TasteLoesenIgnorieren && Art == kArtTasteLosgelassen) continue;
        if (Art != kArtTasteLosgelassen && Art != kArtTasteGedrueckt && Art != kArtWert && Art != kArtKurvenWert) continue;
        if (TimelineAufnahmeAktiv) {
            if (!trap.Step([&] {
                    SequenceEvent e;
                    e.StartZeit = ShowMedienPlayer.DS_GetPosition() * 1000;
                    e.EndZeit = 0;
                    e.Spur = static_cast<int16_t>(i);
                    e.Art = static_cast<uint8_t>(Art & 0xFF);
                    e.Taste = Taste;
                    e.Wert = Wert;
                    const long n = AufnahmeEvents.UBound() + 1;
                    AufnahmeEvents.ReDimPreserve(0, n);
                    AufnahmeEvents(n) = e;
                }))
                return;
            if (frmSequenzer.IsLoaded() && frmSequenzer.Visible())
                if (!trap.Step([] { frmSequenzer.SpurenAktualisieren(); })) return;
        }
        if (!trap.Step([] { rt::DoEvents(); })) return;
        if (!trap.Step([&] { SpurEventAusfuehren(static_cast<int32_t>(i), Art, Taste, Wert); })) return;
    }
}

void SpurenDimensionieren() {
    const long letzte = kLetzteSpur;
    // Channel defaults for the tracks the lane count holds (rounded), figures for all 48.
    EffektTabellenAnlegen(std::lround(SpurAnzahl / 19.0 - 1));
    Tracks.ReDim(-1, letzte);
    for (long t = 0; t <= letzte; ++t) {
        Tracks(t).Figur = -1;
        Tracks(t).Frame = 0;
    }
    TrackShowparts.ReDim(-1, letzte);
    SpurFramePosition.ReDim(-1, SpurAnzahl);
    // The view angles are read from the settings after this call and before it by the
    // simulation's start values; only 0 … 2 are used, so they are kept.
    double winkel[3] = {0, 0, 0};
    for (long i = 0; i <= 2; ++i)
        if (ImBereich(SimRotation, i)) winkel[i] = SimRotation(i);
    SimRotation.ReDim(-1, letzte);
    for (long i = 0; i <= 2; ++i) SimRotation(i) = winkel[i];
}

const std::vector<SpurEvent>& SpurEventsEmpfangen() { return empfangen; }

} // namespace Modul_Global

void ResetLiveTrackEvents() {
    BpmNurTiming = false;
    LiveTasteAktiv = false;
    LiveBPMTeiler = 0;
    TastenZuordnungAktiv = false;
    DmxTasteZuordnen = false;
    empfangen.clear();
}
