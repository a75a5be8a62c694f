// The Manual Control page and the statistics memo against emulated interfaces: the frame the
// trackbars make, the DMX frame and the base channel, the DMX input monitor, the mode,
// shutter and identify records, and the statistics text.
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/driver/ManualControl.h"
#include "nettool/driver/FrameOperations.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/driver/TestStream.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "platform/forms/App.h"
#include "platform/forms/TestFixture.h"
#include "platform/testing/CurrentFolder.h"
#include "platform/win/ProfileFile.h"
#include "platform/win/Shell.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>

namespace fs = std::filesystem;
using namespace zellforn;

namespace {

using zellforn_test::Write_Benchmark;

class ManualControl : public zellforn_test::NetworkWindowTest {
protected:
    void SetUp() override {
        win::ClearProfileCache();
        ManualDmxFrame.fill(0);
    }
    void TearDown() override {
        if (net_) net_->Stop();
        OpenDeviceCount = 0;
        rt::FormsTest::TearDown();
    }
    void Load(std::vector<emu::EmulatorConfig> configs) {
        ASSERT_NO_FATAL_FAILURE(Start_Network(std::move(configs)));
        Load_Window(f);
        Select(0);
    }
    void Select(int index) { Select_Device(f, index); }
    // Lets the I/O threads send what the handlers queued.
    void Tick(int n = 30) {
        for (int i = 0; i < n; ++i) {
            net_->ticks().Tick();
            net_->Settle();
        }
    }
    NetDevice& Device(int index = 0) { return *Get_Device_Record(Get_Device_Handle(index)); }
    rt::TrackBar* Dmx(int k) {
        rt::TrackBar* bars[] = {&f.TrackBar_DMX1, &f.TrackBar_DMX2, &f.TrackBar_DMX3, &f.TrackBar_DMX4, &f.TrackBar_DMX5,
                                &f.TrackBar_DMX6, &f.TrackBar_DMX7, &f.TrackBar_DMX8, &f.TrackBar_DMX9, &f.TrackBar_DMX10};
        return bars[k];
    }
    rt::Label* Channel(int k) {
        rt::Label* l[] = {&f.Label_ManCha1, &f.Label_ManCha2, &f.Label_ManCha3, &f.Label_ManCha4, &f.Label_ManCha5,
                          &f.Label_ManCha6, &f.Label_ManCha7, &f.Label_ManCha8, &f.Label_ManCha9, &f.Label_ManCha10};
        return l[k];
    }
    rt::Label* Value(int k) {
        rt::Label* l[] = {&f.Label_ManVal1, &f.Label_ManVal2, &f.Label_ManVal3, &f.Label_ManVal4, &f.Label_ManVal5,
                          &f.Label_ManVal6, &f.Label_ManVal7, &f.Label_ManVal8, &f.Label_ManVal9, &f.Label_ManVal10};
        return l[k];
    }

    TForm1 f;
    testing_support::CurrentFolder folder_{"zellforn-manual"};
};

emu::EmulatorConfig Hardware(int32_t version, uint16_t state = 1) {
    emu::EmulatorConfig c;
    c.hardware_version = version;
    c.operating_state = state;
    return c;
}

TEST_F(ManualControl, DmxBaseChannelMapsTheTenTrackbarsAndTheFrameReachesTheInterface) {
    Load({Hardware(1)});
    EXPECT_EQ(f.Label_ManBaseCh.Caption(), "Base Channel: 1");
    EXPECT_EQ(Channel(0)->Caption(), "C1");

    // Top end 255, bottom end 0; each bar its own channel from the base on.
    f.TrackBar_ManDmxBase.SetPosition(503);
    EXPECT_EQ(Channel(0)->Caption(), "C503");
    EXPECT_EQ(Channel(9)->Caption(), "C512");
    Run([&] { Dmx(0)->SetPosition(0); });
    Run([&] { Dmx(9)->SetPosition(55); });
    Run([&] { Dmx(5)->SetPosition(255); });
    EXPECT_EQ(ManualDmxFrame[503], 255);
    EXPECT_EQ(ManualDmxFrame[512], 200);
    EXPECT_EQ(ManualDmxFrame[508], 0);
    EXPECT_EQ(Value(0)->Caption(), "255");
    EXPECT_EQ(Value(9)->Caption(), "200");
    Tick();
    std::vector<uint8_t> expected(513, 0);
    expected[503] = 255;
    expected[512] = 200;
    auto frames = net_->device(0).DmxFrames();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back(), expected);
    const size_t sent = frames.size();

