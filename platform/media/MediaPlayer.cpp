/*
 * Plays one media file at a time through a GStreamer playbin. Open builds the pipeline, brings it
 * to PAUSED so that stream facts can be read, and registers the player with the event loop through
 * the bus descriptor. GStreamer's threads report through Bus_Sync, which sets flags and hands the
 * picture sink its window; Poll later takes the same messages off the bus and calls the handlers.
 * With a clock in the options, calls that depend on the stream's progress go through Sync_Clock
 * first. Close undoes all of this and runs before each Open and on destruction.
 */
#include "platform/media/MediaPlayer.h"

#include "platform/media/GeneratedCode.h"
#include "platform/win/Clock.h"

#include <gst/gst.h>
#include <gst/video/videooverlay.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace media {
namespace {

// The longest that one state change or seek may block the caller.
constexpr GstClockTime kStateWait = 10 * GST_SECOND;
// How long one step of an end-of-stream wait lets pass on the program's clock.
constexpr std::int64_t kEndWaitStepNs = 5 * kNsPerMs;

// A synchronised fakesink consumes data at the pace of the pipeline's clock; an unsynchronised one
// takes it as fast as it arrives. Null when the element cannot be made.
GstElement* Silent_Sink(bool synchronised) {
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    if (sink) g_object_set(sink, "sync", synchronised ? TRUE : FALSE, nullptr);
    return sink;
}

// Hundredths of a decibel to the linear level; the bottom of the scale is silence.
double Linear_Level(std::int32_t attenuation) {
    // Amplitude falls by a factor of ten every 20 dB: 0 gives 1.0, -600 gives about 0.501, -2000
    // gives 0.1. The bottom of the scale needs its own case because the formula never reaches
    // zero.
    if (attenuation <= kSilentAttenuation) return 0.0;
    return std::pow(10.0, attenuation / 2000.0);
}

} // namespace

// GStreamer starts with the first file opened (reading its plugin registry takes a while).
MediaPlayer::MediaPlayer(MediaOptions options) : options_(std::move(options)) {}

// The bus handler and the event loop both hold a plain pointer to this object, so they must be
// detached before it goes.
MediaPlayer::~MediaPlayer() { Close(); }

// Only a failed change gives false. A wait that runs out returns GST_STATE_CHANGE_ASYNC, which
// passes as success here.
bool MediaPlayer::Wait_For_State() const {
    return gst_element_get_state(pipeline_, nullptr, nullptr, kStateWait) != GST_STATE_CHANGE_FAILURE;
}

// Runs on whichever thread posts the message, often a streaming thread, so it touches only the
// atomic members and the rectangle under its mutex. Passing the message on leaves it queued for
// Poll; the flags tell of an end or error before Poll gets there.
int MediaPlayer::Bus_Sync(GstBus*, GstMessage* message, void* self) {
    auto* player = static_cast<MediaPlayer*>(self);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS: player->eos_seen_ = true; break;
    case GST_MESSAGE_ERROR: player->error_seen_ = true; break;
    case GST_MESSAGE_ELEMENT:
        // The picture sink asks for its window: the owner's native window, in the rectangle.
        if (gst_is_video_overlay_prepare_window_handle_message(message)) {
            // (The window was looked up on the window thread; this is a streaming thread.)
            auto* overlay = GST_VIDEO_OVERLAY(GST_MESSAGE_SRC(message));
            gst_video_overlay_set_window_handle(overlay, player->native_window_.load());
            VideoRect r;
            {
                // Copied out so that the lock is not held during the calls into the sink.
                std::lock_guard<std::mutex> lock(player->rect_mutex_);
                r = player->rect_;
            }
            if (r.width > 0 && r.height > 0) gst_video_overlay_set_render_rectangle(overlay, r.left, r.top, r.width, r.height);
        }
        break;
    default: break;
    }
    return GST_BUS_PASS;
}

// Takes the oldest error off the bus, so Poll will not report it a second time; other messages
// queued before it are discarded by the filtered pop. Without an error the fallback text stands.
std::string MediaPlayer::Take_Error(const char* fallback) {
    std::string text = fallback;
    if (!bus_) return text;
    if (GstMessage* msg = gst_bus_pop_filtered(bus_, GST_MESSAGE_ERROR)) {
        GError* error = nullptr;
        gchar* debug = nullptr;
        gst_message_parse_error(msg, &error, &debug);
        if (error) text = error->message;
        if (debug && *debug) text += std::string(" (") + debug + ")";
        if (error) g_error_free(error);
        g_free(debug);
        gst_message_unref(msg);
    }
    return text;
}

