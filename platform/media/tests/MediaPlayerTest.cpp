// The media layer on files the test writes: duration, seeking while paused, volume and rate,
// the end of the stream through the silent sink, files that are no sound, compressed and video
// files, and a pipeline that runs on the virtual clock.
#include "platform/forms/TestFixture.h"
#include "platform/media/MediaPlayer.h"
#include "platform/media/NullPlayer.h"
#include "platform/testing/TempFolder.h"
#include "platform/testing/media/TestMedia.h"
#include "platform/testing/media/VirtualPipelineClock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// PCM WAV, 16-bit mono at 8000 Hz, `ms` long, a quiet saw.
std::string Wav(uint32_t ms) { return mediatest::SawWav(ms / 1000.0); }

class MediaPlayerTest : public rt::FormsTest {
protected:
    testing_support::TempFolder folder_{"media-test"};
    media::MediaPlayer player_{media::MediaOptions{true, false, nullptr}};
};

TEST_F(MediaPlayerTest, AWavFileOpensPausedAtItsStartWithItsDuration) {
    ASSERT_TRUE(player_.Open(folder_.WriteFile("one second.wav", Wav(1000))));
    EXPECT_TRUE(player_.IsOpen());
    EXPECT_EQ(player_.DurationMs(), 1000);
    EXPECT_EQ(player_.PositionMs(), 0);
    EXPECT_FALSE(player_.IsPlaying());

    ASSERT_TRUE(player_.Seek(400)); // while paused
    EXPECT_EQ(player_.PositionMs(), 400);
    EXPECT_FALSE(player_.IsPlaying());

    player_.SetVolume(0.25);
    EXPECT_DOUBLE_EQ(player_.Volume(), 0.25);
    player_.SetVolume(3);
    EXPECT_DOUBLE_EQ(player_.Volume(), 1.0);
    ASSERT_TRUE(player_.SetRate(2.0));
    EXPECT_DOUBLE_EQ(player_.Rate(), 2.0);
    EXPECT_EQ(player_.PositionMs(), 400); // a new rate keeps the place
    EXPECT_FALSE(player_.SetRate(0));
    EXPECT_DOUBLE_EQ(player_.Rate(), 2.0);

    ASSERT_TRUE(player_.Stop());
    EXPECT_EQ(player_.PositionMs(), 0);
}

TEST_F(MediaPlayerTest, TheEndOfTheStreamReachesTheWindowThreadAndPlayStartsAgain) {
    ASSERT_TRUE(player_.Open(folder_.WriteFile("a.wav", Wav(1000))));
    int ends = 0;
    bool onWindowThread = false;
    player_.OnEndOfStream([&] {
        ++ends;
        onWindowThread = rt::OnWindowThread() && rt::DoEventsDepth() > 0;
    });
    std::string error;
    player_.OnError([&](const std::string& e) { error = e; });
    ASSERT_TRUE(player_.Play());
    EXPECT_TRUE(harness.RunUntil([&] { return ends == 1; }, 20000));
    EXPECT_TRUE(onWindowThread);
    EXPECT_TRUE(player_.AtEnd());
    EXPECT_FALSE(player_.IsPlaying());
    ASSERT_TRUE(player_.Play()); // from the start again
    EXPECT_FALSE(player_.AtEnd());
    EXPECT_TRUE(harness.RunUntil([&] { return ends == 2; }, 20000));
    EXPECT_EQ(error, "");
}

TEST_F(MediaPlayerTest, FilesThatAreNoSoundDoNotOpen) {
    for (const std::string& path : {folder_.WriteFile("text.wav", "this is no sound at all\n"),
                                    folder_.WriteFile("empty.wav", ""), folder_.Path("missing.wav")}) {
        EXPECT_FALSE(player_.Open(path)) << path;
        EXPECT_FALSE(player_.IsOpen());
        EXPECT_EQ(player_.DurationMs(), -1);
        EXPECT_FALSE(player_.Play());
    }
    // A good file after a bad one still opens.
    EXPECT_TRUE(player_.Open(folder_.WriteFile("b.wav", Wav(200))));
    EXPECT_EQ(player_.DurationMs(), 200);
}

} // namespace

namespace {

// With sound wanted, a machine without an audio output falls back to the silent sink that
// keeps real time: the file opens either way.
TEST_F(MediaPlayerTest, APlayerWithSoundOpensWithOrWithoutAnOutput) {
    media::MediaPlayer loud;
    ASSERT_TRUE(loud.Open(folder_.WriteFile("c.wav", Wav(500))));
    EXPECT_EQ(loud.DurationMs(), 500);
    EXPECT_FALSE(loud.Open(folder_.WriteFile("d.wav", "RIFF")));
}

} // namespace

