// The timeline transport: show start (Play, PlayHQ), stop with the merge of a live recording,
// rewind, record, reset and the two check boxes of the timeline window.
#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/dmx/frmDMX.h"
#include "editor/effects/frmBlack.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/library/LibraryScan.h"
#include "editor/live/frmLive.h"
#include "editor/media/LasershowStartModul.h"
#include "editor/media/MediaData.h"
#include "editor/media/clsDShowControl.h"
#include "editor/media/frmVideoFenster.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/OutputClock.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/sequencer/TimelineData.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/Sequence.h"
#include "editor/shows/ShowGlobals.h"
#include "editor/shows/ShowParts.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/Strings.h"

#include <algorithm>
#include <cctype>

bool LiveFensterMeldungVerstecken = false;
double ZeitMausStart = 0;
bool LasershowStartModul::ZeitleisteUnterLaufenderAusgabe = false;

namespace {

std::string TransportText(int n) { return MessageTable(Sprache, n); }

// Tracks 0 … 47 without figure, show part or show-part position (start and stop alike).
void TransportSpurenLeeren() {
    for (long t = 0; t <= 47; ++t) {
        if (t >= Tracks.LBound() && t <= Tracks.UBound()) Tracks(t).Figur = -1;
        if (t >= TrackShowparts.LBound() && t <= TrackShowparts.UBound()) {
            TrackShowparts(t).Nr = -1;
            TrackShowparts(t).Start = 0;
        }
        if (t >= ShowpartPosition.LBound() && t <= ShowpartPosition.UBound()) ShowpartPosition(t) = 0;
    }
}

// Selects DMX macro list entry Nr and runs the list's click, also when it was selected already.
// A list without that entry is left alone.
void TransportDmxMakroWaehlen(int Nr) {
    rt::ListBox& liste = frmDMX.lstDMXMakro;
    if (liste.ListCount() <= Nr) return;
    if (liste.ListIndex() != Nr)
        liste.SetListIndex(Nr);
    else
        frmDMX.lstDMXMakro_Click();
}

// Audio-only media (the name holds "wav" or "mp3" anywhere, any case) closes the video
// window; anything else shows it full screen.
void TransportMedienArt() {
    std::string name = SoundName;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.find("wav") != std::string::npos || name.find("mp3") != std::string::npos) {
        frmVideoFenster.Unload();
    } else {
        frmVideoFenster.SetVisible(true);
        rt::DoEvents();
        ShowMedienPlayer.DS_FullScreenMovie();
    }
}

// The kind of output o's device; an output the table does not hold yet has none.
int16_t TransportGeraeteArt(long o) {
    if (!OutputDevice.IsDimensioned() || !Devices.IsDimensioned() || o < OutputDevice.LBound() || o > OutputDevice.UBound())
        return DeviceKind::NoDevice;
    return ausgabe::Art(o);
}

// Appends the recorded events to the event list after an undo snapshot, sorts it, derives the
// end times and redraws once when a lane is selected; empties the buffer. Nothing without
// recorded events.
void TransportAufnahmeEinfuegen();

void TransportKnoepfe(bool an) {
    for (rt::CommandButton* b : {&frmSequenzer.Play, &frmSequenzer.Anhalten_, &frmSequenzer.Prev, &frmSequenzer.Rec})
        b->SetEnabled(an);
}

} // namespace

// ---- the start -----------------------------------------------------------------------------

LasershowStartModul::StartWeg LasershowStartModul::WegAusName(const std::string& Aufrufer) {
    if (Aufrufer == "Play_Click") return StartWeg::Play;
    if (Aufrufer == "PlayHQ_Click") return StartWeg::PlayHQ;
    return StartWeg::Andere;
}

void LasershowStartModul::LasershowStarten(const std::string& Aufrufer) { LasershowStarten(WegAusName(Aufrufer)); }