    // Moving the base moves the bars to the stored values and sends nothing.
    f.TrackBar_ManDmxBase.SetPosition(0);
    EXPECT_EQ(Channel(0)->Caption(), "C0");
    for (int k = 0; k < 10; ++k) EXPECT_EQ(Dmx(k)->Position(), 255) << k;
    f.TrackBar_ManDmxBase.SetPosition(500);
    EXPECT_EQ(Dmx(3)->Position(), 0) << "channel 503";
    EXPECT_EQ(Value(3)->Caption(), "255");
    EXPECT_EQ(Dmx(4)->Position(), 255);
    Tick();
    EXPECT_EQ(net_->device(0).DmxFrames().size(), sent);
    EXPECT_EQ(ManualDmxFrame, (std::array<uint8_t, 513>{[] {
                                  std::array<uint8_t, 513> a{};
                                  a[503] = 255;
                                  a[512] = 200;
                                  return a;
                              }()}));

    // With base 0 the first bar sets the start-code slot.
    f.TrackBar_ManDmxBase.SetPosition(0);
    Run([&] { Dmx(0)->SetPosition(250); });
    EXPECT_EQ(ManualDmxFrame[0], 5);
    Tick();
    EXPECT_EQ(net_->device(0).DmxFrames().back()[0], 5);
}

TEST_F(ManualControl, WithoutAUsableDeviceTheDmxBarsStoreNothing) {
    Load({Hardware(1)});
    Run([&] {
        f.ComboBox_SelectDevice.SetListIndex(-1);
        Dmx(2)->SetPosition(0);
    });
    EXPECT_EQ(ManualDmxFrame[3], 0);
    EXPECT_EQ(Value(2)->Caption(), "0");
}

TEST_F(ManualControl, TheTrackbarsSendTheOnePointFrameAndLabelByHardware) {
    struct Case {
        int32_t hardware;
        const char* i_label;
        const char* u1_label;
        const char* u2_label;
    };
    const Case cases[] = {{1, "Intensity: 40", "UserColor1: 60", "UserColor2: 80"},
                          {5, "UserColor1: 40", "UserColor2: 60", "UserColor3: 80"},
                          {3, "Intensity: 0", "UserColor1: 0", "UserColor2: 0"}}; // any other: kept
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hardware);
        Load({Hardware(c.hardware)});
        Run([&] {
            f.TrackBar_X.SetPosition(100);
            f.TrackBar_Y.SetPosition(4000);
            f.TrackBar_R.SetPosition(20);
            f.TrackBar_G.SetPosition(254);
            f.TrackBar_B.SetPosition(2);
            f.TrackBar_I.SetPosition(40);
            f.TrackBar_U1.SetPosition(60);
            f.TrackBar_U2.SetPosition(80);
        });
        EXPECT_EQ(f.Label_ManX.Caption(), "ScannerX: -1948");
        EXPECT_EQ(f.Label_ManY.Caption(), "ScannerY: 1952");
        EXPECT_EQ(f.Label_ManR.Caption(), "Red: 20");
        EXPECT_EQ(f.Label_ManG.Caption(), "Green: 254");
        EXPECT_EQ(f.Label_ManB.Caption(), "Blue: 2");
        EXPECT_EQ(f.Label_ManI.Caption(), c.i_label);
        EXPECT_EQ(f.Label_ManU1.Caption(), c.u1_label);
        EXPECT_EQ(f.Label_ManU2.Caption(), c.u2_label);
        Tick(60);
        const auto shown = net_->device(0).FramesShown();
        ASSERT_FALSE(shown.empty());
        const emu::DecodedFrame& last = shown.back();
        ASSERT_EQ(last.points.size(), 1u);
        EXPECT_EQ(last.point_period, 24000000 / 1000) << "1000 points per second";
        EXPECT_EQ(last.points[0].x12, 4095 - 100);
        EXPECT_EQ(last.points[0].y12, 4095 - 4000);
        // 7-bit colour codes in the device's channel order; hardware 5 sends its three user
        // colours where the others send intensity and two user colours.
        const std::array<uint8_t, 6> codes = c.hardware == 5 ? std::array<uint8_t, 6>{10, 127, 1, 20, 30, 40}
                                                             : std::array<uint8_t, 6>{10, 127, 1, 20, 0, 0};
        EXPECT_EQ(last.points[0].colour, codes);
        net_->Stop();
        net_.reset();
        OpenDeviceCount = 0;
        f.Unload();
    }
}