bool MediaPlayer::Open(const std::string& path) {
    Close();
    error_.clear();
    if (!StartGstreamer(&error_)) return false;
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(path.c_str(), &error);
    if (!uri) {
        error_ = error ? error->message : "no file name";
        if (error) g_error_free(error);
        return false;
    }
    // Looked up before the pipeline leaves NULL, because the sink asks for its window while the
    // first picture is being prepared.
    const std::uintptr_t window = NativeWindowFor(owner_);
    native_window_ = window;
    // The first pass uses playbin's default audio output unless the options ask for silence; the
    // second puts the silent sink in its place, so a machine without working sound can still play.
    for (bool fallback : {false, true}) {
        pipeline_ = gst_element_factory_make("playbin", nullptr);
        if (!pipeline_) {
            error_ = "the GStreamer element playbin is missing";
            break;
        }
        g_object_set(pipeline_, "uri", uri, nullptr);
        // Pictures go to the owner's window when the front-end gives one; else nowhere.
        GstElement* video = window && !options_.silent ? gst_element_factory_make("autovideosink", nullptr) : nullptr;
        g_object_set(pipeline_, "video-sink", video ? video : Silent_Sink(false), nullptr);
        if (options_.silent || fallback)
            g_object_set(pipeline_, "audio-sink", Silent_Sink(options_.synchronised || options_.clock), nullptr);
        // Optional: without this element the file plays all the same and only SetBalance fails.
        panorama_ = gst_element_factory_make("audiopanorama", nullptr);
        if (panorama_) {
            // Turns the floating reference into one of our own, so `panorama_` stays valid for
            // SetBalance until Close releases it.
            gst_object_ref_sink(panorama_);
            g_object_set(pipeline_, "audio-filter", panorama_, nullptr);
        }
        if (options_.clock) gst_pipeline_use_clock(GST_PIPELINE(pipeline_), options_.clock->Clock());
        bus_ = gst_element_get_bus(pipeline_);
        // Installed before the change to PAUSED, since the window request and early errors are
        // posted during it.
        gst_bus_set_sync_handler(bus_, reinterpret_cast<GstBusSyncHandler>(&MediaPlayer::Bus_Sync), this, nullptr);
        // Reaching PAUSED means the file was recognised and its first data decoded, which the size
        // and duration reads below rely on.
        const bool ready = gst_element_set_state(pipeline_, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE && Wait_For_State();
        if (ready) break;
        error_ = Take_Error("the file does not play");
        // A file that is no media fails the same with either sink; the default output only
        // gets its second chance with the silent sink.
        const std::string reason = error_;
        Close();
        error_ = reason;
        // With silence asked for, a second pass would build the same pipeline again.
        if (options_.silent) break;
    }
    g_free(uri);
    // Close has cleared the pointer after each failed pass, so null here means that no pass
    // succeeded.
    if (!pipeline_) return false;
    // Drop what loading left on the bus (state changes, a stale error from a failed sink).
    gst_bus_set_flushing(bus_, TRUE);
    gst_bus_set_flushing(bus_, FALSE);
    // Cleared after the flush: a failed sink may have set the flag during loading, and it would
    // otherwise look like an error of the playback to come.
    error_seen_ = false;
    eos_seen_ = false;
    GPollFD fd{};
    // The descriptor becomes readable while messages wait on the bus, which lets the event loop
    // sleep until Poll has work.
    gst_bus_get_pollfd(bus_, &fd);
    bus_fd_ = fd.fd;
    rt::AddEventSource(*this);
    registered_ = true;
    rate_ = 1.0;
    attenuation_ = 0;
    balance_ = 0;
    Read_Video_Size();
    Estimate_Duration();
    return true;
}

// Takes the size from the caps negotiated on the first video pad. Both numbers stay 0 unless both
// are present and positive; SetVideoRect and SetFullScreen read a width of 0 as "no pictures".
void MediaPlayer::Read_Video_Size() {
    video_width_ = video_height_ = 0;
    gint streams = 0;
    g_object_get(pipeline_, "n-video", &streams, nullptr);
    if (streams <= 0) return;
    GstPad* pad = nullptr;
    g_signal_emit_by_name(pipeline_, "get-video-pad", 0, &pad);
    if (!pad) return;
    if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
        if (gst_caps_get_size(caps) > 0) {
            const GstStructure* s = gst_caps_get_structure(caps, 0);
            gint w = 0, h = 0;
            if (gst_structure_get_int(s, "width", &w) && gst_structure_get_int(s, "height", &h) && w > 0 && h > 0) {
                video_width_ = w;
                video_height_ = h;
            }
        }
        gst_caps_unref(caps);
    }
    gst_object_unref(pad);
}

