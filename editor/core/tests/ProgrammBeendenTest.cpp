// The orderly exit, and the stop of every open device when the program ends at once.
#include "editor/library/frmIcons.h"
#include "editor/output/DeviceTestSupport.h"
#include "editor/shell/frmStartFenster.h"
#include "editor/text/frmSMS.h"
#include "platform/dac/Tivra.h"
#include "platform/forms/CommPort.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

using dac::Family;
namespace fs = std::filesystem;

// Runs both ways out of the program, ProgrammBeenden and rt::End, against simulated laser devices
// and checks the driver calls, log lines, files and windows they leave behind. StartWithDevices
// sets up the simulators, lets the start-up routines list them, opens three outputs and clears the
// call record, so that Trace afterwards shows only what a test itself caused. End expects the
// rt::ProgramEnded exception, which lets the test go on and inspect the state after the exit.
// Handles are reset to -1 on the way out, so tests note them beforehand.
class ProgrammBeenden : public devicetest::DeviceTest {
protected:
    // Devices of every family the start-up lists: Zellforn (2), two USB interfaces (3, 4),
    // JM (5), IDN (6), Helios (7); outputs A, B and C opened on Zellforn, the first USB
    // interface and JM.
    void StartWithDevices() {
        auto one = [](Family f, int n = 1) {
            dac::sim::FamilyConfig c;
            c.devices.resize(static_cast<size_t>(n));
            dac::sim::Configure(f, c);
        };
        // The simulators have to be configured before the Init calls, which list what they find.
        // The order of those calls fixes the indices used below: two Tivra devices take 3 and 4,
        // which moves JM to 5.
        one(Family::Zellforn);
        one(Family::Tivra, 2);
        one(Family::JmLaser);
        one(Family::Idn);
        one(Family::Helios);
        frmHaupt.Init_Zellforn();
        frmHaupt.Init_Tivra();
        frmHaupt.init_Jmlaser();
        frmHaupt.Init_IDN_Drivers();
        frmHaupt.Init_HeliosLaser_Device();
        // Maps outputs 0, 1 and 2 to device indices; OpenDACDevices then opens these. Device 4
        // gets no output and stays closed.
        OutputDevice(0) = 2;
        OutputDevice(1) = 3;
        OutputDevice(2) = 5;
        Modul_Global::OpenDACDevices();
        // Drops the calls made while listing and opening, so that a trace begins with the first
        // call of the exit.
        dac::sim::ClearCalls();
    }
    static std::vector<std::string> Trace() {
        std::vector<std::string> out;
        // The family key in front keeps apart calls that share a name, such as MLHalt() of
        // MLDriver and of IDN.
        for (const auto& c : dac::sim::Calls()) out.push_back(std::string(dac::FamilyKey(c.family)) + ": " + c.Text());
        return out;
    }
    static void End() { EXPECT_THROW(Modul_Global::ProgrammBeenden(), rt::ProgramEnded); }
};

