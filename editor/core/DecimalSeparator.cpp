/*
 * Settles which decimal separator number texts must carry and answers Windows locale queries from
 * a built-in table. CheckTrennzeichenFunktion sends a probe number through TrennzeichenCheck and
 * the conversion, and flips the shared Dezimaltrennzeichen until the value comes back right.
 * TrennzeichenCheck relies on that setting afterwards, so texts adapted before the probe may carry
 * the wrong mark. The switches are written to the debug log, which should be open by then. Locale
 * answers take names and codes from the environment's locale, but separators from the conversion
 * itself.
 */
#include "editor/core/DebugLog.h"
#include "editor/core/Globals.h"
#include "editor/core/Modul_Global.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ErrorTrap.h"
#include "platform/forms/Runtime.h"
#include "platform/vb/Cp1252.h"
#include "platform/vb/Cp1252Literal.h"
#include "platform/vb/Numbers.h"
#include "platform/vb/Strings.h"

#include <cstdlib>
#include <string_view>

using vb::literals::operator""_cp;

namespace Modul_Global {
namespace {

// A wrong guess costs one switch; more than a few means neither form converts, and then the
// separator the conversion itself uses is taken.
constexpr int kMaxSwitches = 4;

// Windows locale items (LCTYPE) the program asks for.
enum : int32_t {
    // Callers pass these as plain numbers, so the values must stay those of Windows.
    LOCALE_ILANGUAGE = 1,
    LOCALE_SLANGUAGE = 2,
    LOCALE_SABBREVLANGNAME = 3,
    LOCALE_SNATIVELANGNAME = 4,
    LOCALE_ICOUNTRY = 5,
    LOCALE_SCOUNTRY = 6,
    LOCALE_SABBREVCTRYNAME = 7,
    LOCALE_SNATIVECTRYNAME = 8,
    LOCALE_IDEFAULTLANGUAGE = 9,
    LOCALE_IDEFAULTCOUNTRY = 10,
    LOCALE_IDEFAULTCODEPAGE = 11,
    LOCALE_SLIST = 12,
    LOCALE_IMEASURE = 13,
    LOCALE_SDECIMAL = 14,
    LOCALE_STHOUSAND = 15,
    LOCALE_SGROUPING = 16,
    LOCALE_IDIGITS = 17,
    LOCALE_ILZERO = 18,
    LOCALE_SENGLANGUAGE = 0x1001,
    LOCALE_SENGCOUNTRY = 0x1002,
    LOCALE_IDEFAULTANSICODEPAGE = 0x1004,
};

// What Windows reports for the locales of the program's languages (UTF-8 here).
struct LocaleRow {
    const char* tag;  // language_COUNTRY as in LANG
    // Four hex digits: 0407 and 0c07 share the language part 07 and differ in the country.
    const char* id;
    const char* language;
    const char* englishLanguage;
    const char* abbrevLanguage;
    const char* nativeLanguage;
    const char* countryCode;
    const char* country;
    const char* englishCountry;
    const char* abbrevCountry;
    const char* oemCodePage;
};

// Row order matters: the first row is the fallback for unknown locales, and the first row of a
// language serves its unlisted countries, so de_DE must stay ahead of de_AT and de_CH.
constexpr LocaleRow kLocales[] = {
    {"en_US", "0409", "English", "English", "ENU", "English", "1", "United States", "United States", "USA", "437"},
    {"de_DE", "0407", "Deutsch", "German", "DEU", "Deutsch", "49", "Deutschland", "Germany", "DEU", "850"},
    {"de_AT", "0c07", "Deutsch", "German", "DEA", "Deutsch", "43", "Österreich"_cp, "Austria", "AUT", "850"},
    {"de_CH", "0807", "Deutsch", "German", "DES", "Deutsch", "41", "Schweiz", "Switzerland", "CHE", "850"},
    {"en_GB", "0809", "English", "English", "ENG", "English", "44", "United Kingdom", "United Kingdom", "GBR", "850"},
    {"fr_FR", "040c", "Français"_cp, "French", "FRA", "français"_cp, "33", "France", "France", "FRA", "850"},
    {"nl_NL", "0413", "Nederlands", "Dutch", "NLD", "Nederlands", "31", "Nederland", "Netherlands", "NLD", "850"},
    {"it_IT", "0410", "Italiano", "Italian", "ITA", "italiano", "39", "Italia", "Italy", "ITA", "850"},
    {"es_ES", "0c0a", "Español"_cp, "Spanish", "ESN", "español"_cp, "34", "España"_cp, "Spain", "ESP", "850"},
    {"pl_PL", "0415", "Polski", "Polish", "PLK", "polski", "48", "Polska", "Poland", "POL", "852"},
};

// The system's locale (LC_ALL, then LANG): the row of its language and country, else the
// first row of its language, else United States English.
const LocaleRow& SystemLocale() {
    std::string name;
    for (const char* variable : {"LC_ALL", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            name = value;
            break;
        }
    }
    // Cuts off encoding and modifier: de_DE.UTF-8 and de_DE@euro both become de_DE.
    name = name.substr(0, name.find_first_of(".@"));
    for (const LocaleRow& row : kLocales)
        if (name == row.tag) return row;
    // de_LU has no row of its own and gets de_DE through its language. C and POSIX fail the
    // two-letter test and end at en_US.
    const std::string language = name.substr(0, name.find('_'));
    for (const LocaleRow& row : kLocales)
        if (language.size() == 2 && std::string_view(row.tag).substr(0, 2) == language) return row;
    return kLocales[0];
}

// One separator switch and its three log lines.
void Switch(bool becauseOfError, double lastValue) {
    const bool toComma = Dezimaltrennzeichen != ",";
    // Set before anything is logged, so the switch holds even when the log is not open and
    // WriteLogLine raises.
    Dezimaltrennzeichen = toComma ? "," : ".";
    std::string text = toComma ? "Trennzeichen gewechselt von . auf , !! " : "Trennzeichen gewechselt von , auf . !! ";
    text += becauseOfError ? "wegen err 13, Double Variable war = " : "ohne err 13, Double Variable war = ";
    WriteLogLine(std::string(52, '*'));
    WriteTimedLogLine(text + vb::CStr(lastValue), 19);
    WriteLogLine(std::string(52, '*'));
}

} // namespace

void CheckTrennzeichenFunktion() {
    double value = 0;
    for (int switches = 0;; ++switches) {
        // Reached after four failed probes, each followed by a switch; the separator set here is
        // not probed again.
        if (switches == kMaxSwitches) {
            Dezimaltrennzeichen = std::string(1, vb::DecimalSeparator());
            return;
        }
        bool typeMismatch = false;
        // With a point set, the probe becomes 123.456; with a comma it stays 123,456. A conversion
        // that takes the comma for grouping yields 123456 without an error, which is why the value
        // is compared as well. On an error, value keeps its previous result, 0 at first, and that
        // is what gets logged.
        auto error = rt::Guard([&] { value = vb::CDbl(TrennzeichenCheck("123,456")); });
        if (error && error->Number() == vb::ErrTypeMismatch) {
            typeMismatch = true;
        } else if (error) {
            // Retry does not repeat the same attempt: it goes on to the switch below, logged as
            // one without error 13.
            if (rt::MsgBox("Fehler # " + vb::Str(error->Number()) + " in Modul Global, sub CheckTrennzeichenFunktion",
                           rt::vbRetryCancel) == rt::vbCancel)
                rt::End();
        } else if (value == 123.456) {
            return;
        }
        auto logged = rt::Guard([&] { Switch(typeMismatch, value); });
        if (logged && rt::MsgBox("Fehler # " + vb::Str(logged->Number()) +
                                     " in Modul Global, sub CheckTrennzeichenFunktion",
                                 rt::vbRetryCancel) == rt::vbCancel)
            rt::End();
    }
}

// Adapts a number text to Dezimaltrennzeichen. Only the first foreign mark is exchanged, so the
// text should hold no grouping marks. If the exchange fails, the user is told and the text comes
// back unchanged.
std::string TrennzeichenCheck(const std::string& s) {
    std::string result = s;
    if (auto error = rt::Guard([&] {
            if (Dezimaltrennzeichen != ",") {
                if (vb::InStr(s, ",") > 0) result = KommaZuPunkt(s);
            } else if (vb::InStr(s, ".") > 0) {
                result = PunktZuKomma(s);
            }
        }))
        rt::MsgBox("Fehler # " + vb::Str(error->Number()) + "Fehler in Function TrennzeichenCheck, Zeichenfolge lautete: " + s);
    return result;
}

std::string KommaZuPunkt(const std::string& s) { return vb::Replace(s, ",", ".", 1, 1); }

std::string PunktZuKomma(const std::string& s) { return vb::Replace(s, ".", ",", 1, 1); }

std::string LocaleInfoLesen(int32_t LCTYPE) { return LocaleInfoText(LCTYPE); }

// An LCTYPE without a case gives an empty text, not an error.
std::string LocaleInfoText(int32_t LCTYPE) {
    const LocaleRow& row = SystemLocale();
    const char decimal = vb::DecimalSeparator();
    std::string value;
    switch (LCTYPE) {
    case LOCALE_ILANGUAGE:
    case LOCALE_IDEFAULTLANGUAGE: value = row.id; break;
    case LOCALE_SLANGUAGE: value = row.language; break;
    case LOCALE_SABBREVLANGNAME: value = row.abbrevLanguage; break;
    case LOCALE_SNATIVELANGNAME: value = row.nativeLanguage; break;
    case LOCALE_ICOUNTRY:
    case LOCALE_IDEFAULTCOUNTRY: value = row.countryCode; break;
    case LOCALE_SCOUNTRY:
    case LOCALE_SNATIVECTRYNAME: value = row.country; break;
    case LOCALE_SABBREVCTRYNAME: value = row.abbrevCountry; break;
    case LOCALE_SENGLANGUAGE: value = row.englishLanguage; break;
    case LOCALE_SENGCOUNTRY: value = row.englishCountry; break;
    case LOCALE_IDEFAULTCODEPAGE: value = row.oemCodePage; break;
    case LOCALE_IDEFAULTANSICODEPAGE: value = "1252"; break;
    // The list separator must differ from the decimal one, or 1,5 would read as two entries.
    case LOCALE_SLIST: value = decimal == ',' ? ";" : ","; break;
    // 1 stands for US measures, 0 for metric; a locale that fell back to en_US therefore reports
    // US measures.
    case LOCALE_IMEASURE: value = std::string_view(row.tag) == "en_US" ? "1" : "0"; break;
    case LOCALE_SDECIMAL: value = std::string(1, decimal); break;
    case LOCALE_STHOUSAND: value = std::string(1, vb::ThousandsSeparator()); break;
    // Groups of three digits, repeated: 1,234,567.
    case LOCALE_SGROUPING: value = "3;0"; break;
    case LOCALE_IDIGITS: value = "2"; break;
    case LOCALE_ILZERO: value = "1"; break;
    default: break;
    }
    return vb::Utf8ToCp1252(value);
}

// Tests key codes, not characters, so upper and lower case of a letter count alike. Digits are 48
// to 57 and letters 65 to 90; the others are punctuation keys whose characters depend on the
// keyboard layout. The numeric keypad's digits, 96 to 105, are refused.
bool TasteZulaessig(int16_t KeyCode) {
    return (KeyCode >= 48 && KeyCode <= 57) || (KeyCode >= 65 && KeyCode <= 90) ||
           (KeyCode >= 186 && KeyCode <= 192) || KeyCode == 219 || KeyCode == 221 || KeyCode == 222 ||
           KeyCode == 226;
}

} // namespace Modul_Global
