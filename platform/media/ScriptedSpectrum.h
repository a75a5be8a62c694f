#pragma once
// The tests' source: installs as told, hands out the spectra the test set, and counts the
// calls. A channel without values set reads as none.
#include "platform/media/Spectrum.h"

#include <array>

namespace media {

class ScriptedSpectrum final : public SpectrumSource {
public:
    bool Install() override {
        ++installs;
        return installs_;
    }
    int Count() override;
    bool Read(int channel, std::vector<std::uint8_t>& values) override;
    void Stop() override { ++stops; }

    void SetInstallable(bool ok) { installs_ = ok; }
    // Both channels' values (the counts must match, or Count reports 0).
    void Set(int channel, std::vector<std::uint8_t> values);
    // The same value `count` times on both channels.
    void Fill(int count, std::uint8_t value);
    // Reads fail from now on (true) or work again.
    void SetFailing(bool failing) { failing_ = failing; }

    int installs = 0;
    int reads = 0;
    int stops = 0;

private:
    bool installs_ = true;
    bool failing_ = false;
    std::array<std::vector<std::uint8_t>, 2> values_;
};

} // namespace media
