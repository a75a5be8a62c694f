/*
 * Converts between byte RGB and HSV and sorts HSV colours into palette slots. The functions share
 * no state and need no call order. Hue is in degrees, saturation and value are fractions of 1, so
 * what Bestimme_HSV returns can go straight into either of the other two.
 */
#include "editor/import/Modul_HSV_Pango.h"

#include "platform/forms/Dialogs.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/Numbers.h"

#include <cmath>

using vb::literals::operator""_cp;

namespace Modul_HSV_Pango {

void Bestimme_HSV(uint8_t r, uint8_t g, uint8_t b, double& H, double& S, double& V) {
    const double rr = r / 255.0, gg = g / 255.0, bb = b / 255.0;
    // On ties red wins over green and blue, green over blue.
    double max = rr, min = rr;
    if (gg > max) max = gg;
    if (bb > max) max = bb;
    if (gg < min) min = gg;
    if (bb < min) min = bb;
    const double d = max - min;
    double h = 0;
    if (d != 0) {
        if (max == rr) h = 60 * (gg - bb) / d;
        else if (max == gg) h = 60 * ((bb - rr) / d + 2);
        else h = 60 * ((rr - gg) / d + 4);
        // Only the red branch can go negative, when blue exceeds green. Rounding afterwards can
        // still give 360: RGB 255, 0, 1 has hue 359.76.
        if (h < 0) h += 360;
    }
    // Whole numbers, halves to even (as the language's Round; cheap enough per point).
    H = std::nearbyint(h);
    S = std::nearbyint((max == 0 ? 0 : d / max) * 10000) / 10000;
    V = std::nearbyint(max * 10000) / 10000;
}

void HSVnachRGB(double H, double S, double V, uint8_t& R, uint8_t& G, uint8_t& B) {
    // A hue that is not a number cannot be brought into range; it is taken as 0.
    if (!std::isfinite(H)) H = 0;
    else if (H < 0) H += 360 * std::ceil(-H / 360);
    else if (H > 360) H -= 360 * std::ceil((H - 360) / 360);
    // Written as a negated range test so that a NaN saturation is rejected too.
    if (!(S >= 0 && S <= 1)) {
        rt::MsgBox("fehler HSV nach RGB Umwandeln... Sättigung_S ausserhalb Grenzwerte"_cp);
        R = G = B = 0;
        return;
    }
    if (V < 0) V = 0;
    if (V > 1) V = 1;
    const auto kanal = [](double x) { return static_cast<uint8_t>(std::nearbyint(x * 255)); };
    if (V == 0) {
        R = G = B = 0;
        return;
    }
    if (S == 0) {
        R = G = B = kanal(V);
        return;
    }
    // Hue 90 with S = V = 1 gives sector 1, f = 0.5 and q = 0.5, hence RGB 128, 255, 0. Hue 360
    // gives sector 6 with f = 0, where t equals p, the same colour as hue 0.
    const int sektor = static_cast<int>(H / 60);
    const double f = H / 60 - sektor;
    const double p = V * (1 - S), q = V * (1 - S * f), t = V * (1 - S * (1 - f));
    double r = V, g = t, b = p;  // sectors 0 and 6
    switch (sektor) {
    case 1: r = q, g = V, b = p; break;
    case 2: r = p, g = V, b = t; break;
    case 3: r = p, g = q, b = V; break;
    case 4: r = t, g = p, b = V; break;
    case 5: r = V, g = p, b = q; break;
    default: break;
    }
    R = kanal(r);
    G = kanal(g);
    B = kanal(b);
}

int16_t HSVnachPalettenIndex(double H, double S, double V) {
    // Whole degrees leave no gap between the ranges below, such as 60 to 61.
    const double h = vb::Int(H);
    double index = 0;
    if (V < 0.25) index = -1;
    else if (S == 0) index = 56;
    else if (h == 0 && S == 1) index = 0;
    else if (h == 0) index = S * 7 + 56;
    else if (h >= 1 && h <= 60) index = h / 3.75;
    else if (h >= 61 && h <= 120) index = (h - 61) / 8.42857 + 17;
    else if (h >= 121 && h <= 180) index = (h - 121) / 8.42857 + 25;
    else if (h >= 181 && h <= 240) index = (h - 181) / 8.42857 + 33;
    else if (h >= 241 && h <= 299) index = (h - 241) / 8.42857 + 41;
    else if (h >= 300 && h <= 360) index = (1 - S) * 8 + 48;
    // Rounds to the nearest slot: hue 10 gives 2.67, so index 3.
    return vb::CInt(index);
}

} // namespace Modul_HSV_Pango
