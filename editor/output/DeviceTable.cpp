/*
 * Holds the table of output devices together with the driver state the start-up scans fill in, and
 * brings all output to a halt at the end. CreateDeviceTable must come first: it lays down two
 * fixed entries, and AppendDevice adds the scanned devices behind them. StopAllDeviceOutput walks
 * the same table twice, stopping output before closing devices and libraries, guided by each
 * entry's Handle and the flags of the loaded libraries. It does its work once until ArmOutputStop
 * allows it again, so several ways out of the program can call it.
 */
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

#include <atomic>

vb::VBArray<DeviceEntry> Devices;
vb::VBArray<int16_t> OutputDevice(0, 15);
vb::VBArray<std::string> HardwareBezeichnung(0, 15);

int16_t DmxAusgabeGeraet = 0;
int16_t DmxEingabeGeraet = 0;
double DmxKanalzahl = 50;

std::array<uint8_t, kZellfornRecords * kZellfornRecordSize> ZellfornGeraeteListe{};
std::array<uint8_t, kZellfornRecordSize> ZellfornSuchFilter{};
// Filled by Init_Tivra from index 1 on; index 0 stays unused.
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
    // -1 keeps both fixed entries out of Schliessen, which passes over negative handles.
    e.Handle = -1;
    e.DmxIn = e.DmxOut = dmx;
    return e;
}

int g_stopHook = 0;

} // namespace

std::span<const uint8_t> ZellfornGeraet(int DllIndex) {
    if (DllIndex < 1 || DllIndex > kZellfornRecords)
        vb::Raise(vb::ErrSubscriptOutOfRange, "ZellfornGeraeteListe");
    // DllIndex 1 starts at byte 0, DllIndex 3 at twice the record size. The span is a view into
    // the global list, so a new enumeration changes what it shows.
    return std::span<const uint8_t>(ZellfornGeraeteListe)
        .subspan(static_cast<size_t>(DllIndex - 1) * kZellfornRecordSize, kZellfornRecordSize);
}

void CreateDeviceTable() {
    // Drops all earlier entries, including their handles. Scanned devices therefore start at index
    // 2.
    Devices.ReDim(0, 1);
    // "No Device" heads both DMX port lists, so it carries both DMX flags.
    Devices(0) = FixedEntry(DeviceKind::NoDevice, "No Device", 0, true);
    Devices(1) = FixedEntry(DeviceKind::Virtual, "Virtual Device", 3, false);
    OutputDevice.ReDim(0, 15);
}

// Clears the program's own state without calling a driver. Devices still open must be stopped and
// closed beforehand, since their handles are lost with the table.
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
    DacBibliothekenGeschlossen = false;
    ArmOutputStop();
    frmHaupt.Simulation = false;
    frmHaupt.Result = 0;
    SkinHintergrundFarbe = rt::vbButtonFace;
}

long AppendDevice(const DeviceEntry& entry) {
    // Appending at the end leaves the indices of existing entries unchanged. References into
    // Devices should not be kept across this call, as the array grows.
    const long index = Devices.UBound() + 1;
    Devices.ReDimPreserve(index);
    Devices(index) = entry;
    return index;
}