namespace {

using mediatest::Encoded;

// Compressed and video files the test encodes: their lengths, and pictures only where there
// are pictures.
TEST_F(MediaPlayerTest, CompressedFilesGiveTheirLengthAndVideoItsSize) {
    struct Case {
        const char* name;
        Encoded kind;
        int width, height;
    };
    for (const Case& c : {Case{"two.ogg", Encoded::Ogg, 0, 0}, Case{"two.mp3", Encoded::Mp3, 0, 0},
                          Case{"two.ogv", Encoded::Video, 320, 240}}) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.Path(c.name);
        mediatest::WriteEncoded(c.kind, 2.0, path);
        ASSERT_TRUE(player_.Open(path)) << player_.LastError();
        EXPECT_NEAR(static_cast<double>(player_.DurationNs()) / media::kNsPerSecond, 2.0, 0.05);
        EXPECT_EQ(player_.VideoWidth(), c.width);
        EXPECT_EQ(player_.VideoHeight(), c.height);
    }
    ASSERT_TRUE(player_.Open(folder_.WriteFile("two.wav", Wav(2000))));
    EXPECT_EQ(player_.DurationNs(), 2 * media::kNsPerSecond);
    EXPECT_EQ(player_.VideoWidth(), 0);
    EXPECT_EQ(player_.VideoHeight(), 0);
}

// The volume is kept as attenuation and reads back as set; the balance goes through the
// panorama filter and is clamped; a file that does not open says why.
TEST_F(MediaPlayerTest, AttenuationAndBalanceReadBackAsSet) {
    ASSERT_TRUE(player_.Open(folder_.WriteFile("a.wav", Wav(300))));
    for (int att : {0, -50, -150, -2000, -9999, -10000}) {
        ASSERT_TRUE(player_.SetAttenuation(att));
        EXPECT_EQ(player_.Attenuation(), att);
    }
    EXPECT_DOUBLE_EQ(player_.Volume(), 0.0); // the bottom of the scale is silence
    ASSERT_TRUE(player_.SetAttenuation(-2000));
    EXPECT_NEAR(player_.Volume(), 0.1, 1e-6); // 20 dB down
    ASSERT_TRUE(player_.SetBalance(20000));
    EXPECT_EQ(player_.Balance(), 10000);
    ASSERT_TRUE(player_.SetBalance(-2500));
    EXPECT_EQ(player_.Balance(), -2500);
    EXPECT_FALSE(player_.SetVideoRect({0, 0, 10, 10})); // no pictures in a WAV

    EXPECT_FALSE(player_.Open(folder_.Path("missing.wav")));
    EXPECT_NE(player_.LastError(), "");
    EXPECT_FALSE(player_.SetAttenuation(0));

    media::NullPlayer none;
    EXPECT_FALSE(none.Open(folder_.WriteFile("b.wav", Wav(300))));
    EXPECT_NE(none.LastError(), "");
    EXPECT_EQ(none.DurationNs(), -1);
}

// On a pipeline whose clock the virtual clock drives, playing takes exactly the virtual time
// the test lets pass: 1500 ms give 1.5 s, at rate 2 they give 3 s; the end of the stream
// comes when its time has passed, and a wait for it counts on the virtual clock.
TEST_F(MediaPlayerTest, OnTheVirtualClockPlayingFollowsVirtualTime) {
    const std::string path = folder_.WriteFile("five.wav", Wav(5000));
    for (double rate : {1.0, 2.0}) {
        SCOPED_TRACE(rate);
        media::MediaPlayer player({true, true, std::make_shared<mediatest::VirtualPipelineClock>()});
        ASSERT_TRUE(player.Open(path));
        if (rate != 1.0) {
            ASSERT_TRUE(player.SetRate(rate));
        }
        ASSERT_TRUE(player.Play());
        harness.RunFor(1500);
        EXPECT_NEAR(static_cast<double>(player.PositionNs()) / media::kNsPerSecond, 1.5 * rate, 0.002);
        ASSERT_TRUE(player.Pause());
        const std::int64_t paused = player.PositionNs();
        harness.RunFor(1000);
        EXPECT_EQ(player.PositionNs(), paused);
        ASSERT_TRUE(player.Play());
        EXPECT_FALSE(player.WaitForEnd(100));
        const double before = harness.NowMs();
        EXPECT_TRUE(player.WaitForEnd(10000));
        // The rest of the file, in virtual time (5 s less what was played, at the rate).
        EXPECT_NEAR(harness.NowMs() - before, (5000 - 1600 * rate) / rate, 15);
        EXPECT_TRUE(player.AtEnd());
    }
}

} // namespace
