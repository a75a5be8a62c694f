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

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace IldaPunkte {

inline int16_t Signed16(uint8_t hoch, uint8_t tief) {
    return static_cast<int16_t>(static_cast<uint16_t>(hoch << 8 | tief));
}

// The colour of an indexed record: -1 when blanked (status exactly 64 or above 128), else its
// colour index. Index 0 is the format's red, while colour number 0 is the program's blanked
// colour: a lit record of index 0 takes the cube's red, which every table holds there, so the
// point stays lit and no blanked move of any other figure lights up for it.
inline int32_t IndexFarbe(uint8_t status, uint8_t index) {
    if (status == 64 || status > 128) return -1;
    return index == 0 ? Modul_Global::FarbNummerAusBytes(255, 0, 0) : index;
}

// Reads up to n records of one frame format into ziel[0 … n-1] and returns how many were
// read: a status byte of 128 or more ends the frame after its record. Indexed records give
// IndexFarbe unless a colour table is pending; true-colour records give the cube's colour
// number of their three bytes (black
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
            if (!tabelleAnstehend) p.Farbe = IndexFarbe(status, r[StatusPos + 1]);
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

namespace detail {
// The cube step Int(v / 17) as (v * 241) >> 12, which vector lanes compute without a table.
inline constexpr bool kStufeDurchMultiplikation = [] {
    for (int v = 0; v < 256; ++v)
        if (((v * 241) >> 12) != Modul_Global::kFarbWuerfelStufe[static_cast<std::size_t>(v)]) return false;
    return true;
}();
static_assert(kStufeDurchMultiplikation);

#if defined(__SSE2__)
// Format 5 (8-byte records: X, Y big-endian, status, then the three colour bytes) two records
// at a time, as long as neither ends the frame; returns how many records it did. In 16-bit
// lanes a record is [X][Y][status | byte5 << 8][byte6 | byte7 << 8].
inline long Format5Paare(const uint8_t* r, long n, LaserPoint* ziel, int rotVersatz) {
    const __m128i unten = _mm_set1_epi16(0x00FF);
    const __m128i mal241 = _mm_set1_epi16(241 << 4);  // the high half of v * 241 * 16: (v * 241) >> 12
    const __m128i sieben = _mm_set1_epi16(0x7F), vierundsechzig = _mm_set1_epi16(64);
    const __m128i xyMaske = _mm_set_epi16(0, 0, -1, -1, 0, 0, -1, -1);
    const __m128i farbMaske = _mm_set_epi16(0, -1, 0, 0, 0, -1, 0, 0);
    long k = 0;
    for (; k + 2 <= n; k += 2, r += 16) {
        if ((r[4] | r[12]) & 0x80) break;  // a frame end: the record loop takes it
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r));
        const __m128i xy = _mm_or_si128(_mm_slli_epi16(a, 8), _mm_srli_epi16(a, 8));
        const __m128i tief = _mm_and_si128(a, unten);  // lane 2 status, lane 3 byte 6
        const __m128i hoch = _mm_srli_epi16(a, 8);     // lane 2 byte 5, lane 3 byte 7
        const __m128i stufeTief = _mm_mulhi_epu16(tief, mal241);
        const __m128i stufeHoch = _mm_mulhi_epu16(hoch, mal241);
        // Lanes 2 and 3 exchanged: what lies in lane 3 comes to lane 2, where the colour is built.
        auto tauschen = [](__m128i v) {
            return _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(2, 3, 1, 0)), _MM_SHUFFLE(2, 3, 1, 0));
        };
        const __m128i gruen = tauschen(stufeTief);  // byte 6
        const __m128i byte7 = tauschen(stufeHoch);
        const __m128i rot = rotVersatz > 0 ? byte7 : stufeHoch;
        const __m128i blau = rotVersatz > 0 ? stufeHoch : byte7;
        __m128i farbe = _mm_or_si128(_mm_or_si128(_mm_slli_epi16(rot, 8), _mm_slli_epi16(gruen, 4)), blau);
        // Blanked (status 64 or 192) is black.
        const __m128i dunkel = _mm_cmpeq_epi16(_mm_and_si128(tief, sieben), vierundsechzig);
        farbe = _mm_andnot_si128(dunkel, farbe);
        const __m128i punkte = _mm_or_si128(_mm_and_si128(xy, xyMaske), _mm_and_si128(farbe, farbMaske));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&ziel[k]), punkte);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(&ziel[k + 1]), _mm_srli_si128(punkte, 8));
        ziel[k].Status = 0;
        ziel[k + 1].Status = 0;
    }
    return k;
}
#endif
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
            detail::Setzen(ziel[k], detail::Xy(r), IndexFarbe(status, r[StatusPos + 1]));
            if (status >= 128) return k + 1;
        }
        return n;
    } else {
        const int gruen = StatusPos + 2;
        const int rot = gruen + rotVersatz, blau = gruen + blauVersatz;
        long k = 0;
#if defined(__SSE2__)
        // The vector path knows format 5 with red and blue on either side of green.
        if (Groesse == 8 && StatusPos == 4 && rotVersatz == -blauVersatz && (rotVersatz == 1 || rotVersatz == -1)) {
            k = detail::Format5Paare(r, n, ziel, rotVersatz);
            r += k * Groesse;
        }
#endif
        for (; k < n; ++k, r += Groesse) {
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