// May be called at any time, also twice or after a half-finished Open, as each step checks what
// exists. The order matters: the event source goes first, then the NULL state stops the streaming
// threads, and only then are the references dropped. The owner and the rectangle are kept for the
// next file.
void MediaPlayer::Close() {
    if (registered_) rt::RemoveEventSource(*this);
    registered_ = false;
    if (pipeline_) {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
    if (panorama_) gst_object_unref(panorama_);
    if (overlay_) gst_object_unref(overlay_);
    if (bus_) {
        // The handler carries `this`, and someone else's reference could keep the bus alive longer
        // than the player.
        gst_bus_set_sync_handler(bus_, nullptr, nullptr, nullptr);
        gst_object_unref(bus_);
    }
    pipeline_ = nullptr;
    panorama_ = nullptr;
    overlay_ = nullptr;
    bus_ = nullptr;
    bus_fd_ = -1;
    playing_ = false;
    video_width_ = video_height_ = 0;
    estimated_duration_ = -1;
    full_screen_ = false;
    Forget_End();
}

// Both marks go together: `eos_seen_` is set as soon as the message is posted, `at_end_` when Poll
// or WaitForEnd notices it. Leaving either would make Play start over from the beginning.
void MediaPlayer::Forget_End() {
    at_end_ = false;
    eos_seen_ = false;
}

// Does nothing without a clock in the options. The callback turns true once the stream has ended
// or failed, and reads only atomics.
void MediaPlayer::Sync_Clock(bool running) {
    if (!options_.clock || !pipeline_) return;
    options_.clock->Sync(
        running && playing_,
        [](void* self) {
            auto* p = static_cast<MediaPlayer*>(self);
            return p->eos_seen_.load() || p->error_seen_.load();
        },
        this);
}

std::int64_t MediaPlayer::DurationNs() {
    gint64 ns = -1;
    if (!pipeline_) return -1;
    // An answer from the pipeline wins over the estimate, so the value can change during playback;
    // -1 means that neither is known.
    if (!gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &ns) || ns < 0) return estimated_duration_;
    return ns;
}

// A stream whose parser learns its length only while it plays (MP3 without an index): the
// file's size at the stream's bit rate, as the parser itself will estimate it.
void MediaPlayer::Estimate_Duration() {
    estimated_duration_ = -1;
    gint streams = 0;
    g_object_get(pipeline_, "n-audio", &streams, nullptr);
    gint64 bytes = -1;
    if (streams <= 0 || !gst_element_query_duration(pipeline_, GST_FORMAT_BYTES, &bytes) || bytes <= 0) return;
    GstTagList* tags = nullptr;
    g_signal_emit_by_name(pipeline_, "get-audio-tags", 0, &tags);
    if (!tags) return;
    guint bitrate = 0;
    // The nominal rate is consulted only when the actual one is missing or zero.
    if (!gst_tag_list_get_uint(tags, GST_TAG_BITRATE, &bitrate) || bitrate == 0)
        gst_tag_list_get_uint(tags, GST_TAG_NOMINAL_BITRATE, &bitrate);
    gst_tag_list_unref(tags);
    // 4,000,000 bytes at 128,000 bit/s give 32,000,000 / 128,000 = 250 s, in nanoseconds. The
    // scaling helper works with a wider intermediate, as bytes times 8 * GST_SECOND exceeds 64
    // bits from about 2.3 GB.
    if (bitrate > 0) estimated_duration_ = static_cast<std::int64_t>(gst_util_uint64_scale(static_cast<guint64>(bytes), 8 * GST_SECOND, bitrate));
}

