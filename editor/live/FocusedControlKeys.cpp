#include "editor/live/FocusedControlKeys.h"

#include "platform/forms/Control.h"
#include "platform/forms/KeyCodes.h"

bool TasteGehoertDemFokus(const rt::Control* Fokus, int KeyCode, int Shift) {
    if (!Fokus) return false;
    if (KeyCode == rt::vbKeySpace && Fokus->ClicksOnSpace()) return true;
    // With any Shift state: Ctrl+Enter in a box is no show start either.
    if (KeyCode == rt::vbKeyReturn) return Fokus->TakesText() || Fokus->TakesEnter();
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
