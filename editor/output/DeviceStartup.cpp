// The start-up scans of the DAC families: each asks its driver library for the devices
// present and appends one Devices entry per device, in the order the driver reports them.
// All run on the window thread during start-up; progress shows on the start window.
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/output/Beep.h"
#include "editor/output/DeviceTable.h"
#include "editor/output/HeliosLaserDAC.h"
#include "editor/shell/frmHaupt.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/dac/EzAudDac.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/MLDriver.h"
#include "platform/dac/Tivra.h"
#include "platform/dac/Zellforn.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Numbers.h"

#include <algorithm>
#include <vector>

using Modul_Global::Warte;

namespace {

constexpr int kLogBlanks = 19;

// A time-stamped debug-log line; a device scan never fails for want of a log.
void LogEntry(const std::string& text) {
    // With LogDateiNr at 0 the text is dropped silently, so the traps below can log without first
    // testing for an open log.
    if (LogDateiNr != 0) WriteTimedLogLine(text, kLogBlanks);
}

void StartInfo(const std::string& text) { frmStartFenster.lblInfo.SetCaption(text); }

// A message box of a start-up (OK only). The start window is topmost while the start-up
// runs, so it is hidden first: a box behind it would stall the start unseen.
void Message(const std::string& text) {
    frmStartFenster.HideForMessage();
    rt::MsgBox(text, rt::vbOKOnly);
}

std::string GeraeteStartText(int number) { return MessageTable(Sprache, number); }

// One statement of a routine whose trap goes on with the next statement: runs it and hands
// an error to the routine's trap.
template <class Trap, class Body>
void Statement(Trap& trap, Body&& body) {
    // An error ends the body at the failing line, so what stands after it in the same body is
    // skipped and a variable it was to set keeps its former value. The scans rely on this: they
    // preset a count or version to 0 and test it after the call. Err is filled before the trap
    // runs. What belongs together must share one body; what must run regardless needs its own.
    if (auto error = rt::Guard(body)) {
        rt::Err().Set(*error);
        trap(*error);
    }
}

// A device number: unsigned 32-bit, as the interface's identity it is made from.
uint32_t Get32(std::span<const uint8_t> bytes) {
    // Lowest byte first: 10, 27, 00, 00 (hex) gives 0x2710 = 10000. Each byte is widened to
    // uint32_t before its shift, because a plain uint8_t becomes a signed int and a top byte of
    // 128 or more shifted by 24 would not fit it. The span must hold at least four bytes.
    return uint32_t{bytes[0]} | (uint32_t{bytes[1]} << 8) | (uint32_t{bytes[2]} << 16) | (uint32_t{bytes[3]} << 24);
}

} // namespace

// ---- Realizzer: the step exists in the scan order but finds nothing ---------------------

void FrmHaupt::Init_Realizzer() {}

// ---- network interfaces -----------------------------------------------------------------

