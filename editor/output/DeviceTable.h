#pragma once
// The device table: every laser DAC the start-up found, the binding of the 16 outputs A to P
// to table entries, the outputs' names, the DMX interface choices and what the family
// start-ups keep of their driver libraries. Entries are appended by the family start-ups
// (frmHaupt.Init_Zellforn, Init_Tivra, init_Jmlaser, Init_IDN_Drivers,
// Init_HeliosLaser_Device) and never removed or reordered while the program runs.
#include "platform/vb/VBArray.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The family code of a device (DeviceEntry::Kind).
namespace DeviceKind {
inline constexpr int16_t NoDevice = 0;  // entry 0
inline constexpr int16_t Virtual = 1;   // entry 1
inline constexpr int16_t Tivra = 2;     // USB interfaces, Tivra.dll
inline constexpr int16_t JmLaser = 3;   // jmlaser.dll
inline constexpr int16_t MLDriver = 4;  // ML_Driver.mld (its start-up lists nothing)
inline constexpr int16_t EzAudDac = 5;  // audio-card DACs (its start-up lists nothing)
inline constexpr int16_t Riya = 6;      // RiyaNetServer_stdcall.dll (its start-up lists nothing)
inline constexpr int16_t Zellforn = 7;  // network interfaces, Zellforn.dll
inline constexpr int16_t Helios = 8;    // HeliosLaserDAC.dll
inline constexpr int16_t Idn = 9;       // ILDA Digital Network devices, IDN.dll
} // namespace DeviceKind

// One device, fields in record order. A field a family does not set keeps its zero value.
struct DeviceEntry {
    int16_t Kind = 0;
    std::string InternerName;  // persistent identity; the settings file binds outputs by it
    std::string Name;          // display name in the device lists
    bool NameSetzbar = false;  // the options dialog may rename the device
    std::string Familie;
    int16_t Farbkanaele = 0;
    double MinSpeed = 0;  // points per second; 0 when the driver does not report it
    double MaxSpeed = 0;
    int16_t SpeedStep = 0;
    double MaxFrameSize = 0;  // points
    // Driver handle while open, -1 closed (Tivra, JM, Zellforn: opened by OpenDACDevices);
    // Helios and IDN entries hold their 0-based device number from the scan on.
    int32_t Handle = 0;
    bool DmxIn = false;
    bool DmxOut = false;
    bool TtlOut = false;
    int16_t DmxOutUniverse = 0;
    int16_t DmxInUniverse = 0;
    int16_t TtlOutUniverse = 0;
    // Tivra: 1-based physical device number; Zellforn: 1-based record in ZellfornGeraeteListe.
    int16_t DllIndex = 0;
};

// Lower bound 0; entry 0 "No Device", entry 1 "Virtual Device", then the devices found.
extern vb::VBArray<DeviceEntry> Devices;
// Outputs 0 to 15 (A to P): the index into Devices of each output's device; 0 = none.
extern vb::VBArray<int16_t> OutputDevice;
// Outputs 0 to 15: the user's name for each output.
extern vb::VBArray<std::string> HardwareBezeichnung;

// ---- DMX interfaces (indices into Devices, 0 = none) ------------------------------------
extern int16_t DmxAusgabeGeraet;
extern int16_t DmxEingabeGeraet;
// DMX channels in use (the DMX desk's setting; 50 until the settings are loaded).
extern double DmxKanalzahl;

// ---- what the family start-ups keep -----------------------------------------------------
inline constexpr size_t kZellfornRecordSize = 256;
inline constexpr int kZellfornRecords = 16;
// The network driver's enumeration: 16 records of 256 bytes; record n (1-based) is the
// device with DllIndex n, and its first 32-bit field is the device's number.
extern std::array<uint8_t, kZellfornRecords * kZellfornRecordSize> ZellfornGeraeteListe;
// The enumeration's search filter: one record, all zero.
extern std::array<uint8_t, kZellfornRecordSize> ZellfornSuchFilter;
// Record `DllIndex` (1-based) of ZellfornGeraeteListe; error 9 outside 1 to 16.
std::span<const uint8_t> ZellfornGeraet(int DllIndex);

// Handles of the USB interfaces the start-up opened, in opening order (from 1 on).
extern vb::VBArray<double> TivraGeraeteNummern;
// The driver number IDN.dll handed out; every later IDN call passes it.
extern int32_t IDNTreiberNr;
// The driver number ML_Driver.mld hands out; every later ML call passes it.
extern int32_t MLTreiberNr;
// The 32-byte name buffer shared by HeliosLaserDAC::NameLesen and NameSetzen.
extern std::array<uint8_t, 32> HeliosNamenPuffer;

// Driver libraries that answered at start-up; the orderly exit closes only these. Never
// cleared. The ML-driver, audio-card and Riya start-ups call nothing, so their flags stay
// False.
extern bool JmLaserDllGeladen;
extern bool HeliosDllGeladen;
extern bool IDNDllGeladen;
extern bool MLDriverAktiv;
extern bool EzAudDacAktiv;
extern bool RiyaAktiv;

// The table as the start-up creates it: entries 0 "No Device" and 1 "Virtual Device",
// every output bound to entry 0.
void CreateDeviceTable();
// Back to a fresh program (tests): everything above cleared, then CreateDeviceTable(), and
// the main window's device-output members reset.
void ResetDeviceTable();
// Appends one entry (a grow-by-one step) and returns its index.
long AppendDevice(const DeviceEntry& entry);

// True once the driver libraries were closed at the program's end (the orderly exit's
// last device steps, or the stop below): nothing calls into them any more.
extern bool DacBibliothekenGeschlossen;

// ---- stopping every device when the program ends ----------------------------------------
// Blanks and closes every device: each family's stop call on every device the table holds
// open, every simulated device and DMX output (dac::StopAllOutput), the close of every open
// USB, JM and network device and of the driver libraries still open, then the network
// interfaces' driver ends and joins its threads. Errors are ignored device by device. Runs
// once per program run: the first way out does the work, later ones return at once (the
// orderly exit closes the devices itself, and this ends the rest). Never throws.
void StopAllDeviceOutput() noexcept;
// Lets the stop run again (a fresh program in tests; ResetDeviceTable calls it).
void ArmOutputStop() noexcept;
// Registers StopAllDeviceOutput with rt::End's stop hooks, once.
void RegisterOutputStopHook();
void UnregisterOutputStopHook();
// What the start-up calls first: the stop runs on every way out. rt::End (a Cancel that
// ends the program, the end of the orderly exit, which a SIGTERM, SIGINT or SIGHUP starts
// on the window thread) runs it through its stop hooks, and so does std::terminate
// (rt::StopOnTerminate: on the window thread, or beside a worker that ends, for at most 5 s)
// before the handler that was there.
void ArmOutputSafetyStop();
