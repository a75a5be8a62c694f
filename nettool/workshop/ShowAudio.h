#pragma once
// The players' audio device ("TivraAudio"): one open sound file shared by the show player
// and the sample-show player, driven in the same steps the players were designed around
// (close, open, time format, status, play, pause, stop, seek, volume). A file name is only
// ever a file name here: nothing is built into command text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace media {
class MediaPlayer;
}

namespace zellforn {

class ShowAudio {
public:
    virtual ~ShowAudio() = default;
    virtual void Close() = 0;
    // False when the file is no playable sound (nothing is open then).
    virtual bool Open(const std::string& path) = 0;
    virtual void Set_Time_Format_Milliseconds() = 0;
    // Milliseconds; nullopt when nothing is open.
    virtual std::optional<int64_t> Status_Length() = 0;
    virtual std::optional<int64_t> Status_Position() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void Seek_To_Start() = 0;
    virtual void Seek_To(int64_t ms) = 0;
    // 0 .. 1000.
    virtual void Set_Volume(int volume) = 0;
};

// The device over the media layer; `silent` for machines and tests without sound.
class MediaShowAudio final : public ShowAudio {
public:
    explicit MediaShowAudio(bool silent = false, bool synchronised = true);
    ~MediaShowAudio() override;
    void Close() override;
    bool Open(const std::string& path) override;
    void Set_Time_Format_Milliseconds() override {}
    std::optional<int64_t> Status_Length() override;
    std::optional<int64_t> Status_Position() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    void Seek_To_Start() override;
    void Seek_To(int64_t ms) override;
    void Set_Volume(int volume) override;
    media::MediaPlayer& Player() { return *player_; }

private:
    std::unique_ptr<media::MediaPlayer> player_;
};

// The one device both players share: opening a file for one closes the other's. Made on
// first use over the media layer; a test may put a stand-in in its place (nullptr: back).
ShowAudio& Tivra_Audio();
void Use_Tivra_Audio(ShowAudio* device);

} // namespace zellforn
