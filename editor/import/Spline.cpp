/*
 * Turns spline coefficients into the curve arrays KurvenX and KurvenWerte, and reports a failure
 * by message box and return value instead of letting the error escape.
 */
#include "editor/import/Spline.h"

#include "editor/output/ColourCurves.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/VbError.h"

std::array<int16_t, 2> SplineAnzahl{};

namespace Spline {

bool Ausgabe(const vb::VBArray<float>& x, const vb::VBArray<float>& a, const vb::VBArray<float>& b,
             const vb::VBArray<float>& c, const vb::VBArray<float>& d, const std::array<int16_t, 2>& anzahl) {
    auto fehler = rt::Guard([&] {
        const int n = anzahl[0];
        const int m = anzahl[1];
        // Floating-point division by zero would raise nothing by itself, so the check turns a
        // missing step count into a trapped error.
        if (m == 0) throw vb::VbError(vb::ErrDivisionByZero);
        const float h = (x(n) - x(1)) / static_cast<float>(m);
        double pos = x(1);
        long i = 0;
        int j = 1;
        for (;;) {
            const double t = pos - x(j);
            KurvenX(i) = static_cast<float>(pos);
            KurvenWerte(i) = static_cast<float>(a(j) + b(j) * t + c(j) * t * t + d(j) * t * t * t);
            pos += h;
            ++i;
            // With x = 0, 4, 10 and m = 5 the step is 2: position 6 moves on to segment 2, and 12
            // ends the loop after samples 0 to 5.
            if (static_cast<float>(pos) > x(j + 1)) {
                if (j + 1 >= n) break;
                ++j;
            }
        }
    });
    if (!fehler) return true;
    rt::Err().Set(*fehler);
    frmStartFenster.HideForMessage();
    rt::MsgBox("Fehler # Fehler in modul Spline, Sub Ausgabe");
    return false;
}

} // namespace Spline
