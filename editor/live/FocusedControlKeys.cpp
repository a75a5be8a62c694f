#include "editor/live/FocusedControlKeys.h"

#include "platform/forms/Buttons.h"
#include "platform/forms/Control.h"
#include "platform/forms/KeyCodes.h"

namespace {

// A check box of the graphical style is a push button on the screen (Save, Save as, Start
// laser): Enter on it is the button's, as on a command button, though the language gives it
// nothing to do there. (Graphical option buttons pick a tool and leave Enter to the handler.)
bool SiehtAusWieEinKnopf(const rt::Control& c) {
    const auto* b = dynamic_cast<const rt::CheckBox*>(&c);
    return b && b->Style() == rt::vbButtonGraphical;
}

} // namespace

bool TasteGehoertDemFokus(const rt::Control* Fokus, int KeyCode, int Shift) {
    if (!Fokus) return false;
    if (KeyCode == rt::vbKeySpace && Fokus->ClicksOnSpace()) return true;
    // With any Shift state: Ctrl+Enter in a box is no show start either.
    if (KeyCode == rt::vbKeyReturn) return Fokus->TakesText() || Fokus->TakesEnter() || SiehtAusWieEinKnopf(*Fokus);
    if (!Fokus->TakesText()) return false;
    const bool strg = (Shift & rt::vbCtrlMask) != 0, alt = (Shift & rt::vbAltMask) != 0;
    if (strg && !alt)
        return KeyCode == rt::vbKeyA || KeyCode == rt::vbKeyC || KeyCode == rt::vbKeyX || KeyCode == rt::vbKeyV ||
               KeyCode == rt::vbKeyInsert;
    switch (KeyCode) {
    case rt::vbKeyBack:
    case rt::vbKeyDelete:
    case rt::vbKeyLeft:
    case rt::vbKeyRight:
    case rt::vbKeyHome:
    case rt::vbKeyEnd: return true;
    case rt::vbKeyUp:
    case rt::vbKeyDown: return Fokus->TakesEnter(); // a multi-line box
    default: return rt::KeyAsciiFor(KeyCode, Shift) >= 32;
    }
}
