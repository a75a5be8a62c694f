#pragma once
// The two ILDA files the import benchmark reads, built by code and laid out byte by byte:
//
// - Testbild(): a test pattern of one format-0 frame (3-D, indexed colour) of 1,191 points,
//   467 of them blanked: frames, circles, a cross and diagonals joined by blanked moves.
// - Show(): an animation of 300 frames of 845 points (about 2.1 MB) in blocks of 25 frames of
//   format 0, 4 and 5 in turn, a turning and breathing figure of five strokes per frame with
//   blanked jumps between them, closed by an end section.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace ildabench {

constexpr long kTestbildPunkte = 1191;
constexpr long kTestbildDunkel = 467;
constexpr long kShowFrames = 300;
constexpr long kShowPunkte = 845;

namespace detail {

inline void B(std::string& d, int v) { d.push_back(static_cast<char>(static_cast<uint8_t>(v))); }
inline void W(std::string& d, int v) {
    B(d, (v >> 8) & 0xFF);
    B(d, v & 0xFF);
}

inline void Kopf(std::string& d, int format, long anzahl, long frame, long gesamt) {
    d += "ILDA";
    d.append(3, '\0');
    B(d, format);
    d += "BENCHMRKBENCHMRK";
    W(d, static_cast<int>(anzahl));
    W(d, static_cast<int>(frame));
    W(d, static_cast<int>(gesamt));
    d.append(2, '\0');
}

struct Punkt {
    double x, y;
    bool dunkel;
    int farbe;  // palette index (formats 0, 1) or 0xRRGGBB (formats 4, 5)
};

inline int Koordinate(double v) { return static_cast<int>(std::lround(std::fmax(-32768.0, std::fmin(32767.0, v)))); }

// A record of the format; the last point of the frame carries bit 7.
inline void Record(std::string& d, int format, const Punkt& p, bool letzter) {
    const int status = (p.dunkel ? 64 : 0) | (letzter ? 128 : 0);
    W(d, Koordinate(p.x));
    W(d, Koordinate(p.y));
    if (format == 0 || format == 4) W(d, 0);
    B(d, status);
    if (format == 0 || format == 1) {
        B(d, p.farbe);
    } else {  // blue, green, red: the standard's byte order
        B(d, p.farbe & 0xFF);
        B(d, (p.farbe >> 8) & 0xFF);
        B(d, (p.farbe >> 16) & 0xFF);
    }
}

// A stroke: `dunkel` blanked points moving from where the beam is to the stroke's start, then
// `hell` lit points along it (t from 0 to 1).
template <class Form>
void Strich(std::vector<Punkt>& out, int dunkel, int hell, int farbe, Form form) {
    const double x0 = out.empty() ? 0 : out.back().x, y0 = out.empty() ? 0 : out.back().y;
    double sx, sy;
    form(0.0, sx, sy);
    for (int k = 1; k <= dunkel; ++k) {
        const double t = static_cast<double>(k) / dunkel;
        out.push_back({x0 + (sx - x0) * t, y0 + (sy - y0) * t, true, 0});
    }
    for (int k = 0; k < hell; ++k) {
        double x, y;
        form(hell > 1 ? static_cast<double>(k) / (hell - 1) : 0.0, x, y);
        out.push_back({x, y, false, farbe});
    }
}

constexpr double kZweiPi = 6.283185307179586;

inline auto Rechteck(double mx, double my, double halb, double drehung) {
    return [=](double t, double& x, double& y) {
        const double u = 4 * t;
        const int seite = std::min(3, static_cast<int>(u));
        const double s = u - seite;
        const double ex[5] = {-1, 1, 1, -1, -1}, ey[5] = {-1, -1, 1, 1, -1};
        const double px = halb * (ex[seite] + (ex[seite + 1] - ex[seite]) * s);
        const double py = halb * (ey[seite] + (ey[seite + 1] - ey[seite]) * s);
        x = mx + px * std::cos(drehung) - py * std::sin(drehung);
        y = my + px * std::sin(drehung) + py * std::cos(drehung);
    };
}
inline auto Kreis(double mx, double my, double r) {
    return [=](double t, double& x, double& y) {
        x = mx + r * std::cos(kZweiPi * t);
        y = my + r * std::sin(kZweiPi * t);
    };
}
inline auto Gerade(double x0, double y0, double x1, double y1) {
    return [=](double t, double& x, double& y) {
        x = x0 + (x1 - x0) * t;
        y = y0 + (y1 - y0) * t;
    };
}

} // namespace detail

