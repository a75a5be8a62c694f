#pragma once
// The point records of ILDA frame sections (formats 0, 1, 4, 5) decoded into LaserPoints.
//
// PunkteLesen is the reference: one field at a time, as the records are described. The
// reader uses PunkteSchnell, which gives the same points (checked against PunkteLesen by the
// IldaPoints test) with fewer instructions per point: X and Y in one swap of four bytes, the
// colour through tables already shifted into place, and each point written whole.
#include "editor/core/FarbWuerfel.h"
#include "editor/core/ShowData.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace IldaPunkte {

inline int16_t Signed16(uint8_t hoch, uint8_t tief) {
    return static_cast<int16_t>(static_cast<uint16_t>(hoch << 8 | tief));
}

// Reads up to n records of one frame format into ziel[0 … n-1] and returns how many were
// read: a status byte of 128 or more ends the frame after its record. Indexed records give
// their colour index (-1 when blanked: status exactly 64 or above 128) unless a colour table
// is pending; true-colour records give the cube's colour number of their three bytes (black
// when blanked: status exactly 64 or 192). The red and blue bytes lie rotVersatz and
// blauVersatz from the middle (green) byte.
template <int Groesse, int StatusPos, bool Indiziert>
long PunkteLesen(const uint8_t* r, long n, LaserPoint* ziel, bool tabelleAnstehend, int rotVersatz,
                 int blauVersatz) {
    const int gruen = StatusPos + 2;  // the middle colour byte
    const int rot = gruen + rotVersatz, blau = gruen + blauVersatz;
    for (long k = 0; k < n; ++k, r += Groesse) {
        LaserPoint& p = ziel[k];
        p.X = Signed16(r[0], r[1]);
        p.Y = Signed16(r[2], r[3]);
        p.Status = 0;
        const uint8_t status = r[StatusPos];
        if constexpr (Indiziert) {
            if (!tabelleAnstehend) p.Farbe = (status == 64 || status > 128) ? -1 : r[StatusPos + 1];
        } else {
            p.Farbe = (status == 64 || status == 192) ? 0 : Modul_Global::FarbNummerAusBytes(r[rot], r[gruen], r[blau]);
        }
        if (status >= 128) return k + 1;
    }
    return n;
}

namespace detail {
// The cube step of a channel byte, already shifted to its place in the colour number.
template <int Shift>
inline constexpr std::array<uint32_t, 256> kStufe = [] {
    std::array<uint32_t, 256> t{};
    for (std::size_t v = 0; v < 256; ++v) t[v] = static_cast<uint32_t>(Modul_Global::kFarbWuerfelStufe[v]) << Shift;
    return t;
}();

static_assert(offsetof(LaserPoint, X) == 0 && offsetof(LaserPoint, Y) == 2 && offsetof(LaserPoint, Farbe) == 4 &&
              offsetof(LaserPoint, Status) == 8);

// X and Y of a record (two big-endian int16) as LaserPoint holds them (little-endian X, Y).
inline uint32_t Xy(const uint8_t* r) {
    uint32_t v;
    std::memcpy(&v, r, 4);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);  // Y in the low half
    return v >> 16 | v << 16;
}

// X, Y and Farbe in one store; Status 0.
inline void Setzen(LaserPoint& p, uint32_t xy, int32_t farbe) {
    const uint64_t v = uint64_t{xy} | uint64_t{static_cast<uint32_t>(farbe)} << 32;
    std::memcpy(static_cast<void*>(&p), &v, 8);
    p.Status = 0;
}
} // namespace detail

// PunkteLesen, faster; the same points.
template <int Groesse, int StatusPos, bool Indiziert>
long PunkteSchnell(const uint8_t* r, long n, LaserPoint* ziel, bool tabelleAnstehend, int rotVersatz,
                   int blauVersatz) {
    if constexpr (Indiziert) {
        // A pending table's colours stay: the plain loop writes around them.
        if (tabelleAnstehend) return PunkteLesen<Groesse, StatusPos, true>(r, n, ziel, true, rotVersatz, blauVersatz);
        for (long k = 0; k < n; ++k, r += Groesse) {
            const uint8_t status = r[StatusPos];
            detail::Setzen(ziel[k], detail::Xy(r), (status == 64 || status > 128) ? -1 : r[StatusPos + 1]);
            if (status >= 128) return k + 1;
        }
        return n;
    } else {
        const int gruen = StatusPos + 2;
        const int rot = gruen + rotVersatz, blau = gruen + blauVersatz;
        for (long k = 0; k < n; ++k, r += Groesse) {
            const uint8_t status = r[StatusPos];
            const uint32_t farbe = detail::kStufe<8>[r[rot]] | detail::kStufe<4>[r[gruen]] | detail::kStufe<0>[r[blau]];
            // Blanked (64 or 192: bit 6 set, no other bit below 128) is black.
            detail::Setzen(ziel[k], detail::Xy(r), (status & 0x7F) == 64 ? 0 : static_cast<int32_t>(farbe));
            if (status >= 128) return k + 1;
        }
        return n;
    }
}

} // namespace IldaPunkte
