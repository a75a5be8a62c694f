// The family start-ups against the simulated driver libraries: which entries the device
// table gets, which boxes and log lines the user and the log see.
#include "editor/output/DeviceTestSupport.h"
#include "editor/output/HeliosLaserDAC.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/dac/Dac.h"
#include "platform/dac/EzAudDac.h"
#include "platform/dac/Zellforn.h"

#include <algorithm>
#include <cctype>

#include <functional>

namespace {

using dac::Family;
using dac::sim::DeviceConfig;
using dac::sim::FamilyConfig;

// Runs the family start-ups against simulated driver libraries. A test describes the devices,
// calls Scan and compares what reached the device table, the message boxes, the log and the
// recorded driver calls. The set-up has to come before Scan, because the start-ups query the
// libraries while it runs. The device table and the loaded flags are globals, so the tests that
// loop over cases call Afresh for each one.
class DeviceStartup : public devicetest::DeviceTest {
protected:
    // The family start-ups in the order of the device scan.
    static void RunStartUps() {
        // The order fixes the table: entries are appended as each start-up finds devices, so
        // Zellforn comes before Tivra in the expected lists although its kind number, 7, is higher
        // than 2. Moving a call changes the index of the entries behind it.
        frmHaupt.Init_Realizzer();
        frmHaupt.Init_Zellforn();
        frmHaupt.Init_Tivra();
        frmHaupt.init_Jmlaser();
        frmHaupt.Init_IDN_Drivers();
        frmHaupt.Init_Riya();
        frmHaupt.Init_MLDrivers();
        frmHaupt.Init_HeliosLaser_Device();
        frmHaupt.Init_EZAudioDevice();
    }
    // Hands over a new FamilyConfig in which only the devices differ from the defaults; Configure
    // is for cases that change more.
    static void SetDevices(Family f, std::vector<DeviceConfig> devices) {
        FamilyConfig c;
        c.devices = std::move(devices);
        dac::sim::Configure(f, std::move(c));
    }
    // The change is applied to a default FamilyConfig, not to one set earlier, so a case names all
    // its departures in a single call.
    static void Configure(Family f, const std::function<void(FamilyConfig&)>& change) {
        FamilyConfig c;
        change(c);
        dac::sim::Configure(f, std::move(c));
    }
    // Set-ups for the scenario table: a family whose library is missing; one device whose
    // library lacks an entry point; one device whose driver reports a version.
    static std::function<void()> Missing(Family f) {
        // Only a closure is returned. The scenario table is built before Afresh resets the
        // libraries, so the set-up has to wait until its own case runs.
        return [f] { Configure(f, [](FamilyConfig& c) { c.present = false; }); };
    }
    static std::function<void()> WithoutEntry(Family f, std::string entry) {
        // The outer closure copies the family and the entry because it outlives this call. The
        // inner one may hold references, since Configure runs it before returning.
        return [f, entry] {
            Configure(f, [&](FamilyConfig& c) {
                c.missingEntries = {entry};
                // With a device in place, an empty result shows that the missing entry stopped the
                // scan, not that there was nothing to find.
                c.devices = {DeviceConfig{}};
            });
        };
    }
    static std::function<void()> AtVersion(Family f, int version) {
        return [f, version] {
            Configure(f, [&](FamilyConfig& c) {
                c.version = version;
                // The device makes the version check visible: network driver version 134 gives an
                // entry, 133 gives none.
                c.devices = {DeviceConfig{}};
            });
        };
    }
    // Starts a table case afresh: simulated libraries, device table and queued answers.
    void Afresh() {
        // Cases looped over inside one test body get no new fixture between them, so this does the
        // work. The log and the beep count are not included; a case that checks them has to
        // restart them itself.
        dac::sim::Reset();
        ResetDeviceTable();
        rt::Dialogs::ResetResponder();
    }
    // Runs the scan answering the expected boxes with OK; checks the boxes shown.
    void Scan(const std::vector<std::string>& boxes) {
        // The answers must be queued first, since the boxes come up during the scan. An empty list
        // queues nothing, and the comparison below then demands that no box was shown.
        for (const auto& text : boxes) rt::Dialogs::respond(rt::vbOK, text);
        RunStartUps();
        EXPECT_EQ(Boxes(), boxes);
    }
    // The device routines' own log entries (the 19-blank lines of the log).
    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        // Empty lines and lines that begin with a digit or a dash are dropped; the others keep
        // their order. The cast is needed because isdigit is undefined for a negative char, which
        // a Latin-1 umlaut can be.
        for (const auto& line : LogTexts())
            if (!line.empty() && !std::isdigit(static_cast<unsigned char>(line[0])) && line[0] != '-')
                out.push_back(line);
        return out;
    }
};