// The test pattern's points in drawing order.
inline std::vector<detail::Punkt> TestbildPunkte() {
    using namespace detail;
    std::vector<Punkt> p;
    p.reserve(kTestbildPunkte);
    // Eleven strokes after 39 blanked points each, the last after 38: 467 blanked, 724 lit.
    Strich(p, 39, 160, 1, Rechteck(0, 0, 30000, 0));
    Strich(p, 39, 120, 16, Rechteck(0, 0, 21000, kZweiPi / 8));
    Strich(p, 39, 128, 24, Kreis(0, 0, 20000));
    Strich(p, 39, 64, 40, Kreis(0, 0, 9000));
    Strich(p, 39, 40, 8, Gerade(-30000, 0, 30000, 0));
    Strich(p, 39, 40, 8, Gerade(0, 30000, 0, -30000));
    Strich(p, 39, 32, 32, Kreis(-25000, 25000, 3500));
    Strich(p, 39, 32, 32, Kreis(25000, 25000, 3500));
    Strich(p, 39, 32, 32, Kreis(25000, -25000, 3500));
    Strich(p, 39, 32, 32, Kreis(-25000, -25000, 3500));
    Strich(p, 39, 22, 48, Gerade(-14000, -14000, 14000, 14000));
    Strich(p, 38, 22, 48, Gerade(-14000, 14000, 14000, -14000));
    return p;
}

inline std::string Testbild() {
    using namespace detail;
    const std::vector<Punkt> p = TestbildPunkte();
    std::string d;
    Kopf(d, 0, static_cast<long>(p.size()), 0, 1);
    for (std::size_t k = 0; k < p.size(); ++k) Record(d, 0, p[k], k + 1 == p.size());
    Kopf(d, 0, 0, 0, 1);
    return d;
}

// The frame format of show frame f: blocks of 25 frames of format 0, 4 and 5 in turn.
inline int ShowFormat(long f) {
    static constexpr int kFolge[3] = {0, 4, 5};
    return kFolge[(f / 25) % 3];
}

inline std::string Show() {
    using namespace detail;
    std::string d;
    d.reserve(static_cast<std::size_t>(kShowFrames * (32 + 10 * kShowPunkte) + 32));
    std::vector<Punkt> p;
    for (long f = 0; f < kShowFrames; ++f) {
        const int format = ShowFormat(f);
        const bool indiziert = format == 0;
        const double phase = kZweiPi * static_cast<double>(f) / kShowFrames;
        const double atem = 1.0 + 0.25 * std::sin(3 * phase);
        p.clear();
        // Five strokes of 8 blanked and 161 lit points: a star's arms turning with the frame.
        for (int arm = 0; arm < 5; ++arm) {
            const double w = phase + kZweiPi * arm / 5;
            const int farbe = indiziert ? 1 + (arm * 12 + static_cast<int>(f)) % 63
                                        : (arm * 0x330000 + static_cast<int>(f) * 0x000503) & 0xFFFFFF;
            Strich(p, 8, 161, farbe, [=](double t, double& x, double& y) {
                const double r = 24000 * atem * std::sin(kZweiPi * t / 2);
                const double a = w + 0.6 * std::sin(kZweiPi * t);
                x = r * std::cos(a);
                y = r * std::sin(a);
            });
        }
        Kopf(d, format, static_cast<long>(p.size()), f, kShowFrames);
        for (std::size_t k = 0; k < p.size(); ++k) Record(d, format, p[k], k + 1 == p.size());
    }
    Kopf(d, 5, 0, 0, kShowFrames);
    return d;
}

} // namespace ildabench
