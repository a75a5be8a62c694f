/*
 * Defines the shared key-bank state and mapping tables, resets them, and builds the bank suffix of
 * key labels.
 */
#include "editor/live/KeyBanks.h"

#include "platform/vb/Numbers.h"

int16_t FTastenBank = 0;
int16_t LiveBank = 0;
int16_t LetzteFTaste = 0;
bool StrgGedrueckt = false;
vb::VBArray2<uint8_t> Dmx2Tasten;
vb::VBArray2<uint8_t> Midi2Tasten;
bool ListenKlickSperre = false;

namespace {
// Defined after the variables above, so they are constructed before this reset gives both tables
// their bounds.
struct Initialiser {
    Initialiser() { ResetKeyBanks(); }
} initialiser;
} // namespace

void ResetKeyBanks() {
    FTastenBank = 0;
    LiveBank = 0;
    LetzteFTaste = 0;
    StrgGedrueckt = false;
    Dmx2Tasten.ReDim(0, 12, 0, 255);
    Midi2Tasten.ReDim(0, 12, 0, 127);
    ListenKlickSperre = false;
}

namespace Modul_Global {

std::string FTastenAnhang(int16_t Bank) {
    return Bank == 0 ? std::string() : "+F" + vb::CStr(Bank);
}

} // namespace Modul_Global
