// The (hidden) Player page driven through its handlers: loading a show from the list, the
// audio device's steps for play, pause, resume, stop and seek (a recording stand-in), the
// show clock on the audio and after it, the end with and without Loop, a one-frame show; the
// playback threads against emulated interfaces; and the ILDA page's "Convert" button.
#include "../../workshop/tests/FrameShowBytes.h"
#include "../../workshop/tests/IldaFixture.h"
#include "../../workshop/tests/RecordingAudio.h"
#include "nettool/app/tests/NetworkWindowTest.h"
#include "nettool/driver/NetDevice.h"
#include "nettool/emulator/EmulatedNetwork.h"
#include "nettool/workshop/FrameStore.h"
#include "nettool/workshop/SdShowConversion.h"
#include "nettool/workshop/ShowAudio.h"
#include "nettool/workshop/ShowPlayer.h"
#include "nettool/workshop/WorkerThreads.h"
#include "platform/forms/App.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/TestFixture.h"
#include "platform/testing/CurrentFolder.h"
#include "platform/testing/WholeFiles.h"
#include "platform/win/ProfileFile.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;
using namespace zellforn;
using frameshowtest::MarkedShow;
using Steps = std::vector<std::string>;

namespace {

// The 12-bit X an interface shows for a frame of MarkedShow(…, x0) (frame j).
uint16_t ShownX(uint16_t x0, int j) { return static_cast<uint16_t>(4095 - ((x0 + j * 256) >> 4)); }

class PlayerPage : public zellforn_test::NetworkWindowTest {
protected:
    void SetUp() override {
        win::ClearProfileCache();
        // The show in the list: three frames of 10 points at 0, 40 and 80 ms (90 ms in all)
        // in a subfolder, and an audio file the stand-in opens.
        folder_.MakeDir("sub");
        folder_.WriteFile("sub/a.TVS", MarkedShow({0, 40, 80}, 1000, 10));
        folder_.WriteFile("show.ini", "[Show]\r\nAudio_File=music.wav\r\n[Projector_01]\r\nFrame_File=sub\\a.TVS\r\n");
        Use_Tivra_Audio(&audio_);
        ASSERT_NO_FATAL_FAILURE(Start_Network(Devices()));
        Load_Window(f);
        audio_.Take();
    }
    void TearDown() override {
        // Ticks (never jumps over the threads' waits), so the interfaces keep answering.
        net_->Run_Ticking([] {
            End_Show_Player_Threads();
            return 0;
        });
        f.Unload();
        net_->Stop();
        OpenDeviceCount = 0;
        Reset_Show_Player_Objects();
        Reset_Show_Transport();
        Read_Show_File("", 25);
        Use_Tivra_Audio(nullptr);
        rt::FormsTest::TearDown();
    }
    virtual std::vector<emu::EmulatorConfig> Devices() { return {}; }

    // The show file as the list names it.
    std::string ShowPath() { return f.ComboBox_TivraFrames.List(1); }
    std::string ShowFolder() {
        const std::string show = ShowPath();
        return show.substr(0, show.size() - std::string("show.ini").size());
    }
    void Load(const std::string& path) {
        f.Load_ShowFile(path);
        audio_.Take();
    }
    // The Stop button while the threads play: the interfaces take their frames meanwhile.
    void Stopping() {
        net_->Run_Ticking([&] {
            f.Button_PlayerStopClick();
            return 0;
        });
    }
    // Lets `ms` pass on the driver clock, then the player timer steps.
    void Step(uint32_t ms) {
        net_->ticks().Advance(ms);
        f.Timer_PlayerTimer();
    }

