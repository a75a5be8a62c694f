// The play loop: runs inside the switch-on until the Play caption no longer says output is on.
// Each pass takes the show clock, dispatches due timeline and show-part events, builds the
// special figures (clock, count-down, mouse cross), animates and advances every track,
// renders the 16 sides and hands the outputs to the send stage; in simulation mode it draws
// the simulated frame. Everything else runs at its DoEvents points; the user's keys and clicks
// only at those between two passes, and a box or dialog opened there does not hold output:
// its own event loop runs the passes until it closes.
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
#include "platform/forms/ModalDisplay.h"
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

namespace {

// One run of the play loop: its error trap and how it ended, and the passes that go on behind
// a modal display (a message or input box, a file dialog, a modal window) opened while the
// loop waits between two passes. Such a display holds the loop's own call below it until it
// closes; its event loop runs the passes instead, at the loop's cadence (this source's due
// time). A pass never runs inside another pass, nor while show data are being rebuilt
// (EditierenAktiv) or output is being switched: where none can run, the devices are blanked
// once instead of keeping their last lit frame until the display closes.
class Wiedergabe : public rt::EventSource {
public:
    enum class Ausgang { Weiter, Verlassen, Still };  // Still: left without the trap's switch-off

    explicit Wiedergabe(FrmHaupt& h) : h_(h), trap_("Abspielen", "frmHaupt"), aeussere_(innerste) {
        trap_.OnAnswer([this](int a) { h_.Antwortdbl = a; });
        basisTiefe_ = rt::ModalDisplayDepth();
        innerste = this;
        rt::AddEventSource(*this);
    }
    ~Wiedergabe() override {
        rt::RemoveEventSource(*this);
        innerste = aeussere_;
    }
    Wiedergabe(const Wiedergabe&) = delete;
    Wiedergabe& operator=(const Wiedergabe&) = delete;

    // One statement group under the loop's trap. Errors while output E is worked on are
    // logged and passed over; error 53 and Cancel leave the loop.
    template <class F>
    bool S(F&& schritt) {
        if (ende_ != Ende::Nein) return false;
        auto fehler = rt::Guard(schritt);
        if (!fehler) return true;
        rt::Err().Set(*fehler);
        if (fehler->Number() == vb::ErrFileNotFound) {
            ende_ = Ende::Fehler;
            return false;
        }
        if (AktuellerAusgabeWeg == 4) {
            diag::Log("Abspielen frmHaupt: Fehler # " + std::to_string(fehler->Number()) + " auf Ausgabe E: " +
                      fehler->Description());
            return true;
        }
        if (trap_.Step([&] { throw *fehler; })) return true;
        ende_ = Ende::Fehler;
        return false;
    }

    // The loop ends through its trap: output goes off, so no device keeps a beam standing
    // while the captions say output runs with no pass running.
    void Verlassen() {
        if (ende_ == Ende::Fehler && !ausgabe::Aus()) h_.LaserAnAus();
    }

    // The loop's own pause points between two passes (its first DoEvents and the wait): a
    // modal display opened from there has no pass below it.
    class ZwischenDurchlaeufen {
    public:
        explicit ZwischenDurchlaeufen(Wiedergabe& w) : w_(w) {
            w_.geparkt_ = true;
            w_.parkTiefe_ = rt::ModalDisplayDepth();
        }
        ~ZwischenDurchlaeufen() { w_.geparkt_ = false; }
        ZwischenDurchlaeufen(const ZwischenDurchlaeufen&) = delete;
        ZwischenDurchlaeufen& operator=(const ZwischenDurchlaeufen&) = delete;

    private:
        Wiedergabe& w_;
    };

    // Everything of one pass after its first DoEvents: show clock and events, special figures,
    // animation, rendering, the send stage and the simulation picture.
    Ausgang Durchlauf();

    // Passes behind modal displays since the loop began, and the start of the last pass.
    std::uint64_t hinterBoxen = 0;
    std::int64_t letzterBeginnNs = 0;
    Ausgang ausgang = Ausgang::Weiter;  // how a pass behind a display ended the loop

    // ---- rt::EventSource ------------------------------------------------------------------
    bool Poll() override;
    std::optional<std::int64_t> NextDueNs() override;
    bool Descriptors(std::vector<int>&) const override { return true; }  // only its due time

private:
    enum class Ende { Nein, Fehler };

