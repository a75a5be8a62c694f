#pragma once
// One media player behind the calls the programs make: open a file, play, pause, stop, seek,
// rate, volume (as attenuation in hundredths of a decibel, -10000 .. 0), balance (-10000 left
// .. 10000 right), the native video size, where the picture goes, and the end of the stream.
//
// Backends, one file each: MediaPlayer (GStreamer), NullPlayer (no media at all) and
// ScriptedPlayer (tests set its length, position and failures). CreatePlayer picks one at
// start: KORVANDALE_MEDIA=none gives the null player, =silent GStreamer without sound output,
// anything else GStreamer with sound (a silent sink when no output starts).
//
// Times are nanoseconds (-1: not known). A call that the backend could not carry out returns
// false; LastError() then says why in the backend's words (for the debug log).
#include <cstdint>
#include <memory>
#include <string>

namespace media {

inline constexpr std::int64_t kNsPerMs = 1'000'000;
inline constexpr std::int64_t kNsPerSecond = 1'000'000'000;
inline constexpr std::int32_t kSilentAttenuation = -10000;
inline constexpr std::int32_t kBalanceLimit = 10000;

// Where the picture goes inside the owner window, in pixels.
struct VideoRect {
    int left = 0, top = 0, width = 0, height = 0;
    friend bool operator==(const VideoRect&, const VideoRect&) = default;
};

class Player {
public:
    virtual ~Player() = default;

    // Opens `path` (a native path, never parsed as anything but a file name), paused at 0,
    // at rate 1, full volume, balance 0. False, with the player closed, when it is no media.
    virtual bool Open(const std::string& path) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    virtual std::int64_t DurationNs() = 0;
    virtual std::int64_t PositionNs() = 0;
    // Also while paused; the end of the stream is forgotten.
    virtual bool SeekNs(std::int64_t ns) = 0;

    virtual bool Play() = 0;
    virtual bool Pause() = 0;
    // Pauses and goes back to the start.
    virtual bool Stop() = 0;
    virtual bool IsPlaying() const = 0;

    // Above 0; applies from the current position.
    virtual bool SetRate(double rate) = 0;
    virtual double Rate() const = 0;

    // Read back exactly as set (the linear level the output gets is derived from it).
    virtual bool SetAttenuation(std::int32_t hundredthsDb) = 0;
    virtual std::int32_t Attenuation() const = 0;
    virtual bool SetBalance(std::int32_t balance) = 0;
    virtual std::int32_t Balance() const = 0;

    // The picture's native size; 0 x 0 for a file without pictures.
    virtual int VideoWidth() const = 0;
    virtual int VideoHeight() const = 0;
    // The picture goes into the native window the front-end gives for this runtime window
    // handle (0: none, the picture is dropped); the rectangle is inside that window.
    virtual bool SetVideoOwner(std::int64_t runtimeHandle) = 0;
    virtual std::int64_t VideoOwner() const = 0;
    virtual bool SetVideoRect(const VideoRect& rect) = 0;
    virtual VideoRect GetVideoRect() const = 0;
    virtual bool SetFullScreen(bool on) = 0;
    virtual bool FullScreen() const = 0;

    // Whether the end of the stream was reached since the last Open, Seek, Play or Stop.
    virtual bool AtEnd() = 0;
    // Waits at most `ms` on the program's clock (win::CurrentClock) for the end of the stream,
    // delivering nothing else; true when the end was reached.
    virtual bool WaitForEnd(double ms) = 0;

    const std::string& LastError() const { return error_; }

    // Conveniences in milliseconds (-1: not known).
    std::int64_t DurationMs() {
        const std::int64_t ns = DurationNs();
        return ns < 0 ? -1 : ns / kNsPerMs;
    }
    std::int64_t PositionMs() {
        const std::int64_t ns = PositionNs();
        return ns < 0 ? -1 : ns / kNsPerMs;
    }
    bool Seek(std::int64_t ms) { return SeekNs(ms * kNsPerMs); }

protected:
    std::string error_;
};

// The backend chosen for this start (see above).
std::unique_ptr<Player> CreatePlayer();

// The native window for a runtime window handle; the front-end installs the lookup (none
// installed, or 0 returned: no native window, the picture is dropped).
using NativeWindowLookup = std::uintptr_t (*)(std::int64_t runtimeHandle);
void SetNativeWindowLookup(NativeWindowLookup lookup);
std::uintptr_t NativeWindowFor(std::int64_t runtimeHandle);

} // namespace media