TEST_F(ManualControl, ModeShutterAndIdentifySendTheirControlRecords) {
    Load({Hardware(1, 2)});
    EXPECT_TRUE(f.Panel_DMX_Mode.Visible()) << "a device in DMX mode";
    auto last = [&] { return net_->device(0).ControlRecords().back(); };

    // Switch to network: flags 1, value 3 = 1, and the page shows what the device reports
    // 200 ms later.
    net_->device(0).SetOperatingState(1);
    const uint32_t before = Driver_Now_Ms();
    Run([&] { f.Button_SwitchToNetwork.SetValue(true); });
    ControlRecord network;
    network.flags = 1;
    network.set_values[3] = 1;
    EXPECT_EQ(last(), network);
    EXPECT_GE(Driver_Now_Ms() - before, 200u);
    EXPECT_FALSE(f.Panel_DMX_Mode.Visible());

    struct Case {
        int index;
        uint16_t flags, value;
    };
    const Case cases[] = {{0, 1, 0xFFFF}, {1, 0, 2}, {2, 0, 8}, {3, 0, 9}, {4, 0, 14}, {5, 0, 3}, {6, 0, 6}, {7, 0, 11}};
    for (const Case& c : cases) {
        Run([&] {
            f.ComboBox_SwitchToMode.SetListIndex(c.index);
            f.Button_SwitchToDMX.SetValue(true);
        });
        ControlRecord r;
        r.flags = c.flags;
        r.set_values[3] = c.value;
        EXPECT_EQ(last(), r) << c.index;
    }

    ControlRecord shutter;
    shutter.set_values[5] = 2;
    Run([&] { f.CheckBox_Shutter.SetValue(rt::vbChecked); });
    EXPECT_EQ(last(), shutter);
    shutter.set_values[5] = 1;
    Run([&] { f.CheckBox_Shutter.SetValue(rt::vbUnchecked); });
    EXPECT_EQ(last(), shutter);
    ControlRecord identify;
    identify.actions[6] = 40;
    Run([&] { f.Button_Identify.SetValue(true); });
    EXPECT_EQ(last(), identify);

    // No usable device: nothing sent.
    const size_t count = net_->device(0).ControlRecords().size();
    Run([&] {
        f.ComboBox_SelectDevice.SetListIndex(-1);
        f.Button_Identify.SetValue(true);
        f.Button_SwitchToNetwork.SetValue(true);
    });
    EXPECT_EQ(net_->device(0).ControlRecords().size(), count);
}

TEST_F(ManualControl, TheMonitorShowsTheDmxInputUntilDmxActiveIsCleared) {
    Load({Hardware(1)});
    std::vector<uint8_t> input(513);
    input[0] = 0; // start code
    for (int i = 1; i <= 512; ++i) input[i] = static_cast<uint8_t>(i * 3);
    net_->device(0).SetDmxInput(input);
    Tick();
    ASSERT_TRUE(f.Timer_DMX.Enabled());
    f.Timer_DMX.OnTimer();
    const std::string text = f.Memo_DMX_in.Text();
    EXPECT_EQ(text, Dmx_Monitor_Text(input.data() + 1));
    std::istringstream lines(text);
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        ASSERT_EQ(line.back(), '\r');
        line.pop_back();
        std::istringstream words(line);
        std::string head, word;
        words >> head;
        int values = 0;
        while (words >> word) {
            EXPECT_EQ(word.size(), 2u);
            ++values;
        }
        EXPECT_EQ(values, 16) << line;
    }
    EXPECT_EQ(count, 32);
    EXPECT_TRUE(text.starts_with(" 001:  03 06 09 0C 0F 12 15 18   1B 1E 21 24 27 2A 2D 30 \r\n")) << text.substr(0, 80);

    // "DMX active" cleared: new input reaches the device but the monitor keeps the old lines
    // however long the window runs; set again, the timer shows the new input.
    f.CheckBox2.SetValue(rt::vbUnchecked);
    EXPECT_FALSE(f.Timer_DMX.Enabled());
    std::vector<uint8_t> changed(513, 0x5A);
    changed[0] = 0;
    net_->device(0).SetDmxInput(changed);
    Tick();
    harness.RunFor(2000);
    EXPECT_EQ(f.Memo_DMX_in.Text(), text);
    f.CheckBox2.SetValue(rt::vbChecked);
    EXPECT_TRUE(f.Timer_DMX.Enabled());
    Tick();
    harness.RunFor(2000);
    EXPECT_EQ(f.Memo_DMX_in.Text(), Dmx_Monitor_Text(changed.data() + 1));
}

