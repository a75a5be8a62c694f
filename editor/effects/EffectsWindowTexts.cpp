#include "editor/effects/EffectsWindowTexts.h"

#include "platform/vb/Numbers.h"

#include <cmath>

namespace EffektTexte {

namespace {

std::string Ganz(double x) { return vb::CStr(static_cast<int64_t>(vb::CInt(x))); }
std::string Text(double x) { return vb::CStr(x); }

bool IstWinkel(int k) { return k == 1 || k >= 14; }
bool IstStauchung(int k) { return k == 2 || k == 3; }
bool IstIntensitaet(int k) { return k >= 4 && k <= 6; }
bool IstZentrumOderVerschiebung(int k) { return k >= 7 && k <= 12; }
constexpr int kFrame = 13;

// The squeeze and intensity boxes show, in percent, the current value a slider position
// gives the channel (what the live display, the limit boxes and the output use): a squeeze
// slider at v holds the factor 1 - 2v / 127 (100 at the right end, -100 at the left), an
// intensity slider at v the weight v / 127.
double StauchungProzent(double v) { return 100 - v * 200 / 127; }
double IntensitaetProzent(double v) { return v / 1.27; }

} // namespace

std::string NachWertRegler(int k, double v) {
    if (k == 0) return Ganz(v / 1.27);
    if (IstWinkel(k)) return Text(v);
    if (IstStauchung(k)) return Ganz(StauchungProzent(v));
    if (IstIntensitaet(k)) return Ganz((v + 0.5) / 1.27);
    if (IstZentrumOderVerschiebung(k)) return Ganz(v / 1.406);
    return Ganz(100 - v / 1.27);  // frame timing
}

std::optional<std::string> NachStartRegler(int k, double v) {
    if (k == 0) return Ganz(v / 1.27);
    if (IstWinkel(k)) return Text(v);
    // A restart from the start value gives the channel the same value as the value slider
    // at that position, so both sliders show it alike.
    if (IstStauchung(k)) return Ganz(StauchungProzent(v));
    if (IstIntensitaet(k)) return Ganz(IntensitaetProzent(v));
    if (IstZentrumOderVerschiebung(k)) return Ganz(v / 1.406);
    return std::nullopt;
}

std::optional<double> WertKopieAusEingabe(int k, int16_t n) {
    auto innen = [n](int von, int bis) { return n >= von && n <= bis; };
    if (k == 0) return innen(0, 100) ? std::optional<double>(vb::Int(n * 1.27)) : std::nullopt;
    if (IstWinkel(k)) return innen(-180, 180) ? std::optional<double>(n) : std::nullopt;
    // A squeeze is typed as the box shows it, the factor in percent.
    if (IstStauchung(k)) return innen(-100, 100) ? std::optional<double>(vb::Int((100 - n) * 127 / 200.0)) : std::nullopt;
    if (IstIntensitaet(k)) return innen(-100, 100) ? std::optional<double>(vb::Int(n * 1.27)) : std::nullopt;
    if (IstZentrumOderVerschiebung(k))
        return innen(-100, 100) ? std::optional<double>(vb::Int(n * 1.406)) : std::nullopt;
    if (k == kFrame) return innen(0, 100) ? std::optional<double>(vb::Int((100 - n) * 1.27)) : std::nullopt;
    return std::nullopt;
}

bool GrenzeGeprueft(int k) { return IstStauchung(k) || IstZentrumOderVerschiebung(k); }

std::optional<double> GrenzeAusText(int k, double x) {
    if (IstWinkel(k)) return x;
    if (k == 0) return x * 1.27;
    if (IstIntensitaet(k)) return (x - 50) / 50;
    if (k == kFrame) return std::nullopt;
    if (std::fabs(x) > 100) return std::nullopt;
    return x / 100;
}

std::string GrenzeAnzeige(int k, double v) {
    if (IstWinkel(k)) return Text(v);
    if (k == 0) return Ganz(v / 1.27);
    if (IstIntensitaet(k)) return Text((v + 1) * 50);
    return Text(v * 100);
}

std::string WertAnzeige(int k, double v, double vEditiert) {
    if (k == kFrame) return Ganz(100 - v / 1.27);
    if (k == 0 || IstIntensitaet(k)) return Ganz(v / 1.27);
    if (IstWinkel(k)) return Text(v);
    if (IstZentrumOderVerschiebung(k)) return Ganz(vEditiert / 1.406);
    return Ganz(StauchungProzent(v));  // squeeze
}

} // namespace EffektTexte
