/*
 * Owns the live show's slot tables and gives slots their starting state: empty after a reset, set
 * up for a new show, or moved onto track 0 when a figure would otherwise play nowhere.
 */
#include "editor/live/LiveKeys.h"

#include "editor/core/ShowData.h"

LiveShow LiveKeys;
vb::VBArray<LiveKeySlotAlt> LiveKeysAlt;
std::string DefaultLiveShowPfad;

void ResetLiveKeys() {
    LiveKeys.Slots.ReDim(0, kKeyFigurObergrenze);
    LiveKeys.Name.clear();
    LiveKeys.Ordner.clear();
    LiveKeysAlt.ReDim(0, kKeyFigurObergrenze);
}

bool LiveTasteSpurVorgeben(long Slot) {
    // 0 and -1 play nothing: such a key needs no track.
    if (!KeyFigur.IsDimensioned() || Slot < KeyFigur.LBound() || Slot > KeyFigur.UBound() || KeyFigur(Slot) == 0 ||
        KeyFigur(Slot) == -1)
        return false;
    // The slot table is checked on its own, because its bounds need not match KeyFigur's at this
    // moment.
    if (!LiveKeys.Slots.IsDimensioned() || Slot < LiveKeys.Slots.LBound() || Slot > LiveKeys.Slots.UBound()) return false;
    LiveKeySlot& s = LiveKeys.Slots(Slot);
    for (std::size_t t = 0; t <= 47; ++t)
        if (s[t] == -1) return false;
    s[0] = -1;
    return true;
}

void NeueLiveTasteWerte(LiveKeySlot& Slot) {
    Slot[0] = -1;
    for (std::size_t k = 1; k <= 47; ++k) Slot[k] = 0;
    Slot[48] = -1;
    Slot[49] = 0;
    constexpr int16_t kRegler[6] = {1, 2, 11, 14, 17, 12};
    for (std::size_t k = 0; k < 6; ++k) Slot[50 + k] = kRegler[k];
}
