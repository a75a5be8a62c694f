#pragma once
// Lane numbers of the timeline: lane = track × 19 + position (1 … 19), 48 tracks, an output
// owns three tracks (57 lanes). Pure functions; every lane computation goes through them.
#include <cmath>
#include <cstdint>

namespace Lanes {

inline constexpr int16_t kSpurenProTrack = 19;

inline int16_t SpurNummer(int16_t Track, int16_t Position) { return static_cast<int16_t>(Track * kSpurenProTrack + Position); }
inline int16_t Track(int16_t Spur) { return static_cast<int16_t>((Spur - 1) / kSpurenProTrack); }
inline int16_t Position(int16_t Spur) { return static_cast<int16_t>(Spur - kSpurenProTrack * Track(Spur)); }
// The output (0 = "A") of a lane, with SpurenProAusgabe lanes an output.
inline int16_t Ausgabe(int16_t Spur, int16_t SpurenProAusgabe) { return static_cast<int16_t>((Spur - 1) / SpurenProAusgabe); }
// Display index 1 (lowest band) … SpurenProAusgabe of a lane while output `Ausgabe` is shown.
inline int16_t AnzeigeIndex(int16_t Spur, int16_t Ausgabe, int16_t SpurenProAusgabe) {
    return static_cast<int16_t>(Spur - SpurenProAusgabe * Ausgabe);
}
inline int16_t SpurAusAnzeigeIndex(int16_t Index, int16_t Ausgabe, int16_t SpurenProAusgabe) {
    return static_cast<int16_t>(Index + SpurenProAusgabe * Ausgabe);
}
// The position (1 … 19) of display index d.
inline int16_t PositionAusAnzeigeIndex(int16_t Index) {
    return static_cast<int16_t>(Index - kSpurenProTrack * ((Index - 1) / kSpurenProTrack));
}
// The track number a lane label shows for display index d of output `Ausgabe`.
inline long TrackAusAnzeigeIndex(int16_t Index, int16_t Ausgabe, int16_t SpurenProAusgabe) {
    return ((Index - 1) + static_cast<long>(SpurenProAusgabe) * Ausgabe) / kSpurenProTrack;
}
// The lane belongs to the shown output.
inline bool IstSichtbar(int16_t Spur, int16_t Ausgabe, int16_t SpurenProAusgabe) {
    return SpurenProAusgabe * Ausgabe < Spur && Spur <= SpurenProAusgabe * (Ausgabe + 1);
}

// The display index at height y of the lane area, in single precision as the lanes compute it.
inline int16_t AnzeigeIndexBeiY(float y, float SpurHoehe) {
    return static_cast<int16_t>(static_cast<int>(std::floor(y / SpurHoehe)) + 1);
}

} // namespace Lanes
