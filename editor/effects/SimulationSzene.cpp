#include "editor/effects/SimulationSzene.h"

#include "editor/effects/SimulationView.h"
#include "editor/effects/frmSimulationsfenster.h"
#include "editor/output/DevicePointBuffers.h"
#include "editor/output/DeviceTable.h"
#include "editor/playback/OutputSwitching.h"

#include <algorithm>

SimAnsicht AktuelleSimAnsicht() {
    SimAnsicht a;
    a.Beam = SimBeam;
    a.Grafik = SimGrafik;
    a.Groesse = SimGroesse;
    a.VerschiebungX = SimVerschiebungX;
    a.VerschiebungY = SimVerschiebungY;
    a.Nebel = SimNebel;
    a.Transparenz = SimTransparenz;
    a.BeamTransparenz = SimBeamTransparenz;
    a.Leinwand = SimLeinwand;
    a.LinienBreite = SimLinienBreite;
    a.Beamer = frmSimulationsfenster.BeamerShow;
    a.BuehnenMitte = SimBuehnenMitte();
    return a;
}

double SimBuehnenMitte() {
    // The outputs the send stage passes on: every one with a device, the virtual one included.
    if (!Devices.IsDimensioned()) return 0;
    double summe = 0;
    int anzahl = 0;
    for (long o = 0; o <= 15; ++o) {
        if (!ausgabe::InGrenzen(OutputDevice, o) || ausgabe::Art(o) == DeviceKind::NoDevice) continue;
        summe += SimProjektorStartX(o);
        ++anzahl;
    }
    return anzahl == 0 ? 0 : summe / anzahl;
}

SimQuelle AktuelleSimQuelle() {
    SimQuelle q;
    q.Werte = SimulationWerte.data();
    q.Anzahl = SimulationWerte.Count();
    q.Letzter = SimulationPunktzahl;
    return q;
}

namespace {

constexpr double kVoll = 32767;

float Begrenzt(double v, double grenze) { return static_cast<float>(std::clamp(v, -grenze, grenze)); }
// Far enough outside the view to be cut off there, and still a finite number.
float Frei(double v) { return Begrenzt(v, 1e6); }
float Farbe(double v) { return static_cast<float>(std::clamp(v / 255.0, 0.0, 1.0)); }
bool Leuchtet(const double* p) { return p[2] > 0 || p[3] > 0 || p[4] > 0; }

// The geometry of the pair at `p` (the point) and `p + 7` (the next point); each vertex
// worked out only when a list asks for it.
class Paar {
public:
    Paar(const double* p, const SimAnsicht& a)
        : p_(p), beamer_(a.Beamer), s_(a.Groesse / 8000.0), hx_(-800.0 * a.VerschiebungX), hy_(-800.0 * a.VerschiebungY),
          px_(s_ * 0.5 * (p[5] - a.BuehnenMitte) + hx_), py_(s_ * 0.5 * p[6] + hy_) {}

    beam::Vertex Projektor() const { return Ort(static_cast<float>(px_ / kVoll), static_cast<float>(py_ / kVoll), -0.8f); }
    beam::Vertex EndePunkt() const { return Ende(p_[0], p_[1]); }
    beam::Vertex EndeNaechster() const { return Ende(p_[7], p_[8]); }
    beam::Vertex BildPunkt() const { return Bild(p_[0], p_[1]); }
    beam::Vertex BildNaechster() const { return Bild(p_[7], p_[8]); }

private:
    double Ex(double x) const { return s_ * (x - kVoll) + hx_; }
    double Ey(double y) const { return s_ * (y - kVoll) + 10 + hy_; }
    beam::Vertex Ende(double x, double y) const {
        return Ort(Begrenzt((px_ + Ex(x)) / kVoll, 2), Begrenzt((py_ + Ey(y)) / kVoll, 2), 0.8f);
    }
    beam::Vertex Bild(double x, double y) const {
        // Beamer Show: where the beams meet the wall (a figure drawn to the canvas edge fills
        // the screen at the built-in size and show size); beyond the screen it is cut off, not
        // flattened against its edge.
        if (beamer_) return Ort(Frei(s_ * (x - kVoll) / kVoll), Frei(s_ * (y - kVoll) / kVoll), 0);
        return Ort(Begrenzt((Ex(x) / 2 + px_) / kVoll, 1), Begrenzt((Ey(y) / 2 + py_) / kVoll, 1), 0);
    }
    static beam::Vertex Ort(float x, float y, float z) {
        beam::Vertex v;
        v.x = x;
        v.y = y;
        v.z = z;
        return v;
    }

