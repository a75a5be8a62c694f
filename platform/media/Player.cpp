/*
 * Picks the player from the environment on each CreatePlayer call and keeps the process-wide
 * lookup of native windows, which any thread may read.
 */
#include "platform/media/Player.h"

#include "platform/media/MediaPlayer.h"
#include "platform/media/NullPlayer.h"

#include <atomic>
#include <cstdlib>
#include <string_view>

namespace media {

namespace {
std::atomic<NativeWindowLookup> nativeWindowLookup{nullptr};
}

std::unique_ptr<Player> CreatePlayer() {
    const char* choice = std::getenv("KORVANDALE_MEDIA");
    // An unset variable counts as empty, since a string_view must not be built from null.
    const std::string_view kind = choice ? choice : "";
    if (kind == "none") return std::make_unique<NullPlayer>();
    return std::make_unique<MediaPlayer>(MediaOptions{kind == "silent", true, nullptr});
}

void SetNativeWindowLookup(NativeWindowLookup lookup) { nativeWindowLookup = lookup; }

std::uintptr_t NativeWindowFor(std::int64_t runtimeHandle) {
    // Loaded once, so the pointer tested is the pointer called.
    const NativeWindowLookup lookup = nativeWindowLookup.load();
    return runtimeHandle != 0 && lookup ? lookup(runtimeHandle) : 0;
}

} // namespace media