    bool HinterEinerAnzeige() const { return this == innerste && rt::ModalDisplayDepth() > basisTiefe_; }
    bool DurchlaufMoeglich() const {
        return geparkt_ && rt::ModalDisplayDepth() > parkTiefe_ && !passLaeuft_ && ausgang == Ausgang::Weiter &&
               !EditierenAktiv && !LaserAnAusLaeuft;
    }
    void Dunkel();

    FrmHaupt& h_;
    rt::ErrorTrap trap_;
    Ende ende_ = Ende::Nein;
    Wiedergabe* aeussere_;
    int basisTiefe_ = 0, parkTiefe_ = 0;
    bool geparkt_ = false, passLaeuft_ = false, imPoll_ = false, dunkel_ = false;
    std::int64_t letzteDauerNs_ = 0;

    // A loop started from inside another's pause point serves the displays over it alone.
    static Wiedergabe* innerste;
};

Wiedergabe* Wiedergabe::innerste = nullptr;

// Sets a flag for the scope.
struct Markiert {
    bool& flag;
    explicit Markiert(bool& f) : flag(f) { flag = true; }
    ~Markiert() { flag = false; }
};

Wiedergabe::Ausgang Wiedergabe::Durchlauf() {
    FrmHaupt& h = h_;
    Markiert laeuft(passLaeuft_);
    // Keys and clicks wait for the next pause point: a box they open must not find this pass
    // half done below it.
    rt::DeferUserInput eingabeWartet;
    const std::int64_t beginn = win::CurrentClock().NowNs();
    auto S = [this](auto&& schritt) { return this->S(schritt); };
    auto ende = [&](Ausgang a) {
        letzteDauerNs_ = win::CurrentClock().NowNs() - beginn;
        dunkel_ = false;
        return a;
    };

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
            return ende(Ausgang::Verlassen);
        if (raus) return ende(Ausgang::Still);
        if (!S([] { durchlauf::TimelineEreignisse(ShowZeit); })) return ende(Ausgang::Verlassen);
        if (!S([] { durchlauf::ShowpartEreignisse(ShowZeit); })) return ende(Ausgang::Verlassen);
    } else {
        if (!S([&] {
                h.xtime.Halt();
                LiveShowZeit = h.xtime.RunTime() - AusgabeStartZeit;
                durchlauf::ShowpartEreignisse(LiveShowZeit);
            }))
            return ende(Ausgang::Verlassen);
    }

    if (!S([&] {
            h.xtime.Halt();
            DurchlaufZeit = h.xtime.RunTime();
            DurchlaufDauer = DurchlaufZeit - LetzteDurchlaufZeit;
            h.VerzerrungsDelta_T = DurchlaufDauer / 20;
        }))
        return ende(Ausgang::Verlassen);
    if (!S([&] {
            if (DurchlaufDauer > 0 && frmBlack.Visible() && formOptionen.check_Speedometer.Value() == rt::vbChecked) {
                h.DurchlaufMittel = (h.DurchlaufMittel * 49 + DurchlaufDauer) / 50;
                frmBlack.Speed(0).SetWidth(1000 / DurchlaufDauer);
                if (h.DurchlaufMittel > 0) frmBlack.Speed(1).SetLeft(1000 / h.DurchlaufMittel);
            }
        }))
        return ende(Ausgang::Verlassen);
    LetzteDurchlaufZeit = DurchlaufZeit;
    SimulationPunktzahl = -7;

    if (!EditierenAktiv) {
        // Count-down figures: the first track of each chosen side carries the text, the
        // other two the figures of the count-down figure window.
        if (CountDownLaeuft) {
            if (!S([] { durchlauf::CountDownSeiten(); })) return ende(Ausgang::Verlassen);
            for (long t = 0; t <= kLetzteSpur; ++t)
                if (!S([t] { durchlauf::CountDownSpur(t); })) return ende(Ausgang::Verlassen);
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
                return ende(Ausgang::Verlassen);
        }

        // Count-down text on the first track of each side.
        for (long t = 0; t <= 45; t += 3)
            if (!S([t] { durchlauf::CountDownTextSpur(t, "-15000"); })) return ende(Ausgang::Verlassen);

        // Effect animation and frame advance of every track.
        for (long t = 0; t <= kLetzteSpur; ++t) {
            if (!S([t] { durchlauf::SpurAnimieren(t); })) return ende(Ausgang::Verlassen);
        }

        // Rendering of the 16 sides.
        for (long o = 0; o <= 15; ++o) OutputPointCount(o) = 0;
        for (int16_t seite = 0; seite <= 15; ++seite) {
            if (!S([seite] { durchlauf::SeiteRendern(seite); })) return ende(Ausgang::Verlassen);
        }

        // The send stage output by output: an error on one output (its box answered
        // with OK) leaves the later outputs their frames in this pass.
        if (!SendeStufe(S)) return ende(Ausgang::Verlassen);

        if (h.Simulation) {
            bool geschlossen = false;
            if (!S([&] { ausgabe::SimulationsbildZeichnen(geschlossen); })) return ende(Ausgang::Verlassen);
            if (geschlossen) return ende(Ausgang::Still);
        }
    }
    return ende(Ausgang::Weiter);
}

