// Opening and closing the laser DACs around output and DMX work: the driver calls that reach
// the simulated devices, the handles kept in the device table and the options' output labels.
#include "editor/core/frmUSB_Fehler_Ulbor.h"
#include "editor/options/formOptionen.h"
#include "editor/output/DeviceTestSupport.h"
#include "editor/shell/frmStartFenster.h"
#include "platform/dac/JmLaser.h"
#include "platform/dac/Zellforn.h"

#include <algorithm>
#include <functional>

namespace {

using dac::Family;
using Modul_Global::CloseDACDevices;
using Modul_Global::OpenDACDevices;
using Modul_Global::OpenDMXDevices;

// The test colours are picked to differ: 255 is what an output's label shows after its open, and
// kSkin below stands for a label painted back.
constexpr int32_t kRed = 255;
constexpr int32_t kSkin = 0x123456;

// Fixture for the open and close tests. Found() configures the simulated library and runs the
// program's own start-up search; the tests then assign table entries to outputs and compare the
// recorded driver calls.
class DacDevices : public devicetest::DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Closing paints an output's label in this global colour. A known value, unlike kRed, lets
        // a test tell a label that was painted back from one that was not touched.
        SkinHintergrundFarbe = kSkin;
    }
    // `count` simulated devices of the family, listed by its start-up (entries 2, 3, …).
    static void Found(Family f, int count = 1, std::function<void(dac::sim::DeviceConfig&, int)> change = {}) {
        dac::sim::FamilyConfig c;
        for (int i = 0; i < count; ++i) {
            dac::sim::DeviceConfig d;
            // The hook gets the zero-based index, so several devices of one family can differ. It
            // runs before the device is copied into the configuration; a later change to d would
            // be lost.
            if (change) change(d, i);
            c.devices.push_back(d);
        }
        // The configuration must be in place before the start-up below, because that search is
        // what puts the simulated devices into the table.
        dac::sim::Configure(f, c);
        // Entries are appended in the order of the Found() calls: two Tivra devices and then one
        // JM device become entries 2, 3 and 4. FAIL() returns from this function alone, so the
        // calling test would run on.
        switch (f) {
        case Family::Tivra: frmHaupt.Init_Tivra(); break;
        case Family::JmLaser: frmHaupt.init_Jmlaser(); break;
        case Family::Zellforn: frmHaupt.Init_Zellforn(); break;
        default: FAIL() << "not a family opened here";
        }
        // The search itself talks to the library. Dropping those calls lets the tests compare the
        // complete call list of what they do next.
        dac::sim::ClearCalls();
    }
    // The index is the zero-based output number, the same one that OutputDevice takes.
    static int32_t Label(int output) { return formOptionen.lblSpurSeite(output).BackColor(); }
    static std::vector<std::string> Calls(Family f) { return dac::sim::CallTexts(f); }
};

// What differs between the families. `open` is a complete call text, while `stop` and `close` are
// bare names, since their argument is the handle that is known only after the open.
struct FamilyCase {
    Family family;
    std::string open;
    const char* stop;
    const char* close;
    // Lower bound for the time closing takes on the harness clock.
    double closeWaitMs;
};

