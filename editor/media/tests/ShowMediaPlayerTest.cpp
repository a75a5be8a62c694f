// The show's media player: its clamps (written back to the caller), its rules at the end of
// the media, the picture's placement, what it does without a graph and when the backend
// fails, on a scripted backend; then on GStreamer with files the test writes, headless.
#include "MediaTestSupport.h"

#include "platform/forms/Dialogs.h"
#include "platform/media/MediaPlayer.h"
#include "platform/testing/media/TestMedia.h"
#include "platform/testing/media/VirtualPipelineClock.h"
#include "platform/vb/VbError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using media::kNsPerSecond;
using media::ScriptedPlayer;

class ShowMediaPlayer : public mediatest::MediaTest {
protected:
    // A scripted file of `seconds` (and picture size), opened as the show loading opens it.
    ScriptedPlayer& Opened(double seconds, int width = 0, int height = 0) {
        ScriptedPlayer& player = Scripted();
        player.AddMedia("/show/song.wav", {static_cast<std::int64_t>(std::llround(seconds * kNsPerSecond)), width, height});
        ShowMedienPlayer.DS_OpenFile("/show/song.wav", 0, 0, 640, 480, 4711);
        return player;
    }
};

TEST_F(ShowMediaPlayer, ClampsAreAppliedAndWrittenBack) {
    ScriptedPlayer& player = Opened(180);
    struct PositionCase {
        double in, back;
    };
    for (PositionCase c : {PositionCase{-5, 0}, PositionCase{190, 180}, PositionCase{42.5, 42.5}}) {
        double p = c.in;
        ShowMedienPlayer.DS_SetPosition(p);
        EXPECT_DOUBLE_EQ(p, c.back) << c.in;
        EXPECT_DOUBLE_EQ(ShowMedienPlayer.DS_GetPosition(), c.back) << c.in;
    }
    for (double rate : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        ShowMedienPlayer.DS_SetRate(rate);
        EXPECT_DOUBLE_EQ(ShowMedienPlayer.DS_GetRate(), 0.1) << rate;
    }
    ShowMedienPlayer.DS_SetRate(1.5);
    EXPECT_DOUBLE_EQ(player.Rate(), 1.5);

    struct VolumeCase {
        int32_t in, attenuation, back;
    };
    for (VolumeCase c : {VolumeCase{150, 0, 100}, VolumeCase{-3, -10000, 0}, VolumeCase{37, -6300, 37}}) {
        int32_t v = c.in;
        ShowMedienPlayer.DS_SetVolume(v);
        EXPECT_EQ(v, c.back) << c.in;
        EXPECT_EQ(player.Attenuation(), c.attenuation) << c.in;
        EXPECT_EQ(ShowMedienPlayer.DS_GetVolume(), c.back) << c.in;
    }
    // The volume read from an attenuation the platform holds: halves to even.
    for (auto [attenuation, volume] : {std::pair{-50, 100}, std::pair{-150, 98}, std::pair{-250, 98}, std::pair{-10000, 0}}) {
        player.SetAttenuation(attenuation);
        EXPECT_EQ(ShowMedienPlayer.DS_GetVolume(), volume) << attenuation;
    }
    for (auto [in, back] : {std::pair{20000, 10000}, std::pair{-20000, -10000}, std::pair{-300, -300}}) {
        int32_t b = in;
        ShowMedienPlayer.DS_SetBalance(b);
        EXPECT_EQ(b, back);
        EXPECT_EQ(player.Balance(), back);
        EXPECT_EQ(ShowMedienPlayer.DS_GetBalance(), back);
    }
    struct SeekCase {
        double from, amount, to;
    };
    for (SeekCase c : {SeekCase{10, -20, 0}, SeekCase{170, 20, 180}, SeekCase{10, 5.5, 15.5}}) {
        double p = c.from, amount = c.amount;
        ShowMedienPlayer.DS_SetPosition(p);
        ShowMedienPlayer.DS_Seek(amount);
        EXPECT_DOUBLE_EQ(ShowMedienPlayer.DS_GetPosition(), c.to) << c.from << " " << c.amount;
        EXPECT_DOUBLE_EQ(amount, c.amount);
    }
}

