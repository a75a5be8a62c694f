#pragma once
// The backend tests script: which files open (with their length and picture size), where the
// position is, which calls fail. While playing, the position can follow the program's clock
// at the rate (FollowClock), or stay where the test puts it. Every call is logged by name.
#include "platform/media/Player.h"

#include <map>
#include <string>
#include <vector>

namespace media {

class ScriptedPlayer final : public Player {
public:
    struct Media {
        std::int64_t durationNs = 0;
        int width = 0, height = 0;
    };
    // The calls a test can make fail (the next `times` calls of that kind).
    enum class Call { Open, Duration, Position, Seek, Play, Pause, Stop, Rate, Attenuation, Balance, Video };

    // `path` opens as `media`; other paths do not open.
    void AddMedia(const std::string& path, Media media) { media_[path] = media; }
    void Fail(Call call, int times = 1) { failures_[call] = times; }
    // While open: the length and the position (tests move the show clock with it).
    void SetDurationNs(std::int64_t ns) { duration_ = ns; }
    void SetPositionNs(std::int64_t ns);
    void SetDurationSeconds(double s) { SetDurationNs(static_cast<std::int64_t>(s * kNsPerSecond + 0.5)); }
    void SetPositionSeconds(double s) { SetPositionNs(static_cast<std::int64_t>(s * kNsPerSecond + 0.5)); }
    // The position moves on with the program's clock while playing.
    void FollowClock(bool on);
    // The end of the stream is reached (as a playing stream does at its end).
    void ReachEnd();
    // Names of the calls so far ("Open <path>", "Play", "Seek 1500000000", ...).
    const std::vector<std::string>& Log() const { return log_; }
    void ClearLog() { log_.clear(); }

    bool Open(const std::string& path) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    std::int64_t DurationNs() override;
    std::int64_t PositionNs() override;
    bool SeekNs(std::int64_t ns) override;
    bool Play() override;
    bool Pause() override;
    bool Stop() override;
    bool IsPlaying() const override { return playing_; }
    bool SetRate(double rate) override;
    double Rate() const override { return rate_; }
    bool SetAttenuation(std::int32_t hundredthsDb) override;
    std::int32_t Attenuation() const override { return attenuation_; }
    bool SetBalance(std::int32_t balance) override;
    std::int32_t Balance() const override { return balance_; }
    int VideoWidth() const override { return open_ ? current_.width : 0; }
    int VideoHeight() const override { return open_ ? current_.height : 0; }
    bool SetVideoOwner(std::int64_t runtimeHandle) override;
    std::int64_t VideoOwner() const override { return owner_; }
    bool SetVideoRect(const VideoRect& rect) override;
    VideoRect GetVideoRect() const override { return rect_; }
    bool SetFullScreen(bool on) override;
    bool FullScreen() const override { return full_screen_; }
    bool AtEnd() override;
    bool WaitForEnd(double ms) override;

private:
    bool Failing(Call call, const char* what);
    void Settle(); // takes the clock's progress into the position

    std::map<std::string, Media> media_;
    std::map<Call, int> failures_;
    std::vector<std::string> log_;
    Media current_;
    bool open_ = false, playing_ = false, at_end_ = false, follow_ = false, full_screen_ = false;
    std::int64_t duration_ = 0, position_ = 0, since_ = 0, owner_ = 0;
    double rate_ = 1.0;
    std::int32_t attenuation_ = 0, balance_ = 0;
    VideoRect rect_;
};

} // namespace media