std::int64_t MediaPlayer::PositionNs() {
    if (!pipeline_) return -1;
    Sync_Clock(true);
    gint64 ns = -1;
    if (!gst_element_query_position(pipeline_, GST_FORMAT_TIME, &ns) || ns < 0) return -1;
    return ns;
}

bool MediaPlayer::Seek_To(std::int64_t ns) {
    if (!pipeline_) return false;
    Sync_Clock(true);
    // Before the seek, not after it: a target close to the end may bring a new end-of-stream at
    // once, and that one must count.
    Forget_End();
    const auto flags = static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    // The flush drops data already queued, so the new position takes effect at once. Each seek
    // carries `rate_`, negative targets become 0, and the stop position is left as it is.
    if (!gst_element_seek(pipeline_, rate_, GST_FORMAT_TIME, flags, GST_SEEK_TYPE_SET, std::max<std::int64_t>(ns, 0),
                          GST_SEEK_TYPE_NONE, GST_CLOCK_TIME_NONE)) {
        error_ = "the seek was refused";
        return false;
    }
    return Wait_For_State();
}

bool MediaPlayer::SeekNs(std::int64_t ns) { return Seek_To(ns); }

bool MediaPlayer::Play() {
    if (!pipeline_) return false;
    // Starting after the end means starting over; `eos_seen_` covers an end that Poll has not
    // delivered yet.
    if (at_end_ || eos_seen_) Seek_To(0);
    // The running time starts from the clock as it is now.
    Sync_Clock(false);
    playing_ = gst_element_set_state(pipeline_, GST_STATE_PLAYING) != GST_STATE_CHANGE_FAILURE;
    if (!playing_) error_ = Take_Error("the file does not play");
    return playing_;
}

