// The Sampler page's Player against emulated interfaces: loading a sample show (its messages,
// the stream list, binding by Device_ID, else by name), the transport buttons with the file
// thread running, the timer's display and the end of the show, the monitor power, the tab
// highlight, the external editor and the Debug page's "Start DMX in".
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/driver/FrameStream.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/emulator/EmulatedLink.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "nettool/workshop/SamplePlayer.h"
#include "nettool/workshop/ShowAudio.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TestFixture.h"
#include "platform/testing/TempFolder.h"
#include "platform/win/DisplayPower.h"
#include "platform/win/ProfileFile.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <mutex>

using namespace zellforn;

extern std::function<bool(const std::string&)> OpenShowFileExternally;

namespace {

// Records the display power asked for; the pointer is where the test puts it.
class RecordingDisplay final : public win::DisplayPower {
public:
    std::vector<win::MonitorPower> steps;
    std::pair<int, int> pointer{100, 100};
    bool Set(win::MonitorPower state) override {
        steps.push_back(state);
        return true;
    }
    std::optional<std::pair<int, int>> Pointer() override { return pointer; }
};

// The audio device as the steps taken (from the window and the file thread); 60 s long.
class RecordingAudio final : public ShowAudio {
public:
    std::vector<std::string> Steps() {
        std::lock_guard<std::mutex> lock(mutex_);
        return steps_;
    }
    void Close() override { Add("close"); }
    bool Open(const std::string& path) override {
        Add("open " + path);
        return true;
    }
    void Set_Time_Format_Milliseconds() override { Add("time format ms"); }
    std::optional<int64_t> Status_Length() override { return 60000; }
    std::optional<int64_t> Status_Position() override { return 0; }
    void Play() override { Add("play"); }
    void Pause() override { Add("pause"); }
    void Stop() override { Add("stop"); }
    void Seek_To_Start() override { Add("seek 0"); }
    void Seek_To(int64_t ms) override { Add("seek " + std::to_string(ms)); }
    void Set_Volume(int volume) override { Add("volume " + std::to_string(volume)); }

private:
    void Add(std::string step) {
        std::lock_guard<std::mutex> lock(mutex_);
        steps_.push_back(std::move(step));
    }
    std::mutex mutex_;
    std::vector<std::string> steps_;
};

std::string Le32(uint32_t v) {
    std::string s(4, '\0');
    for (int k = 0; k < 4; ++k) s[static_cast<size_t>(k)] = static_cast<char>((v >> (8 * k)) & 0xFF);
    return s;
}

// A recording of `ms` milliseconds (100 six-byte samples each, lit).
std::string Recording(uint32_t ms, uint32_t version = 3) {
    std::string bytes = "ZELLSAMP" + Le32(version) + std::string(12, '\0');
    for (uint32_t i = 0; i < ms * 100; ++i) bytes += std::string("\x00\x08\x88\x40\x40\x40", 6);
    return bytes + std::string(24, '\0'); // (size - 48) / 600 = ms
}

// A recording of `ms` milliseconds of 9-byte samples (format word 3).
std::string Recording_9(uint32_t ms) {
    std::string bytes = "ZELLSAMP" + Le32(3) + std::string(4, '\0') + Le32(3) + std::string(4, '\0');
    for (uint32_t i = 0; i < ms * 100; ++i) bytes += std::string("\x00\x08\x88\x40\x40\x40\x00\x00\x00", 9);
    return bytes + std::string(24, '\0'); // (size - 48) / 900 = ms
}

// A recording of `ms` milliseconds whose sample i has X = i mod 4096, Y = 4095 - X, lit.
std::string Counting_Recording(uint32_t ms) {
    std::string bytes = "ZELLSAMP" + Le32(3) + std::string(12, '\0');
    for (uint32_t i = 0; i < ms * 100; ++i) {
        const uint32_t x = i % 4096, y = 4095 - x;
        bytes += static_cast<char>(x & 0xFF);
        bytes += static_cast<char>(y & 0xFF);
        bytes += static_cast<char>((x >> 8) | ((y >> 8) << 4));
        bytes += std::string(3, '\x40');
    }
    return bytes + std::string(24, '\0');
}

int Sample_X(const std::vector<uint8_t>& samples, size_t i) { return samples[i * 6] + (samples[i * 6 + 2] & 15) * 256; }
bool Sample_Lit(const std::vector<uint8_t>& samples, size_t i) {
    return samples[i * 6 + 3] || samples[i * 6 + 4] || samples[i * 6 + 5];
}

emu::EmulatorConfig Named(const std::string& name, uint32_t id) {
    emu::EmulatorConfig c;
    c.friendly_name = name;
    c.identity = {id, 0x10203040u, 0x50607080u};
    return c;
}

class SamplerPlayer : public zellforn_test::NetworkWindowTest {
protected:
    void SetUp() override {
        win::ClearProfileCache();
        win::SetDisplayPower(&display_);
        OpenShowFileExternally = [this](const std::string& path) {
            opened_.push_back(path);
            return true;
        };
    }
    void TearDown() override {
        if (net_) {
            Run([&] { f.Stop_Sample_Show(); });
            Stop_Sample_Player_Thread();
            net_->Stop();
        }
        Use_Tivra_Audio(nullptr);
        SamplerState = Sampler_Idle;
        Close_Sample_Streams();
        OpenDeviceCount = 0;
        win::SetDisplayPower(nullptr);
        rt::FormsTest::TearDown();
    }
    void Load(std::vector<emu::EmulatorConfig> configs) {
        ASSERT_NO_FATAL_FAILURE(Start_Network(std::move(configs)));
        Load_Window(f);
    }
    // Lets the show run on the ticks (the interface takes its samples in real time) until
    // the show clock reaches `t`, 10 ms at a time, each time until every sleeping thread
    // (the file thread among them) has handled the new time.
    void Run_Until(int64_t t) {
        for (int i = 0; i < 300 && SamplePlayer.show_time < t; ++i) ASSERT_NO_FATAL_FAILURE(Step_10_Ms());
        ASSERT_GE(SamplePlayer.show_time, t);
    }
    void Step_10_Ms() {
        ASSERT_TRUE(net_->ticks().Tick(10));
        ASSERT_TRUE(net_->Settle());
        ASSERT_TRUE(emu::EmulatedLink::WaitFor([&] {
            const auto sleepers = net_->ticks().Sleepers();
            const uint32_t now = net_->ticks().Now_Ms();
            return !sleepers.empty() && std::all_of(sleepers.begin(), sleepers.end(), [&](const auto& s) {
                return static_cast<int32_t>(s.due - now) > 0;
            });
        }));
    }
    // The same for `ms` of the program's clock.
    void Run_For(uint32_t ms) {
        for (uint32_t i = 0; i < ms / 10; ++i) ASSERT_NO_FATAL_FAILURE(Step_10_Ms());
    }
    NetDevice& Device(int index) { return *Get_Device_Record(Get_Device_Handle(index)); }
    std::string Id(int index) { return std::string(Device(index).id_text, strnlen(Device(index).id_text, 32)); }
    void Open_Show(const std::string& path) {
        f.PageControl.SetActivePage(f.TabSheet_Sampler);
        f.PageControl_ADC_RecPlay.SetActivePage(f.TabSheet_ADC_Player);
        Run([&] { f.ComboBox_ADC_Path.SetText(path); });
    }
    // One interface "Left" and a show that plays one recording of `ms` milliseconds on it, opened.
    void Open_Left_Show(uint32_t ms) {
        ASSERT_NO_FATAL_FAILURE(Load({Named("Left", 0x11111111u)}));
        folder_.WriteFile("a.lsd", Recording(ms));
        Open_Show(folder_.WriteFile("s.ini", "[Show]\r\nNumber_of_Streams=1\r\nNumber_of_Projectors=1\r\n"
                                             "[Stream_01]\r\nLaser_File=a.lsd\r\n"
                                             "[Projector_01]\r\nSource_Stream=1\r\nDevice_Friendly_Name=Left\r\n"));
    }

