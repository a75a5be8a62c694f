// Loading a figure's effect channels onto a track: the full loader run when a figure is put
// on a track, the light one run while effects are edited, and the frame-channel timing.
#include "editor/core/FlagHalten.h"
#include "editor/core/ShowData.h"
#include "editor/live/TrackEvents.h"
#include "editor/live/frmLive.h"
#include "editor/playback/EffectState.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <cmath>
#include <optional>

namespace {

using namespace EffektKanal;

// Where a figure keeps the settings of channel k: parameter base + k.
constexpr int kModus = 20;            // 0 speed, other absolute
constexpr int kStartrichtung = 40;    // 1: a restart resets the step factor
constexpr int kStartwert = 60;        // the start value of a speed-mode channel
constexpr int kAutoStart = 120;       // 1: restart the channel whenever the figure is loaded
constexpr int kGesetzterWert = 140;   // the value last set in the effects window
constexpr int kMax = 240;
constexpr int kMin = 260;
constexpr int kFlipFlop = 280;
// Single parameters.
constexpr int kFrameModus = kModus + Frame;   // 1: the frame channel chooses a frame
constexpr int kStrahlSchalter = 168;
constexpr int kPerspektive = 190;
constexpr int kBeatFrameZeit = 355;           // ms × 50 per frame; 0 = no beat timing
constexpr int kDmxMakroKopplung = 394;        // 1: select the DMX macro of the figure's key
constexpr int kFrameLaufModus = 396;          // 0, 2 forwards from the first frame, 1 backwards

constexpr double kStandardPerspektive = 654000;  // 20 × 32700
// The change loader takes a perspective below this for unset.
constexpr double kKleinstePerspektive = 1000;

// A loader waits this many event passes at most for the busy flag: its holder may sit lower
// on the same call stack, where it cannot finish while we wait.
constexpr int kBesetztWarteGrenze = 800;
// The DMX-macro key of track 0, pressed for a coupled figure.
constexpr int32_t kDmxMakroSpur = 19;
constexpr int32_t kTasteGedrueckt = 143;

double P(int16_t f, int i) { return Figures(f).Params(i); }

// Waits for the busy flag, processing window events; true unless `aufgeben` says to stop.
template <class Abbruch>
bool AufBesetztWarten(Abbruch aufgeben) {
    int durchlaeufe = 0;
    do {
        rt::DoEvents();
        if (aufgeben()) return false;
        ++durchlaeufe;
    } while (frmHaupt.Besetzt && durchlaeufe <= kBesetztWarteGrenze);
    return true;
}

// Channel k's limits and bounce switch on track t, as figure f sets them.
void GrenzenLaden(int16_t t, int k, int16_t f) {
    EffektMax(t, k) = P(f, kMax + k);
    EffektMin(t, k) = P(f, kMin + k);
    EffektFlipFlop(t, k) = P(f, kFlipFlop + k);
}

// Restarts channel k of track t from figure f: its current value from the start value
// (speed mode) or the set value (absolute mode), and its step factor when the figure asks.
void KanalNeuStarten(int16_t t, int k, int16_t f) {
    const bool speed = P(f, kModus + k) == 0;
    const double x = speed ? P(f, kStartwert + k) : P(f, k);
    double& v = TrackEffects(t, k);
    double schritt = 0.01;
    switch (k) {
    case Groesse: v = speed ? P(f, kStartwert) / 1.27 : EffektStartWerte(t, k); break;
    case Rotation:
    case RotationX:
    case RotationY:
    case RotationZ:
        v = speed ? P(f, kStartwert + k) : EffektStartWerte(t, k);
        schritt = 0.005;
        break;
    case StauchungX:
    case StauchungY: v = 1 - 2 * x / 127; break;
    case Rot:
    case Gruen:
    case Blau: v = 1 - 2 * (127 - x) / 127; break;
    case DrehZentrumX:
    case DrehZentrumY:
        v = x / 127;
        schritt = 0.005;
        break;
    default: v = x / 127; break;  // squeeze centre and shift
    }
    // Without "same start direction" the factor keeps its value and with it the direction.
    if (P(f, kStartrichtung + k) == 1) EffektFaktoren(t, k) = schritt;
}

// Milliseconds × 50 per frame when the N frames of the figure last the beats the divider
// chooses at `bpm`; nullopt for a divider that sets nothing.
std::optional<double> BeatFrameZeit(int16_t teiler, double bpm, double n) {
    double laeufeProSekunde;  // how often the whole figure runs per second
    switch (teiler) {
    case 0: return 0.0;
    case 1: laeufeProSekunde = bpm / 16 / 60; break;
    case 2: laeufeProSekunde = bpm / 8 / 60; break;
    case 3: laeufeProSekunde = bpm / 4 / 60; break;
    case 4: laeufeProSekunde = bpm / 2 / 60; break;
    case 5: laeufeProSekunde = bpm / 60; break;
    case 6: laeufeProSekunde = 2 * bpm / 60; break;
    case 7: laeufeProSekunde = 4 * bpm / 60; break;
    case 8: laeufeProSekunde = 8 * bpm / 60; break;
    case 9: laeufeProSekunde = 16 * bpm / 60; break;
    default: return std::nullopt;
    }
    // A tempo of 0 must not reach the figure as an infinite frame time, nor a negative one
    // as a negative frame time: both are the division error.
    if (!(laeufeProSekunde > 0)) vb::Raise(vb::ErrDivisionByZero);
    const double wert = 1000 / laeufeProSekunde / n * 50;
    if (!std::isfinite(wert)) vb::Raise(vb::ErrOverflow);
    return wert;
}

} // namespace