TEST_F(DacDevices, OneDeviceOnTwoOutputsIsOpenedAndClosedOnce) {
    const std::vector<FamilyCase> cases = {
        {Family::Tivra, "Tivra_OpenDevice(1, 0)", "Tivra_StopFrame", "Tivra_CloseDevice", 1000},
        {Family::JmLaser, "jmLaserOpenDevice(\"JM_SIM_1\")", "jmLaserStopOutput", "jmLaserCloseDevice", 20},
        {Family::Zellforn, "ZF_Open_Device(1001)", "ZF_Stop_Frame", "ZF_Close_Device", 20},
    };
    for (const FamilyCase& c : cases) {
        SCOPED_TRACE(dac::FamilyKey(c.family));
        // Each round starts from an empty simulation and table; otherwise the next family's device
        // would not land on entry 2, which the assignments below rely on.
        dac::sim::Reset();
        ResetDeviceTable();
        SkinHintergrundFarbe = kSkin;
        formOptionen.Unload();
        Found(c.family);
        // Output 2's label is compared with the colour it had before, whatever that is, because
        // neither opening nor closing may paint it.
        const int32_t before = Label(2);
        // Two outputs name the same table entry. The first one reached opens the device; for the
        // second the handle is already set, so there is neither a second driver call nor a red
        // label.
        OutputDevice(0) = 2;  // A
        OutputDevice(2) = 2;  // C

        OpenDACDevices();
        EXPECT_EQ(Calls(c.family), std::vector<std::string>{c.open});
        // Kept in a local because closing sets the table's handle back to -1, and the expected
        // stop and close texts need the old number.
        const int32_t h = Devices(2).Handle;
        EXPECT_EQ(h, dac::sim::State(c.family, 0).handle);
        EXPECT_TRUE(dac::sim::State(c.family, 0).open);
        EXPECT_EQ(Label(0), kRed);
        EXPECT_EQ(Label(2), before);  // only the output that opened it

        // A second open finds it open.
        dac::sim::ClearCalls();
        OpenDACDevices();
        EXPECT_TRUE(Calls(c.family).empty());

        const double t0 = harness.NowMs();
        CloseDACDevices(true);
        EXPECT_GE(harness.NowMs() - t0, c.closeWaitMs);
        const std::string arg = "(" + std::to_string(h) + ")";
        // The output must be stopped before the handle is closed. One pair of calls for two
        // outputs shows that the second output finds the handle already at -1.
        EXPECT_EQ(Calls(c.family), (std::vector<std::string>{c.stop + arg, c.close + arg}));
        EXPECT_EQ(Devices(2).Handle, -1);
        EXPECT_FALSE(dac::sim::State(c.family, 0).open);
        EXPECT_EQ(Label(0), kSkin);
        EXPECT_EQ(Label(2), before);
    }
}

TEST_F(DacDevices, SimulationOpensNothing) {
    Found(Family::Tivra);
    OutputDevice(0) = 2;
    frmHaupt.Simulation = true;
    const int32_t before = Label(0);
    OpenDACDevices();
    // Asked without a family, so a call to any of the simulated libraries would show up here.
    EXPECT_TRUE(dac::sim::Calls().empty());
    EXPECT_EQ(Devices(2).Handle, -1);
    EXPECT_EQ(Label(0), before);
}