    TForm1 f;
    RecordingDisplay display_;
    RecordingAudio audio_;
    std::vector<std::string> opened_;
    testing_support::TempFolder folder_{"zellforn-sampleshow"};
};

TEST_F(SamplerPlayer, LoadingListsTheStreamsReportsBadFilesAndBindsByIdThenByName) {
    Load({Named("Left", 0x11111111u), Named("Right", 0x22222222u)});
    folder_.WriteFile("a.lsd", Recording(1500));
    folder_.WriteFile("old.lsd", Recording(10, 2));
    const std::string show = folder_.WriteFile(
        "Show1.INI", "[Show]\r\nInifile_Version=1\r\nAudio_File=\r\nAudio_Offset=500\r\nNumber_of_Streams=3\r\n"
                     "Number_of_Projectors=3\r\n"
                     "[Stream_01]\r\nLaser_File=a.lsd\r\nDevice_ID=AAAA\r\nDevice_IP=10.0.0.9\r\nDevice_Friendly_Name=Rec\r\n"
                     "[Stream_02]\r\nLaser_File=gone.lsd\r\nDevice_IP=10.0.0.8\r\n"
                     "[Stream_03]\r\nLaser_File=old.lsd\r\n"
                     "[Projector_01]\r\nSource_Stream=01\r\nDevice_ID=" + Id(1) + "\r\n"
                     "[Projector_02]\r\nSource_Stream=01\r\nDevice_ID=00000000:00000000:00000000\r\n"
                     "Device_Friendly_Name=Left\r\ngeo_swap_xy=1\r\ngeo_size_x=0,5\r\n"
                     "[Projector_03]\r\nSource_Stream=4\r\nDevice_Friendly_Name=Right\r\n");
    rt::Dialogs::respond(rt::vbOK, "Can not open frame file " + folder_.Path("gone.lsd") + "!");
    rt::Dialogs::respond(rt::vbOK, "Frame file " + folder_.Path("old.lsd") + ": unknown format!");
    Open_Show(show);
    EXPECT_TRUE(rt::Dialogs::AllAnswered());

    ASSERT_EQ(f.CheckListBox_SampleStreams.Count(), 3);
    EXPECT_EQ(f.CheckListBox_SampleStreams.Item(0), "1:Rec@AAAA");
    EXPECT_EQ(f.CheckListBox_SampleStreams.Item(1), "2:@10.0.0.8");
    EXPECT_EQ(f.CheckListBox_SampleStreams.Item(2), "3:@?");
    EXPECT_EQ(f.CheckListBox_SampleStreams.ItemIndex(), 0);
    // No audio: the offset is not read; the show is the one good stream.
    EXPECT_EQ(SamplePlayer.audio_offset, 0);
    EXPECT_EQ(f.Label_DAC_Offset.Caption(), "Audio Offset:0ms");
    EXPECT_EQ(f.Edit_DAC_Audio_File.BackColor(), rt::vbYellow);
    EXPECT_EQ(SamplePlayer.show_end, 1500);
    EXPECT_EQ(SamplePlayer.laser_end, 1500);
    EXPECT_TRUE(f.Button_Sampleplayer_Play.Enabled());

    // "Right" by its ID, "Left" by its name (its section's ID matches nobody); stream 4 is none.
    EXPECT_EQ(OutputRows[0].stream, 0);
    EXPECT_EQ(OutputRows[1].stream, 0);
    EXPECT_EQ(Device(0).ProjectorParameters.show_swap_xy, 1);
    EXPECT_DOUBLE_EQ(Device(0).ProjectorParameters.show_size_x, 0.5);
    EXPECT_DOUBLE_EQ(Device(0).ProjectorParameters.show_size_y, 1.0);
    EXPECT_TRUE(f.CheckListBox_OutputDevices.Checked(0));
    EXPECT_TRUE(f.CheckListBox_OutputDevices.Checked(1));

    // Stream 2 selected: neither row plays it; both stay clickable only if free.
    f.CheckListBox_SampleStreams.SetItemIndex(1);
    f.CheckListBox_SampleStreamsClick();
    EXPECT_FALSE(f.CheckListBox_OutputDevices.Checked(0));
    EXPECT_FALSE(f.CheckListBox_OutputDevices.ItemEnabled(0));

    // The external editor opens the named show file.
    f.externaleditor1Click();
    EXPECT_EQ(opened_, (std::vector<std::string>{show}));
}

// The check handler binds the selected output row: a click on the check box of a row that is
// not selected binds that row, not the one selected before.
TEST_F(SamplerPlayer, ACheckOnAnUnselectedOutputRowBindsThatRow) {
    Load({Named("Left", 0x11111111u), Named("Right", 0x22222222u)});
    folder_.WriteFile("a.lsd", Recording(100));
    Open_Show(folder_.WriteFile("one.ini", "[Show]\r\nNumber_of_Streams=1\r\n[Stream_01]\r\nLaser_File=a.lsd\r\n"));
    ASSERT_EQ(f.CheckListBox_SampleStreams.ItemIndex(), 0);
    ASSERT_EQ(f.CheckListBox_OutputDevices.ItemIndex(), 0);
    ASSERT_EQ(OutputRows[0].stream, -1);
    ASSERT_EQ(OutputRows[1].stream, -1);

    Run([&] { f.CheckListBox_OutputDevices.UserClickCheck(1); });
    EXPECT_EQ(f.CheckListBox_OutputDevices.ItemIndex(), 1);
    EXPECT_EQ(OutputRows[1].stream, 0);
    EXPECT_EQ(OutputRows[0].stream, -1);
    EXPECT_TRUE(f.CheckListBox_OutputDevices.Checked(1));
    EXPECT_FALSE(f.CheckListBox_OutputDevices.Checked(0));

    Run([&] { f.CheckListBox_OutputDevices.UserClickCheck(0); });
    EXPECT_EQ(OutputRows[0].stream, 0);
    Run([&] { f.CheckListBox_OutputDevices.UserClickCheck(1); });
    EXPECT_EQ(OutputRows[1].stream, -1);
    EXPECT_EQ(OutputRows[0].stream, 0);
}

TEST_F(SamplerPlayer, AShowWithoutAudioOrStreamsHasNoLengthAndPlayDoesNothing) {
    Load({Named("Left", 0x11111111u)});
    Open_Show(folder_.WriteFile("empty.ini", "[Show]\r\nNumber_of_Streams=0\r\n"));
    EXPECT_EQ(SamplePlayer.show_end, 0);
    Run([&] { f.Button_Sampleplayer_PlayClick(); });
    EXPECT_EQ(SamplerState, Sampler_Idle);
    EXPECT_FALSE(Sample_Player_Thread_Running());
    EXPECT_EQ(f.Button_Sampleplayer_Play.Caption(), "PLAY");
}

// An audio name longer than the player reads is cut; the cut name is taken as the next read
// of a saved show gives it (no trailing blanks, no enclosing quotes), so the show saves and
// loads the same.
TEST_F(SamplerPlayer, ACutAudioNameIsTakenAsASavedShowReadsItBack) {
    Load({Named("Left", 0x11111111u)});
    struct Case {
        std::string stored, loaded;
    };
    const Case cases[] = {
        {std::string(250, 'a') + std::string(10, ' ') + "tail", std::string(250, 'a')},
        {"\"" + std::string(253, 'b') + "\"" + "tail", std::string(253, 'b')},
        {"song.mp3", "song.mp3"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const std::string name = "cut" + std::to_string(n++) + ".ini";
        Open_Show(folder_.WriteFile(name, "[Show]\r\nAudio_File=" + c.stored + "\r\nNumber_of_Streams=0\r\n"));
        EXPECT_EQ(f.DAC_Audio_Name, c.loaded);
        EXPECT_EQ(f.Edit_DAC_Audio_File.Text(), c.loaded);
    }
}

TEST_F(SamplerPlayer, PlayPauseStopAndTheEndOfTheShowWithTheScreenBlackedOut) {
    Open_Left_Show(1000);
    ASSERT_EQ(SamplePlayer.show_end, 1000);
    f.CheckBox_DAC_Blackout.SetValue(rt::vbChecked);
    const uint8_t mode_before = Device(0).stream_mode;

    Run([&] { f.Button_Sampleplayer_PlayClick(); });
    EXPECT_EQ(SamplerState, Sampler_Playing);
    EXPECT_TRUE(Sample_Player_Thread_Running());
    EXPECT_EQ(f.Button_Sampleplayer_Play.Caption(), "| |");
    EXPECT_TRUE(f.Button_Sampleplayer_Stop.Enabled());
    EXPECT_FALSE(f.TabSheet_ADC_Recorder.TabVisible());
    EXPECT_TRUE(f.Timer_ADC_Sampler.Enabled());
    EXPECT_EQ(display_.steps, (std::vector<win::MonitorPower>{win::MonitorPower::LowPower, win::MonitorPower::Off}));

    // Pause; Stop while paused does nothing; Play resumes.
    Run([&] { f.Button_Sampleplayer_PlayClick(); });
    EXPECT_EQ(SamplerState, Sampler_Play_Paused);
    EXPECT_EQ(f.Button_Sampleplayer_Play.Caption(), "PLAY");
    Run([&] { f.Button_Sampleplayer_StopClick(); });
    EXPECT_EQ(SamplerState, Sampler_Play_Paused);
    Run([&] { f.Button_Sampleplayer_PlayClick(); });
    EXPECT_EQ(SamplerState, Sampler_Playing);

    // 400 ms on: the display follows the thread's clock.
    Run_Until(400);
    EXPECT_EQ(Device(0).stream_mode, 2); // the samples stream to the interface
    EXPECT_GE(Device(0).sample_send_ring.total_sent, 39000u);
    f.Timer_ADC_SamplerTimer();
    const int64_t t = SamplePlayer.show_time;
    char want[64];
    std::snprintf(want, sizeof want, "0:00.%i / 0:00.%i", static_cast<int>(t / 100 % 10),
                  static_cast<int>((1000 - t) / 100 % 10));
    EXPECT_EQ(f.Label42.Caption(), want);
    EXPECT_EQ(f.TrackBar_DAC_Player_Position.Position(), t * 1000 / 1000);
    EXPECT_NE(f.Memo_Sampler.Text().find("Total:" + std::to_string(t) + "\r\n"), std::string::npos);
    EXPECT_NE(f.Memo_Sampler.Text().find("ILDA_Start:0 ILDA_End:1000\r\n"), std::string::npos);
    EXPECT_EQ(SamplerState, Sampler_Playing); // the position shown did not seek

    // A mouse move of more than 50 pixels wakes the monitor.
    display_.steps.clear();
    display_.pointer = {100, 151};
    f.Timer_ADC_SamplerTimer();
    EXPECT_EQ(display_.steps, (std::vector<win::MonitorPower>{win::MonitorPower::On}));

    // The end of the show stops it: the outputs get their stop records and modes back.
    const size_t records = net_->device(0).ControlRecords().size();
    Run_Until(1000);
    Run([&] { f.Timer_ADC_SamplerTimer(); });
    EXPECT_EQ(SamplerState, Sampler_Idle);
    EXPECT_FALSE(Sample_Player_Thread_Running());
    EXPECT_EQ(net_->device(0).ControlRecords().size(), records + 2);
    EXPECT_EQ(Device(0).stream_mode, mode_before);
    EXPECT_EQ(f.Button_Sampleplayer_Play.Caption(), "PLAY");
    EXPECT_FALSE(f.Button_Sampleplayer_Stop.Enabled());
    EXPECT_TRUE(f.TabSheet_ADC_Recorder.TabVisible());
    EXPECT_EQ(f.TrackBar_DAC_Player_Position.Position(), 0);
    EXPECT_FALSE(f.Timer_ADC_Sampler.Enabled());
}

// "position / time left": a loaded show shows its whole length, the recording's own whatever
// its sample size, and the end of the show puts the label back at the start with the bar.
TEST_F(SamplerPlayer, TheTimeLabelCountsTheRecordingsLengthAndGoesBackToTheStartAtTheEnd) {
    ASSERT_NO_FATAL_FAILURE(Load({Named("Left", 0x11111111u)}));
    struct Case {
        const char* name;
        std::string recording;
    };
    const Case cases[] = {{"six.lsd", Recording(300)}, {"nine.lsd", Recording_9(300)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder_.WriteFile(c.name, c.recording);
        Open_Show(folder_.WriteFile(std::string(c.name) + ".ini",
                                    "[Show]\r\nNumber_of_Streams=1\r\nNumber_of_Projectors=1\r\n[Stream_01]\r\nLaser_File=" +
                                        std::string(c.name) +
                                        "\r\n[Projector_01]\r\nSource_Stream=1\r\nDevice_Friendly_Name=Left\r\n"));
        EXPECT_EQ(SamplePlayer.show_end, 300);
        EXPECT_EQ(f.Label42.Caption(), "0:00.0 / 0:00.3");
        Run([&] { f.Button_Sampleplayer_PlayClick(); });
        ASSERT_NO_FATAL_FAILURE(Run_Until(300));
        Run([&] { f.Timer_ADC_SamplerTimer(); });
        EXPECT_EQ(SamplerState, Sampler_Idle);
        EXPECT_EQ(f.Label42.Caption(), "0:00.0 / 0:00.3");
    }
}

TEST_F(SamplerPlayer, WithLoopTheEndPlaysTheShowAgainFromItsStart) {
    Open_Left_Show(100);
    f.CheckBox_DAC_Loop.SetValue(rt::vbChecked);
    Run([&] { f.Button_Sampleplayer_PlayClick(); });
    Run_Until(100);
    const size_t records = net_->device(0).ControlRecords().size();
    Run([&] { f.Timer_ADC_SamplerTimer(); });
    // Stopped (two records) and started again (one), from the start, the monitor left alone.
    EXPECT_EQ(net_->device(0).ControlRecords().size(), records + 3);
    EXPECT_EQ(SamplerState, Sampler_Playing);
    EXPECT_TRUE(Sample_Player_Thread_Running());
    EXPECT_EQ(f.TrackBar_DAC_Player_Position.Position(), 0);
    EXPECT_EQ(f.Button_Sampleplayer_Play.Caption(), "| |");
    EXPECT_TRUE(display_.steps.empty());
}

TEST_F(SamplerPlayer, TheShowsAudioOpensWithItsOffsetAndPlayOpensItAgainOnTheWindowThread) {
    RecordingAudio& audio = audio_;
    Use_Tivra_Audio(&audio);
    Load({Named("Left", 0x11111111u)});
    Open_Show(folder_.WriteFile("a.ini", "[Show]\r\nAudio_File=music.mp3\r\nAudio_Offset=-2010\r\nNumber_of_Streams=0\r\n"));
    const std::string music = "open " + folder_.Path("music.mp3");
    EXPECT_EQ(audio.Steps()[0], "close");
    EXPECT_EQ(audio.Steps()[1], music);
    EXPECT_EQ(f.Edit_DAC_Audio_File.Text(), "music.mp3");
    EXPECT_EQ(f.Edit_DAC_Audio_File.BackColor(), rt::vbGreen);
    // The offset stays exact though its trackbar moves in steps of 50.
    EXPECT_EQ(SamplePlayer.audio_offset, -2010);
    EXPECT_EQ(f.TrackBar_DAC_Player_Offset.Position(), -40);
    EXPECT_EQ(f.Label_DAC_Offset.Caption(), "Audio Offset:-2010ms");
    EXPECT_EQ(SamplePlayer.audio_start, 2010);
    EXPECT_EQ(SamplePlayer.show_end, 62010);

    const size_t before = audio.Steps().size();
    Run([&] { f.Button_Sampleplayer_PlayClick(); });
    ASSERT_GE(audio.Steps().size(), before + 2);
    EXPECT_EQ(audio.Steps()[before], "close");
    EXPECT_EQ(audio.Steps()[before + 1], music);
    Run([&] { f.Button_Sampleplayer_StopClick(); });
    EXPECT_EQ(SamplerState, Sampler_Idle);
    EXPECT_EQ(audio.Steps().back(), "stop");
}

TEST_F(SamplerPlayer, TheShowListHoldsTheFoldersIniFilesAndTheirNamesForTheWebRemote) {
    Load({Named("Left", 0x11111111u)});
    folder_.WriteFile("Alpha.ini", "[Show]\r\n");
    folder_.WriteFile("notes.txt", "x");
    folder_.MakeDir("folder.ini");
    const std::string folder = folder_.String() + "/";
    f.ComboBox_ADC_Path.Clear();
    f.ComboBox_ADC_Path.SetText("keep me");
    ShowNames.clear();
    ShowFolder = folder;
    f.DAC_Fill_Show_ComboBox();
    ASSERT_EQ(f.ComboBox_ADC_Path.ListCount(), 1);
    EXPECT_EQ(f.ComboBox_ADC_Path.List(0), folder + "Alpha.ini");
    EXPECT_EQ(ShowNames, (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(f.ComboBox_ADC_Path.Text(), "keep me");
    // No folder: nothing is listed.
    ShowFolder.clear();
    f.DAC_Fill_Show_ComboBox();
    EXPECT_EQ(f.ComboBox_ADC_Path.ListCount(), 1);
}

TEST_F(SamplerPlayer, TrackbarsTabsAndStartDmxIn) {
    Load({Named("Left", 0x11111111u)});
    f.TrackBar_DAC_Player_Volume.SetPosition(1);
    EXPECT_EQ(f.Label_DAC_Volume.Caption(), "Volume: 0%");
    EXPECT_EQ(SamplePlayer.volume_to_apply, 1);
    f.TrackBar_DAC_Pause_Len.SetPosition(7);
    EXPECT_EQ(SamplePlayer.pause_length, 7000);
    f.TrackBar_DAC_Player_Offset.SetPosition(-41);
    EXPECT_EQ(SamplePlayer.audio_offset, -2050);
    EXPECT_EQ(f.Label_DAC_Offset.Caption(), "Audio Offset: -2.050s");
    SamplePlayer.show_end = 120000;
    SamplePlayer.seek_request = Seek_None;
    f.TrackBar_DAC_Player_Position.SetPosition(500);
    EXPECT_EQ(SamplePlayer.seek_request, Seek_Position);
    EXPECT_EQ(SamplePlayer.seek_target, 60000);
    SamplePlayer.seek_request = Seek_None;

    // The chosen tab is highlighted, the one left is not.
    f.PageControl.SetActivePage(f.TabSheet_ManualControl);
    f.TabSheet_ManualControl.SetFontBold(true);
    f.TabSheet_Geometry.SetTabVisible(true);
    f.PageControl.UserSelectPage(f.TabSheet_Geometry);
    EXPECT_TRUE(f.TabSheet_Geometry.FontBold());
    EXPECT_FALSE(f.TabSheet_ManualControl.FontBold());

    // The Player sub-page has the file menu on its "..." button; the Recorder page has none.
    f.PageControl_ADC_RecPlay.SetActivePage(f.TabSheet_ADC_Player);
    f.TabSheet_ADC_Recorder.SetTabVisible(true);
    f.PageControl_ADC_RecPlay.UserSelectPage(f.TabSheet_ADC_Recorder);
    EXPECT_EQ(f.Button_SamplerShowFile.PopupMenu(), nullptr);
    f.PageControl_ADC_RecPlay.UserSelectPage(f.TabSheet_ADC_Player);
    EXPECT_EQ(f.Button_SamplerShowFile.PopupMenu(), &f.PopupMenu_File_IO);
    EXPECT_TRUE(f.TabSheet_ADC_Player.FontBold());
    EXPECT_FALSE(f.TabSheet_ADC_Recorder.FontBold());

    // "Start DMX in" to the chosen device.
    f.ComboBox_SelectDevice.SetListIndex(0);
    Run([&] { f.Button12Click(); });
    ControlRecord dmx;
    dmx.set_values[0] = 513;
    dmx.set_values[1] = 513;
    dmx.actions[2] = 14;
    ASSERT_FALSE(net_->device(0).ControlRecords().empty());
    EXPECT_EQ(net_->device(0).ControlRecords().back(), dmx);
}

// Pause on a show of two interfaces: each loops its own last samples, blanked where the loop
// turns, for as long as the pause lasts; Play goes on where the pause began, on both
// interfaces and on the show clock.
TEST_F(SamplerPlayer, PauseLoopsEveryPlayingInterfaceAndPlayGoesOnWhereThePauseBegan) {
    ASSERT_NO_FATAL_FAILURE(Load({Named("Left", 0x11111111u), Named("Right", 0x22222222u)}));
    folder_.WriteFile("a.lsd", Counting_Recording(6000));
    folder_.WriteFile("b.lsd", Counting_Recording(6000));
    Open_Show(folder_.WriteFile("s.ini", "[Show]\r\nNumber_of_Streams=2\r\nNumber_of_Projectors=2\r\n"
                                         "[Stream_01]\r\nLaser_File=a.lsd\r\n[Stream_02]\r\nLaser_File=b.lsd\r\n"
                                         "[Projector_01]\r\nSource_Stream=1\r\nDevice_Friendly_Name=Left\r\n"
                                         "[Projector_02]\r\nSource_Stream=2\r\nDevice_Friendly_Name=Right\r\n"));
    Set_Sample_Correction_Hook(nullptr); // the samples as the files hold them
    f.TrackBar_DAC_Pause_Len.SetPosition(3); // a loop of 3000 samples
    ASSERT_EQ(SamplePlayer.pause_length, 3000);
    Run([&] { f.Button_Sampleplayer_PlayClick(); });
    Run_Until(500);
    Run([&] { f.Button_Sampleplayer_PlayClick(); });
    ASSERT_EQ(SamplerState, Sampler_Play_Paused);
    const int64_t paused_at = SamplePlayer.show_time;
    std::array<size_t, 2> before{net_->device(0).SamplePackets().size(), net_->device(1).SamplePackets().size()};

    // Three seconds of pause: about 1500 packets each, from the loop of 3000 samples (15
    // packets), which starts blanked.
    Run_For(3000);
    std::array<size_t, 2> loop_end{};
    for (size_t d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        const auto packets = net_->device(d).SamplePackets();
        size_t first = before[d];
        while (first < packets.size() && Sample_Lit(packets[first].samples, 0)) ++first; // samples sent before the pause
        ASSERT_LT(first + 15, packets.size());
        EXPECT_GE(packets.size() - first, 1400u) << "the loop goes on for the whole pause";
        for (size_t v = 0; v < 100; ++v) EXPECT_FALSE(Sample_Lit(packets[first].samples, v)) << v;
        for (size_t v = 151; v < 200; ++v) EXPECT_FALSE(Sample_Lit(packets[first + 14].samples, v)) << v;
        EXPECT_TRUE(Sample_Lit(packets[first + 1].samples, 0));
        for (size_t k = first + 15; k < packets.size(); ++k) ASSERT_EQ(packets[k].samples, packets[k - 15].samples) << k;
        loop_end[d] = packets.size();
    }

    // Play: the clock and both streams go on from where the pause began.
    Run([&] { f.Button_Sampleplayer_PlayClick(); });
    ASSERT_EQ(SamplerState, Sampler_Playing);
    Run_For(200);
    EXPECT_GE(SamplePlayer.show_time, paused_at + 150);
    EXPECT_LE(SamplePlayer.show_time, paused_at + 300) << "the show does not jump over the pause";
    for (size_t d = 0; d < 2; ++d) {
        SCOPED_TRACE(d);
        const auto packets = net_->device(d).SamplePackets();
        size_t k = loop_end[d] - 15;
        while (k + 15 < packets.size() && packets[k + 15].samples == packets[k].samples) ++k;
        ASSERT_LT(k + 15, packets.size());
        const auto& resumed = packets[k + 15].samples;
        EXPECT_TRUE(Sample_Lit(resumed, 0));
        EXPECT_EQ(Sample_X(resumed, 0), static_cast<int>(paused_at * 100 % 4096)) << "the stream starts again at the pause";
        EXPECT_EQ(Sample_X(resumed, 199), static_cast<int>((paused_at * 100 + 199) % 4096));
    }
}

} // namespace
