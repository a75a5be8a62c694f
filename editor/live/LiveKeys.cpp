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
