/*
 * Runs a GStreamer pipeline that turns sound into one byte per frequency band for two channels.
 * Install only arms the source; the next Count or Read goes through Ensure_Running to
 * Start_Pipeline. From then on Bus_Sync runs on whichever thread posts a message and hands spectra
 * to Take_Spectrum, which swaps a finished snapshot into latest_. That snapshot, the error text
 * and the end and failure flags are shared under mutex_. The pipeline must be brought down without
 * holding mutex_, since a handler still running may be waiting for it.
 */
#include "platform/media/MonitorSpectrum.h"

#include "platform/media/GeneratedCode.h"

#include <gst/gst.h>

#include <algorithm>
#include <cstdlib>

#include <sys/stat.h>
#include <mutex>

namespace media {
namespace {

// A value of the message's magnitude field: an array (or list) of numbers.
guint Spectrum_Size(const GValue* v) {
    // Sizes and elements accept both GStreamer containers; another type counts as empty, so loops
    // over it do nothing.
    if (GST_VALUE_HOLDS_ARRAY(v)) return gst_value_array_get_size(v);
    if (GST_VALUE_HOLDS_LIST(v)) return gst_value_list_get_size(v);
    return 0;
}
const GValue* Spectrum_At(const GValue* v, guint i) {
    if (GST_VALUE_HOLDS_ARRAY(v)) return gst_value_array_get_value(v, i);
    if (GST_VALUE_HOLDS_LIST(v)) return gst_value_list_get_value(v, i);
    return nullptr;
}
double Spectrum_Number(const GValue* v) {
    // A missing or non-floating value becomes -1000 dB, far under the default floor of -80, so
    // that band reads as 0.
    if (!v) return -1000;
    if (G_VALUE_HOLDS_FLOAT(v)) return g_value_get_float(v);
    if (G_VALUE_HOLDS_DOUBLE(v)) return g_value_get_double(v);
    return -1000;
}

} // namespace

MonitorSpectrum::MonitorSpectrum(MonitorSpectrumOptions options) : options_(std::move(options)) {
    // Out-of-range options are pulled in rather than refused: 1 band becomes 2, an interval of 0
    // becomes 1 ms.
    options_.bands = std::clamp(options_.bands, 2, 4096);
    options_.intervalMs = std::clamp(options_.intervalMs, 1, 1000);
}

MonitorSpectrum::~MonitorSpectrum() { Stop_Pipeline(); }

// Safe to repeat: without a pipeline it returns at once. Callers must not hold mutex_, because
// going to the NULL state waits for streaming threads that may be inside Bus_Sync.
void MonitorSpectrum::Stop_Pipeline() {
    if (!pipeline_) return;
    // Streaming ends first, then the handler that carries `this` is taken off, and only then is
    // the reference dropped.
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    if (GstBus* bus = gst_element_get_bus(pipeline_)) {
        gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
        gst_object_unref(bus);
    }
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
}

// A PulseAudio server (or PipeWire's service for its clients) named by PULSE_SERVER, or its
// socket in the user's runtime folder.
static bool Spectrum_AudioServerReachable() {
    // A named server is taken at its word; no connection is tried.
    if (const char* server = std::getenv("PULSE_SERVER"); server && *server) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime) return false;
    struct stat st {};
    // With XDG_RUNTIME_DIR=/run/user/1000 this looks for /run/user/1000/pulse/native. A plain file
    // of that name does not count, it has to be a socket.
    return ::stat((std::string(runtime) + "/pulse/native").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

bool MonitorSpectrum::Install() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // A running pipeline is kept, so repeated Installs do not restart it. A failed one falls
        // through and is armed again.
        if (pipeline_ && !failed_) return true;
    }
    if (options_.needsAudioServer && !Spectrum_AudioServerReachable()) {
        std::lock_guard<std::mutex> lock(mutex_);
        error_ = "no audio server";
        wanted_ = false;
        return false;
    }
    wanted_ = true;
    return true;
}

void MonitorSpectrum::Stop() {
    // Disarmed first, so a later Count or Read cannot start the pipeline again without a new
    // Install. The snapshot is cleared after streaming has ended, otherwise a late message could
    // fill it again.
    wanted_ = false;
    Stop_Pipeline();
    std::lock_guard<std::mutex> lock(mutex_);
    latest_ = {};
}

void MonitorSpectrum::Ensure_Running() {
    if (!wanted_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pipeline_ && !failed_) return;
    }
    // One attempt per Install: a source that cannot start reads as silence until then.
    wanted_ = false;
    // Called with mutex_ released: Start_Pipeline locks it itself, and so does Bus_Sync while the
    // pipeline starts.
    Start_Pipeline();
}

