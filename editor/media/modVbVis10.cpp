/*
 * Holds one spectrum source in a function-local static, created on demand, through which starting,
 * stopping and reading all pass.
 */
#include "editor/media/modVbVis10.h"

namespace modVbVis10 {
namespace {
std::unique_ptr<media::SpectrumSource>& QuellenSpeicher() {
    static std::unique_ptr<media::SpectrumSource> quelle;
    return quelle;
}
} // namespace

media::SpectrumSource& Quelle() {
    auto& q = QuellenSpeicher();
    // Also refills the slot after QuelleSetzen(nullptr), so even Beenden can create a source.
    if (!q) q = media::CreateSpectrumSource();
    return *q;
}

// The assignment destroys the previous source; references obtained earlier from Quelle() then
// dangle.
void QuelleSetzen(std::unique_ptr<media::SpectrumSource> quelle) { QuellenSpeicher() = std::move(quelle); }

bool InstallPlugin() { return Quelle().Install(); }

void Beenden() { Quelle().Stop(); }

std::vector<std::uint8_t> GetSpectrum(std::int32_t& Kanal) {
    std::vector<std::uint8_t> werte;
    media::SpectrumSource& q = Quelle();
    const int anzahl = q.Count();
    // Only a complete reading counts: with Count() 100 and 99 values read, the result is empty.
    if (anzahl <= 0 || !q.Read(Kanal, werte) || static_cast<int>(werte.size()) != anzahl) werte.clear();
    return werte;
}

} // namespace modVbVis10