TEST_F(ManualControl, StatisticsHaveTwelveLinesAndNothingOutstandingReadsZero) {
    Load({Hardware(1)});
    Tick(50);
    f.Timer_Network_Stats.OnTimer();
    const std::string text = f.Memo_Network_Stats.Text();
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(text.substr(at, end - at));
    ASSERT_EQ(lines.size(), 12u) << text;
    EXPECT_TRUE(lines[0].starts_with("Duration: "));
    EXPECT_EQ(lines[6], "stat_recv_cnt: " + std::to_string(Device().stat_recv_cnt));
    size_t pairs = 0;
    for (size_t at = 0; (at = lines[7].find("ms:", at)) != std::string::npos; ++at) ++pairs;
    EXPECT_EQ(pairs, 15u);
    EXPECT_EQ(lines[8], "missing: 0");
    EXPECT_EQ(lines[9], "send-recv: 0");
    EXPECT_EQ(lines[10], "stat_debug: 0");
    EXPECT_TRUE(lines[11].starts_with("Ping_Time: "));

    // "Reset Statistic" clears nothing; the error bars only store and show.
    const std::string before = f.Memo_Network_Stats.Text();
    f.Button19.SetValue(true);
    EXPECT_EQ(f.Memo_Network_Stats.Text(), before);
    f.TrackBar_Force_RX_Err.SetPosition(65535);
    f.TrackBar_Force_TX_Err.SetPosition(12);
    EXPECT_EQ(ForceTxErrors, 12);
    EXPECT_EQ(ForceRxErrors, 65535);
    EXPECT_EQ(f.Label_Force_TX_Err.Caption(), "12");
    EXPECT_EQ(f.Label_Force_RX_Err.Caption(), "65535");
}

// The Debug page's tools, with the same emulated interfaces.
using DebugPage = ManualControl;

TEST_F(DebugPage, TheLoadTestSendsEachReadyDeviceItsNextFrameAndStopFramesAtTheEnd) {
    Load({Hardware(1), Hardware(1)});
    ASSERT_EQ(OpenDeviceCount, 2);
    TestSamples samples;
    const int frames = 4;
    for (int i = 0; i < frames * 250; ++i) {
        const auto left = static_cast<int16_t>(i * 50 - 25000);
        const auto right = static_cast<int16_t>(-1);
        for (int16_t v : {left, right}) {
            samples.bytes.push_back(static_cast<uint8_t>(v));
            samples.bytes.push_back(static_cast<uint8_t>(static_cast<uint16_t>(v) >> 8));
        }
    }
    auto expected_x12 = [](int position, int k) {
        const auto v = static_cast<uint16_t>(static_cast<int16_t>((position * 250 + k) * 50 - 25000) + 32768);
        return 4095 - (v >> 4);
    };
    Tick();
    std::array<uint32_t, 16> positions{};
    int sent = 0;
    Run([&] { sent = Test_Stream_Pass(samples, positions, OpenDeviceCount); });
    EXPECT_EQ(sent, 2);
    EXPECT_EQ(positions[0], 1u);
    EXPECT_EQ(positions[1], 1u);
    Tick(60);
    for (size_t d = 0; d < 2; ++d) {
        const emu::DecodedFrame last = net_->device(d).FramesShown().back();
        ASSERT_EQ(last.points.size(), 250u) << d;
        EXPECT_EQ(last.point_period, 24000000 / 44100) << d;
        for (int k : {0, 1, 249}) EXPECT_EQ(last.points[k].x12, expected_x12(0, k)) << d << " " << k;
    }

    // A device not ready is skipped for the pass; the other goes on from its own position.
    // The second device still plays a slow frame and holds the one after it.
    const int32_t second = Get_Slot_Handle(1);
    std::vector<NetPoint> slow(100);
    Run([&] { ZF_Send_Frame(second, slow.data(), 100, 100, 0); });
    Tick(5);
    net_->device(1).SetHoldFrames(true);
    Run([&] { ZF_Send_Frame(second, slow.data(), 100, 30000, 0); });
    Tick(40);
    Run([&] { sent = Test_Stream_Pass(samples, positions, OpenDeviceCount); });
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(positions[0], 2u);
    EXPECT_EQ(positions[1], 1u);
    Tick(60);
    EXPECT_EQ(net_->device(0).FramesShown().back().points[0].x12, expected_x12(1, 0));
    Run([&] { Test_Stream_Pass(samples, positions, OpenDeviceCount); });
    EXPECT_EQ(positions[0], 0u) << "(position + 1) frames reached the end of 4 frames";

    net_->device(1).SetHoldFrames(false);
    net_->device(1).ReleaseFrames();
    Run([&] { Test_Stream_Stop(OpenDeviceCount); });
    Tick(60);
    for (size_t d = 0; d < 2; ++d) EXPECT_EQ(net_->device(d).FramesShown().back().points.size(), 1u) << d;
}