bool FrmHaupt::BesetztAbwarten() {
    for (int durchlaeufe = 0; Besetzt && durchlaeufe <= kBesetztWarteGrenze; ++durchlaeufe) rt::DoEvents();
    if (Besetzt) diag::Log("BesetztAbwarten: the busy flag was still set after " +
                           std::to_string(kBesetztWarteGrenze + 1) + " event passes; going on");
    return !Besetzt;
}

void FrmHaupt::ModusSetzen(int16_t SpurM, int16_t FigurNummer) {
    // A new tempo re-triggers the live key: only the figure's timing changes.
    if (BpmNurTiming) {
        SetFrameTiming(FigurNummer, SpurM);
        return;
    }
    AufBesetztWarten([] { return false; });
    // Held for the rest of the loader; a holder lower on the stack keeps it after the end.
    FlagHalten besetzt(Besetzt);

    rt::ErrorTrap trap("ModusSetzen", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound})
        .Before([] { frmStartFenster.HideForMessage(); })
        .Suffix([SpurM] { return " Spur war=" + vb::CStr(static_cast<int64_t>(SpurM)); })
        .OnAnswer([this](int answer) { Antwortdbl = answer; });
    const int16_t t = SpurM;
    const int16_t f = FigurNummer;

    if (f != -1) {
        for (int k = 0; k <= Letzter; ++k) {
            // A mode outside 0 … 255 is reported; the flag keeps its value.
            if (!trap.Step([&] { EffektFlags(t, k) = vb::CByte(P(f, kModus + k)); })) return;
            if (!trap.Step([&] {
                    if (P(f, kAutoStart + k) == 1) Figures(f).Params(k) = P(f, kGesetzterWert + k);
                }))
                return;
            if (!trap.Step([&] {
                    if (k != Frame) EffektStartWerte(t, k) = P(f, k);
                }))
                return;
            if (!trap.Step([&] {
                    if (k != Frame && P(f, kAutoStart + k) == 1) KanalNeuStarten(t, k, f);
                }))
                return;
            if (!trap.Step([&] { GrenzenLaden(t, k, f); })) return;
        }
        if (!trap.Step([&] {
                const double m = P(f, kFrameLaufModus);
                if (m == 0 || m == 2) {
                    Tracks(t).Frame = 0;
                    EffektFaktoren(t, Frame) = 1;
                } else if (m == 1) {
                    Tracks(t).Frame = static_cast<int32_t>(Figures(f).Frames.UBound());
                    EffektFaktoren(t, Frame) = -1;
                }
            }))
            return;
        if (!trap.Step([&] {
                SpurPerspektive(t) = P(f, kPerspektive);
                if (SpurPerspektive(t) == 0) SpurPerspektive(t) = kStandardPerspektive;
            }))
            return;
        SetFrameTiming(f, t);
    }

    // The coupled DMX macro is the one of the lowest key slot that plays the figure.
    if (!trap.Step([&] {
            if (P(f, kDmxMakroKopplung) != 1) return;
            for (long i = 0; i <= KeyFigur.UBound(); ++i) {
                if (KeyFigur(i) == f) {
                    Modul_Global::SpurEventAusfuehren(kDmxMakroSpur, kTasteGedrueckt, static_cast<int32_t>(i), 0);
                    return;
                }
            }
        }))
        return;
    trap.Step([&] { SpurStrahlSchalter(t) = P(f, kStrahlSchalter); });
}