bool MediaPlayer::Pause() {
    if (!pipeline_) return false;
    // Must come before `playing_` is cleared, because Sync_Clock passes that flag on and the
    // stream is still running up to here.
    Sync_Clock(true);
    playing_ = false;
    return gst_element_set_state(pipeline_, GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE && Wait_For_State();
}

// Leaves the file open, paused at its start; no seek is tried when pausing fails.
bool MediaPlayer::Stop() { return Pause() && Seek_To(0); }

// The speed is changed by seeking to the current position, so `rate_` has to be set before Seek_To
// reads it and is put back if that fails. The negated test also turns away NaN; an unknown
// position counts as 0.
bool MediaPlayer::SetRate(double rate) {
    if (!pipeline_ || !(rate > 0)) return false;
    const std::int64_t at = std::max<std::int64_t>(PositionNs(), 0);
    const double before = rate_;
    rate_ = rate;
    if (!Seek_To(at)) {
        rate_ = before;
        return false;
    }
    return true;
}

bool MediaPlayer::SetAttenuation(std::int32_t hundredthsDb) {
    if (!pipeline_) return false;
    attenuation_ = std::clamp(hundredthsDb, kSilentAttenuation, 0);
    g_object_set(pipeline_, "volume", Linear_Level(attenuation_), nullptr);
    return true;
}

void MediaPlayer::SetVolume(double volume) {
    if (!pipeline_) return;
    volume = std::clamp(volume, 0.0, 1.0);
    g_object_set(pipeline_, "volume", volume, nullptr);
    // The inverse of Linear_Level, to keep both scales in step: 0.5 gives 2000 * log10(0.5),
    // rounded to -602. Zero is handled apart because its logarithm is minus infinity.
    attenuation_ = volume <= 0 ? kSilentAttenuation
                               : std::clamp(static_cast<std::int32_t>(std::lround(2000.0 * std::log10(volume))), kSilentAttenuation, 0);
}

double MediaPlayer::Volume() const {
    double v = 0;
    if (pipeline_) g_object_get(pipeline_, "volume", &v, nullptr);
    return v;
}

bool MediaPlayer::SetBalance(std::int32_t balance) {
    if (!pipeline_) return false;
    if (!panorama_) {
        error_ = "the GStreamer element audiopanorama is missing";
        return false;
    }
    balance_ = std::clamp(balance, -kBalanceLimit, kBalanceLimit);
    // Maps the range onto -1.0 … 1.0; half of kBalanceLimit gives 0.5. The cast comes before the
    // division, which would otherwise drop the fraction.
    g_object_set(panorama_, "panorama", static_cast<gfloat>(balance_) / kBalanceLimit, nullptr);
    return true;
}

void MediaPlayer::Apply_Video_Window() {
    if (!pipeline_) return;
    GstElement* sink = nullptr;
    g_object_get(pipeline_, "video-sink", &sink, nullptr);
    if (!sink) return;
    // autovideosink is a bin around the real sink, so the overlay is searched for inside it. Both
    // branches yield a reference of their own, released at the end; a silent sink has no overlay
    // and ends the call.
    GstElement* overlay = GST_IS_BIN(sink) ? gst_bin_get_by_interface(GST_BIN(sink), GST_TYPE_VIDEO_OVERLAY)
                                           : (GST_IS_VIDEO_OVERLAY(sink) ? GST_ELEMENT(gst_object_ref(sink)) : nullptr);
    gst_object_unref(sink);
    if (!overlay) return;
    gst_video_overlay_set_window_handle(GST_VIDEO_OVERLAY(overlay), native_window_.load());
    if (rect_.width > 0 && rect_.height > 0)
        gst_video_overlay_set_render_rectangle(GST_VIDEO_OVERLAY(overlay), rect_.left, rect_.top, rect_.width, rect_.height);
    // Asks for a redraw, since a paused pipeline sends no new picture by itself.
    gst_video_overlay_expose(GST_VIDEO_OVERLAY(overlay));
    gst_object_unref(overlay);
}

// Works without an open file too: the owner is remembered, and Open looks its window up again.
bool MediaPlayer::SetVideoOwner(std::int64_t runtimeHandle) {
    owner_ = runtimeHandle;
    native_window_ = NativeWindowFor(owner_);
    Apply_Video_Window();
    return true;
}

bool MediaPlayer::SetVideoRect(const VideoRect& rect) {
    if (!pipeline_ || video_width_ == 0) {
        error_ = "the file shows no pictures";
        return false;
    }
    {
        // Bus_Sync may be reading the rectangle on a streaming thread.
        std::lock_guard<std::mutex> lock(rect_mutex_);
        rect_ = rect;
    }
    Apply_Video_Window();
    return true;
}

bool MediaPlayer::SetFullScreen(bool on) {
    if (!pipeline_ || video_width_ == 0) {
        error_ = "the file shows no pictures";
        return false;
    }
    // Filling the screen is the owner window's business (the front-end); the mode is kept.
    full_screen_ = on;
    return true;
}

bool MediaPlayer::AtEnd() { return at_end_; }

// Looks for the end before the time, so a wait of 0 ms still reports an end already reached. The
// bus is not read here: the message stays queued, and the end handler runs at the next Poll.
bool MediaPlayer::WaitForEnd(double ms) {
    win::Clock& clock = win::CurrentClock();
    const std::int64_t until = clock.NowNs() + win::Clock::MsToNs(ms);
    for (;;) {
        Sync_Clock(true);
        if (eos_seen_) at_end_ = true;
        if (at_end_) return true;
        const std::int64_t now = clock.NowNs();
        if (now >= until) return false;
        // The last step is cut to what remains: 12 ms pass as 5, 5 and 2.
        clock.WaitNs(std::min(until - now, kEndWaitStepNs));
    }
}

// Delivers waiting ends and errors on the caller's thread and returns whether there were any. An
// error's text is stored before its handler runs.
bool MediaPlayer::Poll() {
    if (!bus_) return false;
    Sync_Clock(true);
    bool delivered = false;
    while (GstMessage* msg = gst_bus_pop_filtered(bus_, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
        const GstMessageType type = GST_MESSAGE_TYPE(msg);
        std::string text;
        if (type == GST_MESSAGE_ERROR) {
            GError* error = nullptr;
            gst_message_parse_error(msg, &error, nullptr);
            text = error ? error->message : "playback failed";
            if (error) g_error_free(error);
            error_ = text;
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
        // A handler that closed the player leaves no bus to read; after a reopen the loop goes on
        // with the new one.
        if (!bus_) break;
    }
    // (Popping by kind drops the other messages, so the descriptor settles.)
    return delivered;
}

bool MediaPlayer::Descriptors(std::vector<int>& fds) const {
    // Nothing is added while no file is open, as Close resets the descriptor to -1.
    if (bus_fd_ >= 0) fds.push_back(bus_fd_);
    return true;
}

} // namespace media