TEST_F(DebugPage, EnumerateCountsAndTheShutterButtonsSendTheirRecords) {
    Load({Hardware(1), Hardware(1)});
    Run([&] { f.Button1.SetValue(true); });
    EXPECT_EQ(f.Memo1.Text(), "Found 2 device(s).\r\n");
    ControlRecord on;
    on.set_values[5] = 2;
    Run([&] { f.Button32.SetValue(true); });
    EXPECT_EQ(net_->device(0).ControlRecords().back(), on);
    ControlRecord off;
    off.set_values[5] = 1;
    Run([&] { f.Button33.SetValue(true); });
    EXPECT_EQ(net_->device(0).ControlRecords().back(), off);
}

TEST_F(DebugPage, AMonoOr8BitBenchmarkFileStartsNothing) {
    Load({Hardware(1)});
    f.Button6.SetValue(true);
    EXPECT_EQ(TestStreamMode.load(), 0) << "no Benchmark.wav";
    const char raw[] = "RIFF\x24\x10\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xAC\0\0\x88\x58\x01\0\x02\0\x10\0data\0\x10\0\0";
    std::string header(raw, 44);
    header.resize(44 + 4096, '\x01');
    {
        std::ofstream out("Benchmark.wav", std::ios::binary);
        out << header;
    }
    f.Button6.SetValue(true);
    EXPECT_EQ(TestStreamMode.load(), 0) << "mono";
    header[22] = 2;
    {
        std::ofstream out("Benchmark.wav", std::ios::binary);
        out << header;
    }
    f.Button6.SetValue(true);
    EXPECT_EQ(TestStreamMode.load(), 3);
    ASSERT_TRUE(TestStreamSamples);
    EXPECT_EQ(TestStreamSamples->bytes.size(), 4096u);
    Run([&] { f.Button26.SetValue(true); });
    EXPECT_EQ(TestStreamMode.load(), 0);
}


// The x12 code the emulator shows for point k of the frame at `position`.
int Benchmark_X12(uint32_t position, int k) {
    const auto v = static_cast<uint16_t>(static_cast<int16_t>((position * 250 + k) * 50 - 25000) + 32768);
    return 4095 - (v >> 4);
}

// The positions a device's 250-point frames came from, in order, and the frames' shape.
std::vector<int> Streamed_Positions(const std::vector<emu::DecodedFrame>& frames, size_t from = 0) {
    std::vector<int> positions;
    for (size_t i = from; i < frames.size(); ++i) {
        const emu::DecodedFrame& f = frames[i];
        if (f.points.size() != 250) {
            positions.push_back(-static_cast<int>(f.points.size())); // a stop frame: -1
            continue;
        }
        EXPECT_EQ(f.point_period, 24000000 / 44100);
        int found = -100;
        for (uint32_t p = 0; p < 4; ++p)
            if (f.points[0].x12 == Benchmark_X12(p, 0) && f.points[249].x12 == Benchmark_X12(p, 249)) found = static_cast<int>(p);
        positions.push_back(found);
    }
    return positions;
}

// Each position follows the one before in the cycle 0, 1, 2 of a 4-frame file.
void Expect_Cycle(const std::vector<int>& positions, int first) {
    ASSERT_FALSE(positions.empty());
    EXPECT_EQ(positions[0], first);
    for (size_t i = 1; i < positions.size(); ++i) EXPECT_EQ(positions[i], (positions[i - 1] + 1) % 3) << i;
}

