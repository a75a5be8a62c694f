// The tool's ways out while it streams to the interfaces and plays Art-Net back: an untrapped
// error's box comes up, and End goes, only once nothing streams any more and every interface
// has taken its closing record dark.
#include "nettool/app/OutputStop.h"
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/driver/DriverControl.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/workshop/ArtNetPlayer.h"
#include "nettool/workshop/WorkerThreads.h"
#include "platform/io/UdpSocket.h"
#include "platform/testing/CurrentFolder.h"
#include "platform/vb/VbError.h"
#include "platform/win/ProfileFile.h"

#include "frontend/qt/FrontEnd.h"
#include "frontend/qt/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <chrono>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace zellforn;

namespace {

// The Art-Net recording's layout: a 32-byte header, then records of a 16-byte header
// (clock ms, destination a.b.c.d, port address, length, reserved) and their data.
std::string ArtNet_Recording(int records, int gap_ms) {
    std::string bytes = std::string("Tivra_ArtNet_Player", 19) + std::string(1, '\0');
    auto u16 = [&](uint16_t v) { bytes += static_cast<char>(v & 0xFF), bytes += static_cast<char>(v >> 8); };
    auto u32 = [&](uint32_t v) { u16(static_cast<uint16_t>(v)), u16(static_cast<uint16_t>(v >> 16)); };
    u32(1);
    u32(0);
    bytes += std::string("\x7F\0\0\x02", 4);
    for (int k = 0; k < records; ++k) {
        u32(static_cast<uint32_t>(100 + k * gap_ms));
        bytes += std::string("\x7F\0\0\x01", 4);
        u16(0);
        u16(4);
        u32(0);
        bytes += "dmx" + std::string(1, static_cast<char>('a' + k % 26));
    }
    return bytes;
}

// Moves the driver's clock tick by tick beside the window thread, as the program's real
// ticks do, while that thread waits in an end or a box: a millisecond a tick, so that the
// driver's waits on that clock (a second for the blank frame to go out before the closing
// record) are waits the device threads get to run in, however busy the machine is.
class Ticker {
public:
    explicit Ticker(emu::EmulatedNetwork& net)
        : thread_([this, &net] {
              while (!done_) {
                  net.ticks().Tick();
                  net.Settle();
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          }) {}
    ~Ticker() {
        done_ = true;
        thread_.join();
    }
    Ticker(const Ticker&) = delete;
    Ticker& operator=(const Ticker&) = delete;

private:
    std::atomic<bool> done_{false};
    std::thread thread_;
};

class OutputStop : public zellforn_test::NetworkWindowTest {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "test_nettool_app";
        static char* argv[] = {name, nullptr};
        if (!qApp) {
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
            new QApplication(argc, argv); // lives for the whole program
        }
    }
    void SetUp() override {
        win::ClearProfileCache();
        ASSERT_TRUE(receiver_.Open(io::Ipv4Loopback(), 0));
        ArtNet_Set_Play_Target(receiver_.LocalEndpoint().port, io::Ipv4Loopback());
    }
    void TearDown() override {
        Disarm_Output_Stop();
        Reset_ArtNet_Playback();
        if (net_) net_->Stop();
        OpenDeviceCount = 0;
        Reset_Show_Player_Objects();
        rt::FormsTest::TearDown();
    }

    // Two interfaces take the load test's frames and a recording plays Art-Net back; the
    // program's stop is armed as its start arms it.
    void Start_Streaming() {
        emu::EmulatorConfig c;
        c.hardware_version = 1;
        ASSERT_NO_FATAL_FAILURE(Start_Network({c, c}));
        Load_Window(f);
        zellforn_test::Write_Benchmark(4);
        TestStreamPositions.fill(0);
        f.Button6.SetValue(true);
        ASSERT_EQ(TestStreamMode.load(), 3);
        {
            std::ofstream("show.sap", std::ios::binary) << ArtNet_Recording(2000, 10);
        }
        f.Edit_ArtNet_RecFileName.SetText("show.sap");
        f.Button17Click();
        ASSERT_TRUE(ArtNet_Playback_Started());
        Arm_Output_Stop(f);
        // Both run: frames reach each interface and datagrams the Art-Net receiver.
        for (int i = 0; i < 5000 && !(Frames(0) > 2 && Frames(1) > 2 && Played() > 2); ++i) {
            net_->ticks().Tick();
            net_->Settle();
        }
        ASSERT_GT(Frames(0), 2u);
        ASSERT_GT(Frames(1), 2u);
        ASSERT_GT(Played(), 2);
    }

    size_t Frames(size_t device) { return net_->device(device).FramesShown().size(); }
    // Art-Net datagrams that arrived since the last look.
    int Played() {
        int n = 0;
        char b[600];
        while (receiver_.Receive(b, sizeof b, 0).status == io::ReceiveStatus::Datagram) ++n;
        played_ += n;
        return played_;
    }
    // The clock goes on for `ms` (moved by a running Ticker).
    void Let_Pass(uint32_t ms) {
        const uint32_t until = net_->ticks().Now_Ms() + ms;
        while (static_cast<int32_t>(net_->ticks().Now_Ms() - until) < 0) std::this_thread::yield();
    }

