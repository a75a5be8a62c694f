#include "editor/output/DeviceTable.h"

#include "editor/core/Globals.h"
#include "editor/shell/frmHaupt.h"
#include "platform/dac/Dac.h"
#include "platform/dac/EzAudDac.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/MLDriver.h"
#include "platform/dac/Riya.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Runtime.h"

#include <functional>

vb::VBArray<DeviceEntry> Devices;
vb::VBArray<int16_t> OutputDevice(0, 15);
vb::VBArray<std::string> HardwareBezeichnung(0, 15);

int16_t DmxAusgabeGeraet = 0;
int16_t DmxEingabeGeraet = 0;
double DmxKanalzahl = 50;

std::array<uint8_t, kZellfornRecords * kZellfornRecordSize> ZellfornGeraeteListe{};
std::array<uint8_t, kZellfornRecordSize> ZellfornSuchFilter{};
vb::VBArray<double> TivraGeraeteNummern(0, 0);
int32_t IDNTreiberNr = 0;
int32_t MLTreiberNr = 0;
std::array<uint8_t, 32> HeliosNamenPuffer{};

bool JmLaserDllGeladen = false;
bool HeliosDllGeladen = false;
bool IDNDllGeladen = false;
bool MLDriverAktiv = false;
bool EzAudDacAktiv = false;
bool RiyaAktiv = false;

namespace {

DeviceEntry FixedEntry(int16_t kind, const char* name, int16_t colourChannels, bool dmx) {
    DeviceEntry e;
    e.Kind = kind;
    e.InternerName = e.Name = e.Familie = name;
    e.NameSetzbar = false;
    e.Farbkanaele = colourChannels;
    e.MinSpeed = 0;
    e.MaxSpeed = 1;
    e.SpeedStep = 1;
    e.MaxFrameSize = 0;
    e.Handle = -1;
    e.DmxIn = e.DmxOut = dmx;
    return e;
}

int g_stopHook = 0;

} // namespace

std::span<const uint8_t> ZellfornGeraet(int DllIndex) {
    if (DllIndex < 1 || DllIndex > kZellfornRecords)
        vb::Raise(vb::ErrSubscriptOutOfRange, "ZellfornGeraeteListe");
    return std::span<const uint8_t>(ZellfornGeraeteListe)
        .subspan(static_cast<size_t>(DllIndex - 1) * kZellfornRecordSize, kZellfornRecordSize);
}

void CreateDeviceTable() {
    Devices.ReDim(0, 1);
    // "No Device" heads both DMX port lists, so it carries both DMX flags.
    Devices(0) = FixedEntry(DeviceKind::NoDevice, "No Device", 0, true);
    Devices(1) = FixedEntry(DeviceKind::Virtual, "Virtual Device", 3, false);
    OutputDevice.ReDim(0, 15);
}

void ResetDeviceTable() {
    CreateDeviceTable();
    HardwareBezeichnung.ReDim(0, 15);
    DmxAusgabeGeraet = 0;
    DmxEingabeGeraet = 0;
    DmxKanalzahl = 50;
    ZellfornGeraeteListe.fill(0);
    ZellfornSuchFilter.fill(0);
    TivraGeraeteNummern.ReDim(0, 0);
    IDNTreiberNr = 0;
    MLTreiberNr = 0;
    HeliosNamenPuffer.fill(0);
    JmLaserDllGeladen = HeliosDllGeladen = IDNDllGeladen = false;
    MLDriverAktiv = EzAudDacAktiv = RiyaAktiv = false;
    frmHaupt.Simulation = false;
    frmHaupt.Result = 0;
    SkinHintergrundFarbe = rt::vbButtonFace;
}

long AppendDevice(const DeviceEntry& entry) {
    const long index = Devices.UBound() + 1;
    Devices.ReDimPreserve(index);
    Devices(index) = entry;
    return index;
}

void StopAllDeviceOutput() noexcept {
    // Each call on its own: one failing device (or a missing library) must not keep the
    // others running.
    auto attempt = [](const std::function<void()>& call) {
        try {
            call();
        } catch (...) {
        }
    };
    if (Devices.IsDimensioned()) {
        for (const DeviceEntry& e : Devices) {
            const int32_t h = e.Handle;
            switch (e.Kind) {
            case DeviceKind::Tivra:
                if (h >= 0) attempt([h] { dac::tivra::Tivra_StopFrame(h); });
                break;
            case DeviceKind::JmLaser:
                if (h >= 0) attempt([h] { dac::jmlaser::jmLaserStopOutput(h); });
                break;
            case DeviceKind::Zellforn:
                if (h >= 0) attempt([h] { dac::zf::ZF_Stop_Frame(h); });
                break;
            case DeviceKind::Helios:
                if (HeliosDllGeladen) attempt([h] { dac::helios::EzAudDacStop(h); });
                break;
            case DeviceKind::EzAudDac:
                if (EzAudDacAktiv) attempt([h] { dac::ezauddac::EzAudDacStop(h); });
                break;
            case DeviceKind::Idn:
                if (IDNDllGeladen) attempt([h] { dac::idn::MLHaltShow(IDNTreiberNr, h); });
                break;
            case DeviceKind::Riya:
                if (RiyaAktiv) attempt([h] { dac::riya::RiStopShow(static_cast<uint8_t>(h & 0xFF)); });
                break;
            default:
                break;
            }
        }
    }
    dac::StopAllOutput();
    // The network interfaces' driver closes its devices (each takes a blank frame) and
    // joins its threads before the program goes.
    dac::zf::EndBackend();
}

void RegisterOutputStopHook() {
    if (g_stopHook == 0) g_stopHook = rt::AddStopHook([] { StopAllDeviceOutput(); });
}

void UnregisterOutputStopHook() {
    if (g_stopHook == 0) return;
    rt::RemoveStopHook(g_stopHook);
    g_stopHook = 0;
}