TEST_F(DebugPage, TheStreamThreadPlaysTheFileToEveryDeviceFromItsOwnPositionUntilStopAudio) {
    Load({Hardware(1), Hardware(1)});
    Write_Benchmark(4);
    TestStreamPositions.fill(0);
    TestStreamPositions[1] = 2;
    Tick();
    const std::array<size_t, 2> opened{net_->device(0).FramesShown().size(), net_->device(1).FramesShown().size()};
    f.Button6.SetValue(true);
    ASSERT_EQ(TestStreamMode.load(), 3);
    Tick(200);
    for (size_t d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        const std::vector<int> positions = Streamed_Positions(net_->device(d).FramesShown(), opened[d]);
        ASSERT_GE(positions.size(), 3u);
        Expect_Cycle(positions, d == 0 ? 0 : 2);
    }

    // "Stop Audio": a stop frame to each, the samples released.
    std::weak_ptr<const TestSamples> played = TestStreamSamples;
    Run([&] { f.Button26.SetValue(true); });
    Wait_Test_Stream_Idle();
    EXPECT_FALSE(TestStreamSamples);
    EXPECT_TRUE(played.expired());
    Tick(60);
    std::array<size_t, 2> shown{};
    std::array<uint32_t, 2> stopped_at{};
    for (size_t d = 0; d < 2; ++d) {
        const auto frames = net_->device(d).FramesShown();
        EXPECT_EQ(frames.back().points.size(), 1u) << d;
        shown[d] = frames.size();
        stopped_at[d] = TestStreamPositions[d];
    }

    // The next "Benchmark" goes on where each device stopped; one while streaming stops the
    // stream first (a stop frame between the two runs).
    f.Button6.SetValue(true);
    Tick(100);
    Run([&] { f.Button6.SetValue(true); });
    EXPECT_EQ(TestStreamMode.load(), 3);
    Tick(100);
    for (size_t d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        std::vector<int> positions = Streamed_Positions(net_->device(d).FramesShown(), shown[d]);
        ASSERT_FALSE(positions.empty());
        EXPECT_EQ(positions[0], static_cast<int>(stopped_at[d]));
        const auto stop = std::find(positions.begin(), positions.end(), -1);
        ASSERT_NE(stop, positions.end()) << "the second Benchmark stopped the stream";
        ASSERT_NE(stop, positions.begin());
        Expect_Cycle(std::vector<int>(positions.begin(), stop), static_cast<int>(stopped_at[d]));
        ASSERT_NE(stop + 1, positions.end());
        // A frame queued just before the stop may have been replaced by the stop frame
        // unshown: its position was used all the same.
        const int next = *(stop + 1), after_last = (*(stop - 1) + 1) % 3;
        EXPECT_TRUE(next == after_last || next == (after_last + 1) % 3) << next;
        Expect_Cycle(std::vector<int>(stop + 1, positions.end()), next);
    }
    Run([&] { f.Button26.SetValue(true); });
    Wait_Test_Stream_Idle();
}