    // Nothing streams, nothing plays, and every interface took a dark frame and its closing
    // record last; moving the clock on sends nothing more.
    void Expect_Everything_Stopped() {
        EXPECT_FALSE(f.TestStreamWorker.Running());
        EXPECT_EQ(TestStreamMode.load(), 0);
        EXPECT_FALSE(ArtNet_Playback_Started());
        for (size_t d = 0; d < net_->size(); ++d) {
            SCOPED_TRACE(d);
            const std::vector<emu::DecodedFrame> frames = net_->device(d).FramesShown();
            ASSERT_FALSE(frames.empty());
            const auto& last = frames.back().points;
            EXPECT_TRUE(std::all_of(last.begin(), last.end(), [](const emu::DecodedPoint& p) {
                return p.colour == std::array<uint8_t, 6>{};
            })) << "a dark frame last";
            const std::vector<ControlRecord> records = net_->device(d).ControlRecords();
            ASSERT_FALSE(records.empty());
            EXPECT_EQ(records.back().flags, Closing_Control_Record().flags) << "the closing record last";
        }
        for (int p = 0; p < 2; ++p) EXPECT_EQ(Get_Device_Index(Get_Device_Handle(p)), kNoDevice) << p;
        const size_t frames0 = Frames(0), frames1 = Frames(1);
        const int played = Played();
        Let_Pass(300);
        EXPECT_EQ(Frames(0), frames0);
        EXPECT_EQ(Frames(1), frames1);
        EXPECT_EQ(Played(), played);
    }

    TForm1 f;
    testing_support::CurrentFolder folder_{"zellforn-output-stop"};
    io::UdpSocket receiver_;
    int played_ = 0;
};

// The box of an error no handler trapped, as the front-end shows it: everything is stopped and
// dark before it comes up and stays so while it stands; its OK ends the program.
TEST_F(OutputStop, AnUntrappedErrorsBoxComesUpOnlyWhenEverythingIsStoppedAndDark) {
    ASSERT_NO_FATAL_FAILURE(Start_Streaming());
    qtfe::FrontEnd frontEnd;
    bool shown = false;
    frontEnd.dialogs().SetShowHook([&](QWidget* w) {
        shown = true;
        Expect_Everything_Stopped();
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_TRUE(box);
        EXPECT_TRUE(box->text().contains(QStringLiteral("Subscript out of range"))) << box->text().toStdString();
        box->button(QMessageBox::Ok)->click();
    });
    {
        Ticker ticker(*net_);
        EXPECT_THROW(qtfe::ReportUnhandledError(frontEnd, f, "Zellforn", vb::VbError(9, "Subscript out of range")),
                     rt::ProgramEnded);
    }
    EXPECT_TRUE(shown);
    frontEnd.dialogs().SetShowHook({});
}

// An exception escaping a worker (std::terminate) while the interfaces stream and Art-Net
// plays: before the program aborts, everything is stopped and every interface closed dark.
// The child process reports it from a stop hook of its own, which runs after the program's.
TEST_F(OutputStop, AWorkersCrashStopsEverythingAndClosesEveryInterfaceDarkBeforeTheAbort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: the emulators' threads run in it
    ASSERT_NO_FATAL_FAILURE(Start_Streaming());
    EXPECT_EXIT(
        {
            rt::AddStopHook([this] {
                std::string report = "stopped=" + std::to_string(!f.TestStreamWorker.Running() && TestStreamMode == 0 &&
                                                                 !ArtNet_Playback_Started());
                for (size_t d = 0; d < net_->size(); ++d) {
                    const std::vector<emu::DecodedFrame> frames = net_->device(d).FramesShown();
                    const std::vector<ControlRecord> records = net_->device(d).ControlRecords();
                    const bool dark = !frames.empty() && std::all_of(frames.back().points.begin(), frames.back().points.end(),
                                                                     [](const emu::DecodedPoint& p) {
                                                                         return p.colour == std::array<uint8_t, 6>{};
                                                                     });
                    const bool closing = !records.empty() && records.back().flags == Closing_Control_Record().flags;
                    report += " interface" + std::to_string(d) + " dark=" + std::to_string(dark) +
                              " closed=" + std::to_string(closing);
                }
                std::fprintf(stderr, "%s\n", report.c_str());
            });
            Ticker ticker(*net_);
            std::thread([] { throw std::runtime_error("a worker's crash"); }).detach();
            for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
        },
        ::testing::KilledBySignal(SIGABRT),
        "stopped=1 interface0 dark=1 closed=1 interface1 dark=1 closed=1");
    // This process streams on: it ends the way the child did not.
    Ticker ticker(*net_);
    Stop_All_Output(f);
}

TEST_F(OutputStop, EndStopsEverythingAndClosesEveryInterfaceDark) {
    ASSERT_NO_FATAL_FAILURE(Start_Streaming());
    Ticker ticker(*net_);
    EXPECT_THROW(rt::End(), rt::ProgramEnded);
    Expect_Everything_Stopped();
}

} // namespace