void LasershowStartModul::LasershowStarten(StartWeg Weg) {
    if (!frmHaupt.Simulation) {
        bool echt = false;
        for (long o = 0; o <= 15 && !echt; ++o) {
            const int16_t art = TransportGeraeteArt(o);
            echt = art != DeviceKind::NoDevice && art != DeviceKind::Virtual;
        }
        if (!echt) frmHaupt.SimulationInitialisieren();
    }
    // A start while the timeline plays already (the play loop's own restart, a new Enter) keeps
    // what the first start found; a start from live mode with output on is a show under a set.
    const bool zeitleisteLief = TimelineSpielt;
    rt::DoEvents();
    frmSequenzer.tmrBlack.SetInterval(100);
    const auto Schluss = [zeitleisteLief] {
        SimulationsfensterZeigen();
        rt::DoEvents();
        if (!zeitleisteLief && ausgabe::Laeuft()) {
            ZeitleisteUnterLaufenderAusgabe = true;
            diag::Log("Timeline show started while laser output runs: " + SoundName +
                      "; its stop at the end of the music switches output off");
        }
        MedienStarten();
        LiveFensterZeitleisteZeigen();
        TransportMedienArt();
        if (frmSequenzer.mnuLaserAutomatik.Checked()) LaserAutomatischStarten();
    };
    switch (Weg) {
    case StartWeg::Play:
        TimelineStartVorbereiten();
        Schluss();
        break;
    case StartWeg::PlayHQ:
        frmSequenzer.Prev_Click();
        frmSequenzer.checkTimelineAufnahme.SetValue(rt::vbUnchecked);
        TimelineStartVorbereiten();
        Modul_Global::Warte(frmSequenzer.SequenzStartTime / 2);
        // The Play road never arms the black screen.
        frmSequenzer.tmrBlack.SetEnabled(true);
        rt::DoEvents();
        Modul_Global::Warte(frmSequenzer.SequenzStartTime / 2);
        Schluss();
        break;
    case StartWeg::Andere: break;
    }
}

void LasershowStartModul::TimelineStartVorbereiten() {
    rt::ErrorTrap trap("TimelineStartVorbereiten", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound});
    const auto schritte = {
        +[] { TimelineSpielt = true; },
        +[] { frmSequenzer.WaveNeuZeichnen(); },
        +[] { TransportSpurenLeeren(); },
        +[] {
            double s = LoopAnfang / 1000;
            ShowMedienPlayer.DS_SetPosition(s);
        },
        +[] { frmSequenzer.Suche_Eventtime(); },
        +[] {
            if (LoopAnfang == 0) LetzterSequenzIndex = 0;
        },
        +[] { TimelineAufnahmeAktiv = frmSequenzer.checkTimelineAufnahme.Value() == rt::vbChecked; },
        +[] { rt::DoEvents(); },
        +[] {
            // Tapping a time grid plays the media without dispatching or recording; a recording
            // this start ends keeps what it recorded.
            if (RasterAufnahme) {
                TimelineSpielt = false;
                TimelineAufnahmeAktiv = false;
                TransportAufnahmeEinfuegen();
            }
        },
    };
    for (auto schritt : schritte)
        if (!trap.Step(schritt)) return;
}

void LasershowStartModul::SimulationsfensterZeigen() {
    if (!frmHaupt.Simulation) return;
    if (!frmSimulationsfenster.Visible()) frmSimulationsfenster.SetVisible(true);
    if (frmSimulationsfenster.WindowState() == rt::vbMinimized) frmSimulationsfenster.SetWindowState(rt::vbNormal);
}

void LasershowStartModul::MedienStarten() {
    frmSequenzer.tmrZeitAktualisieren.SetEnabled(true);
    LetzteDurchlaufZeit = DurchlaufZeit;
    // The play loop ends the show at this media's end. Switching output on stores it too, but
    // a start while output runs already (a live set) switches nothing on: without it the end
    // would be the last show's, or 0, and the show would stop the output in its first pass.
    MedienEndeZeit = ShowMedienPlayer.DS_GetDuration() * 1000;
    ShowMedienPlayer.DS_SetRate(frmSequenzer.Speed);
    ShowMedienPlayer.DS_Play();
}

