#pragma once
// DMX macro files ".dmx": the record form (version 3, read and written) and the old text
// form (versions 1 and 2, read only).
//
// Record form, little-endian, n steps:
//   0      1            version 3
//   1      4            int32 n - 1, the last step index
//   5      2            int16 1, dimension count of the step array
//   7      4            int32 n
//   11     4            int32 0, the first step index
//   15     2560 × n     the steps, each Wert(1..512) int16, Gesetzt(1..512) int16, Flag(1..512) uint8
//   15 + 2560 n  1604   Einstellungen(0..400), int32 each
// The reader sizes the steps from the header at offset 5, never from the file's length alone.
#include "editor/dmx/DmxMacros.h"

#include <string>

inline constexpr long kDmxSchrittBytes = 2560;
inline constexpr long kDmxEinstellungenBytes = 1604;
inline constexpr long kDmxKopfBytes = 15;
inline constexpr long kDmxMaxSchritte = 32768;

// The record form of a macro.
std::string DmxMakroBytes(const DmxMacro& m);

enum class DmxLeseErgebnis {
    Gelesen,        // the macro holds the file's content
    AndereVersion,  // not version 3: nothing stored, no message
    Beschaedigt,    // header or length do not fit: nothing stored; Grund says why
};
// Reads the record form into Ziel; Ziel is changed only when the result is Gelesen.
DmxLeseErgebnis DmxMakroAusBytes(const std::string& bytes, DmxMacro& Ziel, std::string& Grund);

enum class DmxTextErgebnis {
    Gelesen,
    KeinTextFormat,     // the header is neither "Ulbor…" nor "Vantr…"
    AndereVersion,      // a text version other than 1 or 2: nothing stored, no message
    UngueltigeAnzahl,   // the last step index lies outside 0 … 32767: nothing stored
    ZahlZuGross,        // a number beyond 16 bits: nothing stored; Grund names the line
};
// Reads the old text form into Ziel. The settings Ziel already holds stay, but for 1, 3
// and 4; Ziel is changed only when the result is Gelesen.
DmxTextErgebnis DmxTextMakroLesen(const std::string& text, DmxMacro& Ziel, std::string& Grund);

// A macro of one empty step with the start-up settings (1 crossfade sub-step).
DmxMacro LeeresDmxMakro();
