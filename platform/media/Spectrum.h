#pragma once
// The audio spectrum the beat automation listens to: two channels (0 left, 1 right) of
// values 0 .. 255, lowest frequency band first, all channels with the same count.
//
// Backends, one file each: MonitorSpectrum (GStreamer: what the desktop plays, taken from the
// default output's monitor), NullSpectrum (no audio server: nothing installs) and
// ScriptedSpectrum (tests set the values). CreateSpectrumSource picks one at start:
// KORVANDALE_SPECTRUM=none gives the null source, anything else the monitor.
//
// Every call comes from the window thread; a backend's own threads only leave the latest
// spectrum where Read picks it up.
#include <cstdint>
#include <memory>
#include <vector>

namespace media {

class SpectrumSource {
public:
    virtual ~SpectrumSource() = default;
    // Whether spectra can come; listening starts with the first Count or Read after it.
    virtual bool Install() = 0;
    // Values per channel of the latest spectrum (0: none yet, or the source failed).
    virtual int Count() = 0;
    // Stops listening until the next Install (nothing when not listening).
    virtual void Stop() {}
    // The latest values of `channel` (0 or 1) into `values`; false (values emptied) when
    // there are none.
    virtual bool Read(int channel, std::vector<std::uint8_t>& values) = 0;
};

// A band's level in decibels on the 0 .. 255 scale: `floorDb` (and below) is 0, 0 dB is 255.
std::uint8_t SpectrumValueOfDb(double db, double floorDb);

// The source chosen for this start (see above).
std::unique_ptr<SpectrumSource> CreateSpectrumSource();

} // namespace media
