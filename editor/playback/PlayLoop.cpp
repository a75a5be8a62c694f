// The play loop: runs inside the switch-on until the Play caption is no longer text 62.
// Each pass takes the show clock, dispatches due timeline and show-part events, builds the
// special figures (clock, count-down, mouse cross), animates and advances every track,
// renders the 16 sides and hands the outputs to the send stage; in simulation mode it draws
// the simulated frame. Everything else runs at its DoEvents points.
#include "editor/canvas/CanvasMouse.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ProgressWindow.h"
#include "editor/core/ShowData.h"
#include "editor/effects/SimulationRenderers.h"
#include "editor/effects/frmBlack.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/library/IldaGlobals.h"
#include "editor/live/TrackEvents.h"
#include "editor/media/CountDown.h"
#include "editor/media/LasershowStartModul.h"
#include "editor/media/clsDShowControl.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/OutputPoints.h"
#include "editor/playback/EffectState.h"
#include "editor/playback/FrameSending.h"
#include "editor/playback/OutputClock.h"
#include "editor/playback/OutputSwitching.h"
#include "editor/playback/PassSteps.h"
#include "editor/sequencer/TimelineFlags.h"
#include "editor/sequencer/frmSequenzer.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shows/ShowParts.h"
#include "editor/text/frmZeichensatz.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/DateTime.h"
#include "platform/vb/Numbers.h"
#include "platform/win/Clock.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The time of day the clock figure shows, and the count-down text shown last.
double uhrZuletzt = -1;
std::string countDownZuletzt;

using ausgabe::InGrenzen;

void Klick(rt::CommandButton& b) {
    if (b.Click) b.Click();
}

// Figure f cut to one frame holding the single point 0 (nothing when f does not exist).
bool SpezialfigurLeeren(long f) {
    if (!InGrenzen(Figures, f)) return false;
    Figure& fig = Figures(f);
    if (fig.Frames.UBound() != 0 || fig.Frames.LBound() != 0) fig.Frames.ReDim(0, 0);
    if (fig.Frames(0).Punkte.UBound() != 0) fig.Frames(0).Punkte.ReDim(0, 0);
    return true;
}

// The figure on track t shows `text` (clock and count-down), shifted by `x` and 10000.
void TextFigur(long f, const std::string& text, long t, const char* x) {
    if (!SpezialfigurLeeren(f)) return;
    frmZeichensatz.TextErstellen(text, x, "10000", std::to_string(t));
}

} // namespace

void durchlauf::ShowpartEreignisse(double uhr) {
    for (long t = 0; t <= kLetzteSpur; ++t) {
        if (!InGrenzen(TrackShowparts, t) || !InGrenzen(ShowpartPosition, t)) continue;
        const int16_t nr = TrackShowparts(t).Nr;
        if (nr < 0 || !InGrenzen(Showparts, nr)) continue;
        for (long i = std::max<long>(ShowpartPosition(t) + 1, 1);; ++i) {
            // A handler at a DoEvents point may have changed the part, the track or the table.
            if (!InGrenzen(Showparts, nr) || !InGrenzen(TrackShowparts, t) || TrackShowparts(t).Nr != nr) break;
            const auto& events = Showparts(nr).Events;
            if (!InGrenzen(events, i)) break;
            const SequenceEvent ev = events(i);
            if (ev.StartZeit + TrackShowparts(t).Start > uhr) break;
            Modul_Global::SpurEventAusfuehren(ev.Spur, ev.Art, ev.Taste, ev.Wert);
            if (!InGrenzen(ShowpartPosition, t)) break;
            ShowpartPosition(t) = static_cast<int32_t>(i);
            if (!InGrenzen(Showparts, nr) || i >= Showparts(nr).Events.UBound()) {
                if (InGrenzen(TrackShowparts, t)) TrackShowparts(t) = {-1, 0};
                ShowpartPosition(t) = 0;
                break;
            }
            rt::DoEvents();
        }
    }
}

