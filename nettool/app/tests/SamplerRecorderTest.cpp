// The Sampler page's Recorder against emulated interfaces, with the sampler's stream fed into
// the receiver as its datagrams: sampler mode and monitor routing by their control records,
// the messages that refuse REC, a recording with a pause (the file's header and which samples
// it holds), the automatic trigger, and the preview.
#include "nettool/app/Form1.h"
#include "nettool/app/OutputStop.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/ProtocolConstants.h"
#include "nettool/emulator/EmulatedLink.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "nettool/emulator/SamplerEmulation.h"
#include "nettool/workshop/SamplePlayer.h"
#include "nettool/workshop/SampleReceiver.h"
#include "nettool/workshop/WorkerThreads.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/EndRequest.h"
#include "platform/forms/EventLoop.h"
#include "platform/forms/Runtime.h"
#include "platform/forms/TestFixture.h"
#include "platform/testing/FileSizeLimit.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/WholeFiles.h"
#include "platform/win/ProfileFile.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;
using namespace zellforn;

namespace {

emu::EmulatorConfig Hardware(int32_t version) {
    emu::EmulatorConfig c;
    c.hardware_version = version;
    return c;
}

// Sample k of the stream (6 bytes, before scrambling): X and Y from k, red as given.
std::string Plain(std::uint32_t k, std::uint8_t red = 0) {
    const char s[6] = {static_cast<char>(k), static_cast<char>(k >> 8), static_cast<char>(0x11 + ((k >> 16) & 0x0F)),
                       static_cast<char>(red), 0, 0};
    return std::string(s, 6);
}
std::string Plain_Run(std::uint32_t first, std::uint32_t end) {
    std::string out;
    for (std::uint32_t k = first; k < end; ++k) out += Plain(k);
    return out;
}

class SamplerRecorder : public rt::FormsTest {
protected:
    void SetUp() override {
        old_ = fs::current_path();
        fs::current_path(folder_.Dir());
        win::ClearProfileCache();
        Set_Sample_Receiver_Endpoint(io::Ipv4Loopback(), 0);
        SamplerState = Sampler_Idle;
    }
    void TearDown() override {
        Disarm_Output_Stop();
        if (net_) {
            Stop_Sample_Player_Thread();
            f.Unload();
            net_->Stop();
        }
        SamplerState = Sampler_Idle;
        for (auto& row : RecorderRows) row = RecorderRow{};
        Reset_Sample_Receiver_Endpoint();
        fs::current_path(old_);
        rt::FormsTest::TearDown();
    }
    void Load(std::vector<emu::EmulatorConfig> configs) {
        net_ = std::make_unique<emu::EmulatedNetwork>(std::move(configs), 0);
        ASSERT_TRUE(net_->Start());
        rt::SetCommandArgs({});
        Run([&] { f.Load(); });
    }
    template <class F>
    void Run(F op) {
        net_->Run([&] {
            op();
            return 0;
        });
    }
    // The user clicks the check box of sampler row `row`, which is not selected yet (the
    // click selects it before the check event).
    void Sampler(int row, bool on) {
        f.CheckListBox_Active_Samplers.SetItemIndex(-1);
        ASSERT_NE(f.CheckListBox_Active_Samplers.Checked(row), on);
        Run([&] { f.CheckListBox_Active_Samplers.UserClickCheck(row); });
        EXPECT_EQ(f.CheckListBox_Active_Samplers.ItemIndex(), row);
    }
    void Monitor(int row, bool on) {
        ASSERT_NE(f.CheckListBox_Sampler_Monitor.Checked(row), on);
        Run([&] { f.CheckListBox_Sampler_Monitor.UserClickCheck(row); });
        EXPECT_EQ(f.CheckListBox_Sampler_Monitor.ItemIndex(), row);
    }
    NetDevice& Device(int position) { return *Get_Device_Record(Get_Device_Handle(position)); }
    // Feeds samples [first, end) of the sampler at list position `position`, 100 per datagram.
    void Stream(std::uint32_t first, std::uint32_t end, int position = 0, std::uint8_t red = 0) {
        const auto table = Protocol_Constants().sample_scramble;
        for (std::uint32_t k = first; k < end; k += 100) {
            std::vector<std::uint8_t> p(44, 0);
            auto put = [&](size_t at, std::uint32_t v) {
                for (int i = 0; i < 4; ++i) p[at + static_cast<size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
            };
            p[14] = 30;
            put(20, ++sequence_);
            put(24, 1000 + k / 100);
            put(28, k);
            put(36, 100);
            for (std::uint32_t i = 0; i < 100; ++i) {
                const std::string s = Plain(k + i, red);
                for (int j = 0; j < 6; ++j) p.push_back(static_cast<std::uint8_t>(s[static_cast<size_t>(j)] ^ table[static_cast<size_t>(j)]));
            }
            ASSERT_TRUE(Receive_Sample_Datagram(p.data(), p.size(), Device(position).ip, net_->ticks().Now_Ms()));
        }
    }
    // Lets the file thread make its passes until it has taken everything but the last 1000.
    // The clock moves 100 ms at a time (the thread's sleep), never so far that the watchdog
    // would find the interface silent.
    void Let_The_File_Thread_Write(int position = 0) {
        const SampleRing& ring = Device(position).sampler_receive_ring;
        auto written = [&] { return ring.total_written - ring.total_sent <= 1000; };
        for (int step = 0; step < 10 && !written(); ++step) {
            net_->ticks().Advance(100);
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (!written() && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        ASSERT_TRUE(written());
    }
    void Rec() { Run([&] { f.Button_Sampler_RecClick(); }); }
    int Lit_Pixels() {
        rt::PictureBox& p = f.Image_Sampler;
        const double sx = p.ScaleWidth() / p.PixelWidth(), sy = p.ScaleHeight() / p.PixelHeight();
        int lit = 0;
        for (int y = 0; y < p.PixelHeight(); ++y)
            for (int x = 0; x < p.PixelWidth(); ++x) lit += p.Point(x * sx, y * sy) != rt::vbBlack;
        return lit;
    }

    testing_support::TempFolder folder_{"zellforn-recorder"};
    fs::path old_;
    std::unique_ptr<emu::EmulatedNetwork> net_;
    std::uint32_t sequence_ = 0;
    TForm1 f;
};

TEST_F(SamplerRecorder, SamplerModeAndMonitorsByTheirControlRecords) {
    Load({Hardware(4), Hardware(1), Hardware(1)});
    ASSERT_EQ(f.CheckListBox_Active_Samplers.Count(), 1);
    ASSERT_EQ(f.CheckListBox_Sampler_Monitor.Count(), 3);
    NetDevice& sampler = Device(0);
    const std::uint8_t mode = sampler.connection_mode;
    Sampler(0, true);
    ControlRecord on;
    on.set_values[3] = 13;
    EXPECT_EQ(net_->device(0).ControlRecords().back(), on);
    EXPECT_EQ(sampler.connection_mode, 3);
    EXPECT_EQ(sampler.sampler_keepalive, 1);
    EXPECT_TRUE(f.Timer_ADC_Sampler.Enabled());
    EXPECT_FALSE(f.TabSheet_ADC_Player.TabVisible());
    // The sampler itself cannot monitor; the other two can.
    EXPECT_TRUE(f.CheckListBox_Sampler_Monitor.Enabled());
    EXPECT_FALSE(f.CheckListBox_Sampler_Monitor.ItemEnabled(0));
    EXPECT_TRUE(f.CheckListBox_Sampler_Monitor.ItemEnabled(1));

    for (int m : {1, 2}) Monitor(m, true);
    for (int m : {1, 2}) {
        ControlRecord start;
        start.actions[1] = 2;
        EXPECT_EQ(net_->device(static_cast<size_t>(m)).ControlRecords().back(), start) << m;
        EXPECT_EQ(Device(m).stream_mode, 2) << m;
        EXPECT_EQ(Device(m).audio_pacing, 1) << m;
        EXPECT_EQ(SamplerMonitorTargets[m], Get_Device_Index(Get_Device_Handle(0))) << m;
    }

    // Unchecking the sampler ends both replays first.
    Sampler(0, false);
    for (int m : {1, 2}) {
        EXPECT_FALSE(f.CheckListBox_Sampler_Monitor.Checked(m)) << m;
        EXPECT_EQ(SamplerMonitorTargets[m], -1) << m;
        EXPECT_EQ(Device(m).stream_mode, 1) << m;
        EXPECT_EQ(Device(m).audio_pacing, 0) << m;
        const auto records = net_->device(static_cast<size_t>(m)).ControlRecords();
        ASSERT_GE(records.size(), 2u);
        ControlRecord stop1, stop2;
        stop1.actions[1] = 1;
        stop2.flags = 1;
        EXPECT_EQ(records[records.size() - 2], stop1) << m;
        EXPECT_EQ(records.back(), stop2) << m;
    }
    ControlRecord off;
    off.set_values[3] = 0xFFFF;
    EXPECT_EQ(net_->device(0).ControlRecords().back(), off);
    EXPECT_EQ(sampler.sampler_keepalive, 0);
    EXPECT_EQ(sampler.connection_mode, mode);
    EXPECT_FALSE(f.Timer_ADC_Sampler.Enabled());
    EXPECT_TRUE(f.TabSheet_ADC_Player.TabVisible());
    EXPECT_FALSE(f.CheckListBox_Sampler_Monitor.Enabled());
}

TEST_F(SamplerRecorder, AutoStartSwitchesTheLastSamplerAndUncheckingAnotherKeepsItsMode) {
    net_ = std::make_unique<emu::EmulatedNetwork>(std::vector<emu::EmulatorConfig>{Hardware(4), Hardware(4)}, 0);
    ASSERT_TRUE(net_->Start());
    rt::SetCommandArgs({"-ACTION", "RECORDER_AUTOSTART"});
    Run([&] { f.Load(); });
    rt::SetCommandArgs({});
    ASSERT_EQ(f.CheckListBox_Active_Samplers.Count(), 2);
    EXPECT_TRUE(f.CheckListBox_Active_Samplers.Checked(0));
    EXPECT_TRUE(f.CheckListBox_Active_Samplers.Checked(1));
    EXPECT_EQ(Device(0).sampler_keepalive, 0);
    EXPECT_EQ(Device(1).sampler_keepalive, 1);
    EXPECT_EQ(Device(1).connection_mode, 3);

    // Row 0 was checked but never switched: unchecking it leaves its connection mode alone.
    const std::uint8_t mode0 = Device(0).connection_mode;
    ASSERT_NE(mode0, 0);
    Sampler(0, false);
    EXPECT_EQ(Device(0).connection_mode, mode0);
    EXPECT_EQ(Device(0).sampler_keepalive, 0);
    // Checking and unchecking it for real goes back to that same mode.
    Sampler(0, true);
    EXPECT_EQ(Device(0).connection_mode, 3);
    Sampler(0, false);
    EXPECT_EQ(Device(0).connection_mode, mode0);
}

// The name box starts empty with its hint: REC before a name is typed asks for one and makes
// no "show filename" files.
TEST_F(SamplerRecorder, TheNameBoxsHintIsNoName) {
    Load({Hardware(4)});
    EXPECT_EQ(f.ComboBox_ADC_Path.Text(), "");
    EXPECT_EQ(f.ComboBox_ADC_Path.Placeholder(), "show filename");
    Sampler(0, true);
    rt::Dialogs::respond(rt::vbOK, "No file for recording selected.");
    Rec();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(SamplerState, Sampler_Idle);
    EXPECT_TRUE(fs::is_empty(folder_.Dir())) << fs::directory_iterator(folder_.Dir())->path();
}

TEST_F(SamplerRecorder, RecRefusesWithoutAShowNameOrASampler) {
    Load({Hardware(4)});
    f.ComboBox_ADC_Path.SetText("");
    Sampler(0, true);
    rt::Dialogs::respond(rt::vbOK, "No file for recording selected.");
    Rec();
    EXPECT_EQ(SamplerState, Sampler_Idle);
    EXPECT_FALSE(f.CheckListBox_Sampler_Monitor.Enabled());
    EXPECT_TRUE(fs::is_empty(folder_.Dir()));

    Sampler(0, false);
    f.ComboBox_ADC_Path.SetText(folder_.Path("Show1.ini"));
    rt::Dialogs::respond(rt::vbOK, "No sampling devices selected.");
    Rec();
    EXPECT_EQ(SamplerState, Sampler_Idle);
    EXPECT_FALSE(fs::exists(folder_.Path("Show1.lsd")));
    EXPECT_FALSE(f.Button_Sampler_Stop.Enabled());

    // A recording file that cannot be made: nothing starts.
    Sampler(0, true);
    f.ComboBox_ADC_Path.SetText(folder_.Path("missing/Show1.ini"));
    rt::Dialogs::respond(rt::vbOK, "Couldn't open output files.");
    Rec();
    EXPECT_EQ(SamplerState, Sampler_Idle);
    EXPECT_FALSE(Sample_Player_Thread_Running());
    EXPECT_FALSE(RecorderRows[0].file);
    EXPECT_FALSE(f.Button_Sampler_Stop.Enabled());
}

TEST_F(SamplerRecorder, RecPauseResumeStopKeepsEverySampleButThePausedOnes) {
    Load({Hardware(4)});
    Sampler(0, true);
    f.CheckBox_Sampler_AutoTrig.SetChecked(false);
    f.ComboBox_ADC_Path.SetText(folder_.Path("Show1.INI"));
    Stream(0, 3000); // before REC: not recorded
    Rec();
    EXPECT_EQ(SamplerState, Sampler_Recording);
    EXPECT_EQ(f.Button_Sampler_Rec.Caption(), "| |");
    EXPECT_TRUE(f.Button_Sampler_Stop.Enabled());
    EXPECT_EQ(f.CheckListBox_Active_Samplers.Color(), rt::vbRed);
    EXPECT_FALSE(f.CheckListBox_Active_Samplers.ItemEnabled(0));
    EXPECT_EQ(f.ComboBox_Sampler_PreviewMode.Text(), "2k low");
    EXPECT_TRUE(Sample_Player_Thread_Running());
    Stream(3000, 8000);
    Let_The_File_Thread_Write();

    Rec(); // pause
    EXPECT_EQ(SamplerState, Sampler_Record_Paused);
    EXPECT_EQ(f.Button_Sampler_Rec.Caption(), "REC");
    EXPECT_EQ(f.CheckListBox_Active_Samplers.Color(), rt::vbYellow);
    Stream(8000, 10000);
    net_->ticks().Advance(500);
    Rec(); // resume
    EXPECT_EQ(SamplerState, Sampler_Recording);
    EXPECT_EQ(f.Button_Sampler_Rec.Caption(), "|  |");
    EXPECT_EQ(f.CheckListBox_Active_Samplers.Color(), rt::vbRed);
    Stream(10000, 13000);
    f.DAC_Audio_Name = "music.wav"; // chosen while recording: STOP writes it into the show file
    Run([&] { f.Button_Sampler_StopClick(); });
    EXPECT_EQ(SamplerState, Sampler_Idle);
    EXPECT_FALSE(Sample_Player_Thread_Running());
    EXPECT_EQ(f.Button_Sampler_Rec.Caption(), "REC");
    EXPECT_FALSE(f.Button_Sampler_Stop.Enabled());
    EXPECT_EQ(f.CheckListBox_Active_Samplers.Color(), rt::vbWindowBackground);
    EXPECT_TRUE(f.CheckListBox_Active_Samplers.ItemEnabled(0));
    EXPECT_TRUE(f.CheckListBox_Sampler_Monitor.Enabled());
    EXPECT_TRUE(f.DAC_Show_Needs_Reload);

    const std::string file = testing_support::ReadFile(folder_.Path("Show1.lsd"));
    ASSERT_GE(file.size(), 24u);
    EXPECT_EQ(file.substr(0, 24), std::string("ZELLSAMP\x03\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24));
    const std::string samples = file.substr(24);
    EXPECT_EQ(samples.size(), (5000u + 3000u) * 6);
    EXPECT_TRUE(samples == Plain_Run(3000, 8000) + Plain_Run(10000, 13000)) << "paused samples absent, all others present";
    // The show file names the stream.
    EXPECT_EQ(win::GetPrivateProfileString("Stream_01", "Laser_File", "", 256, folder_.Path("Show1.INI")),
              folder_.Path("Show1.lsd"));
    EXPECT_EQ(win::GetPrivateProfileString("Show", "Audio_File", "", 256, folder_.Path("Show1.INI")), "music.wav");
}

TEST_F(SamplerRecorder, AWriteThatFailsStopsThatRecordingKeepsWhatWasWrittenAndSaysSoOnce) {
    Load({Hardware(4)});
    Sampler(0, true);
    f.CheckBox_Sampler_AutoTrig.SetChecked(false);
    f.ComboBox_ADC_Path.SetText(folder_.Path("Full.INI"));
    Rec();
    ASSERT_EQ(SamplerState, Sampler_Recording);
    const RecorderRow& row = RecorderRows[0];
    {
        // Room for the header and 600 samples: the disk is full after them.
        testing_support::FileSizeLimit full(24 + 600 * 6);
        if (!full.Ok()) GTEST_SKIP() << "no file size limit here";
        Stream(3000, 8000);
        for (int step = 0; step < 20 && !row.write_failed; ++step) {
            net_->ticks().Advance(100);
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
            while (!row.write_failed && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    ASSERT_TRUE(row.write_failed);
    const std::string text = "Writing the recording " + folder_.Path("Full.lsd") +
                             " failed, so that recording was stopped. The 3624 bytes written before are kept.";
    rt::Dialogs::respond(rt::vbOK, text);
    Run([&] { f.Timer_ADC_Sampler_Preview(); });
    Run([&] { f.Timer_ADC_Sampler_Preview(); });
    ASSERT_EQ(rt::Dialogs::Shown().size(), 1u) << "said once";
    EXPECT_EQ(rt::Dialogs::Shown()[0].text, text);
    EXPECT_EQ(SamplerState, Sampler_Recording) << "the other samplers' recordings go on";

    // Nothing more goes into that file, and STOP says nothing again.
    Stream(8000, 10000);
    net_->ticks().Advance(300);
    Run([&] { f.Button_Sampler_StopClick(); });
    EXPECT_EQ(rt::Dialogs::Shown().size(), 1u);
    const std::string file = testing_support::ReadFile(folder_.Path("Full.lsd"));
    ASSERT_EQ(file.size(), 24u + 600u * 6);
    EXPECT_TRUE(file.substr(24) == Plain_Run(3000, 3600)) << "the samples written before the failure are kept";
}

// A show name typed without ".ini" is recorded as that name + ".ini", the file the player
// loads for the same typed name; the recording takes the name as its base.
TEST_F(SamplerRecorder, AShowNamedWithoutIniIsRecordedWhereThePlayerLoadsIt) {
    Load({Hardware(4)});
    Sampler(0, true);
    f.CheckBox_Sampler_AutoTrig.SetChecked(false);
    const std::string typed = folder_.Path("Take");
    f.ComboBox_ADC_Path.SetText(typed);
    Rec();
    Stream(0, 7000);
    Let_The_File_Thread_Write();
    Run([&] { f.Button_Sampler_StopClick(); });
    EXPECT_FALSE(fs::exists(typed));
    ASSERT_TRUE(fs::exists(folder_.Path("Take.ini")));
    EXPECT_EQ(win::GetPrivateProfileString("Stream_01", "Laser_File", "", 256, folder_.Path("Take.ini")),
              folder_.Path("Take.lsd"));
    EXPECT_EQ(win::GetPrivateProfileString("Show", "Number_of_Streams", "", 256, folder_.Path("Take.ini")), "1");

    Run([&] { f.Load_DAC_Show(); });
    EXPECT_EQ(f.CheckListBox_SampleStreams.Count(), 1);
    // STOP wrote all 7000 samples: the player reads the length from that file.
    EXPECT_EQ(fs::file_size(folder_.Path("Take.lsd")), 24u + 7000u * 6);
    EXPECT_EQ(SamplePlayer.show_end, (24 + 7000 * 6 - 48) / 600);
    Close_Sample_Streams();
}

// The window's sample receiver, started on a loopback port the system chose (so that no other
// program can take it between a probe and the bind), and that port for the emulator to stream
// to; the window's start finds it running. A receiver an earlier test left running would
// listen on another port.
std::uint16_t Receiver_On_A_Free_Port() {
    Stop_Sample_Receiver();
    Set_Sample_Receiver_Endpoint(io::Ipv4Loopback(), 0);
    Sample_Receiver_Thread();
    EXPECT_TRUE(Sample_Receiver_Running());
    return Sample_Receiver_Port();
}

std::string Pattern_Run(std::uint32_t first, std::uint32_t end, std::uint8_t bytes = 6) {
    std::string out((end - first) * bytes, '\0');
    for (std::uint32_t k = first; k < end; ++k)
        emu::Pattern_Sample(k, bytes, reinterpret_cast<std::uint8_t*>(out.data()) + (k - first) * bytes);
    return out;
}

// A sampler of 9-byte samples replayed live on another interface: the replay's packets of
// 200 samples (1,844 bytes, more than a reply can be) reach that interface whole.
TEST_F(SamplerRecorder, ANineByteSamplerReplayedOnAnotherInterfaceReachesItWhole) {
    const std::uint16_t port = Receiver_On_A_Free_Port();
    emu::EmulatorConfig sampler = Hardware(4);
    sampler.sample_port = port;
    sampler.sample_bytes = 9;
    Load({sampler, Hardware(1)});
    Sampler(0, true);
    Monitor(1, true);
    // The sampler's datagrams carry 158 nine-byte samples each (they fit its 1,472 bytes).
    const std::uint64_t before = Sample_Receiver_Datagrams();
    ASSERT_TRUE(net_->device(0).StreamSamplePattern(5, 200));
    ASSERT_TRUE(Wait_Sample_Receiver_Datagrams(before + 5, 10000));
    const SampleRing& ring = Device(1).sample_send_ring;
    ASSERT_EQ(ring.bytes_per_sample, 9);
    ASSERT_EQ(ring.total_written - ring.total_sent, 790u);
    // Paced at 1 ms but not on every fifth tick: eight ticks could send seven packets; the
    // 790 samples make three, and the last 190 wait for more.
    ASSERT_TRUE(net_->ticks().Tick(8));
    ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] { return net_->device(1).SamplePackets().size() >= 3; }));
    const auto packets = net_->device(1).SamplePackets();
    ASSERT_EQ(packets.size(), 3u);
    std::string replayed;
    for (const auto& p : packets) {
        EXPECT_EQ(p.sample_bytes, 9);
        replayed.append(p.samples.begin(), p.samples.end());
    }
    EXPECT_TRUE(replayed == Pattern_Run(0, 600, 9));
    EXPECT_EQ(ring.total_written - ring.total_sent, 190u);
}

TEST_F(SamplerRecorder, WithTheEmulatorStreamingTheFileHoldsAllButThePausedSamples) {
    const std::uint16_t port = Receiver_On_A_Free_Port();
    emu::EmulatorConfig sampler = Hardware(4);
    sampler.sample_port = port;
    Load({sampler});
    ASSERT_EQ(Sample_Receiver_Port(), port);
    Sampler(0, true);
    ASSERT_TRUE(net_->device(0).SamplerMode());
    f.CheckBox_Sampler_AutoTrig.SetChecked(false);
    f.ComboBox_ADC_Path.SetText(folder_.Path("Live.ini"));
    auto stream = [&](size_t datagrams) {
        const std::uint64_t before = Sample_Receiver_Datagrams();
        ASSERT_TRUE(net_->device(0).StreamSamplePattern(datagrams, 200));
        ASSERT_TRUE(Wait_Sample_Receiver_Datagrams(before + datagrams, 10000));
    };
    Rec();
    stream(25); // samples 0 .. 4999
    Let_The_File_Thread_Write();
    Rec();
    stream(10); // 5000 .. 6999 while paused
    Rec();
    stream(15); // 7000 .. 9999
    Run([&] { f.Button_Sampler_StopClick(); });
    const std::string file = testing_support::ReadFile(folder_.Path("Live.lsd"));
    ASSERT_GE(file.size(), 24u);
    EXPECT_EQ(file.substr(0, 24), std::string("ZELLSAMP\x03\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24));
    EXPECT_EQ(file.size(), 24u + 8000u * 6);
    EXPECT_TRUE(file.substr(24) == Pattern_Run(0, 5000) + Pattern_Run(7000, 10000));
}

// Another program holds the sample port when the tool starts (another copy of it, say): a
// sampler switched on says why no samples can come and stays out of sampler mode, and REC
// makes no file; once the port is free, switching the sampler on takes it and the recording
// holds the interface's samples after the file's header.
TEST_F(SamplerRecorder, ASamplePortHeldElsewhereIsToldAndTakenOnceItIsFree) {
    auto holder = std::make_unique<io::UdpSocket>();
    ASSERT_TRUE(holder->Open(io::Ipv4Loopback(), 0));
    const std::uint16_t port = holder->LocalEndpoint().port;
    Set_Sample_Receiver_Endpoint(io::Ipv4Loopback(), port);
    emu::EmulatorConfig sampler = Hardware(4);
    sampler.sample_port = port;
    Load({sampler});
    ASSERT_FALSE(Sample_Receiver_Running());
    const std::string told = "No samples can be received: UDP port " + std::to_string(port) +
                             " is in use by another program (another copy of this tool?). Close that program and try again.";
    rt::Dialogs::respond(rt::vbOK, told);
    Run([&] { f.CheckListBox_Active_Samplers.UserClickCheck(0); });
    EXPECT_FALSE(f.CheckListBox_Active_Samplers.Checked(0));
    EXPECT_EQ(net_->device(0).SamplerSwitchedOn(), 0u);
    EXPECT_FALSE(Device(0).sampler_keepalive);
    EXPECT_FALSE(f.Timer_ADC_Sampler.Enabled());
    // A row checked without its check event (the automatic start checks every row).
    f.CheckListBox_Active_Samplers.SetChecked(0, true);
    f.CheckBox_Sampler_AutoTrig.SetChecked(false);
    f.ComboBox_ADC_Path.SetText(folder_.Path("Held.ini"));
    rt::Dialogs::respond(rt::vbOK, told);
    Rec();
    EXPECT_EQ(SamplerState, Sampler_Idle);
    EXPECT_FALSE(fs::exists(folder_.Path("Held.lsd")));
    f.CheckListBox_Active_Samplers.SetChecked(0, false);

    holder.reset();
    Sampler(0, true);
    ASSERT_TRUE(Sample_Receiver_Running());
    ASSERT_EQ(Sample_Receiver_Port(), port);
    ASSERT_TRUE(net_->device(0).SamplerMode());
    Rec();
    ASSERT_EQ(SamplerState, Sampler_Recording);
    const std::uint64_t before = Sample_Receiver_Datagrams();
    ASSERT_TRUE(net_->device(0).StreamSamplePattern(10, 200)); // samples 0 .. 1999
    ASSERT_TRUE(Wait_Sample_Receiver_Datagrams(before + 10, 10000));
    Let_The_File_Thread_Write();
    Run([&] { f.Button_Sampler_StopClick(); });
    const std::string file = testing_support::ReadFile(folder_.Path("Held.lsd"));
    EXPECT_EQ(file.substr(0, 24), std::string("ZELLSAMP\x03\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 24));
    EXPECT_EQ(file.size(), 24u + 2000u * 6);
    EXPECT_TRUE(file.substr(24) == Pattern_Run(0, 2000));
}

// The recording file's header from its layout: the magic "ZELLSAMP", then little-endian
// 32-bit words: version 3, reserved 0, the sample format, reserved 0.
std::string Recording_Header(std::uint32_t format) {
    std::string h = "ZELLSAMP";
    for (std::uint32_t word : {3u, 0u, format, 0u})
        for (int i = 0; i < 4; ++i) h += static_cast<char>((word >> (8 * i)) & 0xFF);
    return h;
}

// Whether this process holds a descriptor open on `path`.
bool Held_Open(const std::string& path) {
    std::error_code error;
    const fs::path wanted = fs::canonical(path, error);
    if (error) return false;
    for (const auto& fd : fs::directory_iterator("/proc/self/fd", error)) {
        std::error_code e;
        if (fs::read_symlink(fd.path(), e) == wanted) return true;
    }
    return false;
}

// The program's ways out while a recording runs, the stop armed as the program arms it: End
// (what an untrapped error's box ends in, its stop having run before the box), and a SIGTERM
// (a logout or kill: the window unloads in order, then the program's last stop).
enum class WayOut { End, Sigterm };

class RecordingAtTheEnd : public SamplerRecorder, public ::testing::WithParamInterface<WayOut> {
protected:
    // A recording running from an emulated sampler, with `datagrams` of 200 samples taken by
    // the receiver and the file thread trailing them.
    void Record(size_t datagrams) {
        const std::uint16_t port = Receiver_On_A_Free_Port();
        emu::EmulatorConfig sampler = Hardware(4);
        sampler.sample_port = port;
        Load({sampler});
        Arm_Output_Stop(f);
        Sampler(0, true);
        f.CheckBox_Sampler_AutoTrig.SetChecked(false);
        f.ComboBox_ADC_Path.SetText(folder_.Path("Take.ini"));
        Rec();
        ASSERT_EQ(SamplerState, Sampler_Recording);
        const std::uint64_t before = Sample_Receiver_Datagrams();
        ASSERT_TRUE(net_->device(0).StreamSamplePattern(datagrams, 200));
        ASSERT_TRUE(Wait_Sample_Receiver_Datagrams(before + datagrams, 10000));
        // Chosen while recording: STOP writes it into the show file.
        f.DAC_Audio_Name = "music.wav";
    }
};

TEST_P(RecordingAtTheEnd, TheFileHoldsEverySampleTakenIsClosedAndTheShowFileIsComplete) {
    ASSERT_NO_FATAL_FAILURE(Record(25)); // samples 0 .. 4999
    ASSERT_GT(Device(0).sampler_receive_ring.total_written - Device(0).sampler_receive_ring.total_sent, 1000u)
        << "the file trails the stream: its last samples are still in the ring";
    bool ended = false;
    net_->Run_Ticking([&] {
        rt::BindWindowThread();
        if (GetParam() == WayOut::End) {
            try {
                rt::End();
            } catch (const rt::ProgramEnded&) {
                ended = true;
            }
            return;
        }
        // What the front-end does on a SIGTERM, then what the program's main does last.
        rt::InstallEndRequest([this] {
            f.UnloadForSessionEnd();
            rt::App.Terminate();
        });
        ::raise(SIGTERM);
        rt::DoEvents();
        rt::RemoveEndRequest();
        ended = rt::App.Terminated() && !f.IsLoaded();
        Stop_All_Output(f);
    });
    rt::BindWindowThread();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(Sample_Player_Thread_Running());
    EXPECT_FALSE(Sample_Receiver_Running());

    const std::string lsd = folder_.Path("Take.lsd");
    EXPECT_FALSE(Held_Open(lsd)) << "the recording file is closed";
    const std::string file = testing_support::ReadFile(lsd);
    ASSERT_GE(file.size(), 24u);
    EXPECT_EQ(file.substr(0, 24), Recording_Header(0));
    EXPECT_EQ((file.size() - 24) / 6, 5000u);
    EXPECT_TRUE(file.substr(24) == Pattern_Run(0, 5000)) << "every sample taken, in order";
    EXPECT_EQ(win::GetPrivateProfileString("Show", "Audio_File", "", 256, folder_.Path("Take.ini")), "music.wav");
    EXPECT_EQ(win::GetPrivateProfileString("Stream_01", "Laser_File", "", 256, folder_.Path("Take.ini")), lsd);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, RecordingAtTheEnd, ::testing::Values(WayOut::End, WayOut::Sigterm),
                         [](const ::testing::TestParamInfo<WayOut>& i) {
                             return std::string(i.param == WayOut::End ? "End" : "Sigterm");
                         });

// A worker's crash (an exception escaping it) while recording: before the program aborts, the
// recording is written out and closed and the interface is closed. The child process reports
// it from a stop hook of its own, which runs after the program's.
TEST_F(RecordingAtTheEnd, AWorkersCrashWritesTheRecordingOutBeforeTheAbort) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_NO_FATAL_FAILURE(Record(25));
    EXPECT_EXIT(
        {
            rt::AddStopHook([this] {
                const std::string lsd = folder_.Path("Take.lsd");
                const std::string file = testing_support::ReadFile(lsd);
                const bool whole = file == Recording_Header(0) + Pattern_Run(0, 5000);
                std::fprintf(stderr, "recording whole=%d closed=%d audio=%s interface closed=%d\n", whole ? 1 : 0,
                             Held_Open(lsd) ? 0 : 1,
                             win::GetPrivateProfileString("Show", "Audio_File", "", 256, folder_.Path("Take.ini")).c_str(),
                             Get_Device_Index(Get_Device_Handle(0)) == kNoDevice ? 1 : 0);
            });
            std::thread ticker([this] {
                for (;;) {
                    net_->ticks().Tick();
                    net_->Settle();
                    std::this_thread::yield();
                }
            });
            std::thread([] { throw std::runtime_error("a worker's crash"); }).detach();
            ticker.join();
        },
        ::testing::KilledBySignal(SIGABRT), "recording whole=1 closed=1 audio=music.wav interface closed=1");
}

TEST_F(SamplerRecorder, AutoTrigWaitsForTheFirstLitSample) {
    Load({Hardware(4)});
    Sampler(0, true);
    ASSERT_EQ(f.CheckBox_Sampler_AutoTrig.Value(), rt::vbChecked);
    f.ComboBox_ADC_Path.SetText(folder_.Path("trig"));
    Rec();
    EXPECT_EQ(SamplerState, Sampler_Waiting_Trigger);
    EXPECT_EQ(f.CheckListBox_Active_Samplers.Color(), rt::vbYellow);
    Stream(0, 5000);
    net_->ticks().Advance(300);
    Rec(); // does nothing while waiting
    EXPECT_EQ(SamplerState, Sampler_Waiting_Trigger);
    EXPECT_EQ(f.Button_Sampler_Rec.Caption(), "| |");
    Stream(5000, 5100, 0, 21); // lit
    EXPECT_EQ(SamplerState, Sampler_Recording);
    f.Timer_ADC_Sampler_Preview();
    EXPECT_EQ(f.CheckListBox_Active_Samplers.Color(), rt::vbRed);
    Stream(5100, 6000);
    Run([&] { f.Button_Sampler_StopClick(); });
    // The trigger looks at the newest sample of each datagram: the file starts 2000 samples
    // before the end of the lit datagram.
    std::string lit;
    for (std::uint32_t k = 5000; k < 5100; ++k) lit += Plain(k, 21);
    const std::string file = testing_support::ReadFile(folder_.Path("trig.lsd"));
    ASSERT_GE(file.size(), 24u);
    EXPECT_TRUE(file.substr(24) == Plain_Run(3100, 5000) + lit + Plain_Run(5100, 6000)) << file.size();
}

TEST_F(SamplerRecorder, ThePreviewDrawsTheSelectedSamplersStreamWithItsStatistics) {
    Load({Hardware(4)});
    f.ComboBox_Sampler_PreviewMode.SetListIndex(5); // "8k low"
    f.Timer_ADC_Sampler_Preview();
    EXPECT_EQ(Lit_Pixels(), 0);
    Sampler(0, true);
    Stream(0, 10000, 0, 255);
    f.Timer_ADC_Sampler_Preview();
    EXPECT_TRUE(f.Memo_Sampler.Text().starts_with("Time: ")) << f.Memo_Sampler.Text();
    EXPECT_NE(f.Memo_Sampler.Text().find("kSamples: 10\r\nPackCnt: 100   Drop: 0, Restore:0\r\n"), std::string::npos)
        << f.Memo_Sampler.Text();
    EXPECT_GT(Lit_Pixels(), 0);
    f.ComboBox_Sampler_PreviewMode.SetListIndex(0); // "off"
    f.Timer_ADC_Sampler_Preview();
    EXPECT_EQ(Lit_Pixels(), 0);
}

} // namespace
