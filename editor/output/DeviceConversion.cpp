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
#include "editor/output/DeviceConversionSteps.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"

#include <cmath>
#include <utility>

namespace {

using namespace umrechnung;

// One audience zone's dimming of the point at centred (xs, ys): the fraction by which R, G
// and B are lowered, or nothing when the point lies outside the zone's outer border.
bool ZonenFaktor(const AudienceZoneTabelle& zone, long o, double helligkeit, double xs, double ys,
                 double& faktor) {
    if (!ZonenRechnung(zone, o, UebergangsBreite(o), helligkeit, xs, ys, faktor)) return false;
    if (faktor < 0) {
        rt::MsgBox(MessageTable(Sprache, 1192) + " in Routiene DeviceAuswahl, frmHaupt, bitte " + SupportAdresse +
                   " informieren");
    }
    return true;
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

namespace {

// Both audience zones, on the point's colour held in registers. Out of line:
// most outputs have no zone, and the hot path stays small.
[[gnu::noinline]] void ZonenDaempfen(long o, double xs, double ys, double& r, double& g, double& b) {
    double faktor = 0;
    if (AudienceHelligkeit0(o) < 1 && ZonenFaktor(AudienceZone0, o, AudienceHelligkeit0(o), xs, ys, faktor)) {
        r -= r * faktor;
        g -= g * faktor;
        b -= b * faktor;
    }
    if (AudienceHelligkeit1(o) < 1 && ZonenFaktor(AudienceZone1, o, AudienceHelligkeit1(o), xs, ys, faktor)) {
        r -= r * faktor;
        g -= g * faktor;
        b -= b * faktor;
    }
}

// The conversion proper. The point lives in locals from the first read to the last write:
// stores into the window's Double fields could alias the Double settings tables, which
// would force a reload of every setting after each channel.
void Umrechnen(FrmHaupt& f, long o) {
    double X = f.Xdata, Y = f.Ydata, R = f.Rdata, G = f.Gdata, B = f.Bdata, I = f.Idata;

    // Blanked moves shown as red, green and blue points in turn, for setting up.
    if (I == 0 && ZeigeGeblankteLinien(o)) umrechnung::GeblanktZeigen(f.BlankCounter, R, G, B, I);

    const ProjektorGeometrie& geo = Geometriekorrektur(o);
    if (geo.SwapXY == 1) std::swap(X, Y);

    // Without corner offsets the blend is 0 everywhere: skip it.
    const EckVerschiebung& e = VerzerrungsVerschiebung(o);
    if ((e.UL_x | e.UL_y | e.UR_x | e.UR_y | e.OR_x | e.OR_y | e.OL_x | e.OL_y) != 0) {
        int16_t ausgabe = static_cast<int16_t>(o);
        const int32_t dx = Modul_Global::VerzerrungX(X, Y, ausgabe);
        const int32_t dy = Modul_Global::VerzerrungY(X, Y, ausgabe);
        X += dx;
        Y += dy;
    }

    if (geo.SpiegelnX != 0) X = (X - 32767) * -1 + 32767;
    if (geo.SpiegelnY != 0) Y = (Y - 32767) * -1 + 32767;

    X = Begrenzt(X);
    Y = Begrenzt(Y);

    if (!FarbkorrekturTestAktiv) {
        if (AudienceHelligkeit0(o) < 1 || AudienceHelligkeit1(o) < 1) ZonenDaempfen(o, X - 32767, Y - 32767, R, G, B);
        const double beam = BeamHelligkeit(o);
        R *= beam;
        G *= beam;
        B *= beam;
    }

    const double master = kMaster.f[Masterhelligkeit];
    R *= master;
    G *= master;
    B *= master;

    f.Xdata = X;
    f.Ydata = Y;
    f.Idata = I;
    if (f.Simulation || IldaShowExportAktiv) {
        f.Rdata = R;
        f.Gdata = G;
        f.Bdata = B;
        if (f.Simulation) f.SIM_Feld();
        else f.IldaShowExport_Feld();
        return;
    }
    f.Rdata = KennlinieR(o, KurvenIndex(R));
    f.Gdata = KennlinieG(o, KurvenIndex(G));
    f.Bdata = KennlinieB(o, KurvenIndex(B));

    switch (Devices(OutputDevice(o)).Kind) {
    case DeviceKind::Tivra: f.Tivra_Feld(); break;
    case DeviceKind::JmLaser: f.JmLaser_Feld(); break;
    case DeviceKind::MLDriver: f.MLDriver_Feld(); break;
    case DeviceKind::EzAudDac: f.EzAudDac_Feld(); break;
    case DeviceKind::Riya: f.Riya_Feld(); break;
    case DeviceKind::Zellforn: f.Zellforn_Feld(); break;
    case DeviceKind::Helios: f.HeliosLaser_Dac_Feld(); break;
    case DeviceKind::Idn: f.IDN_Driver_Feld(); break;
    default: break;  // no device or the virtual one: converted, not written
    }
}

// The procedure's own trap: "Fehler # n in frmHaupt DeviceAuswahl" with Retry and Cancel;
// Cancel ends the program, Retry goes on with the next point (this one is not written).
// Built only when an error happened: a trap per point would cost more than the point.
[[gnu::cold, gnu::noinline]] void Melden(const vb::VbError& fehler) {
    rt::ErrorTrap trap("DeviceAuswahl", "frmHaupt");
    trap.Short();
    trap.Run([&] { throw fehler; });
}

} // namespace

void FrmHaupt::DeviceAuswahl() {
    const long o = AktuellerAusgabeWeg;
    if (o < 0 || o > kLetzterAusgabeWeg) return;  // no output: nothing to convert
    if (auto fehler = rt::Guard([&] { Umrechnen(*this, o); })) Melden(*fehler);
}
