#pragma once
// The live show: per key slot (bank × 250 + key code) how the key plays, and the table the
// reader of old live-show files fills. Both are created with the bounds of KeyFigur.
#include "platform/vb/VBArray.h"

#include <array>
#include <cstdint>
#include <string>

// 0 … 47 track flags (-1: the key plays on that track), 48 switch the other tracks off,
// 49 flash, 50 … 55 the choices of the six live effect sliders, 56 the BPM divider.
inline constexpr std::size_t kLiveKeySlotWerte = 57;
using LiveKeySlot = std::array<int16_t, kLiveKeySlotWerte>;
// A new table of slots is zeroed memory (a version-2 live show then copies 370 KB over it).
template <>
inline constexpr bool vb::kZeroBytesAreDefault<LiveKeySlot> = vb::ZeroBytesAreDefault<LiveKeySlot>();

// The values a slot has in a new live show: plays on track 0 only, switches the other tracks
// off, no flash, the six live sliders on size, rotation, shift X, rotation X, rotation Z and
// shift Y. The BPM divider [56] is left as it is.
void NeueLiveTasteWerte(LiveKeySlot& Slot);

// A key slot just given a figure (KeyFigur) that plays on no track plays on the track a new
// live show names (track 0): a figure on a key must play somewhere. True when the slot changed;
// a slot that plays nothing stays as it is.
bool LiveTasteSpurVorgeben(long Slot);

struct LiveShow {
    vb::VBArray<LiveKeySlot> Slots;
    std::string Name;
    std::string Ordner;  // folder the live show was created in, with a trailing separator
};
extern LiveShow LiveKeys;

// The live show the start-up can load by default.
extern std::string DefaultLiveShowPfad;

// Slots of the oldest live-show files: 0 … 11 track flags, 12 switch-off, 13 flash,
// 14 … 18 effect slider choices.
inline constexpr std::size_t kLiveKeySlotAltWerte = 19;
using LiveKeySlotAlt = std::array<int16_t, kLiveKeySlotAltWerte>;
extern vb::VBArray<LiveKeySlotAlt> LiveKeysAlt;

// Slots 0 … kKeyFigurObergrenze, all zero; no name or folder (tests).
void ResetLiveKeys();