namespace {

// Set by the first StopAllDeviceOutput of a run: every later way out finds the work done.
std::atomic<bool> g_gestoppt{false};

// Runs one driver call; a failing device (or a missing library) must not keep the others
// running.
template <class F>
void Versuchen(F&& aufruf) noexcept {
    try {
        // Catching everything is required here: an exception leaving a noexcept function would end
        // the program with the remaining devices still running.
        aufruf();
    } catch (...) {
    }
}

// Two kinds of Handle meet here. Tivra, JmLaser and Zellforn entries hold an open handle or -1, so
// the sign decides; the other families hold a device number, which says nothing about a loaded
// library, so their flags decide.
void Stoppen() noexcept {
    if (Devices.IsDimensioned()) {
        for (const DeviceEntry& e : Devices) {
            const int32_t h = e.Handle;
            switch (e.Kind) {
            case DeviceKind::Tivra:
                if (h >= 0) Versuchen([h] { dac::tivra::Tivra_StopFrame(h); });
                break;
            case DeviceKind::JmLaser:
                if (h >= 0) Versuchen([h] { dac::jmlaser::jmLaserStopOutput(h); });
                break;
            case DeviceKind::Zellforn:
                if (h >= 0) Versuchen([h] { dac::zf::ZF_Stop_Frame(h); });
                break;
            case DeviceKind::Helios:
                if (HeliosDllGeladen && !DacBibliothekenGeschlossen) Versuchen([h] { dac::helios::EzAudDacStop(h); });
                break;
            case DeviceKind::EzAudDac:
                if (EzAudDacAktiv && !DacBibliothekenGeschlossen) Versuchen([h] { dac::ezauddac::EzAudDacStop(h); });
                break;
            case DeviceKind::Idn:
                if (IDNDllGeladen && !DacBibliothekenGeschlossen)
                    Versuchen([h] { dac::idn::MLHaltShow(IDNTreiberNr, h); });
                break;
            case DeviceKind::Riya:
                if (RiyaAktiv && !DacBibliothekenGeschlossen)
                    Versuchen([h] { dac::riya::RiStopShow(static_cast<uint8_t>(h & 0xFF)); });
                break;
            default:
                break;
            }
        }
    }
    // Every simulated device and DMX output as well.
    dac::StopAllOutput();
}

void Schliessen() noexcept {
    if (Devices.IsDimensioned()) {
        for (DeviceEntry& e : Devices) {
            const int32_t h = e.Handle;
            if (h < 0) continue;
            switch (e.Kind) {
            case DeviceKind::Tivra: Versuchen([h] { dac::tivra::Tivra_CloseDevice(h); }); break;
            case DeviceKind::JmLaser: Versuchen([h] { dac::jmlaser::jmLaserCloseDevice(h); }); break;
            case DeviceKind::Zellforn: Versuchen([h] { dac::zf::ZF_Close_Device(h); }); break;
            // The continue belongs to the for loop and so skips the reset below, leaving the
            // device number in place. For the three families above, -1 prevents a second close.
            default: continue;  // the other families keep their device numbers
            }
            e.Handle = -1;
        }
    }
    // Libraries go after their devices, because the handles closed above belong to them. The flag
    // makes this happen once, and Stoppen checks it before calling such a library.
    if (!DacBibliothekenGeschlossen) {
        if (MLDriverAktiv) Versuchen([] { dac::mldriver::MLHalt(); });
        if (IDNDllGeladen) Versuchen([] { dac::idn::MLHalt(); });
        if (EzAudDacAktiv) Versuchen([] { dac::ezauddac::EzAudDacClose(); });
        if (HeliosDllGeladen) Versuchen([] { dac::helios::EzAudDacClose(); });
        if (JmLaserDllGeladen) Versuchen([] { dac::jmlaser::jmLaserCloseDll(); });
        if (RiyaAktiv) Versuchen([] { dac::riya::RiCloseDevices(); });
        DacBibliothekenGeschlossen = true;
    }
}

} // namespace

bool DacBibliothekenGeschlossen = false;

void StopAllDeviceOutput() noexcept {
    // exchange sets the flag and returns its old value in one step, so of two threads arriving
    // together just one goes on. The other returns at once, perhaps before the work is finished.
    if (g_gestoppt.exchange(true)) return;
    Stoppen();
    Schliessen();
    // The network interfaces' driver closes what is still open (each takes a blank frame) and
    // joins its threads before the program goes.
    dac::zf::EndBackend();
}

void ArmOutputStop() noexcept { g_gestoppt.store(false); }

void RegisterOutputStopHook() {
    // 0 means no hook is registered, so repeated calls add no second one.
    if (g_stopHook == 0) g_stopHook = rt::AddStopHook([] { StopAllDeviceOutput(); });
}

void UnregisterOutputStopHook() {
    if (g_stopHook == 0) return;
    rt::RemoveStopHook(g_stopHook);
    g_stopHook = 0;
}

void ArmOutputSafetyStop() {
    // The hook is registered first, so it is in place when stopping on termination is switched on.
    RegisterOutputStopHook();
    rt::StopOnTerminate();
}
