// The per-output routed colour tables and colour curves, and the spline they are built with.
#include "editor/output/ColourCurves.h"

#include "editor/canvas/ColourTable.h"
#include "editor/core/ShowData.h"
#include "editor/import/Spline.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <exception>

vb::VBArray2<uint8_t> KennlinieR(0, 15, 0, 255);
vb::VBArray2<uint8_t> KennlinieG(0, 15, 0, 255);
vb::VBArray2<uint8_t> KennlinieB(0, 15, 0, 255);
vb::VBArray<float> StuetzstellenX;
vb::VBArray<float> StuetzstellenY;
vb::VBArray<float> KurvenX;
vb::VBArray<float> KurvenWerte;

void ResetColourCurves() {
    KennlinieR.Clear();
    KennlinieG.Clear();
    KennlinieB.Clear();
    StuetzstellenX.Erase();
    StuetzstellenY.Erase();
    KurvenX.Erase();
    KurvenWerte.Erase();
}

namespace {

// Divisions of the spline raise the language's error instead of giving infinities.
float Teile(float a, float b) {
    if (b == 0) throw vb::VbError(a == 0 ? vb::ErrOverflow : vb::ErrDivisionByZero);
    return a / b;
}

} // namespace

namespace Spline {

bool Splines(const vb::VBArray<float>& x, const vb::VBArray<float>& y) {
    bool ergebnis = false;
    auto fehler = rt::Guard([&] {
        const long n = x.UBound();
        vb::VBArray<float> a(1, n), b(1, n), c(1, n), d(1, n), h(1, n), alpha(1, n), l(1, n), mu(1, n), z(1, n);
        for (long j = 1; j <= n; ++j) a(j) = y(j);
        for (long j = 1; j <= n - 1; ++j) h(j) = x(j + 1) - x(j);
        for (long j = 2; j <= n - 1; ++j)
            alpha(j) = Teile(3 * (a(j + 1) * h(j - 1) - a(j) * (x(j + 1) - x(j - 1)) + a(j - 1) * h(j)),
                             h(j - 1) * h(j));
        l(1) = 1;
        mu(1) = 0;
        z(1) = 0;
        for (long j = 2; j <= n - 1; ++j) {
            l(j) = 2 * (x(j + 1) - x(j - 1)) - h(j - 1) * mu(j - 1);
            mu(j) = Teile(h(j), l(j));
            z(j) = Teile(alpha(j) - h(j - 1) * z(j - 1), l(j));
        }
        l(n) = 1;
        z(n) = 0;
        c(n) = 0;
        for (long k = n - 1; k >= 1; --k) {
            c(k) = z(k) - mu(k) * c(k + 1);
            b(k) = Teile(a(k + 1) - a(k), h(k)) - h(k) * (c(k + 1) + 2 * c(k)) / 3;
            d(k) = Teile(c(k + 1) - c(k), 3 * h(k));
        }
        SplineAnzahl[0] = static_cast<int16_t>(n);
        SplineAnzahl[1] = static_cast<int16_t>(KurvenX.UBound());
        ergebnis = Ausgabe(x, a, b, c, d, SplineAnzahl);
    });
    if (!fehler) return ergebnis;
    rt::Err().Set(*fehler);
    frmStartFenster.HideForMessage();
    rt::MsgBox("Fehler # Fehler in modul Splines function Splines");
    return false;
}

} // namespace Spline

namespace {

// While a KennlinienSammlung is alive, the curves are drawn once, at its end, for the last
// output corrected: each output's drawing starts with Cls on the same three pictures, so only
// the last one's drawing is left anyway, and a correction of all sixteen outputs spent most
// of its time clearing and plotting pictures nobody saw.
int sammlungen = 0;
int16_t gesammelteAusgabe = -1;

void KennlinienZeichnen(int16_t HardwareNummer) {
    const vb::VBArray2<uint8_t>* kurven[3] = {&KennlinieR, &KennlinieG, &KennlinieB};
    constexpr int32_t farben[3] = {255, 65280, 16711680};
    for (int k = 0; k <= 2; ++k) formOptionen.picKennlinie(k).Cls();
    for (int i = 0; i <= 255; ++i)
        for (int k = 0; k <= 2; ++k) formOptionen.picKennlinie(k).PSet(i, (*kurven[k])(HardwareNummer, i), farben[k]);
}

} // namespace

KennlinienSammlung::KennlinienSammlung() {
    if (sammlungen++ == 0) gesammelteAusgabe = -1;
}

