// The live window's automatic DMX and MIDI mappings: every key that carries a figure in a bank
// gets its own DMX value range or MIDI note, in key-code order, and the key lists are saved.
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "editor/core/ShowData.h"
#include "editor/live/KeyBanks.h"
#include "editor/live/frmLive.h"
#include "editor/shell/frmHaupt.h"
#include "platform/forms/Dialogs.h"
#include "platform/vb/Numbers.h"

#include <string>

namespace {

constexpr int kLetzteTastenBank = 12;
constexpr int kLetzterTastenCode = 226;
// One note for each of the 47 keys that can carry a figure.
constexpr long kMappingTastenZahl = 47;
constexpr uint8_t kLeertaste = 32;

bool TasteTraegtFigur(int bank, int taste) {
    if (!Modul_Global::TasteZulaessig(static_cast<int16_t>(taste))) return false;
    const long slot = static_cast<long>(bank) * 250 + taste;
    return slot >= KeyFigur.LBound() && slot <= KeyFigur.UBound() && KeyFigur(slot) != 0;
}

void TastenlistenSpeichern() {
    if (frmHaupt.cmdSaveKeyList.Click) frmHaupt.cmdSaveKeyList.Click();
}

// Tables not yet made (a start that never reached the key banks) are made at their size.
void TabelleBereitstellen(vb::VBArray2<uint8_t>& tabelle, long hoechsterWert) {
    if (!tabelle.IsDimensioned()) tabelle.ReDim(0, kLetzteTastenBank, 0, hoechsterWert);
}

} // namespace

void FrmLive::cmdMapAlleTasten2DMX_Click() {
    if (cmdMapAlleTasten2DMXBesetzt) return;
    cmdMapAlleTasten2DMXBesetzt = true;
    TabelleBereitstellen(Dmx2Tasten, 255);
    for (int b = 0; b <= kLetzteTastenBank; ++b) {
        for (long v = 0; v <= 255; ++v) Dmx2Tasten(b, v) = v <= 5 ? kLeertaste : 0;
        long j = 0;
        for (int k = 0; k <= kLetzterTastenCode; ++k) {
            if (!TasteTraegtFigur(b, k)) continue;
            ++j;
            for (long v = 5 * j + 1; v <= 5 * j + 5 && v <= 255; ++v) Dmx2Tasten(b, v) = static_cast<uint8_t>(k);
        }
    }
    TastenlistenSpeichern();
    Refresh_Optionen(AktuelleTaste, LiveBank);
    Show();
    cmdMapAlleTasten2DMXBesetzt = false;
    PicTaste_SetFocus(32);
}

// The first note must leave room for one note a key up to note 127; any other answer is
// refused before the table changes (it would place notes outside the table).
void FrmLive::Command1_Click() {
    if (Command1Besetzt) return;
    Command1Besetzt = true;
    const std::string antwort =
        rt::InputBox(MessageTable(Sprache, 1053), "Midi", "APC Mini = 0    //   M-Audio Oxygen 49 = 36");
    if (antwort.empty()) {
        Command1Besetzt = false;
        return;
    }
    const double wert = vb::Val(antwort);
    const long erste = wert >= 0 && wert <= 127 ? static_cast<long>(vb::CInt(wert)) : -1;
    if (erste < 0 || erste + kMappingTastenZahl - 1 > 127) {
        rt::MsgBox(MessageTable(Sprache, 1877));
        Command1Besetzt = false;
        return;
    }
    TabelleBereitstellen(Midi2Tasten, 127);
    for (int b = 0; b <= kLetzteTastenBank; ++b) {
        for (long n = 0; n <= 127; ++n) Midi2Tasten(b, n) = kLeertaste;
        long e = erste - 1;
        for (int k = 0; k <= kLetzterTastenCode; ++k) {
            if (!TasteTraegtFigur(b, k)) continue;
            ++e;
            Midi2Tasten(b, e) = static_cast<uint8_t>(k);
        }
    }
    TastenlistenSpeichern();
    Refresh_Optionen(AktuelleTaste, LiveBank);
    Show();
    Command1Besetzt = false;
    PicTaste_SetFocus(32);
}