// A device that is slow to take its frame (its stream lock held, as while its I/O thread packs
// a frame) holds up the stream thread, never the window: "Stop Audio" and "Benchmark" come
// back while the thread still waits for that device, and the thread then goes on with what
// they asked for.
TEST_F(DebugPage, StopAudioAndBenchmarkComeBackWhileADeviceIsSlowToTakeItsFrame) {
    Load({Hardware(1), Hardware(1)});
    Write_Benchmark(4);
    TestStreamPositions.fill(0);
    Tick();
    NetDevice& served = NetDevices[0];
    NetDevice& slow = NetDevices[1];
    ASSERT_EQ(Get_Slot_Handle(0), Get_Device_Handle(0));
    std::unique_lock<std::timed_mutex> busy(slow.stream_mutex);
    const uint32_t before = served.frames_submitted;
    f.Button6.SetValue(true);
    // The stream thread has given the first device its frame and now waits for the second.
    ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] { return served.frames_submitted != before; }));

    // The window's clicks run on a thread of their own here; a pause they take on the
    // program's clock is passed by moving the clock (the devices are not ticked meanwhile: the
    // slow device's I/O thread waits for its lock too).
    const auto ended = [](std::future<void>& click) {
        return click.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    };
    const auto finish = [&](std::future<void>& click) {
        ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] {
            if (ended(click)) return true;
            const uint32_t now = net_->ticks().Now_Ms();
            for (const ManualTickSource::Sleeper& s : net_->ticks().Sleepers())
                if (s.kind == Sleep_Kind::Pause && static_cast<int32_t>(s.due - now) > 0) net_->ticks().Advance(s.due - now);
            return false;
        }));
        click.get();
    };

    // "Stop Audio": the mode is set at once (then the window waits its second).
    auto stop = std::async(std::launch::async, [&] { f.Button26.SetValue(true); });
    const bool stopped_at_once = emu::EmulatedLink::WaitFor([&] { return TestStreamMode.load() == 0; });
    if (!stopped_at_once) busy.unlock(); // let the window go, so the test can end
    finish(stop);
    ASSERT_TRUE(stopped_at_once) << "Stop Audio waited for the device";

    // "Benchmark" again, the device still busy: the window is back at once.
    auto benchmark = std::async(std::launch::async, [&] { f.Button6.SetValue(true); });
    const bool benchmark_at_once = emu::EmulatedLink::WaitFor([&] { return ended(benchmark); });
    if (busy.owns_lock()) busy.unlock();
    finish(benchmark);
    ASSERT_TRUE(benchmark_at_once) << "Benchmark waited for the device";
    EXPECT_EQ(TestStreamMode.load(), 3);

    // The device takes its frame; the first run ends with a stop frame to each device and the
    // second streams the new file to both.
    const size_t shown = net_->device(0).FramesShown().size();
    Tick(200);
    for (size_t d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        const std::vector<int> positions = Streamed_Positions(net_->device(d).FramesShown(), d == 0 ? shown : 0);
        const auto stop_frame = std::find(positions.begin(), positions.end(), -1);
        ASSERT_NE(stop_frame, positions.end()) << "the first run was stopped";
        EXPECT_GE(std::count_if(stop_frame, positions.end(), [](int p) { return p >= 0; }), 3);
    }
    Run([&] { f.Button26.SetValue(true); });
    Wait_Test_Stream_Idle();
}

TEST_F(DebugPage, TheWindowsEndStopsTheStreamAndJoinsItsThread) {
    Load({Hardware(1)});
    Write_Benchmark(4);
    TestStreamPositions.fill(0);
    f.Button6.SetValue(true);
    ASSERT_EQ(TestStreamMode.load(), 3);
    // The stream thread runs on real time: wait until it has shown a frame of the file.
    const auto streaming = [&] {
        const std::vector<int> p = Streamed_Positions(net_->device(0).FramesShown());
        return std::any_of(p.begin(), p.end(), [](int v) { return v >= 0; });
    };
    for (int i = 0; i < 5000 && !streaming(); ++i) Tick(1);
    ASSERT_TRUE(streaming());

    // The program's end closes the window before the driver and the statics go: the thread
    // must be gone by then, the device blanked as "Stop Audio" leaves it.
    std::weak_ptr<const TestSamples> played = TestStreamSamples;
    Run([&] { f.Unload(); });
    EXPECT_FALSE(f.TestStreamWorker.Running());
    EXPECT_EQ(TestStreamMode.load(), 0);
    EXPECT_FALSE(TestStreamSamples);
    EXPECT_TRUE(played.expired());
    Tick(60);
    const auto frames = net_->device(0).FramesShown();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.back().points.size(), 1u) << "a stop frame last";
    Tick(100);
    EXPECT_EQ(net_->device(0).FramesShown().size(), frames.size()) << "nothing streams after the window's end";
}

// However far the stream thread got with a "Benchmark" just clicked, the end leaves no samples
// behind and no thread running.
TEST_F(DebugPage, TheWindowsEndRightAfterBenchmarkReleasesTheSamples) {
    Load({Hardware(1)});
    Write_Benchmark(4);
    TestStreamPositions.fill(0);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        if (!f.TestStreamWorker.Running()) Run([&] { f.Test_Stream_Thread(); });
        f.Button6.SetValue(true);
        ASSERT_EQ(TestStreamMode.load(), 3);
        std::weak_ptr<const TestSamples> loaded = TestStreamSamples;
        Run([&] { f.End_Test_Stream(); });
        EXPECT_FALSE(f.TestStreamWorker.Running());
        EXPECT_FALSE(TestStreamSamples);
        EXPECT_TRUE(loaded.expired());
    }
}

