#pragma once
// The arithmetic steps of the device conversion that the point-by-point procedure
// (frmHaupt.DeviceAuswahl) and the frame conversion (DeviceAuswahlBlock) share, so that both
// round and blend to the same bits. Internal to the output pipeline.
#include "editor/options/ProjectorSettings.h"
#include "editor/output/GanzeZahl.h"

#include <cmath>
#include <cstdint>

namespace umrechnung {

// Nearest whole number, halves to the even neighbour, without a library call: adding and
// taking away 1.5 × 2^52 leaves the rounded value for magnitudes below 2^51 (larger values are
// whole already). NaN stays NaN.
inline double Runde(double v) {
    constexpr double kSchieber = 6755399441055744.0;
    if (std::fabs(v) < 2251799813685248.0) return (v + kSchieber) - kSchieber;
    return v;
}

// A blanked move shown for setting up: red, green and blue points in turn, the counter
// stepping 1, 2, 3 and round again.
inline void GeblanktZeigen(int16_t& zaehler, double& r, double& g, double& b, double& i) {
    zaehler = static_cast<int16_t>(zaehler + 1);
    if (zaehler > 3) zaehler = static_cast<int16_t>(zaehler - 3);
    switch (zaehler) {
    case 1:
        i = 255;
        if (r == 0) r = 255;
        break;
    case 2:
        if (g == 0) g = 255;
        break;
    case 3:
        i = 128;
        if (b == 0) b = 255;
        break;
    default: break;
    }
}

// The bilinear blend of the four corner offsets at (x, y).
inline double Blend(double x, double y, double ul, double ur, double o_r, double ol) {
    const double u = x / 65535.0;
    const double v = y / 65535.0;
    return (1 - u) * v * ol + u * v * o_r + u * (1 - v) * ur + (1 - u) * (1 - v) * ul;
}

inline int32_t AlsLong(double v) {
    const double r = Runde(v);
    if (!(r >= -2147483648.0)) return INT32_MIN;  // NaN too: a defined value, never UB
    if (r > 2147483647.0) return INT32_MAX;
    return static_cast<int32_t>(r);
}

// One audience zone's dimming of the point at centred (xs, ys) with border width w: the
// fraction by which R, G and B are lowered (negative for a broken setting, which the caller
// reports), or false when the point lies outside the zone's outer border.
inline bool ZonenRechnung(const AudienceZoneTabelle& zone, long o, double w, double helligkeit, double xs, double ys,
                          double& faktor) {
    const double grenzen[4][2] = {
        {xs - zone(o, 0, 0) + w, xs - zone(o, 0, 0)},
        {zone(o, 1, 0) + w - xs, zone(o, 1, 0) - xs},
        {ys - zone(o, 0, 1) + w, ys - zone(o, 0, 1)},
        {zone(o, 1, 1) + w - ys, zone(o, 1, 1) - ys},
    };
    double a = 0;
    for (const auto& kante : grenzen) {
        const double aussen = Runde(kante[0]);
        const double innen = Runde(kante[1]);
        if (aussen < 0) return false;
        if (innen < 0 && -innen / w > a) a = -innen / w;
    }
    faktor = (1 - a) * (1 - helligkeit);
    return true;
}

// A colour value as an index into a curve table. Values past the ends (a beam brightness
// above 1 in a hand-edited settings file) take the end entries.
inline long KurvenIndex(double v) {
    if (v > 255) return 255;  // what rounds to 255 or above (a NaN compares false)
    const int64_t r = GanzeZahl(v);  // a NaN gives INT64_MIN
    return r > 0 ? static_cast<long>(r) : 0;
}

// Master brightness / 255 for every level, the same doubles the division gives.
struct MasterTabelle {
    double f[256];
    constexpr MasterTabelle() : f{} {
        for (int k = 0; k < 256; ++k) f[k] = k / 255.0;
    }
};
inline constexpr MasterTabelle kMaster{};

// Rounded (halves to even) and held within 0 … 65535.
inline double Begrenzt(double v) {
    // Within the range the conversion instruction gives Runde's value.
    if (v >= 0 && v <= 65535) return static_cast<double>(GanzeZahl(v));
    v = Runde(v);
    if (!(v >= 0)) return 0;  // NaN from a broken setting lands at the edge, not in a writer
    if (v > 65535) return 65535;
    return v;
}

} // namespace umrechnung