bool MonitorSpectrum::Start_Pipeline() {
    // The old pipeline goes before the flags are reset, so its last messages cannot mark the new
    // run as failed or ended.
    Stop_Pipeline();
    std::string startError;
    const bool started = StartGstreamer(&startError);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        failed_ = atEnd_ = false;
        latest_ = {};
        // Empty after a good start, which also wipes the error of an earlier run.
        error_ = startError;
    }
    if (!started) return false;
    // Two channels at a fixed rate, so the bands always cover 0 .. 22050 Hz.
    const std::string description =
        options_.source +
        " ! audioconvert ! audioresample ! audio/x-raw,format=F32LE,channels=2,rate=44100"
        " ! spectrum multi-channel=true post-messages=true message-phase=false message-magnitude=true"
        " bands=" + std::to_string(options_.bands) +
        " threshold=" + std::to_string(static_cast<int>(options_.floorDb)) +
        " interval=" + std::to_string(static_cast<long long>(options_.intervalMs) * 1'000'000) +
        " ! fakesink sync=" + (options_.synchronised ? "true" : "false");
    // With the default options the text asks for 128 bands of about 172 Hz each (22050 / 128), a
    // threshold of -80 and an interval of 40 * 1'000'000 = 40000000 ns.
    GError* error = nullptr;
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    if (error) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            error_ = error->message;
        }
        g_error_free(error);
        // The parser can report an error and still return a partly built pipeline, so both are
        // released.
        if (pipeline) gst_object_unref(pipeline);
        return false;
    }
    if (!pipeline) return false;
    pipeline_ = pipeline;
    GstBus* bus = gst_element_get_bus(pipeline_);
    // Set before PLAYING, so the first messages already reach Bus_Sync instead of piling up in a
    // bus queue that nothing here reads.
    gst_bus_set_sync_handler(bus, reinterpret_cast<GstBusSyncHandler>(&MonitorSpectrum::Bus_Sync), this, nullptr);
    gst_object_unref(bus);
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        Stop_Pipeline();
        std::lock_guard<std::mutex> lock(mutex_);
        // An element's own message, stored by Bus_Sync during the state change, is more exact and
        // is kept.
        if (error_.empty()) error_ = "the sound source does not start";
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // The state change may succeed while a streaming thread has already posted an error; that
    // counts as a failed start too.
    return !failed_;
}

// Runs on the posting thread, so members shared with the window thread are touched under mutex_
// only. The int return and void pointer keep GStreamer's types out of the header, hence the cast
// where it is installed.
int MonitorSpectrum::Bus_Sync(GstBus*, GstMessage* message, void* self) {
    auto* source = static_cast<MonitorSpectrum*>(self);
    switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_ELEMENT: source->Take_Spectrum(message); break;
    case GST_MESSAGE_EOS: {
        std::lock_guard<std::mutex> lock(source->mutex_);
        source->atEnd_ = true;
        source->ended_.notify_all();
        break;
    }
    case GST_MESSAGE_ERROR: {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        std::lock_guard<std::mutex> lock(source->mutex_);
        source->failed_ = true;
        // Old values are dropped, so a failed source reads as silence and not as a frozen picture.
        source->latest_ = {};
        if (error) {
            // The first error stays; later ones are often just its consequences.
            if (source->error_.empty()) source->error_ = error->message;
            g_error_free(error);
        }
        // A failure also wakes WaitForEnd, which would otherwise sit out its whole limit.
        source->ended_.notify_all();
        break;
    }
    default: break;
    }
    // Nothing here needs the window thread: the messages end on this thread.
    gst_message_unref(message);
    // DROP keeps the message off the queue and leaves its reference to the handler, which is why
    // it was released just before.
    return GST_BUS_DROP;
}

void MonitorSpectrum::Take_Spectrum(GstMessage* message) {
    const GstStructure* s = gst_message_get_structure(message);
    // Other elements post element messages as well; only those named "spectrum" carry magnitudes.
    if (!s || !gst_structure_has_name(s, "spectrum")) return;
    const GValue* magnitude = gst_structure_get_value(s, "magnitude");
    if (!magnitude) return;
    std::array<std::vector<std::uint8_t>, 2> values;
    const guint channels = Spectrum_Size(magnitude);
    for (guint c = 0; c < 2; ++c) {
        // A single channel (never with the caps above, but cheap to allow) feeds both.
        const GValue* channel = Spectrum_At(magnitude, std::min(c, channels ? channels - 1 : 0));
        if (!channel) return;
        const guint n = Spectrum_Size(channel);
        values[c].resize(n);
        for (guint i = 0; i < n; ++i)
            values[c][i] = SpectrumValueOfDb(Spectrum_Number(Spectrum_At(channel, i)), options_.floorDb);
    }
    // Count reports the size of channel 0 for both channels, so a spectrum with unequal lengths is
    // discarded whole.
    if (values[0].size() != values[1].size()) return;
    // Parsing and scaling happen before the lock, so the window thread waits at most for a move.
    std::lock_guard<std::mutex> lock(mutex_);
    latest_ = std::move(values);
    ++spectra_;
}

// The first call after Install starts the pipeline and usually still gives 0, until a spectrum has
// arrived.
int MonitorSpectrum::Count() {
    Ensure_Running();
    std::lock_guard<std::mutex> lock(mutex_);
    if (failed_) return 0;
    return static_cast<int>(latest_[0].size());
}

bool MonitorSpectrum::Read(int channel, std::vector<std::uint8_t>& values) {
    // Cleared before any check, so a false result always comes with an empty vector.
    values.clear();
    if (channel < 0 || channel > 1) return false;
    Ensure_Running();
    std::lock_guard<std::mutex> lock(mutex_);
    if (failed_ || latest_[channel].empty()) return false;
    values = latest_[channel];
    return true;
}

// Does not start the pipeline itself: without an earlier Count or Read it waits for the whole
// limit. A failure ends the wait early with false, unless the end had been reached.
bool MonitorSpectrum::WaitForEnd(std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    return ended_.wait_for(lock, limit, [this] { return atEnd_ || failed_; }) && atEnd_;
}

std::string MonitorSpectrum::LastError() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return error_;
}

// The count runs on across Stop and restarts; nothing sets it back.
long MonitorSpectrum::Spectra() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return spectra_;
}

} // namespace media