TEST_F(ProgrammBeenden, StopsAndClosesDevicesThenLibrariesInOrder) {
    StartWithDevices();
    DeviceEntry riya;
    riya.Kind = DeviceKind::Riya;
    riya.Handle = 259;  // passed as its low byte
    AppendDevice(riya);
    riya.Handle = -1;  // stopped whatever its handle
    AppendDevice(riya);
    // These three libraries have no start-up routine here, so their flags are set by hand; a
    // library not marked as active gets no closing call.
    MLDriverAktiv = EzAudDacAktiv = RiyaAktiv = true;
    ProgrammVersion = "KorvandaleV7 7.0";
    // What the start window shows on the way (it is unloaded at the end).
    struct Notice : rt::RuntimeObserver {
        std::vector<std::string> captions;
        bool shown = false;
        void PropertyChanged(rt::Object& o, rt::Prop p) override {
            // The caption is copied at the moment it changes, because the window is unloaded by
            // the time the test can look.
            if (&o == &frmStartFenster.lblInfo && p == rt::Prop::Caption) captions.push_back(frmStartFenster.lblInfo.Caption());
            if (&o == &frmStartFenster && p == rt::Prop::Visible && frmStartFenster.Visible()) shown = true;
        }
    } notice;
    // The observer is a local object, so it is detached as soon as the exit has run.
    rt::SetObserver(&notice);
    // Builds the argument text from the handle while it is still valid; after the exit it would
    // read (-1).
    auto arg = [](long d) { return "(" + std::to_string(Devices(d).Handle) + ")"; };
    const std::string zf = arg(2), usb = arg(3), jm = arg(5);
    ASSERT_EQ(Devices(4).Handle, -1);  // the second USB interface stays closed

    End();
    rt::SetObserver(nullptr);
    EXPECT_TRUE(notice.shown);
    EXPECT_EQ(notice.captions, (std::vector<std::string>{"Thank you for using \nKorvandaleV7 7.0"}));

    // Devices go first, in list order, each stopped and then closed; JM is only closed. The
    // libraries follow in a fixed order. Handle 259 is 0x103, so its low byte is 3, and -1 becomes
    // 255.
    EXPECT_EQ(Trace(), (std::vector<std::string>{
                           "Zellforn: ZF_Stop_Frame" + zf, "Zellforn: ZF_Close_Device" + zf,
                           "Tivra: Tivra_StopFrame" + usb, "Tivra: Tivra_CloseDevice" + usb,
                           "JMLaser: jmLaserCloseDevice" + jm, "Riya: RiStopShow(3)", "Riya: RiStopShow(255)",
                           "MLDriver: MLHalt()", "IDN: MLHalt()", "EzAudDac: EzAudDacClose()",
                           "Helios: EzAudDacClose()", "JMLaser: jmLaserCloseDll()", "Riya: RiCloseDevices()"}));
    // Includes device 4, which was never opened and must still read -1.
    for (long i = 2; i <= 5; ++i) EXPECT_EQ(Devices(i).Handle, -1) << i;
    // The handles show the editor's view; this asks the simulators whether the devices were really
    // closed.
    for (Family f : {Family::Zellforn, Family::Tivra, Family::JmLaser, Family::Idn, Family::Helios})
        EXPECT_FALSE(dac::sim::State(f, 0).open) << dac::FamilyKey(f);

    const auto log = LogTexts();
    const std::string stars(52, '*');
    const std::vector<std::string> head = {"", "", stars, "Programm Beenden aktiviert", stars, "", ""};
    // The opening block may stand anywhere in the log, while the closing lines below must be its
    // very end.
    const auto start = std::search(log.begin(), log.end(), head.begin(), head.end());
    EXPECT_NE(start, log.end());
    // The texts are compared byte for byte, with the sharp s as the single byte \xDF. The literals
    // are split there because the e that follows is a hex digit too.
    const std::vector<std::string> libraries = {
        "ML_driver.mld Schlie\xDF" "en",      "ML_driver.mld geschlossen", "IDN_driver.mld Schlie\xDF" "en",
        "IDN_driver.mld geschlossen",         "EzAudDac.dll Schlie\xDF" "en", "EzAudDac.dll geschlossen",
        "HeliosLaserDac.dll Schlie\xDF" "en", "HeliosLaserDac.dll geschlossen", "JMlaser.dll Schlie\xDF" "en",
        "jmlaser.dll geschlossen",            "",                          "TempOrdner l\xF6schen",
        "",                                   "Restore Ordner l\xF6schen",  "",
        "",                                   "",                          "",
        "",                                   "",                          "Programm regulaur beendet"};
    // Without enough lines, stepping back from the end would leave the vector.
    ASSERT_GE(log.size(), libraries.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(libraries.size()), log.end()), libraries);

    EXPECT_FALSE(frmStartFenster.IsLoaded());
    EXPECT_FALSE(frmIcons.IsLoaded());
}

TEST_F(ProgrammBeenden, LibrariesThatNeverAnsweredAreNotCalled) {
    // No device was started, so no library is marked as active and the exit must not call into
    // any.
    End();
    EXPECT_TRUE(dac::sim::Calls().empty());
}

