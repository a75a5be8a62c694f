#pragma once
// Playing a sound file: a GStreamer playbin behind the few calls the players need (open,
// duration, position, seek, play, pause, stop, rate, volume, end of stream).
//
// The player is an event source of the window runtime: its bus messages (end of stream,
// errors) are taken on the window thread inside DoEvents, so the callbacks run there.
// The sound goes to the default output; a player made silent (or one whose output cannot
// start) plays into a sink that keeps real time, or with `synchronised` false as fast as
// the file decodes, so tests reach the end of a stream without waiting for it.
#include "platform/forms/EventLoop.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

struct _GstElement;
struct _GstBus;

namespace media {

struct MediaOptions {
    bool silent = false;
    bool synchronised = true;
};

class MediaPlayer final : public rt::EventSource {
public:
    explicit MediaPlayer(MediaOptions options = {});
    ~MediaPlayer() override;
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    // Opens `path` (a native path; never parsed as anything but a file name) and waits until
    // it is ready, paused at 0. False, with the player closed, when it is no playable file.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return pipeline_ != nullptr; }

    // Milliseconds; -1 when not known (nothing open).
    std::int64_t DurationMs() const;
    std::int64_t PositionMs() const;

    bool Seek(std::int64_t ms);
    bool Play();
    bool Pause();
    // Pauses and goes back to the start.
    bool Stop();
    bool IsPlaying() const { return playing_; }

    // Playback speed (1 = normal; above 0); applies from the current position.
    bool SetRate(double rate);
    double Rate() const { return rate_; }
    // 0 .. 1 (values outside are taken into it).
    void SetVolume(double volume);
    double Volume() const;

    // Whether the end of the stream was reached since the last Open, Seek, Play or Stop.
    bool AtEnd() const { return at_end_; }
    // Called on the window thread when the end is reached / when playback fails.
    void OnEndOfStream(std::function<void()> handler) { on_end_ = std::move(handler); }
    void OnError(std::function<void(const std::string&)> handler) { on_error_ = std::move(handler); }

    // rt::EventSource
    bool Poll() override;
    bool Descriptors(std::vector<int>& fds) const override;

private:
    bool Wait_For_State() const;
    bool Seek_To(std::int64_t ns);

    MediaOptions options_;
    ::_GstElement* pipeline_ = nullptr;
    ::_GstBus* bus_ = nullptr;
    int bus_fd_ = -1;
    double rate_ = 1.0;
    bool playing_ = false;
    bool at_end_ = false;
    bool registered_ = false;
    std::function<void()> on_end_;
    std::function<void(const std::string&)> on_error_;
};

} // namespace media
