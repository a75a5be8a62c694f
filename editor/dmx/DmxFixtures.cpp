/*
 * Keeps the fixture list and the selection, and converts one fixture or the whole list to and from
 * file bytes. The byte layout follows DmxGeraet::Fields, so writer and reader walk the members in
 * the same order. Both readers decode into a temporary first, so failing input leaves the target
 * alone. A static initialiser at the bottom runs the reset, which relies on the arrays being
 * defined above it.
 */
#include "editor/dmx/DmxFixtures.h"

#include "platform/vb/VbError.h"

#include <cstring>

vb::VBArray<DmxGeraet> DmxGeraete;
vb::VBArray<int16_t> GeraeteAuswahl;
int16_t GeraeteAuswahlAnzahl = 0;
int16_t GeraeteAnzeigeAktiv = 0;

std::size_t DmxGeraetIcon::Stelle(long x, long y) {
    // Each coordinate is checked by itself, since (54, 0) would otherwise land on the element of
    // (0, 1); (2, 1) gives 56.
    if (x < 0 || y < 0 || x >= kGeraetIconSeite || y >= kGeraetIconSeite) vb::Raise(vb::ErrSubscriptOutOfRange);
    return static_cast<std::size_t>(x + kGeraetIconSeite * y);
}

DmxGeraet* GewaehlterGeraet(long k) {
    if (k < 1 || k > GeraeteAuswahlAnzahl || !GeraeteAuswahl.IsDimensioned() || k > GeraeteAuswahl.UBound())
        return nullptr;
    const long i = GeraeteAuswahl(k);
    if (!DmxGeraete.IsDimensioned() || i < DmxGeraete.LBound() || i > DmxGeraete.UBound()) return nullptr;
    return &DmxGeraete(i);
}

std::string DmxGeraetBytes(const DmxGeraet& g) { return vb::ToBytes(g); }

void DmxGeraetAusBytes(std::string_view bytes, DmxGeraet& ziel) {
    DmxGeraet gelesen;
    vb::RecordReader leser(bytes, vb::ReadMode::Language);
    leser(gelesen);
    ziel = gelesen;
}

std::string DmxGeraetelisteBytes(const vb::VBArray<DmxGeraet>& liste) {
    std::string out;
    vb::RecordWriter schreiber(out);
    // n is the last index, not the count: elements 0 … 3 write n = 3 and then four records.
    const int32_t n = liste.IsDimensioned() ? static_cast<int32_t>(liste.UBound()) : 0;
    schreiber(n);
    if (liste.IsDimensioned())
        for (long i = 0; i <= n; ++i) schreiber(liste(i));
    return out;
}

bool DmxGeraetelisteAusBytes(std::string_view bytes, vb::VBArray<DmxGeraet>& ziel) {
    if (bytes.empty()) {
        ziel.ReDim(0, 0);
        return true;
    }
    if (bytes.size() < 4) return false;
    int32_t n = 0;
    std::memcpy(&n, bytes.data(), 4);
    // Every record takes at least the blank fixture's bytes: a count the file cannot hold is
    // refused before anything is allocated.
    if (n < 0 || (static_cast<uint64_t>(n) + 1) > (bytes.size() - 4) / kGeraetMindestBytes) return false;
    vb::VBArray<DmxGeraet> gelesen(0, n);
    // Strict mode turns a record cut short into an error, caught below as false, instead of
    // filling it with zeros.
    vb::RecordReader leser(bytes.substr(4), vb::ReadMode::Strict);
    try {
        for (long i = 0; i <= n; ++i) leser(gelesen(i));
    } catch (const vb::VbError&) {
        return false;
    }
    ziel = std::move(gelesen);
    return true;
}

void ResetDmxFixtures() {
    DmxGeraete.ReDim(0, 0);
    GeraeteAuswahl.ReDim(1, kGeraeteAuswahlMax);
    GeraeteAuswahlAnzahl = 0;
    GeraeteAnzeigeAktiv = 0;
}

namespace {
// The shapes exist from program start, as the start-up's creation leaves them.
[[maybe_unused]] const bool resetDmxFixturesAtStart = (ResetDmxFixtures(), true);
} // namespace