void durchlauf::TimelineEreignisse(double showZeit) {
    for (long i = std::max<long>(static_cast<long>(LetzterSequenzIndex) + 1, 1); InGrenzen(Sequence, i); ++i) {
        const SequenceEvent ev = Sequence(i);
        if (ev.StartZeit > showZeit) break;
        Modul_Global::SpurEventAusfuehren(ev.Spur, ev.Art, ev.Taste, ev.Wert);
        LetzterSequenzIndex = static_cast<double>(i);
        rt::DoEvents();
    }
}

void durchlauf::CountDownSeiten() {
    for (long s = 0; s <= 15; ++s) {
        if (!InGrenzen(CountDownAusgabe, s) || !CountDownAusgabe(s)) continue;
        if (!InGrenzen(Tracks, 3 * s)) continue;
        Tracks(3 * s).Figur = -3;
        Tracks(3 * s).Frame = 0;
    }
}

void durchlauf::CountDownSpur(long t) {
    const int16_t slot = CountDownKeySlot(t);
    if (slot == 0 || t % 3 == 0 || !InGrenzen(KeyFigur, slot) || !InGrenzen(Tracks, t)) return;
    const int16_t figur = KeyFigur(slot);
    if (Tracks(t).Figur == figur) return;
    Tracks(t).Figur = figur;
    frmHaupt.xtime.Halt();
    Tracks(t).StartZeit = frmHaupt.xtime.RunTime() - AusgabeStartZeit;
    frmHaupt.ModusSetzen(static_cast<int16_t>(t), figur);
}

void durchlauf::UhrSpur(long t, const char* verschiebungX) {
    AktuelleSpur = static_cast<int16_t>(t);
    if (!InGrenzen(Tracks, t) || Tracks(t).Figur != -2) return;
    const double jetzt = vb::Time();
    if (jetzt == uhrZuletzt) return;
    TextFigur(-2, vb::TimeString(jetzt), t, verschiebungX);
    frmHaupt.BildMalen(static_cast<uint8_t>(t), false);
    frmHaupt.ModusSetzen(static_cast<int16_t>(t), -2);
    uhrZuletzt = jetzt;
}

void durchlauf::CountDownTextSpur(long t, const char* verschiebungX) {
    if (!InGrenzen(Tracks, t) || Tracks(t).Figur != -3) return;
    const double jetzt = vb::Time();
    if (CountDownZielZeit > jetzt) {
        const std::string rest = vb::TimeString(CountDownZielZeit - jetzt);
        if (rest == countDownZuletzt) return;
        TextFigur(-3, rest, t, verschiebungX);
        frmHaupt.ModusSetzen(static_cast<int16_t>(t), -3);
        rt::DoEvents();
        countDownZuletzt = rest;
        return;
    }
    TextFigur(-3, "Zero!!!", t, verschiebungX);
    frmHaupt.ModusSetzen(static_cast<int16_t>(t), -3);
    rt::DoEvents();
    countDownZuletzt = "Zero!!!";
    // Only the first side that sees the end switches: a second switch would turn output on
    // again.
    if (CountDownZielZeit < jetzt && CountDownLaeuft) {
        frmHaupt.LaserAnAus();
        rt::DoEvents();
        Modul_Global::Warte(800);
        CountDownLaeuft = false;
        Klick(frmSequenzer.PlayHQ);
    }
}

void durchlauf::SpurAnimieren(long t) {
    AktuelleSpur = static_cast<int16_t>(t);
    frmHaupt.VerzerrungsValuesBerechnen(static_cast<int16_t>(t));
    frmHaupt.AktuelleFramenummerEinstellen();
}

void durchlauf::SeiteRendern(int16_t seite) {
    frmHaupt.AktuelleSpurseitenNummer = seite;
    frmHaupt.AusgabeRoutiene(seite);
}