    const double* p_;
    bool beamer_;
    double s_, hx_, hy_, px_, py_;
};

beam::Vertex Gefaerbt(beam::Vertex v, const double* farbQuelle, double alpha) {
    v.r = Farbe(farbQuelle[2]);
    v.g = Farbe(farbQuelle[3]);
    v.b = Farbe(farbQuelle[4]);
    v.a = static_cast<float>(alpha);
    return v;
}

// The records whose pair is whole: i from 0 to Letzter - 7 (the bound taken once, as the
// loop takes it) while the next record lies inside the points given now.
template <class F>
void JedesPaar(const SimQuelle& q, F&& schritt) {
    const double bis = q.Letzter - 7;
    for (long i = 0; static_cast<double>(i) <= bis; i += 7) {
        if (q.Werte == nullptr || i + 13 >= q.Anzahl) return;
        schritt(q.Werte + i);
    }
}

} // namespace

void StrahlenlisteBauen(const SimQuelle& Quelle, const SimAnsicht& Ansicht, beam::Scene& Szene,
                        const SimUnterbrechung& Unterbrechen) {
    Szene.sheets.clear();
    Szene.beams.clear();
    Unterbrechen();
    if (Ansicht.Beam) {
        JedesPaar(Quelle, [&](const double* p) {
            const double* n = p + 7;
            if (!Leuchtet(n)) return;
            const Paar g(p, Ansicht);
            Szene.sheets.push_back(Gefaerbt(g.Projektor(), n, Ansicht.Nebel));
            Szene.sheets.push_back(Gefaerbt(g.EndePunkt(), n, Ansicht.Nebel));
            Szene.sheets.push_back(Gefaerbt(g.EndeNaechster(), n, Ansicht.Transparenz));
        });
        Unterbrechen();
    }
    if (Ansicht.Beam) {
        JedesPaar(Quelle, [&](const double* p) {
            if (!Leuchtet(p)) return;
            const Paar g(p, Ansicht);
            Szene.beams.push_back(Gefaerbt(g.Projektor(), p, Ansicht.BeamTransparenz));
            Szene.beams.push_back(Gefaerbt(g.EndePunkt(), p, Ansicht.BeamTransparenz));
        });
        Unterbrechen();
    }
}

void BildlisteBauen(const SimQuelle& Quelle, const SimAnsicht& Ansicht, beam::Scene& Szene,
                    const SimUnterbrechung& Unterbrechen) {
    Szene.picture.clear();
    Szene.pictureLineWidth = Ansicht.LinienBreite;
    if (!Ansicht.Grafik) return;
    JedesPaar(Quelle, [&](const double* p) {
        // Events run once per pair, before it is taken: they may change the view and the
        // points, so the pair is read afresh afterwards.
        const long i = static_cast<long>(p - Quelle.Werte);
        Unterbrechen();
        if (Quelle.Werte == nullptr || i + 13 >= Quelle.Anzahl) return;
        p = Quelle.Werte + i;
        const double* n = p + 7;
        if (!Leuchtet(n)) return;
        const Paar g(p, Ansicht);
        Szene.picture.push_back(Gefaerbt(g.BildPunkt(), n, Ansicht.Leinwand));
        Szene.picture.push_back(Gefaerbt(g.BildNaechster(), n, Ansicht.Leinwand));
    });
    Unterbrechen();
}