void FrmHaupt::ChangeEffektModusSetzen(int16_t SpurM, int16_t FigurNummer) {
    // Bounded like ModusSetzen's wait: a holder lower on the call stack would otherwise
    // keep this waiting for ever.
    if (!AufBesetztWarten([FigurNummer] { return FigurNummer == -1; })) return;
    FlagHalten besetzt(Besetzt);

    rt::ErrorTrap trap("ChangeEffektModusSetzen", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int answer) { Antwortdbl = answer; });
    const int16_t t = SpurM;
    const int16_t f = FigurNummer;

    for (int k = 0; k <= Letzter; ++k) {
        if (k != Frame) {
            if (!trap.Step([&] { EffektStartWerte(t, k) = P(f, k); })) return;
        } else {
            SetFrameTiming(f, t);
        }
        if (!trap.Step([&] { GrenzenLaden(t, k, f); })) return;
    }
    // The perspective comes from the figure being edited, which both callers pass.
    if (!trap.Step([&] {
            const int16_t g = Tracks(EditorSpur).Figur;
            SpurPerspektive(t) = P(g, kPerspektive);
            if (SpurPerspektive(t) < kKleinstePerspektive) {
                Figures(g).Params(kPerspektive) = kStandardPerspektive;
                SpurPerspektive(t) = kStandardPerspektive;
            }
        }))
        return;
    trap.Step([&] { SpurStrahlSchalter(t) = P(f, kStrahlSchalter); });
}

void FrmHaupt::SetFrameTiming(int16_t FigurNummer, int16_t SpurN) {
    rt::ErrorTrap trap("SetFrameTiming", "frmHaupt");
    trap.Short()
        .Before([] { frmStartFenster.HideForMessage(); })
        .OnAnswer([this](int answer) { Antwortdbl = answer; });
    const int16_t f = FigurNummer;
    const int16_t t = SpurN;

    // Retry goes on with the next statement, so each statement is a step; Cancel ends the
    // program.
    long L = 0;
    trap.Step([&] { L = Figures(f).Frames.UBound(); });
    if (!BpmNurTiming) {
        if (L > 0 && P(f, kFrameModus) == 1) {
            // The channel value 0 … 127 chooses the frame. Multiplied before dividing, so
            // 127 lands exactly on the last frame (127 / (127 / L) falls short for some L).
            double pos = 0;
            trap.Step([&] { pos = P(f, Frame) * static_cast<double>(L) / 127; });
            trap.Step([&] {
                const double m = P(f, kFrameLaufModus);
                if (m == 0 || m == 2) Tracks(t).Frame = vb::CLng(vb::Int(pos));
                else if (m == 1) Tracks(t).Frame = vb::CLng(static_cast<double>(L) - vb::Int(pos));
            });
            trap.Step([&] { SpurFramePosition(t) = Tracks(t).Frame; });
        } else if (L > 0) {
            // The channel value sets the frame speed.
            trap.Step([&] { FrameTempo = 1 - P(f, Frame) / 127; });
            trap.Step([&] { SpurFramePosition(t) = Tracks(t).Frame; });
        } else {
            trap.Step([&] { Tracks(t).Frame = 0; });
            trap.Step([&] { SpurFramePosition(t) = 0; });
        }
    }

    // The beat frame time belongs to a live key's trigger only.
    if (!LiveTasteAktiv) return;
    trap.Step([&] {
        const int16_t teiler = LiveBPMTeiler;
        if (teiler < 0 || teiler > 9) return;
        const double bpm = teiler == 0 ? 0 : vb::CDbl(frmLive.txtBPMRate.Text());
        if (auto wert = BeatFrameZeit(teiler, bpm, static_cast<double>(L) + 1)) Figures(f).Params(kBeatFrameZeit) = *wert;
    });
}