const std::string kZfMissing =
    "Zellforn.dll nicht gefunden, wenn keine ZELLFORN verwendet werden soll, dann sollte es keine Probleme geben";
const std::string kTivraMissing =
    "Tivra.dll nicht gefunden, wenn keine TIVRA verwendet werden soll, dann sollte es keine Probleme geben";
// Error 53 is the Visual Basic number for a file not found, here the missing library. An entry
// point that the library lacks gives 453 instead.
const std::string kJm53 = "Fehler # 53Fehler im Modul Init_JMLaser... err =53";

// One row of the scan table. The lists are compared whole and in order, so an empty list means
// that nothing of that sort may appear.
struct Scenario {
    const char* name;
    // Called after the reset for its case and directly before the scan.
    std::function<void()> configure;
    std::vector<std::string> devices;  // InternerName of the entries after "Virtual Device"
    std::vector<std::string> boxes;
    std::vector<std::string> log;
    int beeps;
};

// OK on a box lets the start-up go on, which is why a missing JM library gives four boxes, three
// of them for error 53. A missing Tivra library and a missing Tivra version entry both show
// version 0, but only the missing library also logs and beeps.
TEST_F(DeviceStartup, ScenariosGiveTheirEntriesBoxesAndLogLines) {
    const std::vector<Scenario> scenarios = {
        {"no devices", [] {}, {}, {}, {}, 0},
        {"one device of each family", [] { for (Family f : dac::kFamilies) SetDevices(f, {DeviceConfig{}}); },
         {"Zellforn 1001", "Tivra SIM000001", "JM_SIM_1", "IDN 0 IDN virtual 1", "HeliosLaserDAC1"}, {}, {}, 0},
        {"network library missing", Missing(Family::Zellforn),
         {}, {"Alte Version: 0 ; Latest Version is >= 134"}, {kZfMissing, kZfMissing}, 2},
        {"USB library missing", Missing(Family::Tivra), {}, {"Alte Version0"}, {kTivraMissing}, 1},
        {"JM library missing", Missing(Family::JmLaser),
         {}, {kJm53, "Fehler # loading jmlaser.dll Old API Version!", kJm53, kJm53}, {}, 0},
        {"IDN library missing", Missing(Family::Idn),
         {}, {}, {"Error in frmHaupt InitIDN_Drivers53", "Error in frmHaupt InitIDN_Drivers53"}, 0},
        {"Helios library missing", Missing(Family::Helios), {}, {}, {"HeliosLaser.dll nicht gefunden"}, 1},
        {"libraries without a start-up missing",
         [] { for (Family f : {Family::MLDriver, Family::EzAudDac, Family::Riya}) Missing(f)(); }, {}, {}, {}, 0},
        {"USB version entry missing", WithoutEntry(Family::Tivra, "Tivra_GetApiVersion"),
         {}, {"Alte Version0"}, {}, 0},
        {"network enumeration entry missing", WithoutEntry(Family::Zellforn, "ZF_Enumerate_Devices_Ext"),
         {}, {}, {"Error in frmHaupt Init_Zellforn, err= 453"}, 1},
        {"JM speed entry missing", WithoutEntry(Family::JmLaser, "jmLaserGetMaxSpeed"),
         {"JM_SIM_1"}, {"Fehler # 453Fehler im Modul Init_JMLaser... err =453"}, {}, 0},
        {"Helios name entry missing", WithoutEntry(Family::Helios, "GetName"),
         {"HeliosLaserDAC1"}, {}, {"Error in frmHaupt Init_HeliosLaserDevice, err= 453"}, 1},
        {"network driver of version 133", AtVersion(Family::Zellforn, 133),
         {}, {"Alte Version: 133 ; Latest Version is >= 134"}, {}, 0},
        {"network driver of version 134", AtVersion(Family::Zellforn, 134), {"Zellforn 1001"}, {}, {}, 0},
        {"network driver initialised before",
         [] {
             // The set-up itself makes the first ZF_Init call, so the one in the scan is the
             // second. Its result of 1 is shown in a box, yet the device is still listed.
             Configure(Family::Zellforn, [](FamilyConfig& c) { c.devices = {DeviceConfig{}}; });
             dac::zf::ZF_Init();  // a second initialisation answers 1
         },
         {"Zellforn 1001"}, {"Achtung, Zellforn Init, Result = 1"}, {}, 0},
        {"USB driver of version 206", AtVersion(Family::Tivra, 206), {}, {"Alte Version206"}, {}, 0},
        {"JM driver of version 271 still lists", AtVersion(Family::JmLaser, 271),
         {"JM_SIM_1"}, {"Fehler # loading jmlaser.dll Old API Version!"}, {}, 0},
    };

    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // Afresh resets the simulated libraries, so the set-up of the scenario can only follow it.
        // The beep count and the log are restarted as well, because their totals are compared per
        // scenario.
        Afresh();
        ResetBeepCount();
        OpenDebugLog();
        s.configure();
        Scan(s.boxes);
        EXPECT_EQ(FoundDevices(), s.devices);
        EXPECT_EQ(Entries(), s.log);
        EXPECT_EQ(BeepCount(), s.beeps);
        // The fixed entries stay first, whatever was found.
        EXPECT_EQ(::Devices(0).Name, "No Device");
        EXPECT_EQ(::Devices(1).Name, "Virtual Device");
        // The families without a start-up are never called.
        for (Family f : {Family::MLDriver, Family::EzAudDac, Family::Riya})
            EXPECT_TRUE(dac::sim::CallNames(f).empty()) << dac::FamilyKey(f);
    }
}

