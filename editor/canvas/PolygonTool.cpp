// The polygon tool: its corner count and the corners of a regular polygon from a drag.
#include "editor/canvas/PolygonPoints.h"
#include "editor/core/Globals.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"

#include <algorithm>
#include <cmath>
#include <string>

void FrmHaupt::cmdVieleck_Click() {
    if (EndpunktcheckFaellig && !PolyLineEndpunktcheck()) return;
    WriteUndo();
    cmdVieleck.SetCaption(cmdVieleck.Value() ? std::to_string(Eckzahl) : std::string());
}

void FrmHaupt::cmdVieleck_MouseDown(int Button, int, float, float) {
    if (Button != rt::vbRightButton || !cmdVieleck.Value()) return;
    rt::ErrorTrap trap("cmdVieleck_MouseDown", "frmHaupt");
    trap.Short().Before([] { frmStartFenster.HideForMessage(); });
    trap.Run([this] {
        const std::string antwort = rt::InputBox(MessageTable(Sprache, 53), "", "6");
        if (antwort.empty()) return;
        if (!vb::IsNumeric(antwort)) {
            rt::MsgBox(MessageTable(Sprache, 66) + " 2 - 1000", rt::vbOKOnly);
            return;
        }
        // Halves to the even number; compared before the 16-bit store, however large.
        const double zahl = std::nearbyint(vb::Val(antwort));
        if (zahl > 1000) {
            Eckzahl = 1000;
            rt::MsgBox(MessageTable(Sprache, 54), rt::vbOKOnly);
        } else if (zahl < 2) {
            Eckzahl = 2;
            rt::MsgBox(MessageTable(Sprache, 55), rt::vbOKOnly);
        } else {
            Eckzahl = static_cast<int16_t>(zahl);
        }
        cmdVieleck.SetCaption(std::to_string(Eckzahl));
    });
}

void FrmHaupt::VieleckKoordinaten() {
    rt::ErrorTrap trap("VieleckKoordinaten", "frmHaupt");
    trap.QuietOn({vb::ErrFileNotFound}).OnAnswer([this](int a) { Antwortdbl = a; });
    trap.Run([this] {
        const double dx = EckZielX - EckStartX, dy = EckZielY - EckStartY;
        const double r = std::sqrt(dx * dx + dy * dy);
        float t0 = 0;
        if (dx != 0 || dy != 0) {
            double grad = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
            if (grad < 0) grad += 360;
            t0 = static_cast<float>(grad);
            if (t0 >= 360.0f) t0 = 0;
        }
        // The store holds 2020 corners: a whole overlap, and N bound to the store.
        const int ecken = std::max<int>(Eckzahl, 2);
        const double ueberlapp = std::isfinite(ueberlappZahl) ? std::trunc(ueberlappZahl) : 0;
        const double n = std::clamp(ecken + 1 + ueberlapp, 0.0, static_cast<double>(kVieleckObergrenze));
        const long N = static_cast<long>(n);
        VieleckEcken(0, 0) = static_cast<double>(N);
        double p = 0;
        for (long k = 1; k <= N; ++k) {
            const double a = (t0 + p) * 0.017453292519943278;
            VieleckEcken(k, 0) = EckStartX + r * std::cos(a);
            VieleckEcken(k, 1) = EckStartY + r * std::sin(a);
            p += 360.0 / ecken;
            if (p > 360) p -= 360;
        }
    });
}