TEST_F(ProgrammBeenden, IconWindowPlacementIsNotWrittenAfterASettingsReset) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        std::filesystem::remove(IniDatei);
        // The cached settings go together with the file, so that nothing from the previous round
        // can be written back or read.
        win::ClearProfileCache();
        frmHaupt.IniFileReset = reset;
        End();
        // The file may be missing altogether, so its existence is checked before it is read.
        const bool saved = std::filesystem::exists(IniDatei) &&
                           editortest::ReadFile(IniDatei).find("frmIcons.WPM.showCmd=") != std::string::npos;
        EXPECT_EQ(saved, !reset);
        OpenDebugLog();
    }
}

TEST_F(ProgrammBeenden, ModemPortOfTheTextMessageWindowIsClosed) {
    // The modem is a pseudo-terminal mapped as port 3.
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    // A pseudo-terminal's other end can be opened only after grantpt and unlockpt.
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    // ptsname gives the path of that other end, which the port then opens like a serial device.
    rt::SetCommPortDevice(3, ::ptsname(master));
    frmSMS.Load();
    frmSMS.SMSComm.SetCommPort(3);
    frmSMS.SMSComm.SetPortOpen(true);
    // Without an open port here, the check after the exit would pass without proving anything.
    ASSERT_TRUE(frmSMS.SMSComm.PortOpen());
    End();
    EXPECT_FALSE(frmSMS.SMSComm.PortOpen());
    rt::SetCommPortDevice(3, "");
    ::close(master);
}

TEST_F(ProgrammBeenden, ScratchAndRestoreFoldersAreEmptiedAndRemovedWhenNothingStays) {
    struct Case {
        const char* name;
        bool subFolder;   // the scratch folder holds a sub-folder
        bool restore;     // the undo-restore folder exists
    };
    for (const Case& c : {Case{"files only", false, true}, Case{"with a sub-folder", true, false}}) {
        SCOPED_TRACE(c.name);
        const fs::path scratch = TempPfad + ProgrammOrdnerName + "Temp";
        const fs::path restore = UserDataPfad + "UndoFiles_Restore";
        // Clears what an earlier round or run left behind; remove_all accepts a folder that does
        // not exist.
        fs::remove_all(scratch);
        fs::remove_all(restore);
        editortest::WriteFile((scratch / "UndoFigur1.000").string(), "x");
        editortest::WriteFile((scratch / "UndoSequenz2.000").string(), "y");
        if (c.subFolder) fs::create_directories(scratch / "keep");
        if (c.restore) editortest::WriteFile((restore / "UndoFigur1.qdb").string(), "z");

        End();
        EXPECT_FALSE(fs::exists(scratch / "UndoFigur1.000"));
        EXPECT_FALSE(fs::exists(scratch / "UndoSequenz2.000"));
        // The files go in both cases, but the scratch folder itself goes only if it is empty then:
        // the sub-folder keeps it in place.
        EXPECT_EQ(fs::exists(scratch), c.subFolder);
        EXPECT_EQ(fs::exists(scratch / "keep"), c.subFolder);
        // Holds in both cases, also where the folder never existed.
        EXPECT_FALSE(fs::exists(restore));
        // Neither a missing restore folder nor a scratch folder that has to stay may bring up a
        // message.
        EXPECT_TRUE(Boxes().empty());
        OpenDebugLog();
    }
}