// Compares whole entries, written as fields joined by bars that begin with the kind, InternerName
// and Name. The five devices found follow the two fixed entries in start-up order, not in the
// order of their kinds.
TEST_F(DeviceStartup, EveryFamilyFillsItsEntryAndLeavesOpenableDevicesClosed) {
    for (Family f : dac::kFamilies) SetDevices(f, {DeviceConfig{}});
    Scan({});
    // The padding differs by family: 15 characters and 17 blanks make 32 for the Tivra name, 16
    // characters and 14 blanks make 30 for the Helios name.
    const std::string blanks17(17, ' '), blanks14(14, ' ');
    const std::vector<std::string> expected = {
        "0|No Device|No Device|0|No Device|0|0|1|1|0|-1|1|1|0|0|0|0|0",
        "1|Virtual Device|Virtual Device|0|Virtual Device|3|0|1|1|0|-1|0|0|0|0|0|0|0",
        "7|Zellforn 1001|Zellforn 1001|0|Zellforn|6|0|0|1|10000|-1|1|1|0|0|0|0|1",
        "2|Tivra SIM000001|Tivra virtual 1" + blanks17 + "|1|Tivra|4|0|0|1|36000|-1|1|1|1|0|0|0|1",
        "3|JM_SIM_1|JMLaser virtual 1|1|EasyLase|4|1000|65535|1|4095|-1|1|1|1|0|0|1|0",
        "9|IDN 0 IDN virtual 1|IDN 0 IDN virtual 1|1|IDN|4|0|0|1|36000|0|0|0|0|0|0|0|0",
        "8|HeliosLaserDAC1|Helios virtual 1" + blanks14 + "|1|HeliosLaserDAC|4|1|65535|1|4095|0|0|0|0|0|0|0|0",
    };
    // Seven entries give an upper bound of 6. A mismatch has to end the test here, because the
    // loop below indexes the expected list by table position.
    ASSERT_EQ(::Devices.UBound(), static_cast<long>(expected.size()) - 1);
    for (long i = 0; i <= ::Devices.UBound(); ++i) EXPECT_TRUE(FieldsAre(::Devices(i), expected[static_cast<size_t>(i)]));

    // USB, JM and network devices are closed again; the libraries that answered are marked.
    for (Family f : {Family::Tivra, Family::JmLaser, Family::Zellforn}) EXPECT_FALSE(dac::sim::State(f, 0).open);
    EXPECT_TRUE(JmLaserDllGeladen);
    EXPECT_TRUE(IDNDllGeladen);
    EXPECT_TRUE(HeliosDllGeladen);
    // The JM text is still in the label after the scan, although the IDN and Helios start-ups run
    // later.
    EXPECT_EQ(frmStartFenster.lblInfo.Caption(), "Init Device JM Laser DLL OK");
    // The USB scan: version, count, open pass, then listing with stop and close.
    EXPECT_EQ(dac::sim::CallTexts(Family::Tivra),
              (std::vector<std::string>{"Tivra_GetApiVersion()", "Tivra_GetPhysicalDevices()",
                                        "Tivra_OpenDevice(1, 0)", "Tivra_GetDeviceInfo(1, 1, 4, 9)",
                                        "Tivra_Read_E2P(1, 0, 32)", "Tivra_StopFrame(1)", "Tivra_CloseDevice(1)"}));
}

