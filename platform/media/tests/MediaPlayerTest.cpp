// The media layer on a one-second WAV file the test writes: duration, seeking while paused,
// volume and rate, the end of the stream through the silent sink, and files that are no
// sound.
#include "platform/forms/TestFixture.h"
#include "platform/media/MediaPlayer.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

// PCM WAV, 16-bit mono at 8000 Hz, `ms` long, a quiet saw.
std::string Wav(uint32_t ms) {
    const uint32_t samples = 8000 * ms / 1000;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) data += Le(static_cast<uint16_t>((i * 64) & 0x0FFF), 2);
    return "RIFF" + Le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVE" + "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) +
           Le(8000, 4) + Le(16000, 4) + Le(2, 2) + Le(16, 2) + "data" + Le(static_cast<uint32_t>(data.size()), 4) + data;
}

class MediaPlayerTest : public rt::FormsTest {
protected:
    testing_support::TempFolder folder_{"media-test"};
    media::MediaPlayer player_{media::MediaOptions{true, false}};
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