void FrmHaupt::Init_Zellforn() {
    // Declared ahead of the trap, which captures it by reference and sets it back to 0 when the
    // library is missing; the listing loop then has nothing to do.
    int32_t anzahl = 0;
    // A missing library is an ordinary state for a user without such an interface, so it gets a
    // log line of its own and an empty count. Other errors are logged with their number, and the
    // scan goes on with the values it has.
    auto trap = [&](const vb::VbError& e) {
        if (e.Number() == vb::ErrFileNotFound) {
            LogEntry("Zellforn.dll nicht gefunden, wenn keine ZELLFORN verwendet werden soll, dann sollte es "
                     "keine Probleme geben");
            Beep();
            Warte(500);
            anzahl = 0;
        } else {
            LogEntry("Error in frmHaupt Init_Zellforn, err= " + vb::CStr(e.Number()));
            Beep();
            Warte(500);
        }
    };

    // A failed call leaves Result unchanged; the checks below test that value.
    Statement(trap, [&] { Result = dac::zf::ZF_Init(); });
    Statement(trap, [&] {
        if (Result != 0) Message(GeraeteStartText(1192) + ", Zellforn Init, Result = " + vb::CStr(Result));
    });
    Statement(trap, [&] { Result = dac::zf::ZF_Get_API_Version(); });
    // A return inside the Statement body would leave just the lambda. The flag carries the
    // decision out, so that the routine itself can end before the device list is requested.
    bool veraltet = false;
    Statement(trap, [&] {
        if (Result < 134) {
            veraltet = true;
            Message(GeraeteStartText(593) + ": " + vb::CStr(Result) + " ; Latest Version is >= 134");
        }
    });
    if (veraltet) return;

    Statement(trap, [&] {
        ZellfornSuchFilter.fill(0);
        // The driver writes the device records into the global ZellfornGeraeteListe and returns
        // how many it found. If the call raises an error, anzahl stays 0 and no record is read.
        anzahl = dac::zf::ZF_Enumerate_Devices_Ext(ZellfornGeraeteListe, kZellfornRecords, ZellfornSuchFilter, 1);
    });
    // The list has room for 16 records: a driver answering more cannot have filled them.
    anzahl = std::clamp<int32_t>(anzahl, 0, kZellfornRecords);
    // Counts from 1, since ZellfornGeraet and DllIndex are 1-based. The clamp above keeps i within
    // the range ZellfornGeraet accepts; beyond it that function raises a subscript error.
    for (int32_t i = 1; i <= anzahl; ++i) {
        Statement(trap, [&] {
            DeviceEntry e;
            e.Kind = DeviceKind::Zellforn;
            e.InternerName = "Zellforn " + std::to_string(Get32(ZellfornGeraet(i)));
            e.Name = e.InternerName;
            e.NameSetzbar = false;
            e.Familie = "Zellforn";
            e.Farbkanaele = 6;
            e.SpeedStep = 1;
            // The driver takes no more: the output stage thins larger frames to this.
            e.MaxFrameSize = dac::zf::kMaxFramePoints;
            // -1 marks an interface that is listed but not open. Stoppen and Schliessen skip
            // Zellforn entries with a negative handle; the way back to the device is DllIndex, its
            // place in the driver's list.
            e.Handle = -1;
            e.DmxIn = e.DmxOut = true;
            e.DllIndex = static_cast<int16_t>(i);
            AppendDevice(e);
        });
    }
}

// ---- USB interfaces ---------------------------------------------------------------------