void LasershowStartModul::LaserAutomatischStarten() {
    frmHaupt.tmrLaserausgabeStart.SetInterval(50);
    if (ausgabe::Aus()) {
        if (frmDMX.cmdPlay.Caption() == TransportText(443)) {
            frmDMX.cmdPlay.SetCaption(TransportText(444));
            rt::DoEvents();
            frmDMX.StepTimerEinstellen();
        }
        frmHaupt.tmrLaserausgabeStart.SetEnabled(true);
    }
    TransportDmxMakroWaehlen(1);
}

void FrmSequenzer::Play_Click() { LasershowStartModul::LasershowStarten(LasershowStartModul::StartWeg::Play); }

void FrmSequenzer::PlayHQ_Click() {
    rt::ErrorTrap trap("PlayHQ_click", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound});
    trap.Run([] { LasershowStartModul::LasershowStarten(LasershowStartModul::StartWeg::PlayHQ); });
}

// ---- the stop ------------------------------------------------------------------------------

void FrmSequenzer::Anhalten__Click() {
    const bool aufnahme = TimelineAufnahmeAktiv;
    Modul_Global::DissableForms();
    WiedergabeAnhalten(false);
    rt::DoEvents();
    if (Restart) {
        Restart = false;
        if (LoopAnfangEndeBekannt && AutoLoop) {
            if (aufnahme)
                Rec_Starten(false);
            else
                Play_Click();
        }
    }
    Modul_Global::EnableForms();
    rt::DoEvents();
    frmVideoFenster.SetVisible(false);
    frmBlack.SetVisible(false);
    frmBlack.picKontrolle.SetVisible(false);
    // With the black window gone show mode is over: its turbo must not outlive it, or the
    // editor stays stale for the rest of the session with the "Turbo" box unticked.
    Modul_Global::ShowModusTurboZuruecknehmen();
}

namespace {

// Removes every element from 2 on whose start time is 0 or below, in one pass from the end:
// the same result as rescanning after each removal, without its quadratic cost.
void TransportSequenzBereinigen() {
    if (!Sequence.IsDimensioned() || Sequence.UBound() < 2) return;
    const long lb = Sequence.LBound(), ub = Sequence.UBound();
    long ziel = std::max(lb, 2L);
    for (long i = ziel; i <= ub; ++i)
        if (Sequence(i).StartZeit > 0) Sequence(ziel++) = Sequence(i);
    if (ziel - 1 < ub) Sequence.ReDimPreserve(lb, std::max(ziel - 1, lb));
}

void TransportAufnahmeEinfuegen() {
    if (!AufnahmeEvents.IsDimensioned() || AufnahmeEvents.UBound() < 1) return;
    frmSequenzer.WriteUndo();
    rt::DoEvents();
    const long b = Sequence.IsDimensioned() ? Sequence.UBound() : -1;
    const long k = AufnahmeEvents.UBound();
    if (b < 0)
        Sequence.ReDim(0, k);
    else
        Sequence.ReDimPreserve(Sequence.LBound(), b + k);
    for (long i = 1; i <= k; ++i) Sequence(b + i) = AufnahmeEvents(i);
    AufnahmeEvents.ReDim(0, 0);
    Modul_Global::EventsSortieren(Sequence.LBound(), Sequence.UBound());
    frmSequenzer.Sequenz_EventOffTime_Ermitteln();
    // One redraw when any lane is selected gives the picture of one redraw per selected lane.
    bool gewaehlt = false;
    if (RecordSpuren.IsDimensioned())
        for (long s = RecordSpuren.LBound(); s <= RecordSpuren.UBound() && !gewaehlt; ++s) gewaehlt = RecordSpuren(s);
    if (gewaehlt) frmSequenzer.TimeLineNeuZeinchen();
}

} // namespace

