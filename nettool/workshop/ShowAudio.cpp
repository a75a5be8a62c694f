#include "nettool/workshop/ShowAudio.h"

#include "platform/media/MediaPlayer.h"

#include <algorithm>

namespace zellforn {

MediaShowAudio::MediaShowAudio(bool silent, bool synchronised)
    : player_(std::make_unique<media::MediaPlayer>(media::MediaOptions{silent, synchronised, nullptr})) {}

MediaShowAudio::~MediaShowAudio() = default;

void MediaShowAudio::Close() { player_->Close(); }
bool MediaShowAudio::Open(const std::string& path) { return player_->Open(path); }

std::optional<int64_t> MediaShowAudio::Status_Length() {
    if (!player_->IsOpen()) return std::nullopt;
    return std::max<int64_t>(player_->DurationMs(), 0);
}
std::optional<int64_t> MediaShowAudio::Status_Position() {
    if (!player_->IsOpen()) return std::nullopt;
    // At its end a sound stands at its length, whatever the last buffer's time was.
    if (player_->AtEnd()) return std::max<int64_t>(player_->DurationMs(), 0);
    return std::max<int64_t>(player_->PositionMs(), 0);
}

void MediaShowAudio::Play() { player_->Play(); }
void MediaShowAudio::Pause() { player_->Pause(); }
void MediaShowAudio::Stop() { player_->Pause(); }
void MediaShowAudio::Seek_To_Start() { player_->Seek(0); }
void MediaShowAudio::Seek_To(int64_t ms) { player_->Seek(ms); }
void MediaShowAudio::Set_Volume(int volume) { player_->SetVolume(std::clamp(volume, 0, 1000) / 1000.0); }

namespace {
ShowAudio* StandIn = nullptr;
}

ShowAudio& Tivra_Audio() {
    if (StandIn) return *StandIn;
    // Never destroyed: the media layer must not be torn down among the program's last statics.
    static MediaShowAudio* device = new MediaShowAudio;
    return *device;
}

void Use_Tivra_Audio(ShowAudio* device) { StandIn = device; }

} // namespace zellforn
