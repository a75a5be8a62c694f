/*
 * Translates Qt keys into the runtime's virtual key codes and character codes, and virtual keys
 * into shortcut labels. VirtualKey asks up to three lookups in turn; 0 means the key is unknown
 * there and the next one gets its chance. KeyAscii takes such a virtual key as its fallback for
 * when the event's text cannot be used. Nothing here holds state, and modifiers travel as bits: 1
 * Shift, 2 Ctrl, 4 Alt.
 */
#include "frontend/qt/Keys.h"

#include "frontend/qt/Convert.h"
#include "platform/forms/KeyCodes.h"
#include "platform/vb/Cp1252.h"

namespace qtfe {
namespace {

// Keys of the numeric keypad (Qt reports them with KeypadModifier).
int KeypadKey(int k) {
    // Digits run in the same order on both sides: Key_7 gives vbKeyNumpad0 + 7.
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return rt::vbKeyNumpad0 + (k - Qt::Key_0);
    switch (k) {
    case Qt::Key_Asterisk: return rt::vbKeyMultiply;
    case Qt::Key_Plus: return rt::vbKeyAdd;
    case Qt::Key_Minus: return rt::vbKeySubtract;
    case Qt::Key_Slash: return rt::vbKeyDivide;
    // The keypad's decimal key types a period or a comma depending on the layout, yet it is one
    // key.
    case Qt::Key_Period:
    case Qt::Key_Comma: return rt::vbKeyDecimal;
    case Qt::Key_Clear: return rt::vbKeyClear;
    default: return 0;
    }
}

// The German key that types a character (shifted and AltGr characters included).
int CharacterKey(int k) {
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return k; // same codes
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return k;
    switch (k) {
    case Qt::Key_Exclam: return rt::vbKey1;
    case Qt::Key_QuoteDbl:
    case Qt::Key_twosuperior: return rt::vbKey2;
    case Qt::Key_section:
    case Qt::Key_threesuperior: return rt::vbKey3;
    case Qt::Key_Dollar: return rt::vbKey4;
    case Qt::Key_Percent: return rt::vbKey5;
    case Qt::Key_Ampersand: return rt::vbKey6;
    // Slash here means Shift+7; the keypad's slash has already been taken by KeypadKey.
    case Qt::Key_Slash:
    case Qt::Key_BraceLeft: return rt::vbKey7;
    case Qt::Key_ParenLeft:
    case Qt::Key_BracketLeft: return rt::vbKey8;
    case Qt::Key_ParenRight:
    case Qt::Key_BracketRight: return rt::vbKey9;
    case Qt::Key_Equal:
    case Qt::Key_BraceRight: return rt::vbKey0;
    case Qt::Key_At: return rt::vbKeyQ;
    case 0x20AC: return rt::vbKeyE; // euro sign
    case Qt::Key_mu: return rt::vbKeyM;
    case Qt::Key_Udiaeresis: return rt::vbKeyOemUe;
    case Qt::Key_Plus:
    case Qt::Key_Asterisk:
    case Qt::Key_AsciiTilde: return rt::vbKeyOemPlus;
    case Qt::Key_Comma:
    case Qt::Key_Semicolon: return rt::vbKeyOemComma;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return rt::vbKeyOemMinus;
    case Qt::Key_Period:
    case Qt::Key_Colon: return rt::vbKeyOemPeriod;
    case Qt::Key_NumberSign:
    case Qt::Key_Apostrophe: return rt::vbKeyOemHash;
    case Qt::Key_Odiaeresis: return rt::vbKeyOemOe;
    case Qt::Key_ssharp:
    case Qt::Key_Question:
    case Qt::Key_Backslash: return rt::vbKeyOemSz;
    case Qt::Key_Dead_Circumflex:
    case Qt::Key_AsciiCircum:
    case Qt::Key_degree: return rt::vbKeyOemCircumflex;
    case Qt::Key_Dead_Acute:
    case Qt::Key_Dead_Grave:
    case Qt::Key_acute:
    case Qt::Key_QuoteLeft: return rt::vbKeyOemAcute;
    case Qt::Key_Adiaeresis: return rt::vbKeyOemAe;
    case Qt::Key_Less:
    case Qt::Key_Greater:
    case Qt::Key_Bar: return rt::vbKeyOemLess;
    case Qt::Key_Space: return rt::vbKeySpace;
    default: return 0;
    }
}

// Keys known by function, not by a character. The F keys are consecutive, so Key_F5 gives vbKeyF1
// + 4.
int ControlKey(int k) {
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24) return rt::vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return rt::vbKeyBack;
    // Qt reports Shift+Tab as Backtab; it is still the Tab key.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return rt::vbKeyTab;
    case Qt::Key_Clear: return rt::vbKeyClear;
    case Qt::Key_Return:
    case Qt::Key_Enter: return rt::vbKeyReturn;
    case Qt::Key_Shift: return rt::vbKeyShift;
    case Qt::Key_Control: return rt::vbKeyControl;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return rt::vbKeyMenu;
    case Qt::Key_Pause: return rt::vbKeyPause;
    case Qt::Key_CapsLock: return rt::vbKeyCapital;
    case Qt::Key_Escape: return rt::vbKeyEscape;
    case Qt::Key_PageUp: return rt::vbKeyPageUp;
    case Qt::Key_PageDown: return rt::vbKeyPageDown;
    case Qt::Key_End: return rt::vbKeyEnd;
    case Qt::Key_Home: return rt::vbKeyHome;
    case Qt::Key_Left: return rt::vbKeyLeft;
    case Qt::Key_Up: return rt::vbKeyUp;
    case Qt::Key_Right: return rt::vbKeyRight;
    case Qt::Key_Down: return rt::vbKeyDown;
    case Qt::Key_Select: return rt::vbKeySelect;
    case Qt::Key_Print: return rt::vbKeySnapshot;
    case Qt::Key_Execute: return rt::vbKeyExecute;
    case Qt::Key_Insert: return rt::vbKeyInsert;
    case Qt::Key_Delete: return rt::vbKeyDelete;
    case Qt::Key_Help: return rt::vbKeyHelp;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return 91; // the left Windows key
    case Qt::Key_Super_R: return 92;
    case Qt::Key_Menu: return 93;    // the application key
    case Qt::Key_NumLock: return rt::vbKeyNumlock;
    case Qt::Key_ScrollLock: return rt::vbKeyScrollLock;
    default: return 0;
    }
}

} // namespace

