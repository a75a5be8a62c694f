#pragma once
// The display names of the keys (TastenNamen, by virtual-key code 0 … 300): the built-in
// names of a German keyboard, and their section of the settings file.
#include <string>

inline constexpr const char* kTastenNamenSektion = "Beschriftung_der_Taste_KeyCodeNr";

// Every entry empty, then the 48 built-in names (the space bar, digits, letters and the
// German punctuation keys).
void TastenNamenStandard();

// Reads every entry 0 … 300 from the settings file, the entry's current name as the
// default: a missing key keeps the name. The stored text is taken as it stands.
void TastenNamenLesen(const std::string& Datei = "");

// Writes every entry 0 … 300 that has a name; an empty entry writes nothing, so its stored
// name comes back at the next load. Names with blanks or quotes at either end are written
// quoted so that they read back unchanged.
void TastenNamenSchreiben(const std::string& Datei = "");

// Writes the name of one key code as TastenNamenSchreiben does (quoted where needed); an
// empty name or a code outside the table writes nothing.
void TastenNameSchreiben(long Code, const std::string& Datei = "");