// Play at the end (length and position both round to the same whole second) starts from 0;
// anywhere else it resumes.
TEST_F(ShowMediaPlayer, PlayAtTheEndStartsAgainElseResumes) {
    ScriptedPlayer& player = Opened(180.4);
    for (auto [at, from] : {std::pair{179.6, 0.0}, std::pair{178.4, 178.4}, std::pair{180.4, 0.0}, std::pair{179.4, 179.4}}) {
        player.SetPositionSeconds(at);
        ShowMedienPlayer.DS_Play();
        EXPECT_NEAR(ShowMedienPlayer.DS_GetPosition(), from, 1e-9) << at;
        EXPECT_TRUE(player.IsPlaying());
        EXPECT_TRUE(ShowMedienPlayer.DS_Playing);
        ShowMedienPlayer.DS_Pause();
        EXPECT_FALSE(ShowMedienPlayer.DS_Playing);
        EXPECT_FALSE(player.IsPlaying());
    }
    player.SetPositionSeconds(100);
    ShowMedienPlayer.DS_Play();
    ShowMedienPlayer.DS_Stop();
    EXPECT_FALSE(ShowMedienPlayer.DS_Playing);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_DOUBLE_EQ(ShowMedienPlayer.DS_GetPosition(), 0);
}

// The picture's placement: as large as fits with its own aspect, centred; stretched; full
// screen. The open gives the picture its size, owner window and rectangle.
TEST_F(ShowMediaPlayer, ThePictureIsPlacedWithItsAspect) {
    ScriptedPlayer& player = Opened(10, 1920, 1080);
    EXPECT_FALSE(ShowMedienPlayer.IsAudioOnly);
    EXPECT_EQ(ShowMedienPlayer.orgmwidth, 1920);
    EXPECT_EQ(ShowMedienPlayer.orgmheight, 1080);
    EXPECT_EQ(player.VideoOwner(), 4711);
    EXPECT_EQ(player.GetVideoRect(), (media::VideoRect{0, 0, 640, 480}));
    EXPECT_FALSE(player.FullScreen());
    struct Case {
        int16_t w, h;
        media::VideoRect placed;
    };
    for (Case c : {Case{800, 600, {0, 75, 800, 450}}, Case{400, 600, {0, 188, 400, 225}}, Case{1920, 1080, {0, 0, 1920, 1080}},
                   Case{2000, 900, {200, 0, 1600, 900}}}) {
        int16_t w = c.w, h = c.h;
        ShowMedienPlayer.DS_CorrectAspect(w, h);
        EXPECT_EQ(player.GetVideoRect(), c.placed) << c.w << " x " << c.h;
    }
    int16_t w = 300, h = 200;
    ShowMedienPlayer.DS_StretchMovie(w, h);
    EXPECT_EQ(player.GetVideoRect(), (media::VideoRect{0, 0, 300, 200}));
    ShowMedienPlayer.DS_FullScreenMovie();
    EXPECT_TRUE(player.FullScreen());

    // A tall picture is centred across.
    ScriptedPlayer& tall = Opened(10, 1080, 1920);
    w = 800;
    h = 600;
    ShowMedienPlayer.DS_CorrectAspect(w, h);
    EXPECT_EQ(tall.GetVideoRect(), (media::VideoRect{231, 0, 338, 600}));
}

// Without a graph (nothing opened, or an open that failed) nothing fails: reads give 0, writes
// do nothing, play and stop only set the flag, and a failed open is no error.
TEST_F(ShowMediaPlayer, WithoutAGraphNothingFails) {
    ScriptedPlayer& player = Scripted();
    for (bool afterFailedOpen : {false, true}) {
        SCOPED_TRACE(afterFailedOpen);
        if (afterFailedOpen) {
            ShowMedienPlayer.DS_OpenFile("/show/gone.mp3", 0, 0, 100, 100, 1);
            EXPECT_EQ(ShowMedienPlayer.MediaFile, "/show/gone.mp3");
            EXPECT_TRUE(ShowMedienPlayer.IsAudioOnly);
            EXPECT_EQ(ShowMedienPlayer.orgmwidth, 0);
            EXPECT_EQ(ShowMedienPlayer.orgmheight, 0);
        }
        EXPECT_EQ(ShowMedienPlayer.DS_GetDuration(), 0);
        EXPECT_EQ(ShowMedienPlayer.DS_GetPosition(), 0);
        EXPECT_EQ(ShowMedienPlayer.DS_GetRate(), 0);
        EXPECT_EQ(ShowMedienPlayer.DS_GetVolume(), 0);
        EXPECT_EQ(ShowMedienPlayer.DS_GetBalance(), 0);
        double p = -5;
        ShowMedienPlayer.DS_SetPosition(p);
        EXPECT_EQ(p, -5) << "nothing happens, nothing is written back";
        ShowMedienPlayer.DS_Seek(p);
        ShowMedienPlayer.DS_SetRate(2);
        int32_t timeout = 100;
        EXPECT_FALSE(ShowMedienPlayer.DS_StillPlaying(timeout));
        ShowMedienPlayer.DS_Play();
        EXPECT_TRUE(ShowMedienPlayer.DS_Playing);
        ShowMedienPlayer.DS_Stop();
        EXPECT_FALSE(ShowMedienPlayer.DS_Playing);
        int16_t w = 800, h = 600;
        ShowMedienPlayer.DS_CorrectAspect(w, h);
        ShowMedienPlayer.DS_FullScreenMovie();
    }
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(rt::Dialogs::Shown().size(), 0u);

    // Without a created player at all.
    ShowMedienPlayer.Zuruecksetzen();
    EXPECT_FALSE(ShowMedienPlayer.Erstellt());
    EXPECT_EQ(ShowMedienPlayer.DS_GetDuration(), 0);
    ShowMedienPlayer.DS_Stop();
    EXPECT_FALSE(ShowMedienPlayer.DS_Playing);
}

