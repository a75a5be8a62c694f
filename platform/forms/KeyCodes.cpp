/*
 * Turns a key code and its shift mask into a Windows-1252 character code for the German layout, or
 * 0 when the combination types nothing. Letters come first, then Ctrl and Alt combinations, so the
 * digit, numpad and punctuation branches below can rely on neither being held.
 */
#include "platform/forms/KeyCodes.h"

namespace rt {

int KeyAsciiFor(int keyCode, int shift) {
    const bool sh = (shift & vbShiftMask) != 0;
    const bool ctrl = (shift & vbCtrlMask) != 0;
    const bool alt = (shift & vbAltMask) != 0;
    // Ctrl+Alt letters skip this branch so that the AltGr table can still find Q and E.
    if (keyCode >= vbKeyA && keyCode <= vbKeyZ && !(ctrl && alt)) {
        // Ctrl+A gives 1 and Ctrl+Z 26, with or without Shift.
        if (ctrl) return keyCode - vbKeyA + 1;
        if (alt) return 0;
        return sh ? keyCode : keyCode + 32;
    }
    if (ctrl || alt) {
        // AltGr (Ctrl+Alt) characters of the German layout.
        if (ctrl && alt) {
            switch (keyCode) {
            case vbKeyQ: return '@';
            case vbKey2: return 0xB2;
            case vbKey3: return 0xB3;
            case vbKey7: return '{';
            case vbKey8: return '[';
            case vbKey9: return ']';
            case vbKey0: return '}';
            case vbKeyOemSz: return '\\';
            case vbKeyOemPlus: return '~';
            case vbKeyOemLess: return '|';
            case vbKeyE: return 0x80; // euro sign
            default: return 0;
            }
        }
        return 0;
    }
    if (keyCode >= vbKey0 && keyCode <= vbKey9) {
        static const char shifted[] = "=!\"\xA7$%&/()"; // 0..9 with Shift
        // The cast keeps 0xA7 at 167; where char is signed it would come out negative. Shift+7
        // picks index 7, the slash.
        return sh ? static_cast<unsigned char>(shifted[keyCode - vbKey0]) : keyCode;
    }
    // Shift makes no difference to numpad digits.
    if (keyCode >= vbKeyNumpad0 && keyCode <= vbKeyNumpad9) return '0' + (keyCode - vbKeyNumpad0);
    switch (keyCode) {
    case vbKeyBack: return 8;
    case vbKeyReturn: return 13;
    case vbKeyEscape: return 27;
    case vbKeySpace: return ' ';
    case vbKeyMultiply: return '*';
    case vbKeyAdd: return '+';
    case vbKeySubtract: return '-';
    case vbKeyDecimal: return ',';
    case vbKeyDivide: return '/';
    case vbKeyOemUe: return sh ? 0xDC : 0xFC;
    case vbKeyOemPlus: return sh ? '*' : '+';
    case vbKeyOemComma: return sh ? ';' : ',';
    case vbKeyOemMinus: return sh ? '_' : '-';
    case vbKeyOemPeriod: return sh ? ':' : '.';
    case vbKeyOemHash: return sh ? '\'' : '#';
    case vbKeyOemOe: return sh ? 0xD6 : 0xF6;
    case vbKeyOemSz: return sh ? '?' : 0xDF;
    case vbKeyOemAe: return sh ? 0xC4 : 0xE4;
    case vbKeyOemLess: return sh ? '>' : '<';
    default: return 0;
    }
}

} // namespace rt