std::optional<std::int64_t> Wiedergabe::NextDueNs() {
    if (!HinterEinerAnzeige() || !ausgabe::Laeuft()) return std::nullopt;
    const std::int64_t jetzt = win::CurrentClock().NowNs();
    if (DurchlaufMoeglich()) {
        const std::int64_t vorlauf = std::clamp<std::int64_t>(letzteDauerNs_ / 2, 0, durchlauf::kReferenzDurchlaufNs / 4);
        return std::max(jetzt, durchlauf::NaechsterDurchlaufNs(letzterBeginnNs, vorlauf, jetzt));
    }
    if (!dunkel_) return jetzt;
    return std::nullopt;
}

bool Wiedergabe::Poll() {
    if (imPoll_) return false;  // a DoEvents of the pass or of the blanking below
    const auto faellig = NextDueNs();
    if (!faellig || *faellig > win::CurrentClock().NowNs()) return false;
    Markiert imPoll(imPoll_);
    if (DurchlaufMoeglich()) {
        ++hinterBoxen;
        letzterBeginnNs = win::CurrentClock().NowNs();
        ausgang = Durchlauf();
        if (ausgang == Ausgang::Verlassen) Dunkel();  // switched off when the loop resumes
        return true;
    }
    Dunkel();
    return true;
}

void Wiedergabe::Dunkel() {
    if (dunkel_) return;
    dunkel_ = true;
    diag::Log("Abspielen frmHaupt: keine Durchlaeufe hinter der Anzeige, die Ausgaben sind dunkel");
    for (long o = 0; o <= 15; ++o)
        if (auto fehler = rt::Guard([o] { ausgabe::GeraetStoppen(o); }))
            diag::Log("Abspielen frmHaupt: Ausgabe " + std::to_string(o) + " nicht dunkel: " + fehler->Description());
}

} // namespace

void FrmHaupt::Abspielen() {
    Wiedergabe w(*this);
    using Ausgang = Wiedergabe::Ausgang;
    auto beendet = [&] {
        if (w.ausgang == Ausgang::Weiter) return false;
        if (w.ausgang == Ausgang::Verlassen) w.Verlassen();
        return true;
    };

    w.S([&] {
        for (long k = 0; k <= 15; ++k) {
            xtime.Halt();
            RiyaNaechsterFrame(k) = xtime.RunTime();
            LeerDurchlaeufe(k) = 0;
        }
        if (Sequence.UBound() < 10 && TimelineSpielt) Klick(frmSequenzer.Play);
    });

    do {
        const std::uint64_t hinterBoxenVorher = w.hinterBoxen;
        const std::int64_t beginn = win::CurrentClock().NowNs();
        {
            Wiedergabe::ZwischenDurchlaeufen pause(w);
            if (!w.S([] { rt::DoEvents(); })) return w.Verlassen();
        }
        if (beendet()) return;
        // Passes ran behind a display meanwhile: the next one is due after the last of them.
        if (w.hinterBoxen == hinterBoxenVorher) {
            w.letzterBeginnNs = beginn;
            const Ausgang a = w.Durchlauf();
            if (a == Ausgang::Verlassen) return w.Verlassen();
            if (a == Ausgang::Still) return;
        }
        // Asleep until a device can take its next frame or something comes, instead of passes
        // that find every device busy.
        {
            Wiedergabe::ZwischenDurchlaeufen pause(w);
            if (!w.S([&] { durchlauf::AufDenNaechstenDurchlaufWarten(w.letzterBeginnNs); })) return w.Verlassen();
        }
        if (beendet()) return;
    } while (ausgabe::Laeuft());

    w.S([] { ausgabe::DmxIntervallSetzen(); });
    w.Verlassen();
}
