/*
 * Gives the refused calls one shared path: a fixed reason in error_, then false.
 */
#include "platform/media/NullPlayer.h"

namespace media {

namespace {
constexpr const char* kNoMedia = "media playback is switched off (KORVANDALE_MEDIA=none)";
}

bool NullPlayer::Open(const std::string&) { return Refuse(); }

bool NullPlayer::Refuse() {
    error_ = kNoMedia;
    return false;
}

} // namespace media