void ResetOutputSwitching() {
    AusgabeStartZeit = 0;
    LaserAn = false;
    LaserAnAusLaeuft = false;
    ShowZeit = 0;
    LiveShowZeit = 0;
    MedienEndeZeit = 0;
    LetzterSequenzIndex = 0;
    MausKreuzAktiv = false;
    uhrZuletzt = -1;
    countDownZuletzt.clear();
}

void FrmHaupt::Abspielen() {
    rt::ErrorTrap trap("Abspielen", "frmHaupt");
    trap.OnAnswer([this](int a) { Antwortdbl = a; });
    enum class Ende { Nein, Fehler, Verlassen };
    Ende ende = Ende::Nein;
    // One statement group under the loop's trap. Errors while output E is worked on are
    // logged and passed over; error 53 and Cancel leave the loop.
    auto S = [&](auto&& schritt) -> bool {
        if (ende != Ende::Nein) return false;
        auto fehler = rt::Guard(schritt);
        if (!fehler) return true;
        rt::Err().Set(*fehler);
        if (fehler->Number() == vb::ErrFileNotFound) {
            ende = Ende::Fehler;
            return false;
        }
        if (AktuellerAusgabeWeg == 4) {
            diag::Log("Abspielen frmHaupt: Fehler # " + std::to_string(fehler->Number()) + " auf Ausgabe E: " +
                      fehler->Description());
            return true;
        }
        if (trap.Step([&] { throw *fehler; })) return true;
        ende = Ende::Fehler;
        return false;
    };
    auto verlassen = [&] {
        if (ende == Ende::Fehler && !ausgabe::Aus()) {
            // The loop ends through its trap: switch output off, so no device keeps a
            // beam standing while the captions say output runs with no pass running.
            LaserAnAus();
        }
    };

    S([&] {
        for (long k = 0; k <= 15; ++k) {
            xtime.Halt();
            RiyaNaechsterFrame(k) = xtime.RunTime();
            LeerDurchlaeufe(k) = 0;
        }
        if (Sequence.UBound() < 10 && TimelineSpielt) Klick(frmSequenzer.Play);
    });

    do {
        const std::int64_t beginn = win::CurrentClock().NowNs();
        if (!S([] { rt::DoEvents(); })) return verlassen();

        if (TimelineSpielt) {
            bool raus = false;
            if (!S([&] {
                    ShowZeit = ShowMedienPlayer.DS_GetPosition() * 1000;
                    if (frmSequenzer.LoopAnfangEndeBekannt && ShowZeit > std::floor(LoopEnde) - 1) {
                        frmSequenzer.Restart = true;
                        Klick(frmSequenzer.Anhalten_);
                        rt::DoEvents();
                        raus = true;
                        return;
                    }
                    if (ShowZeit >= MedienEndeZeit) {
                        // A show that started under a live set ends that set's output too: the
                        // operator hears of it (the stop clears the mark).
                        const bool liveSet = LasershowStartModul::ZeitleisteUnterLaufenderAusgabe;
                        Modul_Global::DissableForms();
                        Modul_Global::MonitorWiederEinschalten();
                        Klick(frmSequenzer.Anhalten_);
                        rt::DoEvents();
                        Klick(frmSequenzer.Prev);
                        rt::DoEvents();
                        Modul_Global::EnableForms();
                        if (liveSet) LasershowStartModul::LiveSetEndeMelden();
                        raus = true;
                    }
                }))
                return verlassen();
            if (raus) return;
            if (!S([] { durchlauf::TimelineEreignisse(ShowZeit); })) return verlassen();
            if (!S([] { durchlauf::ShowpartEreignisse(ShowZeit); })) return verlassen();
        } else {
            if (!S([&] {
                    xtime.Halt();
                    LiveShowZeit = xtime.RunTime() - AusgabeStartZeit;
                    durchlauf::ShowpartEreignisse(LiveShowZeit);
                }))
                return verlassen();
        }

        if (!S([&] {
                xtime.Halt();
                DurchlaufZeit = xtime.RunTime();
                DurchlaufDauer = DurchlaufZeit - LetzteDurchlaufZeit;
                VerzerrungsDelta_T = DurchlaufDauer / 20;
            }))
            return verlassen();
        if (!S([&] {
                if (DurchlaufDauer > 0 && frmBlack.Visible() && formOptionen.check_Speedometer.Value() == rt::vbChecked) {
                    DurchlaufMittel = (DurchlaufMittel * 49 + DurchlaufDauer) / 50;
                    frmBlack.Speed(0).SetWidth(1000 / DurchlaufDauer);
                    if (DurchlaufMittel > 0) frmBlack.Speed(1).SetLeft(1000 / DurchlaufMittel);
                }
            }))
            return verlassen();
        LetzteDurchlaufZeit = DurchlaufZeit;
        SimulationPunktzahl = -7;

        if (!EditierenAktiv) {
            // Count-down figures: the first track of each chosen side carries the text, the
            // other two the figures of the count-down figure window.
            if (CountDownLaeuft) {
                if (!S([] { durchlauf::CountDownSeiten(); })) return verlassen();
                for (long t = 0; t <= kLetzteSpur; ++t)
                    if (!S([t] { durchlauf::CountDownSpur(t); })) return verlassen();
            }

            // Clock and mouse cross.
            MausKreuzAktiv = false;
            for (long t = 0; t <= kLetzteSpur; ++t) {
                if (!S([&] {
                        durchlauf::UhrSpur(t, "-15000");
                        if (!InGrenzen(Tracks, t)) return;
                        if (Tracks(t).Figur == -4) {
                            MausKreuzAktiv = true;
                            if (!SpezialfigurLeeren(-4)) return;
                            auto& punkte = Figures(-4).Frames(0).Punkte;
                            if (!MausKreuzNeu) {
                                punkte(0) = LaserPoint{0, 0, 0, punkte(0).Status};
                                return;
                            }
                            punkte.ReDimPreserve(0, 11);
                            auto klemme = [](int32_t v) { return static_cast<int16_t>(std::clamp(v, -32768, 32767)); };
                            for (int k = 0; k <= 10; ++k) {
                                int32_t x = MausKreuzX, y = MausKreuzY;
                                if (k == 2) x -= 1000;
                                if (k == 4) x += 1000;
                                if (k == 6) y += 1000;
                                if (k == 8) y -= 1000;
                                punkte(k + 1) = LaserPoint{klemme(x), klemme(y), (k < 2 || k > 8) ? 0 : 4095, 3};
                            }
                        }
                    }))
                    return verlassen();
            }

            // Count-down text on the first track of each side.
            for (long t = 0; t <= 45; t += 3)
                if (!S([t] { durchlauf::CountDownTextSpur(t, "-15000"); })) return verlassen();

            // Effect animation and frame advance of every track.
            for (long t = 0; t <= kLetzteSpur; ++t) {
                if (!S([t] { durchlauf::SpurAnimieren(t); })) return verlassen();
            }

            // Rendering of the 16 sides.
            for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
            for (int16_t seite = 0; seite <= 15; ++seite) {
                if (!S([seite] { durchlauf::SeiteRendern(seite); })) return verlassen();
            }

            // The send stage output by output: an error on one output (its box answered
            // with OK) leaves the later outputs their frames in this pass.
            if (!SendeStufe(S)) return verlassen();

            if (Simulation) {
                bool geschlossen = false;
                if (!S([&] {
                        ausgabe::SimulationsbildZeichnen(geschlossen);
                    }))
                    return verlassen();
                if (geschlossen) return;
            }
        }
        // Asleep until a device can take its next frame or something comes, instead of passes
        // that find every device busy.
        if (!S([&] { durchlauf::AufDenNaechstenDurchlaufWarten(beginn); })) return verlassen();
    } while (ausgabe::Laeuft());

    S([] { ausgabe::DmxIntervallSetzen(); });
    verlassen();
}