// All devices share one name and one serial, so only the state of the name store decides. A
// readable name keeps the fill of its store up to 32 characters; otherwise Name gets the same text
// as InternerName, built from the serial.
TEST_F(DeviceStartup, UsbNamesComeFromTheNameStoreUnlessItIsEmptyErasedOrUnreadable) {
    using dac::sim::NameStore;
    struct Case {
        NameStore store;
        std::string name;
        // The expected NameSetzbar. An empty or erased store still accepts a name, while one that
        // cannot be read counts as not settable.
        bool settable;
    };
    const std::vector<Case> cases = {
        {NameStore::Blanks, "Buehne links" + std::string(20, ' '), true},
        {NameStore::Nuls, "Buehne links" + std::string(20, '\0'), true},
        {NameStore::Empty, "Tivra SER000007", true},
        {NameStore::Erased, "Tivra SER000007", true},
        {NameStore::ReadError, "Tivra SER000007", false},
    };
    std::vector<DeviceConfig> devices;
    for (const Case& c : cases) {
        DeviceConfig d;
        d.name = "Buehne links";
        d.serial = "SER000007";
        d.nameStore = c.store;
        devices.push_back(d);
    }
    SetDevices(Family::Tivra, devices);
    Scan({});
    ASSERT_EQ(::Devices.UBound(), 1 + static_cast<long>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // Entries 0 and 1 are fixed, so case 0 sits at entry 2 and case 4 at entry 6. DllIndex
        // counts the interfaces from 1 and is 1 and 5 for these two.
        const DeviceEntry& e = ::Devices(static_cast<long>(i) + 2);
        EXPECT_EQ(e.InternerName, "Tivra SER000007");
        EXPECT_EQ(e.Name, cases[i].name);
        EXPECT_EQ(e.NameSetzbar, cases[i].settable);
        EXPECT_EQ(e.DllIndex, static_cast<int16_t>(i + 1));
    }
}

