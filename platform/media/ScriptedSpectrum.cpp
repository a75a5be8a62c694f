/*
 * Plays back spectra set by a test, so code that listens to a SpectrumSource runs without audio.
 */
#include "platform/media/ScriptedSpectrum.h"

namespace media {

int ScriptedSpectrum::Count() {
    if (failing_ || values_[0].size() != values_[1].size()) return 0;
    return static_cast<int>(values_[0].size());
}

bool ScriptedSpectrum::Read(int channel, std::vector<std::uint8_t>& values) {
    ++reads;
    values.clear();
    // The values were emptied above, so a failed read leaves nothing stale behind.
    if (failing_ || channel < 0 || channel > 1 || values_[channel].empty()) return false;
    values = values_[channel];
    return true;
}

void ScriptedSpectrum::Set(int channel, std::vector<std::uint8_t> values) {
    if (channel >= 0 && channel <= 1) values_[channel] = std::move(values);
}

void ScriptedSpectrum::Fill(int count, std::uint8_t value) {
    // A negative count empties both channels.
    for (auto& v : values_) v.assign(static_cast<std::size_t>(count > 0 ? count : 0), value);
}

} // namespace media