// rt::End stops laser output on every open device before the program ends, whichever way
// it is reached.
TEST_F(ProgrammBeenden, EndStopsEveryOpenDeviceFirst) {
    StartWithDevices();
    RegisterOutputStopHook();
    RegisterOutputStopHook();  // once is enough
    const std::vector<uint8_t> frame(100 * 18, 0);
    dac::tivra::Tivra_SendFrame(Devices(3).Handle, frame, 100, 30000, 0, 0);
    // The output must really be running, or the later check that it stopped would mean nothing.
    ASSERT_TRUE(dac::sim::State(Family::Tivra, 0).outputRunning);
    dac::sim::ClearCalls();

    std::map<long, std::string> handles;
    // Noted before the end, which resets the handles to -1.
    for (long d : {2L, 3L, 5L}) handles[d] = "(" + std::to_string(Devices(d).Handle) + ")";
    auto arg = [&](long d) { return handles[d]; };
    EXPECT_THROW(rt::End(), rt::ProgramEnded);

    const auto trace = Trace();
    // IDN and Helios are stopped although no output was assigned to them. Unlike the orderly exit,
    // this way also stops JM before closing it.
    const std::vector<std::string> editorStops = {"Zellforn: ZF_Stop_Frame" + arg(2), "Tivra: Tivra_StopFrame" + arg(3),
                                                  "JMLaser: jmLaserStopOutput" + arg(5), "IDN: MLHaltShow(1, 0)",
                                                  "Helios: EzAudDacStop(0)"};
    ASSERT_GE(trace.size(), editorStops.size());
    // Only the start of the trace is compared, which proves that every stop comes before the first
    // close.
    EXPECT_EQ(std::vector<std::string>(trace.begin(), trace.begin() + static_cast<long>(editorStops.size())),
              editorStops);
    // Then every open simulated device once more (and its DMX), the hook having run once.
    EXPECT_FALSE(dac::sim::State(Family::Tivra, 0).outputRunning);
    // Exactly 1, although the hook was registered twice.
    for (Family f : {Family::Zellforn, Family::Tivra, Family::JmLaser, Family::Idn, Family::Helios})
        EXPECT_EQ(dac::sim::State(f, 0).safetyStops, 1) << dac::FamilyKey(f);
    // The simulators' own stop shows in safetyStops and adds no further Tivra_StopFrame to the
    // trace.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "Tivra: Tivra_StopFrame" + arg(3)), 1);
    // The closed second USB interface gets nothing.
    EXPECT_EQ(dac::sim::State(Family::Tivra, 1).safetyStops, 0);
    // Then every open device is closed and so is every library that answered.
    const std::vector<std::string> closes = {"Zellforn: ZF_Close_Device" + arg(2), "Tivra: Tivra_CloseDevice" + arg(3),
                                             "JMLaser: jmLaserCloseDevice" + arg(5), "IDN: MLHalt()",
                                             "Helios: EzAudDacClose()", "JMLaser: jmLaserCloseDll()"};
    std::vector<std::string> closing;
    // Picks out the closing calls. MLHaltShow(1, 0) does not contain "MLHalt()", so the IDN stop
    // is left out.
    for (const std::string& t : trace)
        if (t.find("Close") != std::string::npos || t.find("MLHalt()") != std::string::npos) closing.push_back(t);
    EXPECT_EQ(closing, closes);
    for (long d : {2L, 3L, 5L}) EXPECT_EQ(Devices(d).Handle, -1) << d;
    for (Family f : {Family::Zellforn, Family::Tivra, Family::JmLaser, Family::Idn, Family::Helios})
        EXPECT_FALSE(dac::sim::State(f, 0).open) << dac::FamilyKey(f);

    // A second way out (a terminate while the first end runs, a later End) does nothing more.
    dac::sim::ClearCalls();
    // All handles are -1 by now, so neither a further stop nor a second end may reach a driver,
    // yet rt::End still throws.
    StopAllDeviceOutput();
    EXPECT_THROW(rt::End(), rt::ProgramEnded);
    EXPECT_EQ(Trace(), std::vector<std::string>{});
}

// The orderly exit with the stop armed: the exit stops and closes every device and library
// itself, and the stop at its end adds no call to any of them.
TEST_F(ProgrammBeenden, TheOrderlyExitWithTheStopArmedCallsEveryDeviceOnce) {
    StartWithDevices();
    ArmOutputSafetyStop();
    std::map<long, std::string> handles;
    for (long d : {2L, 3L, 5L}) handles[d] = "(" + std::to_string(Devices(d).Handle) + ")";
    End();
    // The same calls as without the armed stop: no jmLaserStopOutput, MLHaltShow or EzAudDacStop
    // appears, since everything is closed before the stop runs.
    EXPECT_EQ(Trace(), (std::vector<std::string>{
                           "Zellforn: ZF_Stop_Frame" + handles[2], "Zellforn: ZF_Close_Device" + handles[2],
                           "Tivra: Tivra_StopFrame" + handles[3], "Tivra: Tivra_CloseDevice" + handles[3],
                           "JMLaser: jmLaserCloseDevice" + handles[5], "IDN: MLHalt()", "Helios: EzAudDacClose()",
                           "JMLaser: jmLaserCloseDll()"}));
}

} // namespace