TEST_F(DebugPage, TheFirmwareLinkOpensOnlyAWebAddressFromTheSettings) {
    std::vector<std::string> opened;
    FirmwareLinkOpener = [&](const std::string& link) {
        opened.push_back(link);
        return true;
    };
    struct Case {
        const char* value; // nullptr: no key
        bool opens;
    };
    for (const Case& c : {Case{nullptr, false}, Case{"", false}, Case{"https://example.org/firmware", true},
                          Case{"http://example.org/fw", true}, Case{"/usr/bin/xterm", false},
                          Case{"file:///etc/passwd", false}}) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        if (!net_) Load({Hardware(1)});
        win::ClearProfileCache();
        {
            std::ofstream ini("Zellforn.ini");
            ini << "[Global]\r\n";
            if (c.value) ini << "Firmware_Link=" << c.value << "\r\n";
        }
        win::ClearProfileCache();
        opened.clear();
        f.Label101Click();
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.value} : std::vector<std::string>{});
        EXPECT_EQ(f.Firmware_Link(), c.value ? c.value : "");
    }
    FirmwareLinkOpener = win::OpenDocument;
}


// The USB serial throughput test over a pseudo-terminal that echoes: sysfs and the device
// folder are folders of the test's own.
TEST_F(DebugPage, UsbEnumMeasuresTheEchoingPortAndWithoutOneWritesNothing) {
    const fs::path sysfs = folder_.Dir() / "sys", dev = folder_.Dir() / "dev";
    fs::create_directories(sysfs);
    fs::create_directories(dev);
    UsbSerialRoots = {sysfs.string(), dev.string()};
    Load({Hardware(1)});
    f.Memo1.SetText("before");
    f.Button38Click();
    EXPECT_EQ(f.Memo1.Text(), "before") << "no such device";

    // The device is listed but its node cannot be opened: nothing either.
    fs::create_directories(sysfs / "1-4" / "1-4:1.0" / "tty" / "ttyACM5");
    std::ofstream(sysfs / "1-4" / "idVendor") << "0483\n";
    std::ofstream(sysfs / "1-4" / "idProduct") << "5740\n";
    f.Button38Click();
    EXPECT_EQ(f.Memo1.Text(), "before");

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    fs::create_symlink(::ptsname(master), dev / "ttyACM5");
    std::atomic<bool> stop{false};
    long long echoed = 0;
    std::vector<uint8_t> first_block;
    std::thread echo([&] {
        uint8_t buf[4096];
        while (!stop) {
            pollfd p{master, POLLIN, 0};
            if (::poll(&p, 1, 10) <= 0) continue;
            const ssize_t n = ::read(master, buf, sizeof buf);
            if (n <= 0) continue;
            if (first_block.size() < 2048) first_block.insert(first_block.end(), buf, buf + std::min<ssize_t>(n, 2048));
            echoed += n;
            for (ssize_t done = 0; done < n;) {
                const ssize_t w = ::write(master, buf + done, static_cast<size_t>(n - done));
                if (w > 0) done += w;
            }
        }
    });
    f.Button38Click();
    stop = true;
    echo.join();
    ::close(master);
    UsbSerialRoots = Usb_Serial_Roots{};

    const std::string line = f.Memo1.Text();
    int ms = -1, bytes = -1, errors = -1, rate = -1;
    ASSERT_EQ(std::sscanf(line.c_str(), "Zeit:%i, Bytes:%i, Fehler:%i, kB/s:%i", &ms, &bytes, &errors, &rate), 4) << line;
    char again[128];
    std::snprintf(again, sizeof again, "Zeit:%i, Bytes:%i, Fehler:%i, kB/s:%i", ms, bytes, errors, rate);
    EXPECT_EQ(line, again);
    // Blocks of 2048 bytes went out and what came back was read; on a loaded machine an echo
    // may come after its read's 10 ms (a short read, an error, the bytes read next round).
    EXPECT_GT(echoed, 1000 * 2048 / 2);
    EXPECT_LE(echoed, 1000 * 2048);
    EXPECT_GT(bytes, 0);
    EXPECT_LE(bytes, echoed);
    if (bytes == 1000 * 2048) {
        EXPECT_EQ(errors, 0);
    }
    EXPECT_EQ(rate, ms > 0 ? static_cast<int>((static_cast<long long>(bytes) * 1000 / ms) >> 10) : 0);
    ASSERT_GE(first_block.size(), 2048u);
    for (size_t i = 0; i < 2048; ++i) ASSERT_EQ(first_block[i], static_cast<uint8_t>('A' + i)) << i;
}

} // namespace