    audiotest::RecordingAudio audio_;
    TForm1 f;
    testing_support::CurrentFolder folder_{"zellforn-player"};
};

TEST_F(PlayerPage, ChoosingAShowLoadsItsFramesBesideItAndOpensItsAudio) {
    EXPECT_FALSE(f.TabSheet_Player.TabVisible());
    ASSERT_EQ(f.ComboBox_TivraFrames.ListCount(), 2);
    EXPECT_EQ(f.ComboBox_TivraFrames.List(0), "--- select a show file to be loaded ---");
    EXPECT_FALSE(f.Button_PlayerPlay.Enabled());
    audio_.length = 60000;
    f.ComboBox_TivraFrames.UserSelectItem(1);
    EXPECT_EQ(audio_.Take(),
              (Steps{"close", "open " + ShowFolder() + "music.wav", "time format ms", "status length", "volume 200"}));
    EXPECT_EQ(f.Edit_Player_AudioFile.Text(), "music.wav");
    EXPECT_EQ(f.Edit_Player_FrameFile.Text(), "sub\\a.TVS");
    EXPECT_EQ(Frame_Store(0).frame_count, 3u);
    EXPECT_EQ(f.Label_PlayerTime.Caption(), "3 frames, 1 indices, show 0sec, audio 60sec");
    EXPECT_EQ(Show_Transport.show_length, 60000);
    EXPECT_TRUE(f.Button_PlayerPlay.Enabled());
    EXPECT_TRUE(f.TrackBar_PlayerPosition.Enabled());
    EXPECT_FALSE(f.TrackBar_Player_FPS.Enabled()) << "a frame show brings its own times";

    f.ComboBox_TivraFrames.UserSelectItem(0);
    EXPECT_EQ(audio_.Take(), Steps{}) << "the first entry loads nothing";
    EXPECT_EQ(Frame_Store(0).frame_count, 3u);
    f.TrackBar_Player_Volume.SetPosition(700);
    EXPECT_EQ(audio_.Take(), Steps{"volume 700"});

    // Another extension loads nothing: the player has no show.
    f.Load_ShowFile(folder_.WriteFile("notes.txt", "[Show]\r\n"));
    EXPECT_EQ(Show_Transport.show_length, 0);
    EXPECT_FALSE(f.Button_PlayerPlay.Enabled());
    EXPECT_EQ(f.Label_PlayerTime.Caption(), "0 frames, 0 indices, show 0sec, audio 0sec");
}

TEST_F(PlayerPage, AudioThatDoesNotOpenLeavesTheShowOnTheSystemClock) {
    audio_.opens = false;
    rt::Dialogs::respond(rt::vbOK, "Couldn't open audio file!");
    Load(ShowPath());
    EXPECT_EQ(rt::Dialogs::Shown().back().title, "MCI-Error");
    EXPECT_EQ(f.Label_PlayerTime.Caption(), "3 frames, 1 indices, show 0sec, audio 0sec");
    EXPECT_EQ(Show_Transport.show_length, 90) << "the frames still load";

    f.Button_PlayerPlay.SetValue(true);
    EXPECT_EQ(Show_Transport.state, kPlayerPlaying);
    Step(30);
    EXPECT_EQ(Show_Transport.position, 30);
    f.Button_PlayerPlayClick(); // pause: the clock stands
    Step(1000);
    EXPECT_EQ(Show_Transport.position, 30);
    f.Button_PlayerPlayClick(); // resume from there
    Step(20);
    EXPECT_EQ(Show_Transport.position, 50);
    Step(40); // the end: stopped, and no Loop
    EXPECT_EQ(Show_Transport.state, kPlayerStopped);
    EXPECT_EQ(Show_Transport.position, 0);
    EXPECT_EQ(f.Button_PlayerPlay.Caption(), ">");
    EXPECT_FALSE(f.Timer_Player.Enabled());
    EXPECT_EQ(audio_.Take(), Steps{}) << "no audio, no audio steps";

    rt::Dialogs::respond(rt::vbOK, "Couldn't open frame file!");
    f.Load_ShowFile(folder_.WriteFile("gone.ini", "[Projector_01]\r\nFrame_File=none.TVS\r\n"));
    EXPECT_EQ(rt::Dialogs::Shown().back().title, "Error");
    EXPECT_FALSE(f.Button_PlayerPlay.Enabled());
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
}

TEST_F(PlayerPage, PlayPauseResumeAndStopTakeTheAudioStepByStep) {
    audio_.length = 120000;
    Load(ShowPath());
    f.Button_PlayerPlayClick();
    EXPECT_EQ(audio_.Take(), Steps{"play"});
    EXPECT_EQ(f.Button_PlayerPlay.Caption(), "| |");
    EXPECT_TRUE(f.Button_PlayerPlay.Enabled());
    EXPECT_TRUE(f.Button_PlayerStop.Enabled());
    EXPECT_TRUE(f.Timer_Player.Enabled());
    EXPECT_FALSE(f.TrackBar_Player_FPS.Enabled());

    audio_.position = 1500;
    Step(100);
    EXPECT_EQ(Show_Transport.position, 1500) << "the clock follows the audio";
    EXPECT_EQ(f.Label_PlayerTime.Caption(), "0:01 / 2:00");
    EXPECT_EQ(f.TrackBar_PlayerPosition.Position(), 12);

    f.Button_PlayerPlayClick();
    EXPECT_EQ(audio_.Take(), Steps{"pause"});
    EXPECT_EQ(Show_Transport.state, kPlayerPaused);
    EXPECT_EQ(f.Button_PlayerPlay.Caption(), ">");
    Step(5000);
    EXPECT_EQ(Show_Transport.position, 1500);
    f.Button_PlayerPlayClick();
    EXPECT_EQ(audio_.Take(), Steps{"play"});
    EXPECT_EQ(Show_Transport.state, kPlayerPlaying);
    EXPECT_EQ(Show_Transport.position, 1500);

    f.Button_PlayerStopClick();
    EXPECT_EQ(audio_.Take(), (Steps{"stop", "seek to start"}));
    EXPECT_EQ(Show_Transport.state, kPlayerStopped);
    EXPECT_EQ(Show_Transport.position, 0);
    EXPECT_EQ(f.Button_PlayerPlay.Caption(), ">");
    EXPECT_TRUE(f.Button_PlayerPlay.Enabled());
    EXPECT_FALSE(f.Button_PlayerStop.Enabled());
    EXPECT_FALSE(f.Timer_Player.Enabled());
    EXPECT_EQ(f.Label_PlayerTime.Caption(), "0:00 / 2:00");
    EXPECT_EQ(f.TrackBar_PlayerPosition.Position(), 0);
    EXPECT_FALSE(f.TrackBar_Player_FPS.Enabled()) << "frames of a frame show are not in memory";
    f.Button_PlayerStopClick();
    EXPECT_EQ(audio_.Take(), Steps{}) << "stopped already";
}

TEST_F(PlayerPage, ThePositionTrackbarSeeksAndTheTimeDisplayMovesItWithoutSeeking) {
    audio_.length = 120000;
    Load(ShowPath());
    f.TrackBar_PlayerPosition.SetPosition(500);
    EXPECT_EQ(audio_.Take(), Steps{"seek to 60000"});
    EXPECT_EQ(Show_Transport.position, 60000);
    EXPECT_EQ(f.Label_PlayerTime.Caption(), "1:00 / 2:00");

    f.Button_PlayerPlayClick();
    audio_.Take();
    f.TrackBar_PlayerPosition.SetPosition(250);
    EXPECT_EQ(audio_.Take(), (Steps{"seek to 30000", "play"})) << "playing: the audio plays on from there";
    audio_.position = 45000;
    Step(100);
    EXPECT_EQ(f.TrackBar_PlayerPosition.Position(), 375);
    EXPECT_EQ(audio_.Take(), Steps{});
}

TEST_F(PlayerPage, TheClockFollowsTheAudioToItsEndThenTheSystemClockGoesOn) {
    // Frames up to 90 s (the last 10 points at 1000 per second end it), audio of 60 s.
    folder_.WriteFile("long.TVS", MarkedShow({0, 45000, 89990}, 1000, 10));
    audio_.length = 60000;
    Load(folder_.WriteFile("long.ini", "[Show]\r\nAudio_File=music.wav\r\n[Projector_01]\r\nFrame_File=long.TVS\r\n"));
    EXPECT_EQ(Show_Transport.show_length, 90000);
    f.Button_PlayerPlayClick();
    struct Row {
        int64_t audio; // where the stand-in stands
        uint32_t later;
        int position;
    };
    const Row rows[] = {
        {30000, 100, 30000}, {59950, 100, 59950}, {60000, 100, 60000}, // the audio's own position
        {60000, 100, 60100}, {60000, 29800, 89900},                    // after its end: the system clock
    };
    for (const Row& r : rows) {
        audio_.position = r.audio;
        Step(r.later);
        EXPECT_EQ(Show_Transport.position, r.position) << r.audio << " +" << r.later;
    }
    EXPECT_EQ(Show_Transport.state, kPlayerPlaying);
    audio_.Take();
    Step(100);
    EXPECT_EQ(Show_Transport.state, kPlayerStopped) << "the show's end";
    EXPECT_EQ(audio_.Take(), (Steps{"stop", "seek to start"}));
}

TEST_F(PlayerPage, TheEndWithLoopPlaysAgainFromTheStart) {
    audio_.length = 60000;
    Load(ShowPath());
    f.CheckBox_PlayerLoop.SetValue(rt::vbChecked);
    f.Button_PlayerPlayClick();
    audio_.Take();
    audio_.position = 60000;
    Step(100);
    EXPECT_EQ(audio_.Take(), (Steps{"stop", "seek to start", "play"}));
    EXPECT_EQ(Show_Transport.state, kPlayerPlaying);
    EXPECT_EQ(Show_Transport.position, 0);
    EXPECT_EQ(f.Button_PlayerPlay.Caption(), "| |");
    EXPECT_TRUE(f.Timer_Player.Enabled());
    audio_.position = 100;
    Step(100);
    EXPECT_EQ(Show_Transport.position, 100);
}

TEST_F(PlayerPage, AOneFrameShowWithoutAudioCanOnlyBeStopped) {
    std::string tvf = frameshowtest::Le32(1) + frameshowtest::Le32(1) + frameshowtest::Le32(1000);
    for (uint16_t w : {0x4000, 0x4000, 0xFF00, 0, 0, 0, 0, 0, 0, 0}) {
        tvf += static_cast<char>(w & 0xFF);
        tvf += static_cast<char>(w >> 8);
    }
    Load(folder_.WriteFile("one.TVF", tvf));
    EXPECT_EQ(Show_Transport.largest_frame_count, 1);
    EXPECT_TRUE(f.Button_PlayerPlay.Enabled());
    EXPECT_FALSE(f.TrackBar_PlayerPosition.Enabled());
    f.Button_PlayerPlayClick();
    EXPECT_FALSE(f.Button_PlayerPlay.Enabled()) << "nothing to pause";
    EXPECT_TRUE(f.Button_PlayerStop.Enabled());
    Step(5000);
    EXPECT_EQ(Show_Transport.state, kPlayerPlaying) << "a single frame has no end";
    f.Button_PlayerStopClick();
    EXPECT_EQ(Show_Transport.state, kPlayerStopped);
    EXPECT_TRUE(f.Button_PlayerPlay.Enabled());
}

TEST_F(PlayerPage, AnIldaShowTakesTheWindowsFramesPerSecondWhileStopped) {
    f.TrackBar_Player_FPS.SetPosition(50);
    ildatest::IldaBytes ilda;
    for (int i = 0; i < 3; ++i) ilda.Frame(1, ildatest::Points(4));
    Load(folder_.WriteFile("a.ild", ilda.bytes));
    EXPECT_EQ(Frame_Store(0).times[2] & kTimeMask, 40u) << "20 ms apart at 50 frames per second";
    EXPECT_TRUE(f.TrackBar_Player_FPS.Enabled()) << "frames in memory";
    f.Button_PlayerPlayClick();
    EXPECT_FALSE(f.TrackBar_Player_FPS.Enabled());
    f.Button_PlayerStopClick();
    EXPECT_TRUE(f.TrackBar_Player_FPS.Enabled());
}

// With emulated interfaces: the start-up made one playback thread per interface.
class PlayerOneInterface : public PlayerPage {
protected:
    std::vector<emu::EmulatorConfig> Devices() override { return {emu::EmulatorConfig{}}; }

