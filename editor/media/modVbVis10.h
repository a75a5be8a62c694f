#pragma once
// The spectrum link of the beat automation: whether the music's spectrum can be had, and the
// current spectrum of channel 0 (left) or 1 (right), one value 0 .. 255 per band, lowest band
// first. The values come from the platform's spectrum source (what the desktop plays).
#include "platform/media/Spectrum.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace modVbVis10 {

// True when the source is listening (started now if it was not).
bool InstallPlugin();
// Stops listening (the link is off); the next InstallPlugin makes it ready again.
void Beenden();
// The current values of the channel; empty when the source has none or fails.
std::vector<std::uint8_t> GetSpectrum(std::int32_t& Kanal);

// The source in use: the one the platform picks at first use, unless one was set.
media::SpectrumSource& Quelle();
// Replaces the source (tests: a scripted one); nullptr goes back to the platform's choice.
void QuelleSetzen(std::unique_ptr<media::SpectrumSource> quelle);

} // namespace modVbVis10
