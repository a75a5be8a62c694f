#include "editor/import/Modul_HSV_Pango.h"

#include "platform/vb/Numbers.h"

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
        if (h < 0) h += 360;
    }
    H = vb::Round(h);
    S = vb::Round((max == 0 ? 0 : d / max) * 10000) / 10000;
    V = vb::Round(max * 10000) / 10000;
}

int16_t HSVnachPalettenIndex(double H, double S, double V) {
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
    return vb::CInt(index);
}

} // namespace Modul_HSV_Pango