// The length is asked twice, 200 ms apart, before the message; the stop's failure shows its
// own text and keeps the flag; play, pause, seek, rate and position pass the failure on.
TEST_F(ShowMediaPlayer, FailuresFollowEachMethodsRule) {
    ScriptedPlayer& player = Opened(60);
    player.Fail(ScriptedPlayer::Call::Duration, 1);
    const double before = harness.NowMs();
    EXPECT_DOUBLE_EQ(ShowMedienPlayer.DS_GetDuration(), 60);
    EXPECT_GE(harness.NowMs() - before, 200);

    player.Fail(ScriptedPlayer::Call::Duration, 2);
    rt::Dialogs::respond(rt::vbOK, "Fehler # " + Text(1279));
    EXPECT_DOUBLE_EQ(ShowMedienPlayer.DS_GetDuration(), 0);

    ShowMedienPlayer.DS_Play();
    player.Fail(ScriptedPlayer::Call::Stop);
    rt::Dialogs::respond(rt::vbOK, "Fehler # Fehler im modul DS_Stop, klasse DSHowControl.");
    ShowMedienPlayer.DS_Stop();
    EXPECT_TRUE(ShowMedienPlayer.DS_Playing);

    ShowMedienPlayer.DS_Pause();
    player.Fail(ScriptedPlayer::Call::Play);
    try {
        ShowMedienPlayer.DS_Play();
        ADD_FAILURE() << "no error";
    } catch (const vb::VbError& e) {
        EXPECT_EQ(e.Number(), clsDShowControl::kMedienFehler);
    }
    EXPECT_FALSE(ShowMedienPlayer.DS_Playing);
    for (auto call : {ScriptedPlayer::Call::Pause, ScriptedPlayer::Call::Seek, ScriptedPlayer::Call::Rate,
                      ScriptedPlayer::Call::Position}) {
        player.Fail(call);
        double p = 10;
        EXPECT_THROW(
            {
                switch (call) {
                case ScriptedPlayer::Call::Pause: ShowMedienPlayer.DS_Pause(); break;
                case ScriptedPlayer::Call::Seek: ShowMedienPlayer.DS_SetPosition(p); break;
                case ScriptedPlayer::Call::Rate: ShowMedienPlayer.DS_SetRate(2); break;
                default: ShowMedienPlayer.DS_GetPosition(); break;
                }
            },
            vb::VbError);
    }
    // Volume and balance failures are swallowed.
    player.Fail(ScriptedPlayer::Call::Attenuation);
    int32_t v = 50;
    ShowMedienPlayer.DS_SetVolume(v);
    EXPECT_EQ(v, 50);
}

TEST_F(ShowMediaPlayer, SecondsAsATimeOfDay) {
    struct Case {
        double in;
        const char* text;
        double back;
    };
    for (Case c : {Case{0.9, "00:00:00", 0}, Case{3661.7, "01:01:01", 3661}, Case{59.99, "00:00:59", 59},
                   Case{86399, "23:59:59", 86399}, Case{86400, "24:59:59", 86400}, Case{90000, "24:59:59", 90000},
                   Case{-3.5, "00:00:00", -3}}) {
        double s = c.in;
        EXPECT_EQ(ShowMedienPlayer.SecToTime(s), c.text) << c.in;
        EXPECT_DOUBLE_EQ(s, c.back) << c.in;
    }
}

// ---- on GStreamer, headless ------------------------------------------------------------

class ShowMediaOnGStreamer : public mediatest::MediaTest {
protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = Root() + "/" + name;
        editortest::WriteFile(path, bytes);
        return path;
    }
    void Open(const std::string& path) { ShowMedienPlayer.DS_OpenFile(path, 0, 0, 320, 240, 0); }
};

