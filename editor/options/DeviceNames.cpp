// The hardware page's rename commands: a device's own name ("Set Devicename", written into
// the devices that keep one) and the user's name of an output ("Set Hardwarename").
#include "editor/options/formOptionen.h"

#include "editor/core/Globals.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/HeliosLaserDAC.h"
#include "editor/playlist/frmPlayList.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/Tivra.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/Runtime.h"

#include <algorithm>

std::array<uint8_t, 32> TivraNamenPuffer{};

namespace {

constexpr std::size_t kNamensLaenge = 32;

std::string GeraeteText(int nummer) { return MessageTable(Sprache, nummer); }

// The push button springs up at once; its flag turns away the click that raises and a
// second click while pending events run.
bool KnopfLoesen(rt::CheckBox& Knopf, bool& Flag) {
    if (Flag) return false;
    Flag = true;
    Knopf.SetValue(rt::vbUnchecked);
    rt::DoEvents();
    Flag = false;
    return true;
}

} // namespace

void FormOptionen::AusgabeListenNeuFuellen() {
    const int gemerkt = ComboDeviceNr(0).ListIndex();
    for (int k = 0; k <= 3; ++k) {
        ComboDeviceNr(k).Clear();
        for (long j = 0; j <= 15; ++j)
            ComboDeviceNr(k).AddItem(HardwareBezeichnung(j) + ":" + Devices(OutputDevice(j)).Name);
    }
    ComboDeviceNr(0).SetListIndex(gemerkt);
}

void FormOptionen::cmdSetFriendlyName_Click(int Index) {
    if (!KnopfLoesen(cmdSetFriendlyName(Index), friendlyBesetzt_)) return;
    const int16_t d = OutputDevice(Index);
    DeviceEntry& geraet = Devices(d);
    std::string neu = rt::InputBox(GeraeteText(1050), {}, geraet.Name);
    if (neu.empty()) return;
    if (neu.size() > kNamensLaenge) {
        neu.resize(kNamensLaenge);
        rt::MsgBox(GeraeteText(1045));
    }
    int ergebnis = 1048;
    switch (geraet.Kind) {
    case DeviceKind::Tivra: {
        geraet.Name = neu;
        TivraNamenPuffer.fill(' ');
        std::copy(neu.begin(), neu.end(), TivraNamenPuffer.begin());
        const int32_t r = dac::tivra::Tivra_Write_E2P(geraet.Handle, TivraNamenPuffer, 0, kNamensLaenge);
        ergebnis = r == 0 ? 1046 : 1047;
        break;
    }
    case DeviceKind::JmLaser:
        geraet.Name = neu;
        ergebnis = dac::jmlaser::jmLaserSetFriendlyName(geraet.Handle, neu) == 0 ? 1046 : 1047;
        break;
    case DeviceKind::Helios:
        geraet.Name = neu;
        ergebnis = HeliosLaserDAC::NameSetzen(neu, geraet.Handle) ? 1046 : 1047;
        break;
    default: break;  // no name store: the name stays
    }
    rt::MsgBox(GeraeteText(ergebnis), rt::vbOKOnly);

    for (int o = 0; o <= 15; ++o) lstHardware(o).SetList(d, geraet.Name);
    AusgabeListenNeuFuellen();
    // The DMX interface lists by name, with their choices kept.
    const int dmxAus = comboDMXPort(0).ListIndex(), dmxEin = comboDMXPort(1).ListIndex();
    comboDMXPort(0).Clear();
    comboDMXPort(1).Clear();
    for (long i = Devices.LBound(); i <= Devices.UBound(); ++i) {
        if (Devices(i).DmxOut) comboDMXPort(0).AddItem(Devices(i).Name);
        if (Devices(i).DmxIn) comboDMXPort(1).AddItem(Devices(i).Name);
    }
    comboDMXPort(0).SetListIndex(dmxAus);
    comboDMXPort(1).SetListIndex(dmxEin);
}

void FormOptionen::cmdSetHardwareName_Click(int Index) {
    if (!KnopfLoesen(cmdSetHardwareName(Index), hardwareNameBesetzt_)) return;
    // Stored as answered: Cancel or an empty answer leaves the output without a name.
    HardwareBezeichnung(Index) = rt::InputBox("Please insert your Hardwarename", {}, HardwareBezeichnung(Index));
    lblSpurSeite(Index).SetCaption(HardwareBezeichnung(Index) + " =");
    if (frmPlayList.IsLoaded()) frmPlayList.AusgabeZeileBeschriften(Index);
    AusgabeListenNeuFuellen();
}
