// The ellipse tool: press at the centre, release where the two semi-axes end. In frame editing
// the release appends two and a half turns (a dark quarter turn, two lit turns, a dark quarter
// turn); in background editing it paints the outline into the background picture.
#include "editor/canvas/DrawingTools.h"
#include "editor/core/ShowData.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/EventLoop.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The angle step in degrees: points about equally far apart along the curve whatever its size,
// at most 30. At least 1, so that a huge ellipse with a small setting still ends.
double EllipsenSchritt(double a, double b, double vorschub) {
    const double u = (1.5 * (a + b) - std::sqrt(a * b)) * 3.1415;
    const double s = std::floor(32676 / (u + 1) * vorschub);
    return std::clamp(s, 1.0, 30.0);
}

struct EllipsenPunkt {
    double x, y;
};

EllipsenPunkt EllipsenPunktBei(double theta, double a, double b, double mx, double my) {
    const double w = theta * 3.14159265358979 / 180;
    return {std::cos(w) * a + mx, std::sin(w) * b + my};
}

int16_t EllipsenKoordinate(double v) { return vb::CInt(std::clamp(v, -32768.0, 32767.0)); }

} // namespace

void FrmHaupt::picFigur_Down_optElipse(int&, int&, float& X, float& Y, bool) {
    StartX = vb::CInt(X);
    Starty = vb::CInt(Y);
}

void FrmHaupt::picFigur_Move_optElipse(int&, int&, float& X, float& Y, bool) {
    BildMalen(EditorSpur, false);
    const double a = std::fabs(X - StartX), b = std::fabs(Y - Starty);
    const double s = EllipsenSchritt(a, b, EllipsenVorschub);
    const int32_t farbe = Vorschaufarbe();
    for (double theta = -270; theta <= 810; theta += s) {
        rt::DoEvents();
        const EllipsenPunkt p = EllipsenPunktBei(theta, a, b, StartX, Starty);
        picFigur.Circle(p.x, p.y, 100, farbe);
    }
}

void FrmHaupt::picFigur_Up_optElipse(int&, int&, float& X, float& Y, bool Hintergrund) {
    const double a = std::fabs(X - StartX), b = std::fabs(Y - Starty);
    const double s = EllipsenSchritt(a, b, EllipsenVorschub);
    if (Hintergrund) {
        const int32_t farbe = Vorschaufarbe();
        EllipsenPunkt vorher{};
        for (double theta = 0; theta <= s + 360; theta += s) {
            rt::DoEvents();
            const EllipsenPunkt p = EllipsenPunktBei(theta, a, b, StartX, Starty);
            picFigur.Circle(p.x, p.y, 100, farbe);
            if (theta != 0) picFigur.Line(p.x, p.y, vorher.x, vorher.y, farbe);
            vorher = p;
        }
        return;
    }
    // Lit from -90° to 630°; the eighth turns next to the lit part keep the output's point
    // handling (status 4), the outer ones not. The whole path is refused when the frame is full.
    const int32_t c = AktuelleFarbnummer();
    std::vector<LaserPoint> pfad;
    for (double theta = -180; theta <= 720; theta += s) {
        rt::DoEvents();
        const EllipsenPunkt p = EllipsenPunktBei(theta, a, b, StartX, Starty);
        pfad.push_back(LaserPoint{EllipsenKoordinate(p.x), EllipsenKoordinate(p.y), theta < -90 || theta > 630 ? 0 : c,
                                  static_cast<uint8_t>(theta <= -135 || theta >= 675 ? 0 : 4)});
    }
    PunkteAnhaengen(pfad);
}
