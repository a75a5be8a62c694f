#pragma once
// The GStreamer backend of the media player: one playbin per open file.
//
// The player is an event source of the window runtime: its bus messages (end of stream,
// errors) are taken on the window thread inside DoEvents, so the callbacks run there.
// The sound goes to the default output through a panorama filter (the balance); a player made
// silent (or one whose output cannot start) plays into a sink that keeps real time, or with
// `synchronised` false as fast as the file decodes, so tests reach the end of a stream without
// waiting for it. With a pipeline clock (tests) the silent sink keeps that clock's time instead.
// Pictures go into the native window the front-end gives for the owner handle (through the
// video overlay interface), else into a sink that drops them.
#include "platform/forms/EventLoop.h"
#include "platform/media/PipelineClock.h"
#include "platform/media/Player.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

struct _GstElement;
struct _GstBus;
struct _GstMessage;

namespace media {

struct MediaOptions {
    bool silent = false;
    bool synchronised = true;
    // The clock the pipeline runs on (nullptr: GStreamer's own).
    std::shared_ptr<PipelineClock> clock;
};

class MediaPlayer final : public Player, public rt::EventSource {
public:
    explicit MediaPlayer(MediaOptions options = {});
    ~MediaPlayer() override;
    MediaPlayer(const MediaPlayer&) = delete;
    MediaPlayer& operator=(const MediaPlayer&) = delete;

    bool Open(const std::string& path) override;
    void Close() override;
    bool IsOpen() const override { return pipeline_ != nullptr; }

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
    // The linear level 0 .. 1 (values outside are taken into it); the attenuation follows.
    void SetVolume(double volume);
    double Volume() const;

    int VideoWidth() const override { return video_width_; }
    int VideoHeight() const override { return video_height_; }
    bool SetVideoOwner(std::int64_t runtimeHandle) override;
    std::int64_t VideoOwner() const override { return owner_; }
    bool SetVideoRect(const VideoRect& rect) override;
    VideoRect GetVideoRect() const override {
        std::lock_guard<std::mutex> lock(rect_mutex_);
        return rect_;
    }
    bool SetFullScreen(bool on) override;
    bool FullScreen() const override { return full_screen_; }

    // The end as delivered on the window thread (Poll) or found by WaitForEnd.
    bool AtEnd() override;
    bool WaitForEnd(double ms) override;

    // Called on the window thread when the end is reached / when playback fails.
    void OnEndOfStream(std::function<void()> handler) { on_end_ = std::move(handler); }
    void OnError(std::function<void(const std::string&)> handler) { on_error_ = std::move(handler); }

    // rt::EventSource
    bool Poll() override;
    bool Descriptors(std::vector<int>& fds) const override;

private:
    bool Wait_For_State() const;
    bool Seek_To(std::int64_t ns);
    void Forget_End();
    void Sync_Clock(bool running);
    void Read_Video_Size();
    void Estimate_Duration();
    void Apply_Video_Window();
    std::string Take_Error(const char* fallback);
    static int Bus_Sync(::_GstBus* bus, ::_GstMessage* message, void* self);

    MediaOptions options_;
    ::_GstElement* pipeline_ = nullptr;
    ::_GstElement* panorama_ = nullptr;
    ::_GstElement* overlay_ = nullptr; // the sink that shows pictures in the owner window
    ::_GstBus* bus_ = nullptr;
    int bus_fd_ = -1;
    double rate_ = 1.0;
    std::int32_t attenuation_ = 0;
    std::int32_t balance_ = 0;
    int video_width_ = 0, video_height_ = 0;
    std::int64_t estimated_duration_ = -1;
    std::int64_t owner_ = 0;
    // The owner's native window, looked up on the window thread; the picture sink asks for it
    // on a streaming thread, as it does for the rectangle.
    std::atomic<std::uintptr_t> native_window_{0};
    mutable std::mutex rect_mutex_;
    VideoRect rect_;
    bool full_screen_ = false;
    bool playing_ = false;
    bool at_end_ = false;
    bool registered_ = false;
    // Set on the streaming threads (bus sync handler), read on the window thread.
    std::atomic<bool> eos_seen_{false};
    std::atomic<bool> error_seen_{false};
    std::function<void()> on_end_;
    std::function<void(const std::string&)> on_error_;
};

} // namespace media