void FrmSequenzer::WiedergabeAnhalten(bool Behalten) {
    rt::ErrorTrap trap("wiedergabeAnhalten", "frmSequenzer");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwort = a; });
    // Error 445 of the media steps gets its own box naming the step; OK goes on, Cancel leaves.
    const auto MedienSchritt = [&](const char* name, auto&& body) {
        auto fehler = rt::Guard(body);
        if (!fehler) return true;
        if (fehler->Number() != 445) return trap.Step([&] { throw *fehler; });
        Antwort = rt::MsgBox(TransportText(1948) + name, rt::vbOKCancel);
        return Antwort != rt::vbCancel;
    };
    bool aufnahme = false;
    const bool weiter =
        trap.Step([&] {
            tmrZeitAktualisieren.SetEnabled(false);
            rt::DoEvents();
        }) &&
        trap.Step([] { TransportSpurenLeeren(); }) && trap.Step([&] {
            if (!mnuLaserAutomatik.Checked()) return;
            if (ausgabe::Laeuft()) frmHaupt.LaserAnAus();
            if (frmDMX.cmdPlay.Caption() == TransportText(444)) frmDMX.cmdPlay_Click();
            rt::DoEvents();
        }) &&
        trap.Step([&] {
            // LaserAnAus clears its flag on every exit, so this ends.
            while (LaserAnAusLaeuft) {
                ++VertrauensbruchZaehler;
                Modul_Global::Warte(100);
                if (VertrauensbruchZaehler > 32700) rt::MsgBox(TransportText(1192) + TransportText(1949));
            }
            VertrauensbruchZaehler = 0;
        }) &&
        MedienSchritt("DS_GetPosition", [&] {
            if (!Behalten) return;
            rt::DoEvents();
            LoopAnfang = ShowMedienPlayer.DS_GetPosition() * 1000;
        }) &&
        MedienSchritt("DS_stop", [] {
            rt::DoEvents();
            ShowMedienPlayer.DS_Stop();
        }) &&
        trap.Step([] { TransportKnoepfe(false); }) && trap.Step([&] {
            TimelineSpielt = false;
            aufnahme = TimelineAufnahmeAktiv;
            TimelineAufnahmeAktiv = false;
        });
    if (!weiter) return;
    // An empty recording skips the merge and the clean-up alike. Recorded events still waiting
    // are merged also when something other than this stop switched recording off first: they
    // are never dropped.
    const bool gefuellt = AufnahmeEvents.IsDimensioned() && AufnahmeEvents.UBound() >= 1;
    if ((gefuellt || !aufnahme) && !trap.Step([&] {
            if (gefuellt) TransportAufnahmeEinfuegen();
            TransportSequenzBereinigen();
        }))
        return;
    const auto rest = {
        +[] { AufnahmeEvents.ReDim(0, 0); },
        +[] { frmSequenzer.checkTimelineAufnahme.SetValue(rt::vbUnchecked); },
        +[] { TransportDmxMakroWaehlen(2); },
        +[] { TransportKnoepfe(true); },
        +[] {
            frmBlack.lblPosition.SetCaption("");
            frmBlack.lblRest.SetCaption("");
        },
        +[] {
            if (frmHaupt.FigurenOnTop.Value() == rt::vbChecked)
                Modul_Global::FensterImVordergrund(FigurenFensterHandle, true);
        },
        +[] {
            frmSequenzer.SetCaption(TransportText(306) + TransportText(903) + " = " +
                                    std::to_string(Sequence.IsDimensioned() ? Sequence.UBound() : -1));
        },
        +[] {
            LasershowStartModul::ZeitleisteUnterLaufenderAusgabe = false;
            LasershowStartModul::LiveFensterZeitleisteZeigen();
        },
        +[] {
            if (frmSequenzer.mnuLaserAutomatik.Checked() && ausgabe::Laeuft()) {
                frmHaupt.LaserAnAus();
                rt::MsgBox(TransportText(1192) + TransportText(1972));
            }
        },
        // The editor shows the figure its list names again, not the emptied track.
        +[] { Bibliothek::AuswahlNachStoppZeigen(); },
    };
    for (auto schritt : rest)
        if (!trap.Step(schritt)) return;
}

void LasershowStartModul::LiveSetEndeMelden() {
    if (!ausgabe::Aus()) return;
    diag::Log("Laser output switched off by the timeline show's stop at the end of its music (" + SoundName + ")");
    rt::MsgBox(TransportText(1401), rt::vbOKOnly | rt::vbExclamation);
}

