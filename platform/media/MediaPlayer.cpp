#include "platform/media/MediaPlayer.h"

#include <gst/gst.h>

#include <algorithm>
#include <mutex>

namespace media {
namespace {

constexpr GstClockTime kStateWait = 10 * GST_SECOND;

void Init_Gstreamer() {
    static std::once_flag once;
    std::call_once(once, [] { gst_init(nullptr, nullptr); });
}

GstElement* Silent_Sink(bool synchronised) {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (sink) g_object_set(sink, "sync", synchronised ? TRUE : FALSE, nullptr);
    return sink;
}

} // namespace

MediaPlayer::MediaPlayer(MediaOptions options) : options_(options) { Init_Gstreamer(); }

MediaPlayer::~MediaPlayer() { Close(); }

bool MediaPlayer::Wait_For_State() const {
    return gst_element_get_state(pipeline_, nullptr, nullptr, kStateWait) != GST_STATE_CHANGE_FAILURE;
}

bool MediaPlayer::Open(const std::string& path) {
    Close();
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(path.c_str(), &error);
    if (!uri) {
        if (error) g_error_free(error);
        return false;
    }
    for (bool fallback : {false, true}) {
        pipeline_ = gst_element_factory_make("playbin", nullptr);
        if (!pipeline_) break;
        g_object_set(pipeline_, "uri", uri, nullptr);
        // Audio only: pictures in a file are decoded into nothing.
        g_object_set(pipeline_, "video-sink", Silent_Sink(false), nullptr);
        if (options_.silent || fallback)
            g_object_set(pipeline_, "audio-sink", Silent_Sink(options_.synchronised), nullptr);
        bus_ = gst_element_get_bus(pipeline_);
        const bool ready = gst_element_set_state(pipeline_, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE && Wait_For_State();
        if (ready) break;
        // A file that is no media fails the same with either sink; the default output only
        // gets its second chance with the silent sink.
        Close();
        if (options_.silent) break;
    }
    g_free(uri);
    if (!pipeline_) return false;
    // Drop what loading left on the bus (state changes, a stale error from a failed sink).
    gst_bus_set_flushing(bus_, TRUE);
    gst_bus_set_flushing(bus_, FALSE);
    GPollFD fd{};
    gst_bus_get_pollfd(bus_, &fd);
    bus_fd_ = fd.fd;
    rt::AddEventSource(*this);
    registered_ = true;
    rate_ = 1.0;
    return true;
}

void MediaPlayer::Close() {
    if (registered_) rt::RemoveEventSource(*this);
    registered_ = false;
    if (pipeline_) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
    if (bus_) gst_object_unref(bus_);
    pipeline_ = nullptr;
    bus_ = nullptr;
    bus_fd_ = -1;
    playing_ = false;
    at_end_ = false;
}

std::int64_t MediaPlayer::DurationMs() const {
    gint64 ns = -1;
    if (!pipeline_ || !gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &ns) || ns < 0) return -1;
    return ns / GST_MSECOND;
}

std::int64_t MediaPlayer::PositionMs() const {
    gint64 ns = -1;
    if (!pipeline_ || !gst_element_query_position(pipeline_, GST_FORMAT_TIME, &ns) || ns < 0) return -1;
    return ns / GST_MSECOND;
}

bool MediaPlayer::Seek_To(std::int64_t ns) {
    if (!pipeline_) return false;
    at_end_ = false;
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (!gst_element_seek(pipeline_, rate_, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, std::max<std::int64_t>(ns, 0),
                          GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE))
        return false;
    return Wait_For_State();
}

bool MediaPlayer::Seek(std::int64_t ms) { return Seek_To(ms * static_cast<std::int64_t>(GST_MSECOND)); }

bool MediaPlayer::Play() {
    if (!pipeline_) return false;
    if (at_end_) Seek_To(0);
    playing_ = gst_element_set_state(pipeline_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
    return playing_;
}

bool MediaPlayer::Pause() {
    if (!pipeline_) return false;
    playing_ = false;
    return gst_element_set_state(pipeline_, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE && Wait_For_State();
}

bool MediaPlayer::Stop() { return Pause() && Seek_To(0); }

bool MediaPlayer::SetRate(double rate) {
    if (!pipeline_ || !(rate > 0)) return false;
    const std::int64_t at = std::max<std::int64_t>(PositionMs(), 0);
    const double before = rate_;
    rate_ = rate;
    if (!Seek_To(at * static_cast<std::int64_t>(GST_MSECOND))) {
        rate_ = before;
        return false;
    }
    return true;
}

void MediaPlayer::SetVolume(double volume) {
    if (pipeline_) g_object_set(pipeline_, "volume", std::clamp(volume, 0.0, 1.0), nullptr);
}

double MediaPlayer::Volume() const {
    double v = 0;
    if (pipeline_) g_object_get(pipeline_, "volume", &v, nullptr);
    return v;
}

bool MediaPlayer::Poll() {
    if (!bus_) return false;
    bool delivered = false;
    while (GstMessage* msg = gst_bus_pop_filtered(bus_, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
        const GstMessageType type = GST_MESSAGE_TYPE(msg);
        std::string text;
        if (type == GST_MESSAGE_ERROR) {
            GError* error = nullptr;
            gst_message_parse_error(msg, &error, nullptr);
            text = error ? error->message : "playback failed";
            if (error) g_error_free(error);
        }
        gst_message_unref(msg);
        delivered = true;
        playing_ = false;
        // The handlers may close or reopen this player: nothing of it is used after them.
        if (type == GST_MESSAGE_EOS) {
            at_end_ = true;
            if (on_end_) on_end_();
        } else if (on_error_) {
            on_error_(text);
        }
        if (!bus_) break;
    }
    // (Popping by kind drops the other messages, so the descriptor settles.)
    return delivered;
}

bool MediaPlayer::Descriptors(std::vector<int>& fds) const {
    if (bus_fd_ >= 0) fds.push_back(bus_fd_);
    return true;
}

} // namespace media
