// The polygon tool: its corner count and the corners of a regular polygon from a drag.
#include "editor/canvas/PolygonPoints.h"
#include "editor/canvas/DrawingTools.h"
#include "editor/core/ShowData.h"
#include "editor/core/Globals.h"
#include "editor/shell/Startup.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/VbError.h"
#include "platform/gfx/Color.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

void FrmHaupt::cmdVieleck_Click() {
    if (EndpunktcheckFaellig && !PolyLineEndpunktcheck()) return;
    WriteUndo();
    VieleckBeschriften();
}

void FrmHaupt::VieleckBeschriften() {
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

// ---- the tool's canvas branches: press at the centre, drag to the first corner, release ----

namespace {

constexpr int kTextUeberlappung = 143;
constexpr int kTextVieleckZuGross = 1958;

// The closed outline through the corners N, 1, 2, …, N of the list, as lines in one colour.
void VieleckUmrissZeichnen(rt::PictureBox& leinwand, int32_t farbe) {
    const long n = static_cast<long>(VieleckEcken(0, 0));
    for (long i = 1; i <= n; ++i) {
        const long j = i == 1 ? n : i - 1;
        leinwand.Line(static_cast<float>(VieleckEcken(j, 0)), static_cast<float>(VieleckEcken(j, 1)),
                      static_cast<float>(VieleckEcken(i, 0)), static_cast<float>(VieleckEcken(i, 1)), farbe);
    }
}

int16_t VieleckKoordinate(double v) { return vb::CInt(std::clamp(v, -32768.0, 32767.0)); }

} // namespace

void FrmHaupt::picFigur_Down_cmdVieleck(int&, int&, float& X, float& Y, bool) {
    EckStartX = X;
    EckStartY = Y;
}

void FrmHaupt::picFigur_Move_cmdVieleck(int&, int&, float& X, float& Y, bool) {
    EckZielX = X;
    EckZielY = Y;
    BildMalen(EditorSpur, false);
    // Inverted, so the next redraw takes the preview away whatever lies under it.
    AltMode = picFigur.DrawMode();
    picFigur.SetDrawMode(rt::vbInvert);
    VieleckKoordinaten();
    VieleckUmrissZeichnen(picFigur, gfx::RGB(255, 255, 255));
    picFigur.SetDrawMode(AltMode);
}

void FrmHaupt::picFigur_Up_cmdVieleck(int&, int&, float& X, float& Y, bool Hintergrund) {
    EckZielX = X;
    EckZielY = Y;
    if (Hintergrund) {
        VieleckKoordinaten();
        VieleckUmrissZeichnen(picFigur, Vorschaufarbe());
        return;
    }
    AltMode = picFigur.DrawMode();
    frmStartFenster.HideForMessage();
    const std::string antwort =
        rt::InputBox(MessageTable(Sprache, kTextUeberlappung), "", std::to_string(Eckzahl));
    // Cancel and an empty answer are overlap 0; a negative one abandons the polygon.
    const double ueberlapp = vb::Val(antwort);
    ueberlappZahl = std::isfinite(ueberlapp) ? std::trunc(ueberlapp) : 0;
    if (ueberlappZahl < 0) return;
    // The corner list holds 2020 points: a longer outline is refused as a whole.
    if (Eckzahl + 1 + ueberlappZahl > kVieleckObergrenze) {
        rt::MsgBox(MessageTable(Sprache, kTextVieleckZuGross), rt::vbOKOnly);
        return;
    }
    VieleckKoordinaten();
    const long n = static_cast<long>(VieleckEcken(0, 0));
    const int32_t c = AktuelleFarbnummer();
    std::vector<LaserPoint> umriss;
    umriss.reserve(n + 2);
    auto ecke = [&](long i, int32_t farbe, uint8_t status) {
        umriss.push_back(LaserPoint{VieleckKoordinate(VieleckEcken(i, 0)), VieleckKoordinate(VieleckEcken(i, 1)), farbe,
                                    status});
    };
    ecke(1, 0, 2);
    for (long i = 1; i <= n; ++i) ecke(i, c, 3);
    ecke(n, 0, 2);
    PunkteAnhaengen(umriss);
    BildMalen(EditorSpur, false);
    picFigur.SetDrawMode(AltMode);
}
