// Opening and closing the laser DACs of the USB (kind 2), JM (3) and network (7) families
// around laser output and DMX work. The other families stay open from their start-up to the
// orderly exit.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Numbers.h"

int32_t SkinHintergrundFarbe = rt::vbButtonFace;

namespace Modul_Global {

namespace {

constexpr int32_t kOffenFarbe = 255;  // pure red: this program holds the device open

// The trap of the three procedures: Retry goes on with the next statement, Cancel ends the
// program; the start window is hidden first.
rt::ErrorTrap Trap(const char* procedure) {
    rt::ErrorTrap trap(procedure, "Modul Global");
    trap.Short(std::string(" in Modul Global, Sub ") + procedure).Before([] { frmStartFenster.HideForMessage(); });
    return trap;
}

// A driver's open result as the stored handle: a failed open leaves the device closed.
int32_t Geoeffnet(int32_t result, int32_t lowestHandle) { return result >= lowestHandle ? result : -1; }

// Opens a device of the three families; true when it is open afterwards. USB interfaces
// are reopened only from -1, the others from any negative handle.
bool Oeffnen(DeviceEntry& e) {
    switch (e.Kind) {
    case DeviceKind::Tivra:
        if (e.Handle != -1) return false;
        e.Handle = Geoeffnet(dac::tivra::Tivra_OpenDevice(e.DllIndex, 0), 1);
        return e.Handle != -1;
    case DeviceKind::JmLaser:
        if (e.Handle >= 0) return false;
        e.Handle = Geoeffnet(dac::jmlaser::jmLaserOpenDevice(e.InternerName), 0);
        return e.Handle != -1;
    case DeviceKind::Zellforn:
        if (e.Handle >= 0) return false;
        e.Handle = Geoeffnet(dac::zf::ZF_Open_Device(ZellfornGeraet(e.DllIndex)), 1);
        return e.Handle != -1;
    default:
        return false;
    }
}

void Beschriften(long ausgabe, int32_t farbe) { formOptionen.lblSpurSeite(static_cast<int>(ausgabe)).SetBackColor(farbe); }

} // namespace

void OpenDACDevices() {
    if (frmHaupt.Simulation) return;
    rt::ErrorTrap trap = Trap("OpenDACDevices");
    for (long i = OutputDevice.LBound(); i <= OutputDevice.UBound(); ++i) {
        trap.Step([&] {
            DeviceEntry& e = Devices(OutputDevice(i));
            switch (e.Kind) {
            case DeviceKind::NoDevice:
            case DeviceKind::Virtual:
            case DeviceKind::MLDriver:
            case DeviceKind::EzAudDac:
            case DeviceKind::Riya:
            case DeviceKind::Helios:
            case DeviceKind::Idn:
                break;
            case DeviceKind::Tivra:
            case DeviceKind::JmLaser:
            case DeviceKind::Zellforn:
                // Only an output that opened its device marks it; a failed open marks none.
                if (Oeffnen(e)) Beschriften(i, kOffenFarbe);
                break;
            default:
                frmStartFenster.HideForMessage();
                rt::MsgBox("Fehler # fehler im modul OpenDACDevices... kein passender dllname  gefunden!", rt::vbOKOnly);
                break;
            }
        });
    }
}

void CloseDACDevices(bool AuchDmxGeraete) {
    rt::ErrorTrap trap = Trap("CloseDACDevices");
    for (long i = OutputDevice.LBound(); i <= OutputDevice.UBound(); ++i) {
        int16_t d = 0;
        int32_t h = -1;
        int16_t kind = 0;
        if (!trap.Step([&] {
                d = OutputDevice(i);
                h = Devices(d).Handle;
                kind = Devices(d).Kind;
            }))
            continue;
        if (h <= -1) continue;
        if (!AuchDmxGeraete && (d == DmxEingabeGeraet || d == DmxAusgabeGeraet)) continue;
        auto schliessen = [&] {
            trap.Step([&] { Devices(d).Handle = -1; });
            trap.Step([&] { Beschriften(i, SkinHintergrundFarbe); });
        };
        switch (kind) {
        case DeviceKind::Tivra:
            trap.Step([&] { dac::tivra::Tivra_StopFrame(h); });
            Warte(500);
            trap.Step([&] { dac::tivra::Tivra_CloseDevice(h); });
            Warte(500);
            schliessen();
            break;
        case DeviceKind::JmLaser:
            trap.Step([&] { dac::jmlaser::jmLaserStopOutput(h); });
            Warte(20);
            trap.Step([&] { dac::jmlaser::jmLaserCloseDevice(h); });
            schliessen();
            break;
        case DeviceKind::Zellforn:
            trap.Step([&] { dac::zf::ZF_Stop_Frame(h); });
            Warte(20);
            trap.Step([&] { dac::zf::ZF_Close_Device(h); });
            schliessen();
            break;
        default:
            break;
        }
    }
}

void OpenDMXDevices() {
    rt::ErrorTrap trap = Trap("OpenDMXDevices");
    for (const int16_t d : {DmxAusgabeGeraet, DmxEingabeGeraet}) {
        trap.Step([&] {
            DeviceEntry& e = Devices(d);
            if (e.Handle != -1) return;  // also the second pass when both name one device
            const bool usb = e.Kind == DeviceKind::Tivra;
            Oeffnen(e);
            if (usb) Warte(500);
        });
    }

    int32_t n = 0;
    bool ausgabeUsb = false, eingabeUsb = false;
    if (!trap.Step([&] {
            n = vb::CLng(DmxKanalzahl);
            ausgabeUsb = Devices(DmxAusgabeGeraet).Kind == DeviceKind::Tivra;
            eingabeUsb = Devices(DmxEingabeGeraet).Kind == DeviceKind::Tivra;
        }))
        return;
    // The mode goes only to an interface that is open.
    auto modus = [&](int16_t d, int32_t ausgabe, int32_t eingabe) {
        trap.Step([&] {
            const int32_t h = Devices(d).Handle;
            if (h >= 0) dac::tivra::Tivra_SetDmxMode(h, ausgabe, eingabe);
        });
    };
    if (ausgabeUsb && eingabeUsb && DmxAusgabeGeraet == DmxEingabeGeraet) {
        modus(DmxEingabeGeraet, n, n);
    } else if (ausgabeUsb && eingabeUsb) {
        // Two interfaces: each gets its own direction, so the output interface sends too.
        modus(DmxAusgabeGeraet, n, 0);
        modus(DmxEingabeGeraet, 0, n);
    } else if (ausgabeUsb) {
        modus(DmxAusgabeGeraet, n, 0);
    } else if (eingabeUsb) {
        modus(DmxEingabeGeraet, 0, n);
    }
}

} // namespace Modul_Global