    // How far ahead the playback thread's sleep ends, once it sleeps (waiting for nothing
    // else, the thread settles into a sleep at once; the clock stands still meanwhile).
    uint32_t PlayerSleep() {
        for (int i = 0; i < 100000; ++i) {
            for (const auto& s : net_->ticks().Sleepers())
                if (s.kind == Sleep_Kind::Pause) return s.due - net_->ticks().Now_Ms();
            std::this_thread::yield();
        }
        ADD_FAILURE() << "the playback thread does not sleep";
        return 0;
    }
    // Ticks until the last frame device `d` shows passes `want` (false when it never does).
    template <class P>
    bool Shows(size_t d, P want) {
        for (int i = 0; i < 300; ++i) {
            const std::vector<emu::DecodedFrame> frames = net_->device(d).FramesShown();
            if (!frames.empty() && want(frames.back())) return true;
            net_->ticks().Tick();
            net_->Settle();
        }
        return false;
    }
    static bool Blank(const emu::DecodedFrame& f) {
        return f.point_count == 1 && f.points.size() == 1 && f.points[0].colour == std::array<uint8_t, 6>{};
    }
    // Frame j of MarkedShow(…, x0, points).
    static auto Frame(uint16_t x0, int j, int points) {
        return [=](const emu::DecodedFrame& f) {
            return f.point_count == points && !f.points.empty() && f.points[0].x12 == ShownX(x0, j);
        };
    }
};

TEST_F(PlayerOneInterface, TheThreadSendsTheNearerFrameAtOnceOrSleepsUntilTheNextOnesTime) {
    Load(folder_.Path("sub/a.TVS")); // frames at 0, 40 and 80 ms, no audio
    ASSERT_GE(Show_Player_Slot(0), 0);
    ASSERT_TRUE(Shows(0, Blank)) << "the start-up's frame";

    // At 55 ms the frame before (40 ms) is nearer than the next (80 ms): sent at once, and the
    // thread waits for the interface to take it.
    Player_Seek(55);
    f.Button_PlayerPlayClick();
    f.Button_PlayerPlayClick(); // paused: the clock stands at 55
    EXPECT_EQ(PlayerSleep(), kPlayerFrameWaitMs);
    EXPECT_TRUE(Shows(0, Frame(1000, 1, 10)));
    Stopping();
    ASSERT_TRUE(Shows(0, Blank));

    // At 65 ms the next frame is nearer: the thread sleeps the 15 ms until its time first.
    Player_Seek(65);
    f.Button_PlayerPlayClick();
    f.Button_PlayerPlayClick();
    EXPECT_EQ(PlayerSleep(), 15u);
    net_->ticks().Advance(14);
    EXPECT_EQ(PlayerSleep(), 1u);
    EXPECT_TRUE(Blank(net_->device(0).FramesShown().back()));
    net_->ticks().Advance(1);
    EXPECT_TRUE(Shows(0, Frame(1000, 2, 10)));
    Stopping();

    // A projector 500 ms behind the show holds its first frame for the show's first 500 ms.
    Frame_Store(0).offset_ms = -500;
    Player_Seek(480);
    f.Button_PlayerPlayClick();
    f.Button_PlayerPlayClick();
    EXPECT_EQ(PlayerSleep(), kPlayerFrameWaitMs);
    EXPECT_TRUE(Shows(0, Frame(1000, 0, 10)));
    Stopping();
}

TEST_F(PlayerOneInterface, ConvertCodesTheChosenFrameShowForTheSelectedInterface) {
    EXPECT_EQ(f.Button37.Caption(), "Convert");
    const std::string source = folder_.WriteFile("show.TVS", MarkedShow({0, 10, 20, 30, 40}, 1000, 3, 20000));
    rt::Dialogs::respond(rt::Answer::File(source), "Choose frame show");
    rt::Dialogs::respond(rt::Answer::File(folder_.Path("000")), "Save SD card show");
    f.Button37Click();
    ASSERT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_EQ(rt::Dialogs::Shown().back().defaultText, "000") << "the card lists shows by three digits";
    const std::string card = testing_support::ReadFile(folder_.Path("000"));
    ASSERT_GE(card.size(), 12u);
    EXPECT_EQ(card.substr(0, 4), frameshowtest::Le32(0x43210001));
    EXPECT_EQ(static_cast<uint8_t>(card[4]), 3) << "frames at 0, 20 and 40 ms";
    EXPECT_EQ(static_cast<uint8_t>(card[6]) | static_cast<uint8_t>(card[7]) << 8, 1400);
    // Coded for this interface: the same bytes its record gives the conversion.
    const NetDevice* device = Get_Device_Record(Get_Device_Handle(0));
    ASSERT_NE(device, nullptr);
    ASSERT_TRUE(Convert_Show_For_Card(*device, source, folder_.Path("expected")));
    EXPECT_EQ(card, testing_support::ReadFile(folder_.Path("expected")));

    // Cancelled at either dialog, or a source that is no frame show: no file.
    rt::Dialogs::respond(rt::Answer::Cancel(), "Choose frame show");
    f.Button37Click();
    rt::Dialogs::respond(rt::Answer::File(source), "Choose frame show");
    rt::Dialogs::respond(rt::Answer::Cancel(), "Save SD card show");
    f.Button37Click();
    rt::Dialogs::respond(rt::Answer::File(folder_.WriteFile("bad.TVS", "not a frame show")), "Choose frame show");
    rt::Dialogs::respond(rt::Answer::File(folder_.Path("001")), "Save SD card show");
    f.Button37Click();
    EXPECT_TRUE(rt::Dialogs::AllAnswered());
    EXPECT_FALSE(fs::exists(folder_.Path("001")));
    // No interface chosen: no coder, no dialog.
    f.ComboBox_SelectDevice.SetListIndex(-1);
    f.Button37Click();
}

class PlayerTwoInterfaces : public PlayerOneInterface {
protected:
    std::vector<emu::EmulatorConfig> Devices() override { return {emu::EmulatorConfig{}, emu::EmulatorConfig{}}; }
    // The emulator behind device list position `position`.
    size_t EmulatorOf(int position) {
        const NetDevice* d = Get_Device_Record(Get_Device_Handle(position));
        for (size_t i = 0; d && i < net_->size(); ++i)
            if (d->ip == emu::EmulatedNetwork::Address(i)) return i;
        ADD_FAILURE() << "no emulator for position " << position;
        return 0;
    }
};

TEST_F(PlayerTwoInterfaces, EachProjectorShowsItsOwnFramesAndStopBlanksBoth) {
    folder_.WriteFile("p1.TVS", MarkedShow({0, 1000}, 0x1000, 5));
    folder_.WriteFile("p2.TVS", MarkedShow({0, 1000}, 0x9000, 7));
    Load(folder_.WriteFile("two.ini", "[Show]\r\nNumber_Of_Projectors=2\r\n[Projector_01]\r\nFrame_File=p1.TVS\r\n"
                                      "[Projector_02]\r\nFrame_File=p2.TVS\r\n"));
    ASSERT_GE(Show_Player_Slot(0), 0);
    ASSERT_GE(Show_Player_Slot(1), 0);
    const size_t first = EmulatorOf(0), second = EmulatorOf(1);
    ASSERT_NE(first, second);
    f.Button_PlayerPlayClick();
    EXPECT_TRUE(Shows(first, Frame(0x1000, 0, 5)));
    EXPECT_TRUE(Shows(second, Frame(0x9000, 0, 7)));
    Stopping();
    EXPECT_TRUE(Shows(first, Blank));
    EXPECT_TRUE(Shows(second, Blank));
}

} // namespace
