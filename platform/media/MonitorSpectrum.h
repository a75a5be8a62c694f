#pragma once
// The GStreamer spectrum source: what the desktop plays, taken from the default output's
// monitor (PulseAudio or PipeWire's PulseAudio service), through the `spectrum` element.
//
// Install only checks that an audio server can be reached (a cheap look for its socket, so the
// program's start-up neither loads GStreamer nor listens); the pipeline starts at the first
// Count or Read after it and runs until Stop, so nothing listens while the link is off.
//
// The pipeline's streaming thread parses each spectrum message into a snapshot under a lock;
// the window thread copies the latest snapshot out in Read, so it never waits for audio.
// Values are decibels above `floorDb` scaled to 0 .. 255 (SpectrumValueOfDb). No audio
// server, or a source that fails, leaves Install false and Count 0 (silence to the caller).
#include "platform/media/Spectrum.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

struct _GstElement;
struct _GstBus;
struct _GstMessage;

namespace media {

struct MonitorSpectrumOptions {
    // The pipeline description of the sound that is analysed (tests: an audiotestsrc).
    std::string source = "pulsesrc device=@DEFAULT_MONITOR@";
    // Install looks for the audio server's socket first (a PulseAudio or PipeWire server).
    bool needsAudioServer = true;
    int bands = 128;          // values per channel, 0 .. 22050 Hz in equal steps
    int intervalMs = 40;      // a spectrum every this many milliseconds of sound
    double floorDb = -80;     // this level and below read as 0
    bool synchronised = true; // false: a finite test source runs as fast as it decodes
};

class MonitorSpectrum final : public SpectrumSource {
public:
    explicit MonitorSpectrum(MonitorSpectrumOptions options = {});
    ~MonitorSpectrum() override;
    MonitorSpectrum(const MonitorSpectrum&) = delete;
    MonitorSpectrum& operator=(const MonitorSpectrum&) = delete;

    bool Install() override;
    int Count() override;
    bool Read(int channel, std::vector<std::uint8_t>& values) override;
    void Stop() override;

    // Waits at most `limit` for the end of a finite source (or its failure); true at the end.
    bool WaitForEnd(std::chrono::milliseconds limit);
    // How many spectra arrived so far.
    long Spectra() const;
    // Why the last Install failed, in GStreamer's words ("" when it did not).
    std::string LastError() const;

private:
    static int Bus_Sync(::_GstBus* bus, ::_GstMessage* message, void* self);
    void Take_Spectrum(::_GstMessage* message);
    void Stop_Pipeline();
    bool Start_Pipeline();
    void Ensure_Running();

    MonitorSpectrumOptions options_;
    ::_GstElement* pipeline_ = nullptr;
    bool wanted_ = false;  // installed: the next Count or Read starts the pipeline

    mutable std::mutex mutex_;  // guards what the streaming thread writes (below)
    std::string error_;
    std::condition_variable ended_;
    std::array<std::vector<std::uint8_t>, 2> latest_;
    long spectra_ = 0;
    bool failed_ = false;
    bool atEnd_ = false;
};

} // namespace media