void FrmHaupt::Init_Tivra() {
    // Raised as the scan advances and written to the log by the trap, it tells which section an
    // error came from: 0 for the version query, 1 for the version check, 2 for the device count, 3
    // for everything from the start window text onwards.
    int fehlerSuchNummer = 0;
    int32_t version = 0;
    int16_t anzahl = 0;
    auto trap = [&](const vb::VbError& e) {
        // A library that lacks one of the entry points is passed over without log or beep. The
        // variable the call was to set keeps its value, so a missing version query leaves version
        // at 0.
        if (e.Number() == vb::ErrDllEntryNotFound) return;
        if (e.Number() == vb::ErrFileNotFound) {
            LogEntry("Tivra.dll nicht gefunden, wenn keine TIVRA verwendet werden soll, dann sollte es keine "
                     "Probleme geben");
            Beep();
            Warte(500);
            anzahl = 0;
        } else {
            LogEntry("Error in frmHaupt Init_Tivra, err= " + vb::CStr(e.Number()) +
                     " FehlerSuchNummer= " + vb::CStr(fehlerSuchNummer));
            Beep();
            Warte(500);
        }
    };

    Statement(trap, [] { rt::DoEvents(); });
    Statement(trap, [&] { version = dac::tivra::Tivra_GetApiVersion(); });
    Statement(trap, [] { Warte(500); });
    fehlerSuchNummer = 1;
    bool veraltet = false;
    Statement(trap, [&] {
        // A version query that failed leaves version at 0, which also falls below 207. The scan
        // therefore ends here both for an old library and for one that did not answer, before a
        // device is counted or opened.
        if (version < 207) {
            veraltet = true;
            Message(GeraeteStartText(593) + vb::CStr(version));
        }
    });
    if (veraltet) return;
    fehlerSuchNummer = 2;
    Statement(trap, [&] { anzahl = dac::tivra::Tivra_GetPhysicalDevices(); });
    Statement(trap, [] { Warte(50); });
    fehlerSuchNummer = 3;
    Statement(trap, [] {
        rt::DoEvents();
        StartInfo("Init Device Tivra DLL");
    });

    // Opening pass. The physical number of every opened interface is kept beside its handle:
    // after a failed open the positions no longer equal the physical numbers, and the device
    // info and the later open must address the interface itself.
    std::vector<int32_t> handles;
    std::vector<int32_t> physical;
    int32_t handle = 0;
    for (int32_t p = 1; p <= anzahl; ++p) {
        Statement(trap, [&] { handle = dac::tivra::Tivra_OpenDevice(p, 0); });
        Statement(trap, [&] {
            if (handle < 1) {
                // A handle below 1 names no device: there is nothing to stop or close.
                Message(GeraeteStartText(1175));
                Warte(500);
            } else {
                handles.push_back(handle);
                physical.push_back(p);
            }
        });
    }
    // Slot 0 stays unused, so position 1 in opening order is index 1. With no interface opened the
    // array is just that one slot. The index is the position among the opened interfaces, not the
    // physical number.
    TivraGeraeteNummern.ReDim(0, static_cast<long>(handles.size()));
    for (size_t k = 0; k < handles.size(); ++k) TivraGeraeteNummern(static_cast<long>(k + 1)) = handles[k];

    // Listing pass, in opening order.
    for (size_t pos = 0; pos < handles.size(); ++pos) {
        // Suppose three interfaces are present and the second fails to open: handles has two
        // elements and physical holds 1 and 3. At pos = 1 the start window shows number 2, while
        // nummer is 3, and it is 3 that goes to the device info call and into DllIndex.
        const int32_t k = static_cast<int32_t>(pos + 1);
        const int32_t h = handles[pos];
        const int32_t nummer = physical[pos];
        Statement(trap, [&] {
            StartInfo("Init Device Tivra DLL, DeviceNr." + vb::CStr(k));
            rt::DoEvents();
        });
        // Fresh zeroed buffers for each interface: if the info call fails, the entry cannot take
        // over the serial number of the interface before it.
        std::array<uint8_t, 4> info{};
        std::array<uint8_t, 9> seriennummer{};
        Statement(trap, [&] { dac::tivra::Tivra_GetDeviceInfo(nummer, 1, info, 4, seriennummer, 9); });
        const std::string serial(seriennummer.begin(), seriennummer.end());

        std::array<uint8_t, 32> name{};
        int32_t r = 0;
        Statement(trap, [&] { r = dac::tivra::Tivra_Read_E2P(h, name, 0, 32); });
        // Adding up the bytes recognises both blank states with one number. 32 bytes of 255 give
        // 32 * 255 = 8160, the largest sum possible, so no other content reaches it; 0 arises just
        // when all 32 bytes are 0.
        int summe = 0;
        for (uint8_t b : name) summe += b;

        Statement(trap, [&] {
            DeviceEntry e;
            e.Kind = DeviceKind::Tivra;
            e.InternerName = "Tivra " + serial;
            // An empty (all 0) or erased (all 255) store holds no name.
            if (r != 0 || summe == 0 || summe == 8160)
                e.Name = e.InternerName;
            else
                e.Name = std::string(name.begin(), name.end());
            e.NameSetzbar = r == 0;
            e.Familie = "Tivra";
            e.Farbkanaele = 4;
            e.SpeedStep = 1;
            e.MaxFrameSize = 36000;
            // The interface is closed again at the end of this pass, so the entry must not carry
            // h. A handle of 0 or more would make Stoppen and Schliessen address the device.
            e.Handle = -1;
            e.DmxIn = e.DmxOut = e.TtlOut = true;
            e.DllIndex = static_cast<int16_t>(nummer);
            AppendDevice(e);
        });
        // Output is stopped before the handle is closed, with a pause after each call. Each step
        // is a Statement of its own, so a failing stop does not keep the handle from being closed.
        Statement(trap, [&] { dac::tivra::Tivra_StopFrame(h); });
        Statement(trap, [] { Warte(500); });
        Statement(trap, [&] { dac::tivra::Tivra_CloseDevice(h); });
        Statement(trap, [] { Warte(500); });
    }
}

