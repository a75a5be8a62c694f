// The device conversion: the last correction of a point before its writer. It runs once per
// emitted point of every output and pass, so it reads the settings straight from their tables,
// rounds without a library call and builds no error trap; nothing here allocates.
#include "editor/output/DeviceConversion.h"

#include "editor/core/Globals.h"
#include "editor/core/ShowData.h"
#include "editor/live/LiveValues.h"
#include "editor/library/IldaGlobals.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/frmFarbkorektur.h"
#include "editor/output/ColourCurves.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"

#include <cmath>
#include <utility>

namespace {

// Nearest whole number, halves to the even neighbour, without a library call: adding and
// taking away 1.5 × 2^52 leaves the rounded value for magnitudes below 2^51 (larger values are
// whole already). NaN stays NaN.
inline double Runde(double v) {
    constexpr double kSchieber = 6755399441055744.0;
    if (std::fabs(v) < 2251799813685248.0) return (v + kSchieber) - kSchieber;
    return v;
}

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

// One audience zone's dimming of the point at centred (xs, ys): the fraction by which R, G
// and B are lowered, or nothing when the point lies outside the zone's outer border.
bool ZonenFaktor(const AudienceZoneTabelle& zone, long o, double helligkeit, double xs, double ys,
                 double& faktor) {
    const double w = UebergangsBreite(o);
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
    if (faktor < 0) {
        rt::MsgBox(MessageTable(Sprache, 1192) + " in Routiene DeviceAuswahl, frmHaupt, bitte " + SupportAdresse +
                   " informieren");
    }
    return true;
}

// A colour value as an index into a curve table. Values past the ends (a beam brightness
// above 1 in a hand-edited settings file) take the end entries.
inline long KurvenIndex(double v) {
    const double r = Runde(v);
    if (!(r > 0)) return 0;
    if (r > 255) return 255;
    return static_cast<long>(r);
}

} // namespace

namespace Modul_Global {

int32_t VerzerrungX(double& x, double& y, int16_t& Ausgabe) {
    const EckVerschiebung& e = VerzerrungsVerschiebung(Ausgabe);
    return AlsLong(Blend(x, y, e.UL_x, e.UR_x, e.OR_x, e.OL_x));
}

int32_t VerzerrungY(double& x, double& y, int16_t& Ausgabe) {
    const EckVerschiebung& e = VerzerrungsVerschiebung(Ausgabe);
    return AlsLong(Blend(x, y, e.UL_y, e.UR_y, e.OR_y, e.OL_y));
}

} // namespace Modul_Global

void FrmHaupt::DeviceAuswahl() {
    int16_t o = AktuellerAusgabeWeg;
    if (o < 0 || o > kLetzterAusgabeWeg) return;  // no output: nothing to convert

    // Blanked moves shown as red, green and blue points in turn, for setting up.
    if (ZeigeGeblankteLinien(o) && Idata == 0) {
        BlankCounter = static_cast<int16_t>(BlankCounter + 1);
        if (BlankCounter > 3) BlankCounter = static_cast<int16_t>(BlankCounter - 3);
        switch (BlankCounter) {
        case 1:
            Idata = 255;
            if (Rdata == 0) Rdata = 255;
            break;
        case 2:
            if (Gdata == 0) Gdata = 255;
            break;
        case 3:
            Idata = 128;
            if (Bdata == 0) Bdata = 255;
            break;
        default: break;
        }
    }

    const ProjektorGeometrie& geo = Geometriekorrektur(o);
    if (geo.SwapXY == 1) std::swap(Xdata, Ydata);

    // Without corner offsets the blend is 0 everywhere: skip it.
    const EckVerschiebung& e = VerzerrungsVerschiebung(o);
    if ((e.UL_x | e.UL_y | e.UR_x | e.UR_y | e.OR_x | e.OR_y | e.OL_x | e.OL_y) != 0) {
        const int32_t dx = Modul_Global::VerzerrungX(Xdata, Ydata, o);
        const int32_t dy = Modul_Global::VerzerrungY(Xdata, Ydata, o);
        Xdata += dx;
        Ydata += dy;
    }

    if (geo.SpiegelnX != 0) Xdata = (Xdata - 32767) * -1 + 32767;
    if (geo.SpiegelnY != 0) Ydata = (Ydata - 32767) * -1 + 32767;

    Xdata = Runde(Xdata);
    Ydata = Runde(Ydata);
    if (!(Xdata >= 0)) Xdata = 0;  // NaN from a broken setting lands at the edge, not in a writer
    if (Xdata > 65535) Xdata = 65535;
    if (!(Ydata >= 0)) Ydata = 0;
    if (Ydata > 65535) Ydata = 65535;

    if (!FarbkorrekturTestAktiv) {
        const double xs = Xdata - 32767;
        const double ys = Ydata - 32767;
        double faktor = 0;
        if (AudienceHelligkeit0(o) < 1 && ZonenFaktor(AudienceZone0, o, AudienceHelligkeit0(o), xs, ys, faktor)) {
            Rdata -= Rdata * faktor;
            Gdata -= Gdata * faktor;
            Bdata -= Bdata * faktor;
        }
        if (AudienceHelligkeit1(o) < 1 && ZonenFaktor(AudienceZone1, o, AudienceHelligkeit1(o), xs, ys, faktor)) {
            Rdata -= Rdata * faktor;
            Gdata -= Gdata * faktor;
            Bdata -= Bdata * faktor;
        }
        const double beam = BeamHelligkeit(o);
        Rdata *= beam;
        Gdata *= beam;
        Bdata *= beam;
    }

    const double master = Masterhelligkeit / 255.0;
    Rdata *= master;
    Gdata *= master;
    Bdata *= master;

    if (Simulation) {
        SIM_Feld();
        return;
    }
    if (IldaShowExportAktiv) {
        IldaShowExport_Feld();
        return;
    }
    Rdata = KennlinieR(o, KurvenIndex(Rdata));
    Gdata = KennlinieG(o, KurvenIndex(Gdata));
    Bdata = KennlinieB(o, KurvenIndex(Bdata));

    switch (Devices(OutputDevice(o)).Kind) {
    case DeviceKind::Tivra: Tivra_Feld(); break;
    case DeviceKind::JmLaser: JmLaser_Feld(); break;
    case DeviceKind::MLDriver: MLDriver_Feld(); break;
    case DeviceKind::EzAudDac: EzAudDac_Feld(); break;
    case DeviceKind::Riya: Riya_Feld(); break;
    case DeviceKind::Zellforn: Zellforn_Feld(); break;
    case DeviceKind::Helios: HeliosLaser_Dac_Feld(); break;
    case DeviceKind::Idn: IDN_Driver_Feld(); break;
    default: break;  // no device or the virtual one: converted, not written
    }
}
