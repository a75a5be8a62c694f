/*
 * Turns decibel levels into bytes and picks the spectrum backend from the environment.
 */
#include "platform/media/Spectrum.h"

#include "platform/media/MonitorSpectrum.h"
#include "platform/media/NullSpectrum.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

namespace media {

std::uint8_t SpectrumValueOfDb(double db, double floorDb) {
    if (!(floorDb < 0)) return 0;
    if (!(db > floorDb)) return 0;  // also NaN
    if (db >= 0) return 255;
    // For -40 dB over a floor of -80 this is 40 * 255 / 80 = 127.5, which lround takes to 128.
    return static_cast<std::uint8_t>(std::lround((db - floorDb) * 255.0 / -floorDb));
}

std::unique_ptr<SpectrumSource> CreateSpectrumSource() {
    const char* choice = std::getenv("KORVANDALE_SPECTRUM");
    if (choice && std::string_view(choice) == "none") return std::make_unique<NullSpectrum>();
    return std::make_unique<MonitorSpectrum>();
}

} // namespace media
