#pragma once
// Windows virtual-key codes as KeyDown/KeyUp deliver them, the Shift bits, and the character
// a key gives on the German layout the windows were written for (KeyPress).

namespace rt {

// Shift argument bits.
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

constexpr int vbKeyLButton = 1;
constexpr int vbKeyRButton = 2;
constexpr int vbKeyCancel = 3;
constexpr int vbKeyMButton = 4;
constexpr int vbKeyBack = 8;
constexpr int vbKeyTab = 9;
constexpr int vbKeyClear = 12;
constexpr int vbKeyReturn = 13;
constexpr int vbKeyShift = 16;
constexpr int vbKeyControl = 17;
constexpr int vbKeyMenu = 18; // Alt
constexpr int vbKeyPause = 19;
constexpr int vbKeyCapital = 20;
constexpr int vbKeyEscape = 27;
constexpr int vbKeySpace = 32;
constexpr int vbKeyPageUp = 33;
constexpr int vbKeyPageDown = 34;
constexpr int vbKeyEnd = 35;
constexpr int vbKeyHome = 36;
constexpr int vbKeyLeft = 37;
constexpr int vbKeyUp = 38;
constexpr int vbKeyRight = 39;
constexpr int vbKeyDown = 40;
constexpr int vbKeySelect = 41;
constexpr int vbKeyPrint = 42;
constexpr int vbKeyExecute = 43;
constexpr int vbKeySnapshot = 44;
constexpr int vbKeyInsert = 45;
constexpr int vbKeyDelete = 46;
constexpr int vbKeyHelp = 47;

constexpr int vbKey0 = 48;
constexpr int vbKey1 = 49;
constexpr int vbKey2 = 50;
constexpr int vbKey3 = 51;
constexpr int vbKey4 = 52;
constexpr int vbKey5 = 53;
constexpr int vbKey6 = 54;
constexpr int vbKey7 = 55;
constexpr int vbKey8 = 56;
constexpr int vbKey9 = 57;

constexpr int vbKeyA = 65;
constexpr int vbKeyB = 66;
constexpr int vbKeyC = 67;
constexpr int vbKeyD = 68;
constexpr int vbKeyE = 69;
constexpr int vbKeyF = 70;
constexpr int vbKeyG = 71;
constexpr int vbKeyH = 72;
constexpr int vbKeyI = 73;
constexpr int vbKeyJ = 74;
constexpr int vbKeyK = 75;
constexpr int vbKeyL = 76;
constexpr int vbKeyM = 77;
constexpr int vbKeyN = 78;
constexpr int vbKeyO = 79;
constexpr int vbKeyP = 80;
constexpr int vbKeyQ = 81;
constexpr int vbKeyR = 82;
constexpr int vbKeyS = 83;
constexpr int vbKeyT = 84;
constexpr int vbKeyU = 85;
constexpr int vbKeyV = 86;
constexpr int vbKeyW = 87;
constexpr int vbKeyX = 88;
constexpr int vbKeyY = 89;
constexpr int vbKeyZ = 90;

constexpr int vbKeyNumpad0 = 96;
constexpr int vbKeyNumpad1 = 97;
constexpr int vbKeyNumpad2 = 98;
constexpr int vbKeyNumpad3 = 99;
constexpr int vbKeyNumpad4 = 100;
constexpr int vbKeyNumpad5 = 101;
constexpr int vbKeyNumpad6 = 102;
constexpr int vbKeyNumpad7 = 103;
constexpr int vbKeyNumpad8 = 104;
constexpr int vbKeyNumpad9 = 105;
constexpr int vbKeyMultiply = 106;
constexpr int vbKeyAdd = 107;
constexpr int vbKeySeparator = 108;
constexpr int vbKeySubtract = 109;
constexpr int vbKeyDecimal = 110;
constexpr int vbKeyDivide = 111;

constexpr int vbKeyF1 = 112;
constexpr int vbKeyF2 = 113;
constexpr int vbKeyF3 = 114;
constexpr int vbKeyF4 = 115;
constexpr int vbKeyF5 = 116;
constexpr int vbKeyF6 = 117;
constexpr int vbKeyF7 = 118;
constexpr int vbKeyF8 = 119;
constexpr int vbKeyF9 = 120;
constexpr int vbKeyF10 = 121;
constexpr int vbKeyF11 = 122;
constexpr int vbKeyF12 = 123;
constexpr int vbKeyF13 = 124;
constexpr int vbKeyF14 = 125;
constexpr int vbKeyF15 = 126;
constexpr int vbKeyF16 = 127;
constexpr int vbKeyF17 = 128;
constexpr int vbKeyF18 = 129;
constexpr int vbKeyF19 = 130;
constexpr int vbKeyF20 = 131;
constexpr int vbKeyF21 = 132;
constexpr int vbKeyF22 = 133;
constexpr int vbKeyF23 = 134;
constexpr int vbKeyF24 = 135;

constexpr int vbKeyNumlock = 144;
constexpr int vbKeyScrollLock = 145;

// OEM keys of the German layout (the name is the unshifted key cap).
constexpr int vbKeyOemUe = 186;        // Ü
constexpr int vbKeyOemPlus = 187;      // +
constexpr int vbKeyOemComma = 188;     // ,
constexpr int vbKeyOemMinus = 189;     // -
constexpr int vbKeyOemPeriod = 190;    // .
constexpr int vbKeyOemHash = 191;      // #
constexpr int vbKeyOemOe = 192;        // Ö
constexpr int vbKeyOemSz = 219;        // ß
constexpr int vbKeyOemCircumflex = 220; // ^ (dead key)
constexpr int vbKeyOemAcute = 221;     // ´ (dead key)
constexpr int vbKeyOemAe = 222;        // Ä
constexpr int vbKeyOemLess = 226;      // < >

// The Windows-1252 character a key gives on the German layout with the Shift bits (Ctrl+letter
// gives 1..26), or 0 when the key types no character (KeyPress is not raised for it). Dead
// keys (^, ´) give 0.
int KeyAsciiFor(int keyCode, int shift);

} // namespace rt
