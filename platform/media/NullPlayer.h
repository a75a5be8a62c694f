/*
 * Stands in for a real player by answering each query with a constant and sending each command to
 * Refuse, which records the reason for LastError. Queries leave that text alone, and no call
 * changes any other state.
 */
#pragma once
// The backend without media: nothing opens, every call is refused. Chosen where no media
// framework is wanted (KORVANDALE_MEDIA=none); a show then runs without music.
#include "platform/media/Player.h"

namespace media {

class NullPlayer final : public Player {
public:
    bool Open(const std::string& path) override;
    // Nothing is ever held, so closing is no refusal and sets no error.
    void Close() override {}
    bool IsOpen() const override { return false; }
    // -1 means not known, and DurationMs passes it on as -1 too.
    std::int64_t DurationNs() override { return -1; }
    std::int64_t PositionNs() override { return -1; }
    bool SeekNs(std::int64_t) override { return Refuse(); }
    bool Play() override { return Refuse(); }
    bool Pause() override { return Refuse(); }
    bool Stop() override { return Refuse(); }
    bool IsPlaying() const override { return false; }
    bool SetRate(double) override { return Refuse(); }
    double Rate() const override { return 1.0; }
    bool SetAttenuation(std::int32_t) override { return Refuse(); }
    std::int32_t Attenuation() const override { return 0; }
    bool SetBalance(std::int32_t) override { return Refuse(); }
    std::int32_t Balance() const override { return 0; }
    int VideoWidth() const override { return 0; }
    int VideoHeight() const override { return 0; }
    bool SetVideoOwner(std::int64_t) override { return Refuse(); }
    std::int64_t VideoOwner() const override { return 0; }
    bool SetVideoRect(const VideoRect&) override { return Refuse(); }
    VideoRect GetVideoRect() const override { return {}; }
    bool SetFullScreen(bool) override { return Refuse(); }
    bool FullScreen() const override { return false; }
    bool AtEnd() override { return false; }
    // Returns at once instead of waiting `ms`, as no end can ever come.
    bool WaitForEnd(double) override { return false; }

private:
    bool Refuse();
};

} // namespace media
