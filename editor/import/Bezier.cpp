#include "editor/import/Bezier.h"

#include "platform/vb/Numbers.h"

#include <cmath>
#include <limits>

int16_t BezierPunktzahl = 50;
int16_t BezierKontrollpunkte = 4;
bool BezierTangente = false;
bool BezierAnLetztenPunkt = false;
bool BezierFestePunktzahl = false;
vb::VBArray<double> BezierX;
vb::VBArray<double> BezierY;

namespace {

struct Kurve {
    double x0, y0, x1, y1, x2, y2, x3, y3;
    double X(double t) const { return Punkt(t, x0, x1, x2, x3); }
    double Y(double t) const { return Punkt(t, y0, y1, y2, y3); }
    static double Punkt(double t, double p0, double p1, double p2, double p3) {
        const double u = 1 - t;
        return u * u * u * p0 + 3 * t * u * u * p1 + 3 * t * t * u * p2 + t * t * t * p3;
    }
};

// One pass with n points. The parameter steps in single precision, so its last value can
// land just above 1 and end the loop one point early: the list is then closed with P3.
void Durchgang(const Kurve& k, int16_t n, vb::VBArray<double>& X, vb::VBArray<double>& Y) {
    if (n < 2) {
        // One step cannot span the curve (the step would be 1 / 0): the start point stands
        // for it, and no list at all for a count below 1.
        X.ReDim(1, n < 1 ? 0 : 1);
        Y.ReDim(1, n < 1 ? 0 : 1);
        if (n == 1) {
            X(1) = k.x0;
            Y(1) = k.y0;
        }
        return;
    }
    X.ReDim(1, n);
    Y.ReDim(1, n);
    const float h = static_cast<float>(1.0 / (n - 1));
    float t = 0;
    long anzahl = 0;
    while (t <= 1.0f) {
        ++anzahl;
        if (anzahl <= n) {  // a point beyond the list is dropped
            X(anzahl) = k.X(t);
            Y(anzahl) = k.Y(t);
        }
        t = t + h;
    }
    if (anzahl < n) {
        X(n) = k.x3;
        Y(n) = k.y3;
    }
}

} // namespace

namespace Bezier {

void KurvePunkteBerechnen(double x0, double y0, double x1, double y1, double x2, double y2, double x3,
                          double y3, int16_t n, const bool& fixed, vb::VBArray<double>& X,
                          vb::VBArray<double>& Y) {
    const Kurve k{x0, y0, x1, y1, x2, y2, x3, y3};
    Durchgang(k, n, X, Y);
    if (fixed) return;
    double laenge = 0;
    for (long i = X.LBound() + 1; i <= X.UBound(); ++i) laenge += std::hypot(X(i) - X(i - 1), Y(i) - Y(i - 1));
    // A count beyond the 16-bit range stops at its largest value.
    double neu = vb::Round((n / 40.0) * (laenge / 1000.0));
    if (!(neu <= std::numeric_limits<int16_t>::max())) neu = std::numeric_limits<int16_t>::max();
    if (neu < 3) neu = 3;
    Durchgang(k, static_cast<int16_t>(neu), X, Y);
}

} // namespace Bezier

void ResetBezier() {
    BezierPunktzahl = 50;
    BezierFestePunktzahl = false;
    BezierKontrollpunkte = 4;
    BezierTangente = false;
    BezierAnLetztenPunkt = false;
    BezierX.Erase();
    BezierY.Erase();
}
