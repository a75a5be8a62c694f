/*
 * Keeps the table of key names and moves it to and from the settings file, one entry per key code.
 * TastenNamenStandard rebuilds the table and so belongs before TastenNamenLesen, which passes the
 * current name as the default for a missing entry. Reading and writing build the entry name
 * through Schluessel, and writing quotes names whose ends the reader would strip, so a name
 * survives the round trip.
 */
#include "editor/shell/KeyNames.h"

#include "editor/core/Globals.h"
#include "editor/core/INI_Schreiben_Lesen.h"
#include "platform/vb/Cp1252Literal.h"

#include <string>

using vb::literals::operator""_cp;

namespace {

constexpr long kLetzterCode = 300;

std::string Schluessel(long code) { return "Value(" + std::to_string(code) + ")"; }

// The settings reader drops blanks around a value and one pair of enclosing quotes; a name
// that would lose characters that way is stored inside quotes.
std::string Gespeichert(const std::string& name) {
    // An empty name must not get here, as front and back need a character; TastenNameSchreiben
    // returns before that. The space bar's name is stored as a blank between double quotes.
    auto randzeichen = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
    if (randzeichen(name.front()) || randzeichen(name.back())) return "\"" + name + "\"";
    return name;
}

std::string OhneRandBlanks(const std::string& s) {
    const auto a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

} // namespace

void TastenNamenStandard() {
    TastenNamen.ReDim(0, kLetzterCode);
    TastenNamen(32) = " ";
    for (int n = 0; n <= 9; ++n) TastenNamen(48 + n) = std::string(1, static_cast<char>('0' + n));
    // n = 25 gives code 90 and the name Z.
    for (int n = 0; n < 26; ++n) TastenNamen(65 + n) = std::string(1, static_cast<char>('A' + n));
    TastenNamen(186) = "Ü"_cp;
    TastenNamen(187) = "+";
    TastenNamen(188) = ",";
    TastenNamen(189) = "-";
    TastenNamen(190) = ":";
    TastenNamen(191) = "#";
    TastenNamen(192) = "Ö"_cp;
    TastenNamen(219) = "ß"_cp;
    TastenNamen(221) = "´"_cp;
    TastenNamen(222) = "Ä"_cp;
    TastenNamen(226) = "<>";
}

void TastenNamenLesen(const std::string& Datei) {
    // Growing keeps the names already there; a larger table stays as it is.
    if (TastenNamen.UBound() < kLetzterCode) TastenNamen.ReDimPreserve(0, kLetzterCode);
    for (long code = 0; code <= kLetzterCode; ++code) {
        const std::string bisher = TastenNamen(code);
        const std::string gelesen = INI_Schreiben_Lesen::IniGetSng(kTastenNamenSektion, Schluessel(code), bisher, Datei);
        // The reader trims blanks from the default as well: a missing key must not turn the
        // space bar's " " into no name.
        if (gelesen != bisher && gelesen == OhneRandBlanks(bisher)) continue;
        TastenNamen(code) = gelesen;
    }
}

void TastenNamenSchreiben(const std::string& Datei) {
    for (long code = 0; code <= kLetzterCode && code <= TastenNamen.UBound(); ++code) TastenNameSchreiben(code, Datei);
}

void TastenNameSchreiben(long Code, const std::string& Datei) {
    if (!TastenNamen.IsDimensioned() || Code < TastenNamen.LBound() || Code > TastenNamen.UBound()) return;
    if (Code > kLetzterCode || TastenNamen(Code).empty()) return;
    INI_Schreiben_Lesen::IniWriteString(kTastenNamenSektion, Schluessel(Code), Gespeichert(TastenNamen(Code)), Datei);
}