KennlinienSammlung::~KennlinienSammlung() noexcept(false) {
    if (--sammlungen > 0 || gesammelteAusgabe < 0) return;
    const int16_t ausgabe = gesammelteAusgabe;
    gesammelteAusgabe = -1;
    // Also when a correction failed part way: the pictures show the last output whose curves
    // were built, as they did when each output drew its own.
    try {
        KennlinienZeichnen(ausgabe);
    } catch (...) {
        if (std::uncaught_exceptions() == 0) throw;
    }
}

void FrmHaupt::Laserfarbpalette_Erstellen(int16_t HardwareNummer) {
    FarbMapping_undUmleitung(HardwareNummer);
    Laserkorrektur_SplinesErstellen(HardwareNummer);
    rt::DoEvents();
    if (sammlungen > 0) gesammelteAusgabe = HardwareNummer;
    else KennlinienZeichnen(HardwareNummer);
}

void FrmHaupt::FarbMapping_undUmleitung(int16_t DeviceNr_AA) {
    bool vorhanden[3];
    for (int c = 0; c <= 2; ++c) vorhanden[c] = Steigung(DeviceNr_AA, c) > 0;
    const bool alle = vorhanden[0] && vorhanden[1] && vorhanden[2];
    const long letzte = std::min(Farbtabelle.UBound(1), AusgabeFarbtabelleTabelle::kFarbObergrenze);
    for (long f = Farbtabelle.LBound(1); f <= letzte; ++f) {
        const uint8_t v[3] = {vb::CByte(Farbtabelle(f, 0)), vb::CByte(Farbtabelle(f, 1)), vb::CByte(Farbtabelle(f, 2))};
        double* zeile = &AusgabeFarbtabelle(DeviceNr_AA, f, 0);
        if (alle) {
            // Every channel is its own mean: the levels as they are.
            for (int c = 0; c <= 2; ++c) zeile[c] = v[c];
            continue;
        }
        float summe[3] = {0, 0, 0}, anzahl[3] = {0, 0, 0};
        for (int c = 0; c <= 2; ++c) {
            if (vorhanden[c]) {
                summe[c] += v[c];
                anzahl[c] += 1;
            } else if (v[c] > 0) {
                // A missing channel's colour goes to both others.
                for (int andere = 0; andere <= 2; ++andere) {
                    if (andere == c) continue;
                    summe[andere] += v[c];
                    anzahl[andere] += 1;
                }
            }
        }
        for (int c = 0; c <= 2; ++c) zeile[c] = anzahl[c] == 0 ? 0 : vb::CByte(summe[c] / anzahl[c]);
    }
}

void FrmHaupt::Laserkorrektur_SplinesErstellen(int16_t DeviceNr_ABC) {
    const long n = DeviceNr_ABC;
    StuetzstellenX.ReDim(1, 3);
    StuetzstellenY.ReDim(1, 3);
    KurvenX.ReDim(0, 255);
    KurvenWerte.ReDim(0, 255);
    vb::VBArray2<uint8_t>* kurven[3] = {&KennlinieR, &KennlinieG, &KennlinieB};
    const uint8_t mitteX[3] = {R_Mid_Position(n), G_Mid_Position(n), B_Mid_Position(n)};
    const uint8_t mitteY[3] = {R_mid_Farbkorrektur(n), G_mid_Farbkorrektur(n), B_mid_Farbkorrektur(n)};
    for (int c = 0; c <= 2; ++c) {
        const double S = Steigung(n, c);
        const double O = Offset(n, c);
        const bool kurve = S != 0 && S != 255;
        if (kurve) {
            StuetzstellenX(1) = 0;
            StuetzstellenY(1) = vb::CByte(O);
            StuetzstellenX(2) = mitteX[c];
            StuetzstellenY(2) = mitteY[c];
            StuetzstellenX(3) = 255;
            StuetzstellenY(3) = vb::CByte(S * 255 + O);
            // A failed build keeps this channel's and the later channels' curves.
            if (!Spline::Splines(StuetzstellenX, StuetzstellenY)) return;
        }
        auto& k = *kurven[c];
        for (long v = 0; v <= 255; ++v) {
            if (S == 0) {
                k(n, v) = 0;
            } else if (S == 255) {
                k(n, v) = v == 0 ? 0 : 255;
            } else {
                KurvenWerte(v) = std::clamp(KurvenWerte(v), 0.0f, 255.0f);
                k(n, v) = vb::CByte(KurvenWerte(v));
            }
        }
    }
    KennlinieR(n, 0) = 0;
    KennlinieG(n, 0) = 0;
    KennlinieB(n, 0) = 0;
}
