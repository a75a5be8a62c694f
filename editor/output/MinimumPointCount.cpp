// The dark picture of an output that received no point in a pass, and the colour wizard's
// test picture on the output it calibrates.
#include "editor/core/Modul_Global.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/output/OutputPoints.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kGradZuRad = 0.017453292519943278;
constexpr double kPi = 3.14159265358979;

// Appends one point: the count is raised first and the point written at the new count.
void Anhaengen(long o, const OutputPoint& p) {
    const int16_t n = OutputPointCount(o);
    if (n >= OutputPointTabelle::kObergrenze) throw vb::VbError(vb::ErrSubscriptOutOfRange);
    OutputPoints(o, n + 1) = p;
    OutputPointCount(o) = static_cast<int16_t>(n + 1);
}

OutputPoint Dunkel(int32_t x, int32_t y, bool ecke = false) {
    OutputPoint p;
    p.X = x;
    p.Y = y;
    p.Strecke = true;
    p.Ecke = ecke;
    return p;
}

// Half to even, as every conversion to a whole number.
int32_t Ganz(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

} // namespace

void FrmHaupt::SetzeMindestPunktzahl(int16_t& LogAusgabeSpurNr) {
    const long o = LogAusgabeSpurNr;
    // Outputs A to D report an error (OK goes on with the next statement); the others leave
    // at once, keeping what was appended.
    rt::ErrorTrap trap("SetzeMindestPunktzahl", "frmHaupt");
    trap.Middle(" wurde ausgeloest in Sub SetzeMindestPunktzahl_FrmHaupt von ");
    auto statement = [&](auto&& body) -> bool {
        if (o >= 0 && o <= 3) return trap.Step(body);
        return !rt::Guard(body);
    };

    bool testbild = false;
    if (!statement([&] { testbild = formOptionen.ComboDeviceNr(0).ListIndex() == o && FarbkorrekturTestAktiv; }))
        return;

    if (testbild) {
        if (!statement([&] { OutputPointCount(o) = 0; })) return;
        const bool einzelstrahl = frmFarbkorektur.optScanning(1).Value();
        const bool dauerstrich = frmFarbkorektur.optBlanking(0).Value();
        const int16_t mitR = frmFarbkorektur.checkVerwendeFarbe(0).Value();
        const int16_t mitG = frmFarbkorektur.checkVerwendeFarbe(1).Value();
        const int16_t mitB = frmFarbkorektur.checkVerwendeFarbe(2).Value();
        // 31 rings of 18 points, starting at the top and running clockwise.
        for (int r = 7000; r <= 10000; r += 100) {
            int toggle = -1;
            for (int a = 1; a <= 360; a += 20) {
                if (!statement([&] {
                        OutputPoint p;
                        if (!einzelstrahl) {
                            p.X = static_cast<int32_t>(std::floor(r * std::sin(a * kGradZuRad)));
                            p.Y = static_cast<int32_t>(std::floor(r * std::cos(a * kGradZuRad)));
                        }
                        p.Strecke = true;
                        toggle = -toggle;
                        if (toggle == 1 || dauerstrich) {
                            p.R = static_cast<int16_t>(FarbkorrekturTestFarbe.R * mitR);
                            p.G = static_cast<int16_t>(FarbkorrekturTestFarbe.G * mitG);
                            p.B = static_cast<int16_t>(FarbkorrekturTestFarbe.B * mitB);
                            p.I = 255;
                        }
                        Anhaengen(o, p);
                    }))
                    return;
            }
        }
        // In blank mode the picture starts and ends dark.
        if (!dauerstrich) {
            if (!statement([&] { OutputPoints(o, OutputPointCount(o)) = Dunkel(OutputPoints(o, OutputPointCount(o)).X, OutputPoints(o, OutputPointCount(o)).Y); }))
                return;
            if (!statement([&] { OutputPoints(o, 1) = Dunkel(OutputPoints(o, 1).X, OutputPoints(o, 1).Y); })) return;
        }
        statement([] { Modul_Global::Warte(200); });
        return;
    }

    int m = 0;
    if (!statement([&] { m = NoPointStyle(o); })) return;
    switch (m) {
    case 0:
        statement([&] { Anhaengen(o, Dunkel(NoPointValue(o, 0), NoPointValue(o, 1))); });
        break;
    case 1:
        if (!statement([&] { Anhaengen(o, Dunkel(NoPointValue(o, 0), NoPointValue(o, 1), true)); })) return;
        statement([&] { Anhaengen(o, Dunkel(NoPointValue(o, 2), NoPointValue(o, 3), true)); });
        break;
    case 2: {
        if (!statement([&] { OutputPointCount(o) = 0; })) return;
        double r = 0, cx = 0, cy = 0, st = 20;
        if (!statement([&] {
                r = NoPointValue(o, 2);
                cx = NoPointValue(o, 0);
                cy = NoPointValue(o, 1);
            }))
            return;
        // The ellipse tool's step rule, at most 20 degrees. At least 1 degree: a radius
        // beyond the options' range (from a settings file) would make it 0 and the loop
        // would never end.
        if (!statement([&] {
                st = std::floor(32676.0 / (1.5 * 3.1415 * std::fabs(r) + 1) * EllipsenVorschub);
                st = std::clamp(st, 1.0, 20.0);
            }))
            return;
        // Three turns from the top, counter-clockwise.
        for (double a = -270; a <= 810; a += st) {
            if (!statement([] { rt::DoEvents(); })) return;
            if (!statement([&] {
                    const double x = std::clamp(std::cos(a * kPi / 180) * r + cx, -32768.0, 32767.0);
                    const double y = std::clamp(std::sin(a * kPi / 180) * r + cy, -32768.0, 32767.0);
                    Anhaengen(o, Dunkel(Ganz(x), Ganz(y)));
                }))
                return;
        }
        break;
    }
    default:
        break;
    }
}