int VirtualKey(int k, Qt::KeyboardModifiers m, const QString& text) {
    // The keypad goes first, or its 5 would come out as the main row's 5 and its slash as 7.
    // Keypad keys missing from that lookup, such as Enter or the arrows, fall through to
    // ControlKey.
    if (m & Qt::KeypadModifier)
        if (int v = KeypadKey(k)) return v;
    if (int v = ControlKey(k)) return v;
    if (int v = CharacterKey(k)) return v;
    // Keys Qt has no name for: the character they type.
    if (!text.isEmpty()) {
        // CharacterKey knows letters by their capitals, and Qt's codes for them are the Unicode
        // values, so a typed ö is looked up as Ö and gives vbKeyOemOe.
        QChar c = text.at(0).toUpper();
        if (int v = CharacterKey(c.unicode())) return v;
    }
    return 0;
}

// The code page 1252 code a key press types, or 0 for none. Without Ctrl the event's text decides,
// since it follows the keyboard layout in use.
int KeyAscii(int vk, Qt::KeyboardModifiers m, const QString& text) {
    const int shift = ShiftBits(m);
    // Alt combinations type nothing (the system sends them to the menu instead).
    if ((shift & 4) && !(shift & 2)) return 0;
    if (!text.isEmpty() && !(shift & 2)) {
        const char32_t c = text.at(0).unicode();
        if (c == 127) return 0; // Delete
        // Control characters pass unchanged: Enter stays 13, Backspace 8.
        if (c < 32) return static_cast<int>(c);
        int b = vb::CodePointToCp1252(c);
        // A character without a code in the code page counts as typing nothing; the euro sign,
        // U+20AC, has 128.
        return b > 0 ? b : 0;
    }
    // Reached with Ctrl held or without text. Ctrl with Alt comes here too, because the Alt test
    // above lets it pass.
    return rt::KeyAsciiFor(vk, shift);
}

// Names the key first, then puts the modifiers before it in the fixed order Ctrl, Alt, Shift: key
// A with shift 3 (2 + 1) gives Ctrl+Shift+A.
QString ShortcutText(int vk, int shift) {
    QString key;
    // These virtual key codes equal the character codes of the capitals and digits, so the code
    // itself is the label.
    if ((vk >= rt::vbKeyA && vk <= rt::vbKeyZ) || (vk >= rt::vbKey0 && vk <= rt::vbKey9))
        key = QChar(vk);
    else if (vk >= rt::vbKeyF1 && vk <= rt::vbKeyF24)
        key = QStringLiteral("F%1").arg(vk - rt::vbKeyF1 + 1);
    else {
        switch (vk) {
        case rt::vbKeyDelete: key = QStringLiteral("Del"); break;
        case rt::vbKeyInsert: key = QStringLiteral("Ins"); break;
        case rt::vbKeyBack: key = QStringLiteral("Backspace"); break;
        case rt::vbKeyReturn: key = QStringLiteral("Enter"); break;
        case rt::vbKeyEscape: key = QStringLiteral("Esc"); break;
        case rt::vbKeySpace: key = QStringLiteral("Space"); break;
        case rt::vbKeyHome: key = QStringLiteral("Home"); break;
        case rt::vbKeyEnd: key = QStringLiteral("End"); break;
        case rt::vbKeyPageUp: key = QStringLiteral("PgUp"); break;
        case rt::vbKeyPageDown: key = QStringLiteral("PgDn"); break;
        case rt::vbKeyLeft: key = QStringLiteral("Left"); break;
        case rt::vbKeyRight: key = QStringLiteral("Right"); break;
        case rt::vbKeyUp: key = QStringLiteral("Up"); break;
        case rt::vbKeyDown: key = QStringLiteral("Down"); break;
        case rt::vbKeyAdd:
        case rt::vbKeyOemPlus: key = QStringLiteral("+"); break;
        case rt::vbKeySubtract:
        case rt::vbKeyOemMinus: key = QStringLiteral("-"); break;
        default: {
            int c = rt::KeyAsciiFor(vk, 0);
            // Codes up to 32 are no character, a control character or a space, which would leave
            // no visible label.
            if (c > 32) key = ToQt(std::string(1, static_cast<char>(c))).toUpper();
            break;
        }
        }
    }
    // A key without a name yields an empty text, not a bare "Ctrl+".
    if (key.isEmpty()) return {};
    QString prefix;
    if (shift & 2) prefix += QStringLiteral("Ctrl+");
    if (shift & 4) prefix += QStringLiteral("Alt+");
    if (shift & 1) prefix += QStringLiteral("Shift+");
    return prefix + key;
}

} // namespace qtfe
