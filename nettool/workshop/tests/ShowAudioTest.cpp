// The players' audio device over the media layer, on a WAV file the test writes.
#include "nettool/workshop/ShowAudio.h"
#include "platform/forms/TestFixture.h"
#include "platform/media/MediaPlayer.h"
#include "platform/testing/TempFolder.h"

#include <gtest/gtest.h>

using namespace zellforn;

namespace {

std::string Le(uint32_t v, int bytes) {
    std::string s;
    for (int i = 0; i < bytes; ++i) s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
std::string Wav(uint32_t ms) {
    const std::string data(16 * ms, '\0'); // 16-bit mono at 8000 Hz: 16 bytes per ms
    return "RIFF" + Le(36 + static_cast<uint32_t>(data.size()), 4) + "WAVE" + "fmt " + Le(16, 4) + Le(1, 2) + Le(1, 2) +
           Le(8000, 4) + Le(16000, 4) + Le(2, 2) + Le(16, 2) + "data" + Le(static_cast<uint32_t>(data.size()), 4) + data;
}

class ShowAudioTest : public rt::FormsTest {
protected:
    testing_support::TempFolder folder_{"zellforn-audio"};
    MediaShowAudio audio_{true, false};
};

TEST_F(ShowAudioTest, TheStepsDriveTheMediaLayer) {
    EXPECT_EQ(audio_.Status_Length(), std::nullopt);
    // A name with quotes and words that meant something in command text is just a name.
    ASSERT_TRUE(audio_.Open(folder_.WriteFile("a \" alias x wait.wav", Wav(1000))));
    audio_.Set_Time_Format_Milliseconds();
    EXPECT_EQ(audio_.Status_Length(), 1000);
    audio_.Set_Volume(500);
    EXPECT_DOUBLE_EQ(audio_.Player().Volume(), 0.5);
    audio_.Seek_To(600);
    EXPECT_EQ(audio_.Status_Position(), 600);
    audio_.Play();
    audio_.Pause();
    audio_.Stop();
    audio_.Seek_To_Start();
    EXPECT_EQ(audio_.Status_Position(), 0);
    audio_.Close();
    EXPECT_EQ(audio_.Status_Position(), std::nullopt);
    EXPECT_FALSE(audio_.Open(folder_.WriteFile("text.wav", "no sound here")));
    EXPECT_EQ(audio_.Status_Length(), std::nullopt);
}

} // namespace

namespace {

// The player's clock leaves the audio once its position reaches the length: at its end the
// sound must stand there, not at its last buffer's time.
TEST_F(ShowAudioTest, AtItsEndTheSoundStandsAtItsLength) {
    ASSERT_TRUE(audio_.Open(folder_.WriteFile("a.wav", Wav(1000))));
    audio_.Play();
    ASSERT_TRUE(harness.RunUntil([&] { return audio_.Player().AtEnd(); }, 20000));
    EXPECT_EQ(audio_.Status_Position(), 1000);
    audio_.Stop(); // as the player's Stop does: stopped, then back to the start
    audio_.Seek_To_Start();
    EXPECT_EQ(audio_.Status_Position(), 0);
}

} // namespace
