#include "editor/dmx/DmxOutput.h"

#include "editor/dmx/DmxMacros.h"
#include "editor/dmx/DmxRouting.h"
#include "editor/dmx/frmDMXcontrol.h"
#include "editor/output/DeviceTable.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/diag/DebugLog.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/EventLoop.h"
#include "platform/gfx/Color.h"

#include <cmath>
#include <span>

namespace Modul_Global {

void Send_DMX() {
    // A monitor that was never opened is not created here: a new window would bring the
    // minimised DMX window back on screen at start-up.
    const bool monitor = frmDMXcontrol.IsLoaded() && frmDMXcontrol.Visible();
    if (!monitor && DmxAusgabeGeraet == 0) return;
    const bool geraetGueltig =
        DmxAusgabeGeraet != 0 && Devices.IsDimensioned() && DmxAusgabeGeraet >= Devices.LBound() && DmxAusgabeGeraet <= Devices.UBound();
    if (!monitor && !geraetGueltig) return;
    if (!DmxMakros.IsDimensioned() || AktuellesMakro < DmxMakros.LBound() || AktuellesMakro > DmxMakros.UBound()) return;
    const DmxMacro& makro = DmxMakros(AktuellesMakro);
    if (AktuellerSchritt < makro.Schritte.LBound() || AktuellerSchritt > makro.Schritte.UBound()) return;
    const DmxSchritt& schritt = makro.Schritte(AktuellerSchritt);
    long n = static_cast<long>(DmxKanalzahl);
    if (n < 1) n = 1;
    if (n > kDmxKanaele) n = kDmxKanaele;

    // The tables are walked column by column (output t, then its sources s in order): each
    // output's candidates are compared in the same source order as a source-major scan, so
    // the result is the same, and the routing column lies contiguous in memory.
    if (DmxRouting.LBound(1) != 1 || DmxRouting.UBound(1) != kDmxKanaele || DmxRouting.LBound(2) != 1 ||
        DmxRouting.UBound(2) < n || !DmxUeberblendDelta.IsDimensioned() || DmxUeberblendDelta.LBound(1) != 1 ||
        DmxUeberblendDelta.UBound(1) != kDmxKanaele || DmxUeberblendDelta.LBound(2) != 1 || DmxUeberblendDelta.UBound(2) < n)
        return;
    double w[kDmxKanaele + 1];
    // Each source's candidate outside a crossfade, and whether it takes part at all, once.
    double fest[kDmxKanaele + 1];
    bool aktiv[kDmxKanaele + 1], blendet[kDmxKanaele + 1];
    const double master = DmxMaster;
    for (long s = 1; s <= n; ++s) {
        const int16_t wert = schritt.Wert(s);
        aktiv[s] = wert >= 0;
        blendet[s] = schritt.Gesetzt(s) == -1;
        fest[s] = schritt.Flag(s) == 255 ? std::floor(master * wert) : wert;
    }
    const bool ueberblenden = DmxUeberblendRest > 0;
    for (long t = 1; t <= n; ++t) {
        w[t] = -1;
        const int16_t* routing = &DmxRouting(1, t);
        double* delta = &DmxUeberblendDelta(1, t);
        const double ist = DmxIstWerte(t);
        for (long s = 1; s <= n; ++s) {
            if (routing[s - 1] != -1 || !aktiv[s]) continue;
            double c;
            if (ueberblenden)
                c = blendet[s] ? std::floor(ist + delta[s - 1]) : static_cast<double>(schritt.Wert(s));
            else
                c = fest[s];
            if (c > w[t]) {
                w[t] = c;
                if (!ueberblenden) delta[s - 1] = 0;
            }
        }
    }
    for (long t = 1; t <= n; ++t) {
        if (w[t] == -1) w[t] = DmxIstWerte(t);
        // Beyond a byte (or below): the channel keeps the previous frame's value.
        if (w[t] >= 0 && w[t] <= 255) DmxOut(t) = static_cast<uint8_t>(w[t]);
    }

    if (monitor) {
        frmDMXcontrol.RahmenZeichnen(&DmxOut(1), n, gfx::RGB(0, 255, 0));
        // Without a device the monitor's frame is what the channels now hold.
        if (DmxAusgabeGeraet == 0)
            for (long t = 1; t <= n; ++t) DmxIstWerte(t) = DmxOut(t);
    }

    if (!geraetGueltig) return;
    const DeviceEntry& geraet = Devices(DmxAusgabeGeraet);
    if (geraet.Kind != DeviceKind::Tivra && geraet.Kind != DeviceKind::Zellforn && geraet.Kind != DeviceKind::JmLaser)
        return;
    for (long t = 1; t <= n; ++t) DmxIstWerte(t) = DmxOut(t);
    DmxOut(0) = 0;
    const std::span<const uint8_t> rahmen(&DmxOut(0), static_cast<std::size_t>(kDmxKanaele + 1));
    auto aufruf = [](const char* name, auto&& f) {
        if (const auto fehler = rt::Guard(f)) diag::Log(std::string("Send_DMX: ") + name + " failed: " + fehler->Description());
    };
    const auto h = geraet.Handle;
    const auto laenge = static_cast<int32_t>(n + 1);
    if (geraet.Kind == DeviceKind::Tivra) {
        aufruf("Tivra_SendDmx", [&] { dac::tivra::Tivra_SendDmx(h, rahmen, laenge); });
    } else if (geraet.Kind == DeviceKind::Zellforn) {
        aufruf("ZF_Send_Dmx", [&] { dac::zf::ZF_Send_Dmx(h, rahmen, laenge); });
    } else {
        const int32_t universum = geraet.DmxOutUniverse;
        aufruf("jmLaserUniverseWrite", [&] {
            dac::jmlaser::jmLaserUniverseWrite(h, 0, universum, 0, static_cast<int32_t>(n), rahmen.subspan(1));
        });
        rt::DoEvents();
        aufruf("jmLaserUniverseUpdate", [&] { dac::jmlaser::jmLaserUniverseUpdate(h, 0, universum); });
    }
}

} // namespace Modul_Global
