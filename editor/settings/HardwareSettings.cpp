// The hardware side of the 16 outputs: which track side feeds which output, the count-down
// outputs, the outputs' names and devices, the DMX devices. Devices are kept by their internal
// names, so an output keeps its device when the scan finds the devices in another order.
#include "editor/settings/SettingsFile.h"
#include "editor/settings/SettingsPass.h"

#include "editor/canvas/ColourTable.h"
#include "editor/core/MessageTexts.h"
#include "editor/options/ProjectorSettings.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTable.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Strings.h"

#include <algorithm>

namespace Einstellungsdatei {
namespace {

constexpr const char* kHardware = "Optionen_Hardware";
constexpr const char* kSonstige = "OptionenSonstige";
constexpr const char* kDmx = "Optionen_4_frmdmx";
// "DevicesSchließenWennLaserAus" as the file spells it (Windows-1252).
constexpr const char* kDevicesSchliessen = "DevicesSchlie\xDF" "enWennLaserAus";
constexpr const char* kKeinGeraet = "No Device";

std::string Routing(long Seite, long Ausgabe) { return "Zuordnung_Spurseite_2_Logischespur" + Index(Seite, Ausgabe); }

std::string InternerNameVon(int16_t Eintrag) {
    if (Eintrag <= 0 || Eintrag > Devices.UBound()) return kKeinGeraet;
    return Devices(Eintrag).InternerName;
}

// A device-name message: hides the start window so the box can be seen.
void Meldung(const std::string& Text) {
    frmStartFenster.HideForMessage();
    rt::MsgBox(Text, rt::vbOKOnly);
}

// Selects the DMX port list's entry showing device k. The lists hold "No Device" and the
// devices with a port of their direction only, so the entry is found by its text.
void DmxListeWaehlen(int Liste, long k) {
    rt::ComboBox& box = formOptionen.comboDMXPort(Liste);
    for (int i = 0; i < box.ListCount(); ++i)
        if (box.List(i) == Devices(k).Name) {
            box.SetListIndex(i);
            return;
        }
}

void DmxGeraetLaden(const char* Schluessel, int16_t& Geraet, int Liste, int Text) {
    std::string name;
    Anweisung([&] { name = LeseText(kDmx, Schluessel, kKeinGeraet); });
    // Not cleared first: a name that matches nothing keeps the device chosen before.
    for (long k = 1; k <= Devices.UBound(); ++k)
        Anweisung([&] {
            if (name != Devices(k).InternerName) return;
            Geraet = static_cast<int16_t>(k);
            DmxListeWaehlen(Liste, k);
        });
    Anweisung([&] {
        if (name != kKeinGeraet && Geraet == 0)
            Meldung(MessageTable(Sprache, Text) + " " + name + " " + MessageTable(Sprache, 1039));
    });
}

} // namespace

void HardwareLaden() {
    const std::string h = kHardware;
    for (long o = 0; o <= LetzteAusgabe; ++o)
        for (long s = 0; s <= 15; ++s)
            Anweisung([&] { SideRouting(o, s) = LeseFlag(h, Routing(s, o), SideRouting(o, s)); });
    for (long o = 0; o <= 3; ++o)
        Anweisung([&] {
            CountDownAusgabe(o) = LeseFlag(h, "CountDownAusgabe" + Index(o), CountDownAusgabe(o));
            formOptionen.checkCountDownAusgabe(static_cast<int>(o)).SetValue(CountDownAusgabe(o) ? 1 : 0);
        });
    Anweisung([] { DevicesSchliessenWennLaserAus = LeseFlag(kSonstige, kDevicesSchliessen, DevicesSchliessenWennLaserAus); });

    for (long o = 0; o <= LetzteAusgabe; ++o) {
        Anweisung([&] {
            HardwareBezeichnung(o) = LeseText(h, "HardwareBezeichnung" + Index(o), HardwareBezeichnung(o));
            // The routing matrix's row shows the output's name.
            formOptionen.lblZuordnungAusgabe(static_cast<int>(o)).SetCaption(HardwareBezeichnung(o));
        });
        std::string name = kKeinGeraet;
        Anweisung([&] {
            OutputDevice(o) = 0;
            name = LeseText(h, "Device.DeviceName_" + std::to_string(o), kKeinGeraet);
        });
        // Every entry is looked at: with equal internal names the last one wins.
        for (long k = 0; k <= Devices.UBound(); ++k) {
            Anweisung([&] {
                DeviceEntry& e = Devices(k);
                if (vb::InStr(e.Familie, "Zellforn ") > 0) e.Familie = "Halcyte " + vb::Mid(e.Familie, 10);
            });
            Anweisung([&] {
                if (name != Devices(k).InternerName) return;
                OutputDevice(o) = static_cast<int16_t>(k);
                formOptionen.lstHardware(static_cast<int>(o)).SetListIndex(static_cast<int>(k));
            });
        }
        Anweisung([&] {
            if (OutputDevice(o) == 0 && name != kKeinGeraet)
                Meldung(HardwareBezeichnung(o) + " " + MessageTable(Sprache, 1038) + " " + name + " " +
                        MessageTable(Sprache, 1039));
        });
    }
    DmxGeraetLaden("DMX_OutputDevice", DmxAusgabeGeraet, 0, 1040);
    DmxGeraetLaden("DMX_InputDevice", DmxEingabeGeraet, 1, 1041);

    // No output has a device: the devices found go to the outputs in order, each output fed
    // by its own side. "No Device" and the virtual device are never given out this way.
    long summe = 0;
    Anweisung([&] {
        for (long o = 0; o <= 15; ++o) summe += OutputDevice(o);
    });
    if (summe == 0)
        for (long k = 2; k <= std::min<long>(Devices.UBound(), 17); ++k)
            Anweisung([&] {
                OutputDevice(k - 2) = static_cast<int16_t>(k);
                formOptionen.lstHardware(static_cast<int>(k - 2)).SetListIndex(static_cast<int>(k));
                SideRouting(k - 2, k - 2) = true;
            });

    // The matrix shows the table; its click handler does nothing meanwhile.
    frmHaupt.Init = true;
    for (long s = 0; s <= 15; ++s)
        for (long o = 0; o <= LetzteAusgabe; ++o)
            Anweisung([&] {
                formOptionen.SpurZuordnung(static_cast<int>(s))(static_cast<int>(o)).SetValue(SideRouting(o, s) ? 1 : 0);
            });
    frmHaupt.Init = false;
}

void HardwareSpeichern() {
    const std::string h = kHardware;
    SchreibeZahl(h, "formOptionen.checkInitUlbor(1)", formOptionen.checkInitUlbor(1).Value());
    for (long o = 0; o <= LetzteAusgabe; ++o) {
        SchreibeText(h, "HardwareBezeichnung" + Index(o), HardwareBezeichnung(o));
        SchreibeText(h, "Device.DeviceName_" + std::to_string(o), InternerNameVon(OutputDevice(o)));
    }
    // Only the first four outputs' count-down flags are kept.
    for (long o = 0; o <= 3; ++o) SchreibeFlag(h, "CountDownAusgabe" + Index(o), CountDownAusgabe(o));
    SchreibeFlag(kSonstige, kDevicesSchliessen, DevicesSchliessenWennLaserAus);
    for (long o = 0; o <= LetzteAusgabe; ++o)
        for (long s = 0; s <= 15; ++s) SchreibeFlag(h, Routing(s, o), SideRouting(o, s));
}

void DmxGeraeteSpeichern() {
    SchreibeText(kDmx, "DMX_OutputDevice", InternerNameVon(DmxAusgabeGeraet));
    SchreibeText(kDmx, "DMX_InputDevice", InternerNameVon(DmxEingabeGeraet));
}

} // namespace Einstellungsdatei