// A failed open is not checked: the library's answer stays as the handle and the output's
// label turns red all the same. Later calls of the library refuse that handle; a negative one
// counts as closed, the network interfaces' 0 is closed again like an open handle.
TEST_F(DacDevices, AFailedOpenKeepsTheLibrarysAnswerAndMarksItsOutput) {
    // One family's way of failing. `antwort` is a function because the JM answer is fetched from
    // the simulated library once the failure is configured, while the other two are the fixed
    // values -1 and 0.
    struct Fall {
        Family family;
        std::function<int32_t()> antwort;  // what the library answers a failed open
        std::vector<std::string> schliessen;  // the calls CloseDACDevices makes then
    };
    const Fall faelle[] = {
        {Family::Tivra, [] { return -1; }, {}},
        {Family::JmLaser, [] { return dac::jmlaser::jmLaserOpenDevice("JM_SIM_1"); }, {}},
        {Family::Zellforn, [] { return 0; }, {"ZF_Stop_Frame(0)", "ZF_Close_Device(0)"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(dac::FamilyKey(f.family));
        dac::sim::Reset();
        ResetDeviceTable();
        SkinHintergrundFarbe = kSkin;
        formOptionen.Unload();
        Found(f.family);
        // The device fails from now on (it was found while it still answered).
        dac::sim::FamilyConfig c;
        dac::sim::DeviceConfig d;
        d.openFails = true;
        // This replaces the family's configuration as a whole, so the new device has to be matched
        // to the table entry found before. For JM that means giving it the entry's internal name
        // as its serial.
        c.devices = {d};
        if (f.family == Family::JmLaser) c.devices[0].serial = Devices(2).InternerName;
        dac::sim::Configure(f.family, c);
        // These two libraries are started again under the new configuration before anything is
        // opened.
        if (f.family == Family::JmLaser) dac::jmlaser::jmLaserOpenDll();
        if (f.family == Family::Zellforn) dac::zf::ZF_Init();
        const int32_t antwort = f.antwort();
        // Zero is a refusal too, not just a negative number: Zellforn answers 0.
        ASSERT_LE(antwort, 0) << "the library refuses the open";
        OutputDevice(1) = 2;

        dac::sim::ClearCalls();
        OpenDACDevices();
        // The handle is stored as it came. For Tivra that is -1, which looks the same as a closed
        // entry, although the label is red.
        EXPECT_EQ(Devices(2).Handle, antwort);
        EXPECT_FALSE(dac::sim::State(f.family, 0).open);
        EXPECT_EQ(Label(1), kRed);
        dac::sim::ClearCalls();
        CloseDACDevices(true);
        EXPECT_EQ(Calls(f.family), f.schliessen);
        // The label goes back to the skin colour only along with a close. After -1 no driver call
        // is made and it stays red; after 0 both calls are made and it is repainted.
        EXPECT_EQ(Label(1), f.schliessen.empty() ? kRed : kSkin);
    }
}

TEST_F(DacDevices, OnlyAClosedUsbInterfaceIsReopenedWhileJmAndNetworkReopenFromAnyNegativeHandle) {
    // The order fixes the indices used below: the Tivra device becomes entry 2, the JM device
    // entry 3.
    Found(Family::Tivra);
    Found(Family::JmLaser);
    OutputDevice(0) = 2;
    OutputDevice(1) = 3;
    // -5 is negative but not the -1 of a closed entry. The USB entry keeps it and makes no driver
    // call, whereas the JM entry is opened and gets a real handle.
    Devices(2).Handle = -5;
    Devices(3).Handle = -5;
    OpenDACDevices();
    EXPECT_TRUE(Calls(Family::Tivra).empty());
    EXPECT_EQ(Devices(2).Handle, -5);
    EXPECT_EQ(Calls(Family::JmLaser), (std::vector<std::string>{"jmLaserOpenDevice(\"JM_SIM_1\")"}));
    EXPECT_EQ(Devices(3).Handle, dac::sim::State(Family::JmLaser, 0).handle);
}

TEST_F(DacDevices, ClosingWithoutTheDmxDevicesKeepsThemOpen) {
    Found(Family::Tivra, 2);
    OutputDevice(0) = 2;
    OutputDevice(1) = 3;  // B: also the DMX output device
    DmxAusgabeGeraet = 3;
    OpenDACDevices();
    // Checked first, since the later test that label 1 is still red would otherwise say nothing.
    ASSERT_EQ(Label(1), kRed);
    dac::sim::ClearCalls();

    // Both handles are read before closing, which overwrites them with -1.
    const int32_t a = Devices(2).Handle, b = Devices(3).Handle;
    // With false, the entry named by DmxAusgabeGeraet is passed over, even though output 1 uses it
    // for the laser as well: entry 3 keeps its handle and its red label.
    CloseDACDevices(false);
    auto closing = [](int32_t h) {
        const std::string arg = "(" + std::to_string(h) + ")";
        return std::vector<std::string>{"Tivra_StopFrame" + arg, "Tivra_CloseDevice" + arg};
    };
    EXPECT_EQ(Calls(Family::Tivra), closing(a));
    EXPECT_EQ(Devices(3).Handle, b);
    EXPECT_EQ(Label(1), kRed);

    dac::sim::ClearCalls();
    CloseDACDevices(true);
    // Only the second interface is closed now. Entry 2 is already at -1 and adds no calls.
    EXPECT_EQ(Calls(Family::Tivra), closing(b));
    EXPECT_EQ(Devices(3).Handle, -1);
    EXPECT_EQ(Label(1), kSkin);
}

TEST_F(DacDevices, DeviceOfNoKnownFamilyIsReportedAndTheOthersStillOpen) {
    Found(Family::Tivra);
    // 12 is a family number that OpenDACDevices has no branch for. The entry sits on output 0,
    // ahead of the good device on output 1, so the test shows that the loop goes on after the
    // message.
    const long odd = AddDevice(12, 0, "odd");
    OutputDevice(0) = static_cast<int16_t>(odd);
    OutputDevice(1) = 2;
    rt::Dialogs::respond(rt::vbOK, "");
    OpenDACDevices();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Fehler # fehler im modul OpenDACDevices... kein passender dllname  gefunden!"}));
    EXPECT_TRUE(dac::sim::State(Family::Tivra, 0).open);
    EXPECT_EQ(Devices(2).Handle, dac::sim::State(Family::Tivra, 0).handle);
}

TEST_F(DacDevices, MissingLibraryAsksRetryOrCancel) {
    Found(Family::Tivra);
    OutputDevice(0) = 2;
    OutputDevice(1) = 2;
    // The library disappears only after the search, so the device is in the table but its open
    // fails.
    dac::sim::FamilyConfig gone;
    gone.present = false;
    dac::sim::Configure(Family::Tivra, gone);

    // Retry goes on with the next output: one box per failed call, the start window hidden.
    frmStartFenster.Show();
    // Both outputs use entry 2. The failed open leaves its handle at -1, so the second output
    // tries again and a second box needs an answer.
    rt::Dialogs::respond(rt::vbRetry, "Fehler #  53 in Modul Global, Sub OpenDACDevices");
    rt::Dialogs::respond(rt::vbRetry, "Fehler #  53 in Modul Global, Sub OpenDACDevices");
    OpenDACDevices();
    EXPECT_EQ(Devices(2).Handle, -1);
    EXPECT_FALSE(frmStartFenster.Visible());

    // Cancel ends the program.
    rt::Dialogs::respond(rt::vbCancel, "Sub OpenDACDevices");
    // Cancel arrives as an exception. The handle is still -1, so this call runs into the same
    // failure as before.
    EXPECT_THROW(OpenDACDevices(), rt::ProgramEnded);
}

// One choice of DMX devices with the driver calls it must lead to. Index 0 stands for no device.
struct DmxCase {
    const char* name;
    int16_t ausgabe, eingabe;  // device indices (2 and 3 are USB interfaces, 4 a JM device)
    // H2 and H3 in these texts are placeholders that the loop replaces with the real handles.
    std::vector<std::string> tivra;
    std::vector<std::string> jm;
};

// In the mode call the second argument is the output's channel count and the third the input's; an
// unused direction gets 0. A JM device is just opened, without a mode call.
TEST_F(DacDevices, DmxDevicesOpenAndGetTheirDmxMode) {
    const std::vector<DmxCase> cases = {
        {"output and input on one interface", 2, 2, {"Tivra_OpenDevice(1, 0)", "Tivra_SetDmxMode(H2, 50, 50)"}, {}},
        {"output only", 2, 0, {"Tivra_OpenDevice(1, 0)", "Tivra_SetDmxMode(H2, 50, 0)"}, {}},
        {"input only", 0, 2, {"Tivra_OpenDevice(1, 0)", "Tivra_SetDmxMode(H2, 0, 50)"}, {}},
        // Output and input on two interfaces: one mode call, on the input's, for both.
        {"two interfaces", 2, 3, {"Tivra_OpenDevice(1, 0)", "Tivra_OpenDevice(2, 0)", "Tivra_SetDmxMode(H3, 50, 50)"}, {}},
        {"two interfaces the other way round",
         3,
         2,
         {"Tivra_OpenDevice(2, 0)", "Tivra_OpenDevice(1, 0)", "Tivra_SetDmxMode(H2, 50, 50)"},
         {}},
        {"JM output", 4, 0, {}, {"jmLaserOpenDevice(\"JM_SIM_1\")"}},
        {"no DMX device", 0, 0, {}, {}},
    };
    for (const DmxCase& c : cases) {
        SCOPED_TRACE(c.name);
        dac::sim::Reset();
        ResetDeviceTable();
        Found(Family::Tivra, 2);
        Found(Family::JmLaser);
        DmxKanalzahl = 50.4;  // passed as a whole number
        DmxAusgabeGeraet = c.ausgabe;
        DmxEingabeGeraet = c.eingabe;
        const double t0 = harness.NowMs();
        OpenDMXDevices();
        // H2, H3: the handles the interfaces of entries 2 and 3 got.
        std::vector<std::string> tivra = c.tivra;
        for (auto& t : tivra) {
            for (long d : {2L, 3L}) {
                const std::string mark = "H" + std::to_string(d);
                // Replaces the two characters of the mark. With a handle of 7, for example,
                // "Tivra_SetDmxMode(H2, 50, 0)" becomes "Tivra_SetDmxMode(7, 50, 0)". The open
                // texts contain no mark and stay as they are.
                if (auto at = t.find(mark); at != std::string::npos) t.replace(at, 2, std::to_string(Devices(d).Handle));
            }
        }
        EXPECT_EQ(Calls(Family::Tivra), tivra);
        EXPECT_EQ(Calls(Family::JmLaser), c.jm);
        // Every USB open is followed by a 500 ms wait.
        const auto opens = std::count_if(c.tivra.begin(), c.tivra.end(),
                                         [](const std::string& t) { return t.rfind("Tivra_OpenDevice", 0) == 0; });
        // With two interfaces this asks for at least 1000 ms. The JM open is not counted.
        EXPECT_GE(harness.NowMs() - t0, 500.0 * static_cast<double>(opens));
        if (c.ausgabe == 2 && c.eingabe == 2) {
            EXPECT_EQ(dac::sim::State(Family::Tivra, 0).dmxMode[0], 50);
            EXPECT_EQ(dac::sim::State(Family::Tivra, 0).dmxMode[1], 50);
        }
        for (int o = 0; o <= 15; ++o) EXPECT_NE(Label(o), kRed);  // no label changes
    }
}

TEST_F(DacDevices, UsbErrorWindowShowsTheBitsOfAnErrorWord) {
    struct Case {
        // Bit n of the word belongs to check box n, for n from 0 to 16. So 5, which is 1 + 4,
        // ticks boxes 0 and 2, and bits 17 and 20 have no box and tick nothing.
        int32_t bits;
        std::vector<int> ticked;
    };
    const std::vector<Case> cases = {
        {5, {0, 2}}, {65536, {16}}, {(1 << 17) | (1 << 20), {}}, {0x1FFFF, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        // The same window is used for all the words, so the case after 5 also shows that boxes 0
        // and 2 are cleared again.
        frmUSB_Fehler_Ulbor.ShowError(c.bits);
        std::vector<int> ticked;
        for (int i = 0; i <= 16; ++i)
            if (frmUSB_Fehler_Ulbor.Check_I_Error(i).Value() == 1) ticked.push_back(i);
        EXPECT_EQ(ticked, c.ticked);
    }
    EXPECT_EQ(frmUSB_Fehler_Ulbor.Caption(), "USB Fehler");
    EXPECT_FALSE(frmUSB_Fehler_Ulbor.ShowInTaskbar());
    EXPECT_EQ(frmUSB_Fehler_Ulbor.Check_I_Error(0).Caption(), "Err_DeviceHandle");
    EXPECT_EQ(frmUSB_Fehler_Ulbor.Check_I_Error(16).Caption(), "Err_InterruptHandling");
    // Columns of six in bit order.
    EXPECT_EQ(frmUSB_Fehler_Ulbor.Check_I_Error(5).Left(), frmUSB_Fehler_Ulbor.Check_I_Error(0).Left());
    // Boxes 0 to 5 share the first column, box 6 starts the second at the height of box 0, and box
    // 12 starts the third.
    EXPECT_GT(frmUSB_Fehler_Ulbor.Check_I_Error(6).Left(), frmUSB_Fehler_Ulbor.Check_I_Error(5).Left());
    EXPECT_EQ(frmUSB_Fehler_Ulbor.Check_I_Error(6).Top(), frmUSB_Fehler_Ulbor.Check_I_Error(0).Top());
    EXPECT_GT(frmUSB_Fehler_Ulbor.Check_I_Error(12).Left(), frmUSB_Fehler_Ulbor.Check_I_Error(11).Left());

    const auto log = LogTexts();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "frmUSBError *************************************************************frm_Load Aufgerufen"),
              log.end());
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "frmUSBError  ------------------------------------------------------------- frm_Load Ausgefuehrt"),
              log.end());
}

} // namespace

namespace {

TEST_F(DacDevices, TheShippedLanguageFilesHoldTheDeviceTexts) {
    const std::string folder = editortest::BuiltProgramFolder();
    ASSERT_TRUE(Modul_Global::DateiExistiert(folder + "/1_Language.bin")) << "build the language_files target";
    // The path has to be changed before LoadMessages, so that the texts come from the built
    // program folder and not from the test's own.
    rt::App.SetPath(folder);
    Modul_Global::LoadMessages();
    // Each of these numbers must have a text in both languages, 0 and 1.
    for (int n : {593, 1175, 1192})
        for (int lang : {0, 1}) EXPECT_NE(MessageTable(lang, n), "") << "text " << n << " language " << lang;
}

} // namespace