// Files the test writes: their lengths and whether they show pictures; files that do not play
// are sound only with length 0 and no message. The created player plays silently in tests.
TEST_F(ShowMediaOnGStreamer, FilesGiveTheirLengthAndPictureSize) {
    ShowMedienPlayer.Erstellen();
    const std::string wav = Write("two.wav", mediatest::SawWav(2.0));
    const std::string mp3 = Root() + "/two.mp3";
    const std::string ogv = Root() + "/small.ogv";
    mediatest::WriteEncoded(mediatest::Encoded::Mp3, 2.0, mp3);
    mediatest::WriteEncoded(mediatest::Encoded::Video, 1.0, ogv);
    struct Case {
        std::string path;
        double length, tolerance;
        bool audioOnly;
        int width, height;
    };
    for (const Case& c : {Case{wav, 2.0, 0.0005, true, 0, 0}, Case{mp3, 2.0, 0.05, true, 0, 0},
                          Case{ogv, 1.0, 0.05, false, 320, 240}, Case{Root() + "/missing.wav", 0, 0, true, 0, 0},
                          Case{Write("text.mp3", "ID3? no, just text\r\n"), 0, 0, true, 0, 0}}) {
        SCOPED_TRACE(c.path);
        Open(c.path);
        EXPECT_EQ(ShowMedienPlayer.MediaFile, c.path);
        EXPECT_NEAR(ShowMedienPlayer.DS_GetDuration(), c.length, c.tolerance);
        EXPECT_EQ(ShowMedienPlayer.IsAudioOnly, c.audioOnly);
        EXPECT_EQ(ShowMedienPlayer.orgmwidth, c.width);
        EXPECT_EQ(ShowMedienPlayer.orgmheight, c.height);
    }
    EXPECT_EQ(rt::Dialogs::Shown().size(), 0u);

    // Seeking while paused and the rate read back.
    Open(wav);
    double p = 0.5;
    ShowMedienPlayer.DS_SetPosition(p);
    EXPECT_NEAR(ShowMedienPlayer.DS_GetPosition(), 0.5, 0.001);
    ShowMedienPlayer.DS_SetRate(2);
    EXPECT_DOUBLE_EQ(ShowMedienPlayer.DS_GetRate(), 2.0);
    EXPECT_NEAR(ShowMedienPlayer.DS_GetPosition(), 0.5, 0.001);
    int32_t v = 40, b = -5000;
    ShowMedienPlayer.DS_SetVolume(v);
    ShowMedienPlayer.DS_SetBalance(b);
    EXPECT_EQ(ShowMedienPlayer.DS_GetVolume(), 40);
    EXPECT_EQ(ShowMedienPlayer.DS_GetBalance(), -5000);
}

// On a pipeline whose clock the virtual clock drives, the show clock is the virtual time the
// test lets pass, times the rate; DS_StillPlaying waits on that clock and turns False at the end.
TEST_F(ShowMediaOnGStreamer, TheShowClockFollowsTheVirtualClock) {
    const std::string wav = Write("five.wav", mediatest::SawWav(5.0));
    for (double rate : {1.0, 2.0}) {
        SCOPED_TRACE(rate);
        ShowMedienPlayer.BackendSetzen(std::make_unique<media::MediaPlayer>(
            media::MediaOptions{true, true, std::make_shared<::mediatest::VirtualPipelineClock>()}));
        Open(wav);
        ShowMedienPlayer.DS_SetRate(rate);
        ShowMedienPlayer.DS_Play();
        harness.RunFor(1000);
        EXPECT_NEAR(ShowMedienPlayer.DS_GetPosition(), 1.0 * rate, 0.002);
        ShowMedienPlayer.DS_Pause();
        ShowMedienPlayer.DS_Play();
        harness.RunFor(500);
        EXPECT_NEAR(ShowMedienPlayer.DS_GetPosition(), 1.5 * rate, 0.002);
        int32_t timeout = 100;
        EXPECT_TRUE(ShowMedienPlayer.DS_StillPlaying(timeout));
        timeout = 5000;
        EXPECT_FALSE(ShowMedienPlayer.DS_StillPlaying(timeout));
        EXPECT_NEAR(ShowMedienPlayer.DS_GetPosition(), 5.0, 0.002);
        // The flag records the last call only, not the end of the media.
        EXPECT_TRUE(ShowMedienPlayer.DS_Playing);
        ShowMedienPlayer.DS_Play();
        EXPECT_NEAR(ShowMedienPlayer.DS_GetPosition(), 0, 0.002) << "play at the end starts again";
        ShowMedienPlayer.DS_Stop();
    }
}

} // namespace

namespace {

// The build writes "No.mp3" beside the programs: ten minutes of silence that opens as sound.
TEST_F(ShowMediaOnGStreamer, TheBuiltNoMp3IsTenMinutesOfSound) {
    const std::string path = editortest::BuiltProgramFolder() + "/No.mp3";
    ASSERT_TRUE(Modul_Global::DateiExistiert(path)) << "build the silent_media target";
    ShowMedienPlayer.Erstellen();
    Open(path);
    EXPECT_NEAR(ShowMedienPlayer.DS_GetDuration(), 600, 1);
    EXPECT_TRUE(ShowMedienPlayer.IsAudioOnly);
}

} // namespace