// ---- rewind, record, reset -----------------------------------------------------------------

void FrmSequenzer::Prev_Click() {
    LoopAnfangEndeBekannt = false;
    AutoLoop = false;
    checkAutoLoop.SetValue(rt::vbUnchecked);
    checkAutoLoop.SetEnabled(false);
    rt::ErrorTrap trap("Prev_Click", "frmSequenzer");
    trap.Short(" in  sub Prev_Click in formSequenzer").OnAnswer([this](int a) { Antwort = a; });
    const auto schritte = {
        +[] {
            frmSequenzer.tmrZeitAktualisieren.SetEnabled(false);
            frmSequenzer.Anhalten__Click();
        },
        +[] {
            TransportKnoepfe(false);
            rt::DoEvents();
        },
        +[] {
            if (!EffektFaktoren.IsDimensioned() || !EffektStartWerte.IsDimensioned()) return;
            for (long t = 0; t <= 11; ++t) {
                for (long k : {0, 2, 3, 4, 5, 6, 7, 8, 11, 12}) EffektFaktoren(t, k) = 0.01;
                for (long k : {1, 9, 10, 14, 15, 16}) EffektFaktoren(t, k) = 0.005;
                EffektFaktoren(t, 13) = 1.0;
                for (long k : {4, 5}) EffektStartWerte(t, k) = 0.1;
                for (long k : {2, 3}) EffektStartWerte(t, k) = 1.0;
                for (long k : {1, 14, 15, 16}) EffektStartWerte(t, k) = 0;
            }
        },
        +[] {
            LoopAnfang = 0;
            ZeitMausStart = 0;
            double null = 0;
            ShowMedienPlayer.DS_SetPosition(null);
            rt::DoEvents();
            LoopAnfang = 0;
        },
        +[] { frmSequenzer.WaveNeuZeichnen(); },
        +[] { TransportKnoepfe(true); },
        +[] { frmSequenzer.tmrPlaylist.SetEnabled(!PlaylistTitelStart); },
    };
    for (auto schritt : schritte)
        if (!trap.Step(schritt)) return;
}

void FrmSequenzer::Rec_Click() { Rec_Starten(true); }

void FrmSequenzer::Rec_Starten(bool Hinweise) {
    checkTimelineAufnahme.SetValue(rt::vbChecked);
    if (TimelineSpielt) {
        // The box's handler has switched recording on at once; the keys go on landing.
        rt::ResumeNext([this] { picBeschriftung.SetFocus(); });
        return;
    }
    if (Hinweise && frmLive.Visible() && !LiveFensterMeldungVerstecken) {
        rt::MsgBox(TransportText(1259), rt::vbOKOnly);
        rt::MsgBox(TransportText(1260), rt::vbOKOnly);
        if (rt::MsgBox(TransportText(1234), rt::vbYesNo) == rt::vbNo) {
            LiveFensterMeldungVerstecken = true;
            INI_Schreiben_Lesen::IniWriteSingle("Verstecke_LiveFensterMessage", "NochmalAnzeigen", -1, IniQuellDatei);
        }
    }
    rt::ResumeNext([this] { picBeschriftung.SetFocus(); });
    Play_Click();
}

void FrmSequenzer::cmdreset_Click() {
    frmHaupt.cmdReload_Click();
    Prev_Click();
}

void FrmSequenzer::mnuReset_Click() { cmdreset_Click(); }

void FrmSequenzer::checkAutoLoop_Click() {
    if (checkAutoLoop.Value() != rt::vbChecked) {
        AutoLoop = false;
        WaveNeuZeichnen();
    } else if (LoopAnfangEndeBekannt) {
        AutoLoop = true;
    } else {
        AutoLoop = false;
        checkAutoLoop.SetValue(rt::vbUnchecked);
    }
}

void FrmSequenzer::checkTimelineAufnahme_Click() {
    if (!TimelineSpielt) return;
    TimelineAufnahmeAktiv = checkTimelineAufnahme.Value() == rt::vbChecked;
    rt::DoEvents();
}
