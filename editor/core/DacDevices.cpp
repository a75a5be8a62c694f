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

// Opens a device of the three families; true when its open call was made. The library's
// answer becomes the handle unchecked, as the later calls of that library take it: a failed
// open leaves its answer there (Tivra -1, JM a negative code, the network interfaces 0),
// which those calls refuse. USB interfaces are reopened only from -1, the others from any
// negative handle.
bool Oeffnen(DeviceEntry& e) {
    switch (e.Kind) {
    case DeviceKind::Tivra:
        if (e.Handle != -1) return false;
        e.Handle = dac::tivra::Tivra_OpenDevice(e.DllIndex, 0);
        return true;
    case DeviceKind::JmLaser:
        if (e.Handle >= 0) return false;
        e.Handle = dac::jmlaser::jmLaserOpenDevice(e.InternerName);
        return true;
    case DeviceKind::Zellforn:
        if (e.Handle >= 0) return false;
        e.Handle = dac::zf::ZF_Open_Device(ZellfornGeraet(e.DllIndex));
        return true;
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
                // The output that made the open call marks it, whatever the call answered;
                // a device shared with an earlier output was opened there.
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
    auto modus = [&](int16_t d, int32_t ausgabe, int32_t eingabe) {
        trap.Step([&] { dac::tivra::Tivra_SetDmxMode(Devices(d).Handle, ausgabe, eingabe); });
    };
    // Both directions on USB interfaces (one interface or two): one call on the input's.
    if (ausgabeUsb && eingabeUsb) {
        modus(DmxEingabeGeraet, n, n);
    } else if (ausgabeUsb) {
        modus(DmxAusgabeGeraet, n, 0);
    } else if (eingabeUsb) {
        modus(DmxEingabeGeraet, 0, n);
    }
}

} // namespace Modul_Global
