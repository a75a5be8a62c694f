/*
 * Turns the seven-number point records of a simulation pass into coloured triangles and lines in
 * world space. Neighbouring records are read in pairs: a sheet spans the projector and two beam
 * ends, a picture line joins the two ends. Projectors lie at z -25 and beam ends at z 25, with x
 * mirrored by the negative scale. The caller's lists are emptied first and then filled in record
 * order.
 */
#include "editor/effects/Direct3DSzene.h"

#include <algorithm>
#include <cmath>

namespace {

uint32_t D3DTeil(double v) {
    if (!(v > 0)) return 0; // NaN and negatives are black
    return static_cast<uint32_t>(std::min(255.0, std::floor(v)));
}

struct D3DPunkt {
    double X, Y, R, G, B, PX, PY;
    bool Hell() const { return R > 0 || G > 0 || B > 0; }
};

D3DPunkt D3DLesen(const double* w) { return {w[0], w[1], w[2], w[3], w[4], w[5], w[6]}; }

} // namespace

uint32_t D3DFarbe(double a, double r, double g, double b) {
    return D3DTeil(a) << 24 | D3DTeil(r) << 16 | D3DTeil(g) << 8 | D3DTeil(b);
}

void D3DGeometrieBauen(const SimQuelle& Quelle, const SimAnsicht& Ansicht, D3DGeometrie& Geometrie) {
    // Emptied before the null test, so a missing source yields no geometry rather than that of the
    // last pass.
    Geometrie.Dreiecke.clear();
    Geometrie.Linien.clear();
    if (Quelle.Werte == nullptr) return;
    // With Groesse 380, a distance of 32767 from the middle is one world unit.
    const double S = Ansicht.Groesse / 380 / 32767;
    const double Vx = Ansicht.VerschiebungX, Vy = Ansicht.VerschiebungY;
    // Projector places against the middle of the outputs in use (SimAnsicht::BuehnenMitte).
    const double mitte = Ansicht.BuehnenMitte;
    // Whole records only: a point needs 7 numbers, a pair 14.
    const auto punktDa = [&](double i) { return i >= 0 && i + 6 < static_cast<double>(Quelle.Anzahl); };
    const auto projektor = [&](const D3DPunkt& p, uint32_t farbe) {
        return D3DVertex{static_cast<float>(-S * (p.PX - mitte) + Vx), static_cast<float>(S * p.PY + Vy), -25.0f, farbe};
    };
    // The beam end of `q` seen from the projector of `p`.
    const auto ende = [&](const D3DPunkt& q, const D3DPunkt& p, uint32_t farbe) {
        return D3DVertex{static_cast<float>(-S * (q.X + p.PX - mitte - 32767) + Vx),
                         static_cast<float>(S * (q.Y + p.PY - 32767) + Vy), 25.0f, farbe};
    };
    const double letzter = Quelle.Letzter;
    if (Ansicht.Beam) {
        // Letzter is the start index of the last record: with 21 numbers and Letzter 14, sheets
        // start at 0 and 7, beam lines at 0, 7 and 14.
        for (double i = 0; i <= letzter - 7 && punktDa(i + 7); i += 7) {
            const D3DPunkt p = D3DLesen(Quelle.Werte + static_cast<long>(i));
            const D3DPunkt n = D3DLesen(Quelle.Werte + static_cast<long>(i) + 7);
            if (!n.Hell()) continue;
            const uint32_t f = D3DFarbe(150, 0.5 * n.R, 0.5 * n.G, 0.5 * n.B);
            Geometrie.Dreiecke.push_back(projektor(p, f));
            Geometrie.Dreiecke.push_back(ende(p, p, f));
            Geometrie.Dreiecke.push_back(ende(n, p, f));
        }
        for (double i = 0; i <= letzter && punktDa(i); i += 7) {
            const D3DPunkt p = D3DLesen(Quelle.Werte + static_cast<long>(i));
            if (!p.Hell()) continue;
            const uint32_t f = D3DFarbe(150, 0.3 * p.R, 0.3 * p.G, 0.3 * p.B);
            Geometrie.Linien.push_back(projektor(p, f));
            Geometrie.Linien.push_back(ende(p, p, f));
        }
    }
    if (Ansicht.Grafik) {
        for (double i = 0; i <= letzter - 7 && punktDa(i + 7); i += 7) {
            const D3DPunkt p = D3DLesen(Quelle.Werte + static_cast<long>(i));
            const D3DPunkt n = D3DLesen(Quelle.Werte + static_cast<long>(i) + 7);
            if (!n.Hell()) continue;
            const uint32_t f = D3DFarbe(255, p.R, p.G, p.B);
            Geometrie.Linien.push_back(ende(p, p, f));
            Geometrie.Linien.push_back(ende(n, p, f));
        }
    }
}