// The middle one of three interfaces fails, which separates two numberings: the third interface
// becomes the second device found, but its DllIndex stays 3 instead of closing up to 2.
TEST_F(DeviceStartup, UsbInterfaceThatFailsToOpenIsNotListedAndTheOthersKeepTheirNumbers) {
    DeviceConfig a, b, c;
    a.serial = "AAAAAAAAA";
    b.serial = "BBBBBBBBB";
    b.openFails = true;
    c.serial = "CCCCCCCCC";
    SetDevices(Family::Tivra, {a, b, c});
    Scan({"USB-Geraet nicht offen"});
    EXPECT_EQ(FoundDevices(), (std::vector<std::string>{"Tivra AAAAAAAAA", "Tivra CCCCCCCCC"}));
    // The interface behind the failed one keeps its physical number for the info and the open.
    EXPECT_EQ(::Devices(3).DllIndex, 3);
    const auto calls = dac::sim::CallTexts(Family::Tivra);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Tivra_GetDeviceInfo(3, 1, 4, 9)"), calls.end());
    // Nothing is stopped or closed for the failed open: it has no handle.
    EXPECT_EQ(std::find(calls.begin(), calls.end(), "Tivra_StopFrame(-1)"), calls.end());
    EXPECT_EQ(TivraGeraeteNummern.UBound(), 2);
}

// Skipped devices leave no gap in the table: JM_D is the fourth device of the driver but sits at
// entry 3.
TEST_F(DeviceStartup, JmNamesFamiliesAndUniverses) {
    DeviceConfig wide;  // 2-byte friendly name, default universes
    wide.serial = "JM_A";
    wide.name = "Wide Name";
    wide.wideName = true;
    DeviceConfig other;  // another family: skipped without a message
    other.serial = "JM_B";
    other.familyName = "Other";
    DeviceConfig noFamily;  // family name unreadable: a message, then skipped
    noFamily.serial = "JM_C";
    noFamily.familyName = "";
    DeviceConfig universes;  // a later match overwrites; an unnamed universe ends the scan
    universes.serial = "JM_D";
    universes.familyName = "NLLC";
    // Universes count from zero. Number 0 sets TTL, 1 and then 2 set DMX, and the unnamed one at 3
    // switches both off and stores 3 for both. The scan ends there, so the name at 4 has no
    // effect. The input list ends the same way at 1.
    universes.outUniverses = {"TTL Out", "DMX Out 1", "DMX Out 2", "", "DMX Out 5"};
    universes.inUniverses = {"TTL In", ""};
    SetDevices(Family::JmLaser, {wide, other, noFamily, universes});
    Scan({"Achtung : Quindal was not able to read the DeviceFamilyName from jmlaser.dll"});

    EXPECT_EQ(FoundDevices(), (std::vector<std::string>{"JM_A", "JM_D"}));
    EXPECT_EQ(::Devices(2).Name, "Wide Name");
    const DeviceEntry& d = ::Devices(3);
    EXPECT_EQ(d.Familie, "NLLC");
    // Universe 4 has no name: TTL and DMX output end up off, at that universe.
    EXPECT_FALSE(d.DmxOut);
    EXPECT_FALSE(d.TtlOut);
    EXPECT_EQ(d.DmxOutUniverse, 3);
    EXPECT_EQ(d.TtlOutUniverse, 3);
    EXPECT_FALSE(d.DmxIn);
    EXPECT_EQ(d.DmxInUniverse, 1);
    const auto calls = dac::sim::CallNames(Family::JmLaser);
    // Two opens for four devices: the family is checked first, and a skipped device is not opened
    // at all.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "jmLaserOpenDevice"), 2);
    EXPECT_EQ(calls.back(), "jmLaserCloseDevice");  // the library stays open for the exit
}

TEST_F(DeviceStartup, JmUniversesAfterAMatchKeepTheLastMatch) {
    DeviceConfig d;
    // Without an unnamed universe the matches stand. DMX is set at 0 and again at 2, so 2 remains;
    // TTL keeps 1, its only match.
    d.outUniverses = {"DMX Out A", "TTL Out", "DMX Out B"};
    d.inUniverses = {"DMX In", "TTL In"};
    SetDevices(Family::JmLaser, {d});
    Scan({});
    const DeviceEntry& e = ::Devices(2);
    EXPECT_TRUE(e.DmxOut);
    EXPECT_EQ(e.DmxOutUniverse, 2);
    EXPECT_TRUE(e.TtlOut);
    EXPECT_EQ(e.TtlOutUniverse, 1);
    EXPECT_TRUE(e.DmxIn);
    EXPECT_EQ(e.DmxInUniverse, 0);  // "TTL In" changes nothing
}

