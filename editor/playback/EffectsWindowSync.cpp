// Showing a figure's effect settings in the effects window (and the main window's frame-run
// controls). The busy flag is held meanwhile, so the change handlers that every assignment
// raises write nothing back; only a perspective below its threshold is replaced in the figure.
#include "editor/core/FlagHalten.h"
#include "editor/core/ShowData.h"
#include "editor/effects/EffectsWindowTexts.h"
#include "editor/effects/frmEffekts.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

namespace {

// The wait for the busy flag ends after this many event passes: its holder may sit lower on
// the same call stack, where it cannot finish while we wait (the effect loaders' bound).
constexpr int kBesetztWarteGrenze = 801;

constexpr int kModus = 20, kVorzeichen = 40, kStartwert = 60, kAutoStart = 120, kWertKopie = 140;
constexpr int kMax = 240, kMin = 260, kFlipFlop = 280;
constexpr int kBegrenzung = 164, kDunkleHaelfte = 167, kStrahlSchalter = 168, kPerspektive = 190;
constexpr int kFrameWiederholen = 395, kFrameLauf = 396, kSoftColor = 397, kEckenEchtzeit = 398;
// A perspective of 50 or less (× 20 stored) stands for "none set": the far default.
constexpr double kStandardPerspektive = 32700;

int16_t Ganz(double x) { return vb::CInt(x); }

} // namespace

void FrmHaupt::Effektsfenster_Aktualisieren(int16_t /*SpurM*/, int16_t FigurNummer) {
    const int16_t f = FigurNummer;
    if (f == -1) return;
    int durchlaeufe = 0;
    do {
        rt::DoEvents();
        ++durchlaeufe;
    } while (Besetzt && durchlaeufe < kBesetztWarteGrenze);
    // Released however the synchronisation is left; a holder lower on the stack keeps it.
    FlagHalten besetzt(Besetzt);

    rt::ErrorTrap trap("Effektsfenster_Aktualisieren", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound, vb::ErrSubscriptOutOfRange, vb::ErrInvalidPropertyValue})
        .Before([] { frmStartFenster.HideForMessage(); })
        .OnAnswer([this](int answer) { Antwortdbl = answer; });
    FrmEffekts& e = frmEffekts;
    auto P = [f](int i) { return Figures(f).Params(i); };
    // Every statement on its own: OK goes on with the next one, Cancel and the quiet errors
    // leave (the controls set so far keep their values).
    auto schritt = [&](auto&& anweisung) { return trap.Step(anweisung); };

    for (int k = 0; k <= 16; ++k) {
        if (!schritt([&] { e.checkAuto(k).SetValue(Ganz(P(kAutoStart + k))); })) return;
        if (!schritt([&] { e.checkAbsolute(k).SetValue(Ganz(P(kModus + k))); })) return;
        if (!schritt([&] { Modul_Global::EnableDissableEffektElements(static_cast<int16_t>(k), f); })) return;
    }
    for (int k = 0; k <= 16; ++k)
        if (!schritt([&] { e.scrStartEffektWert(k).SetValue(Ganz(P(kStartwert + k))); })) return;
    for (int k = 0; k <= 16; ++k) {
        if (!schritt([&] { e.scrEffektWert(k).SetValue(Ganz(P(kWertKopie + k))); })) return;
        if (!schritt([&] { e.checkVorzeichenPos(k).SetEnabled(P(kAutoStart + k) != 0); })) return;
    }
    for (int k = 0; k <= 16; ++k) {
        if (!schritt([&] { e.txtEffektGrenzeMax(k).SetText(EffektTexte::GrenzeAnzeige(k, P(kMax + k))); })) return;
        if (!schritt([&] { e.txtEffektGrenzeMin(k).SetText(EffektTexte::GrenzeAnzeige(k, P(kMin + k))); })) return;
    }
    for (int k = 0; k <= 16; ++k)
        if (!schritt([&] { e.checkFlipFlop(k).SetValue(P(kFlipFlop + k) == 0 ? 0 : 1); })) return;
    if (!schritt([&] { e.checkBegrenzung.SetValue(Ganz(P(kBegrenzung))); })) return;
    for (int i = 180; i <= 184; ++i)
        if (!schritt([&] { e.txtBildKopien(i).SetText(vb::CStr(P(i))); })) return;
    for (int i : {185, 186})
        if (!schritt([&] { e.checkSpiegeln(i).SetValue(Ganz(P(i))); })) return;
    // The live display leaves the value boxes alone for 2 s from here.
    if (!schritt([&] {
            e.tmrValueBlock.SetEnabled(false);
            e.tmrValueBlock.SetEnabled(true);
        }))
        return;
    for (int k = 0; k <= 16; ++k)
        if (!schritt([&] {
                // The centres and shifts show the figure on the edited track.
                const double editiert = k >= 7 && k <= 12 ? Figures(Tracks(EditorSpur).Figur).Params(k) : 0;
                e.txtValue(k).SetText(EffektTexte::WertAnzeige(k, P(k), editiert));
            }))
            return;
    if (!schritt([&] { e.checkOptimireEchtzeit.SetValue(Ganz(P(kEckenEchtzeit))); })) return;
    if (!schritt([&] { e.checkSoftColor.SetValue(Ganz(P(kSoftColor))); })) return;
    for (int k = 0; k <= 16; ++k)
        if (!schritt([&] { e.checkVorzeichenPos(k).SetValue(Ganz(P(kVorzeichen + k))); })) return;
    // The beam switches, bit 7 first.
    int m = 0;
    if (!schritt([&] { m = vb::CByte(P(kStrahlSchalter)); })) return;
    for (int i = 7; i >= 0; --i) {
        const int b = m / (1 << i);
        m -= (1 << i) * b;
        if (!schritt([&] { e.StrahlSchalter(i).SetValue(b); })) return;
    }
    if (!schritt([&] { CheckFrameRepeat.SetValue(Ganz(1 - P(kFrameWiederholen))); })) return;
    if (!schritt([&] { optFrameLauf(Ganz(P(kFrameLauf))).SetValue(true); })) return;
    double d = 0;
    if (!schritt([&] {
            d = P(kPerspektive) / 20;
            if (d <= 50) {
                d = kStandardPerspektive;
                Figures(f).Params(kPerspektive) = 20 * kStandardPerspektive;
            }
        }))
        return;
    if (!schritt([&] { e.scrPerspektive.SetValue(Ganz(d)); })) return;
    if (!schritt([&] { e.txtPerspektive.SetText(vb::CStr(d)); })) return;
    schritt([&] { e.optDunkleHaelfte(Ganz(P(kDunkleHaelfte))).SetValue(true); });
}