// ---- JM laser devices -------------------------------------------------------------------

namespace {

// Ends the JM scan at once (devices after the failing one are not listed).
struct JmScanEnds {};

// Compared as whole strings, with upper and lower case distinct. The name read from the driver
// must match one of these exactly, or the device is passed over.
const char* const kJmFamilies[] = {"EasyLase", "EasyLaseII", "NLLP", "LCLP", "NLLC"};
constexpr const char* kJmNoFamily = "Not able to read DeviceFamilyName";

// A text buffer for the JM driver: L - 1 zero characters passed with size L. Error 5 for a
// length below 1 (no string of negative length).
std::vector<char> JmBuffer(int32_t length) {
    // Raised inside a Statement body, this reaches the trap as an error box and the driver call
    // behind it is skipped. It also protects the callers' laenge - 1, which would turn into a huge
    // number when cast to size_t from a negative value.
    if (length < 1) vb::Raise(vb::ErrInvalidCall, "init_Jmlaser", "buffer length " + vb::CStr(length));
    return std::vector<char>(static_cast<size_t>(length), '\0');
}

// The buffer's first `chars` characters as the caller's string.
std::string JmText(const std::vector<char>& buffer, size_t chars) {
    // Cuts the last character off a buffer when called with laenge - 1: a length of 9 yields 8
    // characters. Zeros within that range are kept, because the check for 2-byte names needs them;
    // WithoutZeros takes them out later.
    return std::string(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(std::min(chars, buffer.size())));
}

// Zeros are removed wherever they stand and do not end the text: 'K', 0, 'a', 0 becomes "Ka". That
// is how a name in 2-byte characters turns into a plain one.
std::string WithoutZeros(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    return text;
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace

// Opens the library, counts the devices, then takes each one through the same steps: list entry,
// friendly name, family, open, channel count, table entry, universes, close. The list entry read
// first is the key for the name queries and for opening; from then on the handle is used. An
// unknown family skips one device, while a negative query result or too few colour channels ends
// the whole scan. Entries already appended stay in the table.
void FrmHaupt::init_Jmlaser() {
    int32_t ergebnis = 0;  // the last stored query result
    // A failed query: its box, then the scan ends (the library stays open for the exit).
    auto scheitern = [&] {
        Message("Fehler # fehler bei Abfrage an JMLaser_dll.... return wert von dll aufruf war " +
                     vb::CStr(ergebnis));
        throw JmScanEnds{};
    };
    // Shows a box and returns, so an error raised by a driver call does not end the scan by
    // itself. What ends it are the tests on ergebnis, handle and kanaele that follow the calls.
    auto trap = [&](const vb::VbError& e) {
        Message("Fehler # " + vb::CStr(e.Number()) + "Fehler im Modul Init_JMLaser... err =" +
                     vb::CStr(e.Number()));
    };

    try {
        int32_t version = 0;
        Statement(trap, [&] { version = dac::jmlaser::jmLaserOpenDll(); });
        Statement(trap, [&] {
            if (version < 272) Message("Fehler # loading jmlaser.dll Old API Version!");
        });
        JmLaserDllGeladen = true;

        int32_t n = 0;
        Statement(trap, [&] { n = dac::jmlaser::jmLaserEnumerateDevices(); });
        // n is 0 when no device was found and also when the enumeration raised an error. Either
        // way there is nothing to list, and the library is closed here.
        if (n == 0) {
            Statement(trap, [] { dac::jmlaser::jmLaserCloseDll(); });
            return;
        }
        if (n < 0) {
            Message("Fehler # Error searching jm laser devices");
            Statement(trap, [] { dac::jmlaser::jmLaserCloseDll(); });
            return;
        }
        int32_t m = 0;
        Statement(trap, [&] { m = dac::jmlaser::jmLaserGetDeviceListLength(); });
        // A difference is reported but does not stop the scan. The loop below runs to m, the
        // length of the list it reads from.
        if (m != n)
            Message("Fehler # Seltsamer fehler: AnzalListenEintr\xE4ge ist <> numDevices... kann doch nicht "
                         "sein, oder?");

        for (int32_t d = 1; d <= m; ++d) {
            const std::string nr = ", DeviceNr." + vb::CStr(d);
            auto schritt = [&](const char* call) { StartInfo("Init Device JM Laser DLL," + std::string(call) + nr); };

            // The device list entry: the device's identity for every later call.
            std::string eintrag;
            // Shared by all length queries of this device. A length query that raises an error
            // leaves the previous length in place.
            int32_t laenge = 0;
            Statement(trap, [&] {
                schritt("GetDeviceListEntryLength");
                laenge = dac::jmlaser::jmLaserGetDeviceListEntryLength(d - 1);
            });
            Statement(trap, [&] {
                schritt("GetDeviceListEntry");
                auto buffer = JmBuffer(laenge);
                ergebnis = dac::jmlaser::jmLaserGetDeviceListEntry(d - 1, buffer, laenge);
                // The driver counts list entries from 0, hence d - 1. The text is copied in the
                // same body as the call, because the buffer ends with that body.
                eintrag = JmText(buffer, static_cast<size_t>(laenge - 1));
            });
            if (ergebnis < 0) scheitern();

            // Friendly name; a driver may answer in 2-byte characters.
            std::string freundlich;
            Statement(trap, [&] {
                schritt("GetFriendlyNameLength");
                laenge = dac::jmlaser::jmLaserGetFriendlyNameLength(eintrag);
            });
            // A length of 1 or less leaves no character once laenge - 1 is taken. The list entry
            // then serves as the name, so the device still has something to show.
            if (laenge <= 1) {
                freundlich = eintrag;
            } else {
                Statement(trap, [&] {
                    schritt("GetFriendlyName");
                    auto buffer = JmBuffer(laenge);
                    ergebnis = dac::jmlaser::jmLaserGetFriendlyName(eintrag, buffer, laenge);
                    freundlich = JmText(buffer, static_cast<size_t>(laenge - 1));
                });
                if (ergebnis < 0) scheitern();
                // Looks at the second byte of each pair: "K\0a\0" has zeros at 1 and 3 and counts
                // as wide, while "Kanal" has 'a' at 1 and does not. A text of one character has no
                // second byte and counts as wide too.
                bool breit = true;
                for (size_t i = 1; i < freundlich.size(); i += 2)
                    if (freundlich[i] != '\0') breit = false;
                if (breit) {
                    Statement(trap, [&] { laenge = dac::jmlaser::jmLaserGetFriendlyNameLength(eintrag); });
                    if (laenge > 1) {
                        Statement(trap, [&] {
                            schritt("GetFriendlyName Versuch 2");
                            // Room for laenge - 1 characters of two bytes each: a length of 9
                            // gives 16 bytes, where the first attempt held 8 characters' worth.
                            // The whole buffer is kept this time; its zeros are removed when the
                            // entry's Name is set.
                            const int32_t size = 2 * laenge - 2;
                            std::vector<char> buffer(static_cast<size_t>(size), '\0');
                            ergebnis = dac::jmlaser::jmLaserGetFriendlyName(eintrag, buffer, size);
                            freundlich = JmText(buffer, static_cast<size_t>(size));
                        });
                        if (ergebnis < 0) scheitern();
                    } else {
                        freundlich = eintrag;
                    }
                }
            }

            // Family name: only the known families are listed.
            std::string familie;
            Statement(trap, [&] {
                schritt("GetFamilyNameLength");
                laenge = dac::jmlaser::jmLaserGetDeviceFamilyNameLength(eintrag);
            });
            if (laenge <= 1) {
                familie = kJmNoFamily;
            } else {
                Statement(trap, [&] {
                    schritt("GetFamilyName");
                    auto buffer = JmBuffer(laenge);
                    ergebnis = dac::jmlaser::jmLaserGetDeviceFamilyName(eintrag, buffer, laenge);
                    familie = JmText(buffer, static_cast<size_t>(laenge - 1));
                });
                if (ergebnis < 0) scheitern();
            }
            if (familie == kJmNoFamily)
                Message(GeraeteStartText(1192) + " : Quindal was not able to read the DeviceFamilyName from jmlaser.dll");
            // Tested before the device is opened, so skipping it leaves no handle to close. The
            // placeholder for an unreadable name is not in the list either, so such a device is
            // skipped after its box.
            if (std::find(std::begin(kJmFamilies), std::end(kJmFamilies), familie) == std::end(kJmFamilies))
                continue;

            int32_t handle = 0;
            Statement(trap, [&] {
                StartInfo("Init Device JM Laser DLL, OpenDevice, Device: " + eintrag);
                handle = dac::jmlaser::jmLaserOpenDevice(eintrag);
                // Stored here as well so that scheitern, which prints ergebnis, shows the value
                // the driver returned for the opening. The channel count below does the same. A
                // handle of 0 passes as valid.
                ergebnis = handle;
            });
            if (handle < 0) {
                Message("Fehler # JMLaser: opening device");
                scheitern();
            }
            int32_t kanaele = 0;
            Statement(trap, [&] {
                kanaele = dac::jmlaser::jmLaserGetNumColorChannels(handle);
                ergebnis = kanaele;
            });
            // The entry promises four colour channels and the next call asks the driver for
            // exactly four. A failed query leaves kanaele at 0 and ends the scan here too.
            if (kanaele < 4) scheitern();
            Statement(trap, [&] { dac::jmlaser::jmLaserSetNumUsedColorChannels(handle, 4); });

            DeviceEntry e;
            e.Kind = DeviceKind::JmLaser;
            e.InternerName = eintrag;
            e.Name = WithoutZeros(freundlich);
            e.NameSetzbar = true;
            e.Familie = familie;
            e.Farbkanaele = 4;
            e.Handle = -1;
            e.TtlOut = true;
            // One Statement for each limit: a query that fails leaves its own field at the default
            // of DeviceEntry and the remaining ones are still read.
            Statement(trap, [&] { e.MinSpeed = dac::jmlaser::jmLaserGetMinSpeed(handle); });
            Statement(trap, [&] { e.MaxSpeed = dac::jmlaser::jmLaserGetMaxSpeed(handle); });
            Statement(trap, [&] { e.SpeedStep = static_cast<int16_t>(dac::jmlaser::jmLaserGetSpeedStep(handle)); });
            Statement(trap, [&] { e.MaxFrameSize = dac::jmlaser::jmLaserGetMaxFrameSize(handle); });
            const long index = AppendDevice(e);
            // AppendDevice stored a copy, so what the universe loops find must be written through
            // g; changes to e would no longer reach the table. The reference is used up before the
            // next device is appended, which may move the entries.
            DeviceEntry& g = Devices(index);

            // Output universes: DMX and TTL outputs by their names.
            int32_t universen = 0;
            Statement(trap, [&] { universen = dac::jmlaser::jmLaserGetNumUniverses(handle, 0); });
            for (int32_t u = 1; u <= universen; ++u) {
                const std::string un = " UniverseNr: " + vb::CStr(u);
                // The break has to stand in the loop itself, outside the Statement lambda, so the
                // unnamed universe is remembered here first.
                bool ende = false;
                Statement(trap, [&] {
                    StartInfo("Init Device JM Laser DLL,GetOutputUniverseNameLength" + nr + un);
                    laenge = dac::jmlaser::jmLaserGetUniverseNameLength(handle, 0, u - 1);
                });
                if (laenge <= 1) {
                    // No name means the search for outputs ends with this universe: both output
                    // flags go off and its 0-based index is recorded for both.
                    g.TtlOut = g.DmxOut = false;
                    g.DmxOutUniverse = g.TtlOutUniverse = static_cast<int16_t>(u - 1);
                    ende = true;
                } else {
                    Statement(trap, [&] {
                        StartInfo("Init Device JM Laser DLL,GetUniverseName" + nr + un);
                        auto buffer = JmBuffer(laenge);
                        dac::jmlaser::jmLaserGetUniverseName(handle, 0, u - 1, buffer, laenge);
                        const std::string name = JmText(buffer, static_cast<size_t>(laenge - 1));
                        // Both parts must occur, in any position and in this spelling: "DMX Out 1"
                        // matches, "DMX In" matches neither branch. Later matches overwrite
                        // earlier ones, so the last fitting universe is the one recorded. Driver
                        // indices count from 0, hence u - 1.
                        if (Contains(name, "DMX") && Contains(name, "Out")) {
                            g.DmxOut = true;
                            g.DmxOutUniverse = static_cast<int16_t>(u - 1);
                        } else if (Contains(name, "TTL") && Contains(name, "Out")) {
                            g.TtlOut = true;
                            g.TtlOutUniverse = static_cast<int16_t>(u - 1);
                        }
                    });
                }
                if (ende) break;
            }
            // Input universes: a DMX input by its name.
            Statement(trap, [&] { universen = dac::jmlaser::jmLaserGetNumUniverses(handle, 1); });
            for (int32_t u = 1; u <= universen; ++u) {
                const std::string un = " UniverseNr: " + vb::CStr(u);
                Statement(trap, [&] {
                    StartInfo("Init Device JM Laser DLL,GetInputUniverseNameLength" + nr + un);
                    laenge = dac::jmlaser::jmLaserGetUniverseNameLength(handle, 1, u - 1);
                });
                if (laenge <= 1) {
                    g.DmxIn = false;
                    g.DmxInUniverse = static_cast<int16_t>(u - 1);
                    break;
                }
                Statement(trap, [&] {
                    StartInfo("Init Device JM Laser DLL,GetInputUniverseName" + nr + un);
                    auto buffer = JmBuffer(laenge);
                    dac::jmlaser::jmLaserGetUniverseName(handle, 1, u - 1, buffer, laenge);
                    const std::string name = JmText(buffer, static_cast<size_t>(laenge - 1));
                    if (Contains(name, "DMX") && Contains(name, "In")) {
                        g.DmxIn = true;
                        g.DmxInUniverse = static_cast<int16_t>(u - 1);
                    }
                });
            }
            Statement(trap, [] { rt::DoEvents(); });
            // The scan needs the device open just for its queries. The entry keeps Handle at -1,
            // so shutdown does not try to close it a second time.
            Statement(trap, [&] { dac::jmlaser::jmLaserCloseDevice(handle); });
            Statement(trap, [] { rt::DoEvents(); });
        }
        StartInfo("Init Device JM Laser DLL OK");
        rt::DoEvents();
    } catch (const JmScanEnds&) {
    }
}

// ---- ILDA Digital Network devices -------------------------------------------------------

void FrmHaupt::Init_IDN_Drivers() {
    // Errors are only logged, without beep or box. The boxes in this routine come from the checks
    // on the driver's answers.
    auto trap = [](const vb::VbError& e) { LogEntry("Error in frmHaupt InitIDN_Drivers" + vb::CStr(e.Number())); };

    int16_t vorhanden = 0;
    // A failed call leaves vorhanden at 0 and is treated like an absent device: the driver is
    // halted and IDNDllGeladen stays false, so the shutdown makes no IDN calls.
    Statement(trap, [&] { vorhanden = dac::idn::MLDevicePresent(); });
    if (vorhanden == 0) {
        Statement(trap, [] { dac::idn::MLHalt(); });
        return;
    }
    Statement(trap, [] {
        rt::DoEvents();
        Warte(50);
    });
    // The string is the buffer the driver writes into, so it must have its full length beforehand.
    // The unused rest stays zero and is removed before the comparison; a different answer is
    // reported, and the scan goes on.
    std::string name(21, '\0');
    Statement(trap, [&] { dac::idn::MLGetName(name); });
    Statement(trap, [] { Warte(50); });
    if (WithoutZeros(name) != "IDN") Message("IDN Treiber lieferte bei abfrage GetName nicht IDN zur\xFC" "ck");

    // Eight characters, exactly the length of "MLDevice", so the comparison needs no removal of
    // zeros. The number returned by the registration is needed by all later calls for this driver,
    // also when the output is stopped.
    std::string schnittstelle(8, '\0');
    Statement(trap, [&] { IDNTreiberNr = dac::idn::MLRegisterDriver(schnittstelle); });
    if (schnittstelle != "MLDevice")
        Message("Fehler # error .. result of IDN_RegisterDriver gibs not IDN_Device as result!");

    int16_t bereit = 0;
    Statement(trap, [&] { bereit = dac::idn::MLInitDevice(IDNTreiberNr); });
    if (bereit == 0) {
        Message("Fehler # Error: could not init IDN_ Device");
        return;
    }
    int16_t anzahl = 0;
    Statement(trap, [&] { anzahl = dac::idn::MLNumDevices(IDNTreiberNr); });
    for (int16_t k = 0; k < anzahl; ++k) {
        // Created anew for each device, so a failed name query gives an empty name and not the one
        // before. InternerName still differs between devices because it contains k.
        std::array<uint8_t, 201> buffer{};
        Statement(trap, [&] {
            dac::idn::MLGetChannelFriendlyName(static_cast<int16_t>(IDNTreiberNr), k, buffer, 201);
        });
        // Zero bytes are skipped, not taken as the end.
        std::string freundlich;
        for (uint8_t b : buffer)
            if (b != 0) freundlich += static_cast<char>(b);
        Statement(trap, [&] {
            DeviceEntry e;
            e.Kind = DeviceKind::Idn;
            e.InternerName = "IDN " + vb::CStr(int32_t{k}) + " " + freundlich;
            e.Name = e.InternerName;
            e.NameSetzbar = true;
            e.Familie = "IDN";
            e.Farbkanaele = 4;
            e.SpeedStep = 1;
            e.MaxFrameSize = 36000;
            // Here the handle is the driver's device number, counted from 0 and valid without
            // opening anything. Stoppen passes it to MLHaltShow.
            e.Handle = k;
            AppendDevice(e);
        });
    }
    // Set once the driver is initialised and the list is built, even with no device in it. Stoppen
    // and Schliessen address the IDN driver on the strength of this flag.
    IDNDllGeladen = true;
}

// ---- families whose start-up lists no devices -------------------------------------------

void FrmHaupt::Init_Riya() {}
void FrmHaupt::Init_MLDrivers() {}
void FrmHaupt::Init_EZAudioDevice() {}

// ---- Helios DACs ------------------------------------------------------------------------

void FrmHaupt::Init_HeliosLaser_Device() {
    int32_t anzahl = 0;
    auto trap = [&](const vb::VbError& e) {
        if (e.Number() == vb::ErrFileNotFound) {
            LogEntry("HeliosLaser.dll nicht gefunden");
            Beep();
            Warte(500);
            anzahl = 0;
        } else {
            LogEntry("Error in frmHaupt Init_HeliosLaserDevice, err= " + vb::CStr(e.Number()));
            Beep();
            Warte(500);
        }
    };

    Statement(trap, [&] { anzahl = dac::helios::EzAudDacGetCardNum(); });
    // Set even if the count query failed. The calls this flag allows at shutdown run through
    // Versuchen, which swallows their errors.
    HeliosDllGeladen = true;
    Statement(trap, [] {
        rt::DoEvents();
        Warte(200);
    });
    for (int32_t i = 1; i <= anzahl; ++i) {
        DeviceEntry e;
        e.Kind = DeviceKind::Helios;
        e.InternerName = "HeliosLaserDAC" + vb::CStr(i);
        e.NameSetzbar = true;
        e.Familie = "HeliosLaserDAC";
        e.Farbkanaele = 4;
        e.MinSpeed = 1;
        e.MaxSpeed = 65535;
        e.SpeedStep = 1;
        e.MaxFrameSize = 4095;
        // The driver numbers its cards from 0, the names shown count from 1: card 0 appears as
        // "HeliosLaserDAC1". The same 0-based number is used to read the name and to stop the
        // card.
        e.Handle = i - 1;
        const long index = AppendDevice(e);
        // The entry stays even when its name cannot be read.
        Statement(trap, [&] { Devices(index).Name = HeliosLaserDAC::NameLesen(i - 1); });
    }
}