// Entries made before a failure stay in the table. A failed or empty enumeration closes the
// library as the last call, whereas trouble with a single device ends the scan without that call.
TEST_F(DeviceStartup, JmFailingQueriesEndTheScanAtOnce) {
    struct Case {
        const char* name;
        std::function<void(FamilyConfig&)> configure;
        std::vector<std::string> boxes;
        std::vector<std::string> devices;
        bool closedLibrary;
    };
    // The number returned by the driver is appended, such as 3 for the colour channels or -4 for
    // the failed open.
    const std::string fail = "Fehler # fehler bei Abfrage an JMLaser_dll.... return wert von dll aufruf war ";
    DeviceConfig ok;
    ok.serial = "JM_OK";
    DeviceConfig threeColours;
    threeColours.serial = "JM_3";
    threeColours.colorChannels = 3;
    DeviceConfig noOpen;
    noOpen.serial = "JM_X";
    noOpen.openFails = true;
    // The closures hold the devices by reference, which works because the table is used only
    // inside this test body. In the first two rows a good device follows the bad one; it is
    // missing from the expected entries because the scan has already ended.
    const std::vector<Case> cases = {
        {"three colour channels",
         [&](FamilyConfig& c) { c.devices = {ok, threeColours, ok}; },
         {fail + "3"},
         {"JM_OK"},
         false},
        {"open fails",
         [&](FamilyConfig& c) { c.devices = {noOpen, ok}; },
         {"Fehler # JMLaser: opening device", fail + "-4"},
         {},
         false},
        {"enumeration error",
         [&](FamilyConfig& c) {
             c.devices = {ok};
             c.enumerateResult = -1;
         },
         {"Fehler # Error searching jm laser devices"},
         {},
         true},
        {"no device",
         [&](FamilyConfig& c) {
             c.devices = {ok};
             c.enumerateResult = 0;
         },
         {},
         {},
         true},
        {"list longer than the count",
         [&](FamilyConfig& c) {
             c.devices = {ok, ok};
             // The count says 1 while the list holds two devices. The mismatch is reported, but
             // both are still entered.
             c.enumerateResult = 1;
         },
         {"Fehler # Seltsamer fehler: AnzalListenEintr\xE4ge ist <> numDevices... kann doch nicht sein, oder?"},
         {"JM_OK", "JM_OK"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        Configure(Family::JmLaser, c.configure);
        Scan(c.boxes);
        EXPECT_EQ(FoundDevices(), c.devices);
        const auto calls = dac::sim::CallNames(Family::JmLaser);
        EXPECT_EQ(calls.back() == "jmLaserCloseDll", c.closedLibrary);
        // The flag is also set in the rows that closed the library, so it records that the library
        // answered, not that it is open now.
        EXPECT_TRUE(JmLaserDllGeladen);
    }
}

// IDNDllGeladen becomes true even when the driver lists no channel. It stays false when the driver
// service is absent or the devices cannot be initialised.
TEST_F(DeviceStartup, IdnDriverAnswers) {
    struct Case {
        const char* name;
        std::function<void(FamilyConfig&)> configure;
        std::vector<std::string> boxes;
        std::vector<std::string> devices;
        bool loaded;
    };
    DeviceConfig padded;
    // The length of 10 is needed because a plain literal would end at the first zero byte and
    // leave only Hall. With the zero bytes removed the name reads Halle 1, including the part
    // behind the gap.
    padded.name = std::string("Hall\0e 1\0\0", 10);  // zero bytes inside and after the name
    const std::vector<Case> cases = {
        {"no driver service",
         [&](FamilyConfig& c) {
             c.devices = {padded};
             c.driverPresent = false;
         },
         {},
         {},
         false},
        {"no channel", [](FamilyConfig&) {}, {}, {}, true},
        {"names without their zero bytes", [&](FamilyConfig& c) { c.devices = {padded, DeviceConfig{}}; },
         {}, {"IDN 0 Halle 1", "IDN 1 IDN virtual 2"}, true},
        {"odd driver name and interface",
         [&](FamilyConfig& c) {
             // An unexpected driver name and an unexpected register name give one box each, but
             // neither stops the device from being listed.
             c.devices = {padded};
             c.driverName = "ILDA";
             c.registerName = "MLDev";
         },
         {"IDN Treiber lieferte bei abfrage GetName nicht IDN zur\xFC" "ck",
          "Fehler # error .. result of IDN_RegisterDriver gibs not IDN_Device as result!"},
         {"IDN 0 Halle 1"},
         true},
        {"devices not ready",
         [&](FamilyConfig& c) {
             c.devices = {padded};
             c.initDeviceOk = false;
         },
         {"Fehler # Error: could not init IDN_ Device"},
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Afresh();
        Configure(Family::Idn, c.configure);
        Scan(c.boxes);
        EXPECT_EQ(FoundDevices(), c.devices);
        EXPECT_EQ(IDNDllGeladen, c.loaded);
        const auto calls = dac::sim::CallNames(Family::Idn);
        // Of these rows only the absent driver service makes MLHalt the last call. The row with
        // devices that are not ready also ends without entries, but on another call.
        EXPECT_EQ(calls.back() == "MLHalt", std::string(c.name) == "no driver service");
        // The handle of an IDN entry is its channel number.
        for (long i = 2; i <= ::Devices.UBound(); ++i) EXPECT_EQ(::Devices(i).Handle, i - 2);
    }
}

TEST_F(DeviceStartup, HeliosDevicesAndTheirNames) {
    DeviceConfig first, second;
    first.name = "Links";
    first.nameStore = dac::sim::NameStore::Blanks;
    second.name = "Rechts";
    SetDevices(Family::Helios, {first, second});
    Scan({});
    ASSERT_EQ(FoundDevices(), (std::vector<std::string>{"HeliosLaserDAC1", "HeliosLaserDAC2"}));
    EXPECT_EQ(::Devices(2).Handle, 0);
    EXPECT_EQ(::Devices(3).Handle, 1);
    // Byte 31 is never part of the name; blanks the driver leaves stay.
    EXPECT_EQ(::Devices(2).Name, "Links" + std::string(26, ' '));
    // This name comes back with 30 characters, one fewer than the blank-filled store above gives.
    EXPECT_EQ(::Devices(3).Name, "Rechts" + std::string(24, ' '));

    // A two-character name: two characters and 30 blanks go to the driver; reading back
    // gives the two characters and 29 blanks.
    EXPECT_TRUE(HeliosLaserDAC::NameSetzen("AB", 0));
    EXPECT_EQ(std::string(HeliosNamenPuffer.begin(), HeliosNamenPuffer.end()), "AB" + std::string(30, ' '));
    EXPECT_EQ(HeliosLaserDAC::NameLesen(0), "AB" + std::string(29, ' '));
    // A name of 32 characters fills the buffer exactly and gets no blanks. One character more
    // raises a VbError instead of being cut.
    const std::string full(32, 'x');
    EXPECT_TRUE(HeliosLaserDAC::NameSetzen(full, 1));
    EXPECT_EQ(std::string(HeliosNamenPuffer.begin(), HeliosNamenPuffer.end()), full);
    EXPECT_THROW(HeliosLaserDAC::NameSetzen(full + "y", 1), vb::VbError);
    // A device that refuses the name.
    DeviceConfig refusing;
    refusing.nameStore = dac::sim::NameStore::ReadError;
    SetDevices(Family::Helios, {refusing});
    // No scan follows this set-up, so the card count is asked for directly before the name is
    // written. The refusal comes back as false, unlike the overlong name, which throws.
    dac::helios::EzAudDacGetCardNum();
    EXPECT_FALSE(HeliosLaserDAC::NameSetzen("AB", 0));
}

} // namespace
