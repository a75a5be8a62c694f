#pragma once
// The source without audio: it never installs and has no values.
#include "platform/media/Spectrum.h"

namespace media {

class NullSpectrum final : public SpectrumSource {
public:
    bool Install() override { return false; }
    int Count() override { return 0; }
    bool Read(int, std::vector<std::uint8_t>& values) override {
        values.clear();
        return false;
    }
};

} // namespace media
